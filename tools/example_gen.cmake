# The bundled example's results interface file: a deck plate with a
# stiffener and a bracket toe and its wave stress transfer functions,
# written at build time into <build>/example/.
add_executable(example_gen ${CMAKE_CURRENT_LIST_DIR}/example_gen.cpp)
target_include_directories(example_gen PRIVATE ${PROJECT_SOURCE_DIR})
set(_example_dir ${PROJECT_BINARY_DIR}/example)
add_custom_command(OUTPUT ${_example_dir}/EXAMPLE.KVN ${_example_dir}/EXAMPLE.KVF ${_example_dir}/EXAMPLE.KVU
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_example_dir}
  COMMAND example_gen ${_example_dir}/EXAMPLE
  DEPENDS example_gen COMMENT "Writing the example's results interface file" VERBATIM)
add_custom_target(example_model ALL DEPENDS ${_example_dir}/EXAMPLE.KVN)
keldar_test(example_model_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/example_model_test.cpp DEPS iface)
