# PRINT SUPERELEMENTS typed at the line-mode prompt of a new model database
# after FILE TRANSFER of a generated results file: the session's output is
# the golden one (GOLDEN), the superelement table on the screen included.
# With WRITE_GOLDEN set the output is written to GOLDEN instead.
include(${CMAKE_CURRENT_LIST_DIR}/session_output.cmake)
set(dir ${WORK}/keldar_print_superelements)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${MODEL_GEN} ${dir}/WAVES.KVN 0,30 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no results file: ${rc}")
endif()
file(WRITE ${dir}/input "FILE OPEN ${dir}/ WAVES ' '
FILE TRANSFER 1 TOP
PRINT SUPERELEMENTS
FILE EXIT
")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=SUPERS /STATUS=NEW
                INPUT_FILE ${dir}/input RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: '${out}' '${err}'")
endif()
session_output("${out}" out)
string(REPLACE "${dir}/" "<dir>/" out "${out}")
if(WRITE_GOLDEN)
  file(WRITE ${GOLDEN} "${out}")
  return()
endif()
file(READ ${GOLDEN} want)
if(NOT out STREQUAL want)
  message(FATAL_ERROR "the session differs from ${GOLDEN}:\n${out}")
endif()
