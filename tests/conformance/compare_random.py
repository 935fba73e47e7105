#!/usr/bin/env python3
"""Compares the random program's output from the layer with Wine's.

usage: compare_random.py ours theirs theirs-again known-faults-file program open-differences-file

Each case is its calls ("call KIND: what it drew"), its colours and its
pictures: the surface before the first call and after each (the encoding is
described in pictures.h). Pictures are compared pixel by pixel; a case that
differs is put down to the call after which its pictures first differ, and
counted by that call's kind. A case Wine draws differently in its two runs
is left out and listed. A differing case fails unless it is a Wine fault
(known-faults-file: "program | case | documentation") or an open
difference that has not grown (open-differences-file: "program | case |
pixels | kind"; pixels counts every differing pixel of every picture).

With CONFORMANCE_WRITE_OPEN=path it also writes the open-difference lines
for every case that differs now, for a person to review and take in.
Exit status 1 when a case fails or the outputs do not hold the same cases.
"""
import os
import re
import sys

from compare import known_faults, open_differences

SHOWN = int(os.environ.get("CONFORMANCE_SHOWN", "20"))  # failing cases shown in full; the rest by name
RUN = re.compile(r"([a-zA-Z]|\((\d+)\))(\d*)")


def letter_index(token, number):
    if number:
        return int(number)
    return ord(token) - ord("a") if token >= "a" else ord(token) - ord("A") + 26


def decode(line, colors, before):
    """A picture line as a list of rows of colours."""
    if line == "=":
        return [list(row) for row in before]
    rows = []
    for i, text in enumerate(line.split("/")):
        if text == "=":
            rows.append(list(before[i]))
        elif text == "^":
            rows.append(list(rows[-1]))
        else:
            row = []
            for token, number, count in RUN.findall(text):
                row += [colors[letter_index(token, number)]] * (int(count) if count else 1)
            rows.append(row)
    return rows


class Case:
    def __init__(self):
        self.calls = []  # (kind, the whole line)
        self.colors = []
        self.pictures = []


def read(path):
    """Cases by name, and the names in order."""
    result, order, case = {}, [], None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line.startswith("== "):
                case = Case()
                result[line[3:]] = case
                order.append(line[3:])
            elif line.startswith("call "):
                case.calls.append((line[5:].split(":")[0], line))
            elif line.startswith("colors"):
                case.colors = line.split()[1:]
            elif case is not None and line:
                case.pictures.append(decode(line, case.colors, case.pictures[-1] if case.pictures else []))
    return result, order


def pixels_apart(a, b):
    return sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb) if pa != pb) + abs(len(a) - len(b))


def first_difference(ours, theirs):
    """The index of the first picture that differs, or None."""
    for i, (a, b) in enumerate(zip(ours.pictures, theirs.pictures)):
        if a != b:
            return i
    return None if len(ours.pictures) == len(theirs.pictures) else min(len(ours.pictures), len(theirs.pictures))


def kind_of(case, picture):
    return case.calls[picture - 1][0] if picture > 0 else "background"


def show(name, ours, theirs, picture):
    """The call that made the difference, and the pictures before and after it side by side."""
    print(f"DIFFERS: {name}")
    for _, line in ours.calls:
        print(f"  {line}")
    before = ours.pictures[picture - 1] if picture > 0 else []
    a, b = ours.pictures[picture], theirs.pictures[picture]
    letters = {}
    for row in before + a + b:
        for color in row:
            letters.setdefault(color, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[len(letters) % 62])
    print("  colours: " + " ".join(f"{letter}={color}" for color, letter in letters.items()))
    print(f"  after call {picture}: before | ours | theirs")
    for y in range(max(len(a), len(b))):
        cells = [before[y] if y < len(before) else [], a[y] if y < len(a) else [], b[y] if y < len(b) else []]
        text = ["".join(letters[c] for c in row).ljust(len(a[0]) if a else 0) for row in cells]
        mark = " " if cells[1] == cells[2] else "*"
        print(f"  {text[0]} | {text[1]} {mark} {text[2]}")


def main():
    ours, order = read(sys.argv[1])
    theirs, their_order = read(sys.argv[2])
    again, _ = read(sys.argv[3])
    program = sys.argv[5]
    faults = known_faults(sys.argv[4], program)
    allowed = open_differences(sys.argv[6], program)

    if order != their_order or any([c for _, c in ours[n].calls] != [c for _, c in theirs[n].calls] for n in order):
        print("the two outputs hold different cases: the programs were not built from the same source")
        return 1
    uses, differs, still_open, failed, left_out, fault_count = {}, {}, {}, 0, [], 0
    shrunk = []  # listed cases that now differ by fewer pixels, or not at all
    fresh_open = []
    for name in order:
        a, b = ours[name], theirs[name]
        for kind in {kind for kind, _ in a.calls}:
            uses[kind] = uses.get(kind, 0) + 1
        if again.get(name) is None or again[name].pictures != b.pictures:
            left_out.append(name)
            continue
        picture = first_difference(a, b)
        if picture is None:
            if name in allowed:
                shrunk.append(name)
            continue
        kind = kind_of(a, picture)
        differs[kind] = differs.get(kind, 0) + 1
        count = sum(pixels_apart(pa, pb) for pa, pb in zip(a.pictures, b.pictures))
        fresh_open.append(f"{program} | {name} | {count} | {kind}")
        if name in faults:
            fault_count += 1
            print(f"known Wine fault: {name}: {count} differ ({faults[name]})")
        elif name in allowed and count <= allowed[name]:
            still_open[kind] = still_open.get(kind, 0) + 1
            if count < allowed[name]:
                shrunk.append(name)
            if os.environ.get("CONFORMANCE_VERBOSE"):
                print(f"open: {name} {kind}: {count} differ (listed: {allowed[name]})")
        else:
            failed += 1
            listed = f" (listed as open with {allowed[name]})" if name in allowed else ""
            if failed <= SHOWN:
                print(f"{count} pixels differ{listed}")
                show(name, a, b, picture)
            else:
                print(f"DIFFERS: {name} {kind}: {count} pixels{listed}")

    if left_out:
        print(f"left out, Wine drew them differently in two runs: {' '.join(left_out)}")
    # A case is counted under the kind of call that first made it differ,
    # out of the cases that use that kind at all.
    for kind in sorted(uses):
        line = f"{program} by kind: {kind}: {differs.get(kind, 0)} of {uses[kind]} cases differ"
        if still_open.get(kind):
            line += f", {still_open[kind]} listed as open"
        print(line)
    if differs.get("background"):
        print(f"{program} by kind: background: {differs['background']} cases differ")
    total = sum(differs.values())
    print(f"{program}: {len(order) - total - len(left_out)} of {len(order)} cases match, {failed} differ, "
          f"{sum(still_open.values())} listed as open, {fault_count} Wine faults, {len(left_out)} left out")
    if shrunk:
        print(f"{program}: listed as open but now differing less or matching: {len(shrunk)} cases; "
              "CONFORMANCE_WRITE_OPEN=path writes the list afresh")
    if os.environ.get("CONFORMANCE_WRITE_OPEN"):
        with open(os.environ["CONFORMANCE_WRITE_OPEN"], "w", encoding="utf-8") as f:
            f.write("\n".join(fresh_open) + "\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
