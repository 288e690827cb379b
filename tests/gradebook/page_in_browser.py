#!/usr/bin/env python3
"""Gradebook's page in a real browser: the sample class is written by the real TResults
(gradebook_class_writer), Gradebook.exe makes its report under Wine, and Debian's
Chromium, headless, renders it and every test page its list of links leads to. The checks
read the table values from the rendered DOMs; a screenshot of the page is left in the work
folder.

A second, realistic class (the guide's picture) is taken from the packed sample tests:
Gradebook runs from a program folder with those tests in Tests\, so its page holds the
questions the class got wrong; its screenshots are gradebook.png (the top of the page) and
gradebook-questions.png (the first test's questions, on its page), the hostile class's is
gradebook-hostile.png. The realistic page is also laid out as a printer gets it (print
media on a sheet's width, through Chromium's DevTools pipe) and left as gradebook-print.png,
and printed to PDF on sheets of three sizes, read back with pdftotext, so that no heading
is seen alone at the foot of a sheet. The realistic class is one of a school of three
classes, whose page Gradebook makes from the school's folder.

Arguments: Gradebook.exe, gradebook_class_writer.exe, the packed sample tests' folder, a
folder for the screenshots (emptied first).
"""
import base64
import html.parser
import json
import os
import pathlib
import shutil
import subprocess
import sys
import re
import tempfile
import time
import urllib.parse

HERE = pathlib.Path(__file__).resolve().parent
SCRIPTS = HERE.parent.parent / "scripts"
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def verdict(success):
    """The failed checks on standard error, and the script's status."""
    for failure in FAILURES:
        print("FAILED: " + failure, file=sys.stderr)
    print("%d checks failed" % len(FAILURES) if FAILURES else success)
    return 1 if FAILURES else 0


def wine(*arguments):
    run = subprocess.run([str(SCRIPTS / "wine-exec.sh"), *arguments], capture_output=True, timeout=300)
    return run.returncode, run.stdout.decode("utf-8", "replace"), run.stderr.decode("utf-8", "replace")


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def find_chromium():
    """Chromium, with pdftotext beside it for the printed sheets."""
    if shutil.which("chromium") is None or shutil.which("pdftotext") is None:
        subprocess.run([str(SCRIPTS / "install-deps.sh")], check=True)
    found = shutil.which("chromium")
    if found is None or shutil.which("pdftotext") is None:
        sys.exit("chromium or pdftotext is not installed, and scripts/install-deps.sh did not install them")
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


