# Wave spectra of the response statistics typed at the line-mode prompt of
# a new model database (the dialogs shown by the description read with
# /MENUFILE), then the stored rows met again in a second session on the
# same database.
set(dir ${WORK}/keldar_response_statistics_commands)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${MODEL_GEN} ${dir}/WAVES.KVN 0,30 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no results file: ${rc}")
endif()

set(model RS)
set(session_options /MENUFILE=${SHOWN_MENU})
include(${CMAKE_CURRENT_LIST_DIR}/line_session.cmake)

# A Full Range of Pierson-Moskowitz spectra (the last period clipped to the
# maximum), one ISSC spectrum, a user spectrum given out of order; two of
# the series deleted; a taken name refused (a failed command: the session
# ends with exit code 5).
set(session_code 5)
run_session(NEW
  "FILE OPEN ${dir}/ WAVES ' '
FILE TRANSFER 1 ' '
CREATE WAVE-SPECTRUM PM 'North' PIERSON-MOSKOWITZ FULL-RANGE 4 9 2
CREATE WAVE-SPECTRUM IS2 ' ' ISSC SINGLE 2 6
CREATE WAVE-SPECTRUM U1 'user' USER-SPECIFIED ( 0.8 1.0 0.2 2.0 0.5 3.0 )
DELETE WAVE-SPECTRUM ( PM3 PM4 )
CREATE WAVE-SPECTRUM PM2
..
FILE EXIT
" out)
expect("${out}" "Creating full range of Pierson Moskowitz spectra named\n      from PM1 (Tz = 4.0) to PM4 (Tz = 9.0)"
       "Created ISSC spectrum IS2 with Hs = 2.0 and T1 = 6.0" "Created user defined wave spectrum: U1"
       "Deleted Wave Spectrum : PM3" "Deleted Wave Spectrum : PM4" "** The name PM2      is already in use")

# The second session: the deleted names are free again, the kept ones taken
# (refused: exit code 5).
run_session(OLD
  "CREATE WAVE-SPECTRUM PM4 'again' PIERSON-MOSKOWITZ SINGLE 1 8
CREATE WAVE-SPECTRUM PM1
..
CREATE WAVE-SPECTRUM PM3 ' ' ISSC SINGLE 1 5
DELETE WAVE-SPECTRUM U1
FILE EXIT
" out)
expect("${out}" "Created Pierson Moskowitz spectrum PM4 with Hs = 1.0 and Tz = 8.0"
       "** The name PM1      is already in use" "Created ISSC spectrum PM3 with Hs = 1.0 and T1 = 5.0"
       "Deleted Wave Spectrum : U1")

# CHANGE of an ISSC spectrum computed again from new parameters, and of a
# two-dimensional spectrum turned by 30 degrees; the print shows the new
# parameters.
unset(session_code)
run_session(OLD
  "CREATE WAVE-SPECTRUM D2 'spread' 2D-USER-SPECIFIED ( 0 0.5 1 90 0.5 2 180 0.5 3 )
CHANGE WAVE-SPECTRUM IS2 'changed' 3 7
CHANGE WAVE-SPECTRUM D2 : 30
PRINT WAVE-SPECTRUM SPECTRUM-STATISTICS IS2
FILE EXIT
" out)
expect("${out}" "Created user defined 2D wave spectrum: D2" "IS2      3.000E+00   7.000")
