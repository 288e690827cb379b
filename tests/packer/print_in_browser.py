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
        subprocess.run(["pdftoppm", "-r", str(resolution), "-f", str(number), "-l", str(number), "-singlefile",
                        str(pdf), str(root)], check=True, timeout=60)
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
        check(len(asked) == questions,
              "%s: variant %d asks %d questions: %d found" % (what, number, questions, len(asked)))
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
        condition = "Прочитайте условие внимательно и выберите верное продолжение. "
        text = "Вопрос %d. " % number + condition * (number % 5 + 1)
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
  <Question Text="Кто к какому классу относится?" Kind="Matching" Points="3">
    <Answer Text="Кит" Match="млекопитающие"/><Answer Text="Окунь" Match="рыбы"/>
    <Answer Text="Воробей" Match="птицы"/><Answer Match="земноводные"/>
  </Question>
  <Question Text="Расположите стадии развития лягушки по порядку." Kind="Order" Points="2">
    <Answer Text="икринка"/><Answer Text="головастик"/><Answer Text="лягушонок"/><Answer Text="лягушка"/>
  </Question>
  <Section Name="Растения" Count="1"/>
  <Question Text="Какое растение — хвойное?" RightAnswer="2" Section="Растения">
    <Answer Text="Берёза"/><Answer Text="Ель"/><Answer Text="Клён"/>
  </Question>
  <Question Text="Какое растение цветёт весной первым?" RightAnswer="1" Section="Растения">
    <Answer Text="Мать-и-мачеха"/><Answer Text="Ромашка"/><Answer Text="Подсолнух"/>
  </Question>
