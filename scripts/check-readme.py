#!/usr/bin/env python3
"""Keeps README.md and docs/*.md true to the tree.

    scripts/check-readme.py [--root DIR] [FILE ...]

Every line of a ```sh block is a command a reader may type. Its program must
be a file of the tree (a script), a build product named below, or a common
tool; every option it gives a script or product must be one that program
reads (named in its source).

Every ```text block is what a program prints. The line just above it says
which sources print it: "<!-- printed by: scripts/run-player.sh ... -->".
Each of its lines, less its placeholders (<name>, an address, "..."), must be
found in the printing lines of those sources (in a shell script, its echo and
printf lines; in other sources, any line), so that a quoted output cannot say
what the program does not print.

Exits 1 naming each file, line and fault; 0 when all hold.
"""
import argparse
import pathlib
import re
import shlex
import sys

# Tools a reader has from the system; their options are theirs, not checked.
SYSTEM_TOOLS = {"cmake", "ctest", "git", "Xvfb", "xdotool"}
# Runners whose first argument that is not an option is the program run.
RUNNERS = {"bash", "python3", "mono"}
# Build products, with the sources that read their options: the player reads
# switches by name ("frames" for -frames), the game server compares whole
# arguments ("-start").
PRODUCTS = {
    "build/Classes/nexil_player_app": ("switch", ["Classes"]),
    "build/Managed/nexil-game-server.exe": ("argument", ["tools/gameserver/GameServerProgram.cs"]),
}
# Scripts that hand the options they do not read themselves to a product.
PASSES_ON = {"scripts/run-player.sh": "build/Classes/nexil_player_app"}

FENCE = re.compile(r"^```(\w*)\s*$")
PRINTED_BY = re.compile(r"^<!--\s*printed by:\s*(.+?)\s*-->$")
# What varies from run to run in a quoted output line.
PLACEHOLDER = re.compile(r"<[^<>\s][^<>]*>|https?://\S+|\.\.\.|…")
SHELL_PRINT = re.compile(r"\b(echo|printf)\b")
# What a shell line expands when it runs: a quoted placeholder stands for it.
SHELL_EXPANSION = re.compile(r"\$\{[^}]*\}|\$\([^)]*\)|\$[A-Za-z_][A-Za-z0-9_]*|\$[#@*?0-9]")
ASSIGNMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*=")
SEPARATORS = re.compile(r"\s(?:&&|\|\||\||;)\s")


def blocks(text):
    """(language, line number of the fence, lines, the line above) of each fenced block."""
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        match = FENCE.match(lines[i])
        if not match:
            i += 1
            continue
        start = i
        above = next((lines[j].strip() for j in range(start - 1, -1, -1) if lines[j].strip()), "")
        i += 1
        body = []
        while i < len(lines) and not lines[i].startswith("```"):
            body.append((i + 1, lines[i]))
            i += 1
        yield match.group(1), start + 1, body, above
        i += 1


def is_shell(path):
    if path.suffix == ".sh":
        return True
    try:
        first = path.read_text(errors="replace").split("\n", 1)[0]
    except OSError:
        return False
    return first.startswith("#!") and "bash" in first


def source_files(root, names):
    files = []
    for name in names:
        path = root / name
        if path.is_dir():
            files.extend(p for p in sorted(path.rglob("*")) if p.suffix in (".cpp", ".h", ".cs") and p.is_file())
        elif path.is_file():
            files.append(path)
    return files


def accepts(root, program, option):
    """Whether the program (a script's or product's tree path) reads the option."""
    if program in PRODUCTS:
        kind, names = PRODUCTS[program]
        literal = '"%s"' % (option.lstrip("-") if kind == "switch" else option)
        return any(literal in p.read_text(errors="replace") for p in source_files(root, names))
    text = (root / program).read_text(errors="replace")
    if re.search(r"(?<![\w-])%s(?![\w-])" % re.escape(option), text):
        return True
    return program in PASSES_ON and accepts(root, PASSES_ON[program], option)


def check_command(root, line):
    """The faults of one command line, as texts."""
    faults = []
    for segment in SEPARATORS.split(" " + line + " "):
        try:
            words = shlex.split(segment, comments=True)
        except ValueError as error:
            return [f"cannot read the command ({error})"]
        while words and ASSIGNMENT.match(words[0]):
            words.pop(0)
        if words and words[0] == "taskset":
            words = words[3:] if len(words) > 1 and words[1] == "-c" else words[2:]
        if not words:
            continue
        if words[0] in SYSTEM_TOOLS:
            continue
        if words[0] in RUNNERS:
            rest = [w for w in words[1:] if not w.startswith("-")]
            if not rest:
                faults.append(f"'{words[0]}' runs no program")
                continue
            words = words[words.index(rest[0]):]
        program = words[0]
        if program.startswith("./"):
            program = program[2:]
        if program not in PRODUCTS:
            if not (root / program).is_file():
                faults.append(f"'{program}' is neither a file of the tree nor a known program")
                continue
        for word in words[1:]:
            if re.match(r"^--?[A-Za-z]", word) and not accepts(root, program, word.split("=", 1)[0]):
                faults.append(f"'{program}' takes no option '{word}'")
    return faults


def printing_lines(root, names):
    lines = []
    missing = []
    for name in names:
        files = source_files(root, [name])
        if not files:
            missing.append(name)
        for path in files:
            text = path.read_text(errors="replace").splitlines()
            if is_shell(path):
                # Each printing line as written and with its expansions taken
                # out, so that text around an expansion reads as printed.
                for line in (l for l in text if SHELL_PRINT.search(l)):
                    lines.extend((line, SHELL_EXPANSION.sub("", line)))
            else:
                lines.extend(text)
    return lines, missing


def check_output(lines, quoted):
    """Whether every fixed piece of the quoted output line is printed by the sources."""
    pieces = [p.strip() for p in PLACEHOLDER.split(quoted)]
    missing = [p for p in pieces if p and not any(p in l for l in lines)]
    return missing


def check_file(root, path):
    faults = []
    rel = path.relative_to(root) if path.is_relative_to(root) else path
    for language, fence, body, above in blocks(path.read_text()):
        if language == "sh":
            for number, line in body:
                if line.strip() and not line.lstrip().startswith("#"):
                    faults.extend(f"{rel}:{number}: {fault}" for fault in check_command(root, line.strip()))
        elif language == "text":
            match = PRINTED_BY.match(above)
            if not match:
                faults.append(f"{rel}:{fence}: a quoted output names no source ('<!-- printed by: ... -->' above it)")
                continue
            lines, missing = printing_lines(root, match.group(1).split())
            faults.extend(f"{rel}:{fence}: no source '{name}'" for name in missing)
            for number, line in body:
                if line.strip():
                    for piece in check_output(lines, line):
                        faults.append(f"{rel}:{number}: '{piece}' is printed by none of {match.group(1)}")
    return faults


def main():
    parser = argparse.ArgumentParser(description="Checks the commands and outputs the README and docs/ quote.")
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parent.parent))
    parser.add_argument("files", nargs="*", help="documents to check (default README.md and docs/*.md)")
    args = parser.parse_args()
    root = pathlib.Path(args.root).resolve()
    files = [pathlib.Path(f).resolve() for f in args.files] or \
        [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    faults = []
    for path in files:
        if not path.is_file():
            faults.append(f"{path}: no such document")
            continue
        faults.extend(check_file(root, path))
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-readme: {len(faults)} faults")
        return 1
    print(f"check-readme: {len(files)} documents hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
