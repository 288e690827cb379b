add_test_program(gradebook_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ClassFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GradebookProcess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ComposedReports.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JournalKindsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/expected/single-choice-class.html
    ${CMAKE_CURRENT_LIST_DIR}/expected/single-choice-class.csv
    ${CMAKE_CURRENT_LIST_DIR}/GradebookProcessTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportFilesTests.cpp
  LIBS gradebook_core model xml common)
add_dependencies(gradebook_tests Gradebook)
target_compile_definitions(gradebook_tests PRIVATE GRADEBOOK_UNIX_PATH="$<TARGET_FILE:Gradebook>"
  EXPECTED_UNIX_FOLDER="${CMAKE_CURRENT_LIST_DIR}/expected/")
# TResults writes each learner's file beside the program: a folder of its own.
set_target_properties(gradebook_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/gradebook)

# The page in a real browser: run on the build machine.
add_executable(gradebook_class_writer
  ${CMAKE_CURRENT_LIST_DIR}/ClassWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClassFiles.cpp)
target_link_libraries(gradebook_class_writer PRIVATE test_kit gradebook_core model)
target_wide_entry(gradebook_class_writer)
set_target_properties(gradebook_class_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/gradebook-page)
add_test(NAME gradebook_page
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/page_in_browser.py
    $<TARGET_FILE:Gradebook> $<TARGET_FILE:gradebook_class_writer> ${CMAKE_BINARY_DIR}/dist/Tests
    ${CMAKE_BINARY_DIR}/gradebook-page)
