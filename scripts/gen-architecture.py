#!/usr/bin/env python3
"""Writes docs/architecture.md from the layer, floor and seam tables.

The tables (scripts/layers.txt, scripts/csharp-floors.txt, scripts/seams.txt)
are the one source of the architecture: the engine's tower of floors, each
folder's library and what it may include, the folders that may not include
one another in a circle, the floors of the managed code, and every seam still
open. This script turns them into the page the README's layout section links
to, so that the page cannot drift from the tables the checks enforce. The
managed floors table is optional (a tree without managed code has none); its
rows are read by the floor check's own reader, so both read one grammar.

    scripts/gen-architecture.py [--root DIR] [--output FILE] [--check]

--check writes nothing: it compares the page with what the tables give and
fails when the page is stale (CTest's architecture_doc runs it).
Exit status: 0 when written or current, 1 when stale, 2 when a table is
malformed or missing.
"""

import argparse
import importlib.util
import os
import sys

LAYERS = os.path.join("scripts", "layers.txt")
SEAMS = os.path.join("scripts", "seams.txt")
FLOORS = os.path.join("scripts", "csharp-floors.txt")
FLOOR_CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-csharp-floors.py")
OUTPUT = os.path.join("docs", "architecture.md")


class TableError(Exception):
    pass


def comment_text(lines):
    return " ".join(line.strip() for line in lines if line.strip())


def read_layers(path):
    """The table's introduction, its floors and its acyclic folders.

    A floor is a run of rows between blank lines; the comment that opens it
    says what the floor is, and a comment inside it says what the rows after
    it are, up to the next comment.
    """
    with open(path, encoding="utf-8") as handle:
        lines = handle.read().splitlines()

    intro = []
    index = 0
    # The header: the comment before the first blank line, one paragraph per
    # run of comment lines between "#" lines.
    paragraph = []
    while index < len(lines) and lines[index].startswith("#"):
        text = lines[index][1:].strip()
        if text:
            paragraph.append(text)
        elif paragraph:
            intro.append(" ".join(paragraph))
            paragraph = []
        index += 1
    if paragraph:
        intro.append(" ".join(paragraph))

    floors = []
    acyclic = []
    floor = None
    pending = []
    described = []
    for number, raw in enumerate(lines[index:], start=index + 1):
        line = raw.strip()
        if not line:
            floor = None
            pending = []
            described = []
            continue
        if line.startswith("#:"):
            described.append(line[2:])
            continue
        if line.startswith("#"):
            pending.append(line[1:])
            continue
        fields = line.split()
        if fields[0] == "acyclic":
            acyclic.extend(fields[1:])
            continue
        if len(fields) < 2 or not fields[0].endswith("/"):
            raise TableError("%s:%d: not a row: %s" % (path, number, line))
        if floor is None:
            floor = {"about": comment_text(pending), "rows": []}
            floors.append(floor)
            note = ""
        else:
            note = comment_text(pending)
        pending = []
        floor["rows"].append(
            {
                "folder": fields[0],
                "library": fields[1],
                "includes": fields[2:] if len(fields) > 2 else [],
                "note": note,
                "what": comment_text(described),
            }
        )
        described = []
    # Of the header, the page keeps what the tower is; how to write a row is
    # the table's own business.
    intro = [text for text in intro if text.startswith("The engine is")]
    return intro, floors, acyclic