</Test>
"""


# The forms of BMP a teacher's pictures come in, each a block of its own colour: every
# form the program shows must be drawn on paper too, from the page itself.
def bitmap(width, height, bits, colour, compression=0, top_down=False):
    import struct
    r, g, b = colour
    palette = b""
    if bits == 24:
        row = bytes([b, g, r]) * width
    elif bits == 32:
        row = bytes([b, g, r, 255]) * width
    elif bits == 16:
        # 5-6-5 through BI_BITFIELDS masks
        value = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)
        row = struct.pack("<H", value) * width
        palette = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
        compression = 3
    else:
        palette = bytes([0, 0, 0, 0, b, g, r, 0]) + bytes(4 * ((1 << bits) - 2))
        # every pixel the palette's second colour
        row = {8: bytes([1]) * width, 4: bytes([0x11]) * ((width + 1) // 2), 1: bytes([0xFF]) * ((width + 7) // 8)}[bits]
    row += bytes(-len(row) % 4)
    pixels = row * height
    if compression == 1:
        # RLE8: runs of colour 1, an end of line after each row, the end of the bitmap.
        pixels = b"".join(bytes([width, 1, 0, 0]) for _ in range(height)) + bytes([0, 1])
    header = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits, compression,
                         len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(header) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + palette + pixels


BITMAPS = {
    "24-bit.bmp": dict(bits=24, colour=(220, 30, 30)),
    "24-bit-top-down.bmp": dict(bits=24, colour=(30, 160, 40), top_down=True),
    "32-bit.bmp": dict(bits=32, colour=(240, 160, 0)),
    "16-bit.bmp": dict(bits=16, colour=(160, 40, 200)),
    "8-bit.bmp": dict(bits=8, colour=(0, 170, 170)),
    "8-bit-rle.bmp": dict(bits=8, colour=(120, 80, 20), compression=1),
    "4-bit.bmp": dict(bits=4, colour=(250, 100, 170)),
    "1-bit.bmp": dict(bits=1, colour=(40, 60, 230)),
}


def bitmaps_test_text():
    questions = "".join('<Question Text="Картинка %s" RightAnswer="1"><Answer Image="forms\\%s"/>'
                        '<Answer Text="другая"/></Question>' % (name, name) for name in BITMAPS)
    return '<?xml version="1.0" encoding="UTF-8"?>\n<Test Name="Виды BMP">%s</Test>\n' % questions


def print_test(testpack, test_file, variants):
    """The page Testpack writes for the test file, beside it."""
    page = test_file.with_suffix(".html")
    status, output, errors = wine(testpack, "print", windows_path(test_file), windows_path(page),
                                  "--variants", str(variants))
    check(status == 0, "Testpack print %s: %d %s" % (test_file.name, status, errors))
    check("записана страница для печати" in output, "Testpack's line: %s" % output)
    if not page.is_file():
        sys.exit("Testpack wrote no page of %s (%d): %s" % (test_file.name, status, errors))
    check(b"<script" not in page.read_bytes(), "no script in the page of %s" % test_file.name)
    return page


def pack(testpack, text, test_file):
    source = test_file.with_suffix(".xml")
    source.write_text(text, encoding="utf-8")
    status, _, errors = wine(testpack, "pack", windows_path(source), windows_path(test_file))
    if status != 0:
        sys.exit("%s was not packed (%d): %s" % (source.name, status, errors))


A4 = (595.28, 841.89)


def check_running_heads(lines, test, found, what):
    """The line in each sheet's top margin names the test and the variant, or the key, the
    sheet belongs to."""
    starts = [index for _, _, index in found]
    for index, sheet in enumerate(lines):
        owners = [position for position, start in enumerate(starts) if start <= index]
        if not owners:
            continue
        kind, number, _ = found[owners[-1]]
        expected = "Тест «%s», %s %d" % (test, "вариант" if kind == "variant" else "ответы к варианту", number)
        head = sheet[0] if sheet else ""
        check(head == expected, "%s: sheet %d says whose it is: %r, not %r" % (what, index + 1, head, expected))


def check_printed(browser, page, pdf, test, variants, questions, answers, what):
    print_to_pdf(browser, page, pdf)
    size, pages = sheet_size_and_count(pdf)
    check(abs(size[0] - A4[0]) < 2 and abs(size[1] - A4[1]) < 2, "%s: printed on A4: %s" % (what, size))
    lines = sheet_lines(pdf, pages)
    sheets = [sheet[1:] for sheet in lines]
    found = check_sheets(sheets, test, variants, what)
    check_running_heads(lines, test, found, what)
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
    """Each kind with its room to answer, its points and its right answer in the key; a
    section gives each variant one of its two questions."""
    pack(testpack, KINDS_TEST, tests / "Все виды.tst")
    page = print_test(testpack, tests / "Все виды.tst", 2)
    pdf = work / "kinds.pdf"
    sheets, _ = check_printed(browser, page, pdf, "Природа: все виды вопросов", 2, 8, None, "every kind")
    save_pictures(pdf, work, "kinds")
    text = "\n".join(line for lines in sheets for line in lines)
    for shown in ["Отметьте все верные ответы.", "Впишите ответ.", "Впишите число.", "Отметьте один ответ.",
                  "Установите соответствие", "Расставьте по порядку", "в клетках сверху вниз:", "(3 балла)",
                  "(2 балла)", "«телёнок»; «бычок» (50 %", "от 36 до 37,2", "Всего 13 баллов."]:
        check(shown in text, "the test of every kind shows %s" % shown)


def check_bitmap_forms(browser, testpack, tests, work):
    """Every form of BMP drawn on the printed sheet, in its colour."""
    (tests / "forms").mkdir()
    for name, form in BITMAPS.items():
        (tests / "forms" / name).write_bytes(bitmap(48, 32, **form))
    pack(testpack, bitmaps_test_text(), tests / "Виды BMP.tst")
    page = print_test(testpack, tests / "Виды BMP.tst", 1)
    pdf = work / "bitmaps.pdf"
    check_printed(browser, page, pdf, "Виды BMP", 1, len(BITMAPS), 2, "the forms of BMP")
    save_pictures(pdf, work, "bitmaps")
    _, pages = sheet_size_and_count(pdf)
    seen = set()
    for number in range(1, pages + 1):
        seen |= {pixel for row in sheet_pixels(pdf, number) for pixel in row}
    for name, form in BITMAPS.items():
        near = any(all(abs(a - b) <= 24 for a, b in zip(pixel, form["colour"])) for pixel in seen)
        check(near, "the picture %s is drawn in its colour %s" % (name, form["colour"]))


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
        check_bitmap_forms(browser, testpack, tests, work)
    return verdict("The printed pages hold what they should.")


if __name__ == "__main__":
    sys.exit(main())
