# The release: the programs' versions, and the setup and the zip a school is given.
add_test_program(release_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VersionTests.cpp
  LIBS common version)
add_dependencies(release_tests Examdesk Testpack Gradebook Scorepeek)
target_compile_definitions(release_tests PRIVATE
  "EXAMDESK_EXE=\"$<TARGET_FILE:Examdesk>\"" "TESTPACK_EXE=\"$<TARGET_FILE:Testpack>\""
  "GRADEBOOK_EXE=\"$<TARGET_FILE:Gradebook>\"" "SCOREPEEK_EXE=\"$<TARGET_FILE:Scorepeek>\"")
