# Run as `cmake -DNM=<nm> -DPROGRAM=<exe> -P CheckNoProcessObjects.cmake`: fails when the
# program holds a process-wide object of Examdesk (an object of external linkage named
# g_...). A console program that links one gets its constructor and destructor too: a
# results object there would write a statistics file at the program's exit.
execute_process(
  COMMAND ${NM} --demangle --extern-only --defined-only ${PROGRAM}
  OUTPUT_VARIABLE symbols
  ERROR_VARIABLE failure
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}: ${failure}")
endif()
string(REGEX MATCHALL "[^\n]* g_[^\n]*" found "${symbols}")
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "${PROGRAM} holds process-wide objects of Examdesk:\n${found}")
endif()
message(STATUS "${PROGRAM}: no process-wide objects")
