add_test_program(test_screen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ScreenLayoutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenRowsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenTextTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenPictureTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenHeightTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KindLayoutTests.cpp
  LIBS ui_lib testpack_core)

# The screen at 96 DPI in the build's prefix, and at each other DPI in a prefix of its own.
add_test_program(screen_dpi_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ScreenDpiTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenFixture.cpp
  LIBS ui_lib)
foreach(dpi 120 144 192)
  add_test(NAME screen_dpi_tests_${dpi}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/run-at-dpi.sh ${CMAKE_BINARY_DIR} ${dpi} $<TARGET_FILE:screen_dpi_tests>)
  set_tests_properties(screen_dpi_tests_${dpi} PROPERTIES RESOURCE_LOCK x_display)
endforeach()
