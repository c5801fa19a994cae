# zel_library(NAME SOURCES ... DEPS ...): one static library per source folder,
# its headers included as "<layer>/<folder>/header.h" from src/.
function(zel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zel_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, registered
# with ctest as one test (one process, so a suite's database is made once),
# with the pinned locale and time zone.
function(zel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zel_testsupport GTest::gtest GTest::gmock
                                        GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ZEL_TEST_ENV}" TIMEOUT 600)
endfunction()

