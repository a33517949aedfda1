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
# The dialogs of the response statistics that the built-in description
# lacks, shipped as one description beside the program (below); their help
# is part of the built-in help.
set(KELDAR_RESPSTAT_MENUS ${CMAKE_CURRENT_LIST_DIR}/response_statistics.mnu
                          ${CMAKE_CURRENT_LIST_DIR}/print_response_variable.mnu)
add_executable(keldar_embed_menu ${CMAKE_CURRENT_LIST_DIR}/embed_menu.cpp)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/builtin_menu.cpp
  COMMAND keldar_embed_menu ${CMAKE_CURRENT_BINARY_DIR}/builtin_menu.cpp ${KELDAR_BUILTIN_MENUS}
          --help-only ${KELDAR_RESPSTAT_MENUS}
  DEPENDS keldar_embed_menu ${KELDAR_BUILTIN_MENUS} ${KELDAR_RESPSTAT_MENUS}
  COMMENT "Embedding the built-in menu description")
list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/builtin_menu.cpp)
# keldar-response-statistics.mnu beside the program: the built-in
# description with the response statistics' "Wave Spectrum" dialogs and
# PRINT DATA-SET (the bodies read and the current body's text) shown, then
# the dialogs it lacks (FILE READ, the long-term and short-term
# responses, their displays, PRINT RESPONSE-VARIABLE). A user reaches those
# commands with /MENUFILE=<this file>.
set(_shipped_text "")
foreach(_m ${KELDAR_BUILTIN_MENUS} ${KELDAR_RESPSTAT_MENUS})
  file(READ ${_m} _m_text)
  if(NOT _m_text MATCHES "\n$")
    string(APPEND _m_text "\n")
  endif()
  string(APPEND _shipped_text "${_m_text}")
endforeach()
string(REPLACE "ActTxt \"+WSP\" IfAppState \"NotUsed\"" "ActTxt \"+WSP\"" _shipped_text "${_shipped_text}")
string(REPLACE "ActTxt \"+Dat\" IfAppState \"Vintramo\"" "ActTxt \"+Dat\"" _shipped_text "${_shipped_text}")
set(KELDAR_RESPSTAT_SHIPPED_MENU ${PROJECT_BINARY_DIR}/keldar-response-statistics.mnu)
file(WRITE ${KELDAR_RESPSTAT_SHIPPED_MENU}.new "${_shipped_text}")
file(COPY_FILE ${KELDAR_RESPSTAT_SHIPPED_MENU}.new ${KELDAR_RESPSTAT_SHIPPED_MENU} ONLY_IF_DIFFERENT)
file(REMOVE ${KELDAR_RESPSTAT_SHIPPED_MENU}.new)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KELDAR_BUILTIN_MENUS} ${KELDAR_RESPSTAT_MENUS})
