// The answer step of a minimal Win32 program, the reference for Examdesk's: a bare window
// of the benchmark's own with Examdesk's menu and an "Ответить" button. A click reads
// which answer is checked, takes the question's radio buttons off the screen by their
// style and destroys them, as Examdesk does, and makes the next question's, the first
// checked and focused as Examdesk's are; the window paints its counter lines and the
// question in the fixed font; nothing else. It makes the buttons in its paint, as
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
    // The answers read when "Ответить" was clicked, the first checked in each.
    int Answered() const { return m_answered; }

private:
    friend class BareWindowClass;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam);
    LRESULT OnPaint();
    void DestroyRadios();
    // Measured in the device context given.
    void MakeRadios(HDC dc);

    const ButtonsMade m_made;
    HWND m_window = nullptr;
    HWND m_answerButton = nullptr;
    std::vector<HWND> m_radios;
    const Question* m_question = nullptr;
    int m_answered = 0;
};
