#!/usr/bin/python3
"""The files and folders the maps of the layer and the tests name in
backticks still exist.

A name is looked up beside the README that names it, then from the
repository's root, then (for a bare file name) anywhere under the README's
folder. Words in backticks that are not paths (calls, messages, variables)
are left alone: a path has a slash or a file extension.
"""
import os
import re
import sys

root = sys.argv[1]
readmes = ["platform/README.md", "tests/README.md"]
extensions = (".cpp", ".h", ".sh", ".py", ".cmake", ".txt", ".md", ".rc")
missing = []
for readme in readmes:
    here = os.path.dirname(os.path.join(root, readme))
    with open(os.path.join(root, readme), encoding="utf-8") as f:
        text = f.read()
    for name in re.findall(r"`([^`\s]+)`", text):
        name = name.split(" ")[0]
        if "*" in name or "<" in name or name.startswith(("-", "$", "http")) or "=" in name:
            continue
        if "/" not in name and not name.endswith(extensions):
            continue
        candidates = [os.path.join(here, name), os.path.join(root, name)]
        if "/" not in name:
            candidates += [os.path.join(d, name) for d, _, files in os.walk(here) if name in files]
        if not any(os.path.exists(c.rstrip("/")) for c in candidates):
            missing.append(f"{readme}: {name}")
for m in missing:
    print("names no file:", m)
print(f"{len(missing)} missing names")
sys.exit(1 if missing else 0)
