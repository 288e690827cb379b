#!/usr/bin/env python3
"""Testpack's page for paper, printed as a teacher prints it: the real Testpack.exe writes
the pages under Wine (a sample test with picture answers, and a long test packed here,
whose questions cannot all fit one sheet), headless Chromium prints each to PDF, and the
PDF is read back sheet by sheet: its size, the sheet each variant and each key begins, no
question split between two sheets (pdftotext), and the pictures drawn (pdftoppm's
pixels). The sheets are left as pictures in the work folder, to be looked at.

Arguments: Testpack.exe, the packed sample tests' folder, a work folder (emptied first).
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "gradebook"))
from page_in_browser import check, chromium, find_chromium, verdict, windows_path, wine  # noqa: E402


def print_to_pdf(browser, page, pdf):
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        chromium(browser, profile, "--no-pdf-header-footer", "--print-to-pdf=" + str(pdf), page.as_uri())
    if not pdf.is_file():
        sys.exit("chromium did not print %s" % page)


def sheet_size_and_count(pdf):
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True, check=True, timeout=60).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    width, height = map(float, re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M).groups())
    return (width, height), pages


def sheet_lines(pdf, pages):
    """Each sheet's lines of text, in reading order, blank lines left out."""
    sheets = []
    for number in range(1, pages + 1):
        text = subprocess.run(["pdftotext", "-layout", "-f", str(number), "-l", str(number), str(pdf), "-"],
                              capture_output=True, text=True, check=True, timeout=60).stdout
        sheets.append([line.strip() for line in text.splitlines() if line.strip()])
    return sheets


def sheet_pixels(pdf, number, resolution=40):
    """The sheet as rows of (r, g, b), from pdftoppm's PPM."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder) / "sheet"
        subprocess.run(["pdftoppm", "-r", str(resolution), "-f", str(number), "-l", str(number), "-singlefile", str(pdf),
                        str(root)], check=True, timeout=60)
        data = root.with_suffix(".ppm").read_bytes()
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(header.group(1)), int(header.group(2))
    body = data[header.end():]
    return [[tuple(body[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def blue_pixels(rows):
    """The sample pictures are blue shapes; text and lines are black."""
    return sum(1 for row in rows for r, g, b in row if b > 120 and r < 100)


def save_pictures(pdf, work, stem):
    subprocess.run(["pdftoppm", "-r", "80", "-png", str(pdf), str(work / stem)], check=True, timeout=120)


def headings(sheets, test):
    """(kind, variant, sheet) for each sheet that begins with a variant's or a key's heading."""
    found = []
    for index, lines in enumerate(sheets):
        for line_number, line in enumerate(lines):
            match = re.fullmatch(r"(Тест|Ответы: тест) «%s»\s*Вариант (\d+)" % re.escape(test), line)
            if match:
                found.append(("key" if match.group(1) != "Тест" else "variant", int(match.group(2)), index))
                check(line_number == 0, "a heading begins its sheet: %s on sheet %d, line %d" % (
                    line, index + 1, line_number + 1))
    return found


def check_sheets(sheets, test, variants, what):
    found = headings(sheets, test)
    expected = [("variant", number) for number in range(1, variants + 1)] + \
               [("key", number) for number in range(1, variants + 1)]
    check([(kind, number) for kind, number, _ in found] == expected,
          "%s: each variant, then each key, begins a sheet: %s" % (what, found))
    for kind, number, index in found:
        if kind == "variant":
            learner = [line for line in sheets[index][:4] if line.startswith("Фамилия, имя")]
            check(learner and "Класс" in learner[0] and "Дата" in learner[0],
                  "%s: variant %d has the line for name, class and date: %s" % (what, number, sheets[index][:4]))
    return found


def questions_of_variant(sheets, first, last):
    """The questions of a variant's sheets: for each, its number, the sheet it begins on and
    the lines from it to the next question, across sheets."""
    questions = []
    for index in range(first, last):
        for line in sheets[index]:
            match = re.match(r"(\d+)\. \S", line)
            if match and (not questions or int(match.group(1)) == questions[-1]["number"] + 1):
                questions.append({"number": int(match.group(1)), "sheet": index, "lines": [], "sheets": set()})
            if questions:
                questions[-1]["lines"].append(line)
                questions[-1]["sheets"].add(index)
    return questions


def check_nothing_split(sheets, found, questions, answers, what):
    """Every question's lines, its answers included, on the one sheet it begins on."""
    starts = [index for _, _, index in found] + [len(sheets)]
    for (kind, number, first), last in zip(found, starts[1:]):
        if kind != "variant":
            continue
        asked = questions_of_variant(sheets, first, last)
        check(len(asked) == questions, "%s: variant %d asks %d questions: %d found" % (what, number, questions, len(asked)))
        for question in asked:
            lines = question["lines"]
            # Answers in a row (pictures) share a line.
            shown = [mark for line in lines[1:] for mark in re.findall(r"(?:^|\s)(\d+)\)", line)]
            check(len(question["sheets"]) == 1,
                  "%s: question %d of variant %d on one sheet: sheets %s" % (
                      what, question["number"], number, sorted(s + 1 for s in question["sheets"])))
            check(answers is None or len(shown) == answers,
                  "%s: question %d of variant %d shows its %s answers: %s" % (
                      what, question["number"], number, answers, lines))


