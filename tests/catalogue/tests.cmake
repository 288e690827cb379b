add_test_program(catalogue_tests NO_WINDOWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CatalogueTests.cpp
  LIBS model)
# The catalogue reads the Tests folder beside its own program: a folder of its own keeps
# the other test programs of the build out of it.
set_target_properties(catalogue_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/catalogue)
