list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/connect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ptab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readref.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seqio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seqread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vocab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/write.cpp)
foreach(_t direct locate sequential vocab write)
  keldar_test(iface_cards_${_t}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${_t}_test.cpp DEPS iface)
endforeach()
