list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_format.cpp)
keldar_test(base_msg_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/message_test.cpp DEPS base)
keldar_test(base_msg_status_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/status_test.cpp DEPS base)
