# Helpers that keep every subsystem's CMakeLists to a few lines.

# wl_add_library(<name> [DEPS ...]): a static library of every .cpp in the current folder,
# leaving out the ui/ subfolder (windows of an engine subsystem live in a library of their own).
function(wl_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/ui/|/tools/")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# The environment of every test: sanitizer options and the source folder.
set(WL_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;WL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")

# wl_add_test(<subsystem> [DEPS ...] [GUI]): one GoogleTest executable per subsystem, every test
# registered with CTest under the subsystem's label. GUI suites start a wxApp; the others a console one.
function(wl_add_test subsystem)
  cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(exe ${subsystem}_tests)
  add_executable(${exe} ${srcs})
  if(ARG_GUI)
    target_link_libraries(${exe} PRIVATE testsupport_gui)
  else()
    target_link_libraries(${exe} PRIVATE testsupport_console)
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  # The environment reaches the test runs and CTest's test discovery alike through the executor
  # (a list-valued ENVIRONMENT property does not survive gtest_discover_tests).
  set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${WL_TEST_ENVIRONMENT}")
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${subsystem})
endfunction()
