#!/usr/bin/env python3
"""Reads the type references of the managed code against its floor table
(scripts/csharp-floors.txt).

A tree (game/, api/) is a stack of floors, each a set of folders; a file may
name the types of its own floor and of the floors below it. A reference that
climbs (a file naming a type declared only on a floor above its own) is an
error unless the table lists it on a "climb" row, and a climb row that no
longer climbs is an error too, so the list of climbs only ever shrinks.

The reading is textual, as the include check of the native code is: comments
and string literals are dropped; the top-level types of each file (classes,
structs, interfaces, enums, delegates; not the types nested in them) are its
declarations; a reference is an identifier equal to a declared type's name
that does not follow a "." (a member's name, or a nested type reached through
its outer type, which is counted through the outer name). A type declared on
several floors (a partial class) counts on the lowest of them, and its
members by their own floors: "Type.Member" names the floor of the part that
declares the member (a method, field, property or constant of the type's
body), so a lower floor calling a member a higher part declares climbs too,
listed as "climb <file> -> Type.Member".

    scripts/check-csharp-floors.py [--root DIR] [--table FILE] [--list TREE]

--list prints every climb of TREE as a table row, for a new table or after a
move. Exit status: 0 when the code keeps to the table, 1 when it does not,
2 when the table is malformed.
"""

import argparse
import os
import re
import sys

TYPE_KEYWORDS = ("class", "struct", "interface", "enum")
# Words that follow "class" in a generic constraint ("where T : class, new()")
# or a declaration's modifiers, and so never name a declared type.
NOT_A_NAME = {"where", "new", "class", "struct"}


class TableError(Exception):
    pass


BLANKED = re.compile(r"""//[^\n]*|/\*.*?\*/|@"(?:[^"]|"")*"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'""", re.S)


def strip_comments_and_strings(text):
    """The code with its comments, string and character literals blanked;
    line breaks are kept, so that positions keep their line numbers."""
    return BLANKED.sub(lambda m: ' "" ' + "\n" * m.group(0).count("\n"), text)


TOKEN = re.compile(r"\n|@?[A-Za-z_]\w*|[^\s\w]")


def tokens(code):
    """(kind, text, line): identifiers and single punctuation marks."""
    line = 1
    for m in TOKEN.finditer(code):
        text = m.group(0)
        if text == "\n":
            line += 1
        elif text[0] == "@" or text[0] == "_" or text[0].isalpha():
            yield ("id", text.lstrip("@"), line)
        else:
            yield ("p", text, line)


def read_file(path):
    """The file's top-level declared type names, its references, the members
    its top-level types declare and the members it names through a type:
    (declared set, [(name, line)], {type: {member}}, [(type, member, line)])."""
    with open(path, encoding="utf-8", errors="replace") as f:
        code = strip_comments_and_strings(f.read())
    toks = list(tokens(code))
    declared = set()
    references = []
    members = {}
    member_references = []
    # One entry per open brace: "namespace", "enum", "block" or ("type", name)
    # for the body of a top-level type.
    stack = []
    opening = "block"  # what the next brace opens
    for k, (kind, text, line) in enumerate(toks):
        if kind == "p":
            if text == "{":
                stack.append(opening)
                opening = "block"
            elif text == "}":
                if stack:
                    stack.pop()
            elif text == ";":
                opening = "block"
            continue
        if text in ("namespace", "enum"):
            opening = text
            continue
        if stack and stack[-1] == "enum":
            continue  # an enum's members are its own names, not references
        top_level = all(entry == "namespace" for entry in stack)
        previous = toks[k - 1] if k > 0 else None
        following = toks[k + 1] if k + 1 < len(toks) else None
        if top_level and previous and previous[0] == "id" and previous[1] in TYPE_KEYWORDS:
            if text not in NOT_A_NAME:
                declared.add(text)
                if previous[1] != "enum":
                    opening = ("type", text)
            continue
        if (stack and isinstance(stack[-1], tuple) and previous and previous[0] == "id" and following
                and following[1] in ("(", "=", ";", "{")):
            members.setdefault(stack[-1][1], set()).add(text)
        if (previous and previous[1] == "." and k >= 2 and toks[k - 2][0] == "id"
                and not (k >= 3 and toks[k - 3][1] == ".")):
            member_references.append((toks[k - 2][1], text, line))
        if top_level and previous and previous[0] == "id" and _is_delegate_name(toks, k):
            declared.add(text)
            continue
        if previous and previous[0] == "p" and previous[1] == ".":
            continue
        if following and following[1] == "(" and not (previous and previous[1] in ("new", "[")):
            continue  # a method's name, called or declared
        references.append((text, line))
        if previous and previous[1] == "[":
            references.append((text + "Attribute", line))
    return declared, references, members, member_references


