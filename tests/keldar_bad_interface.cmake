# /INTERFACE with a value that names no interface of the program: the
# start-up error says which interfaces are known, exit code 1.
foreach(value BOGUS LNE PIKC)
  execute_process(COMMAND ${KELDAR} /INTERFACE=${value} INPUT_FILE /dev/null
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "/INTERFACE=${value}: keldar exited with ${rc}")
  endif()
  set(want "STARTUP ERROR: /INTERFACE=${value} is not an interface of this program. The known interfaces are LINE and WINDOWS.\n")
  if(NOT err STREQUAL want)
    message(FATAL_ERROR "/INTERFACE=${value}: unexpected standard error: '${err}'")
  endif()
endforeach()
