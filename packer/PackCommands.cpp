/*
 * Carries out one command of Testpack from parsed arguments to exit status: packing, unpacking,
 * importing, exporting or printing a test. RunTestpack parses the arguments, RunCommand makes the
 * folder a dropped file needs and turns a failure into a message and a status, and RunVerb picks
 * the function that does the work. Each of these reads its whole source, checks or converts it in
 * memory and replaces the target as its last step, so a refused source leaves an existing target
 * as it was. Failures travel as CError and gain the name of the file concerned on the way up.
 */
#include "packer/PackCommands.h"

#include <windows.h>

#include <cstdint>
#include <random>
#include <utility>

#include "common/Cipher.h"
#include "common/ConsoleText.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/Folders.h"
#include "common/Numbers.h"
#include "common/WholeFile.h"
#include "common/TextEncoding.h"
#include "model/TestFileRules.h"
#include "packer/CheckMessages.h"
#include "packer/GiftWriter.h"
#include "packer/PictureProbe.h"
#include "packer/PrintPage.h"
#include "packer/QuestionHeight.h"
#include "packer/QuestionBank.h"
#include "packer/SourceText.h"
#include "packer/TestWarnings.h"
#include "packer/XmlMistakes.h"
#include "xml/XmlEnumerator.h"

namespace {


// Runs one step of a command; its failure is raised again after the words that say
// what the step was about.
template <class Step>
auto RunPrefixingFailure(const std::wstring& context, Step step)
{
    // Catches CError alone; other exceptions, such as std::bad_alloc, pass through without the
    // prefix. The return type is deduced by value, so a step that yields a reference hands back a
    // copy.
    try {
        return step();
    } catch (const CError& error) {
        Refuse(context + error.GetFullText());
    }
}

template <class Step>
auto RunNamingFileInFailure(const std::wstring& path, Step step)
{
    // An empty text makes FileMessage give just the prefix, so a failure "X" while reading a.xml
    // is raised again as: файл "a.xml": X.
    return RunPrefixingFailure(FileMessage(path, std::wstring()), step);
}

// Where the text stops being XML and why, when the scan found it: the parser's own
// message then adds nothing a teacher can use (some parsers give only "error" and line 0),
// and it is given only for a mistake the scan does not know.
void LoadSource(XmlEnumerator& enumerator, const std::wstring& text, const SourceScan& scan)
{
    try {
        enumerator.LoadText(text);
    } catch (const CError& error) {
        // With places hidden the scan is a default one that looked at no text, so a failure falls
        // through to the parser's own message.
        if (const std::optional<XmlMistake>& mistake = scan.mistake)
            Refuse(L"разбор XML не удался: " + PositionPrefix(mistake->at) + mistake->description);
        Refuse(L"разбор XML не удался: " + error.GetFullText());
    }
}

// The "Name" of a test file, or nothing when it cannot be read as a test.
std::optional<std::wstring> ReadTestName(const std::wstring& path)
{
    try {
        XmlEnumerator enumerator;
        enumerator.Load(path);
        XmlElement root;
        // A null root stands for a document without a root element, so CheckTestElement judges
        // that case too. An empty result from it means there is no objection, and the name is read
        // then.
        if (!CheckTestElement(enumerator.GetRoot(root) ? &root : nullptr))
            return root.GetAttribute(kNameAttribute);
    } catch (const CError&) {
    }
    // Reached both after an objection of CheckTestElement and after a swallowed CError: a stray or
    // damaged file in the folder must not stop the packing of another test.
    return std::nullopt;
}

// Other test files in the target's folder that bear the same "Name": the statistics
// keep one history per name.
std::vector<std::wstring> NamesakeWarnings(const TestOutline& outline, const std::wstring& target)
{
    std::vector<std::wstring> warnings;
    const std::wstring folder = FolderOfPath(target);
    for (const FolderEntry& file : FilesInFolder(folder, kTestFilePattern)) {
        const std::wstring path = JoinPath(folder, file.name);
        // Packing again over an existing target would otherwise find the older copy of the same
        // test and warn about it.
        if (IsSameName(path, target))
            continue;
        // An empty optional never equals a string, so files that could not be read as tests drop
        // out here without a check of their own.
        if (ReadTestName(path) == outline.name)
            warnings.push_back(PositionPrefix(outline.at) + L"у теста " + Quoted(path) + L" то же название " +
                               Quoted(outline.name) +
                               L": оба теста пишут в одну историю, и число вопросов в ней будет меняться с каждым "
                               L"пройденным из них (в этом тесте " +
                               CountWithNoun(static_cast<std::int64_t>(outline.questions.size()), L"вопрос",
                                             L"вопроса", L"вопросов") +
                               L")");
    }
    return warnings;
}

// What the checks hand to PackText: the outline to count from, the warnings still without a file
// name, and the text that is to be enciphered.
struct CheckedTest {
    TestOutline outline;
    std::vector<std::wstring> warnings;
    // The source without its comments, which the program's loader would refuse.
    std::wstring text;
};

// The scan finds the lines and columns of a source the teacher wrote; a text the program
// made itself has none to show.
CheckedTest CheckTestText(const std::wstring& source, const std::wstring& target, SourcePlaces places,
                          const QuestionNaming& naming)
{
    const SourceScan scan = places == SourcePlaces::Shown ? ScanSource(source) : SourceScan{};
    // The comments go before the parse, so the text that is checked is the very text that gets
    // packed. The scan was made of the source as written, comments included, so its places are
    // those the teacher sees in an editor.
    CheckedTest checked{{}, {}, WithoutComments(source, scan)};
    XmlEnumerator enumerator;
    LoadSource(enumerator, checked.text, scan);
    checked.outline = ReadTestOutline(enumerator, scan, naming);
    // Refusals come before the warnings are gathered, so a refused test raises its error and
    // yields no warnings.
    RefuseUnanswerableQuestions(checked.outline, naming);
    // About the whole test: before the warnings about its parts.
    checked.warnings = NamesakeWarnings(checked.outline, target);
    // The target's folder becomes the program's Tests folder, where the pictures are looked for.
    for (std::wstring& warning : FindWarnings(checked.outline, FolderOfPath(target), ProbePicture, WindowHeightRule(), naming))
        checked.warnings.push_back(std::move(warning));
    return checked;
}

// Encodes the text and decodes it again to prove that nothing was lost: a lone surrogate has no
// UTF-8 form, so it cannot come back as it was and the text is refused. With withBom set, the
// comparison relies on Utf8ToText dropping the mark again.
std::string Utf8Whole(const std::wstring& text, bool withBom)
{
    std::string bytes = TextToUtf8(text, withBom);
    if (Utf8ToText(bytes) != text)
        Refuse(L"в тексте есть знаки, которые нельзя без потерь записать в UTF-8 (одиночные суррогаты UTF-16)");
    return bytes;
}

// The text as UTF-8 with a byte-order mark; a text that UTF-8 cannot hold is refused
// naming the file it came from.
void WriteUtf8Source(const std::wstring& text, const std::wstring& from, const std::wstring& target)
{
    // The encoding is finished before the target is opened for replacement, and it is blamed on
    // the file the text came from; a failure to write is blamed on the target.
    const std::string bytes = RunNamingFileInFailure(from, [&] { return Utf8Whole(text, true); });
    RunNamingFileInFailure(target, [&] { ReplaceFileContent(target, bytes.data(), static_cast<DWORD>(bytes.size())); });
}

BankFormat FormatOfBank(std::optional<BankFormat> format, const std::wstring& text)
{
    // A format given on the command line wins without a look at the text; guessing is left for
    // when none was given, and a text that shows neither format is refused.
    if (format)
        return *format;
    if (const std::optional<BankFormat> shown = GuessBankFormat(text))
        return *shown;
    Refuse(L"не видно, Aiken это или GIFT: нет ни строк «ANSWER:», ни «{» перед ответами; "
           L"укажите формат: --format aiken или --format gift");
}

// The name the teacher gives, else the one the bank carries, else the file's.
std::wstring ImportedTestName(const std::optional<std::wstring>& given, const std::wstring& source,
                              const QuestionBank& bank)
{
    // Presence alone counts: a given name that is empty is still taken and does not fall back to
    // the bank's.
    if (given)
        return *given;
    const std::wstring* carried = FindBankAttribute(bank.test, kNameAttribute);
    return carried ? *carried : NameOfSource(source);
}

QuestionBank ReadBank(const std::wstring& source, std::optional<BankFormat> format, const WarningSink& warn)
{
    const BankText decoded = RunNamingFileInFailure(source, [&] { return DecodeBankText(ReadFileBytes(source)); });
    // Told before the questions are read, so that the notice about the encoding appears even when
    // the bank is then refused, perhaps because of wrongly decoded characters.
    if (decoded.fromWindows1251)
        warn(FileMessage(source, L"текст не в UTF-8; он прочитан в кодировке Windows-1251 (кириллица)"));
    // The format is settled inside the step, so a refusal to guess it names the file as well.
    const QuestionBank bank =
        RunNamingFileInFailure(source, [&] { return ReadQuestionBank(FormatOfBank(format, decoded.text), decoded.text); });
    for (const std::wstring& warning : bank.warnings)
        warn(FileMessage(source, warning));
    return bank;
}

// A source's comments go as packing drops them; a test file has none.
TestOutline ReadTestTextOutline(const std::wstring& text)
{
    // Scanned twice on purpose: the first scan finds the comments to drop, the second describes
    // the text that the enumerator has loaded. Unlike CheckTestText, this neither refuses
    // unanswerable questions nor gathers warnings.
    const std::wstring bare = WithoutComments(text, ScanSource(text));
    XmlEnumerator enumerator;
    enumerator.LoadText(bare);
    return ReadTestOutline(enumerator, ScanSource(bare));
}

// A file dropped on the program: its Tests folder is made when it is not there yet.
void PrepareDroppedTarget(const std::wstring& testsFolder)
{
    // A folder that is already there makes CreateDirectoryW fail with ERROR_ALREADY_EXISTS, which
    // counts as success here. It creates the last folder of the path alone, so the parent must
    // exist.
    if (!CreateDirectoryW(testsFolder.c_str(), nullptr))
        CheckLastError(GetLastError() == ERROR_ALREADY_EXISTS);
}

void ReportWarning(const std::wstring& warning)
{
    WriteStandardLine(STD_ERROR_HANDLE, L"Testpack: предупреждение: " + warning);
}

void WriteOutputLine(const std::wstring& line) { WriteStandardLine(STD_OUTPUT_HANDLE, line); }

// Writes the line that tells what was made.
void RunVerb(const Command& command)
{
    // Import, export and print send their warnings to ReportWarning as they arise, so these appear
    // even if the command fails later. The calls are nested as arguments, so the work is finished
    // before its result line is written.
    switch (command.verb) {
    case Verb::Unpack:
        UnpackTest(command.source, command.target);
        return;
    case Verb::Print:
        WriteOutputLine(PrintedLine(command.target, PrintTest(command.source, command.target, command.variants, ReportWarning)));
        return;
    case Verb::Export:
        WriteOutputLine(ExportedLine(command.target, ExportTest(command.source, command.target, ReportWarning)));
        return;
    case Verb::Import:
    case Verb::ImportDropped:
        WriteOutputLine(ImportedLine(command.target, ImportBank(command, ReportWarning)));
        return;
    case Verb::Pack:
    case Verb::PackDropped: {
        // Packing returns its warnings in the report instead, so they are printed after the target
        // has been written, and ahead of the result line.
        const PackReport report = PackTest(command.source, command.target);
        for (const std::wstring& warning : report.warnings)
            ReportWarning(warning);
        WriteOutputLine(PackedLine(command.target, report));
        return;
    }
    }
}

bool IsDropped(Verb verb) { return verb == Verb::PackDropped || verb == Verb::ImportDropped; }

TestpackStatus RunCommand(const Command& command)
{
    try {
        if (IsDropped(command.verb)) {
            // Must come before RunVerb: the checks list the test files in this folder, and the
            // target is written into it.
            const std::wstring testsFolder = FolderOfPath(command.target);
            RunNamingFileInFailure(testsFolder, [&] { PrepareDroppedTarget(testsFolder); });
        }
        RunVerb(command);
        return TestpackStatus::Done;
    } catch (const CError& error) {
        WriteStandardLine(STD_ERROR_HANDLE, L"Testpack: ошибка: " + error.GetFullText());
        return TestpackStatus::Failed;
    }
}

}  // namespace


