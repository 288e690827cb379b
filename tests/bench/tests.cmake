add_test_program(bench_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RoundsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputsTests.cpp
  LIBS bench_support ui_lib model)
