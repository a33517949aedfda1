# Checks that every include of the code goes down the README's map of the
# code; the suite runs it on this tree and, in its own test, on small
# fixture trees.
add_executable(layer_check ${CMAKE_CURRENT_LIST_DIR}/layer_check.cpp)
if(KELDAR_TESTS)
  add_test(NAME layer_check_tree COMMAND layer_check ${PROJECT_SOURCE_DIR})
  keldar_test(layer_check_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/layer_check_test.cpp DEPS)
  target_compile_definitions(layer_check_test PRIVATE LAYER_CHECK="$<TARGET_FILE:layer_check>")
  add_dependencies(layer_check_test layer_check)
endif()
