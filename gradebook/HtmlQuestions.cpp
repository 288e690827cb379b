/*
 * Writes what a test's runs say about its questions: a table of how the class did on each
 * question, and a table of each learner's mistakes in the last run. The counting and matching come
 * from AnalyseQuestions and MistakesOfLastRun; the code here picks wording and markup for the
 * cases they report. Both tables look questions up in the TestKey by a number that starts from 1,
 * and both show a chosen answer through AppendAnswerText.
 */
#include "gradebook/HtmlParts.h"

#include <algorithm>

#include "common/PagePicture.h"
#include "gradebook/QuestionAnalysis.h"
#include "gradebook/Report.h"

namespace {

const char kQuestionColumns[] =
    "<thead><tr><th>№</th><th>Вопрос</th><th>Ответили верно</th><th>Неверный ответ, который выбирали чаще всего</th>"
    "</tr></thead>\n<tbody>\n";

// Where a test has questions of other kinds, whose wrong answers are typed and composed
// as much as chosen.
const char kKindsQuestionColumns[] =
    "<thead><tr><th>№</th><th>Вопрос</th><th>Ответили верно</th><th>Неверные ответы, которые давали чаще всего</th>"
    "</tr></thead>\n<tbody>\n";

const char kNoTestFile[] =
    "<p class=\"note\">Файла этого теста нет в папке Tests рядом с программой, поэтому журнал не знает ни "
    "текстов вопросов, ни правильных ответов и разбора вопросов не составил.</p>\n";

void AppendQuoted(Utf8Out& page, const std::wstring& text)
{
    page.Bytes("«");
    AppendEscaped(page, text);
    page.Bytes("»");
}

// An answer by its text, by its picture when it has none, else by its number.
void AppendAnswerText(Utf8Out& page, const QuestionKey& question, std::int32_t number)
{
    // The number must lie between 1 and the count of answers. Zero stands for no answer and would
    // wrap round to a huge index, so both callers test for it first.
    const AnswerKey& answer = question.answers[static_cast<std::size_t>(number) - 1];
    // Empty quotes are written when there is neither text nor picture, and the number follows
    // them: answer 3 then reads «» (ответ 3). An answer with both text and picture shows both.
    if (!answer.text.empty() || answer.image.empty())
        AppendQuoted(page, answer.text);
    if (!answer.image.empty())
        AppendPagePicture(page, answer.image, answer.picture);
    if (answer.text.empty() && answer.image.empty()) {
        page.Bytes(" (ответ ");
        AppendNumber(page, number);
        page.Bytes(")");
    }
}

// A line for each wrong response, «…»: how many of the runs gave it.
void AppendWrongResponses(Utf8Out& page, const QuestionFacts& facts)
{
    for (std::size_t index = 0; index < facts.commonWrongResponses.size(); ++index) {
        if (index != 0)
            page.Bytes("<br>");
        AppendQuoted(page, facts.commonWrongResponses[index].shown);
        page.Bytes(": ");
        AppendCountOf(page, facts.commonWrongResponses[index].runs, facts.asked);
    }
}

void AppendCommonWrong(Utf8Out& page, const QuestionKey& question, const QuestionFacts& facts)
{
    // Responses of other kinds are listed as texts when there are any; otherwise the cell falls
    // back to the number of the commonest wrong answer, where 0 means there is none.
    if (question.kind != QuestionKind::Single && !facts.commonWrongResponses.empty())
        AppendWrongResponses(page, facts);
    else if (facts.commonWrong == 0)
        page.Bytes(kNoValue);
    else {
        AppendAnswerText(page, question, facts.commonWrong);
        page.Bytes(": ");
        AppendCountOf(page, facts.commonWrongRuns, facts.asked);
    }
    // The unanswered count is added on its own line below whatever was written above, even a dash,
    // so 3 of 25 reads "—<br>не успели ответить: 3 из 25".
    if (facts.unanswered == 0)
        return;
    // Another kind's response may be left empty on purpose; a single choice's only by
    // running out of time.
    page.Bytes(question.kind == QuestionKind::Single ? "<br>не успели ответить: " : "<br>без ответа: ");
    AppendCountOf(page, facts.unanswered, facts.asked);
}

void AppendQuestionRow(Utf8Out& page, const TestKey& key, const QuestionFacts& facts)
{
    // The rows are not in the order of the test file, so the question is found by its number and
    // not by the row's position.
    const QuestionKey& question = key.questions[static_cast<std::size_t>(facts.number) - 1];
    page.Bytes("<tr><td>");
    AppendNumber(page, facts.number);
    page.Bytes("</td><td>");
    AppendEscaped(page, question.text);
    page.Bytes("</td><td>");
    // A question no analysed run contained has no share to compute. This branch fills the last two
    // cells itself, so the row still has its four columns.
    if (facts.asked == 0) {
        page.Bytes("не задавался</td><td>—</td></tr>\n");
        return;
    }
    // The share counts the runs that were asked this question, not all runs: 18 right of 24 asked
    // gives 75 % and "(18 из 24)".
    AppendShare(page, static_cast<std::int64_t>(facts.right), static_cast<std::int64_t>(facts.asked));
    page.Bytes(" <span class=\"when\">(");
    AppendCountOf(page, facts.right, facts.asked);
    page.Bytes(")</span></td><td>");
    AppendCommonWrong(page, question, facts);
    page.Bytes("</td></tr>\n");
}

// What the analysis leaves out, said in the page.
void AppendAnalysisNotes(Utf8Out& page, const TestAnalysis& analysis)
{
    page.Bytes("<p class=\"note\">Разобрано попыток: ");
    AppendCount(page, analysis.runsWithAnswers);
    page.Bytes(". Вопросы — от самого трудного для класса.");
    if (analysis.runsWithoutAnswers != 0) {
        page.Bytes(" Ещё попыток без сохранённых ответов (записаны до того, как Examdesk стал их сохранять): ");
        AppendCount(page, analysis.runsWithoutAnswers);
        page.Bytes("; в разбор они не вошли.");
    }
    if (analysis.runsNotMatching != 0) {
        page.Bytes(" Попыток, ответы которых не подходят к нынешнему файлу теста (его изменили после них): ");
        AppendCount(page, analysis.runsNotMatching);
        page.Bytes("; в разбор они не вошли.");
    }
    page.Bytes("</p>\n");
}

const char kMistakeColumns[] =
    "<thead><tr><th>Ученик</th><th>Вопросы, на которые он ответил неверно или не успел ответить</th></tr></thead>\n"
    "<tbody>\n";

// One line a question: its number in the test file, its text and the answer given.
void AppendMistakesOf(Utf8Out& page, const TestKey& key, const TestRuns& test)
{
    // No list and an empty list mean different things: without a list the run could not be
    // compared with the test, while an empty one means a run without mistakes.
    const std::optional<std::vector<RunMistake>> mistakes = MistakesOfLastRun(key, test);
    if (!mistakes) {
        // Saved answers that gave no list do not fit the present test file; otherwise none were
        // saved. Reading the last run requires that the test has at least one.
        page.Bytes(test.runs.back().answers ? "<span class=\"when\">ответы этой попытки не подходят к нынешнему файлу "
                                              "теста</span>"
                                            : "<span class=\"when\">ответы этой попытки не сохранены</span>");
        return;
    }
    if (mistakes->empty()) {
        page.Bytes("ошибок нет");
        return;
    }
    for (const RunMistake& mistake : *mistakes) {
        const QuestionKey& question = key.questions[static_cast<std::size_t>(mistake.question) - 1];
        page.Bytes("<div>");
        AppendNumber(page, mistake.question);
        page.Bytes(". ");
        AppendEscaped(page, question.text);
        page.Bytes(" — ");
        // A response is shown first if there is one; only without it does the answer's number
        // count, and 0 must be caught before AppendAnswerText uses it as an index.
        if (mistake.response)
            AppendQuoted(page, ResponseText(question, *mistake.response));
        else if (mistake.answer == 0)
            page.Bytes("нет ответа");
        else
            AppendAnswerText(page, question, mistake.answer);
        page.Bytes("</div>");
    }
}

bool HasOtherKinds(const TestKey& key)
{
    // One question of another kind is enough to change the heading of the last column for the
    // whole table.
    return std::any_of(key.questions.begin(), key.questions.end(),
                       [](const QuestionKey& question) { return question.kind != QuestionKind::Single; });
}

}  // namespace

