add_test_program(test_screen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ScreenLayoutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenWindowTests.cpp
  LIBS ui_lib)
