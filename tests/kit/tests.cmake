# The test kit's own promises, on which every other test program leans: the processes a
# test starts end with the test program, and a thread of a test fails the test rather
# than the program.
add_test_program(kit_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StartedProcessTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestThreadTests.cpp
  LIBS common)