void AppendQuestions(Utf8Out& page, const ClassResults& results, const std::wstring& testName, const TestKey* key)
{
    page.Bytes("<h3>Вопросы</h3>\n");
    if (key == nullptr) {
        page.Bytes(kNoTestFile);
        return;
    }
    const TestAnalysis analysis = AnalyseQuestions(*key, results, testName);
    AppendAnalysisNotes(page, analysis);
    // With no run to analyse the notes above already give the reason, and a table of questions
    // never asked is left out.
    if (analysis.runsWithAnswers == 0)
        return;
    page.Bytes("<table class=\"questions\">\n");
    page.Bytes(HasOtherKinds(*key) ? kKindsQuestionColumns : kQuestionColumns);
    for (const QuestionFacts& facts : analysis.questions)
        AppendQuestionRow(page, *key, facts);
    AppendTableEnd(page);
}

void AppendLearnerMistakes(Utf8Out& page, const TestKey& key, const std::vector<std::string>& escapedLearners,
                           const RunsGrid& runs, std::size_t test)
{
    page.Bytes("<h3>Ошибки каждого ученика в последней попытке</h3>\n<table class=\"mistakes\">\n");
    page.Bytes(kMistakeColumns);
    for (std::size_t learner = 0; learner < escapedLearners.size(); ++learner) {
        // The grid is read by learner, then by test, so escapedLearners and runs must list the
        // learners in the same order. A null entry is a learner without a run, who gets no row.
        const TestRuns* found = runs[learner][test];
        if (found == nullptr)
            continue;
        AppendLearnerCell(page, escapedLearners[learner]);
        AppendMistakesOf(page, key, *found);
        // AppendMistakesOf returns from several places without closing anything, so the cell
        // opened by AppendLearnerCell is closed here for all of them.
        page.Bytes("</td></tr>\n");
    }
    AppendTableEnd(page);
}
