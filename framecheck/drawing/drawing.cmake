list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_display.cpp ${CMAKE_CURRENT_LIST_DIR}/colour_coding.cpp
     ${CMAKE_CURRENT_LIST_DIR}/section_outlines.cpp ${CMAKE_CURRENT_LIST_DIR}/pick_source.cpp
     ${CMAKE_CURRENT_LIST_DIR}/displaced_beam.cpp
     ${CMAKE_CURRENT_LIST_DIR}/member_drawing.cpp
     ${CMAKE_CURRENT_LIST_DIR}/selection_display.cpp)
keldar_test(framecheck_drawing_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_display_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/colour_coding_test.cpp ${CMAKE_CURRENT_LIST_DIR}/pick_source_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/displaced_beam_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/member_drawing_test.cpp DEPS framecheck)
