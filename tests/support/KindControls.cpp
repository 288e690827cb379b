/*
 * Drives check boxes, fields and drop-down lists with input put into the system's queue, and reads
 * their state back with window messages. Each action calls `settle` after every batch of input,
 * since the next step relies on what the control did with the last one. A returned true means that
 * the system took the input, not that the control ended as wanted; ChosenEntryOf and FieldTextOf
 * tell that.
 */
#include "tests/support/KindControls.h"

#include <vector>

#include "tests/support/RealInput.h"

namespace {

RECT ScreenBounds(HWND window)
{
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    return bounds;
}

// The middle of the entry in the dropped list: the entries stand under the closed field,
// from the one at the list's top on.
POINT EntryPoint(HWND list, int entry)
{
    RECT dropped = {};
    SendMessageW(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const RECT closed = ScreenBounds(list);
    const auto entryHeight = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, 0, 0));
    // A scrolled list shows another entry than 0 at its top, so rows are counted from there: with
    // the field's bottom at 120, rows 16 high and entry 2 on top, entry 5 is clicked at 120 + 3 *
    // 16 + 8 + 1 = 177.
    const auto top = static_cast<int>(SendMessageW(list, CB_GETTOPINDEX, 0, 0));
    return {(dropped.left + dropped.right) / 2,
            static_cast<LONG>(closed.bottom + (entry - top) * entryHeight + entryHeight / 2 + 1)};
}

}  // namespace

bool ClickCheckMark(HWND box, const Settle& settle)
{
    const RECT bounds = ScreenBounds(box);
    const int mark = GetSystemMetrics(SM_CXMENUCHECK);
    const bool sent = ClickAt(POINT{bounds.left + mark / 2 + 1, (bounds.top + bounds.bottom) / 2});
    settle();
    return sent;
}

bool TypeIntoField(HWND field, const std::wstring& text, const Settle& settle)
{
    const bool clicked = ClickCentreOf(field);
    settle();
    const bool typed = SendText(text);
    settle();
    return clicked && typed;
}

bool ChooseWithMouse(HWND list, int entry, const Settle& settle)
{
    const bool dropped = ClickCentreOf(list);
    settle();
    // With the list still closed, the second click would land on whatever lies below the field.
    if (!dropped || SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) == FALSE)
        return false;
    const bool chosen = ClickAt(EntryPoint(list, entry));
    settle();
    return chosen;
}

bool ChooseWithKeys(HWND list, int entry, const Settle& settle)
{
    const bool reached = ClickCentreOf(list);
    settle();
    // The click dropped the list: Escape closes it, leaving the focus on it.
    if (SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != FALSE) {
        SendKeys({{VK_ESCAPE}});
        settle();
    }
    std::vector<Key> keys = {{VK_HOME}};
    // Home goes to entry 0 whatever was chosen before, so the count of Downs is the entry itself:
    // entry 3 takes three.
    keys.insert(keys.end(), static_cast<std::size_t>(entry), Key{VK_DOWN});
    const bool typed = SendKeys(keys);
    settle();
    return reached && typed;
}

int ChosenEntryOf(HWND list)
{
    // CB_ERR, which is -1, when no entry is chosen.
    return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
}

std::wstring FieldTextOf(HWND field)
{
    const auto length = SendMessageW(field, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXT counts the closing null in the size it is given but not in the length it returns:
    // "abc" needs 4 characters here and is cut back to 3 below.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(field, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}
