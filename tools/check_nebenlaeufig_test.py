#!/usr/bin/env python3
"""Tests of check_nebenlaeufig.py on small test files: which tests that start
threads it refuses by their names."""
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # the check runs from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_nebenlaeufig  # noqa: E402

FILTER = "*Nebenlaeufig*:*Concurrent*:*Thread*"


def refused(text):
    return [p.split(": ", 1)[1].split(" ", 1)[0] for p in check_nebenlaeufig.check_text("t_test.cpp", text, FILTER)]


class Names(unittest.TestCase):
    def test_table(self):
        cases = [
            # (test file, refused tests)
            ("TEST(A, B) { std::thread t([] {}); t.join(); }\n", ["A.B"]),
            ("TEST(A, B) { auto f = std::async([] {}); }\n", ["A.B"]),
            ("TEST_F(A, B) {\n  boost::thread t([] {});\n}\n", ["A.B"]),
            ("TEST(ANebenlaeufigkeit, B) { std::thread t([] {}); }\n", []),
            ("TEST(A, ConcurrentB) { std::thread t([] {}); }\n", []),
            ("TEST(A, BFromManyThreads) { std::vector<std::thread> v; }\n", []),
            ("TEST(A, B) { int thread = 1; }\n", []),
            ("TEST(A, B) {\n  // std::thread in a comment\n}\n", []),
            # Each test is read up to the next one.
            ("TEST(A, B) { f(); }\nTEST(A, C) { std::thread t(f); }\nTEST(A, D) {}\n", ["A.C"]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(refused(text), expected)

    def test_tree_and_exit_code(self):
        for text, code in [("TEST(A, Threads) { std::thread t; }\n", 0), ("TEST(A, B) { std::thread t; }\n", 1)]:
            with tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, "tests", "x"))
                with open(os.path.join(root, "tests", "x", "a_test.cpp"), "w", encoding="utf-8") as f:
                    f.write(text)
                with open(os.devnull, "w") as out:
                    stdout, sys.stdout = sys.stdout, out
                    try:
                        self.assertEqual(check_nebenlaeufig.main(["check", root, FILTER]), code)
                    finally:
                        sys.stdout = stdout


if __name__ == "__main__":
    unittest.main()
