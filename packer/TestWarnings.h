// What the program's loader would take without a word but show wrongly, warned about
// before a test is packed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "packer/TestCheck.h"

// What the check learns of a picture file.
struct PictureFacts {
    enum class Kind { Missing, NotABitmap, Bitmap } kind;
    // The picture's height, for a bitmap.
    int height = 0;
    // Why it is no bitmap the program can draw.
    std::wstring reason;
    // A 32-bit bitmap whose alpha channel makes parts of it transparent: the screen draws
    // it without the channel, the transparent parts black.
    bool transparent = false;
};

using PictureProbe = std::function<PictureFacts(const std::wstring& path)>;

// The window Examdesk opens on the smallest screen a class has, a 1366x768 laptop: a
// window of the system's default size, three quarters of the screen each way. A question
// must fit it for "Ответить" to show without scrolling. And the question's height on the
// test screen from its texts and the heights of its answers' pictures (0 for a text answer).
constexpr int kSmallestScreenWidth = 1366;
constexpr int kSmallestScreenHeight = 768;
constexpr int kOpenedWindowWidth = kSmallestScreenWidth * 3 / 4;
constexpr int kOpenedWindowHeight = kSmallestScreenHeight * 3 / 4;
using QuestionHeightRule =
    std::function<int(const QuestionOutline& question, const std::vector<int>& pictureHeights)>;

// The warnings about a walked test, each led by its line and column, in the order of the
// source: skipped elements (each name once, with the element it probably stands for), a
// pool of more questions than the test holds, a "RightAnswer" that counts past a skipped
// answer, empty answers, answers with both text and picture, missing and transparent
// pictures, and the question's height. A picture
// that is there but no bitmap raises CError naming question, answer and file. Pictures
// are looked for in imageFolder.
std::vector<std::wstring> FindWarnings(const TestOutline& outline, const std::wstring& imageFolder,
                                       const PictureProbe& probe, const QuestionHeightRule& questionHeight);

// The expected element name that a skipped one most probably stands for: the same name
// in other letter case, or one or two letters off; none when nothing is that close.
std::optional<std::wstring> ProbableElementName(const std::wstring& name);
