/*
 * Carries out the program's commands, from the argument list to the exit status. RunTestpack has
 * the arguments parsed into a Command, and RunCommand runs it and turns a CError raised on the way
 * into a line on the error output. Packing and importing meet in PackText, which checks XML,
 * enciphers it and writes the target; exporting and unpacking start from an enciphered file and
 * end in UTF-8. Reading, checking and converting come before the write, so a source refused by
 * them leaves the target file untouched. Failures are raised again under the name of the file
 * being worked on, source or target.
 */
#include "packer/PackCommands.h"

#include <windows.h>

#include <cstdint>

#include "common/Cipher.h"
#include "common/ConsoleText.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/Numbers.h"
#include "common/WholeFile.h"
#include "common/TextEncoding.h"
#include "model/PictureFile.h"
#include "model/ScreenLayout.h"
#include "model/TestFileRules.h"
#include "model/TextMeasure.h"
#include "packer/GiftWriter.h"
#include "packer/QuestionBank.h"
#include "packer/SourceText.h"
#include "packer/TestCheck.h"
#include "packer/XmlMistakes.h"
#include "xml/XmlEnumerator.h"

namespace {

// Runs one step of a command; its failure is raised again after the words that say
// what the step was about.
template <class Step>
auto RunPrefixingFailure(const std::wstring& context, Step step)
{
    try {
        // The return type is deduced from the step, so one template serves steps that give a value
        // and steps that give nothing.
        return step();
    } catch (const CError& error) {
        Refuse(context + error.GetFullText());
    }
}

template <class Step>
auto RunNamingFileInFailure(const std::wstring& path, Step step)
{
    // With an empty text FileMessage yields just the lead-in, the quoted path and a colon, and the
    // failure's own words follow it.
    return RunPrefixingFailure(FileMessage(path, std::wstring()), step);
}

}  // namespace

// Tells whether the alpha bytes carry any meaning, for pixels of four bytes with alpha last. Alpha
// that is 0 throughout is what a bitmap with an unused fourth byte holds, and 255 throughout is
// fully opaque, so both give false. A mix such as 0 and 255 gives true, and so does a single pixel
// of 128, which sets both flags. No pixels give false.
bool HasTransparentParts(const std::uint8_t* pixels, std::size_t pixelCount)
{
    bool anyOpaque = false;
    bool anyTransparent = false;
    for (std::size_t pixel = 0; pixel < pixelCount; ++pixel) {
        const std::uint8_t alpha = pixels[4 * pixel + 3];
        anyOpaque = anyOpaque || alpha != 0;
        anyTransparent = anyTransparent || alpha != 0xFF;
    }
    return anyOpaque && anyTransparent;
}

