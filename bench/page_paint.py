#!/usr/bin/env python3
"""How long headless Chromium takes from the start of a page's load to its first paint,
for the benchmark program: one browser, a new tab for every load, the pages taking turns
in rounds (one warm-up round left out, the order turned each round), Chromium's own
"first-paint" entry read from the page's performance timeline.

Arguments: the rounds, the file for the result, the pages' paths. The result holds a line
per page, in the order given, of its milliseconds, one per round; it is written whole
under another name and then renamed, so that a reader never sees a part of it.
"""
import os
import pathlib
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "gradebook"))
from page_in_browser import Devtools, evaluate, find_chromium  # noqa: E402

FIRST_PAINT = """(() => {
    const paints = performance.getEntriesByName('first-paint');
    return paints.length ? paints[0].startTime : -1;
})()"""


def first_paint(tools, page):
    target = tools.call("Target.createTarget", url="about:blank")["targetId"]
    tools.session = tools.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
    tools.call("Page.navigate", url=page.as_uri())
    deadline = time.monotonic() + 120
    while True:
        if evaluate(tools, "location.protocol === 'file:' && document.readyState === 'complete'"):
            painted = evaluate(tools, FIRST_PAINT)
            if painted >= 0:
                break
        if time.monotonic() > deadline:
            sys.exit("the page did not paint in the browser: %s" % page)
        time.sleep(0.02)
    tools.session = None
    tools.call("Target.closeTarget", targetId=target)
    return painted


def main():
    rounds, result = int(sys.argv[1]), pathlib.Path(sys.argv[2])
    pages = [pathlib.Path(page) for page in sys.argv[3:]]
    times = [[] for _ in pages]
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        tools = Devtools(find_chromium(), profile)
        try:
            for round_ in range(-1, rounds):
                for place in range(len(pages)):
                    side = (place + max(round_, 0)) % len(pages)
                    painted = first_paint(tools, pages[side])
                    if round_ >= 0:
                        times[side].append(painted)
        finally:
            tools.close()
    written = result.with_name(result.name + ".part")
    written.write_text("".join(" ".join("%.1f" % time_ for time_ in side) + "\n" for side in times))
    os.replace(written, result)


if __name__ == "__main__":
    main()
