# PRINT SN-CURVE and PRINT WAVE-SPREADING-FUNCTION typed at the line-mode
# prompt on the bundled example's model database after its main job: exit
# code 0 and the printed lines of the curve and of the function's weights.
include(${CMAKE_CURRENT_LIST_DIR}/line_session.cmake)
set(dir ${WORK}/keldar_print_environment)
example_database()
example_session("PRINT SN-CURVE C1
PRINT WAVE-SPREADING-FUNCTION COS2 30.0
FILE EXIT
" out)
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

# The sorted dialog chooses each society's first curve until the user
# chooses otherwise: ")" alone ends the choice and prints it.
set(cases
  "ABS|ABS-T-A ABS curve T in Air"
  "API|API-X API X-curve"
  "DOE|DOE-E DOE curve E in Air"
  "HSE|HSE-T-IA HSE curve T in Air"
  "NORSOK|NO-B1-S NORSOK curve B1 sea cathodic"
  "NS|NS-B-SEA NS 3472 B-curve sea cathodic")
set(input "")
foreach(c ${cases})
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 society)
  string(APPEND input "PRINT SN-CURVE-SORTED ${society} )\n")
endforeach()
example_session("${input}FILE EXIT\n" out)
foreach(c ${cases})
  string(REPLACE "|" ";" c "${c}")
  list(GET c 1 want)
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the default curve '${want}' is not printed:\n${out}")
  endif()
endforeach()
