# vxo_target_warnings(target): our own code builds with warnings on, and as errors unless
# VXO_WERROR is switched off.
function(vxo_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VXO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vxo_library(name DIR [DEPS ...] [PKG ...]): one static library from every .cpp below DIR.
# New files are picked up at the next build without editing any CMakeLists.
function(vxo_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vxo_target_warnings(${name})
endfunction()

# vxo_test(name SOURCES a.cpp ... DEPS libs ... [WORKING_DIRECTORY dir] [TIMEOUT seconds]): a
# GoogleTest suite, registered case by case with ctest, each case allowed TIMEOUT seconds (300 by
# default). Its main() (tests/support/test_main.cpp) makes the run headless (offscreen video, dummy
# audio) and sets VXO_RUN_DIR and VXO_SCREENS_DIR to this build's folders, unless the environment
# already sets them.
function(vxo_test name)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VXO_DEFAULT_RUN_DIR="${PROJECT_BINARY_DIR}/run"
    VXO_DEFAULT_SCREENS_DIR="${PROJECT_BINARY_DIR}/screens"
    VXO_GOLDEN_DIR="${PROJECT_SOURCE_DIR}/tests/golden")
  vxo_target_warnings(${name})
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  # Parameterised cases are named by their suffix alone (the raw bytes of a parameter are no name).
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()
