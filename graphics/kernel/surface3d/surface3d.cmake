list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matrix_fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour.cpp)
keldar_test(graphics_kernel_surface3d_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/contour_test.cpp ${CMAKE_CURRENT_LIST_DIR}/view_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/surface_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/golden_trace_test.cpp
  DEPS graphics_kernel)
if(TARGET graphics_kernel_surface3d_test)
  target_compile_definitions(graphics_kernel_surface3d_test PRIVATE
    SURFACE3D_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/testdata")
endif()
