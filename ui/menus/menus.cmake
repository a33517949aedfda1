# The menu description built into the program: one file per top menu, read
# in this order (the order of the menu bar). A command issue adds its top
# menu's file here, in its place in the bar, or its entries to the file of
# an existing menu.
set(KELDAR_BUILTIN_MENUS
  keldar.mnu   # the description's name and the start-up dialog
  envlists.mnu # the lists of environment names
  file.mnu
  select.mnu   # SELECT ELEMENTS and the selection lists
  create.mnu   # CREATE of the environment data
  create_points.mnu # CREATE FATIGUE-CHECK-POINTS, WELD-NORMAL-LINE
  assign.mnu   # ASSIGN of the environment data
  assign_points.mnu # ASSIGN FATIGUE SN-CURVE / SCF, WELD-NORMAL-LINE
  change.mnu
  define.mnu   # DEFINE RAINFLOW-COUNTING
  define_points.mnu # DEFINE DEFAULT-SN-CURVE, LONG-TERM-PROBABILITY ...
  define_dump.mnu # DEFINE FATIGUE-RESULTS-DUMP
  define_vtf.mnu # DEFINE FATIGUE-RESULTS-VTF-FILE
  define_frame.mnu # DEFINE FATIGUE-CONSTANTS, MEMBER-CHECK-PARAMETERS
  run.mnu      # RUN FATIGUE-CHECK
  print.mnu    # PRINT RUN, RUN-OVERVIEW, FATIGUE-CHECK-RESULTS
  print_results.mnu # PRINT of saved runs and response data: dump, long-term, added fatigue
  print_vtf.mnu # PRINT FATIGUE-RESULTS-VTF-FILE
  print_environment.mnu # PRINT of the environment data
  display.mnu  # DISPLAY STRESS-TRANSFER-FUNCTION
  display_environment.mnu # DISPLAY of the environment data as graphs
  view.mnu     # VIEW: zoom, frame, pan and rotate the display
  delete.mnu   # DELETE of the environment data
  delete_points.mnu # DELETE HOTSPOTS / WELD-NORMAL-LINES
  set.mnu      # SET PRINT: the print destination and pages
  help.mnu
  debug.mnu
  sblock.mnu   # the stress-block entries of Select, Create, Assign, Define
  envdialogs.mnu) # named parts of the dialogs above: after every RefCopy
list(TRANSFORM KELDAR_BUILTIN_MENUS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_executable(keldar_embed_menu ${CMAKE_CURRENT_LIST_DIR}/embed_menu.cpp)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/builtin_menu.cpp
  COMMAND keldar_embed_menu ${CMAKE_CURRENT_BINARY_DIR}/builtin_menu.cpp ${KELDAR_BUILTIN_MENUS}
  DEPENDS keldar_embed_menu ${KELDAR_BUILTIN_MENUS}
  COMMENT "Embedding the built-in menu description")
list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/builtin_menu.cpp)
