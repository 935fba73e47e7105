#!/usr/bin/python3
"""Compares the figure table saved on the Linux side with the one saved under
Wine, figure by figure, and prints the differing pixels of each.

    compare_figures.py LINUX.bmp WINE.bmp DIFF.png

Fails when a figure differs (every figure must match exactly: lines,
rectangles, ellipses and circles, thin, styled and wide pens, hatches,
patterns, the fill), unless figures.py lists it as an expected difference.
DIFF.png shows the Linux image with differing pixels in red.
"""
import sys

from PIL import Image

import figures


def cell_differences(linux, wine, cell):
    left, top = cell
    found = []
    for y in range(top, top + figures.CELL_HEIGHT):
        for x in range(left, left + figures.CELL_WIDTH):
            if linux.getpixel((x, y)) != wine.getpixel((x, y)):
                found.append((x, y))
    return found


def main(linux_path, wine_path, diff_path):
    images = {}
    for side, path in (("linux", linux_path), ("wine", wine_path)):
        try:
            with Image.open(path) as image:
                if image.size != figures.IMAGE_SIZE or image.mode != "RGB":
                    print(f"FAIL: {path} is {image.size} {image.mode}, not {figures.IMAGE_SIZE} RGB")
                    return 1
                images[side] = image.copy()
        except OSError as error:
            print(f"FAIL: the {side} figure table cannot be read: {error}")
            return 1
    linux, wine = images["linux"], images["wine"]
    diff = linux.copy()
    failed, listed = [], []
    print(f"{'figure':34} {'pixels':>6}  kind")
    for figure in figures.FIGURES:
        found = cell_differences(linux, wine, figure["cell"])
        for point in found:
            diff.putpixel(point, (255, 0, 0))
        name = figure["name"]
        kind = "must match"
        if found and name in figures.EXPECTED_DIFFERENCES:
            kind += f", expected: {figures.EXPECTED_DIFFERENCES[name]}"
            listed.append(name)
        elif found:
            kind += ": FAIL"
            failed.append(name)
        elif name in figures.EXPECTED_DIFFERENCES:
            kind += ", now matches: take it off the expected list"
        print(f"{name:34} {len(found):6}  {kind}")
    diff.save(diff_path)
    total = sum(1 for f in figures.FIGURES if cell_differences(linux, wine, f["cell"]))
    print(f"figures: {len(figures.FIGURES) - total} of {len(figures.FIGURES)} identical; "
          f"{len(failed) + len(listed)} figures differ, {len(listed)} of them expected; differences drawn in {diff_path}")
    for name in failed:
        print(f"FAIL: {name} differs between Linux and Wine")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
