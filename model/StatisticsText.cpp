/*
 * Builds the XML text of a statistics file, parses its compound values back, and words the
 * messages about user names and failed files. ComposeStatisticsText walks the two maps and takes
 * one line per run from TryLine, which hands answers, responses and points to their Compose
 * functions. Each of those three has a Parse function that returns no value for a text it refuses,
 * so a format has to change on both sides at once. No state is kept between calls.
 */
#include "model/StatisticsText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/ErrorBox.h"
#include "common/Files.h"
#include "common/LockFile.h"
#include "common/PathRules.h"
#include "common/Numbers.h"
#include "common/TextEncoding.h"
#include "model/StatisticsNames.h"

namespace {

constexpr std::wstring_view kForbiddenNameCharacters = L"\\/:*?\"<>|";

// The bytes of one name that the file systems of a share hold, and the last set-aside
// file of a learner whose name must still fit in them.
constexpr std::uint64_t kLongestFileName = 255;
constexpr int kLongestAsideAttempt = 999;

std::wstring Attribute(const wchar_t* name, const std::wstring& value)
{
    return L" " + std::wstring(name) + L"=\"" + EscapeAttributeValue(value) + L"\"";
}

std::wstring TestOpeningLine(const std::wstring& name, std::int32_t questionNumber)
{
    return std::wstring(L"\t<") + kStatisticsTestElement + Attribute(kTestNameAttribute, name) +
           Attribute(kQuestionNumberAttribute, IntToText(questionNumber, 10)) + L">\r\n";
}

// The attributes a run was recorded with, and no others: a run read from an older file
// is written back as it was.
std::wstring TryLine(const TryRecord& record)
{
    // The count of right answers is written for every run. An empty date counts as absent, while
    // the optional fields are tested for holding a value, so a recorded time of 0 seconds is still
    // written.
    std::wstring line = std::wstring(L"\t\t<") + kRunElement + Attribute(kRightAnswersAttribute, IntToText(record.rightAnswers, 10));
    if (!record.date.empty())
        line += Attribute(kDateAttribute, record.date);
    if (record.seconds)
        line += Attribute(kSecondsAttribute, IntToText(*record.seconds, 10));
    if (record.answers)
        line += Attribute(kAnswersAttribute, ComposeAnswersText(*record.answers));
    if (record.left)
        line += Attribute(kLeftAttribute, L"1");
    if (record.responses)
        line += Attribute(kResponsesAttribute, ComposeResponsesText(*record.responses));
    if (record.points)
        line += Attribute(kEarnedPointsAttribute, ComposePointsText(*record.points));
    if (record.maxPoints)
        line += Attribute(kMaxPointsAttribute, IntToText(*record.maxPoints, 10));
    return line + L" />\r\n";
}

std::wstring TwoDigits(WORD value) { return (value < 10 ? L"0" : L"") + IntToText(value, 10); }

std::optional<GivenAnswer> ParseAnswerPair(std::wstring_view pair)
{
    const std::size_t colon = pair.find(L':');
    if (colon == std::wstring_view::npos)
        return std::nullopt;
    const auto question = ParseDigits(pair.substr(0, colon));
    const auto answer = ParseDigits(pair.substr(colon + 1));
    if (!question || !answer)
        return std::nullopt;
    return GivenAnswer{*question, *answer};
}

// Looks the name up without adding it; a test that has runs but no known question count gets 0.
std::int32_t QuestionNumberOf(const QuestionCountsMap& questionNumbers, const std::wstring& name)
{
    const auto entry = questionNumbers.find(name);
    return entry == questionNumbers.end() ? 0 : entry->second;
}

// Characters a file name cannot hold, and control characters.
bool IsForbiddenCharacter(wchar_t character)
{
    return character < 32 || kForbiddenNameCharacters.find(character) != std::wstring_view::npos;
}

// What keeps the saves of the statistics at path from taking their lock, where, and
// what the teacher can do about it.
std::wstring LockObstacleSentence(const std::wstring& path, std::uint32_t obstacle)
{
    // The sentence has no capital and no full stop, since callers set it inside a longer message.
    // The default branch words any code the two cases do not name as a folder that cannot be
    // written.
    const std::wstring lock = StatisticsLockName(path);
    switch (obstacle) {
    case ERROR_DIRECTORY_NOT_SUPPORTED:
        return L"на месте файла блокировки \"" + lock + L"\" стоит папка. Учителю нужно удалить или "
               L"переименовать её";
    case ERROR_FILE_READ_ONLY:
        return L"файл блокировки \"" + lock + L"\" доступен только для чтения. Учителю нужно удалить этот "
               L"файл или снять с него атрибут «Только чтение»";
    default:
        return L"в папку программы \"" + FolderOfPath(path) + L"\" нельзя записывать. Учителю нужно "
               L"разрешить запись в эту папку или запускать программу из папки, в которую можно записывать";
    }
}

}  // namespace

