# A refused command-line option is reported with the "Cmd.Line: " prefix and
# counted, and the start stops there with exit code 1: nothing is opened.
# The start-up dialog of the model database is answered by options; the
# journal goes to the work directory.
set(START /PREFIX=${WORK}/ /NAME=keldar_bad_option)
execute_process(COMMAND ${KELDAR} ${START} /STATUS=NEW INPUT_FILE /dev/null RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the database was not made: exit ${rc}")
endif()
file(READ ${WORK}/keldar_bad_option.JNL before)
execute_process(COMMAND ${KELDAR} ${START} /INTERFACE=LINE -lx /STATUS INPUT_FILE /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "keldar exited with ${rc}")
endif()
set(want "Cmd.Line: -l must stand by itself.\nCmd.Line: /STATUS must have a value.\n2 errors in parsing of command line arguments.\n")
if(NOT out STREQUAL want OR NOT err MATCHES "^STARTUP ERROR: ")
  message(FATAL_ERROR "unexpected output: '${out}' '${err}'")
endif()
file(READ ${WORK}/keldar_bad_option.JNL after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the journal was written by a start that did not take place")
endif()
