#include "packer/PackCommands.h"

#include <windows.h>

#include "common/Cipher.h"
#include "common/ConsoleText.h"
#include "common/Error.h"
#include "common/SafeFile.h"
#include "common/TextEncoding.h"
#include "packer/FileBytes.h"
#include "packer/SourceText.h"
#include "packer/TestCheck.h"
#include "xml/XmlEnumerator.h"

namespace {

void WriteErrorLine(const std::wstring& text) { WriteStandardText(STD_ERROR_HANDLE, text + L"\r\n"); }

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

std::vector<std::wstring> CheckTestText(const std::wstring& text, const std::wstring& target)
{
    XmlEnumerator enumerator;
    Explained(L"разбор XML не удался: ", [&] { enumerator.LoadText(text); });
    // The target's folder becomes the program's Tests folder, where the pictures are looked for.
    return FindWarnings(ReadTestOutline(enumerator), FolderOfPath(target), IsExistingFile);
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

std::optional<Command> ParseCommand(const std::vector<std::wstring>& arguments)
{
    if (arguments.size() != 3)
        return std::nullopt;
    if (arguments[0] == L"pack")
        return Command{Verb::Pack, arguments[1], arguments[2]};
    if (arguments[0] == L"unpack")
        return Command{Verb::Unpack, arguments[1], arguments[2]};
    return std::nullopt;
}

std::wstring UsageText()
{
    return L"Использование:\r\n"
           L"  Testpack pack ИСХОДНИК.xml ТЕСТ.tst\r\n"
           L"      проверяет тест в XML (UTF-8 или UTF-16LE) и записывает его файлом теста;\r\n"
           L"      картинки ищутся относительно папки файла теста (это папка Tests программы)\r\n"
           L"  Testpack unpack ТЕСТ.tst ИСХОДНИК.xml\r\n"
           L"      записывает файл теста обратно в XML (UTF-8) для правки\r\n"
           L"Код завершения: 0 - готово, 1 - неверная командная строка, 2 - ошибка.";
}

std::wstring FileMessage(const std::wstring& path, const std::wstring& text)
{
    return L"файл \"" + path + L"\": " + text;
}

std::vector<std::wstring> PackTest(const std::wstring& source, const std::wstring& target)
{
    std::wstring text = AboutFile(source, [&] { return DecodeSourceText(ReadFileBytes(source)); });
    std::vector<std::wstring> warnings = AboutFile(source, [&] { return CheckTestText(text, target); });
    for (std::wstring& warning : warnings)
        warning = FileMessage(source, warning);
    EncipherText(text);
    AboutFile(target, [&] {
        ReplaceFileContent(target, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)));
    });
    return warnings;
}

void UnpackTest(const std::wstring& source, const std::wstring& target)
{
    const std::string bytes = AboutFile(source, [&] { return Utf8ForEditing(ReadEncipheredFile(source)); });
    AboutFile(target, [&] { ReplaceFileContent(target, bytes.data(), static_cast<DWORD>(bytes.size())); });
}

int RunTestpack(const std::vector<std::wstring>& arguments)
{
    const std::optional<Command> command = ParseCommand(arguments);
    if (!command) {
        WriteErrorLine(UsageText());
        return 1;
    }
    try {
        if (command->verb == Verb::Pack)
            ReportWarnings(PackTest(command->source, command->target));
        else
            UnpackTest(command->source, command->target);
        return 0;
    } catch (const CError& error) {
        WriteErrorLine(L"Testpack: ошибка: " + error.GetFullText());
        return 2;
    }
}
