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
# most of them refused with a message box) run as shards of their own, side by side: they
# only show boxes that they catch and close themselves.
set_tests_properties(robustness_tests PROPERTIES ENVIRONMENT "GTEST_FILTER=-*Campaign*")
math(EXPR last_campaign_shard "${display_slots} - 1")
foreach(shard RANGE ${last_campaign_shard})
  add_test(NAME robustness_campaign_${shard} COMMAND robustness_tests)
  set_tests_properties(robustness_campaign_${shard} PROPERTIES
    ENVIRONMENT "GTEST_FILTER=*Campaign*;GTEST_TOTAL_SHARDS=${display_slots};GTEST_SHARD_INDEX=${shard}"
    RESOURCE_GROUPS "display:1")
endforeach()
