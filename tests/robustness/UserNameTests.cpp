// Names a user may type: every character a file name cannot hold, device names,
// names too long for a file and the longest that are not and names of spaces, through sign-in and through the real dialog, which
// drops the white space around a name. A refused name changes nothing; an accepted one
// names exactly its own statistics file.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Folders.h"
#include "common/Numbers.h"
#include "model/ProcessObjects.h"
#include "model/Results.h"
#include "tests/robustness/InputRun.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/ProcessState.h"
#include "tests/support/SignInDriver.h"
#include "ui/LearnerNames.h"
#include "ui/Resource.h"
#include "ui/SignInDialog.h"

namespace {

constexpr std::size_t kDialogLimit = 1023;

struct NameCase {
    std::wstring name;
    bool accepted;
};

std::vector<NameCase> NameCases()
{
    std::vector<NameCase> cases;
    std::wstring refused = L"\\/:*?\"<>|";
    for (wchar_t control = 1; control < 32; ++control)
        refused += control;
    for (wchar_t character : refused) {
        const std::wstring one(1, character);
        for (const std::wstring& name : {one, one + L"Иванов", L"Иванов" + one + L"Иван", L"Иванов Иван" + one})
            cases.push_back({name, false});
    }
    cases.push_back({std::wstring(L"Иван") + L'\0' + L"ов", false});
    for (const wchar_t* device : {L"CON", L"con", L"Prn", L"AUX", L"NUL", L"nul.txt", L"NUL ", L"Con  .x", L"COM1",
                                  L"com9", L"LPT1", L"lpt9.res", L"AUX.", L"CON.Иванов", L"CONIN$", L"conout$.txt",
                                  L"CLOCK$", L"COM0", L"lpt0", L"COM\u00B9", L"com\u00B2.res", L"LPT\u00B3 "}) {
        cases.push_back({device, false});
    }
    for (const wchar_t* ordinary : {L"Иванов Иван", L"CONSOLE", L"COM10", L"LPT0x", L"ACON", L"N.UL", L".", L"..",
                                    L" ", L"     ", L"Иванов.", L" Иванов ", L"O'Brien & Co", L"#%!(){}[];,=+~`$@^",
                                    L"CONIN", L"COM\u2074"}) {
        cases.push_back({ordinary, true});
    }
    // Names whose files would pass the file system's limit for one name, and the longest
    // that do not: "<name>.res.unreadable-999" within 255 bytes of UTF-8.
    cases.push_back({std::wstring(1500, L'я'), false});
    cases.push_back({std::wstring(kDialogLimit, L'q'), false});
    cases.push_back({std::wstring(237, L'q'), false});
    cases.push_back({std::wstring(119, L'я'), false});
    cases.push_back({std::wstring(236, L'q'), true});
    cases.push_back({std::wstring(118, L'я'), true});
    return cases;
}

std::wstring Shown(const std::wstring& name)
{
    std::wstring shown;
    for (wchar_t character : name)
        shown += character < 32 ? L"\\x" + IntToText(character, 16) : std::wstring(1, character);
    return shown.size() > 40 ? shown.substr(0, 40) + L"... (" + std::to_wstring(shown.size()) + L")" : shown;
}

std::wstring StatisticsPath(const std::wstring& name) { return GetProgramFolder() + name + L".res"; }

// A session under the name with one finished run; then a second one that must find it.
void ExpectNameAccepted(const std::wstring& name, std::vector<CaughtBox>& boxes)
{
    {
        MessageBoxCatcher catcher;
        {
            Results results;
            results.SignIn(name);
            EXPECT_EQ(results.userName, name);
            results.AddTry(L"Тест", 1, 1);
        }
        boxes = catcher.Boxes();
    }
    if (!boxes.empty()) {
        // Only a name beyond the path limit may fail, and then at the save, with its message.
        EXPECT_GT(StatisticsPath(name).size(), static_cast<std::size_t>(MAX_PATH)) << Narrow(Shown(name));
        EXPECT_TRUE(boxes[0].text.starts_with(L"Не удается сохранить данные пользователя в файл: \"" +
                                              StatisticsPath(name) + L"\". "));
        return;
    }
    Results again;
    again.SignIn(name);
    EXPECT_EQ(again.GetTryCount(L"Тест"), 1u) << Narrow(Shown(name));
    again.tries.clear();
    EXPECT_TRUE(DeleteFileW(StatisticsPath(name).c_str())) << Narrow(Shown(name));
}

// What one name came to through sign-in, with what it left behind.
Outcome SignInOutcome(const NameCase& row, std::string& leaks)
{
    const HeldResources before = TakeHeldResources();
    std::vector<CaughtBox> boxes;
    Outcome outcome = Outcome::Loaded;
    if (row.accepted) {
        ExpectNameAccepted(row.name, boxes);
        outcome = boxes.empty() ? Outcome::Loaded : Outcome::Reported;
    } else {
        Results results;
        results.userName = L"earlier";
        results.tries[L"earlier test"].push_back({1});
        try {
            results.SignIn(row.name);
            outcome = Outcome::WrongReport;
        } catch (const CError& error) {
            outcome =
                error.Code() == static_cast<std::uint32_t>(E_INVALIDARG) ? Outcome::Reported : Outcome::WrongReport;
        }
        EXPECT_EQ(results.userName, L"earlier");
        EXPECT_EQ(results.GetTryCount(L"earlier test"), 1u);
        results.tries.clear();
    }
    leaks = DescribeLeaks(before, TakeHeldResources());
    return leaks.empty() ? outcome : Outcome::Leaked;
}

// A refused name and an accepted one: the first of each brings in what the process
// keeps (the first file written, the first box).
std::vector<NameCase> WarmUpNames()
{
    return {{L"a:b", false}, {L"Разогрев", true}};
}

TEST(UserNames, SignInRefusesWhatCannotNameItsOwnFileAndKeepsTheRest)
{
    std::string leaks;
    for (const NameCase& row : WarmUpNames())
        SignInOutcome(row, leaks);
    for (const NameCase& row : NameCases()) {
        const Outcome outcome = SignInOutcome(row, leaks);
        Record("user names, sign-in", outcome);
        // An accepted name may still fail at the save when its whole path is beyond the
        // system's limit, on Windows.
        EXPECT_TRUE(outcome == Outcome::Reported || (row.accepted && outcome == Outcome::Loaded))
            << Narrow(Shown(row.name)) << " " << leaks;
    }
}

bool SignInAccepts(const std::wstring& name)
{
    try {
        Results results;
        results.SignIn(name);
        return true;
    } catch (const CError&) {
        return false;
    }
}

// What one name came to, typed into the real dialog, with what it left behind. The
// dialog hands the name over without the white space around it: a name of white space
// alone is an empty one, and the rest is what sign-in makes of it.
Outcome DialogOutcome(const NameCase& row, std::string& leaks)
{
    const std::wstring handedOver = TrimWhiteSpace(row.name.substr(0, kDialogLimit));
    const bool accepted = handedOver == row.name ? row.accepted : !handedOver.empty() && SignInAccepts(handedOver);
    ResetProcessState();
    const std::wstring nobody = g_results.userName;
    const HeldResources before = TakeHeldResources();
    INT_PTR result = 0;
    std::vector<CaughtBox> boxes;
    {
        MessageBoxCatcher catcher({kSignInCaption});
        // A dialog still open after OK (the name was refused) is cancelled.
        const SignInScript script({TypeName(row.name), Press(IDOK), Press(IDCANCEL)});
        result =
            DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SIGNIN), nullptr, SignInDialogProc, 0);
        boxes = catcher.Boxes();
    }
    const std::wstring signedIn = g_results.userName;
    ResetProcessState();
    Outcome outcome = result == IDOK ? Outcome::Loaded : Outcome::Reported;
    const std::wstring expectedBox = handedOver.empty() ? L"Введите Вашу фамилию и имя!" : L"Некорректное имя пользователя. ";
    const bool refusedBox = boxes.size() == 1 && boxes[0].text.starts_with(expectedBox);
    if (accepted)
        EXPECT_TRUE(result == IDOK && boxes.empty() && signedIn == handedOver)
            << Narrow(Shown(row.name)) << " gave " << result << " " << boxes.size() << " boxes";
    else
        EXPECT_TRUE(result == IDCANCEL && refusedBox && signedIn == nobody)
            << Narrow(Shown(row.name)) << " gave " << result << " " << boxes.size() << " boxes";
    if (accepted != (result == IDOK) || (!accepted && !refusedBox))
        outcome = Outcome::WrongReport;
    leaks = DescribeLeaks(before, TakeHeldResources());
    return leaks.empty() ? outcome : Outcome::Leaked;
}

TEST(UserNames, TheSignInDialogHandsOverAcceptedNamesAndStaysOpenForRefusedOnes)
{
    std::string leaks;
    for (const NameCase& row : WarmUpNames())
        DialogOutcome(row, leaks);
    for (const NameCase& row : NameCases()) {
        if (row.name.find(L'\0') != std::wstring::npos)
            continue;
        const Outcome outcome = DialogOutcome(row, leaks);
        Record("user names, sign-in dialog", outcome);
        EXPECT_NE(outcome, Outcome::Leaked) << Narrow(Shown(row.name)) << " " << leaks;
    }
}

}  // namespace
