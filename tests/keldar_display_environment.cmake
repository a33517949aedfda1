# DISPLAY SN-CURVE, DISPLAY SN-CURVE-SORTED and DISPLAY WAVE-SPREADING-FUNCTION
# typed at the line-mode prompt on the bundled example's model database after
# its main job: exit code 0, one graph drawing each on the recording device,
# the commands in the journal; then the same SN curve drawn with a PostScript
# plot file as the display, which Ghostscript renders to a page.
include(${CMAKE_CURRENT_LIST_DIR}/line_session.cmake)
set(dir ${WORK}/keldar_display_environment)
example_database()
set(ENV{KELDAR_GRAPHICS_RECORD} ${dir}/record.txt)
example_session("DISPLAY SN-CURVE C1
DISPLAY WAVE-SPREADING-FUNCTION COS2 30.0
DISPLAY SN-CURVE-SORTED USER C1
FILE EXIT
" out)
unset(ENV{KELDAR_GRAPHICS_RECORD})
file(READ ${dir}/record.txt record)
foreach(line "BEGIN DISPLAY GRAPH HAVKO GRAPH" "END DRAWING")
  string(REGEX MATCHALL "${line}\n" found "${record}")
  list(LENGTH found n)
  if(NOT n EQUAL 3)
    message(FATAL_ERROR "three graph drawings, not ${n} lines '${line}':\n${out}")
  endif()
endforeach()
file(READ ${dir}/EXAMPLE.JNL journal)
expect("${journal}" "DISPLAY SN-CURVE INCLUDE C1" "DISPLAY WAVE-SPREADING-FUNCTION COS2 30.0"
       "DISPLAY SN-CURVE-SORTED USER INCLUDE C1")

# The sorted dialog's list starts with the society's first curve chosen.
example_session("DISPLAY SN-CURVE-SORTED NORSOK ?\n)\nFILE EXIT\n" out)
expect("${out}" "(NO-B1-S)   NO-B2-S")

# A PostScript plot file as the display.
example_session("SET PLOT ON POSTSCRIPT A4 ./ ENVPLOT
SET DISPLAY ON FILE DUMMY 60 120 40 100
DISPLAY SN-CURVE C1
FILE EXIT
" out)
expect("${out}" "Closed plot file: ./ENVPLOT.PS")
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
# The page of the graph is not blank: Ghostscript's ink coverage finds marks.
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
