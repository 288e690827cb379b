// Where the layout puts a typed field and the rows of drop-down lists, with chosen text
// sizes: every character ten pixels wide, lines sixteen high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ScreenLayout.h"

namespace {

// Character ends are running totals from the start of the text, so "Кит" gives 10, 20, 30 and a
// label's width is its last end. Only the caption is filled; the content size stays at its
// default, unlike in PictureLabel.
AnswerMeasures TextLabel(const std::wstring& text)
{
    AnswerMeasures label;
    label.caption.text = text;
    for (std::size_t index = 0; index < text.size(); ++index)
        label.caption.measured.ends.push_back(static_cast<int>(index + 1) * 10);
    label.caption.measured.lineHeight = 16;
    return label;
}

// The caption stays without text, so the laid-out row has no label lines; ExpectRows relies on
// that to tell a picture from a text.
AnswerMeasures PictureLabel(SIZE size)
{
    AnswerMeasures label;
    label.content = size;
    return label;
}

// The question "0123456789", 100 pixels wide: on a client 600 wide it starts at 250, its
// rows 36 pixels under its top (104), at 140.
QuestionMeasures ShapedQuestion(AnswerShape shape, SIZE control, const std::vector<AnswerMeasures>& labels)
{
    QuestionMeasures question;
    question.text = TextLabel(L"0123456789").caption;
    question.shape = shape;
    question.control = control;
    question.answers = labels;
    return question;
}

// The screen holds only a pointer to the question, so the question has to outlive the call. With
// the default four counter lines, the question's top is 20 + 4 * 16 + 20 = 104.
ScreenLayout LayOut(QuestionMeasures& question, int clientWidth)
{
    ScreenMeasures screen;
    screen.questionsLine = {100, 16};
    screen.question = &question;
    screen.answerButtonCaption = {80, 16};
    return LayOutScreen(screen, clientWidth);
}

// Expected corners of a row's list and of its text or picture, in client pixels. The list's size
// is passed to ExpectRows once, because the rows of a question share it.
struct RowPlace {
    POINT list;
    POINT label;
    int bottom;
};

void ExpectRows(const ScreenLayout& layout, const std::vector<RowPlace>& places, SIZE list)
{
    // The loop indexes both vectors by the same number, so a differing count has to stop here.
    // ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(layout.rows.size(), places.size());
    for (std::size_t index = 0; index < places.size(); ++index) {
        SCOPED_TRACE(index);
        const AnswerRowLayout& row = layout.rows[index];
        const bool picture = row.label.lines.empty();
        EXPECT_EQ(row.button.x, places[index].list.x);
        EXPECT_EQ(row.button.y, places[index].list.y);
        EXPECT_EQ(row.size.cx, list.cx);
        EXPECT_EQ(row.size.cy, list.cy);
        EXPECT_EQ(picture ? row.picture.x : row.label.left, places[index].label.x);
        EXPECT_EQ(picture ? row.picture.y : row.label.top, places[index].label.y);
        EXPECT_EQ(row.bottom, places[index].bottom);
    }
}

TEST(KindLayout, TheTypedFieldStandsUnderTheQuestionAsWideAsTheRoomAllowsAndTheAnswerButtonAGapUnderIt)
{
    // The field starts at the question's left unless it would cross the right margin: 250 + 360
    // passes 580, so it moves to 580 - 360 = 220. At 1000 it ends at 810 and stays. At 300 the
    // room is 300 - 40 = 260, which becomes the width.
    const struct Case {
        int clientWidth;
        POINT field;
        int width;
    } cases[] = {
        // Moved left so as to end inside the right margin.
        {600, {220, 140}, 360},
        {1000, {450, 140}, 360},
        // Narrower than the room between the margins.
        {300, {20, 140}, 260},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.clientWidth);
        QuestionMeasures question = ShapedQuestion(AnswerShape::Field, {360, 26}, {});
        const ScreenLayout layout = LayOut(question, each.clientWidth);
        ASSERT_EQ(layout.rows.size(), 1u);
        EXPECT_EQ(layout.rows[0].button.x, each.field.x);
        EXPECT_EQ(layout.rows[0].button.y, each.field.y);
        EXPECT_EQ(layout.rows[0].size.cx, each.width);
        EXPECT_EQ(layout.rows[0].size.cy, 26);
        EXPECT_EQ(layout.answerButtonTop, 140 + 26 + 20);
    }
}

