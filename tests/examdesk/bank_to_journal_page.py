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
                const top = document.querySelector('table.test').getBoundingClientRect().top;
                const bottom = document.querySelector('table.questions').getBoundingClientRect().bottom;
                return {
                    test: rows(document.querySelector('table.test')),
                    questions: rows(document.querySelector('table.questions')),
                    mistakes: rows(document.querySelector('table.mistakes')),
                    width: document.documentElement.scrollWidth,
                    clip: {x: 0, y: top + scrollY - 8, width: 1000, height: bottom - top + 16, scale: 1}};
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
    learners = {row[0]: row for row in facts["test"]}
    for learner, points in (("Андреева Катя", "9"), ("Борисов Дима", "1"), ("Волков Саша", "4,5")):
        row = learners.get(learner, [])
        check(len(row) == 6 and row[2].startswith("Баллы: %s из 11" % points), "%s's points: %s" % (learner, row))
    questions = {row[1]: row for row in facts["questions"]}
    wrong = {
        "Какие из этих животных — рыбы?": "«Окунь; Дельфин»: 2 из 3",
        "Сколько ног у паука?": "«6»: 2 из 3",
        "Сопоставьте животных и их детёнышей.":
            "«корова → жеребёнок»: 2 из 3\n«лошадь → телёнок»: 2 из 3\n«овца → котёнок»: 1 из 3",
    }
    for question, answers in wrong.items():
        row = questions.get(question, [])
        check(len(row) == 4 and row[3] == answers, "the wrong answers to %s: %s" % (question, row))
    order = questions.get("Расположите животных от меньшего к большему.", [])
    check(len(order) == 4 and order[2].startswith("0\u00a0%") and order[3].count("«1. ") >= 1,
          "the order nobody put right: %s" % order)
    check(facts["width"] <= 1000, "the page fits the window's width: %d" % facts["width"])

    return verdict("The journal shows the class's answers.")


if __name__ == "__main__":
    sys.exit(main())
