// The reading of a statistics file into the maps of the results, for Examdesk's sign-in
// and for the console tools alike: no process state, no message box.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/Results.h"
#include "xml/XmlEnumerator.h"

// Reads the file at path, adding its tests and runs to the maps (two elements of one
// name merge, the later question count winning). Raises CError at the first fault;
// what was read before it stays in the maps.
void ReadStatisticsFile(const std::wstring& path, TriesMap& tries,
                        QuestionNumbersMap& questionNumbers);
// The same through a reader kept for many files, which spares each file the look-up of
// the parser.
void ReadStatisticsFile(XmlEnumerator& reader, const std::wstring& path,
                        TriesMap& tries,
                        QuestionNumbersMap& questionNumbers);
