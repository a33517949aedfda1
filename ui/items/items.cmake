list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/matching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/choices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inputfield.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mlistbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matrix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pflistbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selection.cpp)
keldar_test(ui_items_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/items_test.cpp DEPS ui)
keldar_test(ui_items_multiselect_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/multiselect_test.cpp DEPS ui)
