list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/pieces.cpp ${CMAKE_CURRENT_LIST_DIR}/member_fields.cpp
     ${CMAKE_CURRENT_LIST_DIR}/member_records.cpp ${CMAKE_CURRENT_LIST_DIR}/displacements.cpp)
keldar_test(framecheck_geometry_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/pieces_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/member_records_test.cpp DEPS framecheck)
