add_test_program(loader_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TestLoaderTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestKeysTests.cpp
  LIBS model)
