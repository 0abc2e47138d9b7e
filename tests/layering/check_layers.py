#!/usr/bin/env python3
"""Checks the include lines of both libraries against the folders' layering.

usage: check_layers.py SOURCE_ROOT MANIFEST

The manifest (written by CMake) has one entry a line:
  layer NAME        the source folders, lowest first
  core PATH         a source of the core library
  ui PATH           a source of the UI library
  widgets DIR       a Qt module folder whose headers core code must not include

Relative source paths are taken from SOURCE_ROOT, relative folders from the
manifest's folder.

No file may include a project file of a folder above its own, so the folders
include each other in one direction only. A core file is a core source, the
header beside it, or a project header that a core file includes; every other
project file is a UI file. No core file may include a UI file (a UI source or
the header beside it) or a widget header; a UI file may include a core file of
its own folder or one below (the UI library stands on the core one).
Prints one line per violation and exits 1 when there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def read_manifest(root, path):
    layers, core, ui, widget_headers = [], set(), set(), set()
    with open(path, encoding="utf-8") as manifest:
        for line in manifest:
            kind, _, value = line.strip().partition(" ")
            if kind == "layer":
                layers.append(value)
            elif kind in ("core", "ui"):
                unit = os.path.splitext(os.path.relpath(os.path.join(root, value), root))[0]
                (core if kind == "core" else ui).add(unit.replace(os.sep, "/"))
            elif kind == "widgets":
                value = os.path.join(os.path.dirname(path), value)
                module = os.path.basename(os.path.normpath(value))
                widget_headers.add(module)
                if os.path.isdir(value):
                    # The class-named headers; the lower-case ones partly forward to QtGui.
                    widget_headers.update(n for n in os.listdir(value) if not n.endswith(".h"))
    return layers, core, ui, widget_headers


def includes(root, name):
    with open(os.path.join(root, name), encoding="utf-8", errors="replace") as source:
        return INCLUDE.findall(source.read())


def project_files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".cpp")):
                found.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def core_files(root, files, core, ui):
    """The core sources and headers; a UI file a core file includes is not one."""
    pending = [f for f in files if os.path.splitext(f)[0] in core]
    seen = set(pending)
    while pending:
        for bracket, target in includes(root, pending.pop()):
            unit = os.path.splitext(target)[0]
            if bracket == '"' and target in files and target not in seen and unit not in ui:
                seen.add(target)
                pending.append(target)
    return seen


def above(rank, own, folder):
    return own in rank and folder in rank and rank[folder] > rank[own]


def violations(root, manifest):
    layers, core, ui, widget_headers = read_manifest(root, manifest)
    rank = {name: i for i, name in enumerate(layers)}
    files = project_files(root)
    core_closure = core_files(root, files, core, ui)
    for name in sorted(files):
        own = name.split("/")[0]
        in_core = name in core_closure
        for bracket, target in includes(root, name):
            if bracket == "<":
                if in_core and target.split("/")[0] in widget_headers:
                    yield f"{name}: includes the widget header <{target}>"
                continue
            if target not in files:
                continue
            folder = target.split("/")[0]
            if in_core and os.path.splitext(target)[0] in ui:
                yield f"{name}: includes the UI file {target}"
            elif above(rank, own, folder):
                kind = "" if in_core or target in core_closure else "the UI file "
                yield f"{name}: includes {kind}{target} from {folder}/, above {own}/"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    found = list(violations(sys.argv[1], sys.argv[2]))
    for line in found:
        print(line)
    print(f"{len(found)} layering violation(s)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
