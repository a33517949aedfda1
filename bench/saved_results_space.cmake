# Disc use of a saved run: the words its result directories store against
# the words its results hold.
keldar_bench(saved_results_space_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/saved_results_space_bench.cpp DEPS tabledb)
target_compile_definitions(saved_results_space_bench PRIVATE KELDAR_EXE="$<TARGET_FILE:keldar>")
add_dependencies(saved_results_space_bench keldar)
