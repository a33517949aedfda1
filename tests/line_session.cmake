# A line-mode session of keldar on the model database ${model} in ${dir}
# (${model} ENV when unset), its input written beside the database, with
# the options in ${session_options}; an exit code other than ${session_code}
# (0 when unset; 5 for a session that holds a command that fails) fails the
# test.
# expect(<text> <piece>...) fails the test when a piece is not in the text.
function(run_session status input var)
  if(NOT DEFINED model)
    set(model ENV)
  endif()
  if(NOT DEFINED session_code)
    set(session_code 0)
  endif()
  file(WRITE ${dir}/${model}${status}.in "${input}")
  execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=${dir}/ /NAME=${model} /STATUS=${status} ${session_options}
                  INPUT_FILE ${dir}/${model}${status}.in RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL session_code)
    message(FATAL_ERROR "${status} session: exit ${rc}: '${out}' '${err}'")
  endif()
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

# A fresh ${dir} holding the bundled example's model database EXAMPLE after
# its main job (examples/run-example on the results file the build wrote).
# Its sessions run in ${dir}, where the database finds its results file:
# example_session(<input> <var>) as run_session does, with ${session_code}.
function(example_database)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  file(COPY ${BUILD}/example/EXAMPLE.KVN DESTINATION ${dir})
  execute_process(COMMAND ${EXAMPLES}/run-example ${BUILD} ${dir} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the example's main job failed: ${rc} '${err}'")
  endif()
endfunction()
function(example_session input var)
  if(NOT DEFINED session_code)
    set(session_code 0)
  endif()
  file(WRITE ${dir}/input "${input}")
  execute_process(COMMAND ${KELDAR} /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD
                  WORKING_DIRECTORY ${dir} INPUT_FILE ${dir}/input
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL session_code)
    message(FATAL_ERROR "exit ${rc}: '${out}' '${err}'")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()
