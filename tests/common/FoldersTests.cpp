/*
 * Checks how a program folder is cut out of a command line, and that the ways of finding the
 * running process's folder agree. The table test needs no process state, while the other tests ask
 * about the test process itself and so depend on how it was started.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "common/Folders.h"

TEST(ProgramFolder, IsThePathUpToTheLastSeparator)
{
    struct Case { const wchar_t* commandLine; const wchar_t* folder; };
    // The opening quote is dropped, but the closing one does not end the path: in the fifth case
    // the cut falls after D:\data\. A forward slash counts only where there is no backslash, so
    // a/b leaves the sixth at C:\Exam\.
    const Case cases[] = {
        {L"\"C:\\Program Files\\Examdesk\\Examdesk.exe\"", L"C:\\Program Files\\Examdesk\\"},
        {L"C:\\Examdesk\\Examdesk.exe", L"C:\\Examdesk\\"},
        {L"Examdesk.exe", L""},
        {L"/opt/exam/Examdesk.exe", L"/opt/exam/"},
        {L"\"C:\\Exam\\Examdesk.exe\" D:\\data\\x", L"C:\\Exam\\Examdesk.exe\" D:\\data\\"},
        {L"C:\\Exam\\Examdesk.exe a/b", L"C:\\Exam\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramFolderFromCommandLine(c.commandLine), c.folder) << c.commandLine;
}

TEST(ProgramFolder, OfThisProcessHoldsItsExecutable)
{
    const std::wstring folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.back() == L'\\' || folder.back() == L'/');
    EXPECT_EQ(GetTestsFolder(), folder + L"Tests\\");
}

// Started without arguments, the command line and the system name one folder.
TEST(ExecutableFolder, IsTheFolderOfThisProcessesFile)
{
    const std::wstring folder = GetExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'\\');
    // Case is ignored because a command line keeps the spelling the process was started with.
    EXPECT_EQ(CompareStringOrdinal(folder.c_str(), -1, GetProgramFolder().c_str(), -1, TRUE), CSTR_EQUAL)
        << testing::PrintToString(folder);
}
