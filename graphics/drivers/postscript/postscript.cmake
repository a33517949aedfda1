list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/structure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster.cpp)
keldar_test(graphics_drivers_postscript_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/postscript_test.cpp
  DEPS graphics_drivers)
if(TARGET graphics_drivers_postscript_test)
  target_compile_definitions(graphics_drivers_postscript_test PRIVATE
    POSTSCRIPT_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/testdata")
endif()
