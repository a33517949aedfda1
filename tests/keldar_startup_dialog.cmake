# The start-up dialog of the model database and journal.
set(dir ${WORK}/keldar_startup_dialog)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

# Answered by options, with a command file: the journal <prefix>MYMODEL.JNL
# holds its opening lines, the commands' comments and its closing lines.
file(WRITE ${dir}/commands.inp "% from the command file\n$ speed = 2 $ FILE SHOW-DEBUG-MENU\n")
file(WRITE ${dir}/typed.in "$ ? speed $\n")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=MYMODEL /STATUS=NEW
                        /COMMAND-FILE=${dir}/commands.inp
                INPUT_FILE ${dir}/typed.in RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "options: exit ${rc}: '${out}' '${err}'")
endif()
if(NOT EXISTS ${dir}/MYMODEL.JNL)
  message(FATAL_ERROR "no journal ${dir}/MYMODEL.JNL: '${out}' '${err}'")
endif()
file(READ ${dir}/MYMODEL.JNL jnl)
if(NOT jnl MATCHES "^%% \n%% Opened   : [0-9][0-9]-[A-Z][A-Z][A-Z]-[0-9]+  [0-9:]+[^\n]*\n%% Program  : [^\n]+\n")
  message(FATAL_ERROR "journal without its opening lines: '${jnl}'")
endif()
foreach(want "% from the command file\n" "% $ speed = 2 $" "% $ ? speed $" "%% Closed   : ")
  string(FIND "${jnl}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "journal without '${want}': '${jnl}'")
  endif()
endforeach()
string(FIND "${out}" "  speed = 2 is a variable\n" at)
if(at EQUAL -1 OR out MATCHES "Database File")
  message(FATAL_ERROR "options did not answer the dialog, or the expression did not run: '${out}'")
endif()

# A second start with status OLD appends to the journal.
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=MYMODEL /STATUS=OLD
                INPUT_FILE /dev/null RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${dir}/MYMODEL.JNL jnl)
string(REGEX MATCHALL "%% Opened   : " opened "${jnl}")
list(LENGTH opened n)
if(NOT rc EQUAL 0 OR NOT n EQUAL 2)
  message(FATAL_ERROR "status OLD: exit ${rc}, ${n} openings: '${jnl}'")
endif()

# Answered at the prompts from the standard input: prefix, name, status;
# the status offers New for a database that is not there.
file(WRITE ${dir}/answers.in "${dir}/\nTYPED\nnew\n")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE INPUT_FILE ${dir}/answers.in
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/TYPED.JNL)
  message(FATAL_ERROR "prompts: exit ${rc}, '${out}' '${err}'")
endif()
if(NOT out MATCHES "^Database File Prefix\\? /''/Database File Name\\? /Keldar/Database File Status\\? /NEW/"
   OR NOT out MATCHES "\n# ")
  message(FATAL_ERROR "prompts not as expected: '${out}'")
endif()

# Only NAME given: the prefix and the status take their defaults (Old). A
# database that is not there ends the start with exit code 1 and no journal;
# once made, it is opened.
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /NAME=${dir}/DEFAULTS INPUT_FILE /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "The model database does not exist: give the status NEW to make it," said)
if(NOT rc EQUAL 1 OR EXISTS ${dir}/DEFAULTS.JNL OR said EQUAL -1)
  message(FATAL_ERROR "name alone, no database: exit ${rc}, '${out}' '${err}'")
endif()
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /NAME=${dir}/DEFAULTS /STATUS=NEW INPUT_FILE /dev/null
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(REMOVE ${dir}/DEFAULTS.JNL)
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /NAME=${dir}/DEFAULTS INPUT_FILE /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/DEFAULTS.JNL)
  message(FATAL_ERROR "name alone: exit ${rc}, '${out}' '${err}'")
endif()

# The input ends before the dialog is answered: a failed start, exit code 3,
# and no journal.
file(WRITE ${dir}/short.in "${dir}/\nSHORT\n")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE INPUT_FILE ${dir}/short.in
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR EXISTS ${dir}/SHORT.JNL OR NOT err MATCHES "END OF INPUT")
  message(FATAL_ERROR "unanswered start: exit ${rc}, '${out}' '${err}'")
endif()

# "#" and "@" cannot be used while the dialog is answered.
file(WRITE ${dir}/insert.in "#\n@${dir}/commands.inp\n")
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE INPUT_FILE ${dir}/insert.in
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(want "# cannot be used at this stage\n" "@${dir}/commands.inp cannot be used at this stage\n")
  string(FIND "${err}" "${want}" at)
  if(at EQUAL -1 OR NOT rc EQUAL 3)
    message(FATAL_ERROR "'${want}' missing (exit ${rc}): '${err}'")
  endif()
endforeach()

# A journal that cannot be opened (its name is taken by a directory, which
# an old start appends to rather than keeps as a backup) ends the start with
# exit code 1.
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=X /STATUS=NEW
                INPUT_FILE /dev/null RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(REMOVE_RECURSE ${dir}/X.JNL ${dir}/X.JNL.bak)
file(MAKE_DIRECTORY ${dir}/X.JNL ${dir}/X.JNL.bak/full)
execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=X /STATUS=OLD
                INPUT_FILE /dev/null RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Cannot open journal file: ${dir}/X.JNL")
  message(FATAL_ERROR "unopenable journal: exit ${rc}, '${out}' '${err}'")
endif()
