# Many damaged and hostile inputs through the real code paths. It runs from a folder
# of its own: statistics files are written beside the program and the catalogue reads
# the Tests folder there.
add_test_program(robustness_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Tally.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SystemCountsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputRun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mutations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestFileInputTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XmlAttackTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatisticsInputTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatisticsFaultTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserNameTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureTests.cpp
    ${CMAKE_SOURCE_DIR}/ui/Examdesk.rc
  LIBS ui_lib psapi)
set_target_properties(robustness_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/robustness)

# The seeded campaigns of test files and statistics files (tens of thousands of inputs,
# most of them refused with a message box) run in one test of their own, as six shards
# side by side; the test holds the display like any program that opens windows.
set_tests_properties(robustness_tests PROPERTIES ENVIRONMENT "GTEST_FILTER=-*Campaign*")
add_test(NAME robustness_campaign
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-campaign-shards.sh
    ${TEST_PROGRAM_RUNNER} $<TARGET_FILE:robustness_tests> 6)
set_tests_properties(robustness_campaign PROPERTIES RESOURCE_LOCK x_display)
