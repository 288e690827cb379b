// Walks the editor's window, in this program, through the screens the user guide shows,
// on the sample tests of the current folder's Tests folder. Before each screen is left
// it writes "SHOT <name> <left> <top> <width> <height>" and waits for a line on its
// input, so that the caller can take the picture.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "common/ComInitScope.h"
#include "editor/EditorResource.h"
#include "editor/EditorWindow.h"
#include "tests/support/RealInput.h"
#include "tests/support/TourShot.h"

namespace {

std::wstring TestsFolder()
{
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    return std::wstring(folder) + L"\\Tests\\";
}

class Tour {
public:
    explicit Tour(HINSTANCE instance)
        : m_instance(instance), m_keys(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_TESTMAKER_KEYS)))
    {
        RegisterEditorClass(instance);
    }

    HWND Open(const std::wstring& path)
    {
        if (m_window)
            DestroyWindow(m_window);
        Settle();
        m_window = CreateEditorWindow(m_instance, path, SW_SHOW);
        SetWindowPos(m_window, nullptr, 0, 0, 1000, 680, SWP_NOZORDER);
        SetForegroundWindow(m_window);
        Settle();
        return m_window;
    }

    void Type(const std::vector<Key>& keys)
    {
        SendKeys(keys);
        Settle();
    }

    // Down the questions' list to the question.
    void SelectQuestion(int number)
    {
        SetFocus(GetDlgItem(m_window, IDC_QUESTIONS));
        std::vector<Key> keys = {{VK_HOME}};
        keys.insert(keys.end(), static_cast<std::size_t>(number), Key{VK_DOWN});
        Type(keys);
    }

    void Settle()
    {
        RunUntilIdle(m_keys);
        if (m_window)
            RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        RunUntilIdle(m_keys);
    }

    HWND Window() const { return m_window; }

private:
    HINSTANCE m_instance;
    HACCEL m_keys;
    HWND m_window = nullptr;
};

// The options dialog runs its own loop: its picture is taken from another thread, which
// closes it afterwards.
void ShootOptions(Tour& tour)
{
    std::thread shooter([] {
        for (int tries = 0; tries < 500; ++tries) {
            const HWND dialog = FindWindowW(L"#32770", L"Параметры теста");
            if (dialog && IsWindowVisible(dialog)) {
                Sleep(300);
                RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                Sleep(200);
                Shot("editor-options", dialog);
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            Sleep(20);
        }
    });
    tour.Type({{VK_F6}});
    shooter.join();
}

}  // namespace

int wmain()
{
    const ComInitScope com;
    Tour tour(GetModuleHandleW(nullptr));
    tour.Open(TestsFolder() + L"Столицы государств.tst");
    tour.SelectQuestion(3);
    Shot("editor-text-question", tour.Window());

    tour.Open(TestsFolder() + L"Геометрические фигуры.tst");
    tour.SelectQuestion(1);
    Shot("editor-picture-question", tour.Window());

    // A question left without its text and an answer without its own, as the pane shows them.
    tour.Open(TestsFolder() + L"Арифметика.tst");
    tour.SelectQuestion(2);
    tour.Type({{VK_TAB}, {VK_DELETE}, {VK_F7}});
    Shot("editor-problems", tour.Window());

    ShootOptions(tour);
    DestroyWindow(tour.Window());
    return 0;
}
