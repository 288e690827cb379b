/*
 * Reckons the place of each control that shows, without touching a window. LayOutEditor works
 * inwards: the status line and the problems from the bottom, the question list at the left, then
 * the form from the top down and the answer's fields from the bottom up, so that the answer list
 * takes the height left between. Row sets the controls of one line side by side, and
 * LayOutAnswerFields picks those the question's kind needs.
 */
#include "editor/EditorLayout.h"

#include <algorithm>

#include "editor/EditorResource.h"

namespace {

// The distances at 96 DPI.
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kLabelHeight = 16;
constexpr int kFieldHeight = 23;
constexpr int kTextHeight = 72;
constexpr int kProblemsHeight = 96;
constexpr int kStatusHeight = 20;
constexpr int kSmallestListWidth = 160;
constexpr int kButtonWidth = 130;
constexpr int kSmallestAnswersHeight = 80;
constexpr int kSmallestFormWidth = 400;

struct Scale {
    int dpi;
    // MulDiv rounds to the nearest pixel: 23 becomes 29 at 120 DPI.
    int operator()(int pixels) const { return MulDiv(pixels, dpi, 96); }
};

// A line of controls that fills from left to right, x being where the next one starts. Rows are
// passed by value, so each has an x of its own, while places is a reference and they all add to
// one list.
struct Row {
    std::vector<ControlPlace>& places;
    int x;
    int y;
    int height;
    Scale scale;

    void Put(int id, int width96)
    {
        const int width = scale(width96);
        places.push_back({id, {x, y, x + width, y + height}});
        x += width + scale(kGap);
    }
    void PutLabelled(int label, int labelWidth96, int field, int fieldWidth96)
    {
        const int labelWidth = scale(labelWidth96);
        // The label stands in the middle of the higher field: 16 in 23 pixels starts 3 below the
        // row's top. No gap follows it, as the label's width holds its own space.
        const int labelTop = y + (height - scale(kLabelHeight)) / 2;
        places.push_back({label, {x, labelTop, x + labelWidth, labelTop + scale(kLabelHeight)}});
        x += labelWidth;
        Put(field, fieldWidth96);
    }
};

bool TakesRightMarks(QuestionKind kind) { return kind == QuestionKind::Single || kind == QuestionKind::Multiple; }
bool TakesPictures(QuestionKind kind) { return TakesRightMarks(kind) || kind == QuestionKind::Order; }
bool TakesWeights(QuestionKind kind) { return kind == QuestionKind::Text || kind == QuestionKind::Number; }

// The fields of an answer that its question's kind reads, in two rows: the mark, the
// pair or the number first, the range, the weight or the picture under them.
void LayOutAnswerFields(std::vector<ControlPlace>& places, Row first, Row second, QuestionKind kind)
{
    if (TakesRightMarks(kind))
        first.Put(IDC_RIGHT, 110);
    if (kind == QuestionKind::Matching)
        first.PutLabelled(IDC_MATCH_LABEL, 60, IDC_MATCH, 300);
    if (kind == QuestionKind::Number) {
        first.PutLabelled(IDC_VALUE_LABEL, 50, IDC_VALUE, 70);
        first.PutLabelled(IDC_TOLERANCE_LABEL, 60, IDC_TOLERANCE, 60);
        second.PutLabelled(IDC_MIN_LABEL, 25, IDC_MIN, 60);
        second.PutLabelled(IDC_MAX_LABEL, 25, IDC_MAX, 60);
    }
    if (TakesWeights(kind))
        second.PutLabelled(IDC_WEIGHT_LABEL, 55, IDC_WEIGHT, 45);
    if (TakesPictures(kind)) {
        second.Put(IDC_PICTURE, 110);
        // Put has moved x past the button, so the name starts to its right.
        const int top = second.y + (second.height - second.scale(kLabelHeight)) / 2;
        places.push_back({IDC_PICTURE_NAME, {second.x, top, second.x + second.scale(200), top + second.scale(kLabelHeight)}});
    }
}

}  // namespace

