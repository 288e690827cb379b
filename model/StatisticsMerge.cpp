/*
 * Rebuilds the run list of each test named on either side, then lays the question counts over one
 * another.
 */
#include "model/StatisticsMerge.h"

#include <algorithm>

namespace {

using Runs = std::vector<TryRecord>;

Runs MergedRuns(const Runs& known, std::size_t freshCount, const Runs& file)
{
    // The new runs are the tail of the known ones; the clamp keeps the iterator from stepping
    // before the beginning.
    const auto historyEnd = known.end() - static_cast<std::ptrdiff_t>(std::min(freshCount, known.size()));
    // Stops at the end of the shorter range, so an empty file adds nothing. Known A B C with one
    // new run, and file A B D, give A B D C.
    const auto beyondShared = std::mismatch(known.begin(), historyEnd, file.begin(), file.end()).second;
    Runs runs(known.begin(), historyEnd);
    runs.insert(runs.end(), beyondShared, file.end());
    runs.insert(runs.end(), historyEnd, known.end());
    return runs;
}

template <class Map>
void Overlay(Map& target, const Map& source)
{
    for (const auto& [name, value] : source)
        target[name] = value;
}

}  // namespace

void MergeStatistics(TriesMap& knownTries, QuestionCountsMap& knownQuestionNumbers, const TriesMap& freshTries,
                     const QuestionCountsMap& freshQuestionNumbers, const TriesMap& fileTries,
                     const QuestionCountsMap& fileQuestionNumbers)
{
    static const Runs none;
    for (const auto& [name, runs] : fileTries)
        knownTries.try_emplace(name);
    for (auto& [name, runs] : knownTries) {
        const auto fresh = freshTries.find(name);
        const auto file = fileTries.find(name);
        runs = MergedRuns(runs, fresh == freshTries.end() ? 0 : fresh->second.size(),
                          file == fileTries.end() ? none : file->second);
    }
    // The later overlay wins, so the new runs' counts must come last.
    Overlay(knownQuestionNumbers, fileQuestionNumbers);
    Overlay(knownQuestionNumbers, freshQuestionNumbers);
}
