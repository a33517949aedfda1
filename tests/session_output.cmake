# What a line-mode session writes between its start and its end: the start
# writes the interface-file library's banner and the model database's
# messages before the first prompt, and the end writes the database's closing
# message after the last one. session_output(<text> <var>) keeps what lies
# between, from the first prompt at the start of a line.
function(session_output text var)
  if(NOT text MATCHES "^# ")
    string(FIND "${text}" "\n# " at)
    if(at GREATER -1)
      math(EXPR at "${at} + 1")
      string(SUBSTRING "${text}" ${at} -1 text)
    endif()
  endif()
  string(FIND "${text}" "   ** Model database " end REVERSE)
  if(end GREATER -1)
    string(SUBSTRING "${text}" 0 ${end} text)
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
