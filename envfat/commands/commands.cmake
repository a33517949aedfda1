list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/command_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assign_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/create_change_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delete_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sncurve_help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assign_direction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assign_seastate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assign_statistics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assign_thickness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/create_earthquake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spreading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sncurve_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wavestat_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scatter_file.cpp)
keldar_test(envfat_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/commands_test.cpp DEPS envfat)
keldar_test(envfat_scatter_file_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/scatter_file_test.cpp DEPS envfat)
