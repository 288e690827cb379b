add_test_program(xml_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/XmlEnumeratorTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParseErrorMessageTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaxWalkTests.cpp
  LIBS xml)
