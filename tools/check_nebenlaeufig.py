#!/usr/bin/env python3
"""Fails when a GoogleTest test that starts threads is not named as one.

The ThreadSanitizer tree runs only the tests labelled nebenlaeufig, and a
test gets that label by its name (the GoogleTest filter of
cmake/UstTargets.cmake, handed in as FILTER). A test whose own body starts a
thread under another name would never run under ThreadSanitizer; this check
reads every tests/**/*_test.cpp and refuses such a test.

Usage: check_nebenlaeufig.py ROOT FILTER   (FILTER: "*A*:*B*", patterns
with * and ? as GoogleTest takes them)
"""
import fnmatch
import os
import re
import sys

TEST = re.compile(r"^[ \t]*(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\([ \t]*(\w+)[ \t]*,[ \t]*(\w+)[ \t]*\)",
                  re.MULTILINE)
THREAD = re.compile(r"\bstd::(?:thread|jthread|async)\b|\bboost::thread(?:_group)?\b|\bpthread_create\b")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)


def named(name, filter_text):
    return any(fnmatch.fnmatchcase(name, p) for p in filter_text.split(":") if p)


def check_text(path, text, filter_text):
    """The problems of one test file: each test from its macro up to the next
    that starts a thread without a name the filter takes."""
    text = COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    problems = []
    tests = list(TEST.finditer(text))
    for i, m in enumerate(tests):
        end = tests[i + 1].start() if i + 1 < len(tests) else len(text)
        name = f"{m.group(1)}.{m.group(2)}"
        if THREAD.search(text, m.end(), end) and not named(name, filter_text):
            line = text.count("\n", 0, m.start()) + 1
            problems.append(f"{path}:{line}: {name} starts threads but its name matches none of {filter_text}")
    return problems


def check(root, filter_text):
    problems = []
    for base, dirs, names in os.walk(os.path.join(root, "tests")):
        dirs.sort()
        for n in sorted(names):
            if n.endswith("_test.cpp"):
                path = os.path.join(base, n)
                with open(path, encoding="utf-8", errors="replace") as f:
                    problems += check_text(os.path.relpath(path, root), f.read(), filter_text)
    return problems


def main(argv):
    if len(argv) != 3:
        print("usage: check_nebenlaeufig.py ROOT FILTER")
        return 2
    problems = check(argv[1], argv[2])
    for p in problems:
        print(p)
    print(f"{len(problems)} thread-starting test(s) without a concurrency name")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
