#include "tests/robustness/InputRun.h"

#include <exception>

#include "common/Error.h"
#include "common/LiveCounts.h"
#include "common/TextEncoding.h"

namespace {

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
        if (before.owned[kind] != after.owned[kind])
            leaks += CountChange(kOwnedNames[kind], before.owned[kind], after.owned[kind]);
    }
    return leaks;
}

InputRun RunInput(const std::wstring& expectedText, const std::function<void()>& action)
{
    HeldResources held = TakeHeldResources();
    return RunInput(expectedText, action, held);
}

InputRun RunInput(const std::wstring& expectedText, const std::function<void()>& action, HeldResources& held)
{
    InputRun run;
    const HeldResources before = held;
    {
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
        run.boxes = catcher.Boxes();
    }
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
