/*
 * Writes the part of the page that warns of gaps in the results: one table for files that could
 * not be read, one for files set aside, one for names that look alike. AppendAttention decides
 * which tables have rows to show; each table's function then writes its heading, a row per entry
 * and the closing tags. File names and system messages go through AppendEscaped and learners'
 * names through EscapeHtml, while the trouble, size and date texts are written as they come.
 */
#include "gradebook/HtmlParts.h"

#include <string>

#include "gradebook/FileTrouble.h"
#include "gradebook/Report.h"

namespace {

// This head and the two after it leave the table and its tbody open, so the rows must follow
// directly and AppendTableEnd must close them.
const char kUnreadHead[] =
    "<h2 id=\"unread\">Не удалось прочитать</h2>\n"
    "<p>Результатов из этих файлов в журнале нет.</p>\n"
    "<table class=\"unread\">\n<thead><tr><th>Файл</th><th>Что с ним</th><th>Сообщение системы</th></tr></thead>\n"
    "<tbody>\n";

const char kSetAsideHead[] =
    "<h2 id=\"set-aside\">Отложенные файлы</h2>\n"
    "<p>Examdesk не смог прочитать эти файлы истории, переименовал их, чтобы ничего не пропало, и начал историю "
    "ученика заново. Попыток из них в журнале нет: покажите файлы тому, кто обслуживает компьютеры, или верните "
    "историю из резервной копии.</p>\n"
    "<table class=\"set-aside\">\n<thead><tr><th>Файл</th><th>Размер</th><th>Изменён</th></tr></thead>\n<tbody>\n";

const char kSimilarHead[] =
    "<h2 id=\"similar\">Возможно, один и тот же ученик</h2>\n"
    "<p>Эти имена отличаются только заглавными буквами, буквой «ё» или пробелами: возможно, ученик входил "
    "по-разному. Журнал показывает их отдельно.</p>\n"
    "<table class=\"similar\">\n<thead><tr><th>Имена</th><th>Попыток у каждого</th></tr></thead>\n<tbody>\n";

void AppendUnreadTable(Utf8Out& page, const std::vector<UnreadFile>& unread)
{
    page.Bytes(kUnreadHead);
    for (const UnreadFile& file : unread) {
        page.Bytes("<tr><td>");
        AppendEscaped(page, file.fileName);
        page.Bytes("</td><td>");
        page.Text(TroubleText(file.trouble));
        page.Bytes(".</td><td class=\"system\">");
        AppendEscaped(page, file.systemText);
        page.Bytes("</td></tr>\n");
    }
    AppendTableEnd(page);
}

void AppendSetAsideTable(Utf8Out& page, const std::vector<SetAsideFile>& setAside)
{
    page.Bytes(kSetAsideHead);
    for (const SetAsideFile& file : setAside) {
        page.Bytes("<tr><td>");
        AppendEscaped(page, file.fileName);
        page.Bytes("</td><td>");
        page.Bytes(FileSizeText(file.size));
        page.Bytes("</td><td>");
        page.Bytes(DateTimeText(file.lastWrite));
        page.Bytes("</td></tr>\n");
    }
    AppendTableEnd(page);
}

// Adds up the runs over all tests of one learner; a learner without tests gives 0.
std::size_t RunCountOf(const LearnerResults& learner)
{
    std::size_t runs = 0;
    for (const auto& [name, test] : learner.tests)
        runs += test.runs.size();
    return runs;
}

void AppendSimilarTable(Utf8Out& page, const ClassResults& results)
{
    page.Bytes(kSimilarHead);
    // A group holds positions in results.learners, not names, so the learners must keep the order
    // they had when the groups were made.
    for (const std::vector<std::size_t>& group : results.similarNames) {
        std::string names;
        std::string runs;
        for (const std::size_t learner : group) {
            // Both cells take the same separator, so the counts stand line by line beside their
            // names: two spellings with 3 and 1 runs give "3<br>1".
            const char* separator = names.empty() ? "" : "<br>";
            names += separator;
            names += EscapeHtml(results.learners[learner].learner);
            runs += separator;
            runs += std::to_string(RunCountOf(results.learners[learner]));
        }
        page.Bytes("<tr><td>" + names + "</td><td>" + runs + "</td></tr>\n");
    }
    AppendTableEnd(page);
}

}  // namespace

void AppendAttention(Utf8Out& page, const ClassResults& results)
{
    // Without this return a class with nothing to report would still get an empty section with its
    // coloured border.
    if (results.unread.empty() && results.setAside.empty() && results.similarNames.empty())
        return;
    page.Bytes("<section class=\"attention\">\n");
    if (!results.unread.empty())
        AppendUnreadTable(page, results.unread);
    if (!results.setAside.empty())
        AppendSetAsideTable(page, results.setAside);
    if (!results.similarNames.empty())
        AppendSimilarTable(page, results);
    page.Bytes("</section>\n");
}
