list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/superelement_transformation.cpp ${CMAKE_CURRENT_LIST_DIR}/vectors.cpp
     ${CMAKE_CURRENT_LIST_DIR}/hotspot_point.cpp ${CMAKE_CURRENT_LIST_DIR}/element_coordinate_states.cpp ${CMAKE_CURRENT_LIST_DIR}/create.cpp)
keldar_test(selection_hotspot_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotspot_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/hotspot_point_test.cpp DEPS app_shell fatigue_selection)
