list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_name.cpp)
keldar_test(base_text_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp DEPS base)
keldar_test(base_stored_name_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/stored_name_test.cpp DEPS base)