namespace {

// The loader keeps a 32-bit picture's pixels as the file has them, alpha bytes included.
bool BitmapHasTransparentParts(const CGdiObject& bitmap)
{
    DIBSECTION section = {};
    // GetObjectW fills a whole DIBSECTION just for a bitmap that is a DIB section; for another
    // kind it returns a smaller size, and there would be no pixel memory to read.
    if (GetObjectW(bitmap.Get(), sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 32 ||
        section.dsBm.bmBits == nullptr)
        return false;
    // Rows of 32-bit pixels need no padding, so width times height covers the pixels as one run.
    // The height is taken without its sign, as a negative one would spoil the count.
    const auto pixelCount = static_cast<std::size_t>(section.dsBm.bmWidth) * std::abs(section.dsBm.bmHeight);
    return HasTransparentParts(static_cast<const std::uint8_t*>(section.dsBm.bmBits), pixelCount);
}

}  // namespace

PictureFacts ProbePicture(const std::wstring& path)
{
    // A missing file is told apart before anything is opened, so that NotABitmap means a file that
    // is there but failed to load, with the loader's message kept as the reason.
    if (!IsExistingFile(path))
        return {PictureFacts::Kind::Missing};
    try {
        const SIZE size = ReadPictureSize(path);
        const CGdiObject bitmap = LoadPicture(path);
        return {PictureFacts::Kind::Bitmap, static_cast<int>(size.cy), std::wstring(), BitmapHasTransparentParts(bitmap)};
    } catch (const CError& error) {
        return {PictureFacts::Kind::NotABitmap, 0, error.GetFullText()};
    }
}

// The rule returned captures the width alone and makes its own memory DC at each call, so it can
// outlive this function and be called repeatedly. The caller must give at least as many picture
// heights as the question has answers, since both are read by the same index. Picture widths are
// passed as 0.
QuestionHeightRule ClientHeightRule(int clientWidth)
{
    return [clientWidth](const QuestionOutline& question, const std::vector<int>& pictureHeights) {
        CMemoryDC dc(nullptr);
        std::vector<AnswerContent> contents;
        for (std::size_t index = 0; index < question.answers.size(); ++index)
            contents.push_back({question.answers[index].text, {0, pictureHeights[index]}});
        QuestionMeasures measured = MeasureQuestion(dc.Get(), GetStockObject(SYSTEM_FIXED_FONT),
                                                    GetStockObject(SYSTEM_FONT), question.text, contents, kDefaultDpi);
        // Only the heights of the counter lines and of the "Ответить" button's caption
        // count here, and every text of a font is as high as any other.
        ScreenMeasures screen;
        // The screen holds a pointer to the measures, so they must stay alive until LayOutScreen
        // has returned.
        screen.question = &measured;
        {
            // The inner block ends this selection before the button's font is selected into the
            // same DC.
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
    // The frame is taken off the width before the layout, because the height depends on the client
    // width, and its own height is added to the result afterwards.
    const SIZE frame = WindowFrameSize();
    const QuestionHeightRule client = ClientHeightRule(kSmallestScreenWidth - frame.cx);
    return [client, frame](const QuestionOutline& question, const std::vector<int>& pictureHeights) {
        return AddClamped(client(question, pictureHeights), frame.cy);
    };
}

namespace {

// The parser's own message, led by where the text stops being XML when that can be
// found; the parser's line and position are then left out, as some parsers give 0.
void LoadSource(XmlEnumerator& enumerator, const std::wstring& text, const SourceScan& scan)
{
    try {
        enumerator.LoadText(text);
    } catch (const CError& error) {
        if (const std::optional<XmlMistake>& mistake = scan.mistake)
            Refuse(L"разбор XML не удался: " + PositionPrefix(mistake->at) + mistake->description +
                   L". Сообщение разбора: " + ParseErrorWithoutPosition(error));
        Refuse(L"разбор XML не удался: " + error.GetFullText());
    }
}

// The "Name" of a test file, or nothing when it cannot be read as a test.
std::optional<std::wstring> ReadTestName(const std::wstring& path)
{
    // Neighbouring files are read just to compare names, so a damaged one gives no name instead of
    // stopping the packing.
    try {
        XmlEnumerator enumerator;
        enumerator.Load(path);
        XmlElement root;
        // CheckTestElement gives a result that tests false when the element is acceptable; a
        // document without a root is handed to it as null.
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
    for (const FolderEntry& file : FilesInFolder(folder, L"*.tst")) {
        const std::wstring path = JoinPath(folder, file.name);
        // When a test is packed again over its older file, that file would otherwise be reported
        // as its own namesake.
        if (IsSameName(path, target))
            continue;
        // A file that gave no name compares unequal to every name, the empty one included, so it
        // draws no warning.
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

// What a successful check leaves behind: the outline for the report, the warnings for the user and
// the text to be enciphered.
struct CheckedTest {
    TestOutline outline;
    std::vector<std::wstring> warnings;
    // The source without its comments, which the program's loader would refuse.
    std::wstring text;
};

// The scan finds the lines and columns of a source the teacher wrote; a text the program
// made itself has none to show.
CheckedTest CheckTestText(const std::wstring& source, const std::wstring& target, SourcePlaces places)
{
    const SourceScan scan = places == SourcePlaces::Shown ? ScanSource(source) : SourceScan{};
    // The parser is given the same text that PackText later enciphers, so what was checked is what
    // gets written.
    CheckedTest checked{{}, {}, WithoutComments(source, scan)};
    XmlEnumerator enumerator;
    LoadSource(enumerator, checked.text, scan);
    checked.outline = ReadTestOutline(enumerator, scan);
    // Questions that cannot be answered stop the packing with an error; what FindWarnings and
    // NamesakeWarnings find lets it go on.
    RefuseUnanswerableQuestions(checked.outline);
    // About the whole test: before the warnings about its parts.
    checked.warnings = NamesakeWarnings(checked.outline, target);
    // The target's folder becomes the program's Tests folder, where the pictures are looked for.
    for (std::wstring& warning : FindWarnings(checked.outline, FolderOfPath(target), ProbePicture, WindowHeightRule()))
        checked.warnings.push_back(std::move(warning));
    return checked;
}

std::string Utf8Whole(const std::wstring& text, bool withBom)
{
    std::string bytes = TextToUtf8(text, withBom);
    // Reading the bytes back shows whether anything was lost: a lone surrogate has no UTF-8 form,
    // so it does not come back as it was. With a BOM the comparison can hold only because
    // Utf8ToText leaves the mark out of its result.
    if (Utf8ToText(bytes) != text)
        Refuse(L"в тексте есть знаки, которые нельзя без потерь записать в UTF-8 (одиночные суррогаты UTF-16)");
    return bytes;
}

}  // namespace

namespace {

bool HasExtension(const std::wstring& path, const wchar_t* extension)
{
    // The extension is compared together with its dot. If the last dot belongs to a folder, as in
    // "a.txt\bank", the piece compared is ".txt\bank", which is not ".txt".
    const std::size_t dot = path.rfind(L'.');
    return dot != std::wstring::npos && IsSameName(path.substr(dot), extension);
}

std::optional<BankFormat> FormatNamed(const std::wstring& name)
{
    if (name == L"aiken")
        return BankFormat::Aiken;
    if (name == L"gift")
        return BankFormat::Gift;
    return std::nullopt;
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
        // An option at the very end has no value to take.
        if (i + 1 == arguments.size())
            return std::nullopt;
        // The word after an option is its value whatever it looks like: "--name --format" names
        // the test "--format". Advancing the index here keeps the value from being counted among
        // the paths.
        const std::wstring& value = arguments[++i];
        // An option given twice fails the test for an unset field and falls through to the
        // refusal, as does a format that FormatNamed does not know.
        if (argument == L"--name" && !command.name)
            command.name = value;
        else if (argument == L"--format" && !command.format && FormatNamed(value))
            command.format = FormatNamed(value);
        else
            return std::nullopt;
    }
    // A misspelt option counts as a path, so "import a.txt b.tst --fromat gift" gives four paths
    // and is refused.
    if (paths.size() != 2)
        return std::nullopt;
    command.source = paths[0];
    command.target = paths[1];
    return command;
}

}  // namespace

std::optional<Command> ParseCommand(const std::vector<std::wstring>& arguments, const std::wstring& testsFolder)
{
    // A lone argument is taken for a dropped file even when it is a word such as "pack";
    // RunTestpack then shows the usage if no file of that name exists.
    if (arguments.size() == 1) {
        const Verb verb = HasExtension(arguments[0], L".txt") ? Verb::ImportDropped : Verb::PackDropped;
        return Command{verb, arguments[0], DroppedTestTarget(arguments[0], testsFolder)};
    }
    // Tested before the count of three, since with both options an import has seven arguments.
    if (!arguments.empty() && arguments[0] == L"import")
        return ParseImport(arguments);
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
    // The colon counts as a separator for paths such as "C:bank.txt", which gives "bank".
    const std::size_t nameStart = source.find_last_of(L"\\/:");
    std::wstring name = nameStart == std::wstring::npos ? source : source.substr(nameStart + 1);
    // Just the last extension goes, so "a.b.txt" gives "a.b". A name whose one dot comes first,
    // such as ".txt", is kept whole, as cutting it would leave nothing.
    if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot != 0)
        name.erase(dot);
    return name;
}

std::wstring DroppedTestTarget(const std::wstring& source, const std::wstring& testsFolder)
{
    // The folder must end in a backslash, because the name is joined to it directly.
    return testsFolder + NameOfSource(source) + L".tst";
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
           L"  Testpack import БАНК.txt ТЕСТ.tst [--format aiken|gift] [--name \"НАЗВАНИЕ\"]\r\n"
           L"      делает тест из банка вопросов в формате Aiken или GIFT (UTF-8, UTF-16LE или Windows-1251);\r\n"
           L"      формат виден по тексту, название теста - имя файла без расширения\r\n"
           L"  Testpack БАНК.txt\r\n"
           L"      то же, в папку Tests рядом с Testpack.exe (так импортируется перетащенный файл .txt)\r\n"
           L"  Testpack export ТЕСТ.tst БАНК.txt\r\n"
           L"      записывает тест в формате GIFT (UTF-8) для платформ дистанционного обучения\r\n"
           L"Код завершения: 0 - готово, 1 - неверная командная строка, 2 - ошибка.";
}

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

// The common end of packing and importing. The text is the XML to be written, while source is the
// file named in messages, which for an import is the bank and not the XML. The word function
// rewrites each message about the text before the file's name is put in front.
PackReport PackText(const std::wstring& text, const std::wstring& source, const std::wstring& target,
                    SourcePlaces places, const CheckWording& word)
{
    CheckedTest checked = RunNamingFileInFailure(source, [&] {
        try {
            return CheckTestText(text, target, places);
        } catch (const CError& error) {
            // Reworded inside the step, so that word gets the bare message and
            // RunNamingFileInFailure adds the path afterwards.
            Refuse(word(error.GetFullText()));
        }
    });
    PackReport report{{}, checked.outline.questions.size(), CountPictures(checked.outline)};
    for (const std::wstring& warning : checked.warnings)
        report.warnings.push_back(FileMessage(source, word(warning)));
    // Enciphers the text in place, so anything that needs it readable has to come before this
    // line.
    EncipherText(checked.text);
    RunNamingFileInFailure(target, [&] {
        // The size is in bytes, and a wchar_t takes two on Windows: 1000 characters make 2000
        // bytes.
        ReplaceFileContent(target, checked.text.data(), static_cast<DWORD>(checked.text.size() * sizeof(wchar_t)));
    });
    return report;
}

PackReport PackTest(const std::wstring& source, const std::wstring& target)
{
    // The messages already speak of the teacher's own XML, so they pass through unchanged.
    const auto asChecked = [](const std::wstring& message) { return message; };
    return PackText(RunNamingFileInFailure(source, [&] { return DecodeSourceText(ReadFileBytes(source)); }), source,
                    target, SourcePlaces::Shown, asChecked);
}

namespace {

BankFormat FormatOfBank(const Command& command, const std::wstring& text)
{
    // A format named on the command line wins, and the text is then not examined for one.
    if (command.format)
        return *command.format;
    if (const std::optional<BankFormat> shown = GuessBankFormat(text))
        return *shown;
    Refuse(L"не видно, Aiken это или GIFT: нет ни строк «ANSWER:», ни «{» перед ответами; "
           L"укажите формат: --format aiken или --format gift");
}

}  // namespace

// Warnings go to the sink as each stage ends, so those about the encoding and the bank's questions
// are given even when the packing after them fails.
BankReport ImportBank(const Command& command, const WarningSink& warn)
{
    const BankText decoded = RunNamingFileInFailure(command.source, [&] { return DecodeBankText(ReadFileBytes(command.source)); });
    if (decoded.fromWindows1251)
        warn(FileMessage(command.source, L"текст не в UTF-8; он прочитан в кодировке Windows-1251 (кириллица)"));
    const QuestionBank bank = RunNamingFileInFailure(command.source, [&] {
        return ReadQuestionBank(FormatOfBank(command, decoded.text), decoded.text);
    });
    for (const std::wstring& warning : bank.warnings)
        warn(FileMessage(command.source, warning));
    // An empty name given with "--name" still counts as given, so the file's name does not replace
    // it.
    const std::wstring name = command.name ? *command.name : NameOfSource(command.source);
    // The XML is composed here and the teacher has not seen it, so its lines and columns are
    // hidden and messages go through WithBankLines with the bank instead.
    const PackReport packed = PackText(ComposeTestXml(name, bank), command.source, command.target, SourcePlaces::Hidden,
                                       [&](const std::wstring& message) { return WithBankLines(message, bank); });
    for (const std::wstring& warning : packed.warnings)
        warn(warning);
    // The first count comes from the packed test, the second from the reading of the bank.
    return {packed.questions, bank.skipped};
}

std::wstring ImportedLine(const std::wstring& target, const BankReport& report)
{
    return L"Testpack: записан тест " + Quoted(target) + L": вопросов взято: " + DecimalText(report.questions) +
           L", пропущено: " + DecimalText(report.skipped);
}

namespace {

TestOutline ReadTestFileOutline(const std::wstring& path)
{
    const std::wstring text = ReadEncipheredFile(path);
    XmlEnumerator enumerator;
    // The parser and the scan work on the same deciphered text, so the places found by one fit the
    // elements read by the other.
    enumerator.LoadText(text);
    return ReadTestOutline(enumerator, ScanSource(text));
}

}  // namespace

BankReport ExportTest(const std::wstring& source, const std::wstring& target, const WarningSink& warn)
{
    const TestOutline outline = RunNamingFileInFailure(source, [&] { return ReadTestFileOutline(source); });
    const GiftText gift = WriteGift(outline);
    for (const std::wstring& warning : gift.warnings)
        warn(FileMessage(source, warning));
    // By now the warnings have told why each question was passed over. Stopping here keeps an
    // existing target from being replaced by an empty file.
    if (gift.written == 0)
        Refuse(FileMessage(source, L"ни один вопрос теста нельзя записать в GIFT; файл не записан"));
    // A failed conversion lies in the test's text, so it is reported against the source, not the
    // target.
    const std::string bytes = RunNamingFileInFailure(source, [&] { return Utf8Whole(gift.text, false); });
    RunNamingFileInFailure(target, [&] { ReplaceFileContent(target, bytes.data(), static_cast<DWORD>(bytes.size())); });
    // WriteGift adds one warning for each question it passes over, so their number is the number
    // skipped.
    return {gift.written, gift.warnings.size()};
}

std::wstring ExportedLine(const std::wstring& target, const BankReport& report)
{
    return L"Testpack: записан файл GIFT " + Quoted(target) + L": вопросов: " + DecimalText(report.questions) +
           L", пропущено: " + DecimalText(report.skipped);
}

void UnpackTest(const std::wstring& source, const std::wstring& target)
{
    // The deciphered text is not put through the checks of a test here, so a test that packing
    // would refuse can still be written out for editing. Unlike an export, the file begins with a
    // BOM.
    const std::string bytes = RunNamingFileInFailure(source, [&] { return Utf8Whole(ReadEncipheredFile(source), true); });
    RunNamingFileInFailure(target, [&] { ReplaceFileContent(target, bytes.data(), static_cast<DWORD>(bytes.size())); });
}

namespace {

// A file dropped on the program: its Tests folder is made when it is not there yet.
void PrepareDroppedTarget(const std::wstring& testsFolder)
{
    // CreateDirectoryW also fails when the folder is already there, which is the usual case after
    // the first drop and is let pass. It makes just the last folder of the path.
    if (!CreateDirectoryW(testsFolder.c_str(), nullptr))
        CheckLastError(GetLastError() == ERROR_ALREADY_EXISTS);
}

void ReportWarning(const std::wstring& warning)
{
    // Warnings and errors go to the error output and the result line to the standard output, so
    // redirecting one leaves the other in the console.
    WriteStandardLine(STD_ERROR_HANDLE, L"Testpack: предупреждение: " + warning);
}

void WriteOutputLine(const std::wstring& line) { WriteStandardLine(STD_OUTPUT_HANDLE, line); }

// Writes the line that tells what was made.
void RunVerb(const Command& command)
{
    switch (command.verb) {
    case Verb::Unpack:
        UnpackTest(command.source, command.target);
        return;
    case Verb::Export:
        // The export runs while the argument is being built, so the line appears after the file is
        // written and not at all when the export fails. The import below works the same way.
        WriteOutputLine(ExportedLine(command.target, ExportTest(command.source, command.target, ReportWarning)));
        return;
    case Verb::Import:
    case Verb::ImportDropped:
        WriteOutputLine(ImportedLine(command.target, ImportBank(command, ReportWarning)));
        return;
    case Verb::Pack:
    case Verb::PackDropped: {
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
            // The target was built from the Tests folder, so cutting off its file name gives that
            // folder back. It is made inside the try block, so a failure is reported like any
            // other.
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

TestpackStatus RunTestpack(const std::vector<std::wstring>& arguments)
{
    const std::optional<Command> command = ParseCommand(arguments, GetExecutableFolder() + L"Tests\\");
    // A lone argument that names no file is more likely a mistyped command than a drop, so it gets
    // the usage text. A missing source after "pack" or another verb goes on to RunCommand and ends
    // as an error with the file's name.
    if (!command || (IsDropped(command->verb) && !IsExistingFile(command->source))) {
        WriteStandardLine(STD_ERROR_HANDLE, UsageText());
        return TestpackStatus::UsageShown;
    }
    return RunCommand(*command);
}
