#include "gradebook/Gradebook.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <functional>
#include <map>
#include <span>

#include "common/Cipher.h"
#include "common/ConsoleText.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/Numbers.h"
#include "common/WholeFile.h"
#include "common/Utf8Out.h"
#include "gradebook/Report.h"
#include "gradebook/ReportFiles.h"
#include "model/ClassList.h"
#include "model/StatisticsNames.h"
#include "model/StatisticsReader.h"

namespace {

constexpr wchar_t kDefaultReportName[] = L"Журнал.html";

// A folder typed as "D:\7Б\" reaches the program as D:\7Б" (the backslash escapes the
// quote); no path holds a quote, so the folder meant is clear.
std::wstring TypedFolder(std::wstring argument)
{
    // Only the one quote left by the typing is removed; AsFolder then works on the bare path.
    if (!argument.empty() && argument.back() == L'"')
        argument.pop_back();
    return AsFolder(argument);
}

// The position of the extension's dot in the last part of the path, or npos.
std::size_t ExtensionDot(const std::wstring& path)
{
    const std::size_t dot = path.rfind(L'.');
    const std::size_t separator = path.find_last_of(L"\\/");
    // A dot before the last separator belongs to a folder: "D:\v1.2\report" has no extension.
    return dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator) ? std::wstring::npos
                                                                                             : dot;
}

bool IsPageExtension(const std::wstring& extension)
{
    return IsSameName(extension, L".html") || IsSameName(extension, L".htm");
}

std::optional<ReportPaths> PathsFor(const std::wstring& folder, const std::wstring& html)
{
    const std::size_t dot = ExtensionDot(html);
    if (dot == std::wstring::npos || !IsPageExtension(html.substr(dot)))
        return std::nullopt;
    return ReportPaths{AsFolder(folder), html, html.substr(0, dot) + L".csv", TestPagesFolder(html)};
}

std::wstring FullPath(const std::wstring& path)
{
    // Asked with no buffer, the call gives the size with the closing null; asked with one that
    // suffices, the length without it. "D:\a.html" gives 10 and then 9.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    CheckLastError(size != 0);
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    // A length that is not below the size means that the path no longer fitted, for instance
    // because the current folder changed between the calls.
    CheckLastError(length != 0 && length < size);
    full.resize(length);
    return full;
}

// The file's deciphered text for telling why it could not be read; none when it cannot
// be read at all.
std::optional<std::wstring> TextIfReadable(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    // A file of no bytes counts as an empty text, which TroubleOf takes for one cut short, and not
    // as unreadable. If the attributes cannot be had, the read below decides.
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes) &&
        attributes.nFileSizeHigh == 0 && attributes.nFileSizeLow == 0)
        return std::wstring();
    try {
        return ReadEncipheredFile(path);
    } catch (const CError&) {
        return std::nullopt;
    }
}

SYSTEMTIME LocalTimeOf(const FILETIME& universal)
{
    FILETIME local = {};
    SYSTEMTIME time = {};
    CheckLastError(FileTimeToLocalFileTime(&universal, &local));
    CheckLastError(FileTimeToSystemTime(&local, &time));
    return time;
}

std::vector<SetAsideFile> SetAsideFiles(const std::wstring& folder)
{
    std::vector<SetAsideFile> files;
    for (const FolderEntry& entry : FilesMatching(folder, SetAsideFilePattern(), IsSetAsideFileName))
        files.push_back({entry.name, entry.size, LocalTimeOf(entry.lastWrite)});
    return files;
}

// A class's files read into its learners' results, a few texts at a time.
class ClassReading {
public:
    explicit ClassReading(const std::wstring& folder) : m_folder(folder) {}

