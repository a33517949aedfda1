# VTF files: the read-back of an existing file's end before an append.
keldar_fuzz(fuzz_vtf_append SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_vtf_append.cpp DEPS display)
