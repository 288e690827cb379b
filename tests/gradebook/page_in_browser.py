#!/usr/bin/env python3
"""Gradebook's page in a real browser: the sample class is written by the real TResults
(gradebook_class_writer), Gradebook.exe makes its report under Wine, and Debian's
Chromium, headless, renders it. The checks read the table values from the rendered DOM;
a screenshot of the page is left in the work folder.

Arguments: Gradebook.exe, gradebook_class_writer.exe, a folder for the screenshot
(emptied first).
"""
import html.parser
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
SCRIPTS = HERE.parent.parent / "scripts"
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def wine(*arguments):
    run = subprocess.run([str(SCRIPTS / "wine-exec.sh"), *arguments], capture_output=True, timeout=300)
    return run.returncode, run.stdout.decode("utf-8", "replace"), run.stderr.decode("utf-8", "replace")


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def find_chromium():
    found = shutil.which("chromium")
    if found is None:
        subprocess.run([str(SCRIPTS / "install-deps.sh")], check=True)
        found = shutil.which("chromium")
    if found is None:
        sys.exit("chromium is not installed, and scripts/install-deps.sh did not install it")
    return found


def chromium(browser, profile, *arguments):
    command = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + str(profile)]
    # Chromium refuses to start as root with its sandbox; users run it as themselves.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")
    run = subprocess.run(command + list(arguments), capture_output=True, timeout=180)
    if run.returncode != 0:
        sys.exit("chromium ended with status %d: %s" % (run.returncode, run.stderr.decode("utf-8", "replace")))
    return run.stdout.decode("utf-8")


class Page(html.parser.HTMLParser):
    """The rendered page's tables as rows of cell texts, its headings and its elements."""

    def __init__(self):
        super().__init__()
        self.tables = []
        self.headings = []
        self.start_tags = []
        self.cell = None
        self.heading = None

    def handle_starttag(self, tag, attributes):
        self.start_tags.append(tag)
        if tag == "table":
            self.tables.append({"class": dict(attributes).get("class"), "rows": []})
        elif tag == "tr" and self.tables:
            self.tables[-1]["rows"].append([])
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "h2":
            self.heading = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.tables[-1]["rows"][-1].append(self.cell.strip())
            self.cell = None
        elif tag == "h2" and self.heading is not None:
            self.headings.append(self.heading)
            self.heading = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.heading is not None:
            self.heading += data


def rows_by_learner(table):
    return {row[0]: row[1:] for row in table["rows"][1:]}


def check_page(page):
    test_tables = [table for table in page.tables if table["class"] == "test"]
    tests = [heading for heading in page.headings if heading.startswith("Тест «")]
    check(len(test_tables) == 4 and len(tests) == 4, "four test tables: %s" % tests)
    by_test = dict(zip(tests, test_tables))

    arithmetic = rows_by_learner(by_test.get("Тест «Арифметика»", {"rows": []}))
    check(arithmetic.get("Иванов Иван") == ["3", "6 из 10", "8 из 10", "7 из 10", "70\u00a0%"],
          "Иванов Иван, Арифметика: %s" % arithmetic.get("Иванов Иван"))
    check(arithmetic.get("Ёлкин Пётр") == ["2", "0 из 10", "3 из 10", "3 из 10", "30\u00a0%"],
          "Ёлкин Пётр, Арифметика: %s" % arithmetic.get("Ёлкин Пётр"))
    check(arithmetic.get("Елисеев Олег") == ["0", "—", "—", "—", "—"],
          "Елисеев Олег, who did not take Арифметика: %s" % arithmetic.get("Елисеев Олег"))
    check(arithmetic.get("=1+2;O'Brien") == ["1", "9 из 10", "9 из 10", "9 из 10", "90\u00a0%"],
          "=1+2;O'Brien, Арифметика: %s" % arithmetic.get("=1+2;O'Brien"))

    script_test = 'Тест «<script>alert("x")</script>»'
    check(script_test in by_test, "the test named like a script shows its name as text: %s" % tests)
    check(rows_by_learner(by_test.get(script_test, {"rows": []})).get("Ёлкин Пётр") == ["1", "1 из 4", "1 из 4", "1 из 4", "25\u00a0%"],
          "Ёлкин Пётр, the script-named test")
    check("script" not in page.start_tags, "no script element in the page")

    totals = next((table for table in page.tables if table["class"] == "totals"), {"rows": []})
    learners = [row[0] for row in totals["rows"][1:]]
    cyrillic = [name for name in learners if not name.startswith("=")]
    check(cyrillic == ["ананьева Анна", "Елисеев Олег", "Ёлкин Пётр", "Иванов Иван"],
          "learners in Russian alphabetical order: %s" % learners)
    check(rows_by_learner(totals).get("Иванов Иван") == ["2 из 4", "4", "12 из 15", "80\u00a0%"],
          "totals of Иванов Иван: %s" % rows_by_learner(totals).get("Иванов Иван"))

    unread = next((table for table in page.tables if table["class"] == "unread"), {"rows": []})
    check(sorted(row[0] for row in unread["rows"][1:]) == ["Не статистика.res", "Сломанный.res"],
          "the unread files listed: %s" % unread["rows"])


def check_class(browser, gradebook, writer, folder, work):
    # With forward slashes: the writer's TResults reads its own folder from the last
    # backslash of its command line.
    status, _, errors = wine(writer, "Z:" + str(folder))
    if status != 0:
        sys.exit("the sample class was not written (%d): %s" % (status, errors))
    status, output, errors = wine(gradebook, windows_path(folder))
    check(status == 2, "Gradebook's status with two unreadable files: %d" % status)
    check("учеников: 5, тестов: 4." in output, "Gradebook's summary line: %s" % output)

    report = folder / "Журнал.html"
    with tempfile.TemporaryDirectory() as profile:
        page = Page()
        page.feed(chromium(browser, profile, "--dump-dom", report.as_uri()))
    check_page(page)
    with tempfile.TemporaryDirectory() as profile:
        chromium(browser, profile, "--screenshot=" + str(work / "gradebook.png"), "--window-size=1000,1500",
                 "--hide-scrollbars", report.as_uri())
    check((work / "gradebook.png").is_file(), "a screenshot of the page")


def main():
    gradebook, writer, work = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3]).resolve()
    browser = find_chromium()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    # The class lies in a temporary folder, whose path the page shows and the screenshot keeps.
    with tempfile.TemporaryDirectory() as temporary:
        folder = pathlib.Path(temporary) / "Класс"
        folder.mkdir()
        check_class(browser, gradebook, writer, folder, work)

    for failure in FAILURES:
        print("FAILED: " + failure, file=sys.stderr)
    print("%d checks failed" % len(FAILURES) if FAILURES else "The rendered page holds the expected values.")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
