list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/timehist.cpp)
keldar_test(run_timehist_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/timehist_test.cpp DEPS fatigue_run)
