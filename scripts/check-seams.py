#!/usr/bin/env python3
"""Reads the engine's service tables against the seam table (scripts/seams.txt).

A service table is a struct or class of the engine's own code (Runtime/,
Classes/, bindings/) whose name ends in "Hooks", "Services" or "Subsystems".
Its entries are its function-pointer and std::function members and its
virtual functions that have a default body. An entry is connected when the
engine's own code (not the tests) fills it: a member assigned in a file that
names the table, a member the table's constructor points at a function, or
a virtual function overridden by a class that derives from the table. Every entry left at its default needs a "native" row of the
seam table, and every native row must name an entry that is still open:

    native | Table.entry | what its default does | who connects it

Rows whose last column says "test point" are seams kept on purpose; they too
must name an open entry.

    scripts/check-seams.py [--root DIR] [--table FILE] [--list]

--list prints every entry with "open" or "connected" and what connects it.
Exit status: 0 when the table and the code agree, 1 when they do not, 2 when
the table is malformed.
"""

import argparse
import os
import re
import sys

SOURCE_FOLDERS = ("Runtime", "Classes", "bindings")
TABLE_NAME = re.compile(r"\b(?:struct|class)\s+(\w+(?:Hooks|Services|Subsystems))\b\s*(?:final\s*)?(?::\s*([^{;]*))?\{")
DERIVED = re.compile(r"\b(?:struct|class)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{")
FUNCTION_POINTER = re.compile(r"\(\s*\*\s*(\w+)\s*\)\s*\(")
STD_FUNCTION = re.compile(r"std::function<[^;]*>\s+(\w+)\s*(?:=|;|\{)")
VIRTUAL = re.compile(r"\bvirtual\b([^;{]*?)\b(\w+)\s*\(([^;{]*?)\)\s*(const\s*)?(=\s*0\s*)?(;|\{)", re.S)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def body_at(text, open_brace):
    """The text between the brace at open_brace and its match."""
    depth = 0
    for i in range(open_brace, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[open_brace + 1:i]
    return text[open_brace + 1:]


def top_level(body):
    """The body with every nested brace block blanked out."""
    out = []
    depth = 0
    for ch in body:
        if ch == "{":
            depth += 1
            out.append(" ")
        elif ch == "}":
            depth -= 1
            out.append(";")
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def bases_of(clause):
    names = []
    for part in (clause or "").split(","):
        words = re.findall(r"\w+", part)
        words = [w for w in words if w not in ("public", "protected", "private", "virtual")]
        if words:
            names.append(words[-1])
    return names


def read_sources(root):
    files = {}
    for folder in SOURCE_FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(base, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        files[os.path.relpath(path, root)] = strip_comments(f.read())
    return files


def find_tables(files):
    """{table: (header, kind, [entries])}, and every class with its bases and body."""
    tables = {}
    classes = []
    for path, text in files.items():
        for m in DERIVED.finditer(text):
            classes.append((m.group(1), bases_of(m.group(2)), top_level(body_at(text, m.end() - 1)), path))
        if not path.endswith(".h"):
            continue
        for m in TABLE_NAME.finditer(text):
            name = m.group(1)
            body = top_level(body_at(text, m.end() - 1))
            entries = []
            for line in body.split(";"):
                if re.match(r"\s*(using|typedef|friend)\b", line):
                    continue
                fp = FUNCTION_POINTER.search(line)
                if fp and "virtual" not in line:
                    entries.append(("member", fp.group(1)))
                    continue
                sf = STD_FUNCTION.search(line + ";")
                if sf:
                    entries.append(("member", sf.group(1)))
            for v in VIRTUAL.finditer(body + ";"):
                if v.group(5) or v.group(2).startswith("~") or "~" in v.group(1):
                    continue
                entries.append(("virtual", v.group(2)))
            if entries:
                tables.setdefault(name, (path, []))[1].extend(entries)
    return tables, classes


def assigns_member(text, table, entry):
    """Whether the text assigns the table's member: through a variable declared
    of the table's type, through a call whose name holds the table's name
    (GetLoadingHooks().entry = ...), or as a designated initializer."""
    pattern = re.compile(r"(\b\w+\s*(?:\([^()]*\))?|\))?\s*(?:\.|->)\s*" + re.escape(entry) + r"\s*=(?!=)")
    for m in pattern.finditer(text):
        receiver = (m.group(1) or "").strip()
        if not receiver or receiver == ")":
            # A designated initializer, or a receiver this reading cannot name.
            return True
        call = re.match(r"(\w+)\s*\(", receiver)
        if call:
            if table in call.group(1):
                return True
            continue
        declared = re.compile(r"\b" + re.escape(table) + r"\b[\s&*]*(?:const\s*)?[\s&*]*\b" + re.escape(receiver) + r"\b"
                              r"|\bauto\b[\s&*]*" + re.escape(receiver) + r"\s*=\s*[\w:]*" + re.escape(table))
        if declared.search(text):
            return True
    return False


def connections(tables, classes, files):
    """{(table, entry): what connects it} for every connected entry."""
    connected = {}
    derived = {}
    for name, bases, body, path in classes:
        for base in bases:
            derived.setdefault(base, []).append((name, body, path))
    for table, (header, entries) in tables.items():
        own = {header, header[:-2] + ".cpp"}
        own_text = "".join(files.get(path, "") for path in sorted(own))
        for kind, entry in entries:
            # A member the table's own constructor points at a function has
            # the real part as its default.
            if kind == "member" and re.search(r"[:,]\s*" + re.escape(entry) + r"\s*\(\s*&", own_text):
                connected[(table, entry)] = "its own default"
                continue
            if kind == "member":
                for path, text in sorted(files.items()):
                    if path in own or table not in text:
                        continue
                    if assigns_member(text, table, entry):
                        connected[(table, entry)] = path
                        break
            else:
                override = re.compile(r"\b" + re.escape(entry) + r"\s*\([^;]*?\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override|final)\b", re.S)
                pending = [table]
                seen = set()
                while pending and (table, entry) not in connected:
                    base = pending.pop()
                    for name, body, path in derived.get(base, []):
                        if name in seen:
                            continue
                        seen.add(name)
                        if override.search(body):
                            connected[(table, entry)] = name
                            break
                        pending.append(name)
    return connected


def read_table(path):
    rows = {}
    problems = []
    side = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            stripped = line.strip()
            if stripped == "# native":
                side = "native"
                continue
            if not stripped or stripped.startswith("#"):
                continue
            cells = [c.strip() for c in stripped.split("|")]
            if len(cells) != 4 or not all(cells):
                problems.append(f"{path}:{number}: a row needs four cells: side | name | default | who")
                continue
            if cells[0] not in ("native", "managed"):
                problems.append(f"{path}:{number}: side is native or managed, not '{cells[0]}'")
                continue
            if cells[0] != "native":
                continue
            if cells[1] in rows:
                problems.append(f"{path}:{number}: {cells[1]} has a row already")
            rows[cells[1]] = number
    del side
    return rows, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--table")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    table_path = args.table or os.path.join(root, "scripts", "seams.txt")
    if not os.path.isfile(table_path):
        print(f"check-seams: no table at {table_path}", file=sys.stderr)
        return 2
    rows, problems = read_table(table_path)
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        return 2

    files = read_sources(root)
    tables, classes = find_tables(files)
    connected = connections(tables, classes, files)
    entries = {}
    for table, (header, items) in sorted(tables.items()):
        for kind, entry in items:
            entries[f"{table}.{entry}"] = (header, connected.get((table, entry)))

    if args.list:
        for name, (header, by) in sorted(entries.items()):
            print(f"{'connected' if by else 'open':9} {name}  ({header}{', by ' + by if by else ''})")
        return 0

    failures = []
    for name, (header, by) in sorted(entries.items()):
        if by is None and name not in rows:
            failures.append(f"{header}: {name} is left at its default and has no row in the seam table")
    for name, number in sorted(rows.items(), key=lambda r: r[1]):
        if name not in entries:
            failures.append(f"{table_path}:{number}: {name} names no entry of a service table")
        elif entries[name][1] is not None:
            failures.append(f"{table_path}:{number}: {name} is connected ({entries[name][1]}); delete its row")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
