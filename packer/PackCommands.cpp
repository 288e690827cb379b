#include "packer/PackCommands.h"

#include <windows.h>

#include <cstdint>

#include "common/Cipher.h"
#include "common/ConsoleText.h"
#include "common/Error.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/Numbers.h"
#include "common/SafeFile.h"
#include "common/TextEncoding.h"
#include "model/PictureFile.h"
#include "model/ScreenLayout.h"
#include "model/TestFileRules.h"
#include "model/TextMeasure.h"
#include "packer/SourceText.h"
#include "packer/TestCheck.h"
#include "packer/XmlMistakes.h"
#include "xml/XmlEnumerator.h"

namespace {

void WriteErrorLine(const std::wstring& text) { WriteStandardText(STD_ERROR_HANDLE, text + L"\r\n"); }

void WriteOutputLine(const std::wstring& text) { WriteStandardText(STD_OUTPUT_HANDLE, text + L"\r\n"); }

// The names of the test files in a folder, in the order of the directory search.
std::vector<std::wstring> TestFilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry = {};
    CFindFileWrap search(FindFirstFileW(JoinPath(folder, L"*.tst").c_str(), &entry));
    if (search.Get() == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(entry.cFileName);
    } while (FindNextFileW(search.Get(), &entry));
    return names;
}

// Runs one step of a command; its failure is raised again after the words that say
// what the step was about.
template <class Step>
auto Explained(const std::wstring& context, Step step)
{
    try {
        return step();
    } catch (const CError& error) {
        throw CError(context + error.GetFullText(), std::wstring());
    }
}

template <class Step>
auto AboutFile(const std::wstring& path, Step step)
{
    return Explained(FileMessage(path, std::wstring()), step);
}

bool IsExistingFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

PictureFacts ProbePicture(const std::wstring& path)
{
    if (!IsExistingFile(path))
        return {PictureFacts::Kind::Missing};
    try {
        const SIZE size = ReadPictureSize(path);
        const CGdiObject bitmap = LoadPicture(path);
        return {PictureFacts::Kind::Bitmap, static_cast<int>(size.cy)};
    } catch (const CError& error) {
        return {PictureFacts::Kind::NotABitmap, 0, error.GetFullText()};
    }
}

QuestionHeightRule ClientHeightRule(int clientWidth)
{
    return [clientWidth](const QuestionOutline& question, const std::vector<int>& pictureHeights) {
        CMemoryDC dc(nullptr);
        std::vector<AnswerContent> contents;
        for (std::size_t index = 0; index < question.answers.size(); ++index)
            contents.push_back({question.answers[index].text, {0, pictureHeights[index]}});
        QuestionMeasures measured = MeasureQuestion(dc.Get(), GetStockObject(SYSTEM_FIXED_FONT),
                                                    GetStockObject(SYSTEM_FONT), question.text, contents);
        // Only the heights of the counter lines and of the "Ответить" button's caption
        // count here, and every text of a font is as high as any other.
        ScreenMeasures screen;
        screen.question = &measured;
        {
            const CSelection counterFont(dc.Get(), GetStockObject(SYSTEM_FONT));
            screen.questionsLine = MeasureLine(dc.Get(), L"0");
        }
        const CSelection buttonFont(dc.Get(), GetStockObject(SYSTEM_FIXED_FONT));
        screen.answerButtonCaption = MeasureLine(dc.Get(), L"0");
        return LayOutScreen(screen, clientWidth).bottom;
    };
}

// A window maximised on the smallest screen: its frame around the client area, and the
// caption and the menu bar above it.
QuestionHeightRule WindowHeightRule()
{
    const int border = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    const int frame = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                      2 * (GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER));
    const QuestionHeightRule client = ClientHeightRule(kSmallestScreenWidth - 2 * border);
    return [client, frame](const QuestionOutline& question, const std::vector<int>& pictureHeights) {
        return AddClamped(client(question, pictureHeights), frame);
    };
}

