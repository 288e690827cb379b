// The fixture's window class and its paint, and the makers of questions.
#include "tests/test_screen/ScreenFixture.h"

// Holds the last error a paint threw, until a test looks at it.
std::optional<CError> g_paintError;

namespace {

void OnPaint(HWND window)
{
    // Opened even when there is nothing to draw: Windows keeps sending WM_PAINT until the window's
    // update region is validated.
    const CPaintScope paint(window);
    // The error must not cross the system's frames; the test looks at it afterwards.
    try {
        if (g_test.HasQuestions())
            g_test.Paint(window, paint.Dc());
    } catch (const CError& error) {
        g_paintError = error;
    }
}

LRESULT CALLBACK ScreenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

const wchar_t* ScreenClassName()
{
    // The initialiser runs on the first call only, so the class is registered once and later calls
    // just return the name.
    static const wchar_t* const name = [] {
        // Static because the class goes on using the brush to erase its windows after this lambda
        // has returned.
        static CGdiObject background(CreateSolidBrush(kBackground));
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = ScreenWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(background.Get());
        windowClass.lpszClassName = L"ScreenTestsWindow";
        RegisterClassW(&windowClass);
        // The name is a string literal, so the pointer stays valid when windowClass is gone.
        return windowClass.lpszClassName;
    }();
    return name;
}

// The size depends on the font selected into dc at the time of the call.
SIZE Extent(HDC dc, const std::wstring& text)
{
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

Answer TextAnswer(const std::wstring& text)
{
    Answer answer;
    answer.SetText(text);
    return answer;
}

Answer PictureAnswer(const std::wstring& path)
{
    Answer answer;
    answer.SetImage(path);
    return answer;
}

Question MakeQuestion(const std::wstring& text, const std::vector<Answer>& answers)
{
    Question question;
    question.SetText(text);
    // The first answer is the right one, so callers put it first.
    question.SetRightAnswer(L"1");
    for (const Answer& answer : answers)
        question.AddAnswer(answer);
    return question;
}

namespace {

// Takes the ends in either order, since the ink may be lighter or darker than the background in a
// channel.
bool Between(int value, int one, int other)
{
    return (one <= value && value <= other) || (other <= value && value <= one);
}

}  // namespace

// Checks each channel on its own, as smoothed letter edges mix the two colours. This is looser
// than an exact mix: between black and white every colour passes.
bool IsBlendOf(COLORREF pixel, COLORREF background, COLORREF ink)
{
    return Between(GetRValue(pixel), GetRValue(background), GetRValue(ink)) &&
           Between(GetGValue(pixel), GetGValue(background), GetGValue(ink)) &&
           Between(GetBValue(pixel), GetBValue(background), GetBValue(ink));
}

std::vector<Answer> TextAnswers(const std::vector<std::wstring>& texts)
{
    std::vector<Answer> answers;
    for (const std::wstring& text : texts)
        answers.push_back(TextAnswer(text));
    return answers;
}

std::vector<Question> SixAnswerTest(int questionCount)
{
    // One question is made and then copied, so all of them have the same text and answers.
    return std::vector<Question>(questionCount, MakeQuestion(kQuestion, TextAnswers(kSixAnswers)));
}
