"""scripts/check-readme.py on small trees made here: which quoted commands and
outputs it lets through, and which it names."""
import os
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = pathlib.Path(os.environ.get("NEXIL_CHECK_README_SCRIPT",
                                     pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-readme.py"))

# A play script that prints its server's address, reads --fast itself and
# hands the rest to the player; the server line it only parses, never prints.
RUN_PLAYER = """#!/usr/bin/env bash
while [[ $# -gt 0 ]]; do
  if [[ "$1" == --fast ]]; then fast=1; else args+=("$1"); fi
  shift
done
line=$(head -n 1 out)
if [[ "$line" == "Game server: "* ]]; then address=${line#Game server: }; fi
echo "Game server at $address"
echo "Road $name from ${earlier:+the end of the road }'$start', game server at $address"
printf 'Roads played: %d, failed: %d\\n' 1 0
"""
PLAYER_MAIN = 'constexpr const char* kFramesSwitch = "frames";\n'


def run_check(document):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "scripts").mkdir()
        (root / "scripts" / "run-player.sh").write_text(RUN_PLAYER)
        (root / "Classes" / "App").mkdir(parents=True)
        (root / "Classes" / "App" / "main.cpp").write_text(PLAYER_MAIN)
        (root / "README.md").write_text(textwrap.dedent(document))
        result = subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr


def sh(*lines):
    return "```sh\n" + "\n".join(lines) + "\n```\n"


def printed(by, *lines):
    return f"<!-- printed by: {by} -->\n```text\n" + "\n".join(lines) + "\n```\n"


class CheckReadmeTests(unittest.TestCase):
    def test_commands_that_exist_with_options_their_programs_read_pass(self):
        status, output = run_check(sh(
            "scripts/run-player.sh --fast            # a comment",
            "scripts/run-player.sh -frames 600       # handed on to the player, which reads it",
            "CI=true taskset -c 0,1 bash scripts/run-player.sh && cmake --build build --parallel 6"))
        self.assertEqual(status, 0, output)

    def test_each_faulty_command_is_named(self):
        cases = [
            ("scripts/play.sh", "'scripts/play.sh' is neither a file of the tree"),
            ("scripts/run-player.sh --slow", "'scripts/run-player.sh' takes no option '--slow'"),
            ("scripts/run-player.sh -screenshot shot.png", "'scripts/run-player.sh' takes no option '-screenshot'"),
            ("build/Tools/nexil_tool -x", "'build/Tools/nexil_tool' is neither a file"),
            ("bash --norc", "'bash' runs no program"),
        ]
        for command, fault in cases:
            with self.subTest(command=command):
                status, output = run_check(sh(command))
                self.assertEqual(status, 1, output)
                self.assertIn("README.md:2: " + fault, output)

    def test_printed_lines_with_placeholders_pass(self):
        status, output = run_check(printed("scripts/run-player.sh",
                                           "Game server at http://127.0.0.1:<port>/",
                                           "Roads played: <n>, failed: <n>"))
        self.assertEqual(status, 0, output)

    def test_text_around_a_shell_expansion_reads_as_printed(self):
        cases = [
            ("Road <name> from '<state>', game server at <address>", 0),
            # What the line printed before the road's start could name another road.
            ("Road <name> from the state '<state>', game server at <address>", 1),
        ]
        for line, status in cases:
            with self.subTest(line=line):
                result, output = run_check(printed("scripts/run-player.sh", line))
                self.assertEqual(result, status, output)

    def test_a_line_the_script_only_reads_is_not_taken_for_one_it_prints(self):
        status, output = run_check(printed("scripts/run-player.sh", "Game server: http://127.0.0.1:<port>/"))
        self.assertEqual(status, 1, output)
        self.assertIn("'Game server:' is printed by none of scripts/run-player.sh", output)

    def test_an_output_must_name_sources_that_exist(self):
        cases = [
            ("```text\nGame server at <address>\n```\n", "a quoted output names no source"),
            (printed("scripts/server.sh", "Game server at <address>"), "no source 'scripts/server.sh'"),
        ]
        for document, fault in cases:
            with self.subTest(fault=fault):
                status, output = run_check(document)
                self.assertEqual(status, 1, output)
                self.assertIn(fault, output)


if __name__ == "__main__":
    unittest.main()
