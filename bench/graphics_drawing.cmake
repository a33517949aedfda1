# Hidden display of 100,000 faces: the radix sort against std::stable_sort
# of the same keys, and the whole DWBHID to the dummy device.
keldar_bench(hidden_display_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidden_display_bench.cpp
  DEPS drawing)
