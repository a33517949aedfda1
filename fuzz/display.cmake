# The model size and the element drawing of the displays over results files
# of arbitrary card contents under a transferred model.
keldar_fuzz(fuzz_model_cards SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_model_cards.cpp DEPS app_shell display)
