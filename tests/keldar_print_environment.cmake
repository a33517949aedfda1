# PRINT SN-CURVE and PRINT WAVE-SPREADING-FUNCTION typed at the line-mode
# prompt on the bundled example's model database after its main job: exit
# code 0 and the printed lines of the curve and of the function's weights.
set(dir ${WORK}/keldar_print_environment)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(COPY ${BUILD}/example/EXAMPLE.KVN DESTINATION ${dir})
execute_process(COMMAND ${EXAMPLES}/run-example ${BUILD} ${dir} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example's main job failed: ${rc} '${err}'")
endif()
file(WRITE ${dir}/input "PRINT SN-CURVE C1
PRINT WAVE-SPREADING-FUNCTION COS2 30.0
FILE EXIT
")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD
                WORKING_DIRECTORY ${dir} INPUT_FILE ${dir}/input
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: '${out}' '${err}'")
endif()
# The example's curve C1: one slope m = 3, log a 12.164 to 10^7 cycles,
# aligned second branch, standard thickness correction from 25 mm.
foreach(want
    "Name             Branch      m        S        LogN   LogA    logK    Std(lK)"
    "C1 one slope, m = 3"
    "                 First      3.000  5.264E+01   7.000  12.164  12.164  None"
    "                 Second     3.000                     12.164"
    "                 Thickness correction: Standard T curve ThickRef 25.0"
    "COS2       -90.000  3.756E-03 cosine squared"
    "             0.000  3.258E-01"
    "            90.000  3.756E-03")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing line '${want}' in:\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "[0-9]+\\.000  [0-9]\\.[0-9]+E-0[0-9]" rows "${out}")
list(LENGTH rows n)
if(NOT n EQUAL 7)
  message(FATAL_ERROR "spacing 30 prints 7 directions, not ${n}:\n${out}")
endif()
