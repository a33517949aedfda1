# Plot-file drivers: arbitrary picture-code blocks and requests.
keldar_fuzz(fuzz_plot_drivers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_plot_drivers.cpp DEPS graphics_drivers)
