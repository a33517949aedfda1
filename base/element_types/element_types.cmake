list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/element_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_names.cpp)
keldar_test(base_eltype_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/element_types_test.cpp DEPS base)
keldar_test(base_eltype_cmpnam_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/component_names_test.cpp DEPS base)
