// Where the editor's controls stand in its window: the questions on the left, the form
// of the selected question on the right, the problems along the bottom, each size in
// pixels at 96 DPI scaled to the window's DPI. The answer's fields are those of the
// question's kind.
#pragma once

#include <windows.h>

#include <vector>

#include "model/QuestionKinds.h"

struct ControlPlace {
    int id;
    RECT rect;
};

// The controls shown for a question of the kind, with their places; the others hide.
// Without a selected question the form shows nothing but its lists.
std::vector<ControlPlace> LayOutEditor(SIZE client, int dpi, const QuestionKind* kind);

// The smallest client area in which nothing overlaps, at the DPI.
SIZE SmallestEditorClient(int dpi);