    void Read(std::span<const FolderEntry> files)
    {
        for (const auto& [name, text] : TextsOf(files))
            ReadLearner(name, text);
    }
    void JoinClassListOf()
    {
        if (!IsExistingFile(JoinPath(m_folder, kClassListFile)))
            return;
        try {
            JoinClassList(m_learners, ParseClassList(ReadFileBytes(JoinPath(m_folder, kClassListFile))));
        } catch (const CError& error) {
            m_unread.push_back({kClassListFile, TroubleOf(error.Code(), std::nullopt), error.GetFullText()});
        }
    }
    ClassResults Gathered() &&
    {
        return GatherClass(std::move(m_learners), std::move(m_unread), SetAsideFiles(m_folder));
    }

private:
    std::vector<std::pair<std::wstring, CBstr>> TextsOf(std::span<const FolderEntry> files)
    {
        std::vector<std::pair<std::wstring, CBstr>> texts;
        for (const FolderEntry& entry : files) {
            try {
                texts.emplace_back(entry.name, ReadEncipheredBstr(JoinPath(m_folder, entry.name)));
            } catch (const CError& error) {
                ListUnread(entry.name, error);
            }
        }
        return texts;
    }
    // What a damaged file held before its fault is left out: a part would mislead.
    void ReadLearner(const std::wstring& name, const CBstr& text)
    {
        LearnerSink learner(LearnerNameOf(name));
        try {
            m_reader.ReadText(text, learner);
            CheckRunsWithinTheirTests(learner.results);
        } catch (const CError& error) {
            ListUnread(name, error);
            return;
        }
        m_learners.push_back(std::move(learner.results));
    }
    void ListUnread(const std::wstring& name, const CError& error)
    {
        m_unread.push_back({name, TroubleOf(error.Code(), TextIfReadable(JoinPath(m_folder, name))), error.GetFullText()});
    }

    const std::wstring& m_folder;
    StatisticsFileReader m_reader;
    std::vector<LearnerResults> m_learners;
    std::vector<UnreadFile> m_unread;
};

// Each report composed straight into its file's replacement, a piece at a time, all of
// them through one composing buffer: a fresh one for each of a hundred pages would cost
// the system a fault for every page of its memory. The files are written, flushed and
// moved into place in turn by a thread of their own while the next is composed; a report
// that fails ends the writing, and Wait says so.
class ReportWriter {
public:
    ReportWriter() : m_out([this](std::string_view bytes) { m_files.Write(bytes); }) {}

    void Write(const std::wstring& path, const std::function<void(Utf8Out&)>& compose)
    {
        Compose(path, compose);
        m_files.Commit();
    }
    // The report put in place once those written before are, and `before` is done.
    void WriteLast(const std::wstring& path, const std::function<void(Utf8Out&)>& compose,
                   std::function<void()> before)
    {
        Compose(path, compose);
        m_files.CommitAfterTheOthers(std::move(before));
    }
    // Every report written so far in place.
    void Wait() { m_files.Wait(); }

private:
    void Compose(const std::wstring& path, const std::function<void(Utf8Out&)>& compose)
    {
        m_files.Begin(path);
        compose(m_out);
        m_out.Finish();
    }

    ReportFiles m_files;
    Utf8Out m_out;
};

// The folder of the tests' pages made when it is not there yet.
void MakeTestPagesFolder(const std::wstring& folder)
{
    const std::wstring path = folder.substr(0, folder.size() - 1);
    if (!CreateDirectoryW(path.c_str(), nullptr))
        CheckLastError(GetLastError() == ERROR_ALREADY_EXISTS && IsExistingFolder(path));
}

// The pages past the class's last test, left by a report of more tests, go: the
// journal no longer links them.
void RemovePagesFrom(const std::wstring& folder, std::size_t index)
{
    for (;; ++index) {
        const std::wstring page = JoinPath(folder, TestPageName(index));
        if (!IsExistingFile(page))
            return;
        CheckLastError(DeleteFileW(page.c_str()));
    }
}

void OpenInBrowser(const std::wstring& path)
{
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void PrintError(const std::wstring& line) { WriteStandardLine(STD_ERROR_HANDLE, line); }

std::optional<ReportPaths> ResolvedPaths(const std::vector<std::wstring>& arguments)
{
    // The program's own folder stands in when no folder was given.
    std::optional<ReportPaths> paths = PathsFromArguments(arguments, GetExecutableFolder());
    if (!paths)
        return paths;
    // The folder is checked before the page's path is made full. When it is missing, the caller
    // gets none, as for wrong arguments, and shows the usage after this message.
    const std::wstring folder = FullPath(paths->folder);
    if (!IsExistingFolder(folder)) {
        PrintError(L"Gradebook: нет такой папки: " + folder);
        return std::nullopt;
    }
    const std::wstring html = FullPath(paths->html);
    // Worked out anew from the full page path, so that the table's path is full as well.
    return PathsFor(folder, html);
}

}  // namespace

