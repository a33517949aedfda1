# Whole sessions of the keldar executable over the built-in menus, on a copy
# of the example's model database; the children are the sanitized program of
# this build.
keldar_fuzz(fuzz_sessions SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sessions.cpp)
# The sessions on hydrodynamic bodies read the description shipped beside
# the program: the built-in one with the response statistics' "Wave
# Spectrum" dialogs shown and the dialogs it lacks (FILE READ, the
# long-term and short-term responses, their displays), written by
# ui/menus/menus.cmake.
set(SESSIONS_RESPSTAT_MENU ${PROJECT_BINARY_DIR}/keldar-response-statistics.mnu)
target_compile_definitions(fuzz_sessions PRIVATE
  KELDAR_EXE="$<TARGET_FILE:keldar>"
  KELDAR_EXAMPLE_GEN="$<TARGET_FILE:example_gen>"
  KELDAR_EXAMPLE_JNL="${PROJECT_SOURCE_DIR}/examples/example.jnl"
  KELDAR_RESPSTAT_MENU="${SESSIONS_RESPSTAT_MENU}")
add_dependencies(fuzz_sessions keldar example_gen)