# A test too long for one sheet: long questions and answers, each answer's text its own.
def long_test_text():
    questions = []
    for number in range(1, 15):
        answers = "".join(
            '<Answer Text="Ответ %d.%d: %s"/>' % (number, answer, "довольно длинное объяснение, " * (number % 4 + 1))
            for answer in range(1, 6))
        text = "Вопрос %d. " % number + "Прочитайте условие внимательно и выберите верное продолжение. " * (number % 5 + 1)
        questions.append('<Question Text="%s" RightAnswer="%d">%s</Question>' % (text.strip(), number % 5 + 1, answers))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<Test Name="Длинный тест" ShuffleQuestions="1" ShuffleAnswers="1" '
            'Marks="85 70 50" TimeLimit="40">\n%s\n</Test>\n' % "\n".join(questions))


# A question of each kind, with points.
KINDS_TEST = """<?xml version="1.0" encoding="UTF-8"?>
<Test Name="Природа: все виды вопросов" ShuffleAnswers="1" Marks="85 70 50" TimeLimit="20">
  <Question Text="Кто из них рыбы?" Kind="Multiple" Points="2">
    <Answer Text="Окунь" Right="1"/><Answer Text="Кит"/><Answer Text="Акула" Right="1"/><Answer Text="Дельфин"/>
  </Question>
  <Question Text="Как называется детёныш коровы?" Kind="Text">
    <Answer Text="телёнок"/><Answer Text="бычок" Weight="50"/>
  </Question>
  <Question Text="Сколько ног у паука?" Kind="Number" Points="2"><Answer Value="8"/></Question>
  <Question Text="Нормальная температура тела человека, в градусах?" Kind="Number">
    <Answer Min="36" Max="37.2"/>
  </Question>
  <Question Text="Какое животное — млекопитающее?" RightAnswer="1">
    <Answer Text="Кит"/><Answer Text="Окунь"/><Answer Text="Акула"/>
  </Question>
</Test>
"""


def print_test(testpack, test_file, variants):
    """The page Testpack writes for the test file, beside it."""
    page = test_file.with_suffix(".html")
    status, output, errors = wine(testpack, "print", windows_path(test_file), windows_path(page),
                                  "--variants", str(variants))
    check(status == 0, "Testpack print %s: %d %s" % (test_file.name, status, errors))
    check("записана страница для печати" in output, "Testpack's line: %s" % output)
    check(b"<script" not in page.read_bytes(), "no script in the page of %s" % test_file.name)
    return page


