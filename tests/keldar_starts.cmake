# The executable starts in line mode when no Windows front end is there,
# prompts for a command, and at the end of its input exits 0.
# The start-up dialog of the model database is answered by options; the
# journal goes to the work directory.
set(START /PREFIX=${WORK}/ /NAME=keldar_starts /STATUS=NEW)
include(${CMAKE_CURRENT_LIST_DIR}/session_output.cmake)
execute_process(COMMAND ${KELDAR} ${START} INPUT_FILE /dev/null RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "keldar exited with ${rc}: ${err}")
endif()
session_output("${out}" session)
if(NOT session MATCHES "^# ")
  message(FATAL_ERROR "no line-mode prompt first: '${out}'")
endif()
