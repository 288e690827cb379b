# Starts the built Examdesk.exe from a program folder of its own and drives it from
# outside, as a user would, through Win32 calls only; several at once on one folder.
add_test_program(examdesk_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ExamdeskProcess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndToEndTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SharedFolderTests.cpp
  LIBS model common)
add_dependencies(examdesk_tests Examdesk Gradebook Scorepeek)
# The teacher's programs read the class's folder while the sessions run.
target_compile_definitions(examdesk_tests PRIVATE
  "GRADEBOOK_EXE=\"$<TARGET_FILE:Gradebook>\"" "SCOREPEEK_EXE=\"$<TARGET_FILE:Scorepeek>\"")
file(RELATIVE_PATH examdesk_from_tests ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${DIST_DIR}/Examdesk.exe)
target_compile_definitions(examdesk_tests PRIVATE "EXAMDESK_FROM_TESTS=\"${examdesk_from_tests}\"")

# Not a test: walks the program through the screens of the user guide (make screenshots).
add_executable(screenshot_tour EXCLUDE_FROM_ALL
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotTour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExamdeskProcess.cpp)
target_link_libraries(screenshot_tour PRIVATE test_kit)
target_wide_entry(screenshot_tour)
target_compile_definitions(screenshot_tour PRIVATE "EXAMDESK_FROM_TESTS=\"${examdesk_from_tests}\"")
add_dependencies(screenshot_tour Examdesk)

# A GIFT bank through Testpack, Examdesk and Gradebook, then the journal in a browser:
# the program keeps the journal for the page's test, which runs after it.
add_test_program(bank_to_journal_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ExamdeskProcess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BankToJournalTests.cpp
  LIBS model common)
add_dependencies(bank_to_journal_tests Examdesk Testpack Gradebook)
set(journey_folder ${CMAKE_BINARY_DIR}/bank-to-journal/)
target_compile_definitions(bank_to_journal_tests PRIVATE
  "EXAMDESK_FROM_TESTS=\"${examdesk_from_tests}\""
  "TESTPACK_EXE=\"$<TARGET_FILE:Testpack>\"" "GRADEBOOK_EXE=\"$<TARGET_FILE:Gradebook>\""
  "BANK_UNIX_PATH=\"${CMAKE_SOURCE_DIR}/tests/packer/banks/gift-kinds.txt\""
  "JOURNEY_UNIX_FOLDER=\"${journey_folder}\"")
set_tests_properties(bank_to_journal_tests PROPERTIES FIXTURES_SETUP bank_journal)
add_test(NAME bank_to_journal_page
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/bank_to_journal_page.py ${journey_folder})
set_tests_properties(bank_to_journal_page PROPERTIES FIXTURES_REQUIRED bank_journal)
