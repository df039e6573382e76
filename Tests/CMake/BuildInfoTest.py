"""Configures a small project that includes cmake/BuildInfo.cmake inside a scratch git repository and checks
when Generated/BuildInfo.h is rewritten: only for a new commit or another version text, never for a
configure or build with nothing changed."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD_INFO = os.path.join(HERE, "..", "..", "cmake", "BuildInfo.cmake")
DATE_FORM = re.compile(r"^[A-Z][a-z]{2} [ 123][0-9] [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9]$")


class BuildInfoTest(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="fl-buildinfo-")
        self.source = os.path.join(self.top, "source")
        self.build = os.path.join(self.top, "build")
        os.mkdir(self.source)
        with open(os.path.join(self.source, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write("cmake_minimum_required(VERSION 3.25)\n"
                    "project(BuildInfoFixture VERSION 15.2.3 LANGUAGES NONE)\n"
                    'set(FL_VERSION_EXTRA "" CACHE STRING "")\n'
                    f'include("{BUILD_INFO}")\n')
        self.git("init", "-q", "-b", "main")
        self.git("add", "CMakeLists.txt")
        self.commit()

    def tearDown(self):
        shutil.rmtree(self.top, ignore_errors=True)

    def run_tool(self, *args, cwd=None):
        result = subprocess.run(args, cwd=cwd or self.source, capture_output=True, text=True, check=False)
        self.assertEqual(0, result.returncode, f"{args}:\n{result.stdout}\n{result.stderr}")
        return result.stdout

    def git(self, *args):
        return self.run_tool("git", "-c", "user.name=Test", "-c", "user.email=test@example.org", *args)

    def commit(self):
        self.git("commit", "-q", "--allow-empty", "-m", "change")
        return self.git("rev-parse", "--short=12", "HEAD").strip()

    def configure(self, *options):
        return self.run_tool("cmake", "-G", "Ninja", "-S", self.source, "-B", self.build, *options)

    def build_tree(self):
        return self.run_tool("cmake", "--build", self.build)

    def header(self):
        with open(os.path.join(self.build, "Generated", "BuildInfo.h"), encoding="utf-8") as f:
            text = f.read()
        fields = dict(re.findall(r"^#define (FL_BUILD_\w+) (.*)$", text, re.MULTILINE))
        return text, fields

    @staticmethod
    def next_second():
        # A rewritten header would then carry another date.
        time.sleep(1.1)

    def test_header_carries_version_hash_and_date(self):
        self.configure()
        _, fields = self.header()
        self.assertEqual("15u", fields["FL_BUILD_VERSION_MAJOR"])
        self.assertEqual("2u", fields["FL_BUILD_VERSION_MINOR"])
        self.assertEqual("3u", fields["FL_BUILD_VERSION_BUILD"])
        self.assertEqual('"' + self.git("rev-parse", "--short=12", "HEAD").strip() + '"',
                         fields["FL_BUILD_SCM_HASH"])
        date = re.fullmatch(r'L"(.*)"', fields["FL_BUILD_DATE_TIME"]).group(1)
        self.assertRegex(date, DATE_FORM)

    def test_nothing_changed_keeps_the_header_byte_identical(self):
        self.configure()
        first, _ = self.header()
        self.next_second()
        self.configure()
        self.assertEqual(first, self.header()[0])
        self.assertIn("no work to do", self.build_tree())
        self.assertEqual(first, self.header()[0])

    def test_a_new_commit_rewrites_the_header_at_the_next_build(self):
        self.configure()
        first, before = self.header()
        self.next_second()
        new_hash = self.commit()
        # No explicit configure: the build notices the moved branch and configures again.
        self.build_tree()
        second, after = self.header()
        self.assertEqual(f'"{new_hash}"', after["FL_BUILD_SCM_HASH"])
        self.assertNotEqual(before["FL_BUILD_DATE_TIME"], after["FL_BUILD_DATE_TIME"])
        self.assertNotEqual(first, second)

    def test_another_version_text_rewrites_the_header(self):
        self.configure()
        _, before = self.header()
        self.next_second()
        self.configure("-DFL_VERSION_EXTRA= Beta")
        _, after = self.header()
        self.assertEqual('L" Beta"', after["FL_BUILD_VERSION_EXTRA"])
        self.assertNotEqual(before["FL_BUILD_DATE_TIME"], after["FL_BUILD_DATE_TIME"])


if __name__ == "__main__":
    unittest.main()