std::wstring FileMessage(const std::wstring& path, const std::wstring& text)
{
    return L"файл \"" + path + L"\": " + text;
}

std::wstring PackedLine(const std::wstring& target, const PackReport& report)
{
    return L"Testpack: записан тест " + Quoted(target) + L": " +
           CountWithNoun(static_cast<std::int64_t>(report.questions), L"вопрос", L"вопроса", L"вопросов") + L", " +
           CountWithNoun(static_cast<std::int64_t>(report.pictures), L"картинка", L"картинки", L"картинок");
}

PackReport PackText(const std::wstring& text, const std::wstring& source, const std::wstring& target,
                    SourcePlaces places, const QuestionNaming& naming)
{
    CheckedTest checked = RunNamingFileInFailure(source, [&] { return CheckTestText(text, target, places, naming); });
    // The counts come from the outline, since the text itself is about to be enciphered in place.
    PackReport report{{}, checked.outline.questions.size(), CountPictures(checked.outline)};
    for (const std::wstring& warning : checked.warnings)
        report.warnings.push_back(FileMessage(source, warning));
    EncipherText(checked.text);
    RunNamingFileInFailure(target, [&] {
        // The file holds the enciphered wchar_t units as they lie in memory, with no mark before
        // them. The size is in bytes: at two bytes a unit on Windows, 1000 units make 2000 bytes.
        ReplaceFileContent(target, checked.text.data(), static_cast<DWORD>(checked.text.size() * sizeof(wchar_t)));
    });
    return report;
}

