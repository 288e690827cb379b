/*
 * Runs an action with its message boxes caught and sorts the way it ended into one outcome, using
 * counts of held resources taken before and after. A crash outranks a leak and a leak outranks a
 * wrong report; a run without any of these and without a box stays Loaded. The counts mean
 * something only once the objects that live as long as the process exist, so a global environment
 * creates them before the first test. In a series one HeldResources passes from run to run, the
 * end of each being the start of the next.
 */
#include "tests/robustness/InputRun.h"

#include <gtest/gtest.h>

#include <exception>

#include "common/Error.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/LiveCounts.h"
#include "common/Numbers.h"
#include "common/TextEncoding.h"
#include "model/Results.h"
#include "model/Test.h"
#include "model/TestLoader.h"
#include "tests/robustness/Mutations.h"
#include "tests/support/DataFiles.h"
#include "tests/support/StartedProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// The first load, refused load, save, failed save and started process of the program
// make objects that stay for the process (the parser, the first box's, the first
// error text's); they are made once before any test counts, whichever tests run.
void WarmUp()
{
    // Declared first so that it outlives everything below: the broken documents can raise message
    // boxes, and a real one would wait for a user.
    MessageBoxCatcher catcher;
    const TempFolder folder;
    const std::wstring testPath = folder / L"warm-up.tst";
    // One whole document and one that breaks off, so that both the accepting and the refusing path
    // have run once.
    for (const wchar_t* text : {L"<Test Name=\"T\"><Question Text=\"q\" RightAnswer=\"1\"><Answer Text=\"a\"/>"
                                L"</Question></Test>",
                                L"<Test"}) {
        WriteBytes(testPath, EncipheredBytes(text));
        Test test;
        TestLoader::LoadTest(testPath, test);
    }
    // The process id keeps apart the files of test processes that share the program folder. A
    // helper process that runs a test warms up there too.
    const std::wstring user = L"warm-up-" + IntToText(static_cast<int>(GetCurrentProcessId()), 10);
    const std::wstring statistics = GetProgramFolder() + user + L".res";
    for (bool readOnly : {false, true}) {
        {
            Results results;
            results.userName = user;
            results.AddTry(L"T", 1, 1);
        }
        SetFileAttributesW(statistics.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
    }
    SetFileAttributesW(statistics.c_str(), FILE_ATTRIBUTE_NORMAL);
    for (const wchar_t* text : {L"<Statistics/>", L"<Statistics"}) {
        WriteBytes(statistics, EncipheredBytes(text));
        Results results;
        results.Load(statistics);
    }
    DeleteFileW(statistics.c_str());
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // The filter excludes every test, and GoogleTest sets up no environments when nothing is to
    // run. The child therefore does not warm up in its turn and start a child of its own.
    const StartedProcess process(L"\"" + std::wstring(program) + L"\" --gtest_filter=-*");
    WaitForSingleObject(process.Handle(), 30000);
}

class WarmUpEnvironment : public testing::Environment {
public:
    void SetUp() override { WarmUp(); }
};

// Registered while globals are initialised, so main needs no call for it. GoogleTest takes
// ownership of the object, which must not be deleted here.
const testing::Environment* const g_warmUp = testing::AddGlobalTestEnvironment(new WarmUpEnvironment);

// Entry i here, entry i of kOwnedNames and owned[i] in HeldResources belong together. The loops
// run to the size of owned, so a new kind has to be added in all three places at once.
constexpr Owned kOwnedKinds[] = {Owned::KernelHandle, Owned::ComReference, Owned::GdiObject, Owned::Window,
                                 Owned::Menu};
constexpr const char* kOwnedNames[] = {"owned kernel handles", "owned COM references", "owned GDI objects",
                                        "owned windows", "owned menus"};

std::string CountChange(const char* what, long before, long after)
{
    return std::string(what) + " " + std::to_string(before) + " -> " + std::to_string(after) + "; ";
}

}  // namespace

HeldResources TakeHeldResources()
{
    HeldResources held;
    held.system = TakeSystemCounts();
    for (std::size_t kind = 0; kind < held.owned.size(); ++kind)
        held.owned[kind] = LiveCount(kOwnedKinds[kind]);
    return held;
}

std::string DescribeLeaks(const HeldResources& before, const HeldResources& after)
{
    std::string leaks = DescribeCountChanges(before.system, after.system);
    for (std::size_t kind = 0; kind < before.owned.size(); ++kind) {
        // A count that fell is reported as well as one that rose, for example "owned windows 3 ->
        // 2; ".
        if (before.owned[kind] != after.owned[kind])
            leaks += CountChange(kOwnedNames[kind], before.owned[kind], after.owned[kind]);
    }
    return leaks;
}

InputRun RunInput(const std::wstring& expectedText, const std::function<void()>& action)
{
    // For a single input the count is taken here, and the updated one is dropped on return.
    HeldResources held = TakeHeldResources();
    return RunInput(expectedText, action, held);
}

InputRun RunInput(const std::wstring& expectedText, const std::function<void()>& action, HeldResources& held)
{
    InputRun run;
    // A copy, because held is overwritten with the new counts before the two are compared.
    const HeldResources before = held;
    {
        // The inner block ends the catcher before the second count, so that nothing it holds is
        // taken for a leak of the action.
        MessageBoxCatcher catcher;
        try {
            action();
        } catch (const CError& error) {
            run.outcome = Outcome::Crashed;
            run.detail = "CError left the code under test: " + Narrow(error.GetFullText());
        } catch (const std::exception& error) {
            run.outcome = Outcome::Crashed;
            run.detail = std::string("exception left the code under test: ") + error.what();
        }
        // Outside the try, so that boxes shown before an exception are kept too.
        run.boxes = catcher.Boxes();
    }
    // Updated before any return: even after a crash the next input of a series starts from the
    // true counts and is not blamed for what this one left.
    held = TakeHeldResources();
    if (run.outcome == Outcome::Crashed)
        return run;
    const std::string leaks = DescribeLeaks(before, held);
    if (!leaks.empty()) {
        run.outcome = Outcome::Leaked;
        run.detail = "left behind: " + leaks;
        return run;
    }
    if (run.boxes.empty())
        return run;
    const CaughtBox& box = run.boxes.front();
    // Only the start of the text is compared, so the details after it may vary. An empty
    // expectedText would accept any text.
    if (run.boxes.size() == 1 && box.caption == L"Ошибка" && box.owner == nullptr && box.style == MB_ICONWARNING &&
        box.text.starts_with(expectedText)) {
        run.outcome = Outcome::Reported;
        return run;
    }
    run.outcome = Outcome::WrongReport;
    run.detail = std::to_string(run.boxes.size()) + " boxes: " + BoxTexts(run);
    return run;
}

std::string BoxTexts(const InputRun& run)
{
    std::string texts;
    for (const CaughtBox& box : run.boxes)
        texts += "[" + Narrow(box.caption) + "] " + Narrow(box.text) + "\n";
    return texts;
}

std::string Narrow(const std::wstring& text)
{
    return TextToUtf8(text, false);
}