namespace {

// The parser's own message, led by where the text stops being XML when that can be found.
void LoadSource(XmlEnumerator& enumerator, const std::wstring& text)
{
    try {
        enumerator.LoadText(text);
    } catch (const CError& error) {
        std::wstring message = L"разбор XML не удался: ";
        if (const std::optional<XmlMistake> mistake = FindXmlMistake(text))
            message += L"строка " + CountText(mistake->line) + L", столбец " + CountText(mistake->column) + L": " +
                       mistake->description + L". Сообщение разбора: ";
        throw CError(message + error.GetFullText(), std::wstring());
    }
}

// The "Name" of a test file, or nothing when it cannot be read as a test.
std::optional<std::wstring> ReadTestName(const std::wstring& path)
{
    try {
        XmlEnumerator enumerator;
        enumerator.Load(path);
        XmlElement root;
        if (!CheckTestElement(enumerator.GetRoot(root) ? &root : nullptr))
            return root.GetAttribute(L"Name");
    } catch (const CError&) {
    }
    return std::nullopt;
}

// Other test files in the target's folder that bear the same "Name": the statistics
// keep one history per name.
std::vector<std::wstring> NamesakeWarnings(const TestOutline& outline, const std::wstring& target)
{
    std::vector<std::wstring> warnings;
    const std::wstring folder = FolderOfPath(target);
    for (const std::wstring& file : TestFilesIn(folder)) {
        const std::wstring path = JoinPath(folder, file);
        if (CompareStringOrdinal(path.c_str(), -1, target.c_str(), -1, TRUE) == CSTR_EQUAL)
            continue;
        if (ReadTestName(path) == outline.name)
            warnings.push_back(L"у теста " + Quoted(path) + L" то же название " + Quoted(outline.name) +
                               L": оба теста пишут в одну историю, и число вопросов в ней будет меняться с каждым "
                               L"пройденным из них (в этом тесте вопросов: " + CountText(outline.questions.size()) + L")");
    }
    return warnings;
}

struct CheckedTest {
    TestOutline outline;
    std::vector<std::wstring> warnings;
};

CheckedTest CheckTestText(const std::wstring& text, const std::wstring& target)
{
    XmlEnumerator enumerator;
    LoadSource(enumerator, text);
    CheckedTest checked{ReadTestOutline(enumerator)};
    // The target's folder becomes the program's Tests folder, where the pictures are looked for.
    checked.warnings = FindWarnings(checked.outline, FolderOfPath(target), ProbePicture, WindowHeightRule());
    for (std::wstring& warning : NamesakeWarnings(checked.outline, target))
        checked.warnings.push_back(std::move(warning));
    return checked;
}

std::string Utf8ForEditing(const std::wstring& text)
{
    std::string bytes = TextToUtf8(text, true);
    if (Utf8ToText(bytes) != text)
        throw CError(L"в тексте есть знаки, которые нельзя без потерь записать в UTF-8 (одиночные суррогаты UTF-16)",
                     std::wstring());
    return bytes;
}

void ReportWarnings(const std::vector<std::wstring>& warnings)
{
    for (const std::wstring& warning : warnings)
        WriteErrorLine(L"Testpack: предупреждение: " + warning);
}

}  // namespace

std::optional<Command> ParseCommand(const std::vector<std::wstring>& arguments, const std::wstring& testsFolder)
{
    if (arguments.size() == 1)
        return Command{Verb::PackDropped, arguments[0], DroppedTestTarget(arguments[0], testsFolder)};
    if (arguments.size() != 3)
        return std::nullopt;
    if (arguments[0] == L"pack")
        return Command{Verb::Pack, arguments[1], arguments[2]};
    if (arguments[0] == L"unpack")
        return Command{Verb::Unpack, arguments[1], arguments[2]};
    return std::nullopt;
}

