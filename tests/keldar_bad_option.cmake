# A refused command-line option is reported with the "Cmd.Line: " prefix and
# counted; the program still starts and ends normally.
# The start-up dialog of the model database is answered by options; the
# journal goes to the work directory.
set(START /PREFIX=${WORK}/ /NAME=keldar_bad_option)
# The refused /STATUS leaves the dialog's default (Old): the database is made first.
execute_process(COMMAND ${KELDAR} ${START} /STATUS=NEW INPUT_FILE /dev/null RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the database was not made: exit ${rc}")
endif()
execute_process(COMMAND ${KELDAR} ${START} /INTERFACE=LINE -lx /STATUS INPUT_FILE /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "keldar exited with ${rc}")
endif()
set(want "Cmd.Line: -l must stand by itself.\nCmd.Line: /STATUS must have a value.\n2 errors in parsing of command line arguments.\n")
string(FIND "${out}" "${want}" at)
if(NOT at EQUAL 0 OR NOT out MATCHES "\n# ")
  message(FATAL_ERROR "unexpected standard output: '${out}'")
endif()