// A test with an empty list of runs still gets its element, while a name found only in the
// question counts is left out. The declaration says UTF-8, so the code that stores this wide text
// has to encode it that way.
std::wstring ComposeStatisticsText(const TriesMap& tries,
                                   const QuestionCountsMap& questionNumbers)
{
    std::wstring text = std::wstring(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<") + kStatisticsElement + L">\r\n";
    for (const auto& [name, records] : tries) {
        text += TestOpeningLine(name, QuestionNumberOf(questionNumbers, name));
        for (const TryRecord& record : records)
            text += TryLine(record);
        text += std::wstring(L"\t</") + kStatisticsTestElement + L">\r\n";
    }
    text += std::wstring(L"</") + kStatisticsElement + L">\r\n";
    return text;
}

std::wstring ComposeAnswersText(const std::vector<GivenAnswer>& answers)
{
    std::wstring text;
    for (const GivenAnswer& given : answers) {
        if (!text.empty())
            text += L' ';
        text += IntToText(given.question, 10) + L':' + IntToText(given.answer, 10);
    }
    return text;
}

// Takes one pair per pass from the front: "3:2 1:1" gives {3, 2}, then {1, 1}. An empty text gives
// an empty list, not a refusal. A doubled space refuses the whole text, since it leaves a pair
// without a colon.
std::optional<std::vector<GivenAnswer>> ParseAnswersText(const std::wstring& text)
{
    std::vector<GivenAnswer> answers;
    std::wstring_view rest = text;
    while (!rest.empty()) {
        const std::size_t space = rest.find(L' ');
        const auto pair = ParseAnswerPair(rest.substr(0, space));
        if (!pair)
            return std::nullopt;
        answers.push_back(*pair);
        if (space == std::wstring_view::npos)
            break;
        rest.remove_prefix(space + 1);
        // A text such as "3:2 " runs out here after its space; without this test the loop would
        // end and accept it.
        if (rest.empty())
            return std::nullopt;
    }
    return answers;
}

std::wstring ComposeResponsesText(const std::vector<std::wstring>& entries)
{
    std::wstring text;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // Decided by the index, not by whether the text is still empty, because an entry may
        // itself be empty: an empty entry followed by "a" has to give "|a".
        if (index > 0)
            text += L'|';
        for (const wchar_t c : entries[index]) {
            if (c == L'\\' || c == L'|')
                text += L'\\';
            text += c;
        }
    }
    return text;
}

// Starts with one entry and opens another at each bare "|", so "a||b" gives three, the middle one
// empty, and an empty text gives one empty entry.
std::optional<std::vector<std::wstring>> ParseResponsesText(std::wstring_view text)
{
    std::vector<std::wstring> entries(1);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const wchar_t c = text[index];
        if (c == L'|') {
            entries.emplace_back();
            continue;
        }
        if (c == L'\\') {
            // Steps on to the escaped character, which is then appended without passing the
            // separator test. The end is checked first, so that nothing is read beyond it.
            if (++index == text.size() || (text[index] != L'\\' && text[index] != L'|'))
                return std::nullopt;
        }
        entries.back() += text[index];
    }
    return entries;
}

std::wstring ComposePointsText(double points)
{
    const long long hundredths = std::llround(points * 100);
    std::wstring text = DecimalText(hundredths / 100);
    const long long fraction = hundredths % 100;
    // The digits come from whole hundredths: 17.5 gives 1750, a fraction of 50 and so ".5"; a
    // fraction of 5 needs the zero in ".05". A zero fraction drops the point too.
    if (fraction != 0)
        text += L'.' + std::wstring(fraction < 10 ? L"0" : L"") + DecimalText(fraction % 10 == 0 ? fraction / 10 : fraction);
    return text;
}

