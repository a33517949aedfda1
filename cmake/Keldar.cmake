# Helpers for the subsystem libraries and their tests.
#
# keldar_library(NAME SOURCES a.cpp ... DEPS lib ...)
#   A static library (shared with KELDAR_SHARED), included from the
#   repository root.
# keldar_test(NAME SOURCES a_test.cpp ... DEPS lib ...)
#   A GoogleTest executable; every test case runs as its own CTest test and
#   process, so module state starts fresh in each.

function(keldar_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(KELDAR_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

function(keldar_test name)
  if(NOT KELDAR_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KELDAR_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

function(keldar_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

function(keldar_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# keldar_missing(WHAT PROBE ...)
#   Stops the configure when a library is not found, naming the Debian
#   packages that tools/packages.txt gives for the probes (pkg-config modules
#   or find_package names), which `tools/setup` installs.
function(keldar_missing what)
  file(STRINGS ${PROJECT_SOURCE_DIR}/tools/packages.txt lines REGEX "^[a-z]")
  set(packages)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(GET fields 1 package)
    list(GET fields 2 probes)
    string(REPLACE "," ";" probes "${probes}")
    foreach(probe IN LISTS ARGN)
      if(probe IN_LIST probes AND NOT package IN_LIST packages)
        list(APPEND packages ${package})
      endif()
    endforeach()
  endforeach()
  list(JOIN packages " " packages)
  message(FATAL_ERROR "${what} not found. Install the Debian package(s): ${packages}\n"
    "(tools/setup installs what the build needs, tools/setup --tests what the tests need; "
    "see the README's Set-up)")
endfunction()
