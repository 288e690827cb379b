/*
 * Keeps whole copies of the test in a row and moves an index along it, so undo and redo only step
 * to a neighbour.
 */
#include "editor/EditHistory.h"

#include "common/Error.h"

EditHistory::EditHistory(TestNode opened) { m_states.push_back({std::move(opened), {}}); }

void EditHistory::Record(TestNode changed, const EditPlace& place, bool joining)
{
    if (changed == Current())
        return;
    // States past the current one go first, so the new one becomes the last.
    m_states.resize(m_current + 1);
    if (joining && m_open && m_current > 0 && m_states[m_current].place == place) {
        m_states[m_current].test = std::move(changed);
        return;
    }
    m_states.push_back({std::move(changed), place});
    ++m_current;
    m_open = joining;
}

EditPlace EditHistory::Undo()
{
    CheckState{CanUndo()};
    m_open = false;
    return m_states[m_current--].place;
}

EditPlace EditHistory::Redo()
{
    CheckState{CanRedo()};
    m_open = false;
    return m_states[++m_current].place;
}
