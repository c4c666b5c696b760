#!/usr/bin/env python3
"""Fails when an #include of the repository goes against the layering.

Every library exports the repository root as its include directory, so a
wrong include still compiles; this check reads every #include of every C++
source and header and refuses an arrow the table below does not allow.

Usage: check_layering.py [ROOT]   (ROOT defaults to the working directory)

The table covers folders that hold no code yet (comp/, ust/, host/,
rules/generated/), so the rules hold from the first file that lands there.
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
    ("host/", "host"),
    ("tests/support/", "test-support"),
    ("tests/comp/", "plugin-tests"),
    ("tests/ust/", "plugin-tests"),
    ("tests/host/", "host-tests"),
    ("tests/", "tests"),
    ("bench/", "bench"),
    ("fuzz/", "fuzz"),
    ("tools/", "tools"),
    ("examples/", "examples"),
]

LIBRARIES = {"runtime", "generated", "util", "plugin", "host"}
TEST_CODE = {"test-support", "tests"}

# Component -> the components its files may include. The utility library and
# the rules never see each other; nothing but the plug-in (and the host layer
# itself, and their tests) sees the host headers; the host reaches the
# plug-in only through its exported functions, never through a header.
MAY_INCLUDE = {
    "runtime": {"runtime"},
    "generated": {"generated", "runtime"},
    "util": {"util"},
    "plugin": {"plugin", "generated", "runtime", "util", "host"},
    "host": {"host"},
    "test-support": LIBRARIES | TEST_CODE,
    "plugin-tests": LIBRARIES | TEST_CODE,
    "host-tests": {"host"} | TEST_CODE,
    "tests": (LIBRARIES - {"host"}) | TEST_CODE,
    "bench": LIBRARIES | TEST_CODE,
    "fuzz": LIBRARIES | TEST_CODE,
}

# A folder's internal/ headers are private to the library that owns the
# folder. The unit tests of that library may include them too, to test a
# helper directly: component -> its test folders.
TEST_FOLDERS = {
    "runtime": ["tests/rules/"],
    "generated": ["tests/generated/", "tests/rules/generated/"],
    "util": ["tests/util/"],
    "plugin": ["tests/comp/", "tests/ust/"],
    "host": ["tests/host/"],
}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.MULTILINE)
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.DOTALL)
TOP_FOLDERS = {prefix.split("/", 1)[0] for prefix, _ in COMPONENTS}


def component(path):
    best = None
    for prefix, name in COMPONENTS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, name)
    return best[1] if best else None


def sources(root):
    found = []
    for base, dirs, names in os.walk(root):
        rel_base = os.path.relpath(base, root).replace(os.sep, "/")
        # Build trees (build/, build-bench/, ...) hold copies and generated
        # files, never sources.
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not (rel_base == "." and d.startswith("build")))
        for n in sorted(names):
            if n.endswith(EXTENSIONS):
                found.append(posixpath.normpath(posixpath.join(rel_base, n)))
    return found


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


def check_include(source, target):
    """The reason an include of target by source is refused, or None."""
    src, dst = component(source), component(target)
    if src in MAY_INCLUDE and dst not in MAY_INCLUDE[src]:
        return f"{src} code may not include {dst} headers"
    owner = internal_owner(target)
    if owner is not None:
        owner_component = component(owner + "/")
        inside = (owner == "" or source.startswith(owner + "/")) and src == owner_component
        tested = any(source.startswith(t) for t in TEST_FOLDERS.get(owner_component, []))
        if not inside and not tested:
            return f"internal headers of {owner or '.'}/ are private to that folder"
    return None


def check(root):
    problems = []
    for source in sources(root):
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
            reason = check_include(source, target)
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
