add_test_program(model_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TestModelTests.cpp
  LIBS model)
