// The test screen: the title, the counter lines, the current question with one radio
// button per answer and the "Ответить" button, all laid out anew at every paint.
#include "ui/TestScreen.h"

#include <climits>
#include <cstdlib>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/LiveCounts.h"
#include "common/Numbers.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"

namespace {

constexpr int kTopMargin = 20;
constexpr int kBlockGap = 20;
constexpr int kRadioMargin = 15;
constexpr int kPictureOffset = 15;
constexpr int kAnswerButtonMargin = 10;
constexpr int kFirstAnswerId = 15000;
constexpr int kAnswerButtonId = 400;
// CheckRadioButton's range from the first answer: the first is checked, the rest cleared.
constexpr int kCheckedRangeLength = 3;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kRed = RGB(225, 0, 0);

int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::int32_t ReadLittleEndian32(const BitmapHeaders& headers, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t byte = 4; byte-- > 0;)
        value = (value << 8) | headers[offset + byte];
    return static_cast<std::int32_t>(value);
}

RECT ClientRect(HWND window)
{
    RECT client = {};
    CheckLastError(GetClientRect(window, &client) != FALSE);
    return client;
}

int ClientWidth(HWND window)
{
    const RECT client = ClientRect(window);
    return client.right - client.left;
}

SIZE MeasureText(HDC dc, const std::wstring& text)
{
    SIZE size = {};
    CheckLastError(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size) != FALSE);
    return size;
}

void SetColour(HDC dc, COLORREF colour)
{
    CheckLastError(SetTextColor(dc, colour) != CLR_INVALID);
}

void DrawLine(HDC dc, int x, int y, const std::wstring& text)
{
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

HINSTANCE InstanceOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

HWND CreateButton(HWND parent, const std::wstring& caption, DWORD style, int x, int y, int width, int height)
{
    return CreateWindowExW(0, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                           nullptr, InstanceOf(parent), nullptr);
}

// What a short file does not hold stays zero.
BitmapHeaders ReadHeaders(const CFileHandle& file)
{
    BitmapHeaders headers = {};
    DWORD read = 0;
    ReadFile(file.Get(), headers.data(), kBitmapFileHeaderSize, &read, nullptr);
    ReadFile(file.Get(), headers.data() + kBitmapFileHeaderSize, kBitmapInfoHeaderSize, &read, nullptr);
    return headers;
}

// Opens the picture for exclusive reading and hands the open file to `use`.
template <class Use>
auto WithPictureFile(const std::wstring& path, Use use)
{
    CFileHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    CheckLastError(file.Get() != INVALID_HANDLE_VALUE);
    return use(file);
}

SIZE ReadPictureSize(const std::wstring& path)
{
    return WithPictureFile(path, [](const CFileHandle& file) { return BitmapSizeFromHeaders(ReadHeaders(file)); });
}

// The system's bitmap loader reads the pixels at the file header's offset, as many rows
// as the headers say, without comparing them with the file's size (Wine's faults on an
// offset beyond the end and on a file cut short of its rows), so a picture from outside
// is refused before it gets there.
void CheckPixelsInsideFile(const std::wstring& path)
{
    const bool inside = WithPictureFile(path, [](const CFileHandle& file) {
        LARGE_INTEGER size = {};
        CheckLastError(GetFileSizeEx(file.Get(), &size) != FALSE);
        return ArePixelsInsideFile(ReadHeaders(file), static_cast<std::uint64_t>(size.QuadPart));
    });
    if (!inside)
        throw CError(static_cast<std::uint32_t>(ERROR_INVALID_DATA));
}

void DrawPicture(HDC dc, const std::wstring& path, int left, int top, SIZE size)
{
    CheckPixelsInsideFile(path);
    // Loaded as this paint's own bitmap, not a shared one, so that it can be deleted
    // when the paint ends.
    CGdiObject bitmap(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                 LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_LOADTRANSPARENT));
    CheckLastError(bitmap.Get() != nullptr);
    CMemoryDC memory(dc);
    CSelection picture(memory.Get(), bitmap.Get());
    BitBlt(dc, left, top, size.cx, size.cy, memory.Get(), 0, 0, SRCCOPY);
}

