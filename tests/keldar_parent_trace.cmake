# Under a parent process with the trace asked for (NETDEBUG): the trace
# file <PARENT-NETADDR>.dbg in the working directory records one event
# with the buffer after each command and, at the exit, the final event
# without data; nothing is ever sent, since there is no connection.
set(dir ${WORK}/keldar_parent_trace)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/commands.in "FILE SHOW-DEBUG-MENU\nDEBUG HIDE-DEBUG-MENU\n")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PARENT-NETADDR=7 /PARENT-NODE=host /NETDEBUG
                        /PREFIX=${dir}/ /NAME=TRACED /STATUS=NEW
                WORKING_DIRECTORY ${dir}
                INPUT_FILE ${dir}/commands.in RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: '${out}' '${err}'")
endif()
if(NOT EXISTS ${dir}/7.dbg)
  message(FATAL_ERROR "no trace file 7.dbg: '${out}' '${err}'")
endif()
file(READ ${dir}/7.dbg trace)
set(event "PrTlkSendEvent start\nPrTlkSendEvent exit, process not opened\n")
# Two commands and the end of input: three events, the last at the exit.
if(NOT trace STREQUAL "${event}${event}${event}")
  message(FATAL_ERROR "unexpected trace: '${trace}'")
endif()
# Only the two events after the commands carry the buffer.
string(REGEX MATCHALL "% Format:  TYP key value  " dumps "${out}")
list(LENGTH dumps n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "the exit event wrote a buffer (${n} dumps): '${out}'")
endif()
