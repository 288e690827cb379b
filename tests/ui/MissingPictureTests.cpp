// A picture answer whose file cannot be shown (missing, locked, not a bitmap): one box
// names the file and the question, a frame with the file's name stands in the picture's
// place, and the run goes on to its end. Worked through the real main window with real
// keys and clicks.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Handles.h"
#include "model/ProcessObjects.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/RealInput.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ScreenPixels.h"
#include "ui/PictureFailures.h"
#include "ui/Resource.h"
#include "ui/WindowFailure.h"

namespace {

const wchar_t kQuestion[] = L"Какой флаг у Франции?";

// The first answer, the right one, is the picture that cannot be shown.
const wchar_t kFlags[] =
    L"<Test Name=\"Флаги\"><Question Text=\"Какой флаг у Франции?\" RightAnswer=\"1\">"
    L"<Answer Image=\"france.bmp\"/><Answer Image=\"italy.bmp\"/><Answer Text=\"Не знаю\"/>"
    L"</Question></Test>";

struct PictureCase {
    const char* label;
    // Puts the picture's file as the case has it; what it returns is held while the test runs.
    std::function<std::shared_ptr<void>(const std::wstring& path)> make;
    DWORD code;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.label; }

std::shared_ptr<void> Missing(const std::wstring&) { return nullptr; }

// Held open by another program that shares nothing.
std::shared_ptr<void> Locked(const std::wstring& path)
{
    WriteBytes(path, BitmapBytes(16, 8, RGB(0, 0, 250)));
    return std::make_shared<CFileHandle>(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::shared_ptr<void> NotABitmap(const std::wstring& path)
{
    WriteBytes(path, "GIF89a, not a bitmap at all");
    return nullptr;
}

class MissingPictureTest : public MainWindowTest, public testing::WithParamInterface<PictureCase> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_folder.Add(L"flags.tst", kFlags);
        WriteBytes(m_folder.Path(L"italy.bmp"), BitmapBytes(16, 8, RGB(0, 140, 70)));
        m_held = GetParam().make(m_folder.Path(L"france.bmp"));
        MakeWindow();
        SetForegroundWindow(m_window);
    }
    void TearDown() override
    {
        m_held.reset();
        MainWindowTest::TearDown();
    }

    HWND Radio(int number) const { return GetDlgItem(m_window, IDC_FIRST_ANSWER + number - 1); }

    ProgramTestsFolder m_folder;
    std::shared_ptr<void> m_held;
};

// The frame and the file's name in it, drawn apart on the window's background.
std::vector<std::uint32_t> ExpectedFrame(HDC screen, const std::wstring& name)
{
    const CSelection font(screen, GetStockObject(SYSTEM_FIXED_FONT));
    SIZE text = {};
    GetTextExtentPoint32W(screen, name.c_str(), static_cast<int>(name.size()), &text);
    const Canvas expected(screen, {text.cx + 12, text.cy + 12});
    const RECT frame = {0, 0, text.cx + 12, text.cy + 12};
    FrameRect(expected.Dc(), &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TextOutW(expected.Dc(), 6, 6, name.c_str(), static_cast<int>(name.size()));
    return Pixels(expected);
}

TEST_P(MissingPictureTest, OneBoxNamesTheFileAndTheQuestionAndTheRunGoesOnToItsEnd)
{
    MessageBoxCatcher boxes;
    ChooseTestByKeys(L"flags");

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const CaughtBox& box = boxes.Boxes()[0];
    EXPECT_EQ(box.caption, L"Ошибка");
    EXPECT_EQ(box.text, ComposePictureFailureText(
                            kQuestion, {{m_folder.Path(L"france.bmp"), CError(static_cast<std::uint32_t>(GetParam().code))}}));
    EXPECT_EQ(box.owner, m_window);
    EXPECT_EQ(box.style, static_cast<UINT>(MB_ICONWARNING | MB_OK));
    EXPECT_FALSE(HasWindowFailure());
    ASSERT_TRUE(g_test.HasCurrent());

    InvalidateRect(m_window, nullptr, TRUE);
    Type({});
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "a repaint does not ask again";
    RECT radio = {};
    GetWindowRect(Radio(1), &radio);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&radio), 2);
    {
        const CWindowDC screen(m_window);
        const std::vector<std::uint32_t> frame = ExpectedFrame(screen.Get(), L"france.bmp");
        const CSelection font(screen.Get(), GetStockObject(SYSTEM_FIXED_FONT));
        SIZE name = {};
        GetTextExtentPoint32W(screen.Get(), L"france.bmp", 10, &name);
        EXPECT_EQ(Pixels(screen.Get(), {radio.left + 15, radio.top}, {name.cx + 12, name.cy + 12}), frame);
    }

    // The framed answer is chosen with the mouse after another one was checked.
    Type({{VK_DOWN}, {VK_DOWN}});
    ASSERT_EQ(CheckedNumber(), 3);
    ASSERT_TRUE(ClickCentreOf(Radio(1)));
    Type({});
    EXPECT_EQ(CheckedNumber(), 1);
    Type({{VK_RETURN}});

    EXPECT_EQ(g_test.RightCount, 1);
    EXPECT_FALSE(g_test.HasCurrent());
    EXPECT_EQ(g_results.GetTryCount(L"Флаги"), 1u) << "the run is recorded";
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FALSE(HasWindowFailure());
}

INSTANTIATE_TEST_SUITE_P(Pictures, MissingPictureTest,
                         testing::Values(PictureCase{"missing", Missing, ERROR_FILE_NOT_FOUND},
                                         PictureCase{"locked", Locked, ERROR_SHARING_VIOLATION},
                                         PictureCase{"not_a_bitmap", NotABitmap, ERROR_INVALID_DATA}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.label); });

}  // namespace
