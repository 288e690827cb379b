// Undo and redo of edits, back to the test as it was opened.
#include <gtest/gtest.h>

#include "editor/EditHistory.h"

namespace {

// The tests tell one state from another by the name alone, through the comparison of whole nodes.
TestNode Named(const std::wstring& name) { return TestNode{L"Test", {{L"Name", name}}, {}}; }

TEST(EditHistory, UndoGoesBackToTheOpenedTestAndRedoForwardToTheLastEdit)
{
    EditHistory history(Named(L"открытый"));
    EXPECT_FALSE(history.CanUndo());
    history.Record(Named(L"1"), {0, std::nullopt, 10}, false);
    history.Record(Named(L"2"), {1, 2, 11}, false);
    // Undo gives the place of the edit it takes back, not that of the state it returns to: leaving
    // "2" gives the place recorded with "2". Redo gives the same place when it brings that edit
    // again.
    EXPECT_EQ(history.Undo(), (EditPlace{1, 2, 11}));
    EXPECT_EQ(history.Current(), Named(L"1"));
    EXPECT_EQ(history.Undo(), (EditPlace{0, std::nullopt, 10}));
    EXPECT_EQ(history.Current(), Named(L"открытый"));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Redo(), (EditPlace{0, std::nullopt, 10}));
    EXPECT_EQ(history.Redo(), (EditPlace{1, 2, 11}));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Current(), Named(L"2"));
}

TEST(EditHistory, TypingInOneFieldIsOneStepUntilTheFieldOrTheStepChanges)
{
    EditHistory history(Named(L""));
    // The records below make four steps out of six: the first three join into "Кит", then the
    // other field, the return to this one and the typing after CloseStep each begin a new step.
    const EditPlace text{0, std::nullopt, 1};
    history.Record(Named(L"К"), text, true);
    history.Record(Named(L"Ки"), text, true);
    history.Record(Named(L"Кит"), text, true);
    // Another field begins a step of its own, and so does the same field after it.
    history.Record(Named(L"Кит!"), {0, std::nullopt, 2}, true);
    history.Record(Named(L"Кит!?"), text, true);
    history.CloseStep();
    history.Record(Named(L"Кит!?."), text, true);
    history.Undo();
    EXPECT_EQ(history.Current(), Named(L"Кит!?"));
    history.Undo();
    EXPECT_EQ(history.Current(), Named(L"Кит!"));
    history.Undo();
    EXPECT_EQ(history.Current(), Named(L"Кит"));
    history.Undo();
    EXPECT_EQ(history.Current(), Named(L""));
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistory, AnEditAfterAnUndoDropsWhatWasUndoneAndNoChangeIsNoStep)
{
    EditHistory history(Named(L"0"));
    history.Record(Named(L"1"), {}, false);
    history.Record(Named(L"2"), {}, false);
    history.Undo();
    history.Record(Named(L"3"), {}, false);
    EXPECT_FALSE(history.CanRedo());
    // The same test as the current one adds no step, so the single undo below goes from "3"
    // straight to "1".
    history.Record(Named(L"3"), {}, false);
    history.Undo();
    EXPECT_EQ(history.Current(), Named(L"1"));
    // Typing right after an undo does not join the step undone.
    history.Record(Named(L"1а"), {}, true);
    // This one joins the step of "1а", as typing in the same place, so one undo takes both back.
    history.Record(Named(L"1аб"), {}, true);
    history.Undo();
    EXPECT_EQ(history.Current(), Named(L"1"));
}

}  // namespace
