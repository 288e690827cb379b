# The question banks that the tests import, written as teachers' banks are, and the test
# that the bank of every kind imports into; listed with the sources that read them.
set(question_banks
  ${CMAKE_CURRENT_LIST_DIR}/banks/aiken-broken.txt
  ${CMAKE_CURRENT_LIST_DIR}/banks/aiken-en.txt
  ${CMAKE_CURRENT_LIST_DIR}/banks/aiken-ru.txt
  ${CMAKE_CURRENT_LIST_DIR}/banks/gift-broken.txt
  ${CMAKE_CURRENT_LIST_DIR}/banks/gift-en.txt
  ${CMAKE_CURRENT_LIST_DIR}/banks/gift-kinds.txt
  ${CMAKE_CURRENT_LIST_DIR}/banks/gift-kinds.xml
  ${CMAKE_CURRENT_LIST_DIR}/banks/gift-ru.txt
)

add_test_program(packer_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TestpackProcess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SourceTextTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestCheckTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XmlMistakesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestpackTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SampleTestsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BankTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestionBankTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AikenReaderTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GiftReaderTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GiftWriterTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BankCommandsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintPageTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintCommandTests.cpp
    ${question_banks}
  LIBS testpack_core xml common)
# The real program is started as a process, and the samples it packed are read back.
target_compile_definitions(packer_tests PRIVATE
  TESTPACK_UNIX_PATH="$<TARGET_FILE:Testpack>"
  SAMPLE_TESTS_UNIX_FOLDER="${DIST_DIR}/Tests/"
  BANKS_UNIX_FOLDER="${CMAKE_CURRENT_LIST_DIR}/banks/")
add_dependencies(packer_tests Testpack samples)

# Tests imported by the real program, loaded and answered in Examdesk's model.
add_test_program(imported_test_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TestpackProcess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportedTestScoringTests.cpp
    ${question_banks}
  LIBS model)
target_compile_definitions(imported_test_tests PRIVATE
  TESTPACK_UNIX_PATH="$<TARGET_FILE:Testpack>"
  BANKS_UNIX_FOLDER="${CMAKE_CURRENT_LIST_DIR}/banks/")
add_dependencies(imported_test_tests Testpack)

# The page for paper printed by a real browser to PDF and read back sheet by sheet: run on
# the build machine.
add_test(NAME testpack_print_page
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/print_in_browser.py
    $<TARGET_FILE:Testpack> ${DIST_DIR}/Tests ${CMAKE_BINARY_DIR}/print-page)
