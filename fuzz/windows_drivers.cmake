# The Windows drivers' outside input: the profile's default-printer entry
# and clipboard text that Ctrl+V feeds to a pick.
keldar_fuzz(fuzz_windows_drivers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_windows_drivers.cpp DEPS graphics_drivers)
