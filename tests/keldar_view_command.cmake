# VIEW typed at the line-mode prompt: refused before a model is transferred;
# after FILE TRANSFER of a generated results file, with no display drawn yet,
# VIEW ROTATE TO 30 -20 0 is refused as having nothing to view, and the next
# VIEW ROTATE TO offers 30, -20 and 0 as its defaults; once a display is
# drawn (an SN-curve graph) VIEW is taken, but VIEW ZOOM and VIEW PAN are
# refused at once: the dummy display device of line mode cannot mark points.
# Exit code 0.
set(dir ${WORK}/keldar_view_command)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${MODEL_GEN} ${dir}/WAVES.KVN 0,30 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no results file: ${rc}")
endif()
file(WRITE ${dir}/input "VIEW FRAME
FILE OPEN ${dir}/ WAVES ' '
FILE TRANSFER 1 TOP
VIEW ROTATE TO 30 -20 0
VIEW ROTATE TO ?
:
:
:
VIEW POSITION 2 3 4
VIEW POSITION : : :
DISPLAY SN-CURVE-SORTED NORSOK NO-D-S
VIEW ZOOM IN
VIEW ZOOM OUT
VIEW PAN
VIEW ROTATE TO 10 20 30
VIEW FRAME
VIEW ROTATE TO ?
:
:
:
FILE EXIT
")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=VIEWS /STATUS=NEW
                INPUT_FILE ${dir}/input RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The refused VIEW commands are failed commands: the session ends with
# exit code 5.
if(NOT rc EQUAL 5)
  message(FATAL_ERROR "exit ${rc}: '${out}' '${err}'")
endif()
foreach(want
    "WARNING - The database containing the KVN file data has not been opened."
    "Superelement TOP transferred"
    "X Angle? /30.0/"
    "Y Angle? /-20.0/"
    "Z Angle? /0.0/"
    "X Angle? /10.0/"
    "Y Angle? /20.0/"
    "Z Angle? /30.0/")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing '${want}' in:\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "There is no display to view\\." refusals "${out}")
list(LENGTH refusals n)
if(NOT n EQUAL 4)
  message(FATAL_ERROR "four views refused for want of a display, not ${n}:\n${out}")
endif()
string(REGEX MATCHALL "The display device cannot mark points: ZOOM and PAN need a graphics window\\." picks "${out}")
list(LENGTH picks n)
if(NOT n EQUAL 3)
  message(FATAL_ERROR "three zooms and pans refused for want of a locator, not ${n}:\n${out}")
endif()
foreach(never "Programming error using Ploven" "Mark point" "Zoom points are too close" "Action code not recognized" "Command cancelled")
  string(FIND "${out}" "${never}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "'${never}' in:\n${out}")
  endif()
endforeach()
