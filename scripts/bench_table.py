#!/usr/bin/env python3
"""Prints the comparison benchmarks as one table.

Reads one or more Google Benchmark JSON files (one per run of bench_comparison), pairs every
"Wrapper/<op>/<size>" with its "Raw/<op>/<size>" and prints operation, size, the throughput of both and
the wrapper's share of the raw throughput. With several runs the best throughput of each side is used
(noise from other work on the machine only ever slows a run down) and the ratio of every run is listed
too. Rows that miss their target are marked MISSED:
  - a wrapper against its library: at least 0.9 at 64 KiB and 1 MiB;
  - command parsing, command-stream parsing, frame reading and frame writing against memcpy: at least
    0.25 at 64 KiB.
The mark compares the ratio as printed (two decimals), so a row printed "0.90" never misses 0.9.

    bench_table.py [--check] RUN.json [RUN.json ...]

Exits 0 whatever the ratios are; with --check it exits 1 exactly when a row is marked MISSED. A benchmark
that reported an error is shown as such (ratio "n/a"). Unreadable files and wrong calls exit 2.
"""

import json
import sys
from decimal import Decimal

SIZE_ORDER = {"64B": 0, "1KiB": 1, "64KiB": 2, "1MiB": 3}
MEMCPY_TARGETS = {"Command-Parse": 0.25, "CommandStream-Parse": 0.25, "Frame-Read": 0.25, "Frame-Write": 0.25}


def throughput(bytes_per_second):
    if bytes_per_second is None:
        return "error"
    value = bytes_per_second / (1 << 20)
    if value >= 1024:
        return f"{value / 1024:.2f} GiB/s"
    return f"{value:.1f} MiB/s"


def target_for(op, size, baseline):
    if baseline == "memcpy":
        target = MEMCPY_TARGETS.get(op)
        return target if target is not None and size == "64KiB" else None
    return 0.9 if size in ("64KiB", "1MiB") else None


def load(paths):
    """Returns {(side, op, size): [bytes_per_second or None per run]} and {(op, size): raw label}."""
    results = {}
    labels = {}
    for run, path in enumerate(paths):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for entry in data.get("benchmarks", []):
            if entry.get("run_type", "iteration") != "iteration":
                continue
            parts = entry["name"].split("/")
            if len(parts) < 3 or parts[0] not in ("Wrapper", "Raw"):
                continue
            side, op, size = parts[0], "/".join(parts[1:-1]), parts[-1]
            value = None if entry.get("error_occurred") else entry.get("bytes_per_second")
            results.setdefault((side, op, size), [None] * len(paths))[run] = value
            if side == "Raw" and entry.get("label"):
                labels[(op, size)] = entry["label"]
    return results, labels


def main(args):
    check = "--check" in args
    paths = [a for a in args if a != "--check"]
    if not paths or any(a.startswith("-") for a in paths):
        print("usage: bench_table.py [--check] RUN.json [RUN.json ...]", file=sys.stderr)
        return 2
    try:
        results, labels = load(paths)
    except (OSError, ValueError, KeyError, TypeError, AttributeError) as error:
        print(f"bench_table.py: cannot read the benchmark results: {error}", file=sys.stderr)
        return 2
    pairs = sorted({(op, size) for (_, op, size) in results},
                   key=lambda key: (key[0], SIZE_ORDER.get(key[1], 99), key[1]))
    header = ["Operation", "Size", "Wrapper", "Baseline", "Baseline throughput", "Ratio"]
    if len(paths) > 1:
        header.append("Ratio per run")
    header.append("Target")
    rows = []
    missed = 0
    for op, size in pairs:
        wrapper = results.get(("Wrapper", op, size), [None] * len(paths))
        raw = results.get(("Raw", op, size), [None] * len(paths))
        label = labels.get((op, size), "")
        baseline = "memcpy" if label == "memcpy" else label or "raw"
        best_wrapper = max((v for v in wrapper if v), default=None)
        best_raw = max((v for v in raw if v), default=None)
        ratio = best_wrapper / best_raw if best_wrapper and best_raw else None
        printed = f"{ratio:.2f}" if ratio is not None else "n/a"
        target = target_for(op, size, baseline)
        if target is None:
            verdict = ""
        elif ratio is None:
            verdict = "n/a"
        elif Decimal(printed) >= Decimal(str(target)):
            verdict = f">= {target:g} ok"
        else:
            verdict = f"< {target:g} MISSED"
            missed += 1
        row = [op, size, throughput(best_wrapper), baseline, throughput(best_raw), printed]
        if len(paths) > 1:
            row.append(" ".join(f"{w / r:.2f}" if w and r else "n/a" for w, r in zip(wrapper, raw)))
        row.append(verdict)
        rows.append(row)

    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    numeric = {2, 4, 5}

    def line(cells):
        return "| " + " | ".join(str(c).rjust(w) if i in numeric else str(c).ljust(w)
                                 for i, (c, w) in enumerate(zip(cells, widths))) + " |"

    print(line(header))
    print("|" + "|".join(("-" * (w + 1) + ":") if i in numeric else ("-" * (w + 2))
                         for i, w in enumerate(widths)) + "|")
    for row in rows:
        print(line(row))
    print()
    print(f"{len(rows)} pairs from {len(paths)} run(s); {missed} below target.")
    return 1 if check and missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