PackReport PackTest(const std::wstring& source, const std::wstring& target)
{
    return PackText(RunNamingFileInFailure(source, [&] { return DecodeSourceText(ReadFileBytes(source)); }), source,
                    target, SourcePlaces::Shown, QuestionPlace);
}

// The checks of PackTest without writing anything. The target need not exist; its folder is where
// namesakes and pictures are looked for. Neither the warnings nor a refusal are prefixed with a
// file name here.
std::vector<std::wstring> CheckTestSource(const std::wstring& text, const std::wstring& target)
{
    return CheckTestText(text, target, SourcePlaces::Shown, QuestionPlace).warnings;
}

void WriteSourceText(const std::wstring& text, const std::wstring& target) { WriteUtf8Source(text, target, target); }

BankReport ImportBank(const Command& command, const WarningSink& warn)
{
    const QuestionBank bank = ReadBank(command.source, command.format, warn);
    const std::wstring name = ImportedTestName(command.name, command.source, bank);
    // The composed XML is nothing the teacher has seen, so its lines are hidden and questions are
    // named through the bank instead. The callback holds the bank by reference, which outlives the
    // call.
    const PackReport packed = PackText(ComposeTestXml(name, bank), command.source, command.target, SourcePlaces::Hidden,
                                       [&](std::size_t number) { return BankQuestionName(number, bank); });
    for (const std::wstring& warning : packed.warnings)
        warn(warning);
    return {packed.questions, bank.skipped};
}

