list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/spectrum_graphs.cpp ${CMAKE_CURRENT_LIST_DIR}/transfer_graphs.cpp
     ${CMAKE_CURRENT_LIST_DIR}/second_order.cpp)
keldar_test(respstat_graphs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/spectrum_graphs_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/transfer_graphs_test.cpp ${CMAKE_CURRENT_LIST_DIR}/second_order_test.cpp DEPS respstat)
