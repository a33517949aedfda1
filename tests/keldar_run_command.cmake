# RUN FATIGUE-CHECK typed at the line-mode prompt on a transferred model
# with a scatter diagram: refused while no wave direction has a probability,
# carried to the point checks once the directions have their probabilities
# and statistics, and refused again for a deterministic check type. The
# built-in description hides the entry that sets that type, so the session
# reads SHOWN_MENU, the same description with the stress-block entries shown.
include(${CMAKE_CURRENT_LIST_DIR}/session_output.cmake)
set(dir ${WORK}/keldar_run_command)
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

file(WRITE ${dir}/RUN.in "FILE OPEN ${dir}/ WAVES ' '
FILE TRANSFER 1 ' '
CREATE WAVE-STATISTICS SCAT1 'two by two' SCATTER-DIAGRAM OCCURENCE ( 1.0 5.0 10 1.0 7.0 30 3.0 5.0 60 )
ASSIGN WAVE-SPECTRUM-SHAPE SCAT1 JONSWAP 3.3 0.07 0.09 ALL
SELECT MATERIAL ONLY 1
RUN FATIGUE-CHECK R0 'no probabilities' ELEMENT-FATIGUE-CHECK ;
ASSIGN WAVE-DIRECTION-PROBABILITY 0 0.5
ASSIGN WAVE-DIRECTION-PROBABILITY 30 0.5
ASSIGN WAVE-STATISTICS 0 SCAT1
ASSIGN WAVE-STATISTICS 30 SCAT1
RUN FATIGUE-CHECK R1 'stochastic' ELEMENT-FATIGUE-CHECK ;
SELECT FATIGUE-CHECK-TYPE DETERMINISTIC STRESS-BLOCK-MAX-STRESS
RUN FATIGUE-CHECK R2 'deterministic' ELEMENT-FATIGUE-CHECK ;
FILE EXIT
")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=RUN /STATUS=NEW /MENUFILE=${SHOWN_MENU}
                INPUT_FILE ${dir}/RUN.in RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The refused runs are failed commands: the session ends with exit code 5.
if(NOT rc EQUAL 5)
  message(FATAL_ERROR "session: exit ${rc}: '${out}' '${err}'")
endif()
session_output("${out}" out)

# Each run's part of the output, from its command to the next command.
foreach(run R0 R1 R2)
  string(FIND "${out}" "Run attempt ${run} failed!!." failed_at)
  string(FIND "${out}" "Run ${run} completed." completed_at)
  if(failed_at EQUAL -1 AND completed_at EQUAL -1)
    message(FATAL_ERROR "run ${run} has no closing line: '${out}'")
  endif()
endforeach()
string(FIND "${out}" "Run attempt R0 failed!!." r0_end)
string(SUBSTRING "${out}" 0 ${r0_end} r0)
expect("${r0}" "No wave directions with assigned probability.")

string(FIND "${out}" "The type of fatigue check you selected is" r1_start)
if(r1_start LESS r0_end)
  message(FATAL_ERROR "the refused run R0 was carried out: '${out}'")
endif()
string(SUBSTRING "${out}" ${r1_start} -1 r1)
expect("${r1}" "The type of fatigue check you selected is.......: STOCHASTIC"
       "The fatigue check is carried out for selected...: ELEMENTS"
       "The Fatigue check points are located at........: Element stress points"
       "The number of elements to be checked is.........: 2"
       "Performing fatigue check........................: Please Wait")

string(FIND "${out}" "Fatigue check method is set to ...... : Stress Block Max Stress" r2_start)
if(r2_start EQUAL -1)
  message(FATAL_ERROR "no deterministic method set: '${out}'")
endif()
string(SUBSTRING "${out}" ${r2_start} -1 r2)
expect("${r2}" "Cannot perform fatigue analysis by Keldar since fatigue check type has" "Run attempt R2 failed!!.")

# The refused runs are not journalled.
file(READ ${dir}/RUN.JNL jnl)
foreach(refused R0 R2)
  string(FIND "${jnl}" "RUN FATIGUE-CHECK ${refused}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the refused run ${refused} is journalled: '${jnl}'")
  endif()
endforeach()
expect("${jnl}" "ASSIGN WAVE-STATISTICS 30.0 SCAT1\n")
