#!/usr/bin/env python3
"""Tests of check_layering.py on small fake trees in a temporary folder: each
case writes a few files and states which includes the check must refuse."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # the check runs from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402


def tree(files):
    """A temporary folder holding files ({path: text}); the caller removes it."""
    d = tempfile.TemporaryDirectory()
    for path, text in files.items():
        full = os.path.join(d.name, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return d


# One header in every library folder, so that the tests/<d>/ folders of the
# cases find the library they test.
FOLDERS = {p: "" for p in ["rules/values/V.h", "rules/engine/E.h", "rules/generated/tavo_50_2015/G.h",
                           "util/xml/X.h", "comp/tavoqor2/print/P.h", "ust/U.h", "ust/plugin/E.h", "host/print2/H.h",
                           "host/driver/D.h"]}


def inc(*targets):
    return "".join(f'#include "{t}"\n' for t in targets)


# (including file, included header, refused?)
ARROWS = [
    # The utility library and the rules never see each other.
    ("util/A.cpp", "rules/values/B.h", True),
    ("util/xml/A.cpp", "rules/engine/B.h", True),
    ("util/A.cpp", "rules/generated/tavo_50_2015/B.h", True),
    ("rules/values/A.cpp", "util/B.h", True),
    ("rules/engine/A.cpp", "util/xml/B.h", True),
    ("rules/generated/tavo_50_2015/A.cpp", "util/B.h", True),
    ("util/xml/A.cpp", "util/B.h", False),
    # Values and engine are one library; the engine uses the value layer,
    # which sees of the engine only the interfaces of the seam.
    ("rules/engine/A.cpp", "rules/values/B.h", False),
    ("rules/values/A.cpp", "rules/engine/B.h", True),
    ("rules/values/A.cpp", "rules/engine/RuntimeController.h", True),
    ("rules/values/A.cpp", "rules/engine/ValidationLogger.h", False),
    ("rules/values/A.cpp", "rules/engine/IMetaDataValidierung.h", False),
    ("rules/values/A.h", "rules/engine/IDefdatenSteuernummer.h", False),
    ("rules/values/A.cpp", "rules/engine/FeldIndexMap.h", False),
    ("rules/generated/tavo_50_2015/A.cpp", "rules/engine/RuntimeController.h", False),  # the seam binds values only
    ("rules/generated/tavo_50_2015/A.cpp", "rules/values/B.h", False),
    # The runtime never sees the generated module or the plug-in.
    ("rules/values/A.cpp", "rules/generated/tavo_50_2015/B.h", True),
    ("rules/engine/A.cpp", "comp/tavoqor2/B.h", True),
    ("rules/engine/A.cpp", "ust/B.h", True),
    ("rules/generated/tavo_50_2015/A.cpp", "rules/engine/B.h", False),
    ("rules/generated/tavo_50_2015/A.cpp", "comp/tavoqor2/B.h", True),
    # Only the plug-in, the host layer and their tests see the host headers,
    # and the plug-in only the host's interface and its print framework.
    ("comp/tavoqor2/print/A.cpp", "host/IB.h", False),
    ("comp/tavoqor2/A.cpp", "host/HostFactories.h", False),
    ("comp/tavoqor2/A.cpp", "host/SettingsKeys.h", False),
    ("comp/tavoqor2/A.h", "host/ResultCodes.h", False),
    ("ust/A.cpp", "host/IB.h", False),
    ("ust/plugin/A.h", "host/IB.h", False),
    ("ust/A.cpp", "host/print2/B.h", False),
    ("comp/tavoqor2/print/A.cpp", "host/B.h", True),
    ("ust/A.cpp", "host/SubstituteHost.h", True),
    ("ust/print/A.cpp", "host/SpurDruckauftrag.h", True),
    ("comp/tavoqor2/A.cpp", "host/driver/B.h", True),
    ("host/A.cpp", "host/B.h", False),
    ("host/A.h", "host/IB.h", False),
    ("host/A.h", "host/print2/B.h", False),
    ("tests/host/A_test.cpp", "host/B.h", False),
    ("tests/comp/A_test.cpp", "host/B.h", False),
    ("tests/print2/A_test.cpp", "host/print2/B.h", False),  # tests of host/print2/
    ("tests/print/A_test.cpp", "host/B.h", False),  # tests of comp/tavoqor2/print/
    ("tests/plugin/A_test.cpp", "host/SubstituteHost.h", False),  # tests of ust/plugin/
    ("tests/ust/print/A_test.cpp", "host/SpurDruckauftrag.h", False),
    ("tests/support/A.h", "host/B.h", False),  # fakes of host objects
    ("util/A.cpp", "host/B.h", True),
    ("util/A.cpp", "host/IB.h", True),
    ("rules/engine/A.cpp", "host/B.h", True),
    ("rules/values/A.cpp", "host/HostFactories.h", True),
    ("rules/generated/tavo_50_2015/A.cpp", "host/B.h", True),
    ("tests/rules/A_test.cpp", "host/B.h", True),
    ("tests/rules/A_test.cpp", "host/IB.h", True),
    ("tests/util/A_test.cpp", "host/print2/B.h", True),
    ("tests/xml/A_test.cpp", "host/B.h", True),
    ("tests/A_test.cpp", "host/B.h", True),
    # The host's interface headers need nothing of ours; the print framework
    # needs of the host only them, never the host library that uses it.
    ("host/IA.h", "host/IB.h", False),
    ("host/IA.h", "host/HostFactories.h", False),
    ("host/IA.h", "host/B.h", True),
    ("host/IA.h", "host/print2/B.h", True),
    ("host/IA.h", "util/B.h", True),
    ("host/SettingsKeys.h", "util/B.h", True),
    ("host/print2/A.h", "host/IB.h", False),
    ("host/print2/A.cpp", "host/B.h", True),
    ("host/print2/A.h", "host/SpurDruckauftrag.h", True),
    # The host reaches the plug-in only through its exported functions.
    ("host/A.cpp", "comp/tavoqor2/B.h", True),
    ("host/A.cpp", "rules/engine/B.h", True),
    ("host/A.cpp", "rules/generated/tavo_50_2015/B.h", True),
    # The driver builds on the host layer, never on the plug-in's headers,
    # and the host layer never includes the driver.
    ("host/driver/A.cpp", "host/B.h", False),
    ("host/driver/main/m.cpp", "host/driver/B.h", False),
    ("host/driver/A.cpp", "util/B.h", False),
    ("host/driver/A.cpp", "ust/plugin/B.h", True),
    ("host/driver/A.cpp", "comp/tavoqor2/B.h", True),
    ("host/driver/A.cpp", "rules/engine/B.h", True),
    ("host/A.cpp", "host/driver/B.h", True),
    ("host/print2/A.cpp", "host/driver/B.h", True),
    ("tests/driver/A_test.cpp", "host/driver/B.h", False),
    ("tests/driver/A_test.cpp", "host/B.h", False),
    # The host may use the utility library, which depends on nothing of ours.
    ("host/print2/A.cpp", "util/B.h", False),
    ("tests/host/A_test.cpp", "util/B.h", False),
    # The plug-in uses everything below it: the framework core the runtime,
    # the utility library and the host's interface; its print library also
    # the core and the print framework; the VAT layer and its print classes
    # also the generated module and the print library.
    ("comp/tavoqor2/A.cpp", "rules/engine/B.h", False),
    ("comp/tavoqor2/A.cpp", "rules/values/B.h", False),
    ("comp/tavoqor2/A.cpp", "util/xml/B.h", False),
    ("comp/tavoqor2/print/A.cpp", "comp/tavoqor2/B.h", False),
    ("comp/tavoqor2/print/A.cpp", "host/print2/B.h", False),
    ("comp/tavoqor2/print/A.cpp", "rules/engine/B.h", False),
    ("ust/print/A.cpp", "comp/tavoqor2/print/B.h", False),
    ("ust/print/A.cpp", "host/print2/B.h", False),
    ("ust/A.cpp", "util/xml/B.h", False),
    ("ust/A.cpp", "rules/generated/tavo_50_2015/B.h", False),
    ("ust/A.cpp", "ust/print/B.h", False),
    ("ust/A.cpp", "comp/tavoqor2/print/B.h", False),
    ("ust/plugin/A.cpp", "ust/B.h", False),
    # ... and nothing above it: the core never sees the print side or the
    # generated module, the print library never the VAT layer.
    ("comp/tavoqor2/A.cpp", "comp/tavoqor2/print/B.h", True),
    ("comp/tavoqor2/A.cpp", "host/print2/B.h", True),
    ("comp/tavoqor2/A.cpp", "rules/generated/tavo_50_2015/B.h", True),
    ("comp/tavoqor2/A.cpp", "ust/B.h", True),
    ("comp/tavoqor2/print/A.cpp", "ust/B.h", True),
    ("comp/tavoqor2/print/A.cpp", "ust/print/B.h", True),
    ("comp/tavoqor2/print/A.cpp", "rules/generated/tavo_50_2015/B.h", True),
    ("ust/print/A.cpp", "ust/B.h", True),
    ("ust/print/A.cpp", "ust/plugin/B.h", True),
    # A header and its definitions belong to one component: a source that
    # defines a header of another would leave that header's library short.
    ("comp/tavoqor2/print/PrintUtils.cpp", "comp/tavoqor2/PrintUtils.h", True),
    ("rules/engine/Format.cpp", "rules/values/Format.h", True),
    ("comp/tavoqor2/print/PrintUtils.cpp", "comp/tavoqor2/print/PrintUtils.h", False),
    ("comp/tavoqor2/print/PrintUtils.h", "comp/tavoqor2/PrintUtils.h", False),
    ("fuzz/PrintUtils.cpp", "comp/tavoqor2/PrintUtils.h", False),
    ("tests/comp/PrintUtils.cpp", "comp/tavoqor2/PrintUtils.h", False),
    # Libraries never include test code.
    ("util/A.cpp", "tests/support/B.h", True),
    ("rules/values/A.cpp", "tests/support/B.h", True),
    ("fuzz/a_fuzz.cpp", "tests/support/B.h", False),
    ("bench/a_bench.cpp", "bench/BenchSupport.h", False),
    ("tests/host/A_test.cpp", "tests/host/Fake.h", False),
    # internal/ headers are private to their folder ...
    ("rules/values/A.cpp", "rules/values/internal/B.h", False),
    ("rules/engine/A.cpp", "rules/values/internal/B.h", True),
    ("util/xml/A.cpp", "util/internal/B.h", False),
    ("util/A.cpp", "util/xml/internal/B.h", True),
    ("fuzz/a_fuzz.cpp", "util/internal/B.h", True),
    ("bench/a_bench.cpp", "rules/values/internal/B.h", True),
    ("comp/tavoqor2/A.cpp", "rules/internal/B.h", True),
    ("host/A.cpp", "host/internal/B.h", False),
    ("comp/tavoqor2/A.cpp", "host/internal/B.h", True),
    # ... a folder's own internal/ serves its subfolders of the same library ...
    ("rules/engine/A.cpp", "rules/internal/B.h", False),
    ("rules/values/A.cpp", "rules/internal/B.h", False),
    ("rules/generated/tavo_50_2015/A.cpp", "rules/internal/B.h", True),
    # ... and the unit tests of the library that owns it.
    ("tests/rules/A_test.cpp", "rules/values/internal/B.h", False),
    ("tests/util/A_test.cpp", "util/internal/B.h", False),
    ("tests/util/A_test.cpp", "rules/values/internal/B.h", True),
    ("tests/xml/A_test.cpp", "util/xml/internal/B.h", False),
    ("tests/xml/A_test.cpp", "rules/values/internal/B.h", True),
    ("tests/generated/A_test.cpp", "rules/generated/tavo_50_2015/internal/B.h", False),
    ("tests/generated/A_test.cpp", "rules/internal/B.h", True),
    ("tests/support/A.h", "rules/values/internal/B.h", True),
]


class Arrows(unittest.TestCase):
    def test_table(self):
        for source, target, refused in ARROWS:
            with self.subTest(source=source, target=target):
                with tree({**FOLDERS, source: inc(target), target: ""}) as root:
                    problems = check_layering.check(root)
                if refused:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith(f"{source}:1: includes {target}: "), problems)
                else:
                    self.assertEqual(problems, [])


class Includes(unittest.TestCase):
    def test_forms_of_include(self):
        files = {
            "rules/values/B.h": "",
            "util/A.cpp": "\n".join([
                '#include <string>',
                '#include "util/C.h"',
                '// #include "rules/values/B.h"',
                '/* #include "rules/values/B.h"',
                '   #include "rules/values/B.h" */',
                '  #  include <rules/values/B.h>',
                '#include "../rules/values/B.h"',
                '#include "rules/values/NotThereYet.h"',
            ]) + "\n",
            "util/C.h": "",
        }
        with tree(files) as root:
            problems = check_layering.check(root)
        self.assertEqual([p.split(": ", 1)[0] for p in problems], [
            "util/A.cpp:6", "util/A.cpp:7", "util/A.cpp:8"])

    def test_include_beside_the_file(self):
        files = {"rules/values/A.cpp": '#include "B.h"\n', "rules/values/B.h": "",
                 "util/xml/A.cpp": '#include "../../rules/values/B.h"\n'}
        with tree(files) as root:
            problems = check_layering.check(root)
        self.assertEqual(problems, [
            "util/xml/A.cpp:1: includes rules/values/B.h: util code may not include rules/values headers"])

    def test_build_trees_are_not_read(self):
        files = {"build/asan/util/A.cpp": inc("rules/values/B.h"),
                 "build-bench/util/A.cpp": inc("rules/values/B.h")}
        with tree(files) as root:
            self.assertEqual(check_layering.check(root), [])

    def test_exit_code_and_report(self):
        for files, code in [({"util/A.cpp": inc("util/B.h")}, 0),
                            ({"util/A.cpp": inc("util/B.h", "rules/engine/C.h")}, 1)]:
            with tree(files) as root, contextlib.redirect_stdout(io.StringIO()) as out:
                self.assertEqual(check_layering.main(["check_layering.py", root]), code)
            if code:
                self.assertIn("util/A.cpp:2: includes rules/engine/C.h", out.getvalue())


if __name__ == "__main__":
    unittest.main()
