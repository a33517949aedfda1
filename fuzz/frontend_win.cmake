# The Windows front end: arbitrary event scripts against the main window and
# its command window, on the line-mode fixture menu.
keldar_fuzz(fuzz_win_frontend SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_win_frontend.cpp DEPS frontend)
target_compile_definitions(fuzz_win_frontend PRIVATE
  KELDAR_LINE_FIXTURE="${PROJECT_SOURCE_DIR}/tests/data/line/fixture.mnu")
