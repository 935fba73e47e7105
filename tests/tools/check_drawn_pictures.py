#!/usr/bin/python3
"""Checks that the committed cursors and icons are what tools/make_cursors.py draws.

check_drawn_pictures.py SOURCE_DIR

Redraws every picture into a temporary folder and compares it with the copy
under res/: the .cur and .ico files byte for byte, the PNG pictures pixel for
pixel as Pillow reads them (their compressed bytes may differ between zlib
versions). Names the pictures that differ and says how to redraw them.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image


def drawn_files(folder):
    for top, _, names in os.walk(folder):
        for name in names:
            yield os.path.relpath(os.path.join(top, name), folder)


def same_picture(a, b):
    if a.endswith(".png"):
        with Image.open(a) as first, Image.open(b) as second:
            return (first.size, first.mode, first.tobytes()) == (second.size, second.mode, second.tobytes())
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def main():
    source = os.path.abspath(sys.argv[1])
    committed = os.path.join(source, "res")
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([sys.executable, os.path.join(source, "tools", "make_cursors.py"), fresh], check=True)
        names = sorted(drawn_files(fresh))
        differing = [name for name in names
                     if not os.path.exists(os.path.join(committed, name))
                     or not same_picture(os.path.join(fresh, name), os.path.join(committed, name))]
    for name in names:
        print(("DIFFERS: " if name in differing else "same: ") + os.path.join("res", name))
    if differing:
        print("Redraw them with: python3 tools/make_cursors.py (and commit res/)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
