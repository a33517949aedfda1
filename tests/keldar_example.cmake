# The bundled example runs to its end as the README runs it: the results
# file written at build time is transferred into a new model database, the
# element and hotspot fatigue checks run and their results are printed, and
# a second session reopens the database and prints them again; exit code
# 0, the runs completed, the database, journal, dump, print and semicolon
# files left in <build>/example.
file(REMOVE ${BUILD}/example/EXAMPLE.mod ${BUILD}/example/EXAMPLE.JNL ${BUILD}/example/TOEDmp.lis
            ${BUILD}/example/EXAMPLE.LIS ${BUILD}/example/EXAMPLE.csv)
execute_process(COMMAND ${SCRIPT} ${BUILD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example ended with ${rc}: '${out}' '${err}'")
endif()
foreach(want "THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS"
             "Superelement DECK transferred: 228 elements, 595 joints, 360 result cases."
             "Number of elements selected: 19" "Hotspot TOE created."
             "H I G H E S T  U S A G E  F A C T O R S" "Run R1 completed." "Run R2 completed." "Run R3 completed."
             "Element fatigue results printed for run R1" "Hotspot fatigue results printed for run R2"
             "Print Run Overview Runs finished"
             "examples/example-reopen.jnl"
             "Model database ./EXAMPLE.mod saved and closed.")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the example's output lacks '${want}': '${out}'")
  endif()
endforeach()
# A run report ends with its last line, not with a repeat count that names
# no message.
if(out MATCHES "\\.\\.\\. repeated [0-9]+ more time")
  message(FATAL_ERROR "the example's output has a repeat count line: '${out}'")
endif()
# Both sessions print the element results to the screen; the first also
# to the print file and the semicolon file.
string(REGEX MATCHALL "Element fatigue results printed for run R1" printed "${out}")
list(LENGTH printed n)
if(NOT n EQUAL 4)
  message(FATAL_ERROR "the element results were printed ${n} times, not four times: '${out}'")
endif()
if(NOT EXISTS ${BUILD}/example/EXAMPLE.mod OR NOT EXISTS ${BUILD}/example/EXAMPLE.JNL
   OR NOT EXISTS ${BUILD}/example/TOEDmp.lis)
  message(FATAL_ERROR "the example left no model database, journal or dump in ${BUILD}/example")
endif()
if(NOT EXISTS ${BUILD}/example/EXAMPLE.LIS OR NOT EXISTS ${BUILD}/example/EXAMPLE.csv)
  message(FATAL_ERROR "the example left no print file or semicolon file in ${BUILD}/example")
endif()
