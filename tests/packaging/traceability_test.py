#!/usr/bin/env python3
"""The traceability generator fails, naming it, on a requirement without a test, on a test
that names no requirement and on one that names an unknown id; a requirement whose row says
why no test is possible passes without one.

    traceability_test.py GENERATOR
"""
import os
import subprocess
import sys
import tempfile

REQUIREMENTS = """# Requirements

## Group A

| Id | Requirement |
|---|---|
| REQ-AAA-001 | tested |
| REQ-AAA-002 | not tested |
| REQ-AAA-003 | a property of paper. No test possible: it is checked by hand |
"""
TESTS = """#include <gtest/gtest.h>

// Verifies: REQ-AAA-001
TEST(Suite, Tagged) {}

TEST(Suite, Untagged) {}

// Verifies: REQ-ZZZ-999
TEST_P(Suite,
       UnknownId) {}
"""


def run(generator, folder):
    out = os.path.join(folder, "out", "traceability.md")
    done = subprocess.run([sys.executable, generator, os.path.join(folder, "requirements.md"),
                           os.path.join(folder, "tests"), out], capture_output=True, text=True)
    with open(out, encoding="utf-8") as f:
        return done.returncode, done.stderr, f.read()


def main(generator):
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "tests"))
        with open(os.path.join(folder, "requirements.md"), "w", encoding="utf-8") as f:
            f.write(REQUIREMENTS)
        with open(os.path.join(folder, "tests", "a_test.cpp"), "w", encoding="utf-8") as f:
            f.write(TESTS)

        code, err, md = run(generator, folder)
        expect(code == 1, "exit 1 on a requirement without a test (got %d)" % code)
        expect("REQ-AAA-002 has no test" in err, "names the requirement without a test")
        expect("REQ-AAA-001 has no test" not in err, "does not name the tested one")
        expect("REQ-AAA-003" not in err, "does not name the one that cannot be tested")
        expect("Suite.Untagged names no requirement" in err, "names the untagged test")
        expect("Suite.UnknownId names REQ-ZZZ-999" in err, "names the unknown id")
        expect("**REQUIREMENTS WITHOUT A TEST: REQ-AAA-002**" in md, "says so loudly in the file")
        expect("| REQ-AAA-001 | Suite.Tagged (a_test.cpp) |" in md, "lists the test")
        expect("| REQ-AAA-003 | no test possible: it is checked by hand |" in md, "gives why")

        with open(os.path.join(folder, "tests", "a_test.cpp"), "w", encoding="utf-8") as f:
            f.write("// Verifies: REQ-AAA-001\nTEST(Suite, Tagged) {}\n"
                    "// Verifies: REQ-AAA-001, REQ-AAA-002\nTEST(Suite, Both) {}\n")
        with open(os.path.join(folder, "tests", "b_test.sh"), "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\n# Verifies: REQ-AAA-002\n")
        code, err, md = run(generator, folder)
        expect(code == 0, "exit 0 once every requirement has a test (got %d: %s)" % (code, err))
        expect("WITHOUT" not in md, "no loud line when none is missing")
        expect("Suite.Both (a_test.cpp)<br>script.b_test.sh (b_test.sh)" in md,
               "lists every test of a requirement, scripts too")

    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
