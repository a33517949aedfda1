# Options of the option file whose values are Linux paths keep their
# slashes: with ARGINFO=ALL each is echoed whole, no rest of a path turns
# into an option of its own. The command file does not exist: the run ends
# with the input-file error (exit code 2).
# The start-up dialog of the model database is answered by options; the
# journal goes to the work directory.
set(START /PREFIX=${WORK}/ /NAME=keldar_option_paths /STATUS=NEW)
set(file ${WORK}/keldar_option_paths.arg)
file(WRITE ${file} "[KELDAR]\n/ARGINFO=ALL\n/COMMAND-FILE=/data/run/x.cmd\n/MENUFILE=dir/x.mnu /FORCED-EXIT\n")
execute_process(COMMAND ${KELDAR} ${START} -l /ARGFILE=${file} INPUT_FILE /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT out MATCHES "Cannot open file: /data/run/x.cmd")
  message(FATAL_ERROR "keldar exited with ${rc}: '${out}' '${err}'")
endif()
foreach(want "     /COMMAND-FILE = /data/run/x.cmd\n" "     /MENUFILE = dir/x.mnu\n" "     /FORCED-EXIT = ON\n")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing '${want}' in: '${out}'")
  endif()
endforeach()
if(out MATCHES "Missing value|Cmd.Line| /run| /x\\.")
  message(FATAL_ERROR "a path was cut into options: '${out}'")
endif()
