// What a save writes when the statistics file may have changed since this session read
// it: another session of the same learner may have added runs to it, or it may have been
// deleted, cut short, or made anew by another session.
#pragma once

#include "model/Results.h"

// known: the session's statistics (the file as it last read or wrote it, each test's
// new runs appended); fresh: those new runs and their question counts; file: what the
// file holds now, as far as it could be read. known becomes what is to be written.
//
// Each test's runs become the history the session knew before its new runs, then the
// file's runs beyond those it shares with that history from its start, then the new
// runs: the runs others added are kept, and the history this session read is never
// dropped, whether the file grew, was deleted, was cut or was made anew. A question
// count is the new runs' one, else the file's, else the known one.
//
// Runs are told apart by all they hold (right answers, date, time taken, answers): a
// file made anew whose first runs of a test hold just what the history's first runs
// hold is taken as that history continued.
void MergeStatistics(TriesMap& knownTries, QuestionCountsMap& knownQuestionNumbers, const TriesMap& freshTries,
                     const QuestionCountsMap& freshQuestionNumbers, const TriesMap& fileTries,
                     const QuestionCountsMap& fileQuestionNumbers);
