# The bundled example runs to its end as the README runs it: the results
# file written at build time is transferred into a new model database, the
# element and hotspot fatigue checks run, and a second session reopens the
# database; exit code 0, the runs completed, the database and journal left
# in <build>/example.
file(REMOVE ${BUILD}/example/EXAMPLE.mod ${BUILD}/example/EXAMPLE.JNL)
execute_process(COMMAND ${SCRIPT} ${BUILD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example ended with ${rc}: '${out}' '${err}'")
endif()
foreach(want "THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS"
             "Superelement DECK transferred: 228 elements, 595 joints, 360 result cases."
             "Number of elements selected: 19" "Hotspot TOE created."
             "H I G H E S T  U S A G E  F A C T O R S" "Run R1 completed." "Run R2 completed."
             "examples/example-reopen.jnl"
             "Model database ./EXAMPLE.mod saved and closed.")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the example's output lacks '${want}': '${out}'")
  endif()
endforeach()
if(NOT EXISTS ${BUILD}/example/EXAMPLE.mod OR NOT EXISTS ${BUILD}/example/EXAMPLE.JNL)
  message(FATAL_ERROR "the example left no model database or journal in ${BUILD}/example")
endif()
