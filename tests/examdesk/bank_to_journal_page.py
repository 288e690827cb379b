#!/usr/bin/env python3
"""The journal that bank_to_journal_tests left, in headless Chromium: the test's page as
the browser lays it out, its questions' analysis read from the rendered DOM, and a
screenshot of that analysis (bank-to-journal.png in the folder) to look at.

Argument: the folder the journal was kept in.
"""
import base64
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "gradebook"))
from page_in_browser import Devtools, check, evaluate, find_chromium, open_page, verdict  # noqa: E402


def read_test_page(browser, page, picture):
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        tools = Devtools(browser, profile)
        try:
            open_page(tools, page, "screen", 1000)
            facts = evaluate(tools, """(() => {
                const rows = table => table ? [...table.querySelectorAll('tbody tr')].map(
                    row => [...row.cells].map(cell => cell.innerText.trim())) : [];
                const questions = document.querySelector('table.questions');
                const area = questions.getBoundingClientRect();
                return {
                    questions: rows(questions),
                    mistakes: rows(document.querySelector('table.mistakes')),
                    runs: rows(document.querySelector('table.runs')),
                    width: document.documentElement.scrollWidth,
                    clip: {x: 0, y: area.top + scrollY - 8, width: 1000, height: area.height + 16, scale: 1}};
            })()""")
            shot = tools.call("Page.captureScreenshot", format="png", clip=facts["clip"], captureBeyondViewport=True)
            picture.write_bytes(base64.b64decode(shot["data"]))
        finally:
            tools.close()
    return facts


def main():
    folder = pathlib.Path(sys.argv[1]).resolve()
    page = folder / "Журнал_files" / "test-1.html"
    if not page.is_file():
        sys.exit("no journal was kept in %s" % folder)
    facts = read_test_page(find_chromium(), page, folder / "bank-to-journal.png")
    questions = {row[1]: row for row in facts["questions"]}
    whale = questions.get("Какое из этих животных — млекопитающее?", [])
    check(whale[2:] == ["33\u00a0% (1 из 3)", "«Окунь»: 1 из 3"] if whale else False,
          "the single choice question: %s" % whale)
    check(facts["width"] <= 1000, "the page fits the window's width: %d" % facts["width"])

    return verdict("The journal shows the class's answers.")


if __name__ == "__main__":
    sys.exit(main())
