# The tree that a description with an include chain builds, printed by
# menu_dump, against its golden file.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVEL_WRK=${DATA}/menu
                ${MENU_DUMP} ${DATA}/menu/chain.mnu
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "menu_dump exited with ${rc}: ${err}")
endif()
file(READ ${DATA}/menu/chain.dump golden)
if(NOT out STREQUAL golden)
  file(WRITE ${WORK}/chain.dump "${out}")
  message(FATAL_ERROR "the dump differs from ${DATA}/menu/chain.dump; got ${WORK}/chain.dump")
endif()
