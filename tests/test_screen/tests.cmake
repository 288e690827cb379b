add_test_program(test_screen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ScreenLayoutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenRowsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenTextTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenPictureTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenHeightTests.cpp
  LIBS ui_lib testpack_core)
