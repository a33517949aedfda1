# The option file named by ARGFILE applies its [KELDAR] and [ORVEL]
# sections: FORCED-EXIT given there ends the program before the first
# prompt, with exit code 0.
# The start-up dialog of the model database is answered by options; the
# journal goes to the work directory.
set(START /PREFIX=${WORK}/ /NAME=keldar_option_file /STATUS=NEW)
set(file ${WORK}/keldar_option_file.arg)
file(WRITE ${file} "/FORCED-EXIT\n[OTHER]\n/NOFORCED-EXIT\n[orvel]\n/ARGINFO=ALL\n[Keldar]\nFORCED-EXIT\n")
execute_process(COMMAND ${KELDAR} ${START} -l /ARGFILE=${file} INPUT_FILE /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "keldar exited with ${rc}")
endif()
# The echo of FORCED-EXIT shows that the [orvel] section set ARGINFO to ALL.
foreach(want "     /FORCED-EXIT = ON\n" "\nProgram exit requested from command line\n")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing '${want}' in: '${out}'")
  endif()
endforeach()
string(REGEX MATCHALL "Program exit requested" exits "${out}")
list(LENGTH exits nexits)
if(NOT nexits EQUAL 1)
  message(FATAL_ERROR "the exit message is not shown once: '${out}'")
endif()
if(out MATCHES "# ")
  message(FATAL_ERROR "the program prompted although FORCED-EXIT was on: '${out}'")
endif()
