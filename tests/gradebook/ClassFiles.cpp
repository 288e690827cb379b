/*
 * Builds learners' statistics files by driving a real Results object and moving the file it leaves
 * beside the program into the wanted folder. Both class builders go through
 * WriteLearnerStatistics, one learner at a time, and their folder arguments must already end in a
 * separator because names are simply appended. The sample class uses fixed runs and then spoils
 * one finished file. The realistic class draws its runs with RunOf from the test keys; one random
 * engine passes through all the draws, so adding, removing or reordering a draw changes the runs
 * that follow.
 */
#include "tests/gradebook/ClassFiles.h"

#include <windows.h>

#include <random>
#include <stdexcept>

#include "common/Folders.h"
#include "common/TextEncoding.h"
#include "gradebook/TestKeys.h"
#include "model/Results.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"

namespace {

// Division binds tighter than the mask, so half the size is rounded down to an even count: 11
// bytes give 5, then 4. Empty input stays empty.
std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2 & ~std::size_t{1}); }

struct Pupil {
    const wchar_t* name;
    // The chance of answering an average question right.
    double skill;
};

// The two spellings of Петров are separate learners with equal skill. WriteRealisticClass leaves
// the one without "ё" out of the class list by comparing this exact text, so a change here needs
// the same change there.
const Pupil kPupils[] = {
    {L"Алексеева Мария", 0.92}, {L"Белов Дмитрий", 0.64},  {L"Васильева Ольга", 0.81}, {L"Григорьев Артём", 0.55},
    {L"Дмитриева София", 0.88}, {L"Егоров Иван", 0.71},    {L"Жукова Анна", 0.77},     {L"Зайцев Никита", 0.49},
    {L"Ильина Полина", 0.84},   {L"Козлов Максим", 0.68},  {L"Петров Пётр", 0.74},     {L"Петров Петр", 0.74},
    {L"Смирнова Алина", 0.95},  {L"Фёдоров Кирилл", 0.60},
};

// A local time as a run stores it.
std::wstring StoredDate(int day, int minutes)
{
    wchar_t text[32];
    // Minutes count from midnight. Day 16 with 548 minutes gives 2026-12-16T09:08:00, the seconds
    // being (112 + 548) % 60.
    swprintf(text, 32, L"2026-12-%02dT%02d:%02d:%02d", day, minutes / 60, minutes % 60, (day * 7 + minutes) % 60);
    return text;
}

// One run: the questions drawn as the test's options say, each answered right by chance, a wrong answer mostly the question's
// most tempting one (its first wrong answer).
FinishedRun RunOf(const std::wstring& test, const TestKey& key, double skill, const std::vector<double>& difficulty,
                  std::mt19937& engine, bool keepsAnswers, int day, int minutes)
{
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::vector<GivenAnswer> answers;
    std::int32_t right = 0;
    // The drawn values are zero-based indexes into the key's questions. The stored answer takes q
    // + 1, because question and answer numbers in a run count from one.
    for (const std::size_t q : ChooseQuestionOrder(key.questions.size(), key.options, engine)) {
        const QuestionKey& question = key.questions[q];
        const auto answerCount = static_cast<std::int32_t>(question.answers.size());
        std::int32_t chosen = question.rightAnswer;
        // Skill 0.92 against difficulty 0.35 leaves a 0.57 chance of keeping the right answer.
        // Once the difference reaches 1 the branch is not taken.
        if (chance(engine) > skill - difficulty[q]) {
            const std::int32_t tempting = question.rightAnswer == 1 ? 2 : 1;
            // Three wrong turns in ten pick among all the answers, the right one included. With
            // four answers a draw of 0.8 gives 1 + 3 = 4, and the modulo keeps the number within
            // the list.
            chosen = chance(engine) < 0.7 ? tempting
                                          : 1 + static_cast<std::int32_t>(chance(engine) * answerCount) % answerCount;
        }
        // Counted from the answer finally chosen, so a random pick that lands on the right one
        // scores, and the total agrees with the stored answers.
        right += chosen == question.rightAnswer ? 1 : 0;
        answers.push_back({static_cast<std::int32_t>(q + 1), chosen});
    }
    const auto asked = static_cast<std::int32_t>(answers.size());
    // Between 12 and 37 seconds a question. The draw happens even when the run keeps no details,
    // so keepsAnswers does not shift the later random numbers.
    const auto seconds = static_cast<std::int32_t>(asked * (12 + 25 * chance(engine)));
    FinishedRun run{test, right, asked};
    if (keepsAnswers) {
        run.date = StoredDate(day, minutes);
        run.seconds = seconds;
        run.answers = answers;
    }
    return run;
}

}  // namespace