std::wstring BankTestText(const std::wstring& source, std::optional<BankFormat> format, const WarningSink& warn)
{
    const QuestionBank bank = ReadBank(source, format, warn);
    // No name can be given on this path, so the bank's own or the file's is used. The XML is
    // returned unchecked; the checks run when it is packed.
    return ComposeTestXml(ImportedTestName(std::nullopt, source, bank), bank);
}

std::wstring ImportedLine(const std::wstring& target, const BankReport& report)
{
    return L"Testpack: записан тест " + Quoted(target) + L": вопросов взято: " + DecimalText(report.questions) +
           L", пропущено: " + DecimalText(report.skipped);
}

BankReport ExportTest(const std::wstring& source, const std::wstring& target, const WarningSink& warn)
{
    return ExportTestText(RunNamingFileInFailure(source, [&] { return ReadEncipheredFile(source); }), source, target, warn);
}

BankReport ExportTestText(const std::wstring& text, const std::wstring& source, const std::wstring& target,
                          const WarningSink& warn)
{
    const TestOutline outline = RunNamingFileInFailure(source, [&] { return ReadTestTextOutline(text); });
    const GiftText gift = WriteGift(outline);
    for (const std::wstring& warning : gift.warnings)
        warn(FileMessage(source, warning));
    // Refused before the target is touched, and after the warnings, which by then have told why
    // each question was left out.
    if (gift.written == 0)
        Refuse(FileMessage(source, L"ни один вопрос теста нельзя записать в GIFT; файл не записан"));
    const std::string bytes = RunNamingFileInFailure(source, [&] { return Utf8Whole(gift.text, false); });
    RunNamingFileInFailure(target, [&] { ReplaceFileContent(target, bytes.data(), static_cast<DWORD>(bytes.size())); });
    // WriteGift adds exactly one warning for each question it passes over, so their number is the
    // number skipped: 10 questions with 2 warnings give 8 and 2.
    return {gift.written, gift.warnings.size()};
}

