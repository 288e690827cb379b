/*
 * Records runs in memory twice: among all the user's runs and among those not yet saved, which
 * Save merges into the file and then clears. The destructor saves once more, so runs an earlier
 * save could not write get another try.
 */
#include "model/Results.h"

#include "model/StatisticsText.h"

template <class Tag>
TResults<Tag>::TResults() : userName(L"User Name")
{
}

template <class Tag>
TResults<Tag>::~TResults()
{
    Save();
}

template <class Tag>
void TResults<Tag>::AddTry(const std::wstring& testName, std::int32_t rightAnswers, std::int32_t questionCount)
{
    AddTry(testName, TryRecord{rightAnswers}, questionCount);
}

// A run is held as the file will hold it: a later save's merge finds it in the file as
// the same run, not as another.
template <class Tag>
void TResults<Tag>::AddTry(const std::wstring& testName, const TryRecord& run, std::int32_t questionCount)
{
    TryRecord held = run;
    // TryRecord's equality compares points too, so an unrounded value would differ from the one
    // read back.
    if (held.points)
        held.points = StoredPoints(*held.points);
    questionNumbers[testName] = questionCount;
    tries[testName].push_back(held);
    newQuestionNumbers[testName] = questionCount;
    newTries[testName].push_back(std::move(held));
}

template <class Tag>
std::size_t TResults<Tag>::GetTryCount(const std::wstring& testName) const
{
    const auto entry = tries.find(testName);
    return entry == tries.end() ? 0 : entry->second.size();
}

// The template bodies are in .cpp files, so each member used elsewhere needs its instantiation.
template TResults<ResultT>::TResults();
template TResults<ResultT>::~TResults();
template void TResults<ResultT>::AddTry(const std::wstring&, std::int32_t, std::int32_t);
template void TResults<ResultT>::AddTry(const std::wstring&, const TryRecord&, std::int32_t);
template std::size_t TResults<ResultT>::GetTryCount(const std::wstring&) const;
