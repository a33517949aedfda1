list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_size.cpp ${CMAKE_CURRENT_LIST_DIR}/display_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_device.cpp)
keldar_test(display_model_size_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_size_test.cpp DEPS display)
keldar_test(display_model_command_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_command_test.cpp DEPS app_shell display)
keldar_test(display_model_device_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_device_test.cpp DEPS display)
