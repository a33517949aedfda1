# Standard output that cannot be written (a full device): the write error is
# reported on standard error and the run ends with a non-zero exit code.
# The start-up dialog of the model database is answered by options; the
# journal goes to the work directory.
set(START /PREFIX=${WORK}/ /NAME=keldar_output_error /STATUS=NEW)
execute_process(COMMAND ${KELDAR} ${START} /INTERFACE=LINE INPUT_FILE /dev/null OUTPUT_FILE /dev/full
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "keldar ended with exit code 0 although its output was lost")
endif()
if(NOT err MATCHES "keldar: error writing standard output")
  message(FATAL_ERROR "the write error is not reported: '${err}'")
endif()