std::vector<ControlPlace> LayOutEditor(SIZE client, int dpi, const QuestionKind* kind)
{
    const Scale scale{dpi};
    const int margin = scale(kMargin);
    const int gap = scale(kGap);
    const int label = scale(kLabelHeight);
    const int field = scale(kFieldHeight);
    std::vector<ControlPlace> places;
    // A smaller client area is laid out as the smallest, so the controls run out of sight at the
    // edge instead of over one another.
    const int width = std::max<int>(client.cx, SmallestEditorClient(dpi).cx);
    const int height = std::max<int>(client.cy, SmallestEditorClient(dpi).cy);

    const int statusTop = height - scale(kStatusHeight);
    places.push_back({IDC_STATUS, {margin, statusTop, width - margin, height}});
    const int problemsTop = statusTop - scale(kProblemsHeight);
    places.push_back({IDC_PROBLEMS_LABEL, {margin, problemsTop - label - gap / 2, width - margin, problemsTop - gap / 2}});
    places.push_back({IDC_PROBLEMS, {margin, problemsTop, width - margin, statusTop - gap / 2}});
    const int bottom = problemsTop - label - gap;

    const int listWidth = std::max(scale(kSmallestListWidth), width * 3 / 10);
    places.push_back({IDC_QUESTIONS_LABEL, {margin, margin, margin + listWidth, margin + label}});
    places.push_back({IDC_QUESTIONS, {margin, margin + label, margin + listWidth, bottom}});
    if (!kind)
        return places;

    const int left = margin + listWidth + margin;
    const int right = width - margin;
    int y = margin;
    places.push_back({IDC_TEXT_LABEL, {left, y, right, y + label}});
    y += label;
    places.push_back({IDC_TEXT, {left, y, right, y + scale(kTextHeight)}});
    y += scale(kTextHeight) + gap;
    Row kindRow{places, left, y, field, scale};
    kindRow.PutLabelled(IDC_KIND_LABEL, 40, IDC_KIND, 220);
    kindRow.PutLabelled(IDC_POINTS_LABEL, 50, IDC_POINTS, 60);
    y += field + gap;
    places.push_back({IDC_ANSWERS_LABEL, {left, y, right, y + label}});
    y += label;

    // The answer's own fields stand under its list, from the bottom up.
    const int secondTop = bottom - field;
    const int firstTop = secondTop - gap - field;
    const int answerTextTop = firstTop - gap - field;
    const int answerTextLabel = scale(95);
    places.push_back({IDC_ANSWER_TEXT_LABEL, {left, answerTextTop + (field - label) / 2, left + answerTextLabel,
                                              answerTextTop + (field + label) / 2}});
    places.push_back({IDC_ANSWER_TEXT, {left + answerTextLabel, answerTextTop, right, answerTextTop + field}});
    LayOutAnswerFields(places, Row{places, left, firstTop, field, scale}, Row{places, left, secondTop, field, scale}, *kind);

    const int buttonLeft = right - scale(kButtonWidth);
    // The list gets what the rows above and below leave: at 96 DPI and the smallest height, 476,
    // it runs from 147 to 251.
    places.push_back({IDC_ANSWERS, {left, y, buttonLeft - gap, answerTextTop - gap}});
    const int buttons[] = {IDC_ADD_ANSWER, IDC_DELETE_ANSWER, IDC_ANSWER_UP, IDC_ANSWER_DOWN};
    for (const int button : buttons) {
        places.push_back({button, {buttonLeft, y, right, y + field}});
        y += field + gap / 2;
    }
    return places;
}

SIZE SmallestEditorClient(int dpi)
{
    const Scale scale{dpi};
    // Adds up the form's column at 96 DPI and scales the sum: 476 high and 584 wide before
    // scaling. The middle is the higher of the answer list and its four buttons, here 4 * 23 + 2 *
    // 6 = 104 against 80. This sum and the rows of LayOutEditor have to change together, or
    // controls would overlap in a small window.
    const int formHeight = kMargin + kLabelHeight + kTextHeight + kGap + kFieldHeight + kGap + kLabelHeight +
                           std::max(kSmallestAnswersHeight, 4 * kFieldHeight + 2 * kGap) + kGap +
                           3 * (kFieldHeight + kGap) + kLabelHeight + kProblemsHeight + kStatusHeight;
    return {scale(kMargin + kSmallestListWidth + kMargin + kSmallestFormWidth + kMargin), scale(formHeight)};
}
