# The bundled example runs to its end: the generated results file is opened,
# its superelement transferred into a new model database, and the database
# saved and closed, with exit code 0.
execute_process(COMMAND ${SCRIPT} ${BUILD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example ended with ${rc}: '${out}' '${err}'")
endif()
foreach(want "THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS"
             "Superelement HULL transferred: 3 elements, 12 joints, 7 result cases."
             "Model database ./EXAMPLE.mod saved and closed.")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the example's output lacks '${want}': '${out}'")
  endif()
endforeach()
if(NOT EXISTS ${BUILD}/example/EXAMPLE.mod OR NOT EXISTS ${BUILD}/example/EXAMPLE.JNL)
  message(FATAL_ERROR "the example left no model database or journal in ${BUILD}/example")
endif()
