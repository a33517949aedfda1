# Prints the menu tree a description builds (used by the golden tests).
add_executable(menu_dump ${CMAKE_CURRENT_LIST_DIR}/menu_dump.cpp)
target_include_directories(menu_dump PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(menu_dump PRIVATE ui)