def _is_delegate_name(toks, k):
    """Whether toks[k] is the name of a delegate type: "delegate <type> Name(".
    An anonymous method ("delegate (int x) {") has no name."""
    if k + 1 >= len(toks) or toks[k + 1][1] not in ("(", "<"):
        return False
    j = k - 1
    depth = 0
    seen_type = False
    while j >= 0:
        kind, text, _ = toks[j]
        if kind == "id" and text == "delegate":
            return seen_type and depth == 0
        if kind == "p" and text in ">]":
            depth += 1
        elif kind == "p" and text in "<[":
            depth -= 1
        elif kind == "p" and text not in ",.?" and depth == 0:
            return False
        elif kind == "id":
            seen_type = True
        j -= 1
    return False


def read_table(path):
    """{tree: {"floors": [(name, [paths])], "climbs": {(file, type): line}}}"""
    trees = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            word = line[0]
            if word == "tree":
                if len(line) != 2:
                    raise TableError(f"{path}:{number}: a tree row is \"tree <folder>\"")
                current = trees.setdefault(line[1].rstrip("/"), {"floors": [], "climbs": {}})
            elif current is None:
                raise TableError(f"{path}:{number}: a row before the first tree row")
            elif word == "floor":
                if len(line) < 3:
                    raise TableError(f"{path}:{number}: a floor row is \"floor <name> <path>...\"")
                current["floors"].append((line[1], line[2:]))
            elif word == "climb":
                if len(line) != 4 or line[2] != "->":
                    raise TableError(f"{path}:{number}: a climb row is \"climb <file> -> <type>\"")
                current["climbs"][(line[1], line[3])] = number
            else:
                raise TableError(f"{path}:{number}: unknown row \"{word}\"")
    return trees


def floor_of(relative, floors):
    """The index of the floor whose longest path covers the file, or None."""
    best = None
    best_length = -1
    for index, (_, paths) in enumerate(floors):
        for p in paths:
            covers = relative == p if not p.endswith("/") else relative.startswith(p)
            if covers and len(p) > best_length:
                best, best_length = index, len(p)
    return best


def check_tree(root, tree, spec):
    """(errors, climbs): climbs as {(file, type): (line, from floor, to floor)}."""
    floors = spec["floors"]
    errors = []
    base = os.path.join(root, tree)
    files = {}
    for folder, dirs, names in os.walk(base):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(".cs"):
                full = os.path.join(folder, name)
                files[os.path.relpath(full, base).replace(os.sep, "/")] = full
    if not files:
        errors.append(f"{tree}: no C# files under {base}")
    read = {}
    type_floor = {}
    type_floors = {}
    member_floor = {}
    for relative, full in files.items():
        floor = floor_of(relative, floors)
        if floor is None:
            errors.append(f"{tree}/{relative}: on no floor of the table")
            continue
        declared, references, members, member_references = read_file(full)
        read[relative] = (floor, references, member_references)
        for name in declared:
            type_floor[name] = min(floor, type_floor.get(name, floor))
            type_floors.setdefault(name, set()).add(floor)
        for name, names in members.items():
            for member in names:
                key = (name, member)
                member_floor[key] = min(floor, member_floor.get(key, floor))
    climbs = {}
    for relative, (floor, references, member_references) in read.items():
        for name, line in references:
            target = type_floor.get(name)
            if target is not None and target > floor and (relative, name) not in climbs:
                climbs[(relative, name)] = (line, floors[floor][0], floors[target][0])
        for name, member, line in member_references:
            if len(type_floors.get(name, ())) < 2:
                continue
            target = member_floor.get((name, member))
            row = name + "." + member
            if target is not None and target > floor and (relative, row) not in climbs:
                climbs[(relative, row)] = (line, floors[floor][0], floors[target][0])
    return errors, climbs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--table")
    parser.add_argument("--list", metavar="TREE")
    args = parser.parse_args()
    table = os.path.normpath(args.table or os.path.join(args.root, "scripts", "csharp-floors.txt"))
    try:
        trees = read_table(table)
    except (TableError, OSError) as error:
        print(error, file=sys.stderr)
        return 2
    if args.list:
        if args.list not in trees:
            print(f"{args.list}: no such tree in {table}", file=sys.stderr)
            return 2
        _, climbs = check_tree(args.root, args.list, trees[args.list])
        for (relative, name), (_, low, high) in sorted(climbs.items()):
            print(f"climb {relative} -> {name}    # {low} -> {high}")
        return 0
    failed = False
    for tree, spec in trees.items():
        errors, climbs = check_tree(args.root, tree, spec)
        for error in errors:
            print(error)
        failed |= bool(errors)
        for (relative, name), (line, low, high) in sorted(climbs.items()):
            if (relative, name) not in spec["climbs"]:
                print(f"{tree}/{relative}:{line}: names {name}, on floor {high} above its own floor {low}")
                failed = True
        for (relative, name), number in sorted(spec["climbs"].items(), key=lambda item: item[1]):
            if (relative, name) not in climbs:
                print(f"{table}:{number}: {tree}/{relative} no longer climbs to {name}: take the row away")
                failed = True
    if failed:
        print("A reference that climbs is mended by naming only the floors below, or, while it is work left,"
              f" listed as a climb row of {table} (--list TREE prints the rows).")
        return 1
    listed = sum(len(spec["climbs"]) for spec in trees.values())
    print(f"The managed code keeps to its floors; {listed} climbs are listed.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