std::wstring ExportedLine(const std::wstring& target, const BankReport& report)
{
    return L"Testpack: записан файл GIFT " + Quoted(target) + L": вопросов: " + DecimalText(report.questions) +
           L", пропущено: " + DecimalText(report.skipped);
}

PrintReport PrintTest(const std::wstring& source, const std::wstring& target, std::size_t variants,
                      const WarningSink& warn)
{
    return PrintTestText(RunNamingFileInFailure(source, [&] { return ReadEncipheredFile(source); }), source, target,
                         variants, warn);
}

PrintReport PrintTestText(const std::wstring& text, const std::wstring& source, const std::wstring& target,
                          std::size_t variants, const WarningSink& warn)
{
    const std::pair<std::wstring, TestKey> test = RunNamingFileInFailure(source, [&] {
        // The check explains what the loader would refuse; the key is read by the loader's rules.
        ReadTestTextOutline(text);
        return ReadTestKeyOfText(WithoutComments(text, ScanSource(text)), FolderOfPath(source));
    });
    // Seeded afresh on each run, so printing the same test again may draw other variants; the
    // answers stay in step because one page is composed from the same draw.
    std::mt19937 engine(std::random_device{}());
    const std::vector<PrintedVariant> drawn = DrawVariants(test.second, variants, engine);
    if (const std::optional<std::wstring> alike = AlikeVariantsWarning(drawn))
        warn(FileMessage(source, *alike));
    const std::string page = ComposePrintPage(test.first, test.second, drawn);
    RunNamingFileInFailure(target, [&] { ReplaceFileContent(target, page.data(), static_cast<DWORD>(page.size())); });
    // The number of questions is read off the first variant; the test for an empty draw keeps
    // front() from being called on an empty vector.
    return {drawn.size(), drawn.empty() ? 0 : drawn.front().size()};
}

std::wstring PrintedLine(const std::wstring& target, const PrintReport& report)
{
    // The first form is «вопросу» because «по» takes the dative with one: «по 1 вопросу», but «по
    // 5 вопросов».
    return L"Testpack: записана страница для печати " + Quoted(target) + L": " +
           CountWithNoun(static_cast<std::int64_t>(report.variants), L"вариант", L"варианта", L"вариантов") + L" по " +
           CountWithNoun(static_cast<std::int64_t>(report.questions), L"вопросу", L"вопроса", L"вопросов") +
           L" и ответы к ним";
}

void UnpackTest(const std::wstring& source, const std::wstring& target)
{
    WriteUtf8Source(RunNamingFileInFailure(source, [&] { return ReadEncipheredFile(source); }), source, target);
}

TestpackStatus RunTestpack(const std::vector<std::wstring>& arguments)
{
    const std::optional<Command> command = ParseCommand(arguments, TestsFolderIn(GetExecutableFolder()));
    // A dropped path that is not an existing file is answered with the usage text, while the other
    // verbs go on to RunCommand with the source unchecked. The order matters: command is
    // dereferenced after it is known to hold a value.
    if (!command || (IsDropped(command->verb) && !IsExistingFile(command->source))) {
        WriteStandardLine(STD_ERROR_HANDLE, UsageText());
        return TestpackStatus::UsageShown;
    }
    return RunCommand(*command);
}