TEST(KindLayout, MatchingListsStandInAColumnAfterTheLabelsAndTheLabelsInTheMiddleOfTheirHeight)
{
    QuestionMeasures question =
        ShapedQuestion(AnswerShape::ListAfterLabel, {150, 24}, {TextLabel(L"Кит"), TextLabel(L"Воробей")});
    const ScreenLayout layout = LayOut(question, 600);
    // The widest label, 70 pixels, sets one column for both lists: 250 + 70 + 10 = 330. A 16-pixel
    // label beside a 24-pixel list drops by (24 - 16) / 2 = 4, and the next row starts 8 under the
    // last bottom.
    ExpectRows(layout, {{{330, 140}, {250, 144}, 164}, {{330, 172}, {250, 176}, 196}}, {150, 24});
    EXPECT_EQ(layout.answerButtonTop, 216);
}

TEST(KindLayout, WhereALabelAndItsListDoNotFitSideBySideEachListGoesUnderItsLabelAndALongLabelWraps)
{
    QuestionMeasures question = ShapedQuestion(AnswerShape::ListAfterLabel, {150, 24},
                                               {TextLabel(L"Кит"), TextLabel(L"aaaa bbbb cccc dddd")});
    const ScreenLayout layout = LayOut(question, 200);
    // A 190-pixel label, the gap and a 150-pixel list exceed the 160 pixels between the margins,
    // so both rows stack, even the short one. The second label takes two lines: 188 + 32 = 220 is
    // its list's top.
    ExpectRows(layout, {{{20, 156}, {20, 140}, 180}, {{20, 220}, {20, 188}, 244}}, {150, 24});
    EXPECT_EQ(layout.rows[1].label.lines.size(), 2u);
}

TEST(KindLayout, OrderListsComeFirstAndTheItemsTextsOrPicturesBesideThem)
{
    QuestionMeasures question =
        ShapedQuestion(AnswerShape::ListBeforeLabel, {50, 24}, {TextLabel(L"Утро"), PictureLabel({30, 40})});
    const ScreenLayout layout = LayOut(question, 600);
    // Labels start at 250 + 50 + 10 = 310. The picture is taller than its list, so both start at
    // the row's top and the picture sets the bottom: 172 + 40 = 212.
    ExpectRows(layout, {{{250, 140}, {310, 144}, 164}, {{250, 172}, {310, 172}, 212}}, {50, 24});
    EXPECT_EQ(layout.rows[1].pictureSize.cx, 30);
    EXPECT_EQ(layout.rows[1].pictureSize.cy, 40);
    EXPECT_EQ(layout.answerButtonTop, 232);
}

TEST(KindLayout, AnOrderItemWiderThanTheRoomBesideItsListWrapsThereAndTheRowIsAsTallAsItsLines)
{
    QuestionMeasures question =
        ShapedQuestion(AnswerShape::ListBeforeLabel, {50, 24}, {TextLabel(L"aaaa bbbb cccc")});
    const ScreenLayout layout = LayOut(question, 200);
    // The 160-pixel room less the list and the gap leaves 100 for the text. Its two lines make the
    // row 32 high, and the list stays at the top instead of being centred.
    ExpectRows(layout, {{{20, 140}, {80, 140}, 172}}, {50, 24});
    ASSERT_EQ(layout.rows[0].label.lines.size(), 2u);
    EXPECT_LE(layout.rows[0].label.lines[0].width, 200 - 20 - 80);
}

TEST(KindLayout, ScrollingMovesTheLabelsWithTheirLists)
{
    QuestionMeasures question = ShapedQuestion(AnswerShape::ListAfterLabel, {150, 24}, {TextLabel(L"Кит")});
    ScreenLayout layout = LayOut(question, 600);
    ScrollLayout(layout, 100);
    EXPECT_EQ(layout.rows[0].button.y, 40);
    EXPECT_EQ(layout.rows[0].label.top, 44);
}

}  // namespace
