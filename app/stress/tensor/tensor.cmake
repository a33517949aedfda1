list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tensor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weldline.cpp)
keldar_test(stress_tensor_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tensor_test.cpp DEPS app_stress)
