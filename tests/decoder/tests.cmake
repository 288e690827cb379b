add_test_program(decoder_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ScorepeekTests.cpp
  LIBS scorepeek_core model)
add_dependencies(decoder_tests Scorepeek)
target_compile_definitions(decoder_tests PRIVATE SCOREPEEK_EXE="$<TARGET_FILE:Scorepeek>")
# The statistics files written here live beside the program: a folder of its own.
set_target_properties(decoder_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/decoder)
