// The controls a question is answered with on the test screen, one kind of control for
// each kind of question, made and placed where the screen's layout puts each row. They
// hold no program's state: Examdesk's test screen and the editor's preview show a
// question with the very same controls.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/Handles.h"
#include "model/QuestionKinds.h"
#include "model/ScreenLayout.h"

// The entry of a drop-down list that stands for nothing chosen; it comes first.
extern const wchar_t kNothingChosen[];

// The cue a typed field shows while it is empty.
const wchar_t* FieldCue(QuestionKind kind);

// How a question of that kind is laid out.
AnswerShape AnswerShapeOf(QuestionKind kind);

// A child control with its id given as it is made (set afterwards, it would cost a call
// more), drawing its text in `font` (the system font when null); null when the system
// could not make it.
HWND CreateChildControl(HWND parent, const wchar_t* windowClass, int id, const std::wstring& text, DWORD style,
                        POINT place, SIZE size, HGDIOBJ font);

// A child is moved only when its place changed: a move repaints it, and the window's own
// repaint reaches its children anyway.
void PlaceChild(HWND parent, HWND child, POINT place, SIZE size);

void SetStyleBit(HWND window, LONG_PTR bit, bool on);

// What one row's control shows. The question's first row starts its group of controls
// and takes the keyboard focus when it is made; a single choice starts with it checked.
struct RowControl {
    QuestionKind kind = QuestionKind::Single;
    int id = 0;
    // A button's caption as it is shown ("&" doubled), empty for a picture answer.
    std::wstring caption;
    // A drop-down list's entries after the first, kNothingChosen.
    std::vector<std::wstring> entries;
    bool first = false;
};

// Makes the row's control where the layout put it, or moves the one made before there.
// A button whose caption is wrapped for a narrow window unwraps when the window grows.
void PlaceRowControl(HWND parent, CChildWindow& control, const RowControl& row, const AnswerRowLayout& place,
                     HGDIOBJ font);

// The height of a closed drop-down list whose entries are drawn in `font`, as the system
// makes it; `parent` holds the list while it is measured.
int MeasureClosedListHeight(HWND parent, HGDIOBJ font);

// The width of a drop-down list whose widest entry is that wide in its font.
int DropDownListWidth(int widestEntry, int dpi);

// The typed field's size around a line of text of that height.
SIZE TypedFieldSize(int lineHeight, const ScreenDistances& distances);

// The focus shown under a picture answer whose button has the keyboard focus: the button
// draws its focus around its caption, and a picture answer's caption is empty.
RECT PictureFocusBar(const RECT& picture, int dpi);
void DrawPictureFocus(HDC dc, const RECT& picture, int dpi);
