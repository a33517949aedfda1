# The main road of the bundled example (transfer and fatigue run of the
# keldar program) on generated models of growing size, a timed driver.
keldar_bench(example_road_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/example_road_bench.cpp DEPS tabledb)
target_compile_definitions(example_road_bench PRIVATE KELDAR_EXE="$<TARGET_FILE:keldar>")
add_dependencies(example_road_bench keldar)
