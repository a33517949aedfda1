list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_space.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/define.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delete_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynarray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dump.cpp)
keldar_test(tabledb_core_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_test.cpp DEPS tabledb)
keldar_test(tabledb_records_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/records_test.cpp DEPS tabledb)
keldar_test(tabledb_persist_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/persist_test.cpp DEPS tabledb)
keldar_test(tabledb_allocator_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/allocator_test.cpp DEPS tabledb)
keldar_test(tabledb_index_model_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/index_model_test.cpp DEPS tabledb)
# The kill test with 100 random kills: a long run that CI leaves out
# (`ctest -L long` runs it).
if(TARGET tabledb_persist_test)
  add_test(NAME tabledb_kill_soak
    COMMAND tabledb_persist_test --gtest_filter=KillRun.RandomKillsLeaveTheLastSave)
  set_tests_properties(tabledb_kill_soak PROPERTIES
    ENVIRONMENT KELDAR_KILL_RUNS=100 LABELS long TIMEOUT 1200)
endif()
keldar_test(tabledb_delete_records_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/delete_records_test.cpp DEPS tabledb)
