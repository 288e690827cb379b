// The test screen's texts and arithmetic, with chosen values.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "model/PictureFile.h"
#include "tests/support/BitmapFiles.h"
#include "model/ScreenLayout.h"
#include "screen/AnswerControls.h"
#include "ui/TestScreen.h"

namespace {

// The distances at 96 DPI, taken from the type's own default member values: 20 for the top and
// side margins and the block gap, 15 for the radio margin and picture offset, 10 for the answer
// button's margin. The expected numbers below are built from them.
const ScreenDistances kAt96;

// Copies no more than the header array holds. If the string is shorter, the bytes after its end
// stay zero.
BitmapHeaders HeadersOf(const std::string& bytes)
{
    BitmapHeaders headers = {};
    for (std::size_t index = 0; index < bytes.size() && index < headers.size(); ++index)
        headers[index] = static_cast<std::uint8_t>(bytes[index]);
    return headers;
}

TEST(CounterLines, LabelsArePaddedToOneColumnAndFollowedByDecimalNumbers)
{
    const auto lines = ComposeCounterLines(2, 5, 0, 0);
    EXPECT_EQ(lines[0].text, L"Всего попыток:        2");
    EXPECT_EQ(lines[1].text, L"Всего вопросов:       5");
    EXPECT_EQ(lines[2].text, L"Правильных ответов:   0");
    EXPECT_EQ(lines[3].text, L"Неправильных ответов: 0");
    // The longest label has 21 characters and one space after it, so the last space is at index 21
    // in all four lines and the digits start at 22.
    for (const CounterLine& line : lines)
        EXPECT_EQ(line.text.find_last_of(L' '), 21u) << line.text;
}

TEST(CounterLines, TriesAndQuestionsAreBlackRightGreenWrongRed)
{
    const auto lines = ComposeCounterLines(0, 1, 0, 0);
    EXPECT_EQ(lines[0].colour, RGB(0, 0, 0));
    EXPECT_EQ(lines[1].colour, RGB(0, 0, 0));
    // A COLORREF keeps red in its lowest byte and green in the next: 0xC800 is green 200, and 0xE1
    // is red 225.
    EXPECT_EQ(lines[2].colour, 0xC800u);
    EXPECT_EQ(lines[3].colour, 0xE1u);
}

TEST(CounterLines, NumbersOfSeveralDigits)
{
    // Padding depends on the label alone, so longer numbers grow to the right and their first
    // digits stay in one column. The largest int is written in full.
    const auto lines = ComposeCounterLines(12, 305, 2147483647, 10);
    EXPECT_EQ(lines[0].text, L"Всего попыток:        12");
    EXPECT_EQ(lines[1].text, L"Всего вопросов:       305");
    EXPECT_EQ(lines[2].text, L"Правильных ответов:   2147483647");
    EXPECT_EQ(lines[3].text, L"Неправильных ответов: 10");
}

// The result is client / 2 - row / 2, not (client - row) / 2: for 600 and 101 that is 300 - 50 =
// 250, where halving the difference would give 249. A row wider than the client gets a negative
// left, which CentredLeftInClient raises to 0.
TEST(CentredLeft, HalvesAreTruncatedEachOnItsOwn)
{
    struct Case {
        int client, row, left;
    } const cases[] = {
        {600, 100, 250}, {601, 101, 250}, {600, 101, 250}, {5, 3, 1},
        {0, 0, 0},       {100, 300, -100}, {101, 301, -100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredLeft(c.client, c.row), c.left) << c.client << " " << c.row;
}

// A sum beyond either end of int stops at that end instead of overflowing: INT_MAX - 14 plus 15
// gives INT_MAX. Values of opposite signs can't overflow, so 20 plus INT_MIN + 15 is added
// exactly.
TEST(AddClamped, StaysInsideTheIntRange)
{
    struct Case {
        int value, step, sum;
    } const cases[] = {
        {100, 15, 115},
        {-100, 15, -85},
        {0, 15, 15},
        {INT_MAX - 15, 15, INT_MAX},
        {INT_MAX - 14, 15, INT_MAX},
        {INT_MAX, 15, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 15, INT_MIN + 15},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {20, INT_MIN + 15, INT_MIN + 35},
        {-20, INT_MIN + 15, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddClamped(c.value, c.step), c.sum) << c.value << " + " << c.step;
}

// Both side margins count even for an empty text: width 0 fits a client of 40 but not one of 10. A
// text of 560 just fits 600, as 560 + 40 = 600.
TEST(LongTexts, AQuestionFitsWhenItLeavesBothMarginsFree)
{
    struct Case {
        int text, client;
        bool fits;
    } const cases[] = {
        {560, 600, true}, {561, 600, false}, {0, 600, true}, {0, 40, true}, {1, 40, false}, {0, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestionFitsOnOneLine(c.text, c.client, kAt96), c.fits) << c.text << " in " << c.client;
}

// The floor of one pixel keeps the wrap width positive when the margins use up the client, as 40 -
// 40 would otherwise give 0.
TEST(LongTexts, AQuestionWrapsToTheClientWidthLessTheMarginsAndAtLeastOnePixel)
{
    EXPECT_EQ(QuestionWrapWidth(600, kAt96), 560);
    EXPECT_EQ(QuestionWrapWidth(41, kAt96), 1);
    EXPECT_EQ(QuestionWrapWidth(40, kAt96), 1);
    EXPECT_EQ(QuestionWrapWidth(0, kAt96), 1);
}

TEST(LongTexts, ARowCentredInTheClientNeverStartsLeftOfIt)
{
    EXPECT_EQ(CentredLeftInClient(600, 100), 250);
    EXPECT_EQ(CentredLeftInClient(600, 600), 0);
    EXPECT_EQ(CentredLeftInClient(100, 300), 0);
    EXPECT_EQ(CentredLeftInClient(0, 74), 0);
}

// The right margin takes precedence over the left one. The column starts at the smaller of the
// question's left and client - 20 - widest, but not under 0: 331 gives 580 - 331 = 249, 570 gives
// 10, inside the left margin, and 900 would give -320 and becomes 0.
TEST(LongTexts, TheAnswerColumnStaysUnderTheQuestionUnlessItsWidestButtonWouldCrossTheRightMargin)
{
    struct Case {
        const char* name;
        int questionLeft, client, widest, left;
    } const cases[] = {
        {"fits under the question", 250, 600, 100, 250},
        {"ends just at the margin", 250, 600, 330, 250},
        {"a pixel too wide", 250, 600, 331, 249},
        {"moved left", 250, 600, 500, 80},
        {"as wide as the room", 250, 600, 560, 20},
        {"wider than the room", 250, 600, 570, 10},
        {"wider than the window", 20, 600, 900, 0},
        {"narrow window", 0, 30, 15, 0},
        {"widest at the limit of int", 250, 600, INT_MAX, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerColumnLeft(c.questionLeft, c.client, c.widest, kAt96), c.left) << c.name;
}

// The room is the client less two margins, the 13-pixel mark and the 6-pixel gap, and at least 1.
// Because of that floor a one-pixel caption fits a client of 59, and an empty one fits even a
// client of 0, where an empty question would not fit.
TEST(RadioSize, ACaptionFitsOnOneLineWhenItLeavesTheMarginsTheMarkAndTheGap)
{
    const RadioMetrics metrics = {13, 6};
    EXPECT_EQ(CaptionRoom(600, metrics, kAt96), 600 - 40 - 19);
    EXPECT_EQ(CaptionRoom(60, metrics, kAt96), 1);
    EXPECT_EQ(CaptionRoom(0, metrics, kAt96), 1);
    struct Case {
        int caption, client;
        bool fits;
    } const cases[] = {
        {541, 600, true}, {542, 600, false}, {0, 600, true}, {1, 59, true}, {2, 59, false}, {0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionFitsOnOneLine(c.caption, c.client, metrics, kAt96), c.fits) << c.caption << " in " << c.client;
}

// For one line the width is the larger of caption + 13 + 6 and fixed + 15, so a caption of 18
// gives 37 against 31. The height is the taller of the two fonts plus 15. A wrapped caption
// ignores the fixed measure, whose 900 pixels belong to the unwrapped text: 500 + 19 = 519 and 48
// + 15 = 63. Sums beyond int stop at INT_MAX.
TEST(RadioSize, OneLineIsTheWiderOfTheCaptionAfterTheMarkAndTheFixedMeasurePlusTheMargin)
{
    const RadioMetrics metrics = {13, 6};
    struct Case {
        const char* name;
        SIZE fixed, caption;
        bool wrapped;
        SIZE button;
    } const cases[] = {
        {"caption needs more", {16, 16}, {18, 16}, false, {37, 31}},
        {"fixed measure is wider", {80, 16}, {40, 16}, false, {95, 31}},
        {"equal", {44, 16}, {40, 16}, false, {59, 31}},
        {"taller caption font", {16, 12}, {18, 16}, false, {37, 31}},
        {"taller fixed font", {16, 20}, {18, 16}, false, {37, 35}},
        {"wrapped: from the wrapped text alone", {900, 16}, {500, 48}, true, {519, 63}},
        {"empty caption", {0, 16}, {0, 16}, false, {19, 31}},
        {"at the limit of int", {INT_MAX, 16}, {INT_MAX, INT_MAX}, false, {INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        const SIZE button = TextRadioSize(c.fixed, c.caption, metrics, c.wrapped, kAt96);
        EXPECT_EQ(button.cx, c.button.cx) << c.name;
        EXPECT_EQ(button.cy, c.button.cy) << c.name;
    }
}

// A Windows button takes a single & as the mark of an access key and draws && as one &. A pair
// already in the text is doubled as well, since it stands for two visible characters.
TEST(ButtonCaption, EveryAmpersandIsDoubledAndNothingElseChanges)
{
    struct Case {
        std::wstring text, caption;
    } const cases[] = {
        {L"Пушкин", L"Пушкин"},   {L"Ильф & Петров", L"Ильф && Петров"}, {L"&", L"&&"},
        {L"&&", L"&&&&"},         {L"Ж&", L"Ж&&"},                       {L"&a&b", L"&&a&&b"},
        {L"", L""},               {L"a\tb", L"a\tb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonCaption(c.text), c.caption);
}

// The sign is kept: a negative height marks a bitmap stored top down, and callers get it as it is.
// The value 0x12345678 has four different bytes, so a wrong byte order would show.
TEST(BitmapSize, WidthAndHeightAreSignedLittleEndianFieldsOfTheInfoHeader)
{
    struct Case {
        std::int32_t width, height;
    } const cases[] = {
        {30, 20}, {1, 1}, {0, 0}, {30, -20}, {0x12345678, 0x01020304}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {-1, -1},
    };
    for (const Case& c : cases) {
        const SIZE size = BitmapSizeFromHeaders(HeadersOf(BitmapHeaderBytes(c.width, c.height)));
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
    }
}

TEST(BitmapSize, OnlyTheTwoFieldsCount)
{
    BitmapHeaders headers;
    // With the other bytes at 0xFF, a read outside the two fields would change the result. Width
    // takes offsets 18 to 21 and height 22 to 25, lowest byte first, so setting 18 and 22 gives 7
    // and 9.
    headers.fill(0xFF);
    for (std::size_t offset = 18; offset < 26; ++offset)
        headers[offset] = 0;
    headers[18] = 7;
    headers[22] = 9;
    const SIZE size = BitmapSizeFromHeaders(headers);
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(size.cy, 9);
}

// A font of chosen sizes: every character ten pixels wide, lines sixteen high.
MeasuredText TenPixelCharacters(const std::wstring& text)
{
    MeasuredText measured;
    // The end of a character is its distance from the start of the whole text, so the width of a
    // part is the difference of two ends, also for lines after the first.
    for (std::size_t index = 0; index < text.size(); ++index)
        measured.ends.push_back(static_cast<int>(index + 1) * 10);
    measured.lineHeight = 16;
    return measured;
}

TEST(WrapText, BreaksAtSpacesAndTheTextsOwnLineBreaksAndMeasuresALineBrokenAtASpaceWithItWhereItFits)
{
    struct Line {
        std::wstring text;
        int width;
        // EXPECT_EQ compares whole vectors of lines below and needs this operator for their
        // elements.
        bool operator==(const Line&) const = default;
    };
    // A space at a break is left out of the line's characters but counted in its width if it fits:
    // "abc" before "defgh" measures 40, while "ab cd" stays 50 because its space would reach 60.
    // Further spaces at the break are skipped. Broken puts at least one character on a line, even
    // in a width of 5, so wrapping ends; Kept lets a long word run past the width. An empty text
    // still gives one line.
    struct Case {
        const char* name;
        std::wstring text;
        int width;
        LongWords longWords;
        std::vector<Line> lines;
    } const cases[] = {
        {"fits", L"ab cd", 50, LongWords::Broken, {{L"ab cd", 50}}},
        {"a space just after a full line", L"ab cd ef", 50, LongWords::Broken, {{L"ab cd", 50}, {L"ef", 20}}},
        {"back to the last space", L"abc defgh ij", 50, LongWords::Broken, {{L"abc", 40}, {L"defgh", 50}, {L"ij", 20}}},
        {"several spaces at a break", L"ab   cd", 30, LongWords::Broken, {{L"ab", 30}, {L"cd", 20}}},
        {"spaces at the start are kept", L"  ab", 50, LongWords::Broken, {{L"  ab", 40}}},
        {"long word broken", L"abcdefgh", 50, LongWords::Broken, {{L"abcde", 50}, {L"fgh", 30}}},
        {"long word kept", L"abcdefgh", 50, LongWords::Kept, {{L"abcdefgh", 80}}},
        {"long word kept after a short one", L"ab cdefghij kl", 50, LongWords::Kept,
         {{L"ab", 30}, {L"cdefghij", 80}, {L"kl", 20}}},
        {"narrower than a character", L"abc", 5, LongWords::Broken, {{L"a", 10}, {L"b", 10}, {L"c", 10}}},
        {"line feed", L"ab\ncd", 50, LongWords::Broken, {{L"ab", 20}, {L"cd", 20}}},
        {"carriage return and line feed", L"ab\r\ncd", 50, LongWords::Broken, {{L"ab", 20}, {L"cd", 20}}},
        {"empty line between", L"a\n\nb", 50, LongWords::Broken, {{L"a", 10}, {L"", 0}, {L"b", 10}}},
        {"spaces only", L"   ", 50, LongWords::Broken, {{L"   ", 30}}},
        {"empty", L"", 50, LongWords::Broken, {{L"", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The measures must come from the same string as the text, because the ends are looked up
        // by character index.
        const TextBlock block = WrapText(c.text, TenPixelCharacters(c.text), c.width, c.longWords);
        std::vector<Line> lines;
        int widest = 0;
        for (const TextLine& line : block.lines) {
            // A line holds indices into the text, with end one past its last character, so the
            // text has to be kept for reading the line.
            lines.push_back({c.text.substr(line.begin, line.end - line.begin), line.width});
            widest = std::max(widest, line.width);
        }
        EXPECT_EQ(lines, c.lines);
        // The block is as wide as its widest line, not as the width asked for: with Kept,
        // "abcdefgh" makes it 80 in a width of 50.
        EXPECT_EQ(block.width, widest);
        EXPECT_EQ(block.height, static_cast<int>(c.lines.size()) * 16);
    }
}

// Emptying the kept lines shows whether a call wraps again: the same width returns the emptied
// block, and 80 wraps anew, giving one line since the eight characters take exactly 80.
TEST(WrapText, WrapOnceKeepsTheLinesUntilTheWidthChanges)
{
    WrappedText wrapped;
    wrapped.text = L"ab cd ef";
    wrapped.measured = TenPixelCharacters(wrapped.text);
    EXPECT_EQ(WrapOnce(wrapped, 50, LongWords::Broken).lines.size(), 2u);
    // Lines kept from the last wrap are given back as they are for the same width.
    wrapped.block.lines.clear();
    EXPECT_EQ(WrapOnce(wrapped, 50, LongWords::Broken).lines.size(), 0u);
    EXPECT_EQ(WrapOnce(wrapped, 80, LongWords::Broken).lines.size(), 1u);
}

// The content is the size in the fixed font and the caption the measure in the button's font. Both
// use the same ten-pixel characters here, so the radio button's mark and margin decide which is
// wider.
AnswerMeasures TextAnswerMeasures(const std::wstring& text)
{
    AnswerMeasures answer;
    answer.content = {static_cast<int>(text.size()) * 10, 16};
    answer.caption.text = text;
    answer.caption.measured = TenPixelCharacters(text);
    return answer;
}

// The mark and its gap take 13 + 6 = 19 pixels before a caption. The shape is left at its default,
// which the tests below lay out as radio buttons.
QuestionMeasures QuestionOf(const std::wstring& text, const std::vector<AnswerMeasures>& answers)
{
    QuestionMeasures question;
    question.text.text = text;
    question.text.measured = TenPixelCharacters(text);
    question.answers = answers;
    question.radio = {13, 6};
    return question;
}

// Only the pointer is kept, so the question must live until the layout is made. Null stands for a
// screen without a question. The questions line's width centres the counters, and its height is
// the advance from one counter line to the next.
ScreenMeasures ScreenOf(QuestionMeasures* question)
{
    ScreenMeasures screen;
    screen.questionsLine = {100, 16};
    screen.question = question;
    screen.answerButtonCaption = {80, 16};
    return screen;
}

TEST(LayOutScreen, CountersQuestionRowsAndTheAnswerButtonFollowEachOtherDownTheScreen)
{
    AnswerMeasures picture;
    picture.content = {30, 40};
    // "да" needs 20 + 19 = 39 pixels after the mark against 20 + 15 = 35 by the fixed measure, so
    // its button is 39 wide. The picture isn't part of its button: the button is 15 wide and the
    // picture starts at 250 + 15 = 265.
    QuestionMeasures question = QuestionOf(L"0123456789", {TextAnswerMeasures(L"да"), picture});
    const ScreenLayout layout = LayOutScreen(ScreenOf(&question), 600);

    EXPECT_EQ(layout.countersLeft, 250);
    EXPECT_EQ(layout.counterTops, (std::vector<int>{20, 36, 52, 68}));
    EXPECT_EQ(layout.text.left, 250);
    EXPECT_EQ(layout.text.top, 104);
    ASSERT_EQ(layout.text.lines.size(), 1u);
    EXPECT_EQ(layout.text.lines[0].end, 10u);
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_EQ(layout.rows[0].button.x, 250);
    EXPECT_EQ(layout.rows[0].button.y, 140);
    EXPECT_EQ(layout.rows[0].size.cx, 39);
    EXPECT_EQ(layout.rows[0].size.cy, 31);
    EXPECT_FALSE(layout.rows[0].multiline);
    EXPECT_EQ(layout.rows[0].bottom, 171);
    EXPECT_EQ(layout.rows[1].button.y, 171);
    EXPECT_EQ(layout.rows[1].size.cx, 15);
    EXPECT_EQ(layout.rows[1].size.cy, 55);
    EXPECT_EQ(layout.rows[1].picture.x, 265);
    EXPECT_EQ(layout.rows[1].picture.y, 171);
    EXPECT_EQ(layout.rows[1].pictureSize.cy, 40);
    // The rows already include their margin, 140 + 31 + 55 = 226, so no block gap comes before the
    // answer button. Its height is the caption's 16 plus 10, which puts the bottom at 252.
    EXPECT_EQ(layout.answerButtonTop, 226);
    EXPECT_EQ(layout.bottom, 252);
}

TEST(ScreenDpi, DistancesAreThoseOf96DpiScaledAndRoundedToTheNearestPixel)
{
    // Scaling multiplies by dpi / 96 and rounds to the nearest pixel, halves upwards for positive
    // values: 15 at 120 is 18.75 and becomes 19. A negative size keeps its sign.
    EXPECT_EQ(ScaleToDpi(15, 96), 15);
    EXPECT_EQ(ScaleToDpi(15, 120), 19) << "18.75";
    EXPECT_EQ(ScaleToDpi(15, 144), 23) << "22.5";
    EXPECT_EQ(ScaleToDpi(-40, 144), -60) << "a picture stored bottom up";
    const SIZE picture = ScaleToDpi(SIZE{64, 48}, 192);
    EXPECT_EQ(picture.cx, 128);
    EXPECT_EQ(picture.cy, 96);
    const ScreenDistances at96 = DistancesAt(96);
    EXPECT_EQ(at96.topMargin, kTopMargin);
    EXPECT_EQ(at96.blockGap, kBlockGap);
    EXPECT_EQ(at96.radioMargin, kRadioMargin);
    EXPECT_EQ(at96.pictureOffset, kPictureOffset);
    EXPECT_EQ(at96.answerButtonMargin, kAnswerButtonMargin);
    EXPECT_EQ(at96.sideMargin, kSideMargin);
    const ScreenDistances at144 = DistancesAt(144);
    EXPECT_EQ(at144.topMargin, 30);
    EXPECT_EQ(at144.blockGap, 30);
    EXPECT_EQ(at144.radioMargin, 23);
    EXPECT_EQ(at144.pictureOffset, 23);
    EXPECT_EQ(at144.answerButtonMargin, 15);
    EXPECT_EQ(at144.sideMargin, 30);
}

// The measures stay as in the first layout test: only the distances between them grow.
TEST(LayOutScreen, AtAnotherDpiEveryDistanceIsScaled)
{
    AnswerMeasures picture;
    picture.content = {30, 40};
    QuestionMeasures question = QuestionOf(L"0123456789", {TextAnswerMeasures(L"да"), picture});
    ScreenMeasures screen = ScreenOf(&question);
    // Distances double while text and picture sizes stay: the counters end at 40 + 64 = 104, the
    // question starts at 144 and the rows at 144 + 16 + 40 = 200. The wider margin now beats the
    // unchanged mark and gap, 20 + 30 against 20 + 19.
    screen.distances = DistancesAt(192);
    const ScreenLayout layout = LayOutScreen(screen, 600);

    EXPECT_EQ(layout.counterTops, (std::vector<int>{40, 56, 72, 88}));
    EXPECT_EQ(layout.text.top, 144);
    EXPECT_EQ(layout.rows[0].button.y, 200);
    EXPECT_EQ(layout.rows[0].size.cx, 20 + 30) << "the fixed measure and the scaled margin, wider than the caption";
    EXPECT_EQ(layout.rows[0].size.cy, 46);
    EXPECT_EQ(layout.rows[1].size.cx, 30);
    EXPECT_EQ(layout.rows[1].size.cy, 70);
    EXPECT_EQ(layout.rows[1].picture.x, layout.rows[1].button.x + 30);
    EXPECT_EQ(layout.answerButtonTop, 316);
    EXPECT_EQ(layout.bottom, 316 + 16 + 20);
}

TEST(LayOutScreen, ExtraCounterLinesPushEverythingBelowThemDown)
{
    QuestionMeasures question = QuestionOf(L"0123456789", {TextAnswerMeasures(L"да")});
    ScreenMeasures screen = ScreenOf(&question);
    // The fifth line starts at 20 + 4 * 16 = 84, and the question follows at 84 + 16 + 20 = 120,
    // one advance lower than with four lines.
    screen.counterLines = 5;
    const ScreenLayout layout = LayOutScreen(screen, 600);
    EXPECT_EQ(layout.counterTops.back(), 84);
    EXPECT_EQ(layout.text.top, 120);
}

TEST(LayOutScreen, AWrappedQuestionStartsInsideTheMarginAndItsRowsFollowItsLastLine)
{
    const std::wstring text(60, L'Ш');
    // Sixty characters need 600 pixels, but the margins leave 560, so the first line takes 56 and
    // the second the other 4. The answers start at the wrapped question's left, 20.
    QuestionMeasures question = QuestionOf(text, {TextAnswerMeasures(L"да")});
    const ScreenLayout layout = LayOutScreen(ScreenOf(&question), 600);

    ASSERT_EQ(layout.text.lines.size(), 2u);
    EXPECT_EQ(layout.text.lines[0].end, 56u);
    EXPECT_EQ(layout.text.left, 20);
    EXPECT_EQ(layout.rows[0].button.y, 104 + 32 + 20);
    EXPECT_EQ(layout.rows[0].button.x, 20);
}

TEST(LayOutScreen, ACaptionWiderThanItsRoomWrapsByWordsAndTheButtonIsSizedByItsLines)
{
    QuestionMeasures question = QuestionOf(L"вопрос", {TextAnswerMeasures(L"aaaa bbbb")});
    const ScreenLayout layout = LayOutScreen(ScreenOf(&question), 100);

    EXPECT_TRUE(layout.rows[0].multiline);
    EXPECT_EQ(layout.rows[0].size.cx, 40 + 19);
    EXPECT_EQ(layout.rows[0].size.cy, 32 + 15);
    EXPECT_EQ(layout.rows[0].button.x, 20);
}

TEST(LayOutScreen, WithoutAQuestionTheEndLineStandsInItsPlaceAndTheAnswerButtonFollowsIt)
{
    WrappedText endLine;
    endLine.text = L"0123456789";
    endLine.measured = TenPixelCharacters(endLine.text);
    // The end line is passed by pointer too and must outlive the layout. It takes the question's
    // place at 104.
    ScreenMeasures screen = ScreenOf(nullptr);
    screen.endLine = &endLine;
    const ScreenLayout layout = LayOutScreen(screen, 600);
    EXPECT_TRUE(layout.rows.empty());
    EXPECT_EQ(layout.text.left, 250);
    EXPECT_EQ(layout.text.top, 104);
    EXPECT_EQ(layout.answerButtonTop, 104 + 16 + 20);

    // With neither a question nor an end line there is no block to leave a gap after, so the
    // answer button takes the top where the text would start.
    EXPECT_EQ(LayOutScreen(ScreenOf(nullptr), 600).answerButtonTop, 104) << "nothing under the counters";
}

// The last position is content - client, or 0 when the content is shorter than the client: 300 in
// 400 can't scroll, while 1000 in 400 stops at 600.
TEST(Scrolling, ThePositionStaysBetweenTheTopAndTheLastFullPage)
{
    struct Case {
        int position, content, client, clamped;
    } const cases[] = {
        {0, 1000, 400, 0}, {-5, 1000, 400, 0}, {300, 1000, 400, 300}, {600, 1000, 400, 600},
        {601, 1000, 400, 600}, {INT_MAX, 1000, 400, 600}, {50, 300, 400, 0}, {INT_MAX, INT_MAX, 400, INT_MAX - 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampScrollPosition(c.position, c.content, c.client), c.clamped)
            << c.position << " of " << c.content << " in " << c.client;
}

// Top and bottom are given in content coordinates, not relative to the view. A bottom at 520 below
// a view of 100 to 500 needs 520 - 400 = 120. For a control taller than the client the top wins:
// 500, although showing its bottom would need 600.
TEST(Scrolling, AControlIsBroughtIntoViewByTheLeastMove)
{
    struct Case {
        const char* name;
        int position, top, bottom, client, showing;
    } const cases[] = {
        {"already in view", 100, 150, 200, 400, 100},
        {"just in view at the bottom", 100, 450, 500, 400, 100},
        {"below: its bottom comes to the client's bottom", 100, 480, 520, 400, 120},
        {"above: its top comes to the client's top", 300, 100, 150, 400, 100},
        {"taller than the client: its top shows", 0, 500, 1000, 400, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionShowing(c.position, c.top, c.bottom, c.client), c.showing) << c.name;
}

TEST(Scrolling, ScrollingMovesEveryRowUpByThePositionAndKeepsAMarginUnderTheContent)
{
    AnswerMeasures picture;
    picture.content = {30, 40};
    QuestionMeasures question = QuestionOf(L"0123456789", {TextAnswerMeasures(L"да"), picture});
    const ScreenLayout unscrolled = LayOutScreen(ScreenOf(&question), 600);
    // ScrollLayout changes the layout in place, so the unscrolled one is kept to compare with.
    // Only vertical places move; the left edges stay.
    ScreenLayout layout = unscrolled;
    ScrollLayout(layout, 100);

    EXPECT_EQ(layout.counterTops[0], unscrolled.counterTops[0] - 100);
    EXPECT_EQ(layout.text.top, unscrolled.text.top - 100);
    EXPECT_EQ(layout.text.left, unscrolled.text.left);
    for (std::size_t row = 0; row < layout.rows.size(); ++row) {
        EXPECT_EQ(layout.rows[row].button.y, unscrolled.rows[row].button.y - 100);
        EXPECT_EQ(layout.rows[row].button.x, unscrolled.rows[row].button.x);
        EXPECT_EQ(layout.rows[row].bottom, unscrolled.rows[row].bottom - 100);
        EXPECT_EQ(layout.rows[row].picture.y, unscrolled.rows[row].picture.y - 100);
    }
    EXPECT_EQ(layout.answerButtonTop, unscrolled.answerButtonTop - 100);
    EXPECT_EQ(layout.bottom, unscrolled.bottom - 100);
    // The margin is added to the unscrolled bottom. The scrolled bottom is already less by the
    // position and would give a height that shrinks while scrolling.
    EXPECT_EQ(ScrolledContentHeight(unscrolled.bottom, kAt96), unscrolled.bottom + 20);
}

}  // namespace
