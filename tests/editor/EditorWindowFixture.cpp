#include "tests/editor/EditorWindowFixture.h"


#include "editor/EditorResource.h"
#include "editor/EditorWindow.h"
#include "editor/RecentFiles.h"
#include "tests/support/WindowText.h"

namespace {

// The dialogs a test drives itself; every other box is caught and closed.
const std::set<std::wstring> kDrivenDialogs = {L"Сохранить тест", L"Открыть тест", L"Экспорт в GIFT", L"Параметры теста",
                                                  L"Картинка ответа", L"Печать"};

}  // namespace

Key Ctrl(WORD code, bool shift) { return Key{code, shift, false, true}; }

void EditorWindowTest::SetUp()
{
    m_instance = GetModuleHandleW(nullptr);
    RegisterEditorClass(m_instance);
    m_keys = LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDR_TESTMAKER_KEYS));
    ASSERT_NE(m_keys, nullptr);
    m_boxes.emplace(BoxReply{0, IDNO}, kDrivenDialogs);
    // Each test begins with no files opened before.
    WriteRecentFiles({});
}

void EditorWindowTest::TearDown()
{
    if (IsWindow(m_window))
        DestroyWindow(m_window);
    m_replies.clear();
    m_boxes.reset();
    // The window's end posts the end of the message loop, which no later test may meet.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void EditorWindowTest::Start(const std::wstring& path)
{
    m_window = CreateEditorWindow(m_instance, path, SW_SHOW);
    ASSERT_NE(m_window, nullptr);
    SetForegroundWindow(m_window);
    SetFocus(m_window);
    RunUntilIdle(m_keys);
}

void EditorWindowTest::Type(const std::vector<Key>& keys)
{
    ASSERT_TRUE(SendKeys(keys));
    RunUntilIdle(m_keys);
}

void EditorWindowTest::TypeText(const std::wstring& text)
{
    ASSERT_TRUE(SendText(text));
    RunUntilIdle(m_keys);
}

void EditorWindowTest::TabTo(int id)
{
    for (int tabs = 0; tabs < 60 && FocusedId() != id; ++tabs)
        Type({{VK_TAB}});
    ASSERT_EQ(FocusedId(), id);
}

void EditorWindowTest::AnswerDialogWith(const std::wstring& caption, const std::wstring& text)
{
    // The dialog runs its own loop inside the command that opened it: the reply comes from
    // another thread once it shows.
    m_replies.emplace_back([caption, text] {
        for (int tries = 0; tries < 500; ++tries) {
            const HWND dialog = FindWindowW(L"#32770", caption.c_str());
            if (dialog && IsWindowVisible(dialog)) {
                Sleep(200);
                SendText(text);
                SendKeys({{VK_RETURN}});
                return;
            }
            Sleep(20);
        }
    });
}

int EditorWindowTest::FocusedId() const
{
    const HWND focus = GetFocus();
    // A combo box's edit or list is a child of the combo box.
    const HWND control = focus && GetParent(focus) != m_window && IsChild(m_window, focus) ? GetParent(focus) : focus;
    return control ? GetDlgCtrlID(control) : 0;
}

std::wstring EditorWindowTest::TextOf(int id) const { return WindowText(Control(id)); }

std::vector<std::wstring> EditorWindowTest::ListLines(int id) const
{
    std::vector<std::wstring> lines;
    const HWND list = Control(id);
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        std::wstring line(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
        line.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line.data()))));
        lines.push_back(line);
    }
    return lines;
}

std::wstring EditorWindowTest::Caption() const { return WindowText(m_window); }
