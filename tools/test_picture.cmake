# Draws the test picture on a plot-file device (used by the end-to-end
# tests of the drivers).
add_executable(test_picture ${CMAKE_CURRENT_LIST_DIR}/test_picture.cpp)
target_include_directories(test_picture PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(test_picture PRIVATE graphics_drivers)
