// The benchmark's inputs must be what the programs read: a generated test file that did
// not load would time a message box instead of the loader.
#include <gtest/gtest.h>

#include <windows.h>

#include "bench/Inputs.h"
#include "common/Handles.h"
#include "model/PictureFile.h"
#include "model/TestLoader.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/TempFolder.h"
#include "ui/TestScreen.h"

// Sends the generated text through the enciphered file and the real loader, so the generator, the
// file form and the loader must all agree.
TEST(TestFileText, LoadsAsTheQuestionsAndAnswersAsked)
{
    const TempFolder folder;
    const std::wstring path = folder / L"generated.tst";
    WriteEncipheredFile(path, TestFileText(12, 4));

    // Stands before the load, so that a box shown during it is counted.
    const MessageBoxCatcher boxes;
    ::Test test;
    TestLoader::LoadTest(path, test);

    EXPECT_TRUE(boxes.Boxes().empty());
    // Ends the test on a wrong count; with no questions the loop below would check nothing and
    // pass.
    ASSERT_EQ(test.Questions.size(), 12u);
    for (const Question& question : test.Questions) {
        EXPECT_EQ(question.Answers.size(), 4u);
        // Right answers are numbered from 1, so with four answers the range is 1 to 4.
        EXPECT_GE(question.RightAnswer, 1);
        EXPECT_LE(question.RightAnswer, 4);
        EXPECT_FALSE(question.Answers.back().Text.empty());
    }
}

// The prolog is the one a scan that stops at white space finds longest.
TEST(WithCommentedProlog, LoadsAsTheTestWithTheCommentsBeforeItsRoot)
{
    const std::wstring text = WithCommentedProlog(TestFileText(2, 3), 50);
    const std::size_t root = text.find(L"<Test");
    const std::size_t firstComment = text.find(L"<!--");
    // substr below throws when its start is npos, so a missing comment has to end the test here.
    ASSERT_NE(firstComment, std::wstring::npos);
    // Runs from the first comment up to the root; whatever stands before that comment is not held
    // to the rule.
    const std::wstring prolog = text.substr(firstComment, root - firstComment);
    // No white space may stand inside the comments or between them.
    EXPECT_EQ(prolog.find_first_of(L" \t\r\n"), std::wstring::npos);
    std::size_t comments = 0;
    // "<!--" cannot overlap itself, so stepping on by one character counts each opening once.
    for (std::size_t at = prolog.find(L"<!--"); at != std::wstring::npos; at = prolog.find(L"<!--", at + 1))
        ++comments;
    EXPECT_EQ(comments, 50u);

    const TempFolder folder;
    WriteEncipheredFile(folder / L"prolog.tst", text);
    const MessageBoxCatcher boxes;
    ::Test test;
    // The comments must not change what is loaded: still two questions and no message box.
    TestLoader::LoadTest(folder / L"prolog.tst", test);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(test.Questions.size(), 2u);
}

TEST(MixedText, HasTheLengthAskedWithRussianAndLatinLetters)
{
    const std::wstring text = MixedText(100000);
    EXPECT_EQ(text.size(), 100000u);
    // A single letter of each alphabet is enough for these two checks; they say nothing of the
    // proportion.
    EXPECT_NE(text.find_first_of(L"ЁАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"), std::wstring::npos);
    EXPECT_NE(text.find_first_of(L"abcdefghijklmnopqrstuvwxyz"), std::wstring::npos);
}

TEST(FillStatistics, RecordsEveryRunOfEveryTest)
{
    Results results;
    FillStatistics(results, 30, 7);
    EXPECT_EQ(results.tries.size(), 30u);
    // The number of tests alone would not show one with too few runs, so each is counted.
    for (const auto& [name, runs] : results.tries)
        EXPECT_EQ(runs.size(), 7u) << name.size();
    // Destroyed without tries, so that no statistics file is written.
    results.tries.clear();
}

TEST(CatalogueFileName, IsDistinctForEachIndexAndATestFile)
{
    // In each pair the first index is the beginning of the second, so a name that cut the index
    // short could make them equal.
    EXPECT_NE(CatalogueFileName(1), CatalogueFileName(10));
    EXPECT_NE(CatalogueFileName(12), CatalogueFileName(121));
    const std::wstring name = CatalogueFileName(5);
    EXPECT_EQ(name.substr(name.size() - 4), L".tst");
}

// Two independent readers must find the same size: the program's own reading of the headers, then
// the system's loading of the file.
TEST(BitmapBytes, IsABitmapOfTheSizeForTheScreenAndTheSystem)
{
    // Unequal sides reveal a swap of width and height. Bitmap rows are padded to four bytes, and
    // 37 pixels at 8 or 24 bits need that padding.
    const std::string bytes = BitmapBytes(37, 24, RGB(128, 128, 128));
    BitmapHeaders headers = {};
    // Guards the copy below, which takes headers.size() bytes without looking at the length.
    ASSERT_GE(bytes.size(), headers.size());
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(headers.size()), headers.begin());
    const SIZE size = BitmapSizeFromHeaders(headers);
    EXPECT_EQ(size.cx, 37);
    EXPECT_EQ(size.cy, 24);

    const TempFolder folder;
    WriteBytes(folder / L"picture.bmp", bytes);
    // Width and height of 0 without LR_DEFAULTSIZE ask for the picture's own size, which is what
    // the test compares.
    const CGdiObject bitmap(
        LoadImageW(nullptr, (folder / L"picture.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    // Without a bitmap GetObjectW would fill in nothing, and the sizes below would be compared
    // with zeros.
    ASSERT_NE(bitmap.Get(), nullptr);
    BITMAP described = {};
    GetObjectW(bitmap.Get(), sizeof(described), &described);
    EXPECT_EQ(described.bmWidth, 37);
    EXPECT_EQ(described.bmHeight, 24);
}
