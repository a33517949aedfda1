# The stress-block commands typed at the line-mode prompt on a transferred
# model with external loads: the deterministic check method, the default
# parameters, long-term distributions, assignments to fatigue loads and the
# print of the assignments; then the journal replayed in a new database, and
# the stored defaults shown by a second session. The built-in description
# hides these entries, so the sessions read SHOWN_MENU, the same description
# with them shown; with the built-in one each command is refused as unknown.
include(${CMAKE_CURRENT_LIST_DIR}/session_output.cmake)
set(dir ${WORK}/keldar_stress_block_commands)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
# External loads 21 (fatigue loads A_X, A_Y, A_Z, A_MBZ), 22 (A_X, A_Y,
# A_MBX: it lacks A_Z and is pruned) and 23 (A_X, A_Y, A_Z), with their
# default acceleration factors.
execute_process(COMMAND ${MODEL_GEN} ${dir}/WAVES.KVN 0,30 0.5,1.0,1.5
                        21/1/1.5,21/2/2.5,22/1/1,21/3/3.5,22/2/1,22/4/1,21/6/6.5,23/1/0.25,23/2/0.5,23/3/0.75
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no results file: ${rc}")
endif()

# A session whose input holds a command that fails ends with exit code 5
# (set session_code 5 for it), else with 0.
function(run_session model status input var)
  if(NOT DEFINED session_code)
    set(session_code 0)
  endif()
  file(WRITE ${dir}/${model}${status}.in "${input}")
  execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=${model} /STATUS=${status}
                          /MENUFILE=${SHOWN_MENU}
                  INPUT_FILE ${dir}/${model}${status}.in RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL session_code)
    message(FATAL_ERROR "${model} ${status} session: exit ${rc}: '${out}' '${err}'")
  endif()
  session_output("${out}" out)
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

