add_test_program(packer_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TestpackProcess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SourceTextTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestCheckTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XmlMistakesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestpackTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SampleTestsTests.cpp
  LIBS testpack_core xml common)
# The real program is started as a process, and the samples it packed are read back.
target_compile_definitions(packer_tests PRIVATE
  TESTPACK_UNIX_PATH="$<TARGET_FILE:Testpack>"
  SAMPLE_TESTS_UNIX_FOLDER="${DIST_DIR}/Tests/")
add_dependencies(packer_tests Testpack samples)
