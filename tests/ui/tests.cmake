# The resource script is linked in, so the test program holds the real menu, dialogs,
# accelerators and strings. It runs from a folder of its own: the catalogue reads the
# Tests folder beside the program.
set(main_window_kit
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenPixels.cpp
  ${CMAKE_SOURCE_DIR}/ui/Examdesk.rc)
add_test_program(ui_tests
  SOURCES
    ${main_window_kit}
    ${CMAKE_CURRENT_LIST_DIR}/TestsMenuTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowClassTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SignInDialogTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClassListTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FailurePathTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RussianWindowsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestOptionsWindowTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunEndTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MouseTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartScreenTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MissingPictureTests.cpp
  LIBS ui_lib)
set_target_properties(ui_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/ui)

# Each kind of question on the main window, at 96 DPI in the build's prefix and at 144 in
# a prefix of its own.
add_test_program(kinds_screen_tests
  SOURCES ${main_window_kit} ${CMAKE_CURRENT_LIST_DIR}/KindsScreenTests.cpp
  LIBS ui_lib)
set_target_properties(kinds_screen_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/kinds)
add_test(NAME kinds_screen_tests_144
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/run-at-dpi.sh ${CMAKE_BINARY_DIR} 144 $<TARGET_FILE:kinds_screen_tests>)
set_tests_properties(kinds_screen_tests_144 PROPERTIES RESOURCE_LOCK x_display)