void WriteLearnerStatistics(const std::wstring& folder, const std::wstring& learner,
                            const std::vector<FinishedRun>& runs)
{
    const std::wstring written = GetProgramFolder() + learner + L".res";
    // A leftover file of this name could otherwise be moved below as if this call had written it.
    DeleteFileW(written.c_str());
    // Declared before Results, so it still catches boxes shown while that object is being
    // destroyed.
    MessageBoxCatcher boxes;
    {
        // The inner block ends the object's life before the check and the move, since the file is
        // written at its end.
        Results results;
        results.SignIn(learner);
        for (const FinishedRun& run : runs)
            results.AddTry(run.test, TryRecord{run.rightAnswers, run.date, run.seconds, run.answers, run.left},
                           run.questionCount);
    }
    if (!boxes.Boxes().empty())
        throw std::runtime_error("TResults reported a failure");
    const std::wstring target = folder + learner + L".res";
    // Replaces an earlier file of the same learner, and may copy when the target folder is on
    // another volume.
    if (!MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        throw std::runtime_error("the statistics file was not written");
}

void WriteSampleClass(const std::wstring& folder)
{
    WriteLearnerStatistics(folder, L"Иванов Иван",
                           {{kArithmetic, 6, 10}, {kArithmetic, 8, 10}, {kArithmetic, 7, 10}, {kCapitals, 5, 5}});
    WriteLearnerStatistics(folder, L"ананьева Анна", {{kArithmetic, 10, 10}});
    WriteLearnerStatistics(folder, L"Ёлкин Пётр", {{kArithmetic, 0, 10}, {kArithmetic, 3, 10}, {kScriptTest, 1, 4}});
    // Of the sample runs, the first one here alone carries a date and a duration and was left
    // early.
    WriteLearnerStatistics(folder, L"Елисеев Олег",
                           {{kCapitals, 2, 5, L"2026-12-20T10:15:00", 140, std::nullopt, true}, {kFormulaTest, 1, 3}});
    WriteLearnerStatistics(folder, L"=1+2;O'Brien", {{kArithmetic, 9, 10}});

    // A file cut in the middle of a write, and a test file in place of statistics.
    WriteLearnerStatistics(folder, L"Сломанный", {{kArithmetic, 9, 10}, {kCapitals, 4, 5}});
    // The learner's name plus ".res" equals kDamagedFile, so the whole file must be written before
    // it is cut in place.
    WriteBytes(folder + kDamagedFile, FirstHalf(ReadBytes(folder + kDamagedFile)));
    WriteEncipheredFile(folder + kOtherFormatFile,
                        L"<?xml version=\"1.0\"?><Test Name=\"Арифметика\"><Question Text=\"2+2\" RightAnswer=\"1\">"
                        L"<Answer Text=\"4\"/></Question></Test>");
}

void WriteRealisticClass(const std::wstring& folder, const std::wstring& testsFolder)
{
    const std::map<std::wstring, TestKey> keys = ReadTestKeys(testsFolder);
    if (keys.empty())
        throw std::runtime_error("no test files to take the questions from");
    // A fixed seed makes repeated runs of one build draw the same class from the same tests.
    std::mt19937 engine(20261226);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::map<std::wstring, std::vector<double>> difficulty;
    for (const auto& [name, key] : keys) {
        // The fourth, eighth and so on are hard at 0.35; the others fall between -0.1 and 0.1,
        // where a negative value raises the chance of a right answer.
        for (std::size_t q = 0; q < key.questions.size(); ++q)
            difficulty[name].push_back(q % 4 == 3 ? 0.35 : 0.2 * chance(engine) - 0.1);
    }
    int pupilIndex = 0;
    for (const Pupil& pupil : kPupils) {
        std::vector<FinishedRun> runs;
        int testIndex = 0;
        for (const auto& [name, key] : keys) {
            // Counted before the skip, so a test keeps its number for all pupils. The first pupil
            // skips the fifth test, the fifth pupil the first.
            ++testIndex;
            // Not every learner has taken every test yet.
            if ((pupilIndex + testIndex) % 5 == 0)
                continue;
            const int count = 1 + (pupilIndex * 3 + testIndex) % 3;
            for (int attempt = 0; attempt < count; ++attempt) {
                // Each further attempt adds 0.06, so repeated runs tend to improve.
                const double practised = pupil.skill + 0.06 * attempt;
                // The first lessons were taken before the program kept answers.
                const bool keepsAnswers = testIndex != 1 || attempt > 0;
                // The first pupil's second attempt at the first test falls on day 17 at 09:08;
                // each next pupil starts 17 minutes later.
                runs.push_back(RunOf(name, key, practised, difficulty[name], engine, keepsAnswers,
                                     14 + 2 * testIndex + attempt, 9 * 60 + 5 + 17 * pupilIndex + 3 * attempt));
            }
        }
        WriteLearnerStatistics(folder, pupil.name, runs);
        ++pupilIndex;
    }
    // The teacher's list names a girl who has taken nothing yet, and the boy once only,
    // with "ё".
    std::wstring list;
    for (const Pupil& pupil : kPupils)
        if (std::wstring(pupil.name) != L"Петров Петр")
            list += std::wstring(pupil.name) + L"\r\n";
    WriteBytes(folder + L"Ученики.txt", TextToUtf8(list + L"Яковлева Дарья\r\n", true));
}