std::wstring DroppedTestTarget(const std::wstring& source, const std::wstring& testsFolder)
{
    const std::size_t nameStart = source.find_last_of(L"\\/:");
    std::wstring name = nameStart == std::wstring::npos ? source : source.substr(nameStart + 1);
    if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot != 0)
        name.erase(dot);
    return testsFolder + name + L".tst";
}

std::wstring UsageText()
{
    return L"Использование:\r\n"
           L"  Testpack pack ИСХОДНИК.xml ТЕСТ.tst\r\n"
           L"      проверяет тест в XML (UTF-8 или UTF-16LE) и записывает его файлом теста;\r\n"
           L"      картинки ищутся относительно папки файла теста (это папка Tests программы)\r\n"
           L"  Testpack ИСХОДНИК.xml\r\n"
           L"      то же, в папку Tests рядом с Testpack.exe, под именем исходника с расширением .tst\r\n"
           L"      (так упаковывается файл, перетащенный на Testpack.exe)\r\n"
           L"  Testpack unpack ТЕСТ.tst ИСХОДНИК.xml\r\n"
           L"      записывает файл теста обратно в XML (UTF-8) для правки\r\n"
           L"Код завершения: 0 - готово, 1 - неверная командная строка, 2 - ошибка.";
}

std::wstring FileMessage(const std::wstring& path, const std::wstring& text)
{
    return L"файл \"" + path + L"\": " + text;
}

std::wstring PackedLine(const std::wstring& target, const PackReport& report)
{
    return L"Testpack: записан тест " + Quoted(target) + L": вопросов: " + CountText(report.questions) +
           L", картинок: " + CountText(report.pictures);
}

PackReport PackTest(const std::wstring& source, const std::wstring& target)
{
    std::wstring text = AboutFile(source, [&] { return DecodeSourceText(ReadFileBytes(source)); });
    CheckedTest checked = AboutFile(source, [&] { return CheckTestText(text, target); });
    PackReport report{{}, checked.outline.questions.size(), CountPictures(checked.outline)};
    for (const std::wstring& warning : checked.warnings)
        report.warnings.push_back(FileMessage(source, warning));
    EncipherText(text);
    AboutFile(target, [&] {
        ReplaceFileContent(target, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)));
    });
    return report;
}

void UnpackTest(const std::wstring& source, const std::wstring& target)
{
    const std::string bytes = AboutFile(source, [&] { return Utf8ForEditing(ReadEncipheredFile(source)); });
    AboutFile(target, [&] { ReplaceFileContent(target, bytes.data(), static_cast<DWORD>(bytes.size())); });
}

namespace {

// A file dropped on the program: its Tests folder is made when it is not there yet.
void PrepareDroppedTarget(const std::wstring& testsFolder)
{
    if (!CreateDirectoryW(testsFolder.c_str(), nullptr))
        CheckLastError(GetLastError() == ERROR_ALREADY_EXISTS);
}

int RunCommand(const Command& command)
{
    try {
        if (command.verb == Verb::Unpack) {
            UnpackTest(command.source, command.target);
            return 0;
        }
        if (command.verb == Verb::PackDropped) {
            const std::wstring testsFolder = FolderOfPath(command.target);
            AboutFile(testsFolder, [&] { PrepareDroppedTarget(testsFolder); });
        }
        const PackReport report = PackTest(command.source, command.target);
        ReportWarnings(report.warnings);
        WriteOutputLine(PackedLine(command.target, report));
        return 0;
    } catch (const CError& error) {
        WriteErrorLine(L"Testpack: ошибка: " + error.GetFullText());
        return 2;
    }
}

}  // namespace

int RunTestpack(const std::vector<std::wstring>& arguments)
{
    const std::optional<Command> command = ParseCommand(arguments, GetExecutableFolder() + L"Tests\\");
    if (!command || (command->verb == Verb::PackDropped && !IsExistingFile(command->source))) {
        WriteErrorLine(UsageText());
        return 1;
    }
    return RunCommand(*command);
}
