#!/usr/bin/env python3
"""Finds the plug-in's version markers in the built and in the installed file.

Tools that read the versions of a plug-in without loading it search the file
for "§TAVOVERSIONPROD=" and "§TAVOVERSIONFILE=", each followed by its version
text and a zero byte. The versions are the build tree's settings.

    versionsmarken_test.py BUILD_DIR
"""
import pathlib
import subprocess
import sys
import tempfile

PLUGIN = "lib/libust2015plugin.so"
MARKEN = (("UST_PLUGIN_PRODUKT_VERSION", "\u00a7TAVOVERSIONPROD="),
          ("UST_PLUGIN_DATEI_VERSION", "\u00a7TAVOVERSIONFILE="))


def einstellung(build, name):
    """The value of a cache entry of the build tree, None when it is missing."""
    cache = build / "CMakeCache.txt"
    for zeile in cache.read_text(encoding="utf-8").splitlines():
        schluessel, _, wert = zeile.partition("=")
        if schluessel.split(":")[0] == name:
            return wert
    return None


def fehlende_marken(datei, erwartet):
    """The expected texts that the file does not hold, each with its zero byte."""
    inhalt = datei.read_bytes()
    return [text for text in erwartet if text.encode("utf-8") + b"\0" not in inhalt]


def main(argv):
    if len(argv) != 2:
        print("Aufruf: versionsmarken_test.py BUILD_DIR", file=sys.stderr)
        return 2
    build = pathlib.Path(argv[1]).resolve()
    erwartet = []
    for name, marke in MARKEN:
        version = einstellung(build, name)
        if not version:
            print(f"{name} fehlt in {build / 'CMakeCache.txt'}")
            return 1
        erwartet.append(marke + version)
    fehler = 0
    with tempfile.TemporaryDirectory(prefix="ust2015_marken_") as prefix:
        subprocess.run(["cmake", "--install", str(build), "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        for datei in (build / PLUGIN, pathlib.Path(prefix) / PLUGIN):
            if not datei.is_file():
                print(f"nicht vorhanden: {datei}")
                fehler += 1
                continue
            for text in fehlende_marken(datei, erwartet):
                print(f"Versionsmarke fehlt in {datei}: {text}")
                fehler += 1
    if fehler:
        return 1
    print("Versionsmarken gefunden: " + "; ".join(erwartet))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
