# Run by CTest before it tests (cmake -P): lists the cases of one GoogleTest program and writes its
# CTest entries, a few cases of one suite to each entry, so that starting the program (and, for
# window tests, its X server and toolkit) is paid once for a few cases rather than for every one.
#   EXE        the test program        EXECUTOR  the launcher it runs under, if any
#   SUBSYSTEM  the label and the entries' first name      FILTER  the cases to list
#   PER_ENTRY  cases at most in one entry                 WORKDIR the entries' working folder
#   OUT        the file of entries to write
execute_process(
  COMMAND ${EXECUTOR} "${EXE}" --gtest_list_tests "--gtest_filter=${FILTER}"
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} could not list its tests (${status}):\n${listing}\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  # Drop GoogleTest's "# GetParam() = ..." and "# TypeParam = ..." remarks.
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set("cases_${suite}")
  elseif(line MATCHES "^  ([^ ]+)$")
    list(APPEND "cases_${suite}" "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(content "")
foreach(suite IN LISTS suites)
  set(cases ${cases_${suite}})
  list(LENGTH cases count)
  if(count EQUAL 0)
    continue()
  endif()
  if(count LESS_EQUAL PER_ENTRY)
    set(names "${SUBSYSTEM}.${suite}")
    set(filters "${suite}.*")
  else()
    set(names)
    set(filters)
    math(EXPR last "${count} - 1")
    set(entry 0)
    foreach(first RANGE 0 ${last} ${PER_ENTRY})
      math(EXPR entry "${entry} + 1")
      list(SUBLIST cases ${first} ${PER_ENTRY} chunk)
      list(TRANSFORM chunk PREPEND "${suite}.")
      list(JOIN chunk ":" filter)
      list(APPEND names "${SUBSYSTEM}.${suite}.${entry}")
      list(APPEND filters "${filter}")
    endforeach()
  endif()
  foreach(name filter IN ZIP_LISTS names filters)
    string(APPEND content
      "add_test([==[${name}]==] ${EXECUTOR} [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${SUBSYSTEM}]==] "
      "WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
  endforeach()
endforeach()
file(WRITE "${OUT}" "${content}")
