# Line mode with an empty standard input: the prompt, then the end-of-input
# banner as an error on standard error, and exit code 0. Every message is
# shown once: the message log on the standard output repeats none of them.
# The start-up dialog of the model database is answered by options; the
# journal goes to the work directory.
set(START /PREFIX=${WORK}/ /NAME=keldar_end_of_input /STATUS=NEW)
include(${CMAKE_CURRENT_LIST_DIR}/session_output.cmake)
execute_process(COMMAND ${KELDAR} ${START} /INTERFACE=LINE INPUT_FILE /dev/null RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "keldar exited with ${rc}")
endif()
set(stars " ***************************************************\n")
set(banner "\n\n${stars} *     END OF INPUT  --  FORCED EXIT OF PROGRAM    *\n${stars}")
if(NOT err STREQUAL banner)
  message(FATAL_ERROR "unexpected standard error: '${err}'")
endif()
session_output("${out}" out)
if(NOT out STREQUAL "# ")
  message(FATAL_ERROR "standard output is not the prompt alone: '${out}'")
endif()

# One refused command: line mode ends at the first refused input with the
# input-file-error banner and exit code 2.
set(input ${WORK}/keldar_end_of_input.in)
file(WRITE ${input} "NO-SUCH-COMMAND\nFILE SHOW-DEBUG-MENU\n")
include(${CMAKE_CURRENT_LIST_DIR}/session_output.cmake)
execute_process(COMMAND ${KELDAR} ${START} /INTERFACE=LINE INPUT_FILE ${input} RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "keldar exited with ${rc}")
endif()
session_output("${out}" out)
if(NOT out STREQUAL "# ")
  message(FATAL_ERROR "unexpected standard output: '${out}'")
endif()
string(REGEX MATCHALL "NO-SUCH-COMMAND does not match" seen "${err}")
string(REGEX MATCHALL "INPUT FILE ERROR" ends "${err}")
list(LENGTH seen nseen)
list(LENGTH ends nends)
if(NOT nseen EQUAL 1 OR NOT nends EQUAL 1 OR NOT err MATCHES "NO-SUCH-COMMAND.*INPUT FILE ERROR")
  message(FATAL_ERROR "refusal and banner not shown once each, in order: '${err}'")
endif()

# Commands of the built-in description, typed and from a command file.
set(cmds ${WORK}/keldar_builtin.jnl)
file(WRITE ${cmds} "deb t-s all ;\nfile show-debug-menu\n")
file(WRITE ${input} "HELP ABOUT-HELP\nDEBUG TRACE-SWITCHES : : :\n@${cmds}\nDEBUG HIDE-DEBUG-MENU\n")
include(${CMAKE_CURRENT_LIST_DIR}/session_output.cmake)
execute_process(COMMAND ${KELDAR} ${START} /INTERFACE=LINE INPUT_FILE ${input} RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The banner comes first; with every trace switch on, the trace of the exit
# item's callback (FILE EXIT, status -1) follows it.
string(FIND "${err}" "${banner}" at)
if(NOT rc EQUAL 0 OR NOT at EQUAL 0)
  message(FATAL_ERROR "built-in commands refused (${rc}): '${out}' '${err}'")
endif()
foreach(want "Reading from file: ${cmds}" "Closing input file: ${cmds}" "Setting Callback Header Debug option to: All"
             "---- The Help Menu: ----")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing '${want}' in: '${out}'")
  endif()
endforeach()