std::optional<ReportPaths> PathsFromArguments(const std::vector<std::wstring>& arguments,
                                              const std::wstring& programFolder)
{
    if (arguments.size() > 3)
        return std::nullopt;
    const std::wstring folder = arguments.size() >= 2 ? TypedFolder(arguments[1]) : programFolder;
    if (folder.empty())
        return std::nullopt;
    const std::wstring html = arguments.size() == 3 ? arguments[2] : JoinPath(folder, kDefaultReportName);
    return PathsFor(folder, html);
}

ClassResults ReadClass(const std::wstring& folder)
{
    ClassReading reading(folder);
    const std::vector<FolderEntry> files = FilesMatching(folder, StatisticsFilePattern(), IsStatisticsFileName);
    const std::span<const FolderEntry> all(files);
    for (std::size_t first = 0; first < all.size(); first += kStatisticsTextsReadAtOnce)
        reading.Read(all.subspan(first, std::min(kStatisticsTextsReadAtOnce, all.size() - first)));
    reading.JoinClassListOf();
    return std::move(reading).Gathered();
}

void WriteReports(const ReportPaths& paths, const ClassResults& results)
{
    // The table first: it is the one a spreadsheet holds open, and when it cannot be
    // replaced the page stays as it was too.
    ReportWriter writer;
    writer.Write(paths.csv, [&](Utf8Out& table) { ComposeCsvReport(table, results); });
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    const LearnerRows rows = RowsOf(results);
    const PageLinks links = LinksOf(paths.html);
    // The tests' pages before the page that links them.
    MakeTestPagesFolder(paths.testPages);
    for (std::size_t index = 0; index < results.testNames.size(); ++index) {
        writer.Write(paths.testPages + TestPageName(index),
                     [&](Utf8Out& page) { ComposeTestPage(page, results, rows, index, now, links); });
    }
    // Composed while the tests' pages are written; the pages past the class's tests go
    // once the others are in place.
    writer.WriteLast(
        paths.html, [&](Utf8Out& page) { ComposeHtmlReport(page, results, rows, paths.folder, now, links); },
        [&] { RemovePagesFrom(paths.testPages, results.testNames.size()); });
    writer.Wait();
}

std::wstring DoneText(const ReportPaths& paths, const ClassResults& results)
{
    std::wstring text = L"Журнал класса: " + paths.html + L"\r\nСтраницы тестов: " + paths.testPages +
                        L"\r\nТаблица для электронных таблиц: " + paths.csv +
                        L"\r\nПрочитано учеников: " + DecimalText(results.learners.size()) +
                        L", тестов: " + DecimalText(results.testNames.size()) + L".\r\n";
    if (!results.unread.empty())
        text += L"Не удалось прочитать файлов: " + DecimalText(results.unread.size()) + L" (они перечислены в журнале).\r\n";
    if (!results.setAside.empty())
        text += L"Отложенных файлов истории, которые стоит проверить: " + DecimalText(results.setAside.size()) +
                L" (они перечислены в журнале).\r\n";
    return text;
}

std::vector<std::wstring> ClassFoldersOf(const std::wstring& folder)
{
    std::vector<std::wstring> classes;
    if (!FilesMatching(folder, StatisticsFilePattern(), IsStatisticsFileName).empty())
        return classes;
    for (const std::wstring& name : FoldersInFolder(folder)) {
        const std::wstring classFolder = AsFolder(JoinPath(folder, name));
        if (!FilesMatching(classFolder, StatisticsFilePattern(), IsStatisticsFileName).empty() ||
            IsExistingFile(JoinPath(classFolder, kClassListFile)))
            classes.push_back(name);
    }
    std::sort(classes.begin(), classes.end(),
              [](const std::wstring& a, const std::wstring& b) { return CompareRussian(a, b) < 0; });
    return classes;
}

std::wstring SchoolDoneText(const ReportPaths& paths, const std::vector<SchoolClass>& school)
{
    std::wstring text = L"Журнал школы: " + paths.html + L"\r\nКлассов: " + DecimalText(school.size()) + L".\r\n";
    for (const SchoolClass& schoolClass : school)
        text += L"Класс " + schoolClass.name + L": " + paths.folder + schoolClass.name + L"\\" + schoolClass.pageName +
                L", учеников: " + DecimalText(schoolClass.results.learners.size()) + L", тестов: " +
                DecimalText(schoolClass.results.testNames.size()) + L".\r\n";
    return text;
}

