# Table database: damaged model database files.
keldar_fuzz(fuzz_tabledb_open SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tabledb_open.cpp DEPS tabledb)
# Table database: damaged rollback journals beside a file left unclosed.
keldar_fuzz(fuzz_tabledb_journal SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tabledb_journal.cpp DEPS tabledb)
# Table database: damaged dynamic-array descriptors, read, changed and deleted.
keldar_fuzz(fuzz_tabledb_dynarrays SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tabledb_dynarrays.cpp DEPS tabledb)
