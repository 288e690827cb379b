#include "packer/QuestionHeight.h"

#include "common/Handles.h"
#include "model/ScreenLayout.h"
#include "model/TextMeasure.h"

QuestionHeightRule ClientHeightRule(int clientWidth)
{
    return [clientWidth](const QuestionOutline& question, const std::vector<int>& pictureHeights) {
        CMemoryDC dc(nullptr);
        std::vector<AnswerContent> contents;
        for (std::size_t index = 0; index < question.answers.size(); ++index)
            contents.push_back({question.answers[index].text, {0, pictureHeights[index]}});
        QuestionMeasures measured = MeasureQuestion(dc.Get(), GetStockObject(SYSTEM_FIXED_FONT),
                                                    GetStockObject(SYSTEM_FONT), question.text, contents, kDefaultDpi);
        // Only the heights of the counter lines and of the "Ответить" button's caption
        // count here, and every text of a font is as high as any other.
        ScreenMeasures screen = MeasureScreenLines(dc.Get(), GetStockObject(SYSTEM_FIXED_FONT),
                                                   GetStockObject(SYSTEM_FONT), L"0", L"0", kDefaultDpi);
        screen.question = &measured;
        return LayOutScreen(screen, clientWidth).bottom;
    };
}

// The window as Examdesk opens it on the smallest screen: its frame around the client
// area, and the caption and the menu bar above it.
QuestionHeightRule WindowHeightRule()
{
    const SIZE frame = WindowFrameSize();
    const QuestionHeightRule client = ClientHeightRule(kOpenedWindowWidth - frame.cx);
    return [client, frame](const QuestionOutline& question, const std::vector<int>& pictureHeights) {
        return AddClamped(client(question, pictureHeights), frame.cy);
    };
}
