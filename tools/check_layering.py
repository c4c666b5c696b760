#!/usr/bin/env python3
"""Fails when an #include of the repository goes against the layering.

Every library exports the repository root as its include directory, so a
wrong include still compiles; this check reads every #include of every C++
source and header and refuses an arrow the table below does not allow.

Usage: check_layering.py [ROOT]   (ROOT defaults to the working directory)

The table names every folder of the layout, so a file new to any of them is
held to its rules at once. Files outside these folders are not read.
"""
import os
import posixpath
import re
import sys

EXTENSIONS = (".cpp", ".h", ".hpp", ".cc", ".inc")
SKIP_DIRS = {".git", ".cache", "__pycache__"}

# Folder prefix -> component. The longest matching prefix wins, so
# rules/generated/ is not part of the runtime.
COMPONENTS = [
    ("rules/generated/", "generated"),  # the generated rule module
    ("rules/", "runtime"),              # rules/values, rules/engine, rules/internal
    ("util/", "util"),
    ("comp/", "plugin"),
    ("ust/", "plugin"),
    ("host/driver/", "driver"),         # the driver program over the host layer
    ("host/", "host"),
    ("tests/support/", "test-support"),
    ("tests/", "tests"),
    ("bench/", "bench"),
    ("fuzz/", "fuzz"),
    ("tools/", "tools"),
    ("examples/", "examples"),
]

LIBRARIES = {"runtime", "generated", "util", "plugin", "host", "driver"}
TEST_CODE = {"test-support", "tests"}

# Component -> the components its files may include besides its own. The
# utility library and the rules never see each other; nothing but the plug-in,
# the host layer itself and their tests sees the host headers; the host
# reaches the plug-in only through its exported functions, never through a
# header, and uses of our code only the utility library, which depends on
# nothing of ours. The driver is a host program: it builds on the host layer
# and, like it, reaches the plug-in only through its exports; the host layer
# never includes the driver.
MAY_INCLUDE = {
    "runtime": set(),
    "generated": {"runtime"},
    "util": set(),
    "plugin": {"generated", "runtime", "util", "host"},
    "host": {"util"},
    "driver": {"host", "util"},
    "test-support": LIBRARIES | TEST_CODE,
    "tests": (LIBRARIES - {"host"}) | TEST_CODE,  # + host for tests of the host or the plug-in
    "bench": LIBRARIES | TEST_CODE,
    "fuzz": LIBRARIES | TEST_CODE,
}

# The unit tests of a library live in tests/<d>/, where <d> is the library's
# source folder or its last part (tests/rules/ for rules/, tests/print2/ for
# host/print2/). They may include the library's internal/ headers, to test a
# helper directly, and tests of the host, the driver or the plug-in see the
# host headers.

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.MULTILINE)
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.DOTALL)
TOP_FOLDERS = {prefix.split("/", 1)[0] for prefix, _ in COMPONENTS}


def component(path):
    best = None
    for prefix, name in COMPONENTS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, name)
    return best[1] if best else None


def walk(root):
    """The C++ files and the folders of the tree, as repository paths."""
    files, folders = [], []
    for base, dirs, names in os.walk(root):
        rel_base = os.path.relpath(base, root).replace(os.sep, "/")
        # Build trees (build/, build-bench/, ...) hold copies and generated
        # files, never sources.
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not (rel_base == "." and d.startswith("build")))
        folders += [posixpath.normpath(posixpath.join(rel_base, d)) for d in dirs]
        for n in sorted(names):
            if n.endswith(EXTENSIONS):
                files.append(posixpath.normpath(posixpath.join(rel_base, n)))
    return files, folders


def tested_libraries(source, folders):
    """The library components a file under tests/<d>/ tests."""
    parts = source.split("/")
    if len(parts) < 3 or component(source) != "tests":
        return set()
    d = parts[1]
    return {component(f + "/") for f in folders
            if (f == d or f.endswith("/" + d)) and component(f + "/") in LIBRARIES}


def resolve(root, source, text, quoted):
    """The repository path an include names, or None for a header from
    outside (the standard library, Boost, ...)."""
    text = text.strip()
    if quoted:
        # A quoted include is first looked up beside the including file.
        beside = posixpath.normpath(posixpath.join(posixpath.dirname(source), text))
        if not beside.startswith("../") and os.path.isfile(os.path.join(root, beside)):
            return beside
    path = posixpath.normpath(text)
    if path.split("/", 1)[0] in TOP_FOLDERS:
        return path
    return None


def internal_owner(path):
    """The folder whose internal/ holds path, or None."""
    parts = path.split("/")
    if "internal" not in parts[:-1]:
        return None
    i = len(parts) - 2 - parts[:-1][::-1].index("internal")
    return "/".join(parts[:i])


def check_include(source, target, tested):
    """The reason an include of target by source is refused, or None. tested:
    the libraries source is a unit test of."""
    src, dst = component(source), component(target)
    allowed = set(MAY_INCLUDE.get(src, ())) | {src}
    if tested & {"host", "plugin", "driver"}:
        allowed.add("host")
    if src in MAY_INCLUDE and dst not in allowed:
        return f"{src} code may not include {dst} headers"
    owner = internal_owner(target)
    if owner is not None:
        owner_component = component(owner + "/")
        inside = (owner == "" or source.startswith(owner + "/")) and src == owner_component
        if not inside and owner_component not in tested:
            return f"internal headers of {owner or '.'}/ are private to that folder"
    return None


def check(root):
    problems = []
    files, folders = walk(root)
    for source in files:
        if component(source) is None:
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            text = f.read()
        # Keep line numbers: a block comment becomes as many newlines.
        text = BLOCK_COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
        for m in INCLUDE.finditer(text):
            target = resolve(root, source, m.group(2), m.group(1) == '"')
            if target is None:
                continue
            reason = check_include(source, target, tested_libraries(source, folders))
            if reason:
                line = text.count("\n", 0, m.start()) + 1
                problems.append(f"{source}:{line}: includes {target}: {reason}")
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.getcwd()
    problems = check(root)
    for p in problems:
        print(p)
    print(f"{len(problems)} include(s) against the layering")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
