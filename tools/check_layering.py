#!/usr/bin/env python3
"""Fails when an #include of the repository goes against the layering.

Every library exports the repository root as its include directory (every
include is written from there), so a wrong include still compiles; this
check reads every #include of every C++ source and header and refuses an
arrow the table below does not allow. It also refuses a source that defines
a header of another component (X.cpp including its own X.h from elsewhere):
a program that links the header's library alone would compile and then fail
to link.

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

# Folder prefix -> (component, library). The longest matching prefix wins, so
# rules/generated/ is not part of the runtime. A component is a folder whose
# includes have rules of their own; the library is the build target its
# sources go into (several components may share one).
COMPONENTS = [
    ("rules/values/", "rules/values", "briselrules_35_0"),
    ("rules/engine/", "rules/engine", "briselrules_35_0"),
    ("rules/", "rules/internal", "briselrules_35_0"),  # rules/internal: helpers of values and engine
    ("rules/generated/", "rules/generated", "tavo_50_2015"),
    ("util/", "util", "tavoutil"),
    ("comp/tavoqor2/", "comp/tavoqor2", "tavoqor2"),
    ("comp/tavoqor2/print/", "comp/tavoqor2/print", "tavoqor2_print"),
    ("ust/", "ust", "tavoust"),  # with ust/plugin/ and ust/schemas/, the plug-in's top
    ("ust/plugin/", "ust", "ust2015plugin"),
    ("ust/schemas/", "ust", "tavoust_schemas"),
    ("ust/print/", "ust/print", "tavoust_print"),
    ("host/", "host", "tavohost"),  # our host library, but for its interface headers
    ("host/print2/", "host/print2", "tavoprint2"),
    ("host/driver/", "host/driver", "tavodriver"),
    ("tests/support/", "test-support", None),
    ("tests/", "tests", None),
    ("bench/", "bench", None),
    ("fuzz/", "fuzz", None),
    ("tools/", "tools", None),
    ("examples/", "examples", None),
]

# The host's interface headers (the build's INTERFACE target tavohost_iface,
# host/CMakeLists.txt): every host/I*.h, the factory look-up, the settings
# keys and the result codes. They need nothing of ours, and they are all of host/ the plug-in sees
# besides the print framework.
HOST_INTERFACE = "host-iface"
HOST_INTERFACE_FILES = {"host/HostFactories.h", "host/SettingsKeys.h", "host/ResultCodes.h"}
HOST_INTERFACE_PATTERN = re.compile(r"^host/I[A-Z][^/]*\.h$")

LIBRARIES = {c for _, c, lib in COMPONENTS if lib} | {HOST_INTERFACE}
TEST_CODE = {"test-support", "tests"}
# What only the host side, the plug-in and their tests see.
HOST_SIDE = {HOST_INTERFACE, "host", "host/print2"}
# The libraries whose unit tests see the host side.
SEES_HOST = {"tavohost", "tavoprint2", "tavodriver", "tavoqor2", "tavoqor2_print", "tavoust", "tavoust_print",
             "ust2015plugin"}

# The one seam between the two halves of the runtime: the value layer's
# formats (and the identifiers and iterations they check) ask the engine's
# interfaces, and only these, header by header. Nothing else of the engine
# is the value layer's to include; the engine includes the value layer freely.
VALUES_MAY_INCLUDE_OF_ENGINE = {
    "rules/engine/IMetaDataValidierung.h",  # the meta data of a data kind a format and an identifier ask
    "rules/engine/MetaWerte.h",  # the value types of that meta data
    "rules/engine/MetaSchluessel.h",  # the keys a format reads its parameters by
    "rules/engine/IDaten.h",  # the data a formal error takes its field name from
    "rules/engine/IErgebnis.h",  # the result a formal error goes into
    "rules/engine/IDefdatenSteuernummer.h",  # the tax-office data a tax-number check needs
    "rules/engine/ValidationLogger.h",  # the run's log a format writes its debug lines to
    "rules/engine/FeldIndexMap.h",  # the field index an iteration filters by
}

RUNTIME = {"rules/values", "rules/engine", "rules/internal"}
PRINT_BELOW = {"comp/tavoqor2", HOST_INTERFACE, "host/print2", "util"} | RUNTIME - {"rules/internal"}

# Component -> the components its files may include besides its own. The
# utility library and the rules never see each other; the runtime never sees
# the generated module or the plug-in; nothing but the plug-in, the host
# layer itself and their tests sees the host headers, and the plug-in sees
# only the host's interface and its print framework; the framework core
# (comp/tavoqor2) never sees the print side; the host reaches the plug-in
# only through its exported functions, never through a header, and uses of
# our code only the utility library, which depends on nothing of ours. The
# driver is a host program: it builds on the host layer and, like it,
# reaches the plug-in only through its exports; the host layer never
# includes the driver.
MAY_INCLUDE = {
    "rules/internal": set(),
    "rules/values": {"rules/internal"},  # + VALUES_MAY_INCLUDE_OF_ENGINE
    "rules/engine": {"rules/values", "rules/internal"},
    "rules/generated": {"rules/values", "rules/engine"},
    "util": set(),
    HOST_INTERFACE: set(),
    "host/print2": {HOST_INTERFACE, "util"},
    "host": {HOST_INTERFACE, "host/print2", "util"},
    "host/driver": {HOST_INTERFACE, "host", "host/print2", "util"},
    "comp/tavoqor2": {"rules/values", "rules/engine", "util", HOST_INTERFACE},
    "comp/tavoqor2/print": PRINT_BELOW,
    "ust/print": PRINT_BELOW | {"comp/tavoqor2/print", "rules/generated"},
    "ust": PRINT_BELOW | {"comp/tavoqor2/print", "rules/generated", "ust/print"},
    "test-support": LIBRARIES | TEST_CODE,
    "tests": (LIBRARIES - HOST_SIDE) | TEST_CODE,  # + the host side for tests of the host or the plug-in
    "bench": LIBRARIES | TEST_CODE,
    "fuzz": LIBRARIES | TEST_CODE,
}

# The unit tests of a library live in tests/<d>/, where <d> is the library's
# source folder or its last part (tests/rules/ for rules/, tests/print2/ for
# host/print2/, tests/comp/ for comp/tavoqor2/). They may include the
# library's internal/ headers, to test a helper directly, and tests of the
# host, the driver or the plug-in see the host side.

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.MULTILINE)
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.DOTALL)
TOP_FOLDERS = {prefix.split("/", 1)[0] for prefix, _, _ in COMPONENTS}


def _entry(path):
    best = None
    for entry in COMPONENTS:
        if path.startswith(entry[0]) and (best is None or len(entry[0]) > len(best[0])):
            best = entry
    return best


def component(path):
    if path in HOST_INTERFACE_FILES or HOST_INTERFACE_PATTERN.match(path):
        return HOST_INTERFACE
    best = _entry(path)
    return best[1] if best else None


def library(path):
    """The build target of a repository path (a folder ends with "/")."""
    if component(path) == HOST_INTERFACE:
        return "tavohost_iface"
    best = _entry(path)
    return best[2] if best else None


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
    """The libraries a file under tests/<d>/ tests: those of the folders
    named <d> (or ending in /<d>); a folder that is no library itself, like
    comp/, stands for the libraries below it."""
    parts = source.split("/")
    if len(parts) < 3 or component(source) != "tests":
        return set()
    d = parts[1]
    tested = set()
    for f in folders:
        if not (f == d or f.endswith("/" + d)):
            continue
        lib = library(f + "/")
        if lib:
            tested.add(lib)
        elif not f.startswith(("tests/", "bench/", "fuzz/", "tools/", "examples/")):
            tested |= {lib for prefix, _, lib in COMPONENTS if lib and prefix.startswith(f + "/")}
    return tested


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


def stem(path):
    return posixpath.splitext(posixpath.basename(path))[0]


def check_include(source, target, tested):
    """The reason an include of target by source is refused, or None. tested:
    the libraries source is a unit test of."""
    src, dst = component(source), component(target)
    allowed = set(MAY_INCLUDE.get(src, ())) | {src}
    if tested & SEES_HOST:
        allowed |= HOST_SIDE
    if src == "rules/values" and target in VALUES_MAY_INCLUDE_OF_ENGINE:
        allowed.add("rules/engine")
    if src in MAY_INCLUDE and dst not in allowed:
        return f"{src} code may not include {dst} headers"
    owner = internal_owner(target)
    if owner is not None:
        owner_library = library(owner + "/")
        inside = (owner == "" or source.startswith(owner + "/")) and library(source) == owner_library
        if not inside and owner_library not in tested:
            return f"internal headers of {owner or '.'}/ are private to that folder"
    if (library(source) and source.endswith((".cpp", ".cc")) and target.endswith((".h", ".hpp"))
            and stem(source) == stem(target) and dst != src):
        return f"a {src} source may not define a {dst} header: its library would lack the definitions"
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
