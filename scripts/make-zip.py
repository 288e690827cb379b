#!/usr/bin/env python3
"""Makes the release's zip: the files of a list, each line "SOURCE<TAB>NAME", under one
folder. Names are stored in UTF-8 and marked so, as Windows reads them."""
import os
import sys
import zipfile


def main(manifest, folder, archive):
    with open(manifest, encoding="utf-8") as listing:
        entries = [line.rstrip("\n").split("\t") for line in listing if line.strip()]
    made = archive + ".new"
    with zipfile.ZipFile(made, "w", zipfile.ZIP_DEFLATED) as out:
        for source, name in entries:
            out.write(source, folder + "/" + name)
    os.replace(made, archive)


if __name__ == "__main__":
    main(*sys.argv[1:])