def read_seams(path):
    with open(path, encoding="utf-8") as handle:
        lines = handle.read().splitlines()
    rows = []
    for number, raw in enumerate(lines, start=1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        cells = [cell.strip() for cell in line.split("|")]
        if len(cells) != 4 or cells[0] not in ("managed", "native"):
            raise TableError("%s:%d: not a row: %s" % (path, number, line))
        rows.append(cells)
    return rows


def read_floors(path):
    """[(tree, [(floor, [paths])])] in the table's order, or [] without a table."""
    if not os.path.exists(path):
        return []
    spec = importlib.util.spec_from_file_location("check_csharp_floors", FLOOR_CHECK)
    check = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(check)
    try:
        trees = check.read_table(path)
    except check.TableError as error:
        raise TableError(str(error))
    return [(tree, entry["floors"]) for tree, entry in trees.items()]


def cell(text):
    return text.replace("|", "\\|")


def floor_libraries(floor):
    libraries = []
    for row in floor["rows"]:
        if row["library"] not in libraries:
            libraries.append(row["library"])
    return libraries


def render(intro, floors, acyclic, seams, managed=()):
    out = []
    out.append("# Architecture")
    out.append("")
    out.append("<!-- Written by scripts/gen-architecture.py from scripts/layers.txt, scripts/csharp-floors.txt")
    out.append("     and scripts/seams.txt; change the tables and run the script, never this page (CTest's")
    out.append("     architecture_doc fails when it is stale). -->")
    out.append("")
    for paragraph in intro:
        out.append(paragraph)
        out.append("")

    out.append("## The tower")
    out.append("")
    out.append("Top floor first; each floor builds on the ones below it.")
    out.append("")
    out.append("```")
    width = max(len(str(len(floors))), 1)
    for number in range(len(floors), 0, -1):
        libraries = floor_libraries(floors[number - 1])
        out.append("%*d | %s" % (width, number, " ".join(libraries)))
    out.append("```")
    out.append("")

    out.append("## Floors, folders and libraries")
    out.append("")
    out.append("Each folder is built into one library and may include that library, the libraries its row names")
    out.append("and what those may include; `*` is any library, `-` none. A file takes the row of the longest")
    out.append("folder that covers it.")
    out.append("")
    for number, floor in enumerate(floors, start=1):
        out.append("### Floor %d" % number)
        out.append("")
        if floor["about"]:
            out.append(floor["about"])
            out.append("")
        out.append("| folder | library | may include | what |")
        out.append("| --- | --- | --- | --- |")
        for row in floor["rows"]:
            includes = " ".join("`%s`" % name for name in row["includes"]) if row["includes"] else ""
            what = " ".join(text for text in (row["note"], row["what"]) if text)
            out.append("| `%s` | `%s` | %s | %s |" % (row["folder"], row["library"], includes, cell(what)))
        out.append("")

    if acyclic:
        out.append("## Folders without circles")
        out.append("")
        out.append("Neither the files below these folders nor the folders themselves include one another in a")
        out.append("circle:")
        out.append("")
        for folder in acyclic:
            out.append("- `%s`" % folder)
        out.append("")

    if managed:
        out.append("## The managed code's floors")
        out.append("")
        out.append("Top floor first. A C# file may name the types of its own floor and of the floors below it;")
        out.append("a path ending in `/` is a folder, any other one file, and a file takes the floor of the")
        out.append("longest path that covers it. The references that still climb are listed, each as work left,")
        out.append("in `scripts/csharp-floors.txt` (CTest's csharp_floors fails on a new one).")
        out.append("")
        for tree, tree_floors in managed:
            out.append("### `%s/`" % tree)
            out.append("")
            out.append("| floor | folders and files |")
            out.append("| --- | --- |")
            for name, paths in reversed(tree_floors):
                out.append("| %s | %s |" % (cell(name), " ".join("`%s`" % path for path in paths)))
            out.append("")

    out.append("## Open seams")
    out.append("")
    out.append("A seam is a small interface, delegate or hook between a part that is built and one that is not,")
    out.append("or kept on purpose so that tests can listen or stand in (\"test point\"; a managed one says why it")
    out.append("stays, \"stays: ...\"). %d are open." % len(seams))
    out.append("")
    for side in ("native", "managed"):
        rows = [row for row in seams if row[0] == side]
        if not rows:
            continue
        title = "The engine's seams (C++)" if side == "native" else "The game's seams (C#)"
        out.append("### %s: %d" % (title, len(rows)))
        out.append("")
        out.append("| seam | while open | connected by |")
        out.append("| --- | --- | --- |")
        for row in rows:
            out.append("| `%s` | %s | %s |" % (cell(row[1]), cell(row[2]), cell(row[3])))
        out.append("")
    return "\n".join(out).rstrip("\n") + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
    parser.add_argument("--output", default=None)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    output = args.output or os.path.join(root, OUTPUT)
    try:
        intro, floors, acyclic = read_layers(os.path.join(root, LAYERS))
        seams = read_seams(os.path.join(root, SEAMS))
        managed = read_floors(os.path.join(root, FLOORS))
    except (OSError, TableError) as error:
        print("gen-architecture: %s" % error, file=sys.stderr)
        return 2
    page = render(intro, floors, acyclic, seams, managed)

    if args.check:
        try:
            with open(output, encoding="utf-8") as handle:
                current = handle.read()
        except OSError:
            current = None
        if current != page:
            print(
                "gen-architecture: %s is stale against %s, %s and %s; run scripts/gen-architecture.py"
                % (os.path.relpath(output, root), LAYERS, FLOORS, SEAMS),
                file=sys.stderr,
            )
            return 1
        print("gen-architecture: %s is current" % os.path.relpath(output, root))
        return 0

    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as handle:
        handle.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
