"""scripts/bench-table.py on Google Benchmark JSON made here: the aims' table
it writes between its markers, from bench.sh's own judgement of each aim."""
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(os.environ.get("NEXIL_BENCH_TABLE_SCRIPT",
                                     pathlib.Path(__file__).resolve().parents[2] / "scripts" / "bench-table.py"))


def run(name, real_time):
    return {"name": name, "run_name": name, "run_type": "iteration", "repetitions": 1, "iterations": 10,
            "real_time": real_time, "cpu_time": real_time, "time_unit": "ns"}


def write_results(folder):
    # One aim met (2x against a limit of 3), one missed (6x against 5), a
    # floor and a plain benchmark, which hold no aim and stay out.
    (folder / "battle_bench.json").write_text(json.dumps({
        "context": {"date": "2026-12-30T18:00:00+00:00",
                    "baseline:BM_Battle": "BM_Loop", "aim:BM_Battle": "3",
                    "baseline:BM_Formula": "BM_Inline", "aim:BM_Formula": "5",
                    "baseline:BM_Copy": "BM_Loop", "floor:BM_Copy": "1"},
        "benchmarks": [run("BM_Loop", 100.0), run("BM_Battle", 200.0), run("BM_Inline", 10.0),
                       run("BM_Formula", 60.0), run("BM_Copy", 50.0), run("BM_Plain", 7.0)]}))


class BenchTableTests(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp())
        self.results = self.folder / "results"
        self.results.mkdir()
        write_results(self.results)
        self.doc = self.folder / "benchmarks.md"

    def tearDown(self):
        subprocess.run(["rm", "-rf", str(self.folder)])

    def table_script(self, *arguments):
        return subprocess.run([sys.executable, str(SCRIPT), str(self.results), "--doc", str(self.doc), *arguments],
                              capture_output=True, text=True)

    def test_the_table_replaces_the_old_one_and_keeps_the_text_around_it(self):
        self.doc.write_text("# Benchmarks\n\nBefore.\n\n<!-- benchmark-table: begin -->\n| stale | row |\n"
                            "<!-- benchmark-table: end -->\n\nAfter.\n")
        result = self.table_script()
        self.assertEqual(result.returncode, 0, result.stderr)
        text = self.doc.read_text()
        self.assertTrue(text.startswith("# Benchmarks\n\nBefore.\n\n<!-- benchmark-table: begin -->\n"), text)
        self.assertTrue(text.endswith("<!-- benchmark-table: end -->\n\nAfter.\n"), text)
        self.assertNotIn("stale", text)
        self.assertIn("From the run of 2026-12-30T18:00:00+00:00: 1 aims met, 1 missed.", text)
        self.assertIn("| `BM_Battle` (battle_bench) | 200 ns | `BM_Loop` 100 ns | 2.00 | <= 3x | met |", text)
        self.assertIn("| `BM_Formula` (battle_bench) | 60 ns | `BM_Inline` 10 ns | 6.00 | <= 5x | **missed** |", text)
        for unaimed in ("BM_Copy", "BM_Plain"):
            self.assertNotIn(f"`{unaimed}`", text)

    def test_a_document_without_markers_is_refused_and_left_as_it_is(self):
        self.doc.write_text("# Benchmarks\n")
        result = self.table_script()
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("has no '<!-- benchmark-table: begin -->'", result.stderr)
        self.assertEqual(self.doc.read_text(), "# Benchmarks\n")

    def test_results_without_an_aim_write_no_table(self):
        (self.results / "battle_bench.json").write_text(json.dumps({"context": {}, "benchmarks": [run("BM_X", 1.0)]}))
        self.doc.write_text("<!-- benchmark-table: begin -->\n<!-- benchmark-table: end -->\n")
        result = self.table_script()
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no benchmark with an aim", result.stderr)


if __name__ == "__main__":
    unittest.main()
