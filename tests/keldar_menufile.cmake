# /MENUFILE: a good description is read from its file (include files under
# ORVEL_WRK); a file that cannot be opened gives a warning and the built-in
# description; a faulty one ends the program non-zero with its report on
# standard error.
# The start-up dialog of the model database is answered by options; the
# journal goes to the work directory.
set(START /PREFIX=${WORK}/ /NAME=keldar_menufile /STATUS=NEW)
set(ENV{ORVEL_WRK} ${DATA}/menu)
execute_process(COMMAND ${KELDAR} ${START} /INTERFACE=LINE /MENUFILE=${DATA}/menu/chain.mnu
                INPUT_FILE /dev/null RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^# ")
  message(FATAL_ERROR "good description: exit ${rc}, '${out}', '${err}'")
endif()

execute_process(COMMAND ${KELDAR} ${START} /INTERFACE=LINE /MENUFILE=${WORK}/no_such.mnu
                INPUT_FILE /dev/null RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "Cannot open menu file: [^\n]*no_such.mnu; the menu description built into the program is read instead")
  message(FATAL_ERROR "missing description: exit ${rc}, '${out}', '${err}'")
endif()

execute_process(COMMAND ${KELDAR} ${START} /INTERFACE=LINE /MENUFILE=${DATA}/menu/bad_label.mnu
                INPUT_FILE /dev/null RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "a faulty description was accepted: '${out}'")
endif()
string(FIND "${err}" "Label must have a label.\nError near line 6 in ${DATA}/menu/bad_label.mnu\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no clear report on standard error: '${err}'")
endif()
