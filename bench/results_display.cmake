# The fatigue results of a run drawn on the model: 100,000 element
# positions on the recording device beside a plain walk of the same usage
# records through the table database.
keldar_bench(results_display_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/results_display_bench.cpp
  DEPS app_shell display)
