#!/usr/bin/env python3
"""Runs scripts/check-layers on small fixture trees: each case breaks one rule and must fail with a line
naming what broke it; the sound fixture passes and prints the exception count."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

# Libraries of the sound fixture: folder below the root -> library name.
LIBRARIES = {
    "Source/Platform/System": "fl_platform_system",
    "Source/Core/Helper/Std": "fl_helper_std",
    "Source/Core/Helper/Logging": "fl_helper_logging",
    "Source/Core/Helper/Command": "fl_helper_command",
    "Source/Core/Settings/Storage": "fl_settings_storage",
    "Source/Core/Http/Client": "fl_http_client",
}
MAP = """
fl_platform_system bottom
fl_helper_std      bottom
fl_helper_logging  1
fl_helper_command  2
fl_settings_storage 3
fl_http_client     4
"""
NEEDS = """
1:
2: 1
3: 1, 2
4: 1
"""
# The sound graph: every edge is allowed, but the listed settings -> HTTP one.
EDGES = [
    ("fl_helper_logging", "fl_platform_system"),
    ("fl_helper_logging", "fl_helper_std"),
    ("fl_helper_command", "fl_helper_logging"),
    ("fl_settings_storage", "fl_helper_command"),
    ("fl_settings_storage", "fl_http_client"),
    ("fl_http_client", "fl_helper_logging"),
    ("fl_http_client", "CURL::libcurl"),
    ("fl_http_client", "protobuf::protoc"),
    ("test_http_client", "fl_http_client"),
    ("test_http_client", "fl_settings_storage"),
    ("fl_platform_system", "fl_helper_std"),
]
EXCEPTIONS = "fl_settings_storage -> fl_http_client: the storage is synchronised over HTTP\n"


def dot(edges):
    """A graph in the form `cmake --graphviz` writes."""
    ids, lines = {}, ['digraph "Fixture" {', 'node [', '  fontsize = "12"', '];']

    def node(label):
        if label not in ids:
            ids[label] = f"node{len(ids)}"
            shape = "egg" if label.startswith("test_") or label == "protobuf::protoc" else (
                "septagon" if "::" in label else "octagon")
            lines.append(f'    "{ids[label]}" [ label = "{label}", shape = {shape} ];')
        return ids[label]

    for source, target in edges:
        a, b = node(source), node(target)
        lines.append(f'    "{a}" -> "{b}"  // {source} -> {target}')
    lines.append("}")
    return "\n".join(lines) + "\n"


class Fixture:
    def __init__(self, folder):
        self.root = folder
        self.libraries = dict(LIBRARIES)
        self.map = MAP
        self.needs = NEEDS
        self.exceptions = EXCEPTIONS
        self.edges = list(EDGES)
        self.files = {}
        self.include_exceptions = ""

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)

    def run(self):
        for folder, name in self.libraries.items():
            self.write(f"{folder}/CMakeLists.txt", f"fl_library({name}\n    SOURCES\n        A.cpp\n)\n")
        for relative, text in self.files.items():
            self.write(relative, text)
        self.write("cmake/LayerMap.txt", self.map)
        self.write("cmake/SubsystemNeeds.txt", self.needs)
        self.write("cmake/LayerExceptions.txt", self.exceptions)
        self.write("cmake/IncludeExceptions.txt", self.include_exceptions)
        self.write("graph.dot", dot(self.edges))
        result = subprocess.run([sys.executable, SCRIPT, "--root", self.root, "--graph",
                                 os.path.join(self.root, "graph.dot")],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return result.returncode, result.stdout


class CheckLayersTest(unittest.TestCase):
    def fixture(self):
        folder = tempfile.TemporaryDirectory(prefix="check-layers-test-")
        self.addCleanup(folder.cleanup)
        return Fixture(folder.name)

    def test_sound_fixture_passes_and_counts_its_exceptions(self):
        code, output = self.fixture().run()
        self.assertEqual(code, 0, output)
        self.assertIn("layer exceptions: 1\n", output)
        self.assertIn("include exceptions: 0\n", output)

    def test_each_broken_rule_fails_naming_it(self):
        def upward(f):
            f.edges.append(("fl_helper_logging", "fl_helper_command"))

        def platform_links_core(f):
            f.edges.append(("fl_platform_system", "fl_helper_logging"))

        def stale_exception(f):
            f.exceptions += "fl_http_client -> fl_settings_storage: once needed\n"

        def missing_from_map(f):
            f.libraries["Source/Core/Helper/Uuid"] = "fl_helper_uuid"
            f.edges.append(("fl_helper_uuid", "fl_helper_std"))

        def map_names_no_library(f):
            f.map += "fl_helper_gone 1\n"

        def exception_the_rule_allows(f):
            f.exceptions += "fl_helper_command -> fl_helper_logging: not needed\n"

        def cycle(f):
            f.edges.append(("fl_helper_std", "fl_platform_system"))

        def links_test_library(f):
            f.edges.append(("fl_http_client", "fl_test_support"))

        def subsystem_without_needs(f):
            f.map = f.map.replace("fl_http_client     4", "fl_http_client     5")

        cases = [
            ("unlisted upward edge", upward,
             "fl_helper_logging -> fl_helper_command: subsystem 1 does not need subsystem 2"),
            ("platform library links a core one", platform_links_core,
             "fl_platform_system -> fl_helper_logging: a bottom-layer library links subsystem 1"),
            ("listed entry matches no edge", stale_exception,
             "fl_http_client -> fl_settings_storage matches no edge"),
            ("library missing from the map", missing_from_map,
             "fl_helper_uuid (Source/Core/Helper/Uuid/CMakeLists.txt) is missing from the layer map"),
            ("map line naming no library", map_names_no_library, "layer map lists fl_helper_gone"),
            ("exception the rule already allows", exception_the_rule_allows, "is allowed by the rule"),
            ("cycle in the bottom layer", cycle,
             "libraries link each other in a cycle: fl_helper_std, fl_platform_system"),
            ("product library links a test library", links_test_library,
             "fl_http_client -> fl_test_support: a product library links a test"),
            ("subsystem missing from the needs", subsystem_without_needs,
             "subsystem 5 has no line in the needs table"),
        ]
        for name, breaks, expected in cases:
            with self.subTest(name):
                fixture = self.fixture()
                breaks(fixture)
                code, output = fixture.run()
                self.assertEqual(code, 1, output)
                self.assertIn(expected, output)
                self.assertIn("layer exceptions: ", output)

    def test_include_rule(self):
        cases = [
            ("<sys/stat.h> outside the platform layer", "Source/Core/Helper/Std/A.cpp", "sys/stat.h", False),
            ("<unistd.h> is a POSIX basic", "Source/Core/Helper/Std/A.cpp", "unistd.h", True),
            ("<sys/types.h> is a POSIX basic", "Source/Core/Helper/Std/A.h", "sys/types.h", True),
            ("<pthread.h> in a header", "Source/Core/Helper/Std/A.h", "pthread.h", False),
            ("<netinet/in.h>", "Source/Core/Http/Client/A.cpp", "netinet/in.h", False),
            ("<linux/limits.h>", "Source/Core/Http/Client/A.cpp", "linux/limits.h", False),
            ("<sys/stat.h> inside the platform layer", "Source/Platform/System/A.cpp", "sys/stat.h", True),
            ("<sys/stat.h> in a test", "Tests/Core/Helper/Std/A.cpp", "sys/stat.h", True),
        ]
        for name, relative, header, passes in cases:
            with self.subTest(name):
                fixture = self.fixture()
                fixture.files[relative] = f"#include <string>\n#  include <{header}>\n"
                code, output = fixture.run()
                if passes:
                    self.assertEqual(code, 0, output)
                else:
                    self.assertEqual(code, 1, output)
                    self.assertIn(f"{relative}:2: includes <{header}>", output)

    def test_include_exceptions_are_counted_and_cannot_go_stale(self):
        fixture = self.fixture()
        fixture.files["Source/Core/Helper/Std/A.cpp"] = "#include <fcntl.h>\n"
        fixture.include_exceptions = "Source/Core/Helper/Std/A.cpp <fcntl.h>: moves later\n"
        code, output = fixture.run()
        self.assertEqual(code, 0, output)
        self.assertIn("include exceptions: 1\n", output)

        fixture.files["Source/Core/Helper/Std/A.cpp"] = "#include <unistd.h>\n"
        code, output = fixture.run()
        self.assertEqual(code, 1, output)
        self.assertIn("Source/Core/Helper/Std/A.cpp no longer includes <fcntl.h>", output)

    def test_malformed_configuration_is_an_input_error(self):
        fixture = self.fixture()
        fixture.exceptions = "fl_settings_storage -> fl_http_client\n"  # no reason
        code, output = fixture.run()
        self.assertEqual(code, 2, output)
        self.assertIn("LayerExceptions.txt:1: expected", output)


if __name__ == "__main__":
    unittest.main()
