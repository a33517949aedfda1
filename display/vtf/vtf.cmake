list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vtffile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdvtfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdvtfh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdvtfv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdvtfw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdvtfs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdprgr.cpp)
keldar_test(display_progress_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdprgr_test.cpp DEPS display)
keldar_test(display_vtf_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/vtf_test.cpp DEPS display vtf_test_reader)