template <class Tag>
void CreateRadioButton(TAnswer<Tag>& answer, HWND window, int x, int y, SIZE content, int number)
{
    // A picture answer's button shows the radio mark alone; the picture goes beside it.
    answer.Width = answer.Text.empty() ? kRadioMargin : AddClamped(content.cx, kRadioMargin);
    const int height = AddClamped(content.cy, kRadioMargin);
    answer.Button = CreateButton(window, answer.Text, BS_AUTORADIOBUTTON, x, y, answer.Width, height);
    if (answer.Button)
        CountAcquired(Owned::Window);
    answer.ControlId = kFirstAnswerId + number;
    SetWindowLongW(answer.Button, GWL_ID, answer.ControlId);
    if (number == 1)
        CheckRadioButton(window, answer.ControlId, answer.ControlId + kCheckedRangeLength, answer.ControlId);
    answer.Bottom = AddClamped(y, height);
}

void CreateAnswerButton(HWND window, HDC dc, int clientWidth, int y)
{
    const SIZE text = MeasureText(dc, g_answerButtonText);
    g_answerButton = CreateButton(window, g_answerButtonText, BS_DEFPUSHBUTTON, CentredLeft(clientWidth, text.cx), y,
                                  text.cx + kAnswerButtonMargin, text.cy + kAnswerButtonMargin);
    SetWindowLongW(g_answerButton, GWL_ID, kAnswerButtonId);
}

// Centred by the button's own width, which is wider than the text it was created for:
// from the second paint on the button stands a little further left.
void MoveAnswerButton(int clientWidth, int y)
{
    RECT bounds = {};
    GetWindowRect(g_answerButton, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    MoveWindow(g_answerButton, CentredLeft(clientWidth, width), y, width, height, TRUE);
}

}  // namespace

std::array<CounterLine, 4> ComposeCounterLines(std::size_t tries, std::size_t questions, std::int32_t rightCount,
                                               std::int32_t wrongCount)
{
    return {{
        {g_triesLabel + IntToText(static_cast<std::int32_t>(tries), 10), kBlack},
        {g_questionsLabel + IntToText(static_cast<std::int32_t>(questions), 10), kBlack},
        {g_rightLabel + IntToText(rightCount, 10), kGreen},
        {g_wrongLabel + IntToText(wrongCount, 10), kRed},
    }};
}

int CentredLeft(int clientWidth, int rowWidth)
{
    return clientWidth / 2 - rowWidth / 2;
}

int AddClamped(int value, int step)
{
    return ClampToInt(static_cast<long long>(value) + step);
}

SIZE BitmapSizeFromHeaders(const BitmapHeaders& headers)
{
    constexpr std::size_t widthOffset = kBitmapFileHeaderSize + 4;
    constexpr std::size_t heightOffset = kBitmapFileHeaderSize + 8;
    return {ReadLittleEndian32(headers, widthOffset), ReadLittleEndian32(headers, heightOffset)};
}

bool IsPixelOffsetInsideFile(const BitmapHeaders& headers, std::uint64_t fileSize)
{
    constexpr std::size_t pixelOffsetOffset = 10;
    return static_cast<std::uint32_t>(ReadLittleEndian32(headers, pixelOffsetOffset)) < fileSize;
}

bool ArePixelsInsideFile(const BitmapHeaders& headers, std::uint64_t fileSize)
{
    const auto field = [&](std::size_t offset) { return static_cast<std::uint32_t>(ReadLittleEndian32(headers, offset)); };
    const auto shortField = [&](std::size_t offset) { return field(offset) & 0xFFFFu; };
    const std::uint64_t infoSize = field(14);
    const bool coreHeader = infoSize == 12;
    // Sizes in 64 bits: a width or height of -2^31 has no positive int.
    const std::uint64_t width = coreHeader ? shortField(18) : std::llabs(static_cast<std::int32_t>(field(18)));
    const std::uint64_t height = coreHeader ? shortField(20) : std::llabs(static_cast<std::int32_t>(field(22)));
    const std::uint64_t bitCount = coreHeader ? shortField(24) : shortField(28);
    const std::uint32_t compression = coreHeader ? BI_RGB : field(30);
    const std::uint64_t coloursUsed = coreHeader ? 0 : field(46);
    // The loader reads the colour table (at most 256 entries, all that the bit count can
    // name when the header gives none) and the masks of a bit-field picture after the
    // info header, and the pixels from the file header's offset, or right after the
    // colours when the offset is 0.
    constexpr std::uint64_t kMostColours = 256;
    const std::uint64_t tableColours = coloursUsed != 0 ? (coloursUsed < kMostColours ? coloursUsed : kMostColours)
                                       : bitCount <= 8 ? std::uint64_t{1} << bitCount
                                                       : 0;
    const std::uint64_t masks = compression == BI_BITFIELDS && infoSize == 40 ? 12 : 0;
    const std::uint64_t pixelsAfter = kBitmapFileHeaderSize + infoSize + masks + tableColours * (coreHeader ? 3 : 4);
    const std::uint64_t pixelOffset = field(10) == 0 ? pixelsAfter : field(10);
    if (pixelOffset < pixelsAfter || pixelOffset >= fileSize)
        return false;
    const std::uint64_t room = fileSize - pixelOffset;
    if (compression != BI_RGB && compression != BI_BITFIELDS)
        return field(34) <= room;
    // rowBytes * height <= room, without the product, which can pass 64 bits.
    const std::uint64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    return height == 0 || rowBytes <= room / height;
}

