# The editor's logic on chosen values and real files: its edits, history, files, the
# problems pane's findings and the places of its controls.
add_test_program(editor_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/QuestionEditsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditHistoryTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestFilesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProblemsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorLayoutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureImportTests.cpp
  LIBS testmaker_core)
target_compile_definitions(editor_tests PRIVATE SAMPLE_TESTS_UNIX_FOLDER="${DIST_DIR}/Tests/")
add_dependencies(editor_tests samples)

# The real window, with the program's menu, accelerators and dialogs linked in.
add_test_program(editor_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EditorWindowFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorWindowTests.cpp
    ${CMAKE_SOURCE_DIR}/editor/Testmaker.rc
  LIBS testmaker_core model)
target_compile_definitions(editor_window_tests PRIVATE SAMPLE_TESTS_UNIX_FOLDER="${DIST_DIR}/Tests/")
add_dependencies(editor_window_tests samples)
# The same window at the DPIs of a class's larger screens, each in a prefix of its own.
foreach(dpi 144 192)
  add_test(NAME editor_window_tests_${dpi}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/run-at-dpi.sh ${CMAKE_BINARY_DIR} ${dpi} $<TARGET_FILE:editor_window_tests>)
  set_tests_properties(editor_window_tests_${dpi} PROPERTIES RESOURCE_LOCK x_display)
endforeach()

# The walk through the editor's screens that make screenshots takes pictures of.
add_executable(editor_tour EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/EditorTour.cpp ${CMAKE_SOURCE_DIR}/editor/Testmaker.rc)
target_link_libraries(editor_tour PRIVATE testmaker_core test_kit)
target_wide_entry(editor_tour)
