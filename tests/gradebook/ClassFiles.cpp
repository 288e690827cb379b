#include "tests/gradebook/ClassFiles.h"

#include <windows.h>

#include <stdexcept>

#include "common/Folders.h"
#include "model/Results.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"

namespace {

std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2 & ~std::size_t{1}); }

}  // namespace

void WriteLearnerStatistics(const std::wstring& folder, const std::wstring& learner,
                            const std::vector<FinishedRun>& runs)
{
    const std::wstring written = GetProgramFolder() + learner + L".res";
    DeleteFileW(written.c_str());
    MessageBoxCatcher boxes;
    {
        Results results;
        results.SignIn(learner);
        for (const FinishedRun& run : runs)
            results.AddTry(run.test, run.rightAnswers, run.questionCount);
    }
    if (!boxes.Boxes().empty())
        throw std::runtime_error("TResults reported a failure");
    const std::wstring target = folder + learner + L".res";
    if (!MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        throw std::runtime_error("the statistics file was not written");
}

void WriteSampleClass(const std::wstring& folder)
{
    WriteLearnerStatistics(folder, L"Иванов Иван",
                           {{kArithmetic, 6, 10}, {kArithmetic, 8, 10}, {kArithmetic, 7, 10}, {kCapitals, 5, 5}});
    WriteLearnerStatistics(folder, L"ананьева Анна", {{kArithmetic, 10, 10}});
    WriteLearnerStatistics(folder, L"Ёлкин Пётр", {{kArithmetic, 0, 10}, {kArithmetic, 3, 10}, {kScriptTest, 1, 4}});
    WriteLearnerStatistics(folder, L"Елисеев Олег", {{kCapitals, 2, 5}, {kFormulaTest, 1, 3}});
    WriteLearnerStatistics(folder, L"=1+2;O'Brien", {{kArithmetic, 9, 10}});

    // A file cut in the middle of a write, and a test file in place of statistics.
    WriteLearnerStatistics(folder, L"Сломанный", {{kArithmetic, 9, 10}, {kCapitals, 4, 5}});
    WriteBytes(folder + kDamagedFile, FirstHalf(ReadBytes(folder + kDamagedFile)));
    WriteEncipheredFile(folder + kOtherFormatFile,
                        L"<?xml version=\"1.0\"?><Test Name=\"Арифметика\"><Question Text=\"2+2\" RightAnswer=\"1\">"
                        L"<Answer Text=\"4\"/></Question></Test>");
}
