#include "screen/AnswerControls.h"

#include <commctrl.h>

#include <algorithm>

#include "model/TextMeasure.h"

namespace {

// A dropped list shows this many entries at most, and a scroll bar for the rest.
constexpr int kShownListEntries = 10;
// The bar under a picture answer with the keyboard focus, at 96 DPI: its distance from
// the picture, and its height.
constexpr int kFocusBarGap = 3;
constexpr int kFocusBarHeight = 3;

HINSTANCE InstanceOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

HWND CreateControl(HWND parent, DWORD exStyle, const wchar_t* windowClass, int id, const std::wstring& text,
                   DWORD style, POINT place, SIZE size, HGDIOBJ font)
{
    const HWND control = CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | style, place.x,
                                         place.y, size.cx, size.cy, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), InstanceOf(parent), nullptr);
    if (control && font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

DWORD GroupStyle(const RowControl& row)
{
    return row.first ? WS_GROUP : 0;
}

// The answers are one group for the dialog keys: the arrows go from one to the next. A
// radio button is reached by Tab where it is checked, a check box each by itself.
HWND CreateChoiceButton(HWND parent, const RowControl& row, const AnswerRowLayout& place, HGDIOBJ font)
{
    const bool checkBox = row.kind == QuestionKind::Multiple;
    const DWORD style = (checkBox ? BS_AUTOCHECKBOX | WS_TABSTOP : BS_AUTORADIOBUTTON) | BS_NOTIFY | GroupStyle(row) |
                        (place.multiline ? BS_MULTILINE : 0);
    const HWND button = CreateChildControl(parent, L"BUTTON", row.id, row.caption, style, place.button, place.size, font);
    if (button && row.first && !checkBox)
        SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    return button;
}

// The cue in the field's font and the system's colour for a dimmed text, where the
// field's own text would begin.
void DrawCue(HWND field, const wchar_t* cue)
{
    const CWindowDC dc(field);
    const CSelection font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(field, WM_GETFONT, 0, 0)));
    RECT text = {};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    SetTextColor(dc.Get(), GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc.Get(), TRANSPARENT);
    DrawTextW(dc.Get(), cue, -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The edit control of the system's first controls library, which every Windows has
// without asking for the later one, shows no cue of its own: an empty field draws its cue
// over its paint.
LRESULT CALLBACK FieldWithCue(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR cue) noexcept
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(field, FieldWithCue, 0);
    const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
    if (message == WM_PAINT && GetWindowTextLengthW(field) == 0)
        DrawCue(field, reinterpret_cast<const wchar_t*>(cue));
    return result;
}

HWND CreateTypedField(HWND parent, const RowControl& row, const AnswerRowLayout& place, HGDIOBJ font)
{
    const HWND field = CreateControl(parent, WS_EX_CLIENTEDGE, L"EDIT", row.id, std::wstring(),
                                     WS_VISIBLE | ES_AUTOHSCROLL | WS_TABSTOP | GroupStyle(row), place.button, place.size, font);
    if (field)
        SetWindowSubclass(field, FieldWithCue, 0, reinterpret_cast<DWORD_PTR>(FieldCue(row.kind)));
    return field;
}

// The list is made as tall as it is dropped: a drop-down list's window takes the closed
// height its font gives, and keeps the rest for the list it drops.
int DroppedHeight(HWND list, int closedHeight)
{
    const LRESULT entries = SendMessageW(list, CB_GETCOUNT, 0, 0);
    const LRESULT entryHeight = SendMessageW(list, CB_GETITEMHEIGHT, 0, 0);
    const int shown = static_cast<int>(std::clamp<LRESULT>(entries, 1, kShownListEntries));
    return AddClamped(closedHeight, shown * static_cast<int>(std::max<LRESULT>(entryHeight, 0)) + 2);
}

HWND CreateDropDownList(HWND parent, const RowControl& row, const AnswerRowLayout& place, HGDIOBJ font)
{
    const HWND list = CreateChildControl(parent, L"COMBOBOX", row.id, std::wstring(),
                                         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | GroupStyle(row), place.button,
                                         place.size, font);
    if (!list)
        return nullptr;
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNothingChosen));
    for (const std::wstring& entry : row.entries)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    MoveWindow(list, place.button.x, place.button.y, place.size.cx, DroppedHeight(list, place.size.cy), FALSE);
    return list;
}

HWND CreateRowControl(HWND parent, const RowControl& row, const AnswerRowLayout& place, HGDIOBJ font)
{
    switch (AnswerShapeOf(row.kind)) {
    case AnswerShape::Field:
        return CreateTypedField(parent, row, place, font);
    case AnswerShape::ListAfterLabel:
    case AnswerShape::ListBeforeLabel:
        return CreateDropDownList(parent, row, place, font);
    case AnswerShape::Buttons:
        break;
    }
    return CreateChoiceButton(parent, row, place, font);
}

