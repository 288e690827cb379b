/*
 * Turns a question's answers into real radio buttons under the parent, storing each id and handle
 * in its answer and returning the handles in answer order.
 */
#include "tests/support/AnswerButtons.h"

#include "ui/Resource.h"

std::vector<HWND> GiveRadioButtons(HWND parent, Question& question)
{
    std::vector<HWND> buttons;
    for (std::size_t index = 0; index < question.Answers.size(); ++index) {
        Answer& answer = question.Answers[index];
        answer.ControlId = IDC_FIRST_ANSWER + static_cast<int>(index);
        // Only the first button starts a group, so checking one clears the others.
        const DWORD group = index == 0 ? WS_GROUP : 0;
        answer.Button = CChildWindow(CreateWindowExW(
            0, L"BUTTON", answer.Text.c_str(), WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | group, 0,
            30 * static_cast<int>(index), 100, 20, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(answer.ControlId)), GetModuleHandleW(nullptr), nullptr));
        buttons.push_back(answer.Button.Get());
    }
    return buttons;
}
