# Whole sessions of the keldar executable over the built-in menus, on a copy
# of the example's model database; the children are the sanitized program of
# this build.
keldar_fuzz(fuzz_sessions SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sessions.cpp)
target_compile_definitions(fuzz_sessions PRIVATE
  KELDAR_EXE="$<TARGET_FILE:keldar>"
  KELDAR_EXAMPLE_GEN="$<TARGET_FILE:example_gen>"
  KELDAR_EXAMPLE_JNL="${PROJECT_SOURCE_DIR}/examples/example.jnl")
add_dependencies(fuzz_sessions keldar example_gen)