template <class Tag>
SIZE TAnswer<Tag>::Measure(HDC dc) const
{
    if (!Text.empty())
        return MeasureText(dc, Text);
    CheckState(!ImagePath.empty());
    return ReadPictureSize(ImagePath);
}

template <class Tag>
void TAnswer<Tag>::Paint(HWND window, HDC dc, int x, int& y, int number)
{
    const SIZE content = Measure(dc);
    if (Button)
        MoveWindow(Button, x, y, Width, ClampToInt(static_cast<long long>(Bottom) - y), TRUE);
    else
        CreateRadioButton(*this, window, x, y, content, number);
    if (!ImagePath.empty())
        DrawPicture(dc, ImagePath, AddClamped(x, kPictureOffset), y, content);
    y = Bottom;
}

template <class Tag>
void TQuestion<Tag>::Paint(HWND window, HDC dc, int& y)
{
    const int clientWidth = ClientWidth(window);
    const SIZE text = MeasureText(dc, Text);
    const int x = CentredLeft(clientWidth, text.cx);
    SetColour(dc, kBlack);
    DrawLine(dc, x, y, Text);
    y += text.cy + kBlockGap;
    for (std::size_t index = 0; index < Answers.size(); ++index)
        Answers[index].Paint(window, dc, x, y, static_cast<int>(index + 1));
}

template <class Tag>
void TTest<Tag>::Paint(HWND window, HDC dc)
{
    CheckLastError(SetWindowTextW(window, Name.c_str()) != FALSE);
    const RECT client = ClientRect(window);
    int y = client.top + kTopMargin;
    const auto lines = ComposeCounterLines(g_results.GetTryCount(Name), Questions.size(), RightCount, WrongCount);
    // The block is centred by the questions line as measured in the font the paint
    // begins with, before the fixed font is selected.
    const SIZE questionsLine = MeasureText(dc, lines[1].text);
    const int x = CentredLeft(client.right - client.left, questionsLine.cx);
    SetBkMode(dc, TRANSPARENT);
    CSelection fixedFont(dc, GetStockObject(SYSTEM_FIXED_FONT));
    for (const CounterLine& line : lines) {
        SetColour(dc, line.colour);
        DrawLine(dc, x, y, line.text);
        y += questionsLine.cy;
    }
    y += kBlockGap;
    if (HasCurrent())
        Questions[Current].Paint(window, dc, y);
    PlaceAnswerButton(window, dc, y);
}

template <class Tag>
void TTest<Tag>::PlaceAnswerButton(HWND window, HDC dc, int y)
{
    const int clientWidth = ClientWidth(window);
    if (g_answerButton)
        MoveAnswerButton(clientWidth, y);
    else
        CreateAnswerButton(window, dc, clientWidth, y);
    ShowWindow(g_answerButton, HasCurrent() ? SW_SHOW : SW_HIDE);
    UpdateWindow(window);
}

template SIZE TAnswer<AnswerT>::Measure(HDC) const;
template void TAnswer<AnswerT>::Paint(HWND, HDC, int, int&, int);
template void TQuestion<QuestionT>::Paint(HWND, HDC, int&);
template void TTest<TestT>::Paint(HWND, HDC);
template void TTest<TestT>::PlaceAnswerButton(HWND, HDC, int);
