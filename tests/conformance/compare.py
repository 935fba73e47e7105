#!/usr/bin/env python3
"""Compares two outputs of a conformance program case by case.

usage: compare.py ours theirs theirs-again [known-faults-file] [program] [open-differences-file]

A case starts with a line "== name". theirs-again is a second run of the
same program under Wine: a case Wine draws differently in its two runs says
nothing about the layer, so it is left out and listed. For each case that
differs it prints
the name, how many pixels (letters) differ and both pictures side by side.
A case listed in the known-faults file (program and case name, then the
documentation reference) is reported but does not fail. A case listed in the
open-differences file (program, case name, pixels) is one where the layer
does not draw Win32's pixels yet: it fails only when more pixels differ than
listed. Exit status 1 when an unlisted case differs, a listed one differs by
more, or the two outputs hold different cases.
"""
import os
import sys


def cases(path):
    """Each case's lines by name, and the names in order."""
    result, order, name = {}, [], None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line.startswith("== "):
                name = line[3:]
                order.append(name)
                result[name] = []
            elif name is not None:
                result[name].append(line)
    return result, order


def listed_cases(path, program):
    """A list file's third column by case, for this program's lines. Each line
    is "program | case | value"; blank lines and # comments are skipped."""
    cases = {}
    if not path:
        return cases
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("|")]
            if len(parts) >= 3 and parts[0] == program:
                cases[parts[1]] = parts[2]
    return cases


def known_faults(path, program):
    """Wine faults: the documentation that says Win32 does otherwise, by case."""
    return listed_cases(path, program)


def open_differences(path, program):
    """Cases not yet drawn as Win32 draws them: the pixels allowed to differ."""
    return {case: int(count) for case, count in listed_cases(path, program).items()}


def differing(a, b):
    count = 0
    for row in range(max(len(a), len(b))):
        ra = a[row] if row < len(a) else ""
        rb = b[row] if row < len(b) else ""
        count += sum(1 for i in range(max(len(ra), len(rb))) if (ra[i:i + 1] or " ") != (rb[i:i + 1] or " "))
    return count


def unstable(theirs, again):
    """The cases Wine drew differently in its two runs, reported and left out."""
    names = [name for name in theirs if again.get(name) != theirs[name]]
    for name in names:
        print(f"left out, Wine drew it differently in two runs: {name}")
    return set(names)


def main():
    ours, order = cases(sys.argv[1])
    theirs, their_order = cases(sys.argv[2])
    left_out = unstable(theirs, cases(sys.argv[3])[0])
    program = sys.argv[5] if len(sys.argv) > 5 else ""
    faults = known_faults(sys.argv[4] if len(sys.argv) > 4 else "", program)
    allowed = open_differences(sys.argv[6] if len(sys.argv) > 6 else "", program)
    failed = 0
    still_open = 0
    open_pixels = 0
    if order != their_order:
        print("the two outputs hold different cases")
        failed += 1
    same = 0
    for name in order:
        a, b = ours[name], theirs.get(name, [])
        if name in left_out:
            continue
        if a == b:
            same += 1
            continue
        count = differing(a, b)
        if name in faults:
            print(f"known Wine fault: {name}: {count} differ ({faults[name]})")
            continue
        if name in allowed and count <= allowed[name]:
            still_open += 1
            open_pixels += count
            if os.environ.get("CONFORMANCE_VERBOSE"):
                print(f"open: {name}: {count} differ (listed: {allowed[name]})")
            continue
        failed += 1
        print(f"DIFFERS: {name}: {count} differ (ours | theirs)")
        width = max((len(r) for r in a), default=0)
        for row in range(max(len(a), len(b))):
            ra = a[row] if row < len(a) else ""
            rb = b[row] if row < len(b) else ""
            mark = " " if ra == rb else "*"
            print(f"  {ra:<{width}} {mark} {rb}")
    summary = f"{program}: {same} of {len(order)} cases match, {failed} differ"
    if left_out:
        summary += f", {len(left_out)} left out"
    if still_open:
        summary += f", {still_open} listed as open ({open_pixels} pixels)"
    print(summary)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