RECT PlaceInParent(HWND parent, HWND child)
{
    RECT bounds = {};
    GetWindowRect(child, &bounds);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// Compared by its closed field alone; moved, it keeps the height of its dropped list.
void PlaceDropDownList(HWND parent, HWND list, POINT place, int width)
{
    const RECT bounds = PlaceInParent(parent, list);
    if (bounds.left == place.x && bounds.top == place.y && bounds.right - bounds.left == width)
        return;
    RECT dropped = {};
    SendMessageW(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    MoveWindow(list, place.x, place.y, width, dropped.bottom - dropped.top, TRUE);
}

void MoveRowControl(HWND parent, HWND control, const RowControl& row, const AnswerRowLayout& place)
{
    switch (AnswerShapeOf(row.kind)) {
    case AnswerShape::ListAfterLabel:
    case AnswerShape::ListBeforeLabel:
        PlaceDropDownList(parent, control, place.button, place.size.cx);
        return;
    case AnswerShape::Buttons:
        SetStyleBit(control, BS_MULTILINE, place.multiline);
        break;
    case AnswerShape::Field:
        break;
    }
    PlaceChild(parent, control, place.button, place.size);
}

}  // namespace

const wchar_t kNothingChosen[] = L"—";

const wchar_t* FieldCue(QuestionKind kind)
{
    return kind == QuestionKind::Number ? L"Впишите число" : L"Впишите ответ";
}

AnswerShape AnswerShapeOf(QuestionKind kind)
{
    switch (kind) {
    case QuestionKind::Text:
    case QuestionKind::Number:
        return AnswerShape::Field;
    case QuestionKind::Matching:
        return AnswerShape::ListAfterLabel;
    case QuestionKind::Order:
        return AnswerShape::ListBeforeLabel;
    case QuestionKind::Single:
    case QuestionKind::Multiple:
        break;
    }
    return AnswerShape::Buttons;
}

HWND CreateChildControl(HWND parent, const wchar_t* windowClass, int id, const std::wstring& text, DWORD style,
                        POINT place, SIZE size, HGDIOBJ font)
{
    return CreateControl(parent, 0, windowClass, id, text, WS_VISIBLE | style, place, size, font);
}

void PlaceChild(HWND parent, HWND child, POINT place, SIZE size)
{
    const RECT bounds = PlaceInParent(parent, child);
    const RECT wanted = {place.x, place.y, AddClamped(place.x, size.cx), AddClamped(place.y, size.cy)};
    if (!EqualRect(&bounds, &wanted))
        MoveWindow(child, place.x, place.y, size.cx, size.cy, TRUE);
}

void SetStyleBit(HWND window, LONG_PTR bit, bool on)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR wanted = on ? style | bit : style & ~bit;
    if (wanted != style)
        SetWindowLongPtrW(window, GWL_STYLE, wanted);
}

// A control the system could not make is tried again at the next paint.
void PlaceRowControl(HWND parent, CChildWindow& control, const RowControl& row, const AnswerRowLayout& place,
                     HGDIOBJ font)
{
    if (control) {
        MoveRowControl(parent, control.Get(), row, place);
        return;
    }
    control = CChildWindow(CreateRowControl(parent, row, place, font));
    if (control && row.first)
        SetFocus(control.Get());
}

int MeasureClosedListHeight(HWND parent, HGDIOBJ font)
{
    const CChildWindow list(CreateControl(parent, 0, L"COMBOBOX", 0, std::wstring(), CBS_DROPDOWNLIST, {0, 0},
                                          {100, 100}, font));
    if (!list)
        return 0;
    RECT bounds = {};
    GetWindowRect(list.Get(), &bounds);
    return bounds.bottom - bounds.top;
}

// The entries keep the room of a list gap from the arrow button and the list's edge.
int DropDownListWidth(int widestEntry, int dpi)
{
    return AddClamped(AddClamped(widestEntry, SystemMetricAt(SM_CXVSCROLL, dpi)), ScaleToDpi(kListGap, dpi));
}

SIZE TypedFieldSize(int lineHeight, const ScreenDistances& distances)
{
    return {distances.fieldWidth, AddClamped(lineHeight, distances.answerButtonMargin)};
}

// The row above ends where the picture begins, and the radio mark's button too, but the
// row keeps room under the picture: the focus is a bar there in the colour of a selection,
// as wide as the picture.
RECT PictureFocusBar(const RECT& picture, int dpi)
{
    const int top = AddClamped(picture.bottom, ScaleToDpi(kFocusBarGap, dpi));
    return {picture.left, top, picture.right, AddClamped(top, ScaleToDpi(kFocusBarHeight, dpi))};
}

void DrawPictureFocus(HDC dc, const RECT& picture, int dpi)
{
    const RECT bar = PictureFocusBar(picture, dpi);
    FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
}
