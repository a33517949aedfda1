# The Windows interface asked for by name with no X display to show it on
# and no event script to run it headless: the start-up error, exit code 1.
set(ENV{DISPLAY} "")
set(ENV{KELDAR_EVENT_SCRIPT} "")
execute_process(COMMAND ${KELDAR} /INTERFACE=WINDOWS INPUT_FILE /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "keldar exited with ${rc}")
endif()
if(NOT err MATCHES "^STARTUP ERROR: no display is available \\([^\n]*\\) and no event script is given\n$")
  message(FATAL_ERROR "unexpected standard error: '${err}'")
endif()
