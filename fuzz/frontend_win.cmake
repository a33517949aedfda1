# The Windows front end: arbitrary event scripts against the main window and
# its command window, on the line-mode fixture menu.
keldar_fuzz(fuzz_win_frontend SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_win_frontend.cpp DEPS frontend)
target_compile_definitions(fuzz_win_frontend PRIVATE
  KELDAR_LINE_FIXTURE="${PROJECT_SOURCE_DIR}/tests/data/line/fixture.mnu")
# The dialog widgets (labels, fields with browse buttons, text box, toggle,
# radio box, option menu): arbitrary event scripts on their fixture dialog.
keldar_fuzz(fuzz_win_widgets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_win_widgets.cpp DEPS frontend)
target_compile_definitions(fuzz_win_widgets PRIVATE
  KELDAR_WIDGET_FIXTURE="${PROJECT_SOURCE_DIR}/tests/data/win/fields.mnu")
