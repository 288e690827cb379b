# The release: the programs' versions, and the setup and the zip a school is given.
add_test_program(release_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VersionTests.cpp
  LIBS common version)
add_dependencies(release_tests Examdesk Testpack Gradebook Scorepeek)
target_compile_definitions(release_tests PRIVATE
  "EXAMDESK_EXE=\"$<TARGET_FILE:Examdesk>\"" "TESTPACK_EXE=\"$<TARGET_FILE:Testpack>\""
  "GRADEBOOK_EXE=\"$<TARGET_FILE:Gradebook>\"" "SCOREPEEK_EXE=\"$<TARGET_FILE:Scorepeek>\"")

# Run by setup-test.sh in a Wine prefix of its own, after the silent setup.
add_executable(setup_tests
  ${CMAKE_CURRENT_LIST_DIR}/SetupTests.cpp
  ${CMAKE_SOURCE_DIR}/tests/examdesk/ExamdeskProcess.cpp)
target_link_libraries(setup_tests PRIVATE test_main model common shell32)
target_compile_definitions(setup_tests PRIVATE "EXAMDESK_FROM_TESTS=\"${examdesk_from_tests}\"")
add_dependencies(setup_tests release)
add_test(NAME setup_tests
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/setup-test.sh ${CMAKE_BINARY_DIR} ${SETUP_EXE} ${RELEASE_ZIP} $<TARGET_FILE:setup_tests>)
set_tests_properties(setup_tests PROPERTIES RESOURCE_LOCK x_display TIMEOUT 900)
