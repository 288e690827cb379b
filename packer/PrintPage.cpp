/*
 * Turns a test into one HTML page for printing: a sheet for each variant, then a key for each.
 * DrawVariants first arranges the questions, and ComposePrintPage writes both the sheet and the
 * key from the same arrangement, so the numbers and letters in a key are those the learner sees.
 * OnPaper picks, by the question's kind, the functions that write its answers and its right
 * answer. Positions in an arrangement count from 0, while the test's own numbers of right answers,
 * left items and matches count from 1; the code converts wherever the two meet.
 */
#include "packer/PrintPage.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string_view>

#include "common/MarkupText.h"
#include "common/Numbers.h"
#include "common/PagePicture.h"
#include "common/Utf8Out.h"
#include "model/TestFileRules.h"

namespace {

// Sheets of A4 with the margins a school printer keeps. A question is never split
// between sheets, and each variant and each key begin one.
constexpr char kStyle[] = R"(<style>
@page { size: A4; margin: 16mm 15mm 16mm 18mm;
  @top-right { font: italic 9pt "Times New Roman", "Liberation Serif", "DejaVu Serif", serif; color: #444; } }
html { font: 12pt/1.35 "Times New Roman", "Liberation Serif", "DejaVu Serif", serif; color: #000; }
body { margin: 0; }
@media screen {
  body { background: #888; padding: 8mm 0; }
  .sheet { background: #fff; width: 177mm; min-height: 265mm; margin: 0 auto 8mm; padding: 16mm 15mm 16mm 18mm; }
}
.sheet + .sheet { break-before: page; }
h1 { font-size: 15pt; margin: 0 0 1mm; display: flex; justify-content: space-between; gap: 6mm; }
h1 .variant { white-space: nowrap; }
.learner { display: flex; gap: 4mm; margin: 4mm 0 3mm; }
.learner span { white-space: nowrap; }
.learner .blank { flex: 1; border-bottom: 1px solid #000; }
.learner .blank.short { flex: 0 0 22mm; }
.learner .blank.date { flex: 0 0 30mm; }
.about { margin: 0 0 5mm; font-size: 11pt; }
.question { break-inside: avoid; margin: 0 0 5mm; }
.question .text { white-space: pre-wrap; margin: 0 0 1.5mm; }
.question .number { font-weight: bold; }
.question .points { white-space: nowrap; font-style: italic; }
.question .task { font-style: italic; font-size: 11pt; margin: 0 0 1.5mm; }
.choices { list-style: none; margin: 0; padding: 0 0 0 6mm; }
.choices li { margin: 0 0 1.2mm; display: flex; align-items: flex-start; gap: 2mm; }
.box { flex: none; display: inline-block; width: 3.6mm; height: 3.6mm; border: 0.3mm solid #000; margin-top: 0.8mm; }
.box.round { border-radius: 50%; }
.box.letter, .box.place { width: 6mm; height: 5mm; margin-top: 0; }
table.pairs { border-collapse: collapse; margin: 0 0 0 6mm; }
table.pairs td { vertical-align: top; padding: 0 12mm 0 0; }
table.pairs .item { display: flex; align-items: center; gap: 2mm; min-height: 6.5mm; white-space: pre-wrap; }
.choices .answer { white-space: pre-wrap; }
.choices img.answer { display: block; max-width: 150mm; max-height: 90mm; }
.choices.pictures { display: flex; flex-wrap: wrap; gap: 2mm 10mm; }
table.key img.answer { vertical-align: top; max-width: 40mm; max-height: 30mm; }
table.key { border-collapse: collapse; width: 100%; margin: 3mm 0; font-size: 10.5pt; }
table.key th, table.key td { border: 0.3mm solid #000; padding: 1mm 2mm; text-align: left; vertical-align: top; }
table.key td.answer { white-space: pre-wrap; }
table.key tr { break-inside: avoid; }
table.key thead { display: table-header-group; }
.total, .marks { margin: 3mm 0 0; }
.write { margin: 1mm 0 0 6mm; display: flex; align-items: flex-end; gap: 2mm; }
.write .line { display: inline-block; width: 80mm; border-bottom: 0.3mm solid #000; height: 1.2em; }
)";

// A text inside a quoted CSS string: the characters that could end the string or the
// style element, and line breaks, as escapes.
std::wstring CssStringText(std::wstring_view text)
{
    std::wstring escaped;
    for (const wchar_t character : text) {
        const bool special = std::wstring_view(L"\"\\<>&").find(character) != std::wstring_view::npos;
        // Control characters are escaped because a raw line break ends a CSS string; the angle
        // brackets are, because a closing style tag inside the name would end the element.
        if (character < 0x20 || character == 0x7F || special) {
            wchar_t code[12];
            // The space after the hexadecimal code ends the escape and is swallowed by CSS.
            // Without it a following letter or digit could join the code: "<A" becomes "\3C A",
            // not "\3CA".
            swprintf(code, std::size(code), L"\\%X ", static_cast<unsigned>(character));
            escaped += code;
        } else {
            escaped += character;
        }
    }
    return escaped;
}

// Every sheet of a variant, and of its key, says in its top margin whose it is: a loose
// second sheet still finds its first.
void AppendRunningHeads(Utf8Out& page, const std::wstring& testName, std::size_t variants)
{
    // The name is escaped once, for a CSS string and not for markup, since the rules are written
    // inside the style element.
    const std::wstring test = CssStringText(L"Тест «" + testName + L"»");
    for (std::size_t number = 1; number <= variants; ++number) {
        const std::wstring variant = DecimalText(static_cast<std::int64_t>(number));
        // The page names variant-1, key-1 and so on must match those that AppendVariant and
        // AppendKey put in the style of their sections, or a sheet loses its running head.
        page.Text(L"@page variant-" + variant + L" { @top-right { content: \"" + test + L", вариант " + variant +
                  L"\"; } }\n@page key-" + variant + L" { @top-right { content: \"" + test + L", ответы к варианту " +
                  variant + L"\"; } }\n");
    }
}

// The test's texts enter the markup through here. The page's own Text and Bytes are used for ready
// markup, so a text given to them directly would be read as tags.
void AppendEscaped(Utf8Out& page, std::wstring_view text)
{
    std::wstring escaped;
    AppendEscapedMarkup(escaped, text, {.apostrophe = true, .lineBreaksAndTabs = false});
    page.Text(escaped);
}

void AppendCount(Utf8Out& page, std::size_t count) { page.Number(static_cast<std::int64_t>(count)); }

// The answer's text, then its picture when it has one.
void AppendAnswer(Utf8Out& page, const AnswerKey& answer)
{
    // Either part may be absent, and an answer with neither writes nothing. The class on the span
    // is what keeps the text's own spaces and line breaks through the style's pre-wrap.
    if (!answer.text.empty()) {
        page.Bytes("<span class=\"answer\">");
        AppendEscaped(page, answer.text);
        page.Bytes("</span>");
    }
    if (!answer.image.empty())
        AppendPagePicture(page, answer.image, answer.picture);
}

void AppendHeading(Utf8Out& page, const std::wstring& testName, std::size_t variant)
{
    page.Bytes("<h1><span>Тест «");
    AppendEscaped(page, testName);
    page.Bytes("»</span><span class=\"variant\">Вариант ");
    AppendCount(page, variant);
    page.Bytes("</span></h1>\n");
}

void AppendLearnerLine(Utf8Out& page)
{
    page.Bytes("<div class=\"learner\"><span>Фамилия, имя</span><span class=\"blank\"></span>"
               "<span>Класс</span><span class=\"blank short\"></span>"
               "<span>Дата</span><span class=\"blank date\"></span></div>\n");
}

// What the learner is told of the whole variant: how many questions, and the time.
void AppendAbout(Utf8Out& page, const TestOptions& options, std::size_t questions)
{
    // The three nouns are the Russian forms used after 1, 2 and 5. The count is that of the
    // variant, which may ask fewer questions than the test holds.
    page.Text(L"<p class=\"about\">" +
              CountWithNoun(static_cast<std::int64_t>(questions), L"вопрос", L"вопроса", L"вопросов"));
    // Without a time limit the sentence ends after the number of questions; the full stop is
    // written below in both cases.
    if (options.timeLimitMinutes)
        page.Text(L"; время на работу: " + CountWithNoun(*options.timeLimitMinutes, L"минута", L"минуты", L"минут"));
    page.Bytes(".</p>\n");
}

// Answers that are all pictures stand side by side: a column of them would take a sheet.
bool AllPictures(const QuestionKey& question)
{
    // One answer with text is enough to bring back the column. An empty list also counts as all
    // pictures, which affects nothing but the class of an empty list.
    return std::all_of(question.answers.begin(), question.answers.end(),
                       [](const AnswerKey& answer) { return answer.text.empty() && !answer.image.empty(); });
}

// The answers in the variant's order, numbered from 1, each with a box to tick: round
// where one answer is right, square where several may be.
void AppendChoices(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked, const char* box)
{
    page.Bytes(AllPictures(question) ? "<ul class=\"choices pictures\">\n" : "<ul class=\"choices\">\n");
    // The loop index gives the printed number, and asked.answers gives the answer's position in
    // the test. With asked.answers {2, 0, 1} the test's third answer is printed as 1), its first
    // as 2) and its second as 3).
    for (std::size_t shown = 0; shown < asked.answers.size(); ++shown) {
        page.Bytes("<li><span class=\"");
        // The box is a list of class names written into the attribute unescaped, so it has to be a
        // constant such as those the two callers below pass.
        page.Bytes(box);
        page.Bytes("\"></span><span>");
        AppendCount(page, shown + 1);
        page.Bytes(")</span>");
        AppendAnswer(page, question.answers[asked.answers[shown]]);
        page.Bytes("</li>\n");
    }
    page.Bytes("</ul>\n");
}

// This and the next function fix the box, so that both fit the common QuestionPart signature that
// OnPaper stores.
void AppendSingleChoices(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked)
{
    AppendChoices(page, question, asked, "box round");
}

void AppendMultipleChoices(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked)
{
    AppendChoices(page, question, asked, "box");
}

// Serves both text and number questions; the question and its arrangement are unused and stand in
// the signature for QuestionPart.
void AppendAnswerLine(Utf8Out& page, const QuestionKey&, const AskedQuestion&)
{
    page.Bytes("<p class=\"write\">Ответ: <span class=\"line\"></span></p>\n");
}

// The numbers the variant shows the answers under whose positions in the file are among
// the right ones (positions from 0), in the variant's order.
std::vector<std::size_t> ShownNumbersOf(const AskedQuestion& asked, const std::vector<std::int32_t>& rightNumbers)
{
    // With asked.answers {2, 0, 1} and right number 1, index 1 holds position 0, and 0 + 1
    // matches, so the result is {1}. These indexes count from 0; the caller adds 1 before
    // printing.
    std::vector<std::size_t> shown;
    for (std::size_t index = 0; index < asked.answers.size(); ++index)
        if (std::find(rightNumbers.begin(), rightNumbers.end(), static_cast<std::int32_t>(asked.answers[index]) + 1) !=
            rightNumbers.end())
            shown.push_back(index);
    return shown;
}

// The right answers by the numbers the variant shows them under, with their texts or
// pictures; a right answer that names none of the answers shows none.
void AppendShownRightAnswers(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked,
                             const std::vector<std::int32_t>& rightNumbers)
{
    const std::vector<std::size_t> shown = ShownNumbersOf(asked, rightNumbers);
    // The dash keeps the key's cell from being empty when no shown answer is right.
    if (shown.empty())
        page.Bytes("—");
    for (std::size_t index = 0; index < shown.size(); ++index) {
        page.Bytes(index == 0 ? "" : "; ");
        AppendCount(page, shown[index] + 1);
        page.Bytes(") ");
        // Two steps of lookup: shown gives the place in the variant, and asked.answers turns that
        // into the position in the test. Using shown directly would print another answer's text
        // whenever the answers are shuffled.
        AppendAnswer(page, question.answers[asked.answers[shown[index]]]);
    }
}

void AppendSingleRight(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked)
{
    // The single number goes in as a list of one, so single and multiple questions share the same
    // conversion to shown numbers.
    AppendShownRightAnswers(page, question, asked, {question.rightAnswer});
}

void AppendMultipleRight(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked)
{
    AppendShownRightAnswers(page, question, asked, question.right.answers);
}

// What an accepted answer earns below all of the question's points.
std::wstring WeightText(const AcceptedAnswer& accepted)
{
    // A weight of 50 gives "(50 % баллов)" after the answer, with a no-break space before the
    // percent sign; a weight of 100 adds nothing.
    return accepted.weight == 100 ? std::wstring() : L" (" + DecimalText(accepted.weight) + L"\u00A0% баллов)";
}

// The accepted answers as the test file gives them, words in quotes, numbers as they are
// written (the loader spells a value with its tolerance or a range), each with what it earns.
void AppendAccepted(Utf8Out& page, const QuestionKey& question, const char* open, const char* close)
{
    for (std::size_t index = 0; index < question.right.accepted.size(); ++index) {
        const AcceptedAnswer& accepted = question.right.accepted[index];
        // The separator goes before each answer but the first, so the list has none at its end.
        page.Bytes(index == 0 ? "" : "; ");
        page.Bytes(open);
        AppendEscaped(page, accepted.text);
        page.Bytes(close);
        page.Text(WeightText(accepted));
    }
}

void AppendAcceptedWords(Utf8Out& page, const QuestionKey& question, const AskedQuestion&)
{
    AppendAccepted(page, question, "«", "»");
}

void AppendAcceptedNumbers(Utf8Out& page, const QuestionKey& question, const AskedQuestion&)
{
    AppendAccepted(page, question, "", "");
}

// The letter a matching's right item is written with on the sheet: А, Б, В, ...; past
// the alphabet's letters they come again with a number.
std::wstring ItemLetter(std::size_t index)
{
    // The 28 letters leave out Ё, Й, Ъ, Ы and Ь. Index 0 gives А and 27 gives Я; index 28 starts
    // again with А1, 29 gives Б1, and 56 gives А2.
    static constexpr std::wstring_view kLetters = L"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ";
    const std::wstring letter(1, kLetters[index % kLetters.size()]);
    return index < kLetters.size() ? letter : letter + DecimalText(static_cast<std::int64_t>(index / kLetters.size()));
}

// A matching's left items in the variant's order, by their positions among the answers.
std::vector<std::size_t> ShownLeftItems(const QuestionKey& question, const AskedQuestion& asked)
{
    // The left items are listed by number from 1, hence the + 1; answers not among them are passed
    // over. AppendPairs and AppendRightPairs both number the items from this list, so changing its
    // order in one place only would break the key.
    std::vector<std::size_t> shown;
    for (const std::size_t answer : asked.answers) {
        const auto& left = question.right.leftItems;
        if (std::find(left.begin(), left.end(), static_cast<std::int32_t>(answer) + 1) != left.end())
            shown.push_back(answer);
    }
    return shown;
}

// The left items numbered with a box for a letter, beside the right items lettered.
void AppendPairs(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked)
{
    page.Bytes("<table class=\"pairs\"><tr><td>\n");
    const std::vector<std::size_t> left = ShownLeftItems(question, asked);
    for (std::size_t index = 0; index < left.size(); ++index) {
        page.Bytes("<div class=\"item\"><span class=\"box letter\"></span><span>");
        AppendCount(page, index + 1);
        page.Bytes(".</span>");
        AppendAnswer(page, question.answers[left[index]]);
        page.Bytes("</div>\n");
    }
    page.Bytes("</td><td>\n");
    // Holds positions from 0 in the question's matchItems, in the order the variant shows them.
    // The two columns are filled separately and may differ in length.
    const std::vector<std::size_t>& right = asked.matchItems;
    for (std::size_t index = 0; index < right.size(); ++index) {
        page.Text(L"<div class=\"item\"><span>" + ItemLetter(index) + L".</span><span class=\"answer\">");
        AppendEscaped(page, question.right.matchItems[right[index]]);
        page.Bytes("</span></div>\n");
    }
    page.Bytes("</td></tr></table>\n");
}

// Each left item's number with the letter of its right item, as the variant shows them.
void AppendRightPairs(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked)
{
    // With leftItems {1, 2}, matches {2, 1}, asked.answers {1, 0} and asked.matchItems {1, 0}, the
    // left items shown are {1, 0}. The first is pair 1, its match is position 0, shown second, so
    // Б; the second is pair 0, its match is position 1, shown first, so А. The key reads "1 — Б; 2
    // — А".
    const auto& right = question.right;
    const std::vector<std::size_t> left = ShownLeftItems(question, asked);
    const std::vector<std::size_t>& letters = asked.matchItems;
    std::wstring pairs;
    for (std::size_t index = 0; index < left.size(); ++index) {
        // The search finds its item, because ShownLeftItems returns only answers that are among
        // leftItems.
        const auto item =
            std::find(right.leftItems.begin(), right.leftItems.end(), static_cast<std::int32_t>(left[index]) + 1);
        const auto pair = static_cast<std::size_t>(item - right.leftItems.begin());
        // Needs matches to run parallel to leftItems, each entry a number from 1 of a right item.
        const auto match = static_cast<std::size_t>(right.matches[pair] - 1);
        // The letter comes from the place where the variant shows the right item, not from its
        // place in the test, so asked.matchItems has to contain every match.
        const auto letter = std::find(letters.begin(), letters.end(), match);
        pairs += (index == 0 ? L"" : L"; ") + DecimalText(static_cast<std::int64_t>(index + 1)) + L" — " +
                 ItemLetter(static_cast<std::size_t>(letter - letters.begin()));
    }
    page.Text(pairs);
}

// The items in the variant's order, each with a box for its place.
void AppendItemsToOrder(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked)
{
    page.Bytes("<ul class=\"choices\">\n");
    // Unlike the choices, the items get no printed number; the key therefore refers to the boxes
    // from top to bottom.
    for (const std::size_t item : asked.answers) {
        page.Bytes("<li><span class=\"box place\"></span>");
        AppendAnswer(page, question.answers[item]);
        page.Bytes("</li>\n");
    }
    page.Bytes("</ul>\n");
}

// The places to write in the boxes, in the variant's order of the items: the file holds
// them in the right order.
void AppendRightPlaces(Utf8Out& page, const QuestionKey&, const AskedQuestion& asked)
{
    // An item's position in the test is its right place less one: asked.answers {2, 0, 1} gives
    // "3, 1, 2".
    std::wstring places;
    for (const std::size_t item : asked.answers)
        places += (places.empty() ? L"" : L", ") + DecimalText(static_cast<std::int64_t>(item + 1));
    page.Text(L"в клетках сверху вниз: " + places);
}

using QuestionPart = void (*)(Utf8Out& page, const QuestionKey& question, const AskedQuestion& asked);

// How a kind of question stands on the learner's sheet and in the key.
struct KindOnPaper {
    // Written into the page as it stands, without escaping, so it must be valid markup.
    const char* task;
    // Writes what follows the task on the learner's sheet: choices, a line to write on, pairs or
    // items to order.
    QuestionPart answers;
    // Writes inside a cell of the key's table that AppendKeyRow has already opened and closes
    // afterwards.
    QuestionPart rightAnswer;
};

// The entries are static, so the reference returned stays valid until the program ends.
const KindOnPaper& OnPaper(QuestionKind kind)
{
    static const KindOnPaper single{"Отметьте один ответ.", AppendSingleChoices, AppendSingleRight};
    static const KindOnPaper multiple{"Отметьте все верные ответы.", AppendMultipleChoices, AppendMultipleRight};
    static const KindOnPaper text{"Впишите ответ.", AppendAnswerLine, AppendAcceptedWords};
    static const KindOnPaper number{"Впишите число.", AppendAnswerLine, AppendAcceptedNumbers};
    static const KindOnPaper matching{"Установите соответствие: впишите в клетку у каждого номера букву подходящего "
                                      "ответа.",
                                      AppendPairs, AppendRightPairs};
    static const KindOnPaper order{"Расставьте по порядку: впишите в клетку у каждого его место (1, 2, 3, …).",
                                   AppendItemsToOrder, AppendRightPlaces};
    switch (kind) {
    case QuestionKind::Multiple:
        return multiple;
    case QuestionKind::Text:
        return text;
    case QuestionKind::Number:
        return number;
    case QuestionKind::Matching:
        return matching;
    case QuestionKind::Order:
        return order;
    // Takes Single and any kind without a case of its own; a new kind added without one would
    // print as a question with one right answer.
    default:
        return single;
    }
}

void AppendPoints(Utf8Out& page, std::int32_t points)
{
    page.Text(L" <span class=\"points\">(" + CountWithNoun(points, L"балл", L"балла", L"баллов") + L")</span>");
}

// The number is the question's place in the variant, counted from 1, while asked.question is its
// position in the test. The key numbers its rows the same way.
void AppendQuestion(Utf8Out& page, const TestKey& test, const AskedQuestion& asked, std::size_t number)
{
    const QuestionKey& question = test.questions[asked.question];
    const KindOnPaper& kind = OnPaper(question.kind);
    page.Bytes("<div class=\"question\">\n<p class=\"text\"><span class=\"number\">");
    AppendCount(page, number);
    page.Bytes(".</span> ");
    AppendEscaped(page, question.text);
    // Points are printed only when the test counts them, the same condition under which the key
    // has its points column.
    if (test.countsPoints)
        AppendPoints(page, question.points);
    page.Bytes("</p>\n<p class=\"task\">");
    page.Bytes(kind.task);
    page.Bytes("</p>\n");
    kind.answers(page, question, asked);
    page.Bytes("</div>\n");
}

void AppendVariant(Utf8Out& page, const std::wstring& testName, const TestKey& test, const PrintedVariant& variant,
                   std::size_t number)
{
    // The page name selects the running head that AppendRunningHeads wrote for this number.
    page.Bytes("<section class=\"sheet variant\" style=\"page: variant-");
    AppendCount(page, number);
    page.Bytes("\">\n");
    AppendHeading(page, testName, number);
    AppendLearnerLine(page);
    AppendAbout(page, test.options, variant.size());
    for (std::size_t index = 0; index < variant.size(); ++index)
        AppendQuestion(page, test, variant[index], index + 1);
    page.Bytes("</section>\n");
}

// The lowest of the counts 0 to whole that earn each of the marks 5, 4 and 3, the share of
// a count given as Examdesk gives it at the end of a run.
template <class Share>
std::array<std::int32_t, 3> LowestForMarks(const TestOptions::Marks& marks, std::int32_t whole, Share share)
{
    std::array<std::int32_t, 3> lowest;
    // A mark that no count reaches keeps the whole count as its lowest.
    lowest.fill(whole);
    // Counting down lets each smaller count overwrite the larger one, so the last written is the
    // lowest. This holds as long as the mark does not rise while the count falls. A whole of 0
    // still runs once, with count 0.
    for (std::int32_t count = whole; count >= 0; --count) {
        const std::int32_t mark = MarkFor(marks, static_cast<std::int32_t>(share(count, whole)));
        // A count that earns a mark also earns the lower ones: mark 4 sets slots 1 and 2, for
        // marks 4 and 3, and leaves slot 0 for mark 5. Without this, a mark that is skipped
        // between two counts would keep a wrong minimum. Marks below 3 set nothing.
        for (std::int32_t earned = mark; earned >= 3; --earned)
            lowest[static_cast<std::size_t>(5 - earned)] = count;
    }
    return lowest;
}

// The marks by the lowest count of right answers that earns each, as Examdesk counts
// them at the end of a run.
std::wstring MarksByRightAnswers(const TestOptions::Marks& marks, std::size_t questions)
{
    const std::int64_t asked = static_cast<std::int64_t>(questions);
    const std::array<std::int32_t, 3> lowest = LowestRightForMarks(marks, static_cast<std::int32_t>(asked));
    std::wstring line;
    // Index 0 stands for mark 5, 1 for 4 and 2 for 3, in lowest and marks alike. The nouns are in
    // the genitive that "от" asks for, so one form serves 1 and the other the rest. A lowest count
    // of 9 out of 10 at 90 percent reads "«5» — от 9 верных ответов из 10 (90 %)".
    for (std::size_t index = 0; index < lowest.size(); ++index)
        line += std::wstring(index == 0 ? L" " : L"; ") + L"«" + DecimalText(5 - static_cast<std::int64_t>(index)) +
                L"» — от " + CountWithNoun(lowest[index], L"верного ответа", L"верных ответов", L"верных ответов") +
                L" из " + DecimalText(asked) + L" (" + DecimalText(marks[index]) + L"\u00A0%)";
    return line;
}

// A test that counts points gives its marks by their share; where a run may earn a part
// of a point, by the share alone.
std::wstring MarksByPoints(const TestOptions::Marks& marks, std::int32_t maxPoints, bool wholePoints)
{
    const std::array<std::int32_t, 3> lowest = LowestPointsForMarks(marks, maxPoints);
    std::wstring line;
    // Where only whole points can be earned, the line names the lowest number of points and the
    // share; otherwise the share alone, as in "«4» — от 70 % баллов", and the computed lowest
    // counts go unused.
    for (std::size_t index = 0; index < marks.size(); ++index)
        line += std::wstring(index == 0 ? L" " : L"; ") + L"«" + DecimalText(5 - static_cast<std::int64_t>(index)) +
                L"» — от " +
                (wholePoints ? CountWithNoun(lowest[index], L"балла", L"баллов", L"баллов") + L" из " +
                                   DecimalText(maxPoints) + L" (" + DecimalText(marks[index]) + L"\u00A0%)"
                             : DecimalText(marks[index]) + L"\u00A0% баллов");
    return line;
}

std::int32_t PointsOf(const TestKey& test, const PrintedVariant& variant)
{
    // Sums the questions this variant asks, not the whole test, so variants drawn from questions
    // of different worth can have different totals and different limits for the marks.
    std::int32_t points = 0;
    for (const AskedQuestion& asked : variant)
        points += test.questions[asked.question].points;
    return points;
}

void AppendMarks(Utf8Out& page, const TestKey& test, const TestOptions::Marks& marks, const PrintedVariant& variant)
{
    // The limits follow the same choice as the rest of the key: by points where the test counts
    // them, else by the number of right answers among the questions asked.
    page.Text(L"<p class=\"marks\">Оценки:" +
              (test.countsPoints ? MarksByPoints(marks, PointsOf(test, variant), EarnsWholePoints(test))
                                 : MarksByRightAnswers(marks, variant.size())) +
              L"; меньше — «2».</p>\n");
}

void AppendKeyRow(Utf8Out& page, const TestKey& test, const AskedQuestion& asked, std::size_t number)
{
    const QuestionKey& question = test.questions[asked.question];
    page.Bytes("<tr><td>");
    AppendCount(page, number);
    page.Bytes("</td><td class=\"answer\">");
    AppendEscaped(page, question.text);
    page.Bytes("</td><td class=\"answer\">");
    // The kind's function receives the same arrangement the sheet was printed from, which is what
    // makes its numbers and letters agree with the sheet.
    OnPaper(question.kind).rightAnswer(page, question, asked);
    // This cell must appear under the same condition as the points heading in AppendKey, or rows
    // and heading would differ in columns.
    if (test.countsPoints) {
        page.Bytes("</td><td>");
        page.Number(question.points);
    }
    page.Bytes("</td></tr>\n");
}

void AppendKey(Utf8Out& page, const std::wstring& testName, const TestKey& test, const PrintedVariant& variant,
               std::size_t number)
{
    page.Bytes("<section class=\"sheet key\" style=\"page: key-");
    AppendCount(page, number);
    page.Bytes("\">\n<h1><span>Ответы: тест «");
    AppendEscaped(page, testName);
    page.Bytes("»</span><span class=\"variant\">Вариант ");
    AppendCount(page, number);
    page.Bytes("</span></h1>\n<table class=\"key\">\n<thead><tr><th>№</th><th>Вопрос</th><th>Верный ответ</th>");
    // Closes the heading row begun above in both cases, with the points column only for a test
    // that counts points. The thead repeats on each sheet of a long key, as the style asks.
    page.Bytes(test.countsPoints ? "<th>Баллы</th></tr></thead>\n<tbody>\n" : "</tr></thead>\n<tbody>\n");
    for (std::size_t index = 0; index < variant.size(); ++index)
        AppendKeyRow(page, test, variant[index], index + 1);
    page.Bytes("</tbody>\n</table>\n");
    if (test.countsPoints)
        page.Text(L"<p class=\"total\">Всего " + CountWithNoun(PointsOf(test, variant), L"балл", L"балла", L"баллов") +
                  L".</p>\n");
    // The marks are optional; without them the key ends after the table, or after the total when
    // points are counted.
    if (test.options.marks)
        AppendMarks(page, test, *test.options.marks, variant);
    page.Bytes("</section>\n");
}

}  // namespace

// The engine is taken by reference and moves on with each draw, so the variants differ where the
// options leave room for it. The shapes depend on the test alone and are built once for all draws.
std::vector<PrintedVariant> DrawVariants(const TestKey& test, std::size_t count, std::mt19937& engine)
{
    const std::vector<QuestionShape> shapes = QuestionShapes(test);
    std::vector<PrintedVariant> variants;
    for (std::size_t index = 0; index < count; ++index)
        variants.push_back(ArrangeRun(shapes, test.options, engine, test.sections));
    return variants;
}

std::optional<std::wstring> AlikeVariantsWarning(const std::vector<PrintedVariant>& variants)
{
    // Comparing each variant with the first is enough to know whether all are equal. With none or
    // one there is nothing to compare and no warning; a single differing variant also suffices to
    // drop it.
    if (variants.size() < 2 || std::any_of(variants.begin(), variants.end(),
                                           [&](const PrintedVariant& variant) { return variant != variants.front(); }))
        return std::nullopt;
    return L"все варианты вышли одинаковыми: чтобы они различались, тесту нужен ShuffleQuestions=\"1\", "
           L"ShuffleAnswers=\"1\" или QuestionCount меньше числа его вопросов";
}

std::string ComposePrintPage(const std::wstring& testName, const TestKey& test,
                             const std::vector<PrintedVariant>& variants)
{
    Utf8Out page;
    page.Bytes("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>Тест «");
    AppendEscaped(page, testName);
    page.Bytes("»: варианты для печати</title>\n");
    // The constant opens the style element but does not close it: the running heads must follow it
    // directly, and the closing tag is written after them.
    page.Bytes(kStyle);
    AppendRunningHeads(page, testName, variants.size());
    page.Bytes("</style>\n</head>\n<body>\n");
    for (std::size_t index = 0; index < variants.size(); ++index)
        AppendVariant(page, testName, test, variants[index], index + 1);
    // The keys come after the last variant, in a loop of their own, so the learners' sheets print
    // together and the keys can be kept apart. Both loops number from 1 and must stay in the same
    // order.
    for (std::size_t index = 0; index < variants.size(); ++index)
        AppendKey(page, testName, test, variants[index], index + 1);
    page.Bytes("</body>\n</html>\n");
    return page.Take();
}

// The count here is of right answers, each question weighing the same; LowestPointsForMarks does
// the same search over points.
std::array<std::int32_t, 3> LowestRightForMarks(const TestOptions::Marks& marks, std::int32_t questions)
{
    return LowestForMarks(marks, questions, [](std::int32_t right, std::int32_t all) { return RightSharePercent(right, all); });
}

// Tries whole points only, so its result describes a run fairly just when EarnsWholePoints holds;
// MarksByPoints prints it in that case alone.
std::array<std::int32_t, 3> LowestPointsForMarks(const TestOptions::Marks& marks, std::int32_t maxPoints)
{
    return LowestForMarks(marks, maxPoints, [](std::int32_t points, std::int32_t all) { return PointsSharePercent(points, all); });
}

// Part credit or one accepted answer of a lesser weight anywhere in the test makes this false,
// even if a given variant does not ask that question.
bool EarnsWholePoints(const TestKey& test)
{
    return !test.options.partCredit &&
           std::all_of(test.questions.begin(), test.questions.end(), [](const QuestionKey& question) {
               // A question with no accepted answers passes, since all_of is true for an empty
               // list.
               return std::all_of(question.right.accepted.begin(), question.right.accepted.end(),
                                  [](const AcceptedAnswer& accepted) { return accepted.weight == kWholeWeight; });
           });
}