def pack(testpack, text, test_file):
    source = test_file.with_suffix(".xml")
    source.write_text(text, encoding="utf-8")
    status, _, errors = wine(testpack, "pack", windows_path(source), windows_path(test_file))
    if status != 0:
        sys.exit("%s was not packed (%d): %s" % (source.name, status, errors))


A4 = (595.28, 841.89)


def check_printed(browser, page, pdf, test, variants, questions, answers, what):
    print_to_pdf(browser, page, pdf)
    size, pages = sheet_size_and_count(pdf)
    check(abs(size[0] - A4[0]) < 2 and abs(size[1] - A4[1]) < 2, "%s: printed on A4: %s" % (what, size))
    sheets = sheet_lines(pdf, pages)
    found = check_sheets(sheets, test, variants, what)
    check_nothing_split(sheets, found, questions, answers, what)
    return sheets, found


def check_figures(browser, testpack, tests, work):
    """The sample of picture answers: the pictures on each variant's first sheet and each key's."""
    page = print_test(testpack, tests / "Геометрические фигуры.tst", 2)
    pdf = work / "figures.pdf"
    _, found = check_printed(browser, page, pdf, "Геометрические фигуры", 2, 8, 4, "the figures")
    save_pictures(pdf, work, "figures")
    for kind, number, index in found:
        blue = blue_pixels(sheet_pixels(pdf, index + 1))
        check(blue > 200, "the pictures are drawn on the first sheet of %s %d: %d blue pixels" % (kind, number, blue))


def check_long_test(browser, testpack, tests, work):
    """A variant of several sheets, none of its questions split."""
    pack(testpack, long_test_text(), tests / "Длинный тест.tst")
    page = print_test(testpack, tests / "Длинный тест.tst", 3)
    pdf = work / "long.pdf"
    sheets, found = check_printed(browser, page, pdf, "Длинный тест", 3, 14, 5, "the long test")
    save_pictures(pdf, work, "long")
    variant_sheets = [index for kind, _, index in found if kind == "variant"]
    check(len(variant_sheets) > 1 and variant_sheets[1] - variant_sheets[0] > 1,
          "the long test's variant takes more than a sheet: %s" % found)
    check(any("Оценки: «5» — от 12 верных ответов из 14" in line for lines in sheets for line in lines),
          "the key gives the marks")


def check_kinds(browser, testpack, tests, work):
    """Each kind with its room to answer, its points and its right answer in the key."""
    pack(testpack, KINDS_TEST, tests / "Все виды.tst")
    page = print_test(testpack, tests / "Все виды.tst", 2)
    pdf = work / "kinds.pdf"
    sheets, _ = check_printed(browser, page, pdf, "Природа: все виды вопросов", 2, 5, None, "every kind")
    save_pictures(pdf, work, "kinds")
    text = "\n".join(line for lines in sheets for line in lines)
    for shown in ["Отметьте все верные ответы.", "Впишите ответ.", "Впишите число.", "Отметьте один ответ.",
                  "(2 балла)", "«телёнок»; «бычок» (50 %", "от 36 до 37,2", "Всего 7 баллов."]:
        check(shown in text, "the test of every kind shows %s" % shown)


def main():
    testpack = sys.argv[1]
    sample_tests, work = pathlib.Path(sys.argv[2]).resolve(), pathlib.Path(sys.argv[3]).resolve()
    browser = find_chromium()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    with tempfile.TemporaryDirectory() as temporary:
        tests = pathlib.Path(temporary) / "Tests"
        shutil.copytree(sample_tests / "pictures", tests / "pictures")
        shutil.copy(sample_tests / "Геометрические фигуры.tst", tests)
        check_figures(browser, testpack, tests, work)
        check_long_test(browser, testpack, tests, work)
        check_kinds(browser, testpack, tests, work)
    return verdict("The printed pages hold what they should.")


if __name__ == "__main__":
    sys.exit(main())
