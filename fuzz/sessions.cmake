# Whole sessions of the keldar executable over the built-in menus, on a copy
# of the example's model database; the children are the sanitized program of
# this build.
keldar_fuzz(fuzz_sessions SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sessions.cpp)
# The sessions on hydrodynamic bodies read the built-in description with the
# response statistics' "Wave Spectrum" dialogs shown and the dialogs it
# lacks (FILE READ, the long-term and short-term responses, their displays).
get_directory_property(_sessions_menus DIRECTORY ${PROJECT_SOURCE_DIR}/ui DEFINITION KELDAR_BUILTIN_MENUS)
set(_sessions_menu_text "")
foreach(_m ${_sessions_menus})
  file(READ ${_m} _m_text)
  if(NOT _m_text MATCHES "\n$")
    string(APPEND _m_text "\n")
  endif()
  string(APPEND _sessions_menu_text "${_m_text}")
endforeach()
string(REPLACE "ActTxt \"+WSP\" IfAppState \"NotUsed\"" "ActTxt \"+WSP\"" _sessions_menu_text "${_sessions_menu_text}")
file(READ ${PROJECT_SOURCE_DIR}/tests/data/menu/response_statistics_dialogs.mnu _sessions_dialogs)
string(APPEND _sessions_menu_text "${_sessions_dialogs}")
set(SESSIONS_RESPSTAT_MENU ${CMAKE_CURRENT_BINARY_DIR}/sessions_respstat.mnu)
file(WRITE ${SESSIONS_RESPSTAT_MENU}.new "${_sessions_menu_text}")
file(COPY_FILE ${SESSIONS_RESPSTAT_MENU}.new ${SESSIONS_RESPSTAT_MENU} ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sessions_menus}
             ${PROJECT_SOURCE_DIR}/tests/data/menu/response_statistics_dialogs.mnu)
target_compile_definitions(fuzz_sessions PRIVATE
  KELDAR_EXE="$<TARGET_FILE:keldar>"
  KELDAR_EXAMPLE_GEN="$<TARGET_FILE:example_gen>"
  KELDAR_EXAMPLE_JNL="${PROJECT_SOURCE_DIR}/examples/example.jnl"
  KELDAR_RESPSTAT_MENU="${SESSIONS_RESPSTAT_MENU}")
add_dependencies(fuzz_sessions keldar example_gen)