function(expect text)
  foreach(want ${ARGN})
    string(FIND "${text}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "'${want}' not shown: '${text}'")
    endif()
  endforeach()
endfunction()

function(refuse text)
  foreach(unwanted ${ARGN})
    string(FIND "${text}" "${unwanted}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "'${unwanted}' shown: '${text}'")
    endif()
  endforeach()
endfunction()

# The print of the assignments after the commands below: load 21 with its
# two assigned slots (A_Y assigned twice keeps the second distribution) and
# the last number of stress blocks, load 23 unassigned with the default
# number of stress blocks that DEFINE set.
set(print "Current assignments
**********************************

External load          : 21
Number of stress blocks: 12
Fatigue load     Long Term Distr.    Accel. Factor
--------------------------------------------------
A_X              default                   1.5000
A_Y              D2                        2.5000
A_Z              default                   3.5000
A_MBZ            D1                        6.5000

External load          : 23
Number of stress blocks: 30 (default)
Fatigue load     Long Term Distr.    Accel. Factor
--------------------------------------------------
A_X              default                   0.2500
A_Y              default                   0.5000
A_Z              default                   0.7500
")

# STOCHASTIC is refused at this menu and is not journalled; D1 takes the
# defaults (";") and is then defined again under its name; the fatigue
# loads offered for load 23 are its own three, and the distributions
# offered are D1 and D2 once each. The refused STOCHASTIC is a failed
# command: the session ends with exit code 5.
set(session_code 5)
run_session(SB NEW
  "FILE OPEN ${dir}/ WAVES ' '
FILE TRANSFER 1 ' '
SELECT FATIGUE-CHECK-TYPE DETERMINISTIC STRESS-BLOCK-MAX-STRESS
SEL F-C-T STOCHASTIC
DEFINE SBM-DEFAULT-PARAMETERS 0.8 7.5 30
CREATE LONG-TERM-DISTRIBUTION D1 'first one' ;
CREATE LONG-TERM-DISTRIBUTION D2 'second' WEIBULL 7 0.9
CRE L-T-D D1 'first again' W 8 1.1
ASSIGN LONG-TERM-DISTRIBUTION 21 A_Y D1 10
ASSIGN LONG-TERM-DISTRIBUTION 21 A_Y D2 12
ASS L-T-D 21 A_MBZ D1 12
ASSIGN LONG-TERM-DISTRIBUTION 23 ?
..
ASSIGN LONG-TERM-DISTRIBUTION 23 A_X ?
..
ASSIGN SHOW-DISTRIBUTION-ASSIGNMENTS
FILE EXIT
" out)
unset(session_code)
expect("${out}" "Superelement SE1 transferred"
       "Fatigue check type is set to ........ : SBM_DETERMINISTIC\n      Fatigue check method is set to ...... : Stress Block Max Stress"
       "WARNING - This functionality is not implemented\n      ACTION=Sel+Fat+Sto+Acc"
       "\n     A_X   A_Y   A_Z   \n     The fatigue load of the external load that gets the distribution" "Fatigue Load? "
       "\n     D1   D2   \n     The long-term distribution assigned, one of the list" "Long Term Distribution? "
       "${print}")
refuse("${out}" "A_MBZ   \n     The fatigue load")
file(READ ${dir}/SB.JNL jnl)
expect("${jnl}" "SELECT FATIGUE-CHECK-TYPE DETERMINISTIC STRESS-BLOCK-MAX-STRESS\nDEFINE SBM-DEFAULT-PARAMETERS 0.8 7.5 30\n"
       "CREATE LONG-TERM-DISTRIBUTION D1 'first one' WEIBULL 7.5 0.8\n"
       "CREATE LONG-TERM-DISTRIBUTION D1 'first again' WEIBULL 8 1.1\n"
       "ASSIGN LONG-TERM-DISTRIBUTION 21 A_MBZ D1 12\nASSIGN SHOW-DISTRIBUTION-ASSIGNMENTS\n")
refuse("${jnl}" "STOCHASTIC")

# The journal replayed in another new database gives the same print.
run_session(REPLAY NEW "@${dir}/SB.JNL
FILE EXIT
" out)
expect("${out}" "Reading from file: ${dir}/SB.JNL" "${print}")

# A second session on the first database shows the stored defaults; the
# dialog is left with "..", so nothing is changed.
run_session(SB OLD "DEFINE SBM-DEFAULT-PARAMETERS
:
:
..
FILE EXIT
" out)
expect("${out}" "Weibull Shape Parameter? /0.8/" "Weibull Number of Cycles (log10)? /7.5/" "Number of Stress Blocks? /30/")

# With the built-in description the entries are hidden: each command, typed
# first in a new database, is refused as an unknown word of the command
# line, ends the input file, and is not journalled.
foreach(typed "SELECT FATIGUE-CHECK-TYPE DETERMINISTIC STRESS-BLOCK-MAX-STRESS|FATIGUE-CHECK-TYPE"
              "SEL F-C-T STOCHASTIC|F-C-T"
              "DEFINE SBM-DEFAULT-PARAMETERS 0.8 7.5 30|SBM-DEFAULT-PARAMETERS"
              "CREATE LONG-TERM-DISTRIBUTION D1 'first one' WEIBULL 7.5 0.8|LONG-TERM-DISTRIBUTION"
              "ASSIGN LONG-TERM-DISTRIBUTION 21 A_Y D1 10|LONG-TERM-DISTRIBUTION"
              "ASSIGN SHOW-DISTRIBUTION-ASSIGNMENTS|SHOW-DISTRIBUTION-ASSIGNMENTS")
  string(REPLACE "|" ";" typed "${typed}")
  list(GET typed 0 command)
  list(GET typed 1 word)
  file(REMOVE ${dir}/HID.mod ${dir}/HID.JNL)
  file(WRITE ${dir}/HID.in "${command}\nFILE EXIT\n")
  execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=HID /STATUS=NEW
                  INPUT_FILE ${dir}/HID.in RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "'${command}' accepted with the built-in description: '${out}' '${err}'")
  endif()
  expect("${err}" "Input: ${word} does not match alternative list\nInput refused in the standard input, at: ${word}\nInput file error. Please correct command.\n"
         "INPUT FILE ERROR -- FORCED EXIT OF PROGRAM")
  file(READ ${dir}/HID.JNL jnl)
  refuse("${jnl}" "${word}")
endforeach()
