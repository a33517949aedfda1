# The environment commands typed at the line-mode prompt in a new model
# database (with the wave directions of a transferred results file), then
# the stored rows shown again by the dialogs of a second session on the
# same database.
set(dir ${WORK}/keldar_environment_commands)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${MODEL_GEN} ${dir}/WAVES.KVN 0,30 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no results file: ${rc}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/line_session.cmake)

# The wave directions 0 and 30 degrees from the results file; a scatter
# diagram of occurrences assigned to 30 degrees with probability 0.25, a cosine spreading function, a JONSWAP
# shape (twice: one shape), the spreading of every sea state, a LogA SN
# curve with a standard thickness correction; the reserved name QVT-NA is
# refused, and the spreading function in use is not deleted. The refusals
# are failed commands: the session ends with exit code 5.
set(session_code 5)
run_session(NEW
  "FILE OPEN ${dir}/ WAVES ' '
FILE TRANSFER 1 ' '
CREATE WAVE-STATISTICS SCAT1 'two by two' SCATTER-DIAGRAM OCCURENCE ( 1.0 5.0 10 1.0 7.0 30 3.0 5.0 60 )
CREATE WAVE-SPREADING-FUNCTION COS2 'cosine squared' COSINE-POWER 2
ASSIGN WAVE-SPECTRUM-SHAPE SCAT1 JONSWAP 3.3 0.07 0.09 ALL
ASSIGN WAVE-SPECTRUM-SHAPE SCAT1 JONSWAP 3.3 0.07 0.09 ALL
ASSIGN WAVE-SPREADING-FUNCTION SCAT1 COS2 ALL
ASSIGN WAVE-DIRECTION-PROBABILITY 30 0.25
ASSIGN WAVE-STATISTICS 30 SCAT1
CREATE SN-CURVE C1 LOGA 'loga curve' 3 12.164 7 DEFAULT-TAIL
ASSIGN THICKNESS-CORRECTION C1 STANDARD-T-CURVE 32
DELETE WAVE-SPREADING-FUNCTION COS2
CREATE WAVE-STATISTICS QVT-NA
..
FILE EXIT
" out)
# The name refused is asked for again with the default from before the command.
expect("${out}" "Superelement SE1 transferred" "** Wave statistics QVT-NA       already exists\nName? /SCAT1/" "SN-curve C1 created" "Thickness correction assigned to SN-curve C1"
       "Wave spreading function COS2 is assigned to the sea states of the wave\n      statistics SCAT1\n      and is not deleted.")
file(READ ${dir}/ENV.JNL jnl)
expect("${jnl}" "CREATE WAVE-STATISTICS SCAT1 'two by two' SCATTER-DIAGRAM OCCURENCE ( INCLUDE\n    1.0 5.0 10\n"
       "ASSIGN WAVE-SPREADING-FUNCTION SCAT1 COS2 ALL\n" "CREATE SN-CURVE C1 LOGA 'loga curve' 3 12.164 7 DEFAULT-TAIL\n")

# The second session shows what the first stored: the occurrences again
# (listed by the Change dialog's matrix), the spreading of the first sea
# state, the probability and statistics of 30 degrees, the curve's
# parameters and its thickness; each dialog is left with "..", so nothing is
# changed, and the statistics named by a direction is not deleted (a
# failed command: exit code 5).
run_session(OLD
  "CHANGE WAVE-STATISTICS SCAT1 : : LIST
..
CHANGE WAVE-STATISTICS
?
..
ASSIGN WAVE-SPREADING-FUNCTION SCAT1
..
ASSIGN WAVE-DIRECTION-PROBABILITY 30
..
ASSIGN WAVE-STATISTICS 30
..
DELETE WAVE-STATISTICS SCAT1
CHANGE SN-CURVE C1
:
:
:
:
:
..
ASSIGN THICKNESS-CORRECTION C1 :
..
FILE EXIT
" out)
expect("${out}"
       "     Hs [m]   Tz [s]   Occurrences\n     1.0      5.0      10         \n     1.0      7.0      30         \n     3.0      5.0      60         \n"
       "Spreading function? /COS2/" "Probability? /0.25/" "Statistics? /SCAT1/"
       "Type of curve? /LOGA/Description? /loga curve/m0? /3.0/logA0 [N/m^2 or MPa]? /12.164/logN0? /7.0/Second segment? /DEFAULT-TAIL/"
       "Reference thickness [m or mm]? /32.0/")
expect("${out}" "Wave statistics SCAT1 is assigned to the wave directions 30.0\n      and is not deleted.")
if(out MATCHES "SN-curve C1 modified")
  message(FATAL_ERROR "the second session changed the curve: '${out}'")
endif()
# The change list holds the two statistics of a new database and SCAT1.
expect("${out}" "QVT-NA   QVT-WW   SCAT1")

# The journal of the first session, replayed in another new database,
# stores the same rows. Each session of the journal ends with its FILE
# EXIT: the replay reads a copy without them, so that the rows can be shown
# after it.
file(READ ${dir}/ENV.JNL jnl)
string(REPLACE "\nFILE EXIT\n" "\n" replay "${jnl}")
if(replay STREQUAL jnl)
  message(FATAL_ERROR "the journal holds no FILE EXIT: '${jnl}'")
endif()
file(WRITE ${dir}/ENV-REPLAY.JNL "${replay}")
set(model REPLAY)
unset(session_code)
run_session(NEW
  "@${dir}/ENV-REPLAY.JNL
CHANGE WAVE-STATISTICS SCAT1 : : LIST
..
ASSIGN WAVE-DIRECTION-PROBABILITY 30
..
CHANGE SN-CURVE C1
:
:
:
:
:
..
FILE EXIT
" out)
expect("${out}" "Reading from file: ${dir}/ENV-REPLAY.JNL"
       "     Hs [m]   Tz [s]   Occurrences\n     1.0      5.0      10         \n     1.0      7.0      30         \n     3.0      5.0      60         \n"
       "Probability? /0.25/"
       "Type of curve? /LOGA/Description? /loga curve/m0? /3.0/logA0 [N/m^2 or MPa]? /12.164/logN0? /7.0/Second segment? /DEFAULT-TAIL/")