// Only the form ComposePointsText writes: a number read otherwise would be written back
// in another form by the next save.
std::optional<double> ParsePointsText(std::wstring_view text)
{
    const std::size_t point = text.find(L'.');
    const std::optional<std::int32_t> whole = ParseDigits(text.substr(0, point));
    // A leading zero is accepted only as the whole number 0: "0" and "0.33" pass, "07" and "00.5"
    // are refused.
    if (!whole || (text.size() > 1 && text.front() == L'0' && point != 1))
        return std::nullopt;
    if (point == std::wstring_view::npos)
        return static_cast<double>(*whole);
    const std::wstring_view decimals = text.substr(point + 1);
    const std::optional<std::int32_t> fraction = ParseDigits(decimals);
    // Refuses "3.333" for its length and "17.50" for its last zero. Calling back() relies on
    // ParseDigits having refused empty decimals, as in "3.".
    if (!fraction || decimals.size() > 2 || decimals.back() == L'0')
        return std::nullopt;
    const std::int64_t hundredths = decimals.size() == 1 ? *fraction * 10 : *fraction;
    // The product is formed in 64 bits, since a large whole part times 100 would not fit in 32.
    // "17.5" gives 1700 + 50, then 17.5.
    return static_cast<double>(std::int64_t{*whole} * 100 + hundredths) / 100.0;
}

// Uses the rounding of ComposePointsText and the division of ParsePointsText, so the three must
// stay in step: a third of a point becomes 33 hundredths, then 0.33.
double StoredPoints(double points)
{
    return static_cast<double>(std::llround(points * 100)) / 100.0;
}

std::wstring ComposeDateText(const SYSTEMTIME& time)
{
    return IntToText(time.wYear, 10) + L"-" + TwoDigits(time.wMonth) + L"-" + TwoDigits(time.wDay) + L"T" +
           TwoDigits(time.wHour) + L":" + TwoDigits(time.wMinute) + L":" + TwoDigits(time.wSecond);
}

std::optional<std::wstring> UserNameRefusal(const std::wstring& name)
{
    if (std::any_of(name.begin(), name.end(), IsForbiddenCharacter))
        return L"В имени не может быть знаков \\ / : * ? \" < > | и управляющих символов. Введите фамилию и имя "
               L"буквами, например: Иванов Иван";
    if (IsReservedDeviceName(name))
        return L"Имя \"" + name + L"\" Windows оставляет за устройством, файл с таким именем не создать. Введите "
               L"свою фамилию и имя, например: Иванов Иван";
    // Measures the file name without its folder. Cyrillic letters take two bytes each in UTF-8:
    // 100 of them and the 19 bytes of ".res.unreadable-999" make 219, which fits, while 119
    // letters make 257 and do not.
    if (Utf8Size(NameOfPath(UnreadableFileName(StatisticsFileName(name), kLongestAsideAttempt))) > kLongestFileName)
        return L"Имя слишком длинное: файл с таким именем не создать. Введите только фамилию и имя, не длиннее "
               L"100 букв";
    return std::nullopt;
}

bool IsValidUserName(const std::wstring& name) { return !UserNameRefusal(name); }

std::wstring LoadFailureText(const std::wstring& path, const CError& error)
{
    return ComposeFileFailureText(L"Не удается загрузить данные пользователя из файла", path, error);
}

std::wstring SaveFailureText(const std::wstring& path, const CError& error)
{
    // Has to come first, because LockObstacleSentence would describe any other error as a folder
    // that cannot be written.
    if (!IsLockObstacle(error.Code()))
        return ComposeFileFailureText(L"Не удается сохранить данные пользователя в файл", path, error);
    return ComposeFailureText(L"Не удается сохранить результаты: " + LockObstacleSentence(path, error.Code()) +
                                  L". Результаты этого сеанса не потеряны: программа хранит их и запишет все при "
                                  L"следующем сохранении (после следующего теста или при выходе), когда запись "
                                  L"станет возможной",
                              error);
}

// Does not check the code itself: the caller must pass an error that IsLockObstacle accepts.
std::wstring SavesBlockedText(const std::wstring& path, const CError& obstacle)
{
    return ComposeFailureText(L"Результаты тестов не удастся сохранить: " +
                                  LockObstacleSentence(path, obstacle.Code()) +
                                  L". До тех пор программа хранит результаты и запишет их все, когда запись станет "
                                  L"возможной; не закрывайте её раньше",
                              obstacle);
}
