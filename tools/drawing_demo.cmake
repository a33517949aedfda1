# Draws through the drawing library into plot files (used by the end-to-end
# test of the library).
add_executable(drawing_demo ${CMAKE_CURRENT_LIST_DIR}/drawing_demo.cpp)
target_include_directories(drawing_demo PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(drawing_demo PRIVATE drawing graphics_drivers)
