# Writes a small results interface file of shell and solid elements with
# wave results (used by the process tests).
add_executable(model_gen ${CMAKE_CURRENT_LIST_DIR}/model_gen.cpp)
target_include_directories(model_gen PRIVATE ${PROJECT_SOURCE_DIR})
