// The test screen's texts, apart from the drawing.
#include "ui/TestScreen.h"

#include "common/Numbers.h"
#include "screen/ScreenPainting.h"
#include "ui/ScreenTexts.h"

std::array<CounterLine, 4> ComposeCounterLines(std::size_t tries, std::size_t questions, std::int32_t rightCount,
                                               std::int32_t wrongCount)
{
    return {{
        {g_triesLabel + IntToText(static_cast<std::int32_t>(tries), 10), kBlack},
        {g_questionsLabel + IntToText(static_cast<std::int32_t>(questions), 10), kBlack},
        {g_rightLabel + IntToText(rightCount, 10), kGreen},
        {g_wrongLabel + IntToText(wrongCount, 10), kRed},
    }};
}

const wchar_t kMistakesButtonText[] = L"Посмотреть ошибки";

std::vector<ReviewLine> ComposeReviewLines(const std::vector<Mistake>& mistakes, bool withRightAnswers)
{
    // Three cases: no answer gives the label with the fallback wording, text wins over a picture,
    // and an answer with only a picture leaves the bare label as the text and passes on its path
    // and failure flag.
    const auto answerLine = [](const wchar_t* label, const std::optional<ShownAnswer>& answer, const wchar_t* none,
                               COLORREF colour) {
        if (!answer)
            return ReviewLine{label + std::wstring(none), colour, std::wstring()};
        // An answer with neither text nor picture also ends here: its line is the label alone,
        // with no picture.
        if (!answer->text.empty() || answer->imagePath.empty())
            return ReviewLine{label + answer->text, colour, std::wstring()};
        return ReviewLine{label, colour, answer->imagePath, answer->pictureFailed};
    };
    std::vector<ReviewLine> lines;
    const std::wstring count = IntToText(static_cast<std::int32_t>(mistakes.size()), 10);
    for (std::size_t index = 0; index < mistakes.size(); ++index) {
        const Mistake& mistake = mistakes[index];
        // The index starts at 0 and the shown number at 1, so the first of three mistakes opens
        // with "Ошибка 1 из 3. ".
        lines.push_back({L"Ошибка " + IntToText(static_cast<std::int32_t>(index + 1), 10) + L" из " + count + L". " +
                             mistake.question,
                         kBlack, std::wstring()});
        lines.push_back(answerLine(L"Ваш ответ: ", mistake.given, L"нет, время истекло", kRed));
        // Without the right answers a mistake takes two lines instead of three.
        if (withRightAnswers)
            lines.push_back(answerLine(L"Верный ответ: ", mistake.right, L"в тесте не указан", kGreen));
    }
    return lines;
}

// A button takes a single ampersand as the mark of an access key and does not show it, so each one
// is doubled: "R&D" becomes "R&&D" and is drawn as "R&D".
std::wstring ButtonCaption(const std::wstring& text)
{
    std::wstring caption;
    caption.reserve(text.size());
    for (const wchar_t character : text) {
        if (character == L'&')
            caption += L'&';
        caption += character;
    }
    return caption;
}
