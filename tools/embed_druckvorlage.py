#!/usr/bin/env python3
"""Writes the C++ source of an embedded print template (run by the build).

The array holds the template's zlib stream (level 9), the identification
text "@(#)DruckVorlage|<stream size>|<inflated size>|<file name>" and a zero
byte; two functions give its address and length.

    tools/embed_druckvorlage.py VORLAGE DATEINAME GROESSE HEADER NAMESPACE FUNKTION AUSGABE

GROESSE is the inflated size the template descriptor states; a template of
another size stops the build. Standard library only.
"""
import os
import sys
import zlib

STUFE = 9


def quelltext(daten, dateiname, header, namespace, funktion, herkunft):
    strom = zlib.compress(daten, STUFE)
    ident = "@(#)DruckVorlage|%d|%d|%s" % (len(strom), len(daten), dateiname)
    gespeichert = strom + ident.encode("ascii") + b"\0"
    zeilen = [
        "// Generated at build time by tools/embed_druckvorlage.py from %s." % herkunft,
        "// clang-format off",
        '#include "%s"' % header,
        "",
    ]
    for teil in namespace.split("::"):
        zeilen.append("namespace %s {" % teil)
    zeilen += [
        "",
        "namespace {",
        "",
        "// %d bytes of zlib stream, then \"%s\" and a zero byte." % (len(strom), ident),
        "const unsigned char kDaten[%d] = {" % len(gespeichert),
    ]
    for i in range(0, len(gespeichert), 20):
        zeilen.append("    " + ", ".join("0x%02x" % b for b in gespeichert[i : i + 20]) + ",")
    zeilen += [
        "};",
        "",
        "}  // namespace",
        "",
        "const unsigned char* %s() { return kDaten; }" % funktion,
        "std::size_t %sLaenge() { return sizeof kDaten; }" % funktion,
        "",
    ]
    for teil in reversed(namespace.split("::")):
        zeilen.append("}  // namespace %s" % teil)
    return "\n".join(zeilen) + "\n"


def main(argv):
    if len(argv) != 8:
        print(__doc__, file=sys.stderr)
        return 2
    vorlage, dateiname, groesse, header, namespace, funktion, ausgabe = argv[1:]
    with open(vorlage, "rb") as f:
        daten = f.read()
    if len(daten) != int(groesse):
        print("embed_druckvorlage: %s has %d bytes, the descriptor states %s" % (vorlage, len(daten), groesse),
              file=sys.stderr)
        return 1
    text = quelltext(daten, dateiname, header, namespace, funktion, os.path.basename(vorlage))
    # Rewritten only when it changes, so that a re-run does not rebuild the library.
    if os.path.exists(ausgabe):
        with open(ausgabe, encoding="ascii") as f:
            if f.read() == text:
                return 0
    with open(ausgabe, "w", encoding="ascii") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
