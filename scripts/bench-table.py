#!/usr/bin/env python3
"""Writes the table of the benchmarks' aims from a run's results.

    scripts/bench-table.py RESULTS [--doc FILE] [--print]

RESULTS is a folder of Google Benchmark JSON files: build-release/bench-results/
after `scripts/bench.sh`, or the folder NEXIL_BENCH_RESULTS named for
`scripts/bench.sh --smoke`. The table holds every benchmark held to an aim, as
`scripts/bench.sh --summarize` judges it, and replaces what stands between the
lines "<!-- benchmark-table: begin -->" and "<!-- benchmark-table: end -->" of
FILE (default docs/benchmarks.md), so that the table is never kept by hand.
--print writes the table to standard output and leaves FILE alone.
"""
import argparse
import json
import pathlib
import re
import subprocess
import sys

BEGIN = "<!-- benchmark-table: begin -->"
END = "<!-- benchmark-table: end -->"
ROOT = pathlib.Path(__file__).resolve().parent.parent
COLUMNS = ("executable", "benchmark", "median", "baseline (same run)", "baseline median", "ratio", "aim")


def summary_rows(results):
    """The rows of bench.sh's summary of RESULTS, as dicts by column name."""
    run = subprocess.run(["bash", str(ROOT / "scripts" / "bench.sh"), "--summarize", str(results)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("bench-table: bench.sh --summarize failed:\n" + run.stderr)
    lines = run.stdout.splitlines()
    if not lines or not lines[0].startswith("executable"):
        raise SystemExit("bench-table: no summary table in bench.sh's output")
    rows = []
    for line in lines[1:]:
        if not line.strip():
            break
        # The summary pads its columns with spaces and joins them with two;
        # no cell holds two spaces in a row.
        cells = re.split(r" {2,}", line.strip())
        if len(cells) != len(COLUMNS):
            raise SystemExit("bench-table: cannot read the summary's line: " + line)
        rows.append(dict(zip(COLUMNS, cells)))
    return rows


def run_date(results):
    """The date the run's first JSON file records, or None."""
    for path in sorted(pathlib.Path(results).glob("*.json")):
        try:
            context = json.loads(path.read_text()).get("context", {})
        except ValueError:
            continue
        if context.get("date"):
            return context["date"]
    return None


def table(results):
    aimed = [r for r in summary_rows(results) if r["aim"].startswith(("met", "MISSED")) or r["aim"] == "error"]
    if not aimed:
        raise SystemExit("bench-table: no benchmark with an aim in " + str(results))
    missed = sum(1 for r in aimed if not r["aim"].startswith("met"))
    date = run_date(results) or "an undated run"
    lines = [f"From the run of {date}: {len(aimed) - missed} aims met, {missed} missed.", "",
             "| benchmark | median | baseline (same run) | ratio | aim | stands |",
             "| --- | --- | --- | --- | --- | --- |"]
    for r in aimed:
        aim = r["aim"]
        stands = "met" if aim.startswith("met") else "**missed**" if aim.startswith("MISSED") else "**error**"
        limit = aim[aim.find("(") + 1:aim.rfind(")")] if "(" in aim else "-"
        baseline = "-" if r["baseline (same run)"] == "-" else f"`{r['baseline (same run)']}` {r['baseline median']}"
        lines.append(f"| `{r['benchmark']}` ({r['executable']}) | {r['median']} | {baseline} | {r['ratio']} | "
                     f"{limit} | {stands} |")
    return "\n".join(lines) + "\n"


def replace_table(doc, text):
    content = doc.read_text()
    begin, end = content.find(BEGIN), content.find(END)
    if begin < 0 or end < begin:
        raise SystemExit(f"bench-table: {doc} has no '{BEGIN}' ... '{END}' lines")
    doc.write_text(content[:begin + len(BEGIN)] + "\n" + text + content[end:])


def main():
    parser = argparse.ArgumentParser(description="Writes the benchmarks' aims table from a run's results.")
    parser.add_argument("results", help="a folder of Google Benchmark JSON files")
    parser.add_argument("--doc", default=str(ROOT / "docs" / "benchmarks.md"))
    parser.add_argument("--print", action="store_true", help="print the table instead of writing it")
    args = parser.parse_args()
    if not pathlib.Path(args.results).is_dir():
        raise SystemExit("bench-table: no folder " + args.results)
    text = table(args.results)
    if args.print:
        sys.stdout.write(text)
    else:
        replace_table(pathlib.Path(args.doc), text)
        print(f"bench-table: {args.doc} written")


if __name__ == "__main__":
    main()
