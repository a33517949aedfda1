# DISPLAY SN-CURVE, DISPLAY SN-CURVE-SORTED and DISPLAY WAVE-SPREADING-FUNCTION
# typed at the line-mode prompt on the bundled example's model database after
# its main job: exit code 0, one graph drawing each on the recording device,
# the commands in the journal; then the same SN curve drawn with a PostScript
# plot file as the display, which Ghostscript renders to a page.
set(dir ${WORK}/keldar_display_environment)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(COPY ${BUILD}/example/EXAMPLE.KVN DESTINATION ${dir})
execute_process(COMMAND ${EXAMPLES}/run-example ${BUILD} ${dir} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example's main job failed: ${rc} '${err}'")
endif()
file(WRITE ${dir}/input "DISPLAY SN-CURVE C1
DISPLAY WAVE-SPREADING-FUNCTION COS2 30.0
DISPLAY SN-CURVE-SORTED USER C1
FILE EXIT
")
execute_process(COMMAND ${CMAKE_COMMAND} -E env KELDAR_GRAPHICS_RECORD=${dir}/record.txt
                ${KELDAR} /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD
                WORKING_DIRECTORY ${dir} INPUT_FILE ${dir}/input
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: '${out}' '${err}'")
endif()
file(READ ${dir}/record.txt record)
string(REGEX MATCHALL "BEGIN DISPLAY GRAPH HAVKO GRAPH\n" graphs "${record}")
list(LENGTH graphs n)
if(NOT n EQUAL 3)
  message(FATAL_ERROR "three environment graphs drawn, not ${n}:\n${out}")
endif()
string(REGEX MATCHALL "END DRAWING\n" ends "${record}")
list(LENGTH ends n)
if(NOT n EQUAL 3)
  message(FATAL_ERROR "three drawings ended, not ${n}")
endif()
file(READ ${dir}/EXAMPLE.JNL journal)
foreach(want "DISPLAY SN-CURVE INCLUDE C1" "DISPLAY WAVE-SPREADING-FUNCTION COS2 30.0"
             "DISPLAY SN-CURVE-SORTED USER INCLUDE C1")
  string(FIND "${journal}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing journal line '${want}' in:\n${journal}")
  endif()
endforeach()

# A PostScript plot file as the display.
file(WRITE ${dir}/input "SET PLOT ON POSTSCRIPT A4 ./ ENVPLOT
SET DISPLAY ON FILE DUMMY 60 120 40 100
DISPLAY SN-CURVE C1
FILE EXIT
")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD
                WORKING_DIRECTORY ${dir} INPUT_FILE ${dir}/input
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/ENVPLOT.PS)
  message(FATAL_ERROR "exit ${rc}, no ENVPLOT.PS: '${out}' '${err}'")
endif()
string(FIND "${out}" "Closed plot file: ./ENVPLOT.PS" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the plot file was not closed:\n${out}")
endif()
find_program(GS gs)
if(NOT GS)
  if(DEFINED ENV{KELDAR_CI})
    message(FATAL_ERROR "gs is missing")
  endif()
  return()
endif()
execute_process(COMMAND ${GS} -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 -r20 -sDEVICE=png16m
                -sOutputFile=${dir}/page%d.png ${dir}/ENVPLOT.PS
                RESULT_VARIABLE rc OUTPUT_VARIABLE gsout ERROR_VARIABLE gserr)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/page1.png OR EXISTS ${dir}/page2.png)
  message(FATAL_ERROR "Ghostscript: ${rc} '${gsout}' '${gserr}'")
endif()
# The page of the graph is not blank: the ink map of Ghostscript finds marks.
execute_process(COMMAND ${GS} -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 -sDEVICE=inkcov -o - ${dir}/ENVPLOT.PS
                RESULT_VARIABLE rc OUTPUT_VARIABLE ink ERROR_VARIABLE gserr)
string(REGEX MATCH "^ *([0-9.]+) +([0-9.]+) +([0-9.]+) +([0-9.]+)" m "${ink}")
set(levels ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
set(blank TRUE)
foreach(level ${levels})
  if(NOT level MATCHES "^0(\\.0+)?$")
    set(blank FALSE)
  endif()
endforeach()
if(NOT m OR blank)
  message(FATAL_ERROR "blank page: '${ink}' '${gserr}'")
endif()
