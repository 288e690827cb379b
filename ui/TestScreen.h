// The test screen's texts, apart from the drawing: the counter lines and the captions of
// the answers' buttons. Where the rows go is the layout's (model/ScreenLayout.h).
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct CounterLine {
    std::wstring text;
    COLORREF colour;
};

// Tries, questions, right answers and wrong answers, each a label and a number.
std::array<CounterLine, 4> ComposeCounterLines(std::size_t tries, std::size_t questions, std::int32_t rightCount,
                                               std::int32_t wrongCount);

// The caption given to a button for an answer text: a button takes "&" as the mark of a
// mnemonic, so each one is doubled to be shown as it is.
std::wstring ButtonCaption(const std::wstring& text);