std::wstring UnreadLine(const std::wstring& folder, const UnreadFile& file)
{
    const wchar_t* what = IsSameName(file.fileName, kClassListFile) ? L"список класса" : L"файл статистики";
    return L"Gradebook: не удается прочитать " + std::wstring(what) + L" \"" + JoinPath(folder, file.fileName) + L"\". " +
           std::wstring(TroubleText(file.trouble)) + L". " + file.systemText;
}

std::wstring NotWrittenLine(const ReportPaths& paths, const CError& error)
{
    return L"Gradebook: журнал не записан в \"" + paths.html + L"\" и \"" + paths.csv + L"\": " + error.GetFullText();
}

namespace {

// One class: its page and table; false when they could not be written, which is said.
bool ReportClass(const ReportPaths& paths, ClassResults& results, const std::map<std::wstring, TestKey>& keys)
{
    results.testKeys = keys;
    for (const UnreadFile& file : results.unread)
        PrintError(UnreadLine(paths.folder, file));
    try {
        WriteReports(paths, results);
        return true;
    } catch (const CError& error) {
        PrintError(NotWrittenLine(paths, error));
        return false;
    }
}

// Every class folder gets its own reports, and the school's page lists them all.
GradebookStatus RunSchool(const ReportPaths& paths, const std::vector<std::wstring>& classFolders)
{
    const std::map<std::wstring, TestKey> keys = ReadTestKeys(TestsFolderIn(GetExecutableFolder()));
    std::vector<SchoolClass> school;
    bool allWritten = true;
    bool allRead = true;
    for (const std::wstring& name : classFolders) {
        const std::wstring folder = AsFolder(JoinPath(paths.folder, name));
        const ReportPaths classPaths = *PathsFor(folder, JoinPath(folder, kDefaultReportName));
        SchoolClass schoolClass{name, ReadClass(folder), kDefaultReportName};
        allWritten = ReportClass(classPaths, schoolClass.results, keys) && allWritten;
        allRead = allRead && schoolClass.results.unread.empty();
        school.push_back(std::move(schoolClass));
    }
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    try {
        ReportWriter writer;
        writer.Write(paths.html, [&](Utf8Out& page) { ComposeSchoolReport(page, school, paths.folder, now); });
        writer.Wait();
    } catch (const CError& error) {
        PrintError(L"Gradebook: журнал школы не записан в \"" + paths.html + L"\": " + error.GetFullText());
        return GradebookStatus::ReportNotWritten;
    }
    WriteStandardText(STD_OUTPUT_HANDLE, SchoolDoneText(paths, school));
    if (HasConsoleOfItsOwn())
        OpenInBrowser(paths.html);
    if (!allWritten)
        return GradebookStatus::ReportNotWritten;
    return allRead ? GradebookStatus::AllRead : GradebookStatus::SomeUnread;
}

}  // namespace

GradebookStatus RunGradebook(const std::vector<std::wstring>& arguments)
{
    try {
        const std::optional<ReportPaths> paths = ResolvedPaths(arguments);
        if (!paths) {
            WriteStandardText(STD_OUTPUT_HANDLE, std::wstring(kGradebookUsage));
            return GradebookStatus::UsageShown;
        }
        if (const std::vector<std::wstring> classes = ClassFoldersOf(paths->folder); !classes.empty())
            return RunSchool(*paths, classes);
        ClassResults results = ReadClass(paths->folder);
        if (!ReportClass(*paths, results, ReadTestKeys(TestsFolderIn(GetExecutableFolder()))))
            return GradebookStatus::ReportNotWritten;
        WriteStandardText(STD_OUTPUT_HANDLE, DoneText(*paths, results));
        if (HasConsoleOfItsOwn())
            OpenInBrowser(paths->html);
        return results.unread.empty() ? GradebookStatus::AllRead : GradebookStatus::SomeUnread;
    } catch (const CError& error) {
        PrintError(L"Gradebook: журнал не записан: " + error.GetFullText());
        return GradebookStatus::ReportNotWritten;
    }
}
