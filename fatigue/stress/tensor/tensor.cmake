list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tensor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weldline.cpp)
keldar_test(stress_tensor_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tensor_test.cpp DEPS fatigue_stress)
# The phase search's loop over the points is vectorised: its square roots
# never see a negative argument (no errno), and the loop's trip count is
# known only when it runs (the full cost model). Each lane computes what
# the scalar code computes, bit for bit. The cost-model option is GCC's own
# (the fuzz build uses clang).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/weldline.cpp PROPERTIES COMPILE_OPTIONS
                            "-fno-math-errno;$<$<CXX_COMPILER_ID:GNU>:-fvect-cost-model=dynamic>")
