// The places of the editor's controls: inside the window and apart from each other for
// every kind, at the DPIs of a class's screens, on a 1366x768 laptop too.
#include <gtest/gtest.h>

#include <vector>

#include "editor/EditorLayout.h"
#include "editor/EditorResource.h"

namespace {

// The right and bottom edges lie outside a rectangle, as in Windows: controls that only touch, one
// ending at 100 and the next starting at 100, do not overlap.
bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The layout test goes through this list, so a kind left out of it would not be checked.
const QuestionKind kKinds[] = {QuestionKind::Single, QuestionKind::Multiple, QuestionKind::Text,
                               QuestionKind::Number, QuestionKind::Matching, QuestionKind::Order};

TEST(EditorLayout, NoControlOverlapsAnotherOrLeavesTheWindow)
{
    struct Screen {
        int dpi;
        SIZE client;
    };
    // A maximised window on a 1366x768 laptop at 96 DPI, and larger screens at higher DPIs.
    const Screen screens[] = {{96, {1366, 768 - 70}}, {144, {1900, 1080 - 90}}, {192, {2560, 1440 - 110}},
                              {96, SmallestEditorClient(96)}, {144, SmallestEditorClient(144)},
                              {192, SmallestEditorClient(192)}};
    for (const Screen& screen : screens) {
        for (const QuestionKind kind : kKinds) {
            SCOPED_TRACE(testing::Message() << screen.dpi << " DPI, kind " << static_cast<int>(kind));
            // The kind goes in by pointer because there may be no question to show: a null pointer
            // asks for the window without a question's fields.
            const std::vector<ControlPlace> places = LayOutEditor(screen.client, screen.dpi, &kind);
            for (std::size_t i = 0; i < places.size(); ++i) {
                const RECT& r = places[i].rect;
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screen.client.cx && r.bottom <= screen.client.cy &&
                            r.left < r.right && r.top < r.bottom)
                    << places[i].id;
                // Starting after i takes each pair once and never compares a control with itself.
                for (std::size_t j = i + 1; j < places.size(); ++j)
                    EXPECT_FALSE(Overlap(r, places[j].rect)) << places[i].id << " and " << places[j].id;
            }
        }
    }
    // The loop above lays the form out in whatever smallest size it is given, so a minimum too big
    // for a real screen would still pass there. These limits hold the minimum itself down: 698
    // high at 96 DPI, and 1280 by 960 at 192 DPI.
    EXPECT_LE(SmallestEditorClient(96).cy, 768 - 70);
    EXPECT_LE(SmallestEditorClient(192).cx, 1280);
    EXPECT_LE(SmallestEditorClient(192).cy, 1024 - 64);
}

TEST(EditorLayout, EachKindShowsTheFieldsItReads)
{
    // A field the kind does not read is missing from the layout, not placed and hidden, so looking
    // for its id is enough.
    const auto shows = [](QuestionKind kind, int id) {
        for (const ControlPlace& place : LayOutEditor({1200, 700}, 96, &kind))
            if (place.id == id)
                return true;
        return false;
    };
    EXPECT_TRUE(shows(QuestionKind::Single, IDC_RIGHT));
    EXPECT_TRUE(shows(QuestionKind::Multiple, IDC_PICTURE));
    EXPECT_FALSE(shows(QuestionKind::Text, IDC_RIGHT));
    EXPECT_TRUE(shows(QuestionKind::Text, IDC_WEIGHT));
    EXPECT_TRUE(shows(QuestionKind::Number, IDC_TOLERANCE));
    EXPECT_FALSE(shows(QuestionKind::Number, IDC_MATCH));
    EXPECT_TRUE(shows(QuestionKind::Matching, IDC_MATCH));
    EXPECT_FALSE(shows(QuestionKind::Matching, IDC_PICTURE));
    EXPECT_TRUE(shows(QuestionKind::Order, IDC_PICTURE));
    // Without a question only the question list, the problems, their labels and the status line
    // may be placed; the id of any other control fails the test and is printed.
    for (const ControlPlace& place : LayOutEditor({1200, 700}, 96, nullptr))
        EXPECT_TRUE(place.id == IDC_QUESTIONS || place.id == IDC_QUESTIONS_LABEL || place.id == IDC_PROBLEMS ||
                    place.id == IDC_PROBLEMS_LABEL || place.id == IDC_STATUS)
            << place.id;
}

}  // namespace
