// The answer step of a minimal Win32 program, the reference for Examdesk's: a bare window
// of the benchmark's own with Examdesk's menu and an "Ответить" button. A click reads
// what was given in the question's controls, takes them off the screen by their style
// and destroys them, as Examdesk does, and makes the next question's, the first focused
// as Examdesk's is: radio buttons (the first checked), check boxes, a typed field, or a
// drop-down list a row beside its item's text (a matching's right items, an order's
// places, "—" first); the window paints its counter lines, the question and the items'
// texts in the fixed font; nothing else. It makes the controls in its paint, as
// Examdesk's screen does, or before it, as the command's handler.
#pragma once

#include <windows.h>

#include <vector>

#include "model/Test.h"

enum class ButtonsMade { InPaint, BeforePaint };

// The minimal program's window class, registered while this lives; its windows must go first.
class BareWindowClass {
public:
    BareWindowClass();
    ~BareWindowClass();
    BareWindowClass(const BareWindowClass&) = delete;
    BareWindowClass& operator=(const BareWindowClass&) = delete;
};

class BareAnswerWindow {
public:
    BareAnswerWindow(ButtonsMade made, int left, int width, int height);
    ~BareAnswerWindow();
    BareAnswerWindow(const BareAnswerWindow&) = delete;
    BareAnswerWindow& operator=(const BareAnswerWindow&) = delete;

    // The question's buttons made and painted; every click shows it again.
    void Show(const Question& question);
    // No question and no radio buttons.
    void Clear();
    HWND AnswerButton() const { return m_answerButton; }
    // The clicks on "Ответить" that read what was given.
    int Answered() const { return m_answered; }

private:
    friend class BareWindowClass;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam);
    LRESULT OnPaint();
    void ReadGiven();
    void DestroyControls();
    // Measured in the device context given.
    void MakeControls(HDC dc);
    void MakeButtons(HDC dc, DWORD style);
    void MakeLists(const std::vector<std::wstring>& entries, std::size_t rows);
    // The controls' rows, one below the other, and "Ответить" under the last.
    HWND MakeControl(const wchar_t* windowClass, const std::wstring& text, DWORD style, int x, int width);
    // The items' texts beside their lists: a matching's left items, an order's items.
    void DrawItems(HDC dc) const;

    const ButtonsMade m_made;
    HWND m_window = nullptr;
    HWND m_answerButton = nullptr;
    std::vector<HWND> m_controls;
    const Question* m_question = nullptr;
    int m_answered = 0;
};
