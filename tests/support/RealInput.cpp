/*
 * Builds INPUT records for keys, text, clicks and wheel turns, and hands those of one call to
 * SendInput together, so that no other input comes in between them. The sending functions only
 * fill the queue and tell whether the system took every record. This thread's windows handle the
 * input once a message loop runs, which RunUntilIdle does until its timer finds no open box.
 */
#include "tests/support/RealInput.h"

#include "tests/support/WindowText.h"
#include "ui/MessageLoop.h"

namespace {

constexpr UINT kIdleTickMs = 10;

void AddKey(std::vector<INPUT>& inputs, WORD code, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
}

INPUT MouseInput(DWORD flags, POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the primary screen.
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    // Dividing by the size less one puts the last row at 65535: on a screen 1080 high, y 1079
    // gives 65535 and y 540 gives 32798.
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

BOOL CALLBACK FindOpenBox(HWND window, LPARAM found)
{
    if (ClassName(window) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool ThreadHasOpenBox()
{
    bool found = false;
    // EnumThreadWindows also returns FALSE when the callback stops it, so the answer comes back
    // through `found`.
    EnumThreadWindows(GetCurrentThreadId(), FindOpenBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

// While a box is open its own loop runs, and the input meant for it is still to come.
void CALLBACK QuitWhenIdle(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The timer is left running, so the check is made again at the next tick, until the box has
    // closed.
    if (ThreadHasOpenBox())
        return;
    // Without this a later tick would post a second quit message, which would end the next loop at
    // once.
    KillTimer(nullptr, timer);
    PostQuitMessage(0);
}

}  // namespace

bool SendKeys(const std::vector<Key>& keys)
{
    std::vector<INPUT> inputs;
    for (const Key& key : keys) {
        if (key.control)
            AddKey(inputs, VK_CONTROL, false);
        if (key.alt)
            AddKey(inputs, VK_MENU, false);
        if (key.shift)
            AddKey(inputs, VK_SHIFT, false);
        // Modifiers go down before the key and come up after it in reverse order, so none stays
        // held for the next key: Control+Shift+A makes six records.
        AddKey(inputs, key.code, false);
        AddKey(inputs, key.code, true);
        if (key.shift)
            AddKey(inputs, VK_SHIFT, true);
        if (key.alt)
            AddKey(inputs, VK_MENU, true);
        if (key.control)
            AddKey(inputs, VK_CONTROL, true);
    }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool SendText(const std::wstring& text)
{
    std::vector<INPUT> inputs;
    for (const wchar_t character : text) {
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the scan code field carries a UTF-16 unit and the virtual key
            // stays 0; a character outside the basic plane goes as its two surrogates, each
            // pressed and released.
            input.ki.wScan = character;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool ClickAt(POINT screen)
{
    INPUT inputs[] = {MouseInput(MOUSEEVENTF_MOVE, screen), MouseInput(MOUSEEVENTF_LEFTDOWN, screen),
                      MouseInput(MOUSEEVENTF_LEFTUP, screen)};
    return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

bool ClickCentreOf(HWND window)
{
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    return ClickAt({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
}

bool ClickAt(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return ClickAt(client);
}

bool TurnWheelOver(HWND window, int notches)
{
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    const POINT centre = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    INPUT inputs[] = {MouseInput(MOUSEEVENTF_MOVE, centre), MouseInput(MOUSEEVENTF_WHEEL, centre)};
    // The move before it has already put the pointer over the window, so this record turns the
    // wheel and gives no position.
    inputs[1].mi.dwFlags = MOUSEEVENTF_WHEEL;
    // Turning towards the user gives a negative amount, kept in the unsigned field as its two's
    // complement: -2 notches are -240.
    inputs[1].mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

void RunUntilIdle(HACCEL accelerators)
{
    SetTimer(nullptr, 0, kIdleTickMs, QuitWhenIdle);
    RunMessageLoop(accelerators);
}
