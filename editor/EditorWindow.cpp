/*
 * Runs the window in which a test is edited. EditorProc makes a TestEditor for the window and
 * passes it the messages, which Handle turns into edits, file commands and layout. The test is the
 * current state of m_history; an edit changes a copy of it, records the copy, refills the controls
 * and starts a timer, after which Check looks for problems again. The selection in m_question and
 * m_answer says what the form shows and what an edit changes, and m_filling keeps the form's own
 * refilling out of the history. RegisterEditorClass has to run before CreateEditorWindow.
 */
#include "editor/EditorWindow.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/DialogKeys.h"
#include "common/ErrorBox.h"
#include "common/Files.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/Numbers.h"
#include "common/Version.h"
#include "editor/EditHistory.h"
#include "editor/EditorLayout.h"
#include "editor/EditorResource.h"
#include "editor/OptionsDialog.h"
#include "editor/PictureImport.h"
#include "editor/PrintDialog.h"
#include "editor/RecentFiles.h"
#include "editor/Problems.h"
#include "editor/QuestionEdits.h"
#include "editor/TestFiles.h"
#include "model/TestFileRules.h"
#include "packer/PackCommands.h"

namespace {

constexpr wchar_t kClassName[] = L"ExamdeskTestmaker";
constexpr wchar_t kProgramCaption[] = L"Редактор тестов";
constexpr wchar_t kNewTestName[] = L"Новый тест";
// The check runs once the teacher stops typing for a moment: it reads the pictures and
// the other tests of the folder.
constexpr UINT_PTR kCheckTimer = 1;
constexpr UINT kCheckDelayMs = 300;

struct FormControl {
    int id;
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style;
};

constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kField = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kList = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;

// In their Tab order; a label's mnemonic takes the focus to the field after it.
const FormControl kControls[] = {
    {IDC_QUESTIONS_LABEL, L"STATIC", L"&Вопросы:", kLabel},
    {IDC_QUESTIONS, L"LISTBOX", L"", kList | LBS_USETABSTOPS},
    {IDC_TEXT_LABEL, L"STATIC", L"&Текст вопроса:", kLabel},
    {IDC_TEXT, L"EDIT", L"", WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN},
    {IDC_KIND_LABEL, L"STATIC", L"В&ид:", kLabel},
    {IDC_KIND, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {IDC_POINTS_LABEL, L"STATIC", L"&Баллы:", kLabel},
    {IDC_POINTS, L"EDIT", L"", kField | ES_NUMBER},
    {IDC_ANSWERS_LABEL, L"STATIC", L"&Ответы:", kLabel},
    {IDC_ANSWERS, L"LISTBOX", L"", kList},
    {IDC_ADD_ANSWER, L"BUTTON", L"Добавит&ь ответ", kButton},
    {IDC_DELETE_ANSWER, L"BUTTON", L"&Удалить ответ", kButton},
    {IDC_ANSWER_UP, L"BUTTON", L"В&ыше", kButton},
    {IDC_ANSWER_DOWN, L"BUTTON", L"&Ниже", kButton},
    {IDC_ANSWER_TEXT_LABEL, L"STATIC", L"Т&екст ответа:", kLabel},
    {IDC_ANSWER_TEXT, L"EDIT", L"", kField},
    {IDC_RIGHT, L"BUTTON", L"Ве&рный", WS_TABSTOP | BS_AUTOCHECKBOX},
    {IDC_MATCH_LABEL, L"STATIC", L"&Пара:", kLabel},
    {IDC_MATCH, L"EDIT", L"", kField},
    {IDC_VALUE_LABEL, L"STATIC", L"&Число:", kLabel},
    {IDC_VALUE, L"EDIT", L"", kField},
    {IDC_TOLERANCE_LABEL, L"STATIC", L"&Допуск:", kLabel},
    {IDC_TOLERANCE, L"EDIT", L"", kField},
    {IDC_MIN_LABEL, L"STATIC", L"от", kLabel},
    {IDC_MIN, L"EDIT", L"", kField},
    {IDC_MAX_LABEL, L"STATIC", L"до", kLabel},
    {IDC_MAX, L"EDIT", L"", kField},
    {IDC_WEIGHT_LABEL, L"STATIC", L"Ве&с, %:", kLabel},
    {IDC_WEIGHT, L"EDIT", L"", kField | ES_NUMBER},
    {IDC_PICTURE, L"BUTTON", L"&Картинка…", kButton},
    {IDC_PICTURE_NAME, L"STATIC", L"", kLabel | SS_NOPREFIX | SS_PATHELLIPSIS},
    {IDC_PROBLEMS_LABEL, L"STATIC", L"&Замечания (двойной щелчок ведёт к месту):", kLabel},
    {IDC_PROBLEMS, L"LISTBOX", L"", kList | WS_HSCROLL},
    {IDC_STATUS, L"STATIC", L"", kLabel | SS_NOPREFIX | SS_ENDELLIPSIS},
};

// The text fields of an answer and the attribute each one edits.
struct AnswerField {
    int id;
    const wchar_t* attribute;
};
// FillAnswerFields and OnControl both go through this table, so a text field added here is shown
// and recorded without more code in either. It still needs its control in kControls and its place
// in LayOutEditor.
const AnswerField kAnswerFields[] = {
    {IDC_ANSWER_TEXT, kTextAttribute}, {IDC_MATCH, kMatchAttribute}, {IDC_VALUE, kValueAttribute},
    {IDC_TOLERANCE, kToleranceAttribute}, {IDC_MIN, kMinAttribute}, {IDC_MAX, kMaxAttribute},
    {IDC_WEIGHT, kWeightAttribute},
};

// The control that shows each field a problem can be about.
int ControlOfField(ProblemField field)
{
    switch (field) {
    case ProblemField::Test: return IDC_QUESTIONS;
    case ProblemField::QuestionText: return IDC_TEXT;
    case ProblemField::Kind: return IDC_KIND;
    case ProblemField::Points: return IDC_POINTS;
    case ProblemField::Answers: return IDC_ANSWERS;
    case ProblemField::AnswerText: return IDC_ANSWER_TEXT;
    case ProblemField::RightMark: return IDC_RIGHT;
    case ProblemField::Match: return IDC_MATCH;
    case ProblemField::Number: return IDC_VALUE;
    case ProblemField::Weight: return IDC_WEIGHT;
    case ProblemField::Picture: return IDC_PICTURE;
    }
    return IDC_QUESTIONS;
}

std::wstring WindowText(HWND window)
{
    // The length leaves out the closing null, for which GetWindowTextW needs room, so the buffer
    // gets one unit more and is then cut to the count really copied. For "abc" that is a buffer of
    // 4 and a text of 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

int SystemDpi()
{
    const CWindowDC screen(nullptr);
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

HFONT MakeFormFont(int dpi)
{
    LOGFONTW font = {};
    // A negative height asks for the size of the characters without the leading above them. A
    // point is 1/72 inch, so 9 points are 12 pixels at 96 DPI and 18 at 144.
    font.lfHeight = -MulDiv(9, dpi, 72);
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(font.lfFaceName, L"Tahoma");
    return CreateFontIndirectW(&font);
}

const wchar_t kFileFilter[] = L"Тесты (*.tst)\0*.tst\0Тексты тестов XML (*.xml)\0*.xml\0"
                              L"Банки вопросов Aiken и GIFT (*.txt)\0*.txt\0Все файлы\0*.*\0";
const wchar_t kSaveFilter[] = L"Тесты (*.tst)\0*.tst\0Тексты тестов XML (*.xml)\0*.xml\0";
const wchar_t kBankFilter[] = L"Банки вопросов Aiken и GIFT (*.txt)\0*.txt\0Все файлы\0*.*\0";
const wchar_t kGiftFilter[] = L"GIFT (*.txt)\0*.txt\0";
const wchar_t kPictureFilter[] = L"Картинки (*.bmp, *.png, *.jpg, *.gif)\0*.bmp;*.png;*.jpg;*.jpeg;*.gif\0Все файлы\0*.*\0";

std::optional<std::wstring> AskPath(HWND owner, const wchar_t* title, const wchar_t* filter,
                                    const std::wstring& proposed, bool saving, const wchar_t* extension)
{
    std::wstring path = proposed;
    path.resize(32768, L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrTitle = title;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrDefExt = extension;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    // Filters count from 1, so 2 is the XML filter of kSaveFilter: a test opened as XML is offered
    // as XML again. Left at 0, with no custom filter, the dialog starts on the first.
    if (saving && HasExtension(proposed, L".xml"))
        dialog.nFilterIndex = 2;
    if (!(saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)))
        return std::nullopt;
    path.resize(wcslen(path.c_str()));
    return path;
}

// The question's text takes Enter for its line breaks, but Tab and a label's Alt+letter
// move on through the form, as in every other field.
LRESULT CALLBACK PassDialogKeys(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) noexcept
{
    LRESULT code = DefSubclassProc(edit, message, wParam, lParam);
    // lParam points to a key message only when the request is WM_GETDLGCODE, and even then may be
    // null, so key is looked into after both are tested. Enter keeps the edit control's own
    // answer, which is what lets it break a line.
    const MSG* key = reinterpret_cast<const MSG*>(lParam);
    if (message == WM_GETDLGCODE && key &&
        ((key->message == WM_KEYDOWN && key->wParam == VK_TAB) || key->message == WM_SYSCHAR))
        code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    return code;
}

class TestEditor {
public:
    // Members are set in the order of their declaration: m_dpi has to stay ahead of m_font, which
    // is made from it.
    explicit TestEditor(HWND window) : m_window(window), m_dpi(SystemDpi()), m_font(MakeFormFont(m_dpi)) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void Open(const std::wstring& path);

private:
    // The window whose client area is the smallest the form fits.
    POINT SmallestWindow() const;

    // Messages.
    LRESULT OnCreate();
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnClose();
    LRESULT OnTimer();
    LRESULT OnMenuPopup(HMENU menu);
    void RunMenuCommand(int id);
    void OnControl(int id, int code);

    // The form.
    HWND Control(int id) const { return GetDlgItem(m_window, id); }
    void CreateControls();
    void LayOut();
    void FillAll();
    void FillQuestionList();
    void FillForm();
    void FillAnswers();
    void FillAnswerFields();
    void FillProblems();
    void ShowCaption();
    void ShowStatus(const std::wstring& text) { SetWindowTextW(Control(IDC_STATUS), text.c_str()); }
    void Select(const EditPlace& place);

    // Edits.
    const TestNode& Test() const { return m_history.Current(); }
    void EditTest(int field, bool typing, const std::function<void(TestNode& test)>& change);
    void EditQuestion(int field, bool typing, const std::function<void(TestNode& question)>& change);
    void EditAnswer(int field, bool typing, const std::function<void(TestNode& answer)>& change);
    void EditAnswerField(const AnswerField& field);
    void Restructure(const std::function<std::optional<std::size_t>(TestNode& test)>& change);
    void RestructureAnswers(const std::function<std::optional<std::size_t>(TestNode& question)>& change);
    void Undo();
    void Redo();
    void ChooseOptions();
    void ChoosePicture();

    // Files.
    bool IsChanged() const { return Test() != m_savedTest; }
    bool SaveChangesFirst();
    bool Save(bool askPath);
    bool MayOverwrite(const std::wstring& path);
    void Begin(OpenedTest opened);
    void NewTestCommand();
    void OpenCommand(const wchar_t* filter);
    void ExportGift();
    void Print();
    void Remember(const std::wstring& path);
    void ListRecentFiles(HMENU fileMenu) const;
    std::wstring CheckTarget() const;
    void Check();
    void GoToProblem();

    HWND m_window;
    int m_dpi;
    CGdiObject m_font;
    std::vector<CChildWindow> m_controls;
    OpenedTest m_opened;
    EditHistory m_history{NewTest(kNewTestName)};
    TestNode m_savedTest = NewTest(kNewTestName);
    std::optional<std::size_t> m_question;
    std::optional<std::size_t> m_answer;
    std::vector<Problem> m_problems;
    // While the form is filled from the test, its notifications are not the teacher's edits.
    bool m_filling = false;
    HWND m_focusWhenLeft = nullptr;
    std::vector<std::wstring> m_recent = ReadRecentFiles();
};

LRESULT TestEditor::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = SmallestWindow();
        return 0;
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_TIMER:
        return OnTimer();
    case WM_INITMENUPOPUP:
        return OnMenuPopup(reinterpret_cast<HMENU>(wParam));
    case WM_ACTIVATE:
        // The focus is still on the control when WA_INACTIVE comes, so this is the moment to note
        // it for WM_SETFOCUS.
        if (LOWORD(wParam) == WA_INACTIVE && IsChild(m_window, GetFocus()))
            m_focusWhenLeft = GetFocus();
        return 0;
    case WM_SETFOCUS:
        // The focus goes back to the field the teacher left, never to the window itself.
        SetFocus(IsChild(m_window, m_focusWhenLeft) && IsWindowVisible(m_focusWhenLeft) ? m_focusWhenLeft
                                                                                          : Control(IDC_TEXT));
        return 0;
    case WM_CLOSE:
        return OnClose();
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

POINT TestEditor::SmallestWindow() const
{
    const SIZE client = SmallestEditorClient(m_dpi);
    RECT frame = {0, 0, client.cx, client.cy};
    // The form is measured as a client area, while the system limits the whole window, so the
    // frame, the caption and one line of menu are added.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, TRUE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

LRESULT TestEditor::OnCreate()
{
    CreateControls();
    // The captions go in by the order of KindChoices, and the box does not sort them: FillForm
    // turns a kind into its index and OnControl turns the index back into a kind by that same
    // order.
    for (const KindChoice& choice : KindChoices())
        SendMessageW(Control(IDC_KIND), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.caption));
    SetWindowSubclass(Control(IDC_TEXT), PassDialogKeys, 0, 0);
    const int tabs[] = {14, 58};
    SendMessageW(Control(IDC_QUESTIONS), LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
    m_question = 0;
    FillAll();
    Check();
    return 0;
}

void TestEditor::CreateControls()
{
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(m_window, GWLP_HINSTANCE));
    for (const FormControl& formControl : kControls) {
        const HWND control =
            CreateWindowExW(0, formControl.windowClass, formControl.caption, WS_CHILD | formControl.style, 0, 0, 0, 0,
                            m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(formControl.id)), instance, nullptr);
        CheckLastError{control != nullptr};
        m_controls.emplace_back(control);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
    }
}

void TestEditor::LayOut()
{
    RECT client = {};
    GetClientRect(m_window, &client);
    const std::optional<QuestionKind> kind =
        m_question ? std::optional<QuestionKind>(KindOf(QuestionAt(Test(), *m_question))) : std::nullopt;
    std::map<int, RECT> shown;
    for (const ControlPlace& place : LayOutEditor({client.right, client.bottom}, m_dpi, kind ? &*kind : nullptr))
        shown[place.id] = place.rect;
    const bool answerChosen = m_answer.has_value();
    for (const FormControl& formControl : kControls) {
        const auto found = shown.find(formControl.id);
        const HWND control = Control(formControl.id);
        if (found == shown.end()) {
            ShowWindow(control, SW_HIDE);
            continue;
        }
        const RECT& r = found->second;
        // Tab follows the order of the windows among their siblings, which is the order of
        // kControls because they were made so. SWP_NOZORDER keeps a new layout from changing it.
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(control, SW_SHOWNA);
        // This test needs the ids of an answer's own controls to lie from IDC_ANSWER_TEXT_LABEL to
        // IDC_PICTURE_NAME, and no other control's id among them. The fields stay in sight but
        // greyed while no answer is chosen, so nothing can be typed that EditAnswer would drop.
        const bool aboutAnswer = formControl.id >= IDC_ANSWER_TEXT_LABEL && formControl.id <= IDC_PICTURE_NAME;
        EnableWindow(control, !aboutAnswer || answerChosen);
    }
}

void TestEditor::FillAll()
{
    // An index past the end becomes the last question: with 3 questions, 3 or a missing selection
    // becomes 2. Without questions there is no selection, and the subtraction is not reached with
    // a count of 0. Undo and redo count on this: redoing the deletion of the last question leads
    // to a number that is gone again.
    if (CountQuestions(Test()) == 0)
        m_question.reset();
    else if (!m_question || *m_question >= CountQuestions(Test()))
        m_question = CountQuestions(Test()) - 1;
    FillQuestionList();
    FillForm();
    ShowCaption();
}

void TestEditor::FillQuestionList()
{
    const HWND list = Control(IDC_QUESTIONS);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (std::size_t q = 0; q < CountQuestions(Test()); ++q) {
        // The mark comes from the last check, which may be older than the tree while the timer
        // waits. A problem that names no question matches no line, as an empty optional equals no
        // number.
        const bool problem = std::any_of(m_problems.begin(), m_problems.end(),
                                         [&](const Problem& found) { return found.question == q; });
        const std::wstring line = QuestionLine(QuestionAt(Test(), q), q, problem);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SendMessageW(list, LB_SETCURSEL, m_question ? static_cast<WPARAM>(*m_question) : static_cast<WPARAM>(-1), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void TestEditor::FillForm()
{
    // SetWindowTextW makes a single-line edit control report EN_CHANGE as if the teacher had
    // typed. While this flag is up OnControl and EditTest drop such reports; without it, showing a
    // question would record edits to it.
    m_filling = true;
    if (m_question) {
        const TestNode& question = QuestionAt(Test(), *m_question);
        const std::wstring& text = question.Value(kTextAttribute);
        SetWindowTextW(Control(IDC_TEXT), text.c_str());
        // Typing goes on at the end of the text, as it would after a click past it.
        SendMessageW(Control(IDC_TEXT), EM_SETSEL, text.size(), text.size());
        const QuestionKind kind = KindOf(question);
        const auto& choices = KindChoices();
        const auto chosen = std::find_if(choices.begin(), choices.end(), [&](const KindChoice& c) { return c.kind == kind; });
        SendMessageW(Control(IDC_KIND), CB_SETCURSEL, static_cast<WPARAM>(chosen - choices.begin()), 0);
        SetWindowTextW(Control(IDC_POINTS), question.Value(kPointsAttribute).c_str());
        // An answer number left over from another question may be too large for this one. It is
        // dropped and the first answer taken, so that the fields under the list have something to
        // edit.
        if (m_answer && *m_answer >= CountAnswers(question))
            m_answer.reset();
        if (!m_answer && CountAnswers(question) > 0)
            m_answer = 0;
    } else {
        m_answer.reset();
    }
    FillAnswers();
    FillAnswerFields();
    m_filling = false;
    LayOut();
}

void TestEditor::FillAnswers()
{
    const HWND list = Control(IDC_ANSWERS);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    if (!m_question)
        return;
    const TestNode& question = QuestionAt(Test(), *m_question);
    for (std::size_t a = 0; a < CountAnswers(question); ++a)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AnswerLine(question, a).c_str()));
    SendMessageW(list, LB_SETCURSEL, m_answer ? static_cast<WPARAM>(*m_answer) : static_cast<WPARAM>(-1), 0);
}

void TestEditor::FillAnswerFields()
{
    // The flag is put back to what it was, not cleared: FillForm calls this with the flag up,
    // OnControl with it down, and each finds its own state again.
    const bool filling = m_filling;
    m_filling = true;
    const TestNode empty;
    const TestNode& answer = m_question && m_answer ? AnswerAt(QuestionAt(Test(), *m_question), *m_answer) : empty;
    for (const AnswerField& field : kAnswerFields)
        SetWindowTextW(Control(field.id), answer.Value(field.attribute).c_str());
    const bool right = m_question && m_answer && IsMarkedRight(QuestionAt(Test(), *m_question), *m_answer);
    SendMessageW(Control(IDC_RIGHT), BM_SETCHECK, right ? BST_CHECKED : BST_UNCHECKED, 0);
    SetWindowTextW(Control(IDC_PICTURE_NAME), answer.Value(kImageAttribute).c_str());
    m_filling = filling;
}

void TestEditor::FillProblems()
{
    const HWND list = Control(IDC_PROBLEMS);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    int widest = 0;
    // A list box does not work out how far it must scroll sideways, so the widest line is measured
    // here. The device context starts with the system font, hence the form's font is selected
    // first: widths from another font would cut long lines short or scroll too far.
    const CWindowDC dc(list);
    const CSelection font(dc.Get(), m_font.Get());
    for (const Problem& problem : m_problems) {
        const std::wstring line = ProblemLine(problem);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        SIZE size = {};
        GetTextExtentPoint32W(dc.Get(), line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    const bool refused = std::any_of(m_problems.begin(), m_problems.end(), [](const Problem& p) { return p.refusal; });
    SetWindowTextW(Control(IDC_PROBLEMS_LABEL),
                   m_problems.empty() ? L"&Замечания: нет, тест можно сохранить"
                   : refused          ? L"&Замечания: тест в таком виде не сохранить (двойной щелчок ведёт к месту):"
                                      : L"&Замечания (двойной щелчок ведёт к месту):");
}

void TestEditor::ShowCaption()
{
    SetWindowTextW(m_window, EditorCaption(m_opened.path, IsChanged()).c_str());
}

void TestEditor::Select(const EditPlace& place)
{
    // The place is taken as it was recorded, and FillAll then fits it to the tree as it stands.
    // The focus comes last because the new layout may hide the field, as when undo brings back
    // another kind of question; field 0 moves no focus.
    m_question = place.question;
    m_answer = place.answer;
    FillAll();
    if (place.field != 0 && IsWindowVisible(Control(place.field)))
        SetFocus(Control(place.field));
}

// Every edit goes through here: the history keeps the state it makes, the lists show
// it, and the check runs on it once typing pauses.
void TestEditor::EditTest(int field, bool typing, const std::function<void(TestNode& test)>& change)
{
    // Returning here means that change is not called at all, so callers that wait for a result
    // from it have to begin with a fallback, as Restructure and RestructureAnswers do.
    if (m_filling)
        return;
    TestNode changed = Test();
    change(changed);
    // The selection goes into the history as it was when the edit was made, before FillAll may
    // move it, and undo leads back there. An edit that leaves the tree equal adds no step.
    m_history.Record(std::move(changed), {m_question, m_answer, field}, typing);
    // Typing refreshes one line of the question list and the answer list, and leaves the form's
    // fields alone: FillForm would set the text again and throw the caret to its end at each key.
    // Other edits may change the number or order of the questions, so they fill everything.
    if (typing) {
        m_filling = true;
        if (m_question) {
            const HWND list = Control(IDC_QUESTIONS);
            const int index = static_cast<int>(*m_question);
            // Deleting and inserting the line loses the selection and may scroll the list, so the
            // first line in view is noted before and set again after.
            const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
            SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
            const bool problem = std::any_of(m_problems.begin(), m_problems.end(),
                                             [&](const Problem& found) { return found.question == m_question; });
            SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(QuestionLine(QuestionAt(Test(), *m_question), *m_question, problem).c_str()));
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
            SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        }
        FillAnswers();
        m_filling = false;
    } else {
        FillAll();
    }
    ShowCaption();
    // Setting a timer that is already running starts its wait anew: with a key every 100 ms the
    // check stays away, and it comes 300 ms after the last key.
    SetTimer(m_window, kCheckTimer, kCheckDelayMs, nullptr);
}

void TestEditor::EditQuestion(int field, bool typing, const std::function<void(TestNode& question)>& change)
{
    if (!m_question)
        return;
    const std::size_t question = *m_question;
    EditTest(field, typing, [&](TestNode& test) { change(QuestionAt(test, question)); });
}

void TestEditor::EditAnswer(int field, bool typing, const std::function<void(TestNode& answer)>& change)
{
    if (!m_answer)
        return;
    const std::size_t answer = *m_answer;
    // SettleAnswer runs within the same change as the edit, so both make one state and a single
    // undo takes them back together.
    EditQuestion(field, typing, [&](TestNode& question) {
        change(AnswerAt(question, answer));
        SettleAnswer(question, answer);
    });
}

void TestEditor::EditAnswerField(const AnswerField& field)
{
    const std::wstring value = WindowText(Control(field.id));
    EditAnswer(field.id, true, [&](TestNode& answer) {
        // An answer's text stays even when empty, as the check reads it.
        if (field.attribute == std::wstring(kTextAttribute))
            answer.attributes[kTextAttribute] = value;
        else
            answer.SetOrRemove(field.attribute, value);
    });
}

void TestEditor::Restructure(const std::function<std::optional<std::size_t>(TestNode& test)>& change)
{
    // EditTest runs FillAll with the old selection, so the one that change asks for is held here
    // and set once that is over; a second FillAll then shows it. The answer is dropped, since its
    // number belonged to another question, and FillForm takes the first. When EditTest turned the
    // edit away, the flag stays false and the selection is left alone.
    std::optional<std::size_t> selected = m_question;
    bool changed = false;
    EditTest(IDC_QUESTIONS, false, [&](TestNode& test) {
        selected = change(test);
        changed = true;
    });
    if (!changed)
        return;
    m_question = selected;
    m_answer.reset();
    FillAll();
}

void TestEditor::RestructureAnswers(const std::function<std::optional<std::size_t>(TestNode& question)>& change)
{
    // EditQuestion refills the form with the old answer number and may even change it, as when the
    // last of 3 answers is deleted and number 2 no longer exists. The wanted number therefore
    // waits in a local and is set after. It starts as the present one in case change is not run.
    std::optional<std::size_t> selected = m_answer;
    EditQuestion(IDC_ANSWERS, false, [&](TestNode& question) { selected = change(question); });
    m_answer = selected;
    FillForm();
    FillAnswers();
}

void TestEditor::Undo()
{
    if (!m_history.CanUndo())
        return;
    // The history has moved by the time Select runs, so the earlier state is shown with the
    // selection the undone edit was made on. The check runs at once, as there is no typing to wait
    // for.
    Select(m_history.Undo());
    ShowCaption();
    Check();
}

void TestEditor::Redo()
{
    if (!m_history.CanRedo())
        return;
    Select(m_history.Redo());
    ShowCaption();
    Check();
}

void TestEditor::ChooseOptions()
{
    // The dialog works on a copy, so a cancel leaves the test and the history untouched. Accepted,
    // the whole copy becomes one step, or none if nothing in it changed.
    TestNode test = Test();
    if (!AskTestOptions(m_window, test))
        return;
    EditTest(0, false, [&](TestNode& edited) { edited = test; });
}

// The picture is copied beside the test, where Examdesk looks for it: a test not saved
// yet has no place for it.
void TestEditor::ChoosePicture()
{
    if (!m_answer)
        return;
    if (m_opened.path.empty()) {
        MessageBoxW(m_window, L"Картинка копируется в папку теста. Сначала сохраните тест.", kProgramCaption,
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::optional<std::wstring> source = AskPath(m_window, L"Картинка ответа", kPictureFilter, L"", false, nullptr);
    if (!source)
        return;
    std::wstring name;
    try {
        // The picture is copied before the edit is made: if that fails, the teacher is told and no
        // answer ends up naming a file that was not brought in.
        name = ImportPicture(*source, FolderOfPath(m_opened.path));
    } catch (const CError& error) {
        MessageBoxW(m_window, ComposeFileFailureText(L"Картинка не добавлена", *source, error).c_str(), kProgramCaption,
                    MB_OK | MB_ICONWARNING);
        return;
    }
    // Examdesk shows an answer's text rather than its picture: a picture answer has none.
    EditAnswer(IDC_PICTURE, false, [&](TestNode& answer) {
        answer.attributes.erase(kTextAttribute);
        answer.attributes[kImageAttribute] = name;
    });
    ShowStatus(L"Картинка записана в папку теста: " + name);
}

LRESULT TestEditor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // lParam holds the control's window for a notification and is 0 for a menu item or an
    // accelerator, so a number is never looked up among the wrong ids.
    if (lParam != 0)
        OnControl(id, HIWORD(wParam));
    else
        RunMenuCommand(id);
    return 0;
}

void TestEditor::OnControl(int id, int code)
{
    if (m_filling)
        return;
    if (code == EN_CHANGE) {
        if (id == IDC_TEXT) {
            const std::wstring text = WindowText(Control(IDC_TEXT));
            EditQuestion(id, true, [&](TestNode& question) { question.attributes[kTextAttribute] = text; });
        } else if (id == IDC_POINTS) {
            const std::wstring points = WindowText(Control(IDC_POINTS));
            EditQuestion(id, true, [&](TestNode& question) { question.SetOrRemove(kPointsAttribute, points); });
        }
        for (const AnswerField& field : kAnswerFields) {
            if (field.id == id)
                EditAnswerField(field);
        }
        return;
    }
    if (code == EN_KILLFOCUS) {
        // Without this, typing in a field, looking elsewhere and typing there again would make one
        // undo step, as the place is the same.
        m_history.CloseStep();
        return;
    }
    // A notification code means something only together with the control it comes from:
    // LBN_SELCHANGE and CBN_SELCHANGE are the same number, so the id is tested with it.
    if (id == IDC_QUESTIONS && code == LBN_SELCHANGE) {
        const LRESULT chosen = SendMessageW(Control(IDC_QUESTIONS), LB_GETCURSEL, 0, 0);
        m_question = chosen == LB_ERR ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(chosen));
        m_answer.reset();
        FillForm();
        return;
    }
    if (id == IDC_ANSWERS && code == LBN_SELCHANGE) {
        const LRESULT chosen = SendMessageW(Control(IDC_ANSWERS), LB_GETCURSEL, 0, 0);
        m_answer = chosen == LB_ERR ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(chosen));
        FillAnswerFields();
        LayOut();
        return;
    }
    if (id == IDC_KIND && code == CBN_SELCHANGE) {
        const LRESULT chosen = SendMessageW(Control(IDC_KIND), CB_GETCURSEL, 0, 0);
        if (chosen != CB_ERR)
            EditQuestion(id, false, [&](TestNode& question) { ChangeKind(question, KindChoices()[chosen].kind); });
        return;
    }
    if (id == IDC_PROBLEMS && code == LBN_DBLCLK) {
        GoToProblem();
        return;
    }
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case IDC_RIGHT: {
        // The box has changed its tick before it reports the click, so the state read here is
        // already the new one.
        const bool right = SendMessageW(Control(IDC_RIGHT), BM_GETCHECK, 0, 0) == BST_CHECKED;
        const std::size_t answer = m_answer.value_or(0);
        EditQuestion(id, false, [&](TestNode& question) { MarkRight(question, answer, right); });
        SetFocus(Control(IDC_RIGHT));
        return;
    }
    case IDC_PICTURE:
        ChoosePicture();
        return;
    case IDC_ADD_ANSWER:
        RestructureAnswers([&](TestNode& question) { return std::optional<std::size_t>(AddAnswer(question, m_answer)); });
        SetFocus(Control(IDC_ANSWER_TEXT));
        return;
    case IDC_DELETE_ANSWER:
        if (m_answer)
            RestructureAnswers([&](TestNode& question) { return DeleteAnswer(question, *m_answer); });
        return;
    case IDC_ANSWER_UP:
    case IDC_ANSWER_DOWN:
        if (m_answer)
            RestructureAnswers([&](TestNode& question) {
                // When MoveAnswer gives no number, the present one is returned, since returning
                // none would clear the selection. The tree is then the same as before and no step
                // is recorded.
                const std::optional<std::size_t> moved = MoveAnswer(question, *m_answer, id == IDC_ANSWER_UP ? -1 : 1);
                return moved ? moved : m_answer;
            });
        return;
    default:
        return;
    }
}

void TestEditor::RunMenuCommand(int id)
{
    switch (id) {
    case IDM_NEW:
        NewTestCommand();
        return;
    case IDM_OPEN:
        OpenCommand(kFileFilter);
        return;
    case IDM_IMPORT:
        OpenCommand(kBankFilter);
        return;
    case IDM_SAVE:
        Save(false);
        return;
    case IDM_SAVE_AS:
        Save(true);
        return;
    case IDM_EXPORT_GIFT:
        ExportGift();
        return;
    case IDM_PRINT:
        Print();
        return;
    case IDM_EXIT:
        // Posted, so that leaving by the menu goes through OnClose and its question about unsaved
        // changes once this command is done.
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        return;
    case IDM_UNDO:
        Undo();
        return;
    case IDM_REDO:
        Redo();
        return;
    case IDM_ADD_QUESTION:
        Restructure([&](TestNode& test) { return std::optional<std::size_t>(AddQuestion(test, m_question)); });
        SetFocus(Control(IDC_TEXT));
        return;
    case IDM_DUPLICATE_QUESTION:
        if (m_question)
            Restructure([&](TestNode& test) { return std::optional<std::size_t>(DuplicateQuestion(test, *m_question)); });
        return;
    case IDM_DELETE_QUESTION:
        if (m_question)
            Restructure([&](TestNode& test) { return DeleteQuestion(test, *m_question); });
        return;
    case IDM_QUESTION_UP:
    case IDM_QUESTION_DOWN:
        if (m_question)
            Restructure([&](TestNode& test) {
                const std::optional<std::size_t> moved = MoveQuestion(test, *m_question, id == IDM_QUESTION_UP ? -1 : 1);
                return moved ? moved : m_question;
            });
        return;
    case IDM_TEST_OPTIONS:
        ChooseOptions();
        return;
    case IDM_CHECK:
        Check();
        SetFocus(Control(IDC_PROBLEMS));
        return;
    case IDOK:
        // Enter, from the dialog keys: on a problem it goes there as a double click does.
        if (GetFocus() == Control(IDC_PROBLEMS))
            GoToProblem();
        return;
    case IDM_GUIDE: {
        const std::wstring guide = JoinPath(GetExecutableFolder(), L"Руководство.html");
        if (reinterpret_cast<INT_PTR>(ShellExecuteW(m_window, L"open", guide.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) <= 32)
            MessageBoxW(m_window, (L"Не удалось открыть руководство: \"" + guide + L"\".").c_str(), kProgramCaption,
                        MB_OK | MB_ICONWARNING);
        return;
    }
    case IDM_ABOUT:
        MessageBoxW(m_window, L"Редактор тестов Examdesk (Testmaker), версия " EXAMDESK_VERSION_TEXT, L"О программе",
                    MB_OK | MB_ICONINFORMATION);
        return;
    default:
        // The menu holds one item for each path, numbered from IDM_RECENT_FIRST, so the list's
        // size is the upper bound. Open takes its path by reference and Remember replaces m_recent
        // on the way, so a copy is passed that does not vanish with the old list. The teacher is
        // asked about changes only for a number that names a file.
        if (id >= IDM_RECENT_FIRST && static_cast<std::size_t>(id - IDM_RECENT_FIRST) < m_recent.size() &&
            SaveChangesFirst())
            Open(std::wstring(m_recent[static_cast<std::size_t>(id - IDM_RECENT_FIRST)]));
        return;
    }
}

LRESULT TestEditor::OnMenuPopup(HMENU menu)
{
    // The message comes for each menu that drops down; the one that holds IDM_EXIT gets the recent
    // files. GetMenuState gives -1 for an item that is not there.
    if (GetMenuState(menu, IDM_EXIT, MF_BYCOMMAND) != static_cast<UINT>(-1))
        ListRecentFiles(menu);
    EnableMenuItem(menu, IDM_UNDO, MF_BYCOMMAND | (m_history.CanUndo() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, IDM_REDO, MF_BYCOMMAND | (m_history.CanRedo() ? MF_ENABLED : MF_GRAYED));
    const UINT questionItems = MF_BYCOMMAND | (m_question ? MF_ENABLED : MF_GRAYED);
    for (const int id : {IDM_DELETE_QUESTION, IDM_DUPLICATE_QUESTION, IDM_QUESTION_UP, IDM_QUESTION_DOWN})
        EnableMenuItem(menu, static_cast<UINT>(id), questionItems);
    return 0;
}

// The items stand before the separator above "Выход"; without files, one grey item says
// where they will be.
void TestEditor::ListRecentFiles(HMENU fileMenu) const
{
    // The items of last time go first, or each opening of the menu would add the list once more.
    // Fewer may be there than the range allows; removing a missing one changes nothing.
    for (int id = IDM_RECENT_FIRST; id <= IDM_RECENT_LAST; ++id)
        RemoveMenu(fileMenu, static_cast<UINT>(id), MF_BYCOMMAND);
    // Finds the position of the exit item after the removal; the loop relies on OnMenuPopup having
    // found that item. The separator stands one above, and the files go in at its place, pushing
    // it down: with the exit at 7 and the separator at 6, three files take 6, 7 and 8.
    int exit = 0;
    while (GetMenuItemID(fileMenu, exit) != IDM_EXIT)
        ++exit;
    const UINT place = static_cast<UINT>(exit - 1);
    if (m_recent.empty()) {
        InsertMenuW(fileMenu, place, MF_BYPOSITION | MF_STRING | MF_GRAYED, IDM_RECENT_FIRST, L"Последние файлы");
        return;
    }
    for (std::size_t index = 0; index < m_recent.size(); ++index)
        InsertMenuW(fileMenu, place + static_cast<UINT>(index), MF_BYPOSITION | MF_STRING,
                    IDM_RECENT_FIRST + index, RecentFileItem(index, m_recent[index]).c_str());
}

void TestEditor::Remember(const std::wstring& path)
{
    m_recent = WithRecentFile(m_recent, path);
    WriteRecentFiles(m_recent);
}

LRESULT TestEditor::OnTimer()
{
    KillTimer(m_window, kCheckTimer);
    Check();
    return 0;
}

LRESULT TestEditor::OnClose()
{
    // DefWindowProcW would destroy the window at once; it is not called for WM_CLOSE, so a
    // cancelled question or a failed save keeps the window open.
    if (SaveChangesFirst())
        DestroyWindow(m_window);
    return 0;
}

std::wstring TestEditor::CheckTarget() const
{
    // A test without a path is checked, exported and printed as if it stood in the tests folder
    // under the default name, since those calls take a path.
    return m_opened.path.empty() ? JoinPath(TestsFolderIn(GetExecutableFolder()), kNewTestName + std::wstring(kTestFileExtension))
                                 : m_opened.path;
}

void TestEditor::Check()
{
    KillTimer(m_window, kCheckTimer);
    m_problems = FindProblems(TextToSave(Test(), m_opened), Test(), CheckTarget());
    FillProblems();
    // The question list is filled again for its marks. The form is not, so the caret stays where
    // the teacher is typing.
    m_filling = true;
    FillQuestionList();
    m_filling = false;
}

void TestEditor::GoToProblem()
{
    const LRESULT chosen = SendMessageW(Control(IDC_PROBLEMS), LB_GETCURSEL, 0, 0);
    if (chosen == LB_ERR || static_cast<std::size_t>(chosen) >= m_problems.size())
        return;
    const Problem& problem = m_problems[static_cast<std::size_t>(chosen)];
    if (problem.field == ProblemField::Test && !problem.question) {
        ChooseOptions();
        return;
    }
    Select({problem.question, problem.answer, ControlOfField(problem.field)});
}

// Да saves (and goes on only when the save is done), Нет drops the changes, Отмена stays.
bool TestEditor::SaveChangesFirst()
{
    if (!IsChanged())
        return true;
    const std::wstring name = m_opened.path.empty() ? std::wstring(kNewTestName) : NameOfPath(m_opened.path);
    const int answer = MessageBoxW(m_window, (L"Сохранить изменения в тесте «" + name + L"»?").c_str(), kProgramCaption,
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES)
        return Save(false);
    return answer == IDNO;
}

bool TestEditor::MayOverwrite(const std::wstring& path)
{
    // Passes without asking in four cases: another path than the opened one, for which the save
    // dialog asks by itself; no stamp from the time of opening; the same stamp now as then; or no
    // stamp to be had now. No is the default button, so a hasty Enter overwrites nothing.
    if (!IsSameName(path, m_opened.path) || !m_opened.stamp || StampOf(path) == m_opened.stamp || !StampOf(path))
        return true;
    return MessageBoxW(m_window,
                       (L"Файл \"" + path +
                        L"\" изменён после того, как вы его открыли: возможно, его сохранил другой учитель. "
                        L"Записать ваш тест поверх? Его изменения тогда пропадут.")
                           .c_str(),
                       kProgramCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool TestEditor::Save(bool askPath)
{
    std::wstring path = m_opened.path;
    if (askPath || path.empty()) {
        const std::wstring proposed = path.empty() ? Test().Value(kNameAttribute) + kTestFileExtension : path;
        const std::optional<std::wstring> chosen = AskPath(m_window, L"Сохранить тест", kSaveFilter, proposed, true, L"tst");
        if (!chosen)
            return false;
        path = *chosen;
    }
    // The text is made once and both checked and written, so what is saved is what the check has
    // seen. The check goes by the path chosen, not the one opened, because the folder may be
    // another.
    const std::wstring text = TextToSave(Test(), m_opened);
    m_problems = FindProblems(text, Test(), path);
    FillProblems();
    const auto refusal = std::find_if(m_problems.begin(), m_problems.end(), [](const Problem& p) { return p.refusal; });
    if (refusal != m_problems.end()) {
        MessageBoxW(m_window, (L"Тест не сохранён: Testpack его не примет. " + refusal->text).c_str(), kProgramCaption,
                    MB_OK | MB_ICONWARNING);
        Select({refusal->question, refusal->answer, ControlOfField(refusal->field)});
        return false;
    }
    if (!MayOverwrite(path))
        return false;
    try {
        SaveTest(text, path, FormatOfPath(path));
    } catch (const CError& error) {
        MessageBoxW(m_window, ComposeFileFailureText(L"Тест не сохранён", path, error).c_str(), kProgramCaption,
                    MB_OK | MB_ICONWARNING);
        return false;
    }
    // Taken before m_opened is replaced below, since the note is about the test as it was opened.
    // A test saved unchanged gets no note.
    const std::optional<std::wstring> note = Test() != m_opened.tree ? LayoutChangeNote(m_opened) : std::nullopt;
    // From here the saved file is the opened one. Its stamp is read after the write, so that
    // MayOverwrite does not take the editor's own save for another teacher's. The history is kept:
    // undo can go back past a save, and the test then counts as changed.
    m_opened = {text, Test(), path, FormatOfPath(path), StampOf(path), {}};
    m_savedTest = Test();
    Remember(path);
    ShowCaption();
    ShowStatus(L"Сохранено: " + path + (note ? L" (" + *note + L")" : L""));
    return true;
}

void TestEditor::Begin(OpenedTest opened)
{
    m_opened = std::move(opened);
    // A new history, so that undo cannot reach into the test that was open before.
    m_history = EditHistory(m_opened.tree);
    // A test that came without a path is compared with an empty node and so counts as changed from
    // the start: closing it asks whether to save. One read from its own path starts unchanged.
    m_savedTest = m_opened.path.empty() ? TestNode{} : m_opened.tree;
    m_question = CountQuestions(Test()) > 0 ? std::optional<std::size_t>(0) : std::nullopt;
    m_answer.reset();
    FillAll();
    Check();
    std::wstring status;
    for (const std::wstring& note : m_opened.notes)
        status += (status.empty() ? L"" : L"; ") + note;
    ShowStatus(status);
}

void TestEditor::NewTestCommand()
{
    if (!SaveChangesFirst())
        return;
    OpenedTest opened;
    opened.tree = NewTest(kNewTestName);
    opened.text = ComposeTestText(opened.tree);
    Begin(std::move(opened));
    // Begin has just counted this test as changed, as it has no path. A new one holds nothing to
    // lose, so it is marked saved, and the caption is drawn again without its star.
    m_savedTest = Test();
    ShowCaption();
}

void TestEditor::Open(const std::wstring& path)
{
    try {
        // OpenTest runs before Begin is entered: when it fails, the test now open stays with its
        // history, and the path is not put among the recent files.
        Begin(OpenTest(path));
        Remember(path);
    } catch (const CError& error) {
        MessageBoxW(m_window, ComposeFileFailureText(L"Тест не открыт", path, error).c_str(), kProgramCaption,
                    MB_OK | MB_ICONWARNING);
    }
}

void TestEditor::OpenCommand(const wchar_t* filter)
{
    if (!SaveChangesFirst())
        return;
    if (const std::optional<std::wstring> path = AskPath(m_window, L"Открыть тест", filter, L"", false, nullptr))
        Open(*path);
}

void TestEditor::ExportGift()
{
    const std::wstring proposed = Test().Value(kNameAttribute) + L".txt";
    const std::optional<std::wstring> path = AskPath(m_window, L"Экспорт в GIFT", kGiftFilter, proposed, true, L"txt");
    if (!path)
        return;
    std::vector<std::wstring> warnings;
    try {
        // The text comes from the tree being edited, so changes not yet saved are exported too.
        // The test itself stays as changed as it was.
        const BankReport report = ExportTestText(TextToSave(Test(), m_opened), CheckTarget(), *path,
                                                 [&](const std::wstring& warning) { warnings.push_back(warning); });
        ShowStatus(ExportedLine(*path, report));
    } catch (const CError& error) {
        MessageBoxW(m_window, ComposeFileFailureText(L"Файл GIFT не записан", *path, error).c_str(), kProgramCaption,
                    MB_OK | MB_ICONWARNING);
    }
}

// The page holds the answer key: it goes to the teacher's own temporary folder, never
// beside the test in the class's folder, and opens in the browser, which prints it.
void TestEditor::Print()
{
    const std::optional<std::size_t> variants = AskVariants(m_window);
    if (!variants)
        return;
    wchar_t temporary[MAX_PATH + 1] = {};
    CheckLastError{GetTempPathW(MAX_PATH + 1, temporary) != 0};
    const std::wstring page = JoinPath(temporary, NameOfPath(CheckTarget()) + L".html");
    std::vector<std::wstring> warnings;
    try {
        PrintTestText(TextToSave(Test(), m_opened), CheckTarget(), page, *variants,
                      [&](const std::wstring& warning) { warnings.push_back(warning); });
    } catch (const CError& error) {
        MessageBoxW(m_window, ComposeFailureText(L"Страница для печати не записана", error).c_str(), kProgramCaption,
                    MB_OK | MB_ICONWARNING);
        return;
    }
    ShowStatus(warnings.empty() ? L"Страница для печати: " + page : warnings.front());
    if (reinterpret_cast<INT_PTR>(ShellExecuteW(m_window, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) <= 32)
        MessageBoxW(m_window, (L"Страница для печати записана, но не открылась: \"" + page + L"\".").c_str(),
                    kProgramCaption, MB_OK | MB_ICONWARNING);
}

TestEditor* EditorOf(HWND window) { return reinterpret_cast<TestEditor*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

// A failure of a handler is shown and the window goes on: the teacher's test stays open
// to be saved. Anything else is a fault of the program, and noexcept ends it at once.
LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    // The editor is made here and its address kept in the window, where EditorOf finds it. The
    // system sends WM_GETMINMAXINFO earlier still; with no editor yet, that goes to DefWindowProcW
    // below.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TestEditor(window)));
    TestEditor* editor = EditorOf(window);
    // The window's last message. The pointer is cleared before the editor is deleted, so that a
    // message sent while its members go finds no editor instead of a dying one.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete editor;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (!editor)
        return DefWindowProcW(window, message, wParam, lParam);
    try {
        return editor->Handle(message, wParam, lParam);
    } catch (const CError& error) {
        MessageBoxW(window, ComposeFailureText(L"Действие не выполнено", error).c_str(), kProgramCaption,
                    MB_OK | MB_ICONWARNING);
        return 0;
    }
}

// The system's default size may be too small for the form at a high DPI: the window
// grows to fit it, as far as the screen's work area allows.
void FitToForm(HWND window)
{
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT now = {};
    GetWindowRect(window, &now);
    MINMAXINFO limits = {};
    // The window got its first size before there was an editor to ask, so the question is put
    // again by hand, and SmallestWindow answers it.
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const int width = std::min<int>(std::max<int>(now.right - now.left, limits.ptMinTrackSize.x), area.right - area.left);
    const int height = std::min<int>(std::max<int>(now.bottom - now.top, limits.ptMinTrackSize.y), area.bottom - area.top);
    // The window is shifted only as far as it sticks out: at left 1000 with width 900 and a work
    // area from 0 to 1600, it goes to 700. The outer max has the last word, so the top left corner
    // stays within the area.
    const int left = std::max<int>(area.left, std::min<int>(now.left, area.right - width));
    const int top = std::max<int>(area.top, std::min<int>(now.top, area.bottom - height));
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::wstring EditorCaption(const std::wstring& path, bool changed)
{
    return (path.empty() ? std::wstring(kNewTestName) : NameOfPath(path)) + (changed ? L"*" : L"") + L" — " +
           kProgramCaption;
}

void RegisterEditorClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = EditorProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TESTMAKER));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_TESTMAKER_MENU);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

HWND CreateEditorWindow(HINSTANCE instance, const std::wstring& path, int showCommand)
{
    const HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, EditorCaption(L"", false).c_str(), WS_OVERLAPPEDWINDOW,
                                        CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr, instance, nullptr);
    if (!window)
        return nullptr;
    FitToForm(window);
    // The file is opened before the window shows, so the empty test is not seen first. A failure
    // is told in a message and the new test stays.
    if (!path.empty())
        EditorOf(window)->Open(path);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return window;
}

int RunEditorLoop(HACCEL accelerators)
{
    MSG message = {};
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, and both end the loop; a plain truth
    // test would go on after -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!TakenByTopLevelWindow(accelerators, message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
