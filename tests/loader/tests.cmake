add_test_program(loader_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TestLoaderTests.cpp
  LIBS model)
