/*
 * Holds the text forms of the statistics to literal expected values: the XML document and its
 * escaping, the notations for answers, responses, points and dates, the rule for user names, the
 * file names derived from them, and the Russian messages for failed loads and saves. Each test
 * builds its own input and shares no state with the others. Where a notation has both a composer
 * and a parser, the two are also run against each other, since what one writes the other must
 * read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "common/Files.h"
#include "common/LockFile.h"
#include "model/StatisticsNames.h"
#include "model/StatisticsText.h"
#include "tests/support/TestClock.h"

TEST(StatisticsText, LaysOutTestsInNameOrderByteForByte)
{
    // The document follows the character codes, not this list: "A&" comes before "Al" because & is
    // 0x26 and l is 0x6C, and the Cyrillic name comes last. The tries within one test keep the
    // order they have here.
    const TriesMap tries = {
        {L"Физика", {{3}}},
        {L"A&B <\"x\">", {{0}, {-1}}},
        {L"Empty", {}},
        {L"Alpha", {{7}, {2}}},
    };
    // Numbers are written as unsigned 32-bit values, so -2 becomes 4294967296 - 2 = 4294967294,
    // and the try of -1 above becomes 4294967295. "Not run" has a number but no entry among the
    // tries, and so gets no Test element.
    const QuestionCountsMap questionNumbers = {
        {L"Физика", 12}, {L"A&B <\"x\">", -2}, {L"Empty", 0}, {L"Alpha", 10}, {L"Not run", 4},
    };
    // Every line ends in CR LF, the last one too, and a test without tries still gets both its
    // tags.
    const std::wstring expected =
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        L"<Statistics>\r\n"
        L"\t<Test Name=\"A&amp;B &lt;&quot;x&quot;&gt;\" QuestionNumber=\"4294967294\">\r\n"
        L"\t\t<Try RightAnswers=\"0\" />\r\n"
        L"\t\t<Try RightAnswers=\"4294967295\" />\r\n"
        L"\t</Test>\r\n"
        L"\t<Test Name=\"Alpha\" QuestionNumber=\"10\">\r\n"
        L"\t\t<Try RightAnswers=\"7\" />\r\n"
        L"\t\t<Try RightAnswers=\"2\" />\r\n"
        L"\t</Test>\r\n"
        L"\t<Test Name=\"Empty\" QuestionNumber=\"0\">\r\n"
        L"\t</Test>\r\n"
        L"\t<Test Name=\"Физика\" QuestionNumber=\"12\">\r\n"
        L"\t\t<Try RightAnswers=\"3\" />\r\n"
        L"\t</Test>\r\n"
        L"</Statistics>\r\n";
    EXPECT_EQ(ComposeStatisticsText(tries, questionNumbers), expected);
}

TEST(StatisticsText, ARunKeepsTheAttributesItWasRecordedWith)
{
    // Each attribute after RightAnswers depends on its own field. An empty date leaves Date out,
    // but Seconds and Answers are optionals: 0 seconds is written as "0" and an empty list as
    // Answers="", while only nullopt leaves them out. The last flag adds Left="1" when true and
    // nothing when false.
    const std::map<std::wstring, std::vector<TryRecord>> tries = {{L"T",
        {
            {4},
            {3, L"2026-12-26T10:15:00", 95, std::vector<GivenAnswer>{{3, 2}, {1, 1}, {7, 0}}},
            // Values read from an edited file go back as they came.
            {1, L"вчера & <утром>", std::nullopt, std::vector<GivenAnswer>{}},
            {2, L"", 0, std::nullopt},
            {1, L"2026-12-26T10:20:00", 40, std::vector<GivenAnswer>{{2, 1}, {1, 0}}, true},
        }}};
    EXPECT_EQ(ComposeStatisticsText(tries, {{L"T", 7}}),
              L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n"
              L"\t<Test Name=\"T\" QuestionNumber=\"7\">\r\n"
              L"\t\t<Try RightAnswers=\"4\" />\r\n"
              L"\t\t<Try RightAnswers=\"3\" Date=\"2026-12-26T10:15:00\" Seconds=\"95\" Answers=\"3:2 1:1 7:0\" />\r\n"
              L"\t\t<Try RightAnswers=\"1\" Date=\"вчера &amp; &lt;утром&gt;\" Answers=\"\" />\r\n"
              L"\t\t<Try RightAnswers=\"2\" Seconds=\"0\" />\r\n"
              L"\t\t<Try RightAnswers=\"1\" Date=\"2026-12-26T10:20:00\" Seconds=\"40\" Answers=\"2:1 1:0\" Left=\"1\" />\r\n"
              L"\t</Test>\r\n</Statistics>\r\n");
}

// The notation is strict: pairs of decimal numbers joined by a colon, with exactly one space
// between pairs and none at the ends. One bad pair refuses the whole text, so a caller never gets
// part of a list.
TEST(StatisticsText, AnswersTextReadsBackOnlyWhenItIsAListOfPairs)
{
    using Pairs = std::vector<GivenAnswer>;
    struct Case { std::wstring text; std::optional<Pairs> answers; };
    // An empty text is a valid empty list, not a refusal. Leading zeros pass ("10:04" gives 10 and
    // 4), signs do not. 2147483647 is the largest number taken, and one more is refused instead of
    // wrapping round. Digits of other scripts are refused as well.
    const Case cases[] = {
        {L"", Pairs{}},
        {L"3:2", Pairs{{3, 2}}},
        {L"3:2 1:1 7:0", Pairs{{3, 2}, {1, 1}, {7, 0}}},
        {L"10:04 2147483647:1", Pairs{{10, 4}, {2147483647, 1}}},
        {L"3:2 ", std::nullopt},
        {L" 3:2", std::nullopt},
        {L"3:2  1:1", std::nullopt},
        {L"3-2", std::nullopt},
        {L"3:", std::nullopt},
        {L":2", std::nullopt},
        {L"3:2:1", std::nullopt},
        {L"-3:2", std::nullopt},
        {L"+3:2", std::nullopt},
        {L"3:x", std::nullopt},
        {L"2147483648:1", std::nullopt},
        {L"99999999999:1", std::nullopt},
        {L"3:2\t1:1", std::nullopt},
        {L"٣:٢", std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ParseAnswersText(test.text), test.answers) << testing::PrintToString(test.text);
        // The pairs are compared here, not the texts: once "04" has been read as 4, its leading
        // zero cannot be restored.
        if (test.answers) {
            EXPECT_EQ(ParseAnswersText(ComposeAnswersText(*test.answers)), test.answers);
        }
    }
}

TEST(StatisticsText, ResponsesReadBackEntryByEntry)
{
    using Entries = std::vector<std::wstring>;
    struct Case { std::wstring text; std::optional<Entries> entries; };
    const Case cases[] = {
        {L"", Entries{L""}},
        {L"1,3", Entries{L"1,3"}},
        {L"|2,1,0||ёлка", Entries{L"", L"2,1,0", L"", L"ёлка"}},
        {L"a\\|b\\\\c|\\\\", Entries{L"a|b\\c", L"\\"}},
        {L"  два  слова |", Entries{L"  два  слова ", L""}},
        {L"a\\", std::nullopt},
        {L"a\\b", std::nullopt},
        {L"\\n", std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ParseResponsesText(test.text), test.entries) << testing::PrintToString(test.text);
        // Unlike the answers, an accepted text must come back character for character, because
        // each list of entries here has just one spelling.
        if (test.entries)
            EXPECT_EQ(ComposeResponsesText(*test.entries), test.text);
    }
}

TEST(StatisticsText, PointsAreWrittenWithAtMostTwoDecimalsAndReadOnlySo)
{
    // Values are rounded to hundredths and trailing zeros dropped, together with a point that has
    // nothing left after it: 2/3 gives 0.67 and 0.999 gives 1. Numbers such as 12.07 have no exact
    // binary form, so cutting off digits instead of rounding could lose a hundredth.
    const std::pair<double, std::wstring> written[] = {
        {0, L"0"}, {3, L"3"}, {17.5, L"17.5"}, {1.0 / 3, L"0.33"}, {2.0 / 3, L"0.67"}, {0.05, L"0.05"},
        {0.999, L"1"}, {1000.25, L"1000.25"}, {12.1, L"12.1"}, {12.07, L"12.07"},
    };
    for (const auto& [points, text] : written) {
        EXPECT_EQ(ComposePointsText(points), text) << points;
        // The round trip starts from the text, since rounding loses the rest of the number: "0.33"
        // reads as 0.33, not as 1/3, but must be written as "0.33" again.
        EXPECT_EQ(ComposePointsText(*ParsePointsText(text)), text);
    }
    // The parser refuses spellings that the composer would not produce: trailing or leading zeros,
    // a point without digits on both sides, a comma, signs, exponents, spaces and a third decimal.
    for (const wchar_t* refused : {L"", L"1.50", L"1.", L".5", L"01", L"00", L"1,5", L"-1", L"+1", L"1.005", L"1e2",
                                   L" 1", L"0.0"})
        EXPECT_EQ(ParsePointsText(refused), std::nullopt) << testing::PrintToString(std::wstring(refused));
    // One half has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(ParsePointsText(L"0.5"), 0.5);
}

TEST(StatisticsText, DatesAreWrittenWithTwoDigitsForEachPart)
{
    SYSTEMTIME early = LocalTime(2026, 1, 2, 3, 4, 5);
    // The text has whole seconds only, and the milliseconds are dropped: 5.999 seconds must stay
    // 05 and not be rounded up to 06.
    early.wMilliseconds = 999;
    EXPECT_EQ(ComposeDateText(early), L"2026-01-02T03:04:05");
    EXPECT_EQ(ComposeDateText(LocalTime(2026, 12, 31, 23, 59, 59)), L"2026-12-31T23:59:59");
}

TEST(StatisticsText, EmptyStatisticsAndATestWithoutNumber)
{
    // Without any tests the root element is still written, as an opening and a closing tag on
    // lines of their own. A test whose number is absent gets QuestionNumber="0".
    EXPECT_EQ(ComposeStatisticsText({}, {}),
              L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n</Statistics>\r\n");
    // Only a caller filling the maps by hand can leave a number out; it must not crash.
    EXPECT_EQ(ComposeStatisticsText({{L"T", {{1}}}}, {}),
              L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n"
              L"\t<Test Name=\"T\" QuestionNumber=\"0\">\r\n\t\t<Try RightAnswers=\"1\" />\r\n\t</Test>\r\n"
              L"</Statistics>\r\n");
}

TEST(StatisticsText, EscapesMarkupCharactersAndWhiteSpaceThatAttributesWouldChange)
{
    struct Case { std::wstring text; std::wstring escaped; };
    // Text that already looks escaped is escaped again, so that reading it back gives the five
    // characters of "&amp;" and not a lone ampersand. The apostrophe stays as it is because the
    // attribute values stand in double quotes.
    const Case cases[] = {
        {L"", L""},
        {L"&", L"&amp;"},
        {L"<>", L"&lt;&gt;"},
        {L"\"q\"", L"&quot;q&quot;"},
        {L"&amp;", L"&amp;amp;"},
        {L"'apostrophe' Тест №1", L"'apostrophe' Тест №1"},
        // Read back raw, these would come back as spaces.
        {L"a\tb", L"a&#9;b"},
        {L"\r\n", L"&#13;&#10;"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(EscapeAttributeValue(test.text), test.escaped) << test.text;
}

namespace {

// Repeats a whole string, which the count constructor of std::wstring cannot do: it repeats a
// single wchar_t, and U+1F600 takes two of them in UTF-16. A count of zero or less gives an empty
// string.
std::wstring Repeated(const std::wstring& text, int times)
{
    std::wstring repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

}  // namespace

TEST(UserNameRule, RefusesWhatCannotNameAFile)
{
    // Device names are refused in any letter case, and also with an extension or trailing spaces
    // after them; the superscript digits one to three count as port numbers. The string with a NUL
    // inside needs its explicit length 3, as it would otherwise end after the "a". The length
    // limit counts UTF-8 bytes: ".res.unreadable-999" takes 19, so 237 + 19 = 256 is one too many.
    std::vector<std::wstring> refused = {
        L"a\\b", L"a/b", L"a:b", L"a*", L"a?", L"\"a\"", L"<a", L"a>", L"a|b",
        std::wstring(1, L'\x01'), L"a\tb", L"a\rb", L"a\nb", std::wstring(L"a") + L'\x1f',
        std::wstring(L"a\0b", 3),
        L"CON", L"con", L"Con", L"PRN", L"aux", L"NUL", L"Nul", L"nul.txt", L"con.txt", L"CON.a.b",
        L"COM1", L"com5", L"COM9", L"LPT1", L"lpt9", L"CON ", L"NUL  .txt", L"con.",
        L"CONIN$", L"conout$", L"Clock$.txt", L"COM0", L"lpt0.res", L"COM\u00B9", L"com\u00B2", L"COM\u00B3 ",
        L"LPT\u00B9", L"LPT\u00B2.x", L"lpt\u00B3",
        // One past the longest: its set-aside file's name would be 256 bytes of UTF-8.
        std::wstring(237, L'q'), std::wstring(118, L'\u044F') + L"q", Repeated(L"\U0001F600", 59) + L"q",
    };
    for (const std::wstring& name : refused)
        EXPECT_FALSE(IsValidUserName(name)) << "refused: " << name;
}

TEST(UserNameRule, AcceptsOrdinaryNames)
{
    // A device name counts only when it is the whole part before the first dot, so "CONSOLE",
    // "COM10", "x.con" and " CON" with its leading space pass. The limit is 236 bytes, reached by
    // 236 Latin letters, by 118 Cyrillic ones at two bytes each, or by 58 emoji at four bytes plus
    // four letters.
    const std::wstring accepted[] = {
        L"Иванов Иван", L"CONSOLE", L"CONTOSO", L"NULL", L"COM", L"COM10", L"COM00", L"LPT", L"LPT10",
        L" CON", L"x.con", L"Ivanov.Ivan", L"   ", L"a.b.c", L"O'Neil", L"#1 (best)", std::wstring(1, L'\x7f'),
        L"CONIN", L"CONOUT", L"CLOCK", L"$CONIN", L"COM\u2074", L"LPT\u00B9\u00B9",
        // The longest: "<name>.res.unreadable-999" is 255 bytes of UTF-8.
        std::wstring(236, L'q'), std::wstring(118, L'\u044F'), Repeated(L"\U0001F600", 58) + L"qqqq",
    };
    for (const std::wstring& name : accepted)
        EXPECT_TRUE(IsValidUserName(name)) << "accepted: " << name;
}

// A refused name is told what is wrong with it and what to type instead.
TEST(UserNameRule, SaysWhyANameIsRefused)
{
    // Each kind of refusal has its own sentence, and nullopt means that the name is accepted.
    EXPECT_EQ(UserNameRefusal(L"a:b"), L"В имени не может быть знаков \\ / : * ? \" < > | и управляющих символов. "
                                       L"Введите фамилию и имя буквами, например: Иванов Иван");
    // The name is quoted as it was typed, not in the capitals of the device name.
    EXPECT_EQ(UserNameRefusal(L"conin$"), L"Имя \"conin$\" Windows оставляет за устройством, файл с таким именем не "
                                          L"создать. Введите свою фамилию и имя, например: Иванов Иван");
    // 300 Cyrillic letters are 600 bytes, far over the limit of 236. The 100 letters that the
    // message recommends take 200 bytes and so fit.
    EXPECT_EQ(UserNameRefusal(std::wstring(300, L'\u044F')),
              L"Имя слишком длинное: файл с таким именем не создать. Введите только фамилию и имя, не длиннее 100 "
              L"букв");
    EXPECT_EQ(UserNameRefusal(L"Иванов Иван"), std::nullopt);
}

TEST(UnreadableFileName, NumbersLaterAttempts)
{
    // The first attempt carries no number and the second starts at 2, so there is no "-1". The
    // suffix goes after the whole path, extension included.
    EXPECT_EQ(UnreadableFileName(L"C:\\P\\Иванов.res", 1), L"C:\\P\\Иванов.res.unreadable");
    EXPECT_EQ(UnreadableFileName(L"C:\\P\\Иванов.res", 2), L"C:\\P\\Иванов.res.unreadable-2");
    EXPECT_EQ(UnreadableFileName(L"a.res", 13), L"a.res.unreadable-13");
}

// The names Examdesk gives the files of a user are the names the gradebook takes them by.
TEST(StatisticsNames, AreRecognisedAsTheyAreComposed)
{
    // The folder already ends in a backslash, and joining must not add a second one.
    const std::wstring path = JoinPath(L"C:\\P\\", StatisticsFileName(L"Иванов Иван"));
    EXPECT_EQ(path, L"C:\\P\\Иванов Иван.res");
    EXPECT_TRUE(IsStatisticsFileName(NameOfPath(path)));
    EXPECT_EQ(LearnerNameOf(NameOfPath(path)), L"Иванов Иван");
    // The two recognisers must not overlap: a set-aside file with or without a number is never
    // taken for the statistics file it came from.
    for (const int attempt : {1, 2, 15}) {
        const std::wstring aside = NameOfPath(UnreadableFileName(path, attempt));
        EXPECT_TRUE(IsSetAsideFileName(aside)) << aside;
        EXPECT_FALSE(IsStatisticsFileName(aside)) << aside;
    }
    // The lock's extension replaces ".res", whereas the set-aside suffix is added after it.
    EXPECT_EQ(StatisticsLockName(path), L"C:\\P\\Иванов Иван.lck");
}

// A lock that can never be taken is told as what stands in the way and where, what the
// teacher can do, and that the runs wait; another failure keeps the general sentence.
TEST(StatisticsMessages, SayWhatKeepsTheSavesFromTheirLock)
{
    const std::wstring path = L"C:\\Класс\\Иванов.res";
    // The system's text for a code depends on the language of Windows, so it is obtained through
    // CError and not spelled out.
    const auto full = [](DWORD code) { return CError(static_cast<std::uint32_t>(code)).GetFullText(); };
    const std::wstring kept = L". Результаты этого сеанса не потеряны: программа хранит их и запишет все при "
                              L"следующем сохранении (после следующего теста или при выходе), когда запись станет "
                              L"возможной. ";
    // The folder and the lock file named in these sentences are both worked out from the path of
    // the .res file.
    const std::pair<DWORD, std::wstring> causes[] = {
        {ERROR_CANNOT_MAKE, L"в папку программы \"C:\\Класс\\\" нельзя записывать. Учителю нужно разрешить "
                            L"запись в эту папку или запускать программу из папки, в которую можно записывать"},
        {ERROR_DIRECTORY_NOT_SUPPORTED, L"на месте файла блокировки \"C:\\Класс\\Иванов.lck\" стоит папка. "
                                        L"Учителю нужно удалить или переименовать её"},
        {ERROR_FILE_READ_ONLY, L"файл блокировки \"C:\\Класс\\Иванов.lck\" доступен только для чтения. Учителю "
                               L"нужно удалить этот файл или снять с него атрибут «Только чтение»"},
    };
    for (const auto& [code, cause] : causes)
        EXPECT_EQ(SaveFailureText(path, CError(static_cast<std::uint32_t>(code))),
                  L"Не удается сохранить результаты: " + cause + kept + full(code));
    // The warning that saves are blocked shares the cause with the failure message above, but has
    // its own sentences around it. Both end in the system's text.
    EXPECT_EQ(SavesBlockedText(path, CError(static_cast<std::uint32_t>(ERROR_CANNOT_MAKE))),
              L"Результаты тестов не удастся сохранить: в папку программы \"C:\\Класс\\\" нельзя записывать. "
              L"Учителю нужно разрешить запись в эту папку или запускать программу из папки, в которую можно "
              L"записывать. До тех пор программа хранит результаты и запишет их все, когда запись станет возможной; "
              L"не закрывайте её раньше. " +
                  full(ERROR_CANNOT_MAKE));
    // Access denied is not one of the three lock causes, so the message names the .res file itself
    // and gives no advice.
    EXPECT_EQ(SaveFailureText(path, CError(static_cast<std::uint32_t>(ERROR_ACCESS_DENIED))),
              L"Не удается сохранить данные пользователя в файл: \"C:\\Класс\\Иванов.res\". " +
                  full(ERROR_ACCESS_DENIED));
}

TEST(StatisticsMessages, NameThePathBeforeTheFullText)
{
    // An error made from a message and a source has its full text in the form "Message (Source:
    // Source)", and gets the general sentences.
    const CError error(L"Message", L"Source");
    EXPECT_EQ(LoadFailureText(L"C:\\P\\u.res", error),
              L"Не удается загрузить данные пользователя из файла: \"C:\\P\\u.res\". Message (Source: Source)");
    EXPECT_EQ(SaveFailureText(L"C:\\P\\u.res", error),
              L"Не удается сохранить данные пользователя в файл: \"C:\\P\\u.res\". Message (Source: Source)");
}
