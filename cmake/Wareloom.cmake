# Helpers that keep every subsystem's CMakeLists to a few lines.

# wl_add_library(<name> [DEPS ...] [PRIVATE_DEPS ...]): a static library of every .cpp in the
# current folder and its subfolders, leaving out ui/ (windows of an engine subsystem live in a
# library of their own) and tools/ (programs). DEPS reach every user of the library; PRIVATE_DEPS
# are libraries whose headers stay inside the library's .cpp files.
function(wl_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE found RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Relative paths, so that a checkout under a folder named ui or tools keeps its sources.
  list(FILTER found EXCLUDE REGEX "^(ui|tools)/")
  list(TRANSFORM found PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE srcs)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# wl_compile_apart(<source>...): sources of the current folder's targets that define a helper
# under the same name as a neighbour in their unity build unit (in an anonymous namespace, say);
# each compiles on its own.
function(wl_compile_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The sanitizer settings of programs that the tests start (the program itself, the console
# tools); test programs have the same settings built in (tests/support/SanitizerDefaults.cpp).
set(WL_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# wl_add_test(<subsystem> [DEPS ...] [GUI] [PER_ENTRY <n>] [GROUPED <suite> ...]): one GoogleTest
# executable per subsystem, its tests registered with CTest under the subsystem's label. GUI suites
# start a wxApp, each entry under an X server of its own; the others a console one. A test program
# needs nothing from its environment, so it runs by hand as under CTest. Each entry runs at most
# PER_ENTRY cases of one suite (8 unless said; fewer where cases take seconds each), named
# "<subsystem>.<suite>", or "<subsystem>.<suite>.<k>" when the suite takes several; a failing
# entry's output names its failing cases. A GROUPED suite (as GoogleTest names it,
# "Layout/MainWindowControls") is one entry whatever its size: what its SetUpTestSuite makes serves
# all its cases.
function(wl_add_test subsystem)
  cmake_parse_arguments(ARG "GUI" "PER_ENTRY" "DEPS;GROUPED" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(exe ${subsystem}_tests)
  add_executable(${exe} ${srcs})
  set(executor "")
  if(ARG_GUI)
    target_link_libraries(${exe} PRIVATE testsupport_gui)
    # An X server of its own (a tenth of a second) for each entry, so that real keys and clicks
    # reach only its windows while CTest runs window tests side by side.
    set(executor ${PROJECT_SOURCE_DIR}/tests/support/own_display.sh)
    set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR ${executor})
  else()
    target_link_libraries(${exe} PRIVATE testsupport_console)
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT ARG_PER_ENTRY)
    set(ARG_PER_ENTRY 8)
  endif()
  set(each_case "*")
  if(ARG_GROUPED)
    list(TRANSFORM ARG_GROUPED APPEND ".*" OUTPUT_VARIABLE grouped)
    list(JOIN grouped ":" grouped)
    set(each_case "-${grouped}")
  endif()
  foreach(suite ${ARG_GROUPED})
    add_test(NAME ${subsystem}.${suite} COMMAND ${exe} --gtest_filter=${suite}.*)
    set_tests_properties(${subsystem}.${suite} PROPERTIES LABELS ${subsystem})
  endforeach()
  wl_add_test_entries(${exe} ${subsystem} "${ARG_PER_ENTRY}" "${executor}" "${each_case}")
endfunction()

# wl_add_test_entries(<program> <subsystem> <per_entry> <executor> <filter>): the CTest entries of a
# GoogleTest program, at most <per_entry> cases of one suite each, named as wl_add_test names them
# and labelled <subsystem>; <executor> runs the program (empty for none), <filter> chooses its cases.
function(wl_add_test_entries exe subsystem per_entry executor each_case)
  # The entries are listed when CTest starts, from the built program, so that a new case needs no
  # new configure run.
  set(entries ${CMAKE_CURRENT_BINARY_DIR}/${exe}_entries.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${exe}_include.cmake)
  file(GENERATE OUTPUT ${include} CONTENT
"if(EXISTS [==[$<TARGET_FILE:${exe}>]==])
  if(NOT EXISTS [==[${entries}]==] OR NOT [==[${entries}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${exe}>]==])
    execute_process(COMMAND [==[${CMAKE_COMMAND}]==]
      [==[-DEXE=$<TARGET_FILE:${exe}>]==] [==[-DEXECUTOR=${executor}]==]
      [==[-DSUBSYSTEM=${subsystem}]==] [==[-DFILTER=${each_case}]==]
      [==[-DPER_ENTRY=${per_entry}]==] [==[-DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}]==]
      [==[-DOUT=${entries}]==] -P [==[${PROJECT_SOURCE_DIR}/cmake/TestEntries.cmake]==]
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR [==[${exe} could not list its tests]==])
    endif()
  endif()
  include([==[${entries}]==])
else()
  add_test([==[${exe}_NOT_BUILT]==] [==[${exe}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# wl_add_sharded_test(<name> <program> <shards> <labels> <timeout>): one GoogleTest program as
# <shards> CTest entries, <name>.1 to <name>.<shards>, each running its share of the cases through
# GoogleTest's sharding (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX). Entries run side by side, each
# starting what the program's suite fixture starts (servers, a throwaway user) once for itself.
function(wl_add_sharded_test name program shards labels timeout)
  foreach(index RANGE 1 ${shards})
    math(EXPR shard "${index} - 1")
    add_test(NAME ${name}.${index} COMMAND ${program})
    set_tests_properties(${name}.${index} PROPERTIES LABELS "${labels}" TIMEOUT ${timeout}
      ENVIRONMENT "${WL_TEST_ENVIRONMENT};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
