add_test_program(common_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ErrorTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HandlesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ComHoldersTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ComInitScopeTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CipherTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CipherPathsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FoldersTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumbersTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextEncodingTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Utf8OutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WholeFileTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilesTests.cpp
  LIBS common)
