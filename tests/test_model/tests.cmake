add_test_program(test_model_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TestModelTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestOptionsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestionKindsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResponseTextsTests.cpp
  LIBS model)