class Devtools:
    """Chromium driven over its DevTools pipe (file descriptors 3 and 4): no package needed."""
    def __init__(self, browser, profile):
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()
        def fds():
            os.dup2(to_chrome_r, 3)
            os.dup2(from_chrome_w, 4)
        command = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--remote-debugging-pipe", "--user-data-dir=" + str(profile)]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            command.append("--no-sandbox")
        self.process = subprocess.Popen(command, preexec_fn=fds, pass_fds=(3, 4), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def call(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session:
            message["sessionId"] = self.session
        os.write(self.to_chrome, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.receive()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply["result"]

    def receive(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_chrome, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def close(self):
        # Closed by its own command, so that its helper processes leave the profile too.
        self.session = None
        try:
            self.call("Browser.close")
            self.process.wait(timeout=30)
        except (RuntimeError, OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()


# An A4 sheet's printable width at 96 dots per inch, with the browser's usual margins.
PRINT_WIDTH = 718


def open_page(tools, report, media, width):
    target = tools.call("Target.createTarget", url="about:blank")["targetId"]
    tools.session = tools.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
    tools.call("Emulation.setEmulatedMedia", media=media)
    tools.call("Emulation.setDeviceMetricsOverride", width=width, height=1000, deviceScaleFactor=1, mobile=False)
    tools.call("Page.navigate", url=report.as_uri())
    # Until the report itself has loaded: the blank page before it is complete too.
    deadline = time.monotonic() + 120
    while not evaluate(tools, "location.protocol === 'file:' && document.readyState === 'complete'"):
        if time.monotonic() > deadline:
            sys.exit("the report did not load in the browser: %s, at %s" % (
                report, evaluate(tools, "location.href + ' ' + document.readyState")))
        time.sleep(0.05)


def evaluate(tools, expression):
    reply = tools.call("Runtime.evaluate", returnByValue=True, expression=expression)
    if "exceptionDetails" in reply:
        sys.exit("the page's script failed: %s" % reply["exceptionDetails"])
    return reply["result"]["value"]


def capture_questions(browser, report, picture):
    """The first test's questions, from its heading to the end of their table."""
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        tools = Devtools(browser, profile)
        try:
            open_page(tools, report, "screen", 1000)
            area = evaluate(tools, """(() => {
                const table = document.querySelector('table.questions');
                let heading = table.previousElementSibling;
                while (heading.tagName !== 'H3') heading = heading.previousElementSibling;
                const top = heading.getBoundingClientRect().top + scrollY - 8;
                const bottom = table.getBoundingClientRect().bottom + scrollY + 8;
                return {x: 0, y: top, width: 1000, height: bottom - top, scale: 1};
            })()""")
            shot = tools.call("Page.captureScreenshot", format="png", clip=area, captureBeyondViewport=True)
            picture.write_bytes(base64.b64decode(shot["data"]))
        finally:
            tools.close()
    check(picture.is_file(), "a screenshot of the questions: %s" % picture.name)


def check_pictures_and_mistakes(browser, report):
    """The picture answers drawn from the pages themselves, and every learner's mistakes,
    over the journal's page and every test page it links."""
    facts = {"pictures": [], "named": False, "mistakes": []}
    pages = [report] + test_pages(browser, report)
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        tools = Devtools(browser, profile)
        try:
            for page in pages:
                tools.session = None
                page_facts = page_pictures_and_mistakes(tools, page)
                facts["pictures"] += page_facts["pictures"]
                facts["named"] = facts["named"] or page_facts["named"]
                facts["mistakes"] += page_facts["mistakes"]
        finally:
            tools.close()
    pictures = facts["pictures"]
    check(pictures and all(done and width > 0 and 0 < height <= 60 and inline for done, width, height, inline in pictures),
          "picture answers drawn small from the page itself: %s" % pictures[:3])
    check(not facts["named"], "no picture answer named by its file instead")
    check(len(facts["mistakes"]) == 4 and all(rows > 0 for rows in facts["mistakes"]),
          "each test lists its learners' mistakes: %s" % facts["mistakes"])


def page_pictures_and_mistakes(tools, report):
    open_page(tools, report, "screen", 1000)
    return evaluate(tools, """({
                pictures: [...document.querySelectorAll('img.answer')].map(
                    image => [image.complete, image.naturalWidth, image.getBoundingClientRect().height,
                              image.src.startsWith('data:image/bmp;base64,')]),
                named: document.body.innerText.includes('картинка «'),
                mistakes: [...document.querySelectorAll('table.mistakes')].map(table => table.rows.length - 1)})""")



# Sheets of paper a school prints on, in inches: their different heights move every
# break of the page.
PAPERS = {"A4": (8.27, 11.69), "A5": (5.83, 8.27), "Letter": (8.5, 11.0)}


def print_to_pdf(tools, size, path):
    """The page printed to a PDF file, read back as each sheet's lines of text."""
    width, height = size
    path.write_bytes(base64.b64decode(tools.call("Page.printToPDF", paperWidth=width, paperHeight=height)["data"]))
    text = subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, text=True, check=True,
                          timeout=120).stdout
    sheets = [[line.strip() for line in sheet.splitlines() if line.strip()] for sheet in text.split("\f")]
    return [sheet for sheet in sheets if sheet]


def check_print_view(browser, report, picture):
    """The page as a printer gets it: print media on a sheet's width."""
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        tools = Devtools(browser, profile)
        try:
            open_page(tools, report, "print", PRINT_WIDTH)
            facts = evaluate(tools, """({
                contents: getComputedStyle(document.querySelector('ul.contents')).display,
                width: document.documentElement.scrollWidth,
                bars: [...document.querySelectorAll('.bar span')].map(bar => getComputedStyle(bar).printColorAdjust),
                marks: [...document.querySelectorAll('td[class^="mark-"]')].map(
                    cell => getComputedStyle(cell).printColorAdjust),
                headers: getComputedStyle(document.querySelector('thead')).display})""")
            picture.write_bytes(base64.b64decode(tools.call("Page.captureScreenshot", format="png")["data"]))
        finally:
            tools.close()
    # The journal's page and every test page it links, each printed on every paper, in
    # one browser.
    printed = {paper: [] for paper in PAPERS}
    pages = [report] + test_pages(browser, report)
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        tools = Devtools(browser, profile)
        try:
            for number, page in enumerate(pages):
                tools.session = None
                open_page(tools, page, "print", PRINT_WIDTH)
                headings = evaluate(tools, "[...document.querySelectorAll('h1, h2, h3')].map(h => h.innerText.trim())")
                for paper, size in PAPERS.items():
                    sheets = print_to_pdf(tools, size, picture.with_name("gradebook-%s-%d.pdf" % (paper, number)))
                    printed[paper] += sheets
                    alone = [(sheet, lines[-1]) for sheet, lines in enumerate(sheets, 1)
                             if lines and lines[-1] in headings]
                    check(not alone, "no heading alone at the foot of a %s sheet of %s: %s" % (paper, page.name, alone))
        finally:
            tools.close()
    for paper, sheets in printed.items():
        check(len(sheets) > 3, "the journal printed on %s sheets: %d" % (paper, len(sheets)))
    check(facts["contents"] == "none", "no list of links on paper: %s" % facts["contents"])
    check(facts["width"] <= PRINT_WIDTH, "the page fits the sheet's width: %d" % facts["width"])
    check(facts["bars"] and all(adjust == "exact" for adjust in facts["bars"]),
          "the bars are printed: %s" % facts["bars"][:3])
    check(facts["marks"] and all(adjust == "exact" for adjust in facts["marks"]),
          "the marks' colours are printed: %s" % facts["marks"][:3])
    check(facts["headers"] == "table-header-group", "table headers repeat on every sheet")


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
    check(arithmetic.get("Елисеев Олег") == ["0", "не проходил", "—", "—", "—"],
          "Елисеев Олег, who did not take Арифметика: %s" % arithmetic.get("Елисеев Олег"))
    check(arithmetic.get("=1+2;O'Brien") == ["1", "9 из 10", "9 из 10", "9 из 10", "90\u00a0%"],
          "=1+2;O'Brien, Арифметика: %s" % arithmetic.get("=1+2;O'Brien"))

    capitals = rows_by_learner(by_test.get("Тест «Столицы государств»", {"rows": []}))
    check(capitals.get("Елисеев Олег") == ["1", "2 из 5 прерван20.12.2026 10:15", "2 из 5 прерван20.12.2026 10:15",
                                           "2 из 5 прерван20.12.2026 10:15", "40\u00a0%"],
          "Елисеев Олег's left run of Столицы государств: %s" % capitals.get("Елисеев Олег"))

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
    check_page(rendered_page(browser, report))
    screenshot(browser, report, work / "gradebook-hostile.png")


def linked_pages(dom, address):
    """The addresses of the pages the journal's list of links leads to, in its order."""
    contents = re.search(r'<ul class="contents">(.*?)</ul>', dom, re.S)
    links = re.findall(r'<a href="([^"#][^"]*)"', contents.group(1)) if contents else []
    return [urllib.parse.urljoin(address, link) for link in links]


def rendered_page(browser, report):
    """The journal's page as the browser renders it, then every test page it links."""
    with tempfile.TemporaryDirectory() as profile:
        page = Page()
        dom = chromium(browser, profile, "--dump-dom", report.as_uri())
        page.feed(dom)
        for address in linked_pages(dom, report.as_uri()):
            linked = chromium(browser, profile, "--dump-dom", address)
            check("<title>" in linked and 'class="back"' in linked, "a test page behind its link: %s" % address)
            page.feed(linked)
    return page


def test_pages(browser, report):
    """The files of the test pages the journal's page links, in its order."""
    with tempfile.TemporaryDirectory() as profile:
        dom = chromium(browser, profile, "--dump-dom", report.as_uri())
    pages = [pathlib.Path(urllib.parse.unquote(urllib.parse.urlparse(page).path))
             for page in linked_pages(dom, report.as_uri())]
    if not pages:
        sys.exit("the journal links no test page")
    return pages


def first_test_page(browser, report):
    return test_pages(browser, report)[0]


def screenshot(browser, report, picture):
    with tempfile.TemporaryDirectory() as profile:
        chromium(browser, profile, "--screenshot=" + str(picture), "--window-size=1000,1500", "--hide-scrollbars",
                 report.as_uri())
    check(picture.is_file(), "a screenshot of the page: %s" % picture.name)


def check_realistic_page(page):
    check(any(heading == "Возможно, один и тот же ученик" for heading in page.headings),
          "the similar names are shown: %s" % page.headings)
    similar = next((table for table in page.tables if table["class"] == "similar"), {"rows": []})
    pair = similar["rows"][1][0] if len(similar["rows"]) == 2 else ""
    check("Петров Пётр" in pair and "Петров Петр" in pair, "one pair of similar names: %s" % similar["rows"])
    overview = next((table for table in page.tables if table["class"] == "overview"), {"rows": []})
    check(len(overview["rows"]) == 16, "fifteen learners in the overview: %d rows" % len(overview["rows"]))
    by_learner = rows_by_learner(overview)
    check(set(by_learner.get("Яковлева Дарья", [])) == {"не проходил"},
          "the listed learner without runs: %s" % by_learner.get("Яковлева Дарья"))
    check("Петров Петр нет в списке класса" in by_learner,
          "the name not on the class list is marked: %s" % sorted(by_learner))
    questions = [table for table in page.tables if table["class"] == "questions"]
    check(len(questions) == 4, "a question table for each of the four tests: %d" % len(questions))
    for table in questions:
        shares = [int(row[2].split("\u00a0%")[0]) for row in table["rows"][1:] if "\u00a0%" in row[2]]
        check(shares == sorted(shares) and len(shares) > 0, "questions hardest first: %s" % shares)
        check(all(row[1] for row in table["rows"][1:]), "every question with its text")


# The drive letter a school's file server would give the folders of its classes; Wine
# names it by a link in the prefix, so that the page names the class's folder as a
# teacher's does, not by the temporary folder the test makes.
SCHOOL_DRIVE = "s:"


def map_school_drive(folder):
    link = pathlib.Path(os.environ["WINEPREFIX"]) / "dosdevices" / SCHOOL_DRIVE
    if link.is_symlink():
        link.unlink()
    link.symlink_to(folder)
    return link


def check_realistic_class(browser, gradebook, writer, sample_tests, school, work):
    folder = school / "Школа" / "7Б"
    folder.mkdir(parents=True)
    shutil.copy(gradebook, folder / "Gradebook.exe")
    shutil.copytree(sample_tests, folder / "Tests")
    status, _, errors = wine(writer, "Z:" + str(folder), "Z:" + str(folder / "Tests"))
    if status != 0:
        sys.exit("the realistic class was not written (%d): %s" % (status, errors))
    drive = map_school_drive(school)
    try:
        status, output, errors = wine(SCHOOL_DRIVE.upper() + "\\Школа\\7Б\\Gradebook.exe")
    finally:
        drive.unlink()
    check("Папка: S:\\Школа\\7Б\\" in (folder / "Журнал.html").read_text(encoding="utf-8"),
          "the page names the class's folder on the school's drive")
    check(status == 0, "Gradebook's status on the realistic class: %d %s" % (status, errors))
    report = folder / "Журнал.html"
    check_realistic_page(rendered_page(browser, report))
    screenshot(browser, report, work / "gradebook.png")
    capture_questions(browser, first_test_page(browser, report), work / "gradebook-questions.png")
    check_pictures_and_mistakes(browser, report)
    check_print_view(browser, report, work / "gradebook-print.png")


def check_school(browser, gradebook, writer, sample_tests, server):
    """The school of the realistic 7Б, a 7А written as the realistic class is, and an 8В that
    has only its class list yet: the school's page and the classes' own pages."""
    school = server / "Школа"
    shutil.copy(gradebook, school / "Gradebook.exe")
    shutil.copytree(sample_tests, school / "Tests")
    seventh = school / "7А"
    seventh.mkdir()
    status, _, errors = wine(writer, "Z:" + str(seventh), "Z:" + str(school / "Tests"))
    check(status == 0, "the class 7А written: %d %s" % (status, errors))
    (school / "8В").mkdir()
    (school / "8В" / "Ученики.txt").write_text("Абрамов Илья\r\nБорисова Вера\r\n", encoding="utf-8-sig")
    drive = map_school_drive(server)
    try:
        status, output, errors = wine(SCHOOL_DRIVE.upper() + "\\Школа\\Gradebook.exe", "S:\\Школа")
    finally:
        drive.unlink()
    check(status == 0, "Gradebook's status on the school: %d %s %s" % (status, output, errors))
    report = school / "Журнал.html"
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        tools = Devtools(browser, profile)
        try:
            open_page(tools, report, "screen", 1000)
            facts = evaluate(tools, """({
                title: document.title,
                classes: [...document.querySelectorAll('table.school tbody tr')].map(row => row.cells[0].innerText),
                cells: [...document.querySelectorAll('table.school tbody tr')].map(
                    row => [...row.cells].slice(2).map(cell => cell.innerText)),
                sections: [...document.querySelectorAll('h2[id^="class-"]')].map(heading => heading.innerText),
                overviews: document.querySelectorAll('table.overview').length,
                links: [...document.querySelectorAll('a[href$=".html"]')].map(link => decodeURIComponent(link.href))})""")
        finally:
            tools.close()
    check(facts["title"] == "Журнал школы", "the school's page: %s" % facts["title"])
    check(facts["classes"] == ["7А", "7Б", "8В"], "the classes in order: %s (%s)" % (facts["classes"], output))
    cells = dict(zip(facts["classes"], facts["cells"]))
    check(cells.get("8В") and all(cell == "не проходили" for cell in cells["8В"]),
          "8В has taken no test: %s" % cells.get("8В"))
    check(cells.get("7Б") and all("%" in cell for cell in cells["7Б"]), "7Б took every test: %s" % cells.get("7Б"))
    check(facts["sections"] == ["Класс «7А»", "Класс «7Б»", "Класс «8В»"], "a section per class: %s" % facts["sections"])
    check(facts["overviews"] == 2, "the overviews of the two classes with runs: %d" % facts["overviews"])
    pages = [pathlib.Path(link.removeprefix("file://")) for link in facts["links"]]
    check(len(pages) == 3 and all(page.is_file() for page in pages), "the classes' own pages: %s" % facts["links"])


def main():
    gradebook, writer = sys.argv[1], sys.argv[2]
    sample_tests, work = pathlib.Path(sys.argv[3]).resolve(), pathlib.Path(sys.argv[4]).resolve()
    browser = find_chromium()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    # The class lies in a temporary folder, whose path the page shows and the screenshot keeps.
    with tempfile.TemporaryDirectory() as temporary:
        folder = pathlib.Path(temporary) / "Класс"
        folder.mkdir()
        check_class(browser, gradebook, writer, folder, work)
        school = pathlib.Path(temporary) / "server"
        school.mkdir()
        check_realistic_class(browser, gradebook, writer, sample_tests, school, work)
        check_school(browser, gradebook, writer, sample_tests, school)

    return verdict("The rendered page holds the expected values.")


if __name__ == "__main__":
    sys.exit(main())
