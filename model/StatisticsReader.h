// The reading of a statistics file into the maps of the results, for Examdesk's sign-in
// and for the console tools alike: no process state, no message box.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/ComHolders.h"
#include "model/Results.h"
#include "xml/XmlEnumerator.h"

class SaxWalker;

// Where a reader puts a file's tests, in the file's order.
class StatisticsSink {
public:
    // The list the runs of the test of that name go to, after those it holds already (a
    // file may name a test twice); the test's question count becomes this one.
    virtual std::vector<TryRecord>& Test(std::wstring name, std::int32_t questionCount) = 0;

protected:
    ~StatisticsSink() = default;
};

// Reads statistics files in turn, within one COM apartment. A file goes through the
// SAX walk first, unless the walk would be slow on it (many elements on one line); one
// the walk does not take whole is read again through the DOM reader, whose verdict and
// message stand: the two walks read one vocabulary with the
// same checks, so a sound file gives the same runs either way.
class StatisticsFileReader {
public:
    StatisticsFileReader();
    ~StatisticsFileReader();
    StatisticsFileReader(const StatisticsFileReader&) = delete;
    StatisticsFileReader& operator=(const StatisticsFileReader&) = delete;

    // Reads the file at path, adding its tests and runs to the maps (two elements of one
    // name merge, the later question count winning). Raises CError at the first fault;
    // what was read before it stays in the maps.
    void Read(const std::wstring& path, TriesMap& tries, QuestionCountsMap& questionNumbers);
    // The same for a file's text, read and deciphered beforehand (ReadEncipheredBstr),
    // into a sink of the caller's.
    void ReadText(const CBstr& text, StatisticsSink& sink);

private:
    std::unique_ptr<SaxWalker> m_walker;
    XmlEnumerator m_document;
};

// One file read by a reader of its own.
void ReadStatisticsFile(const std::wstring& path, TriesMap& tries,
                        QuestionCountsMap& questionNumbers);
