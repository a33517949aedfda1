# The check of the program's composition root: every hook table entry and
# every callback of the built-in description installed.
keldar_test(app_composition_root_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/composition_root_test.cpp DEPS app_shell)
