# Under a parent process (PARENT-NETADDR and PARENT-NODE) that owns the
# standard input and output: each prompt is written without a line feed,
# and after each command the process buffer, holding the next prompt, is
# written in the buffer form.
include(${CMAKE_CURRENT_LIST_DIR}/session_output.cmake)
set(dir ${WORK}/keldar_parent_process)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/commands.in "FILE SHOW-DEBUG-MENU\nDEBUG HIDE-DEBUG-MENU\n")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PARENT-NETADDR=5 /PARENT-NODE=host
                        /PREFIX=${dir}/ /NAME=PARENT /STATUS=NEW
                INPUT_FILE ${dir}/commands.in RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: '${out}' '${err}'")
endif()
session_output("${out}" session)
if(NOT session MATCHES "^# % Format:")
  message(FATAL_ERROR "the first prompt is not followed at once by the buffer: '${out}'")
endif()
string(REGEX MATCHALL "% Format:  TYP key value  " dumps "${out}")
list(LENGTH dumps n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "not one buffer per command (${n}): '${out}'")
endif()
string(REGEX MATCHALL " TXT Prompt \"# \"" prompts "${out}")
list(LENGTH prompts n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "the buffer does not hold the prompt after each command: '${out}'")
endif()
