list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/moments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sea_state_arrays.cpp)
# The sea-state loops are written for the vectoriser: let it handle loops of
# any length (sqrt as the instruction, errno never read). Neither changes a
# result. The cost-model option is GCC's own (the fuzz build uses clang).
# The moments' sums over the frequencies, one per order side by side, too.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/moments.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-fvect-cost-model=dynamic>")
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/sea_state_arrays.cpp PROPERTIES
  COMPILE_OPTIONS "-ftree-vectorize;$<$<CXX_COMPILER_ID:GNU>:-fvect-cost-model=dynamic>;-fno-math-errno;-fno-trapping-math")
keldar_test(run_spectral_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/moments_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damage_test.cpp
  DEPS fatigue_run)
