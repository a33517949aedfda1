# The PRINT commands typed at the line-mode prompt on a new model database
# with a generated results file, after a RUN FATIGUE-CHECK of the selected
# solid element: the executed runs, the run overview, the element and
# material overviews and the load cases of the results file.
include(${CMAKE_CURRENT_LIST_DIR}/session_output.cmake)
set(dir ${WORK}/keldar_print_commands)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${MODEL_GEN} ${dir}/WAVES.KVN 0,30 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no results file: ${rc}")
endif()

function(expect text)
  foreach(want ${ARGN})
    string(FIND "${text}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "'${want}' not shown: '${text}'")
    endif()
  endforeach()
endfunction()

file(WRITE ${dir}/input "FILE OPEN ${dir}/ WAVES ' '
FILE TRANSFER 1 ' '
CREATE WAVE-STATISTICS SCAT1 'one cell' SCATTER-DIAGRAM OCCURENCE ( 2.0 8.0 10 )
ASSIGN WAVE-SPECTRUM-SHAPE SCAT1 PIERSON-MOSKOWITZ ALL
ASSIGN WAVE-DIRECTION-PROBABILITY 0 1.0
ASSIGN WAVE-STATISTICS 0 SCAT1
CREATE SN-CURVE C1 LOGA 'loga curve' 3 12.164 7 DEFAULT-TAIL
DEFINE DEFAULT-SN-CURVE C1 1.0
SELECT MATERIAL ONLY 2
CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP
RUN FATIGUE-CHECK R1 'first run' ELEMENT-FATIGUE-CHECK : YES YES
PRINT RUN
PRINT RUN-OVERVIEW RUNS
PRINT RUN-OVERVIEW ELEMENTS
PRINT RUN-OVERVIEW ELEMENT-MATERIAL-DATA
PRINT KVN-FILE-LOAD-CASES
FILE EXIT
")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=PRINTS /STATUS=NEW
                INPUT_FILE ${dir}/input RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The run fails (the solid element's stresses are not on the results
# file): a failed command, so the session ends with exit code 5.
if(NOT rc EQUAL 5)
  message(FATAL_ERROR "exit ${rc}: '${out}' '${err}'")
endif()
session_output("${out}" out)
expect("${out}"
  "Current selection of executed Runs\n**********************************\n"
  "Print Run finished"
  "Print Run Overview Runs finished"
  "Current selection of elements\n*****************************\n103\nNumber of elements in selection = 1\n"
  "Print Run Overview Elements finished"
  " Element Pos      E-Modulus        Density   PoissonRatio    TermalCoeff\n"
  "     103 All   7.000000E+10   2.700000E+03   3.300000E-01   2.300000E-05\n"
  "Print Run Overview Element Material Data finished"
  "Load cases on KVN file RDRESREF cards:\n"
  "1    101  1   0                            4  Static Non-Linear\n"
  "7    7    1   0                            0  Static Linear\n"
  "Load cases of KVN file WDRESREF cards:\n"
  "2     1       30.000   1   5.0000E-01   0        0.0000E+00\n"
  "Print of KVN file load cases completed.")
