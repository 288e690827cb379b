/*
 * Turns the arguments into a Command, or into nothing for whatever mistake they hold. ParseCommand
 * goes by the number of arguments first and by the verb second: import and print have parsers of
 * their own, since options change their count, while the other verbs need exactly three arguments.
 * Those two parsers collect whatever is not an option as a path and leave it to
 * WithSourceAndTarget to check that two are left.
 */
#include "packer/CommandLine.h"

#include <utility>

#include "common/Files.h"
#include "common/Numbers.h"
#include "model/TestFileRules.h"

namespace {

std::optional<BankFormat> FormatNamed(const std::wstring& name)
{
    if (name == L"aiken")
        return BankFormat::Aiken;
    if (name == L"gift")
        return BankFormat::Gift;
    return std::nullopt;
}

// The command with the two paths its options left, or none for any other count.
std::optional<Command> WithSourceAndTarget(Command command, const std::vector<std::wstring>& paths)
{
    // An unknown option lands among the paths and is refused by this count: "a.txt b.tst --fromat
    // gift" leaves four.
    if (paths.size() != 2)
        return std::nullopt;
    command.source = paths[0];
    command.target = paths[1];
    return command;
}

// "import" with its source and target, and the options "--format" and "--name" in any
// place after it, each once.
std::optional<Command> ParseImport(const std::vector<std::wstring>& arguments)
{
    Command command{Verb::Import};
    std::vector<std::wstring> paths;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        const bool isOption = argument == L"--format" || argument == L"--name";
        if (!isOption) {
            paths.push_back(argument);
            continue;
        }
        if (i + 1 == arguments.size())
            return std::nullopt;
        // The value is taken whatever it looks like, so a test can even be named "--format".
        const std::wstring& value = arguments[++i];
        // A repeated option reaches the refusal because its field is already filled; so does a
        // format that FormatNamed does not know.
        if (argument == L"--name" && !command.name)
            command.name = value;
        else if (argument == L"--format" && !command.format && FormatNamed(value))
            command.format = FormatNamed(value);
        else
            return std::nullopt;
    }
    return WithSourceAndTarget(std::move(command), paths);
}

}  // namespace

std::optional<std::size_t> VariantsCount(std::wstring_view text)
{
    const std::optional<std::int32_t> count = ParseDigits(text);
    // The test for less than 1 comes first, so the cast to an unsigned type sees positive counts
    // only.
    if (!count || *count < 1 || static_cast<std::size_t>(*count) > kMostVariants)
        return std::nullopt;
    return static_cast<std::size_t>(*count);
}

namespace {

// "print" with its source and target, and the option "--variants" in any place after it,
// once, with a count of 1 to kMostVariants.
std::optional<Command> ParsePrint(const std::vector<std::wstring>& arguments)
{
    Command command{Verb::Print};
    std::vector<std::wstring> paths;
    // The count is 1 by default, which may also be given, so a flag of its own tells whether the
    // option was met.
    bool counted = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != L"--variants") {
            paths.push_back(arguments[i]);
            continue;
        }
        // The index moves on only when a value follows; a missing value ends as no count, just as
        // 0 or 101 does.
        const std::optional<std::size_t> count = i + 1 < arguments.size() ? VariantsCount(arguments[++i]) : std::nullopt;
        if (counted || !count)
            return std::nullopt;
        command.variants = *count;
        counted = true;
    }
    return WithSourceAndTarget(std::move(command), paths);
}

}  // namespace

std::optional<Command> ParseCommand(const std::vector<std::wstring>& arguments, const std::wstring& testsFolder)
{
    // The count comes before the words: a lone argument is taken as a path even if it reads
    // "import".
    if (arguments.size() == 1) {
        const Verb verb = HasExtension(arguments[0], L".txt") ? Verb::ImportDropped : Verb::PackDropped;
        return Command{verb, arguments[0], DroppedTestTarget(arguments[0], testsFolder)};
    }
    if (!arguments.empty() && arguments[0] == L"import")
        return ParseImport(arguments);
    if (!arguments.empty() && arguments[0] == L"print")
        return ParsePrint(arguments);
    // An empty command line also ends here, so the lines below can index all three arguments.
    if (arguments.size() != 3)
        return std::nullopt;
    if (arguments[0] == L"pack")
        return Command{Verb::Pack, arguments[1], arguments[2]};
    if (arguments[0] == L"unpack")
        return Command{Verb::Unpack, arguments[1], arguments[2]};
    if (arguments[0] == L"export")
        return Command{Verb::Export, arguments[1], arguments[2]};
    return std::nullopt;
}

std::wstring NameOfSource(const std::wstring& source)
{
    // The colon counts as a separator for a path such as "C:bio.xml", whose name starts right
    // after the drive.
    const std::size_t nameStart = source.find_last_of(L"\\/:");
    std::wstring name = nameStart == std::wstring::npos ? source : source.substr(nameStart + 1);
    // The folder is already cut off, so a dot in its name does no harm. Only the last extension
    // goes: "bio.v2.xml" gives "bio.v2", while ".xml" stays whole.
    if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot != 0)
        name.erase(dot);
    return name;
}

std::wstring DroppedTestTarget(const std::wstring& source, const std::wstring& testsFolder)
{
    // Sources that differ only in folder or extension share a target: "a.xml" and "a.txt" lead to
    // the same test file.
    return JoinPath(testsFolder, NameOfSource(source) + kTestFileExtension);
}

std::wstring UsageText()
{
    // The limit of 100 variants is written out here, so a change of kMostVariants has to be
    // repeated in this text.
    return L"Использование:\r\n"
           L"  Testpack pack ИСХОДНИК.xml ТЕСТ.tst\r\n"
           L"      проверяет тест в XML (UTF-8 или UTF-16LE) и записывает его файлом теста;\r\n"
           L"      картинки ищутся относительно папки файла теста (это папка Tests программы)\r\n"
           L"  Testpack ИСХОДНИК.xml\r\n"
           L"      то же, в папку Tests рядом с Testpack.exe, под именем исходника с расширением .tst\r\n"
           L"      (так упаковывается файл, перетащенный на Testpack.exe)\r\n"
           L"  Testpack unpack ТЕСТ.tst ИСХОДНИК.xml\r\n"
           L"      записывает файл теста обратно в XML (UTF-8) для правки\r\n"
           L"  Testpack import БАНК.txt ТЕСТ.tst [--format aiken|gift] [--name \"НАЗВАНИЕ\"]\r\n"
           L"      делает тест из банка вопросов в формате Aiken или GIFT (UTF-8, UTF-16LE или Windows-1251);\r\n"
           L"      формат виден по тексту, название теста - имя файла без расширения\r\n"
           L"  Testpack БАНК.txt\r\n"
           L"      то же, в папку Tests рядом с Testpack.exe (так импортируется перетащенный файл .txt)\r\n"
           L"  Testpack export ТЕСТ.tst БАНК.txt\r\n"
           L"      записывает тест в формате GIFT (UTF-8) для платформ дистанционного обучения\r\n"
           L"  Testpack print ТЕСТ.tst ВАРИАНТЫ.html [--variants N]\r\n"
           L"      записывает страницу для печати на листах A4: N вариантов теста (по умолчанию 1, не больше 100),\r\n"
           L"      вопросы и ответы выбраны и перемешаны по параметрам теста, как в Examdesk, и ответы к каждому варианту\r\n"
           L"Код завершения: 0 - готово, 1 - неверная командная строка, 2 - ошибка.";
}
