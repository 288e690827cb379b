// Undo and redo of a test's edits, back to the test as it was opened.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "editor/TestTree.h"

// Where an edit was made, selected again when it is undone or redone. `field` is the
// control that made it: typing on in the same field of the same question and answer
// joins the step typing began.
struct EditPlace {
    std::optional<std::size_t> question;
    std::optional<std::size_t> answer;
    int field = 0;
    bool operator==(const EditPlace&) const = default;
};

class EditHistory {
public:
    explicit EditHistory(TestNode opened);

    const TestNode& Current() const { return m_states[m_current].test; }

    // A new state after an edit at the place; a later state undone is gone. With
    // `joining`, an edit at the place of the last one replaces that step.
    void Record(TestNode changed, const EditPlace& place, bool joining);
    // Ends the joining of typing: the next edit is a step of its own.
    void CloseStep() { m_open = false; }

    bool CanUndo() const { return m_current > 0; }
    bool CanRedo() const { return m_current + 1 < m_states.size(); }
    // The place of the edit undone or redone.
    EditPlace Undo();
    EditPlace Redo();

private:
    struct State {
        TestNode test;
        // Where the edit that made this state was made.
        EditPlace place;
    };
    std::vector<State> m_states;
    std::size_t m_current = 0;
    bool m_open = false;
};
