add_test_program(results_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StatisticsTextTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultsFileTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatisticsReadingsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatisticsMergeTests.cpp
  LIBS model)
# The statistics files live beside the program: this program gets a folder of its own.
set_target_properties(results_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/results)
