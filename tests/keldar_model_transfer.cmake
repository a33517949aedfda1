# A model database made, filled and reopened in line mode: a generated
# results interface file of shell and solid elements (two wave directions,
# three frequencies) is opened and its superelement transferred by a command
# file at a new start; a start with status OLD reopens the database and
# finds what the transfer stored.
set(dir ${WORK}/keldar_model_transfer)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
# The program runs in the folder with prefix "./", so that the messages that
# name files stay within one message line whatever the build folder.
set(START /INTERFACE=LINE /PREFIX=./ /NAME=MODEL)
set(stars " ***************************************************\n")
set(end_of_input "${stars} *     END OF INPUT  --  FORCED EXIT OF PROGRAM    *\n${stars}")

function(expect_in text what)
  foreach(want IN LISTS ARGN)
    string(FIND "${text}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} without '${want}': '${text}'")
    endif()
  endforeach()
endfunction()

execute_process(COMMAND ${MODEL_GEN} ${dir}/R1.KVN RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/R1.KVN)
  message(FATAL_ERROR "model_gen: exit ${rc}: '${err}'")
endif()
file(SHA256 ${dir}/R1.KVN kvn_before)

# New database: FILE OPEN <prefix> <name> <loadset>, FILE TRANSFER <ref-id>
# <name>, FILE EXIT, as typed at the prompt. The empty standard input is
# never reached: FILE EXIT ends the program.
file(WRITE ${dir}/new.inp "FILE OPEN ./ R1 WAVES\nFILE TRANSFER 1 TOP\nFILE EXIT\n")
execute_process(COMMAND ${KELDAR} ${START} /STATUS=NEW /COMMAND-FILE=${dir}/new.inp
                INPUT_FILE /dev/null WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "END OF INPUT|INPUT FILE ERROR")
  message(FATAL_ERROR "new database: exit ${rc}: '${out}' '${err}'")
endif()
foreach(f MODEL.mod MODEL.JNL)
  if(NOT EXISTS ${dir}/${f})
    message(FATAL_ERROR "new database: no ${dir}/${f}: '${out}'")
  endif()
endforeach()
# The superelement list of FILE OPEN (key 1, type 0, Ref-Id 1), the
# transfer's counts (3 elements on 12 nodes, 6 wave cases and 1 static
# case) and the closing message, in this order.
set(listed "|    1      0   N/A   +                            |     1    |\n")
set(moved "Superelement TOP transferred: 3 elements, 12 joints, 7 result cases.\n")
set(closed "Model database ./MODEL.mod saved and closed.\n")
expect_in("${out}" "new database output" "THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS" "${listed}" "${moved}" "${closed}")
string(FIND "${out}" "${listed}" at_list)
string(FIND "${out}" "${moved}" at_moved)
string(FIND "${out}" "${closed}" at_closed)
if(NOT at_list LESS at_moved OR NOT at_moved LESS at_closed)
  message(FATAL_ERROR "new database: messages out of order: '${out}'")
endif()
file(READ ${dir}/MODEL.JNL jnl)
expect_in("${jnl}" "journal" "\nFILE OPEN ./ R1 WAVES\nFILE TRANSFER 1 TOP\nFILE EXIT\n%% \n%% Closed   : ")
# The results file is only read.
file(SHA256 ${dir}/R1.KVN kvn_after)
if(NOT kvn_after STREQUAL kvn_before)
  message(FATAL_ERROR "FILE OPEN and FILE TRANSFER changed the results file")
endif()

# Old database: reopened (the current superelement TOP and loadset WAVES
# found again) and closed by FILE EXIT; the journal is appended to.
file(WRITE ${dir}/old.inp "FILE EXIT\n")
execute_process(COMMAND ${KELDAR} ${START} /STATUS=OLD /COMMAND-FILE=${dir}/old.inp
                INPUT_FILE /dev/null WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "END OF INPUT|INPUT FILE ERROR" OR out MATCHES "could not be opened|NOT BEEN CLOSED")
  message(FATAL_ERROR "old database: exit ${rc}: '${out}' '${err}'")
endif()
expect_in("${out}" "old database output" "${closed}")
file(READ ${dir}/MODEL.JNL jnl)
string(REGEX MATCHALL "%% Opened   : " opened "${jnl}")
list(LENGTH opened n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "old database: ${n} openings in the journal: '${jnl}'")
endif()

# What the transfer stored is there after the reopening: the loadset and the
# superelement are refused as existing, and a second results file or
# superelement as a second model. Typed at the prompt; a refused command
# lets typing go on, and the session ends with exit code 5 for it.
file(WRITE ${dir}/typed.in "FILE OPEN ./ R1 WAVES\nFILE OPEN ./ R1 NEXT\nFILE TRANSFER 1 TOP\n"
                           "FILE TRANSFER 1 OTHER\nFILE EXIT\n")
execute_process(COMMAND ${KELDAR} ${START} /STATUS=OLD INPUT_FILE ${dir}/typed.in WORKING_DIRECTORY ${dir}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 5 OR err MATCHES "END OF INPUT|INPUT FILE ERROR")
  message(FATAL_ERROR "old database, typed: exit ${rc}: '${out}' '${err}'")
endif()
expect_in("${out}" "old database, typed" "Loadset WAVES exists already in the model database.\n"
          "Superelement TOP exists already in the model database.\n"
          "This model database holds the transferred superelement TOP\n" "${closed}")
string(FIND "${out}" "Superelement OTHER transferred" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "old database, typed: a second superelement was transferred: '${out}'")
endif()
# The journal keeps the accepted commands only, FILE EXIT the last.
file(READ ${dir}/MODEL.JNL jnl)
expect_in("${jnl}" "journal" "%% \nFILE EXIT\n%% \n%% Closed   : ")

# New over the existing database keeps it as a backup and says so.
file(SHA256 ${dir}/MODEL.mod db_before)
execute_process(COMMAND ${KELDAR} ${START} /STATUS=NEW /COMMAND-FILE=${dir}/old.inp
                INPUT_FILE /dev/null WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/MODEL.mod.bak)
  message(FATAL_ERROR "new over old: exit ${rc}, no backup: '${out}' '${err}'")
endif()
file(SHA256 ${dir}/MODEL.mod.bak db_backup)
if(NOT db_backup STREQUAL db_before)
  message(FATAL_ERROR "new over old: the backup is not the old database")
endif()
expect_in("${out}${err}" "new over old" "The existing model database was kept as ./MODEL.mod.bak")
