"""Runs scripts/bench_table.py on the recorded benchmark results in BenchTable/ and checks its marks and
exit codes: --check fails exactly when a row is marked MISSED."""

import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "bench_table.py")


def run(*args):
    files = [a if a.startswith("-") else os.path.join(HERE, "BenchTable", a + ".json") for a in args]
    result = subprocess.run([sys.executable, SCRIPT, *files], capture_output=True, text=True, check=False)
    return result.returncode, result.stdout, result.stderr


def row(table, op, size):
    """The cells of the row for op and size."""
    for line in table.splitlines():
        cells = [c.strip() for c in line.strip("|").split("|")]
        if len(cells) > 2 and cells[0] == op and cells[1] == size:
            return cells
    raise AssertionError(f"no row {op} {size} in\n{table}")


class BenchTableTest(unittest.TestCase):
    def test_check_exit_code_follows_the_missed_marks(self):
        cases = [
            # files, exit code with --check, rows marked MISSED
            (["met"], 0, []),
            (["missed"], 1, [("LZ4-Decompress", "64KiB")]),
            (["rounding"], 0, []),
            (["frame_write_missed"], 1, [("Frame-Write", "64KiB")]),
            (["run1", "run2"], 0, []),
            (["error"], 0, []),
        ]
        for files, code, missed in cases:
            with self.subTest(files=files):
                status, table, _ = run("--check", *files)
                self.assertEqual(code, status, table)
                marked = re.findall(r"^\| (\S+)\s*\| (\S+)\s*\|.*MISSED", table, re.MULTILINE)
                self.assertEqual(missed, marked, table)
                self.assertIn(f"; {len(missed)} below target.", table)
                # Without --check the table is printed the same and the exit code is 0.
                plain_status, plain_table, _ = run(*files)
                self.assertEqual(0, plain_status)
                self.assertEqual(table, plain_table)

    def test_the_mark_compares_the_printed_ratio(self):
        _, table, _ = run("rounding")
        self.assertEqual(["0.90", ">= 0.9 ok"], row(table, "LZ4-Decompress", "1MiB")[5:])
        self.assertEqual(["0.25", ">= 0.25 ok"], row(table, "Frame-Write", "64KiB")[5:])

    def test_memcpy_targets_apply_at_64_kib_only(self):
        _, table, _ = run("met")
        for op in ("Command-Parse", "CommandStream-Parse", "Frame-Read", "Frame-Write"):
            with self.subTest(op=op):
                self.assertEqual(">= 0.25 ok", row(table, op, "64KiB")[-1])
        self.assertEqual("", row(table, "CommandStream-Parse", "1MiB")[-1])

    def test_each_side_takes_its_best_run(self):
        _, table, _ = run("run1", "run2")
        self.assertEqual(["19.0 MiB/s", "zlib", "20.0 MiB/s", "0.95", "1.06 0.50", ">= 0.9 ok"],
                         row(table, "ZLib6-Compress", "64KiB")[2:])

    def test_a_failed_benchmark_shows_as_such(self):
        _, table, _ = run("error")
        self.assertEqual(["error", "Crypto++", "400.0 MiB/s", "n/a", "n/a"], row(table, "SHA512", "64KiB")[2:])

    def test_wrong_calls_exit_2(self):
        for args in ([], ["--check"], ["--verbose", "met"], ["does-not-exist"]):
            with self.subTest(args=args):
                status, _, error = run(*args)
                self.assertEqual(2, status)
                self.assertTrue(error.strip())


if __name__ == "__main__":
    unittest.main()
