#!/usr/bin/env python3
"""Generator of the print template "2015_50.xml" of the VAT return 2015.

Reads the hand-written source ust/print/vorlage/2015_50.quelle.xml and the
module definition definitions/tavo_50_2015.def and writes
ust/print/vorlage/2015_50.xml:

- every <felder ids="..."/> list becomes one feld element per field: the id
  is the field's path in the module, the column layout follows from the
  field's format and Kennzahl, the line number from its form line, and the
  field's print text goes with it as textvariable "feldtext";
- the column layouts (the "spaltenformat_" layouts) are written at the
  marker comment <!--@spaltenformate@-->;
- a padding comment at <!--@polster@--> brings the document to its fixed
  size (GROESSE bytes) and its zlib stream (level 9) to STROM bytes.

The output is committed; the test suite regenerates it with --vergleiche and
fails on any difference.

    tools/gen_druckvorlage_2015_50.py                  # rewrite the template
    tools/gen_druckvorlage_2015_50.py --vergleiche F   # exit 1 when F differs

Standard library only.
"""
import argparse
import os
import re
import sys
import zlib
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFINITION = os.path.join(ROOT, "definitions", "tavo_50_2015.def")
QUELLE = os.path.join(ROOT, "ust", "print", "vorlage", "2015_50.quelle.xml")
AUSGABE = os.path.join(ROOT, "ust", "print", "vorlage", "2015_50.xml")

GROESSE = 202800  # bytes of the document
STROM = 16303  # bytes of its zlib stream at level 9
STUFE = 9

MARKE_SPALTEN = "<!--@spaltenformate@-->"
MARKE_POLSTER = "<!--@polster@-->"


class VorlagenFehler(Exception):
    pass


def quoteattr(wert):
    """An attribute value in double quotes, escaped for XML."""
    return '"%s"' % escape(wert, {'"': "&quot;", "\n": "&#10;", "\r": "&#13;", "\t": "&#9;"})


# ---------------------------------------------------------------------------
# The fields of the module definition


def spalten(zeile):
    """Splits a row at "|" outside double quotes; columns are stripped."""
    teile, aktuell, in_text, i = [], [], False, 0
    while i < len(zeile):
        c = zeile[i]
        if in_text and c == "\\" and i + 1 < len(zeile):
            aktuell.append(zeile[i : i + 2])
            i += 2
            continue
        if c == '"':
            in_text = not in_text
        if c == "|" and not in_text:
            teile.append("".join(aktuell).strip())
            aktuell = []
        else:
            aktuell.append(c)
        i += 1
    teile.append("".join(aktuell).strip())
    return teile


def text(spalte):
    if len(spalte) < 2 or spalte[0] != '"' or spalte[-1] != '"':
        raise VorlagenFehler("Text erwartet: %s" % spalte)
    return re.sub(r"\\(.)", r"\1", spalte[1:-1])


def lies_felder(pfad):
    """Field records by unique name: path, format, letter, line, SbKz, text."""
    felder = {}
    sektion = None
    with open(pfad, encoding="utf-8") as f:
        for zeile in f:
            zeile = zeile.rstrip("\n")
            kopf = re.match(r"^\[(\w+)(?: (.*))?\]$", zeile)
            if kopf:
                sektion = kopf.group(2) if kopf.group(1) == "felder" else None
                continue
            if sektion is None or not zeile.strip() or zeile.startswith("#"):
                continue
            s = spalten(zeile)
            if len(s) < 14:
                raise VorlagenFehler("Feldzeile zu kurz: %s" % zeile)
            name = s[1]
            felder[name] = {
                "pfad": sektion + "/" + name,
                "format": s[2],
                "kennzeichen": text(s[3]),
                "zeile": text(s[10]),
                "sbkz": s[11] != "-",
                "drucktext": text(s[12]),
            }
    return felder


# The column layout of a field: fields with a Kennzahl print it beside the
# value (yes-flags left-aligned), numbers without one in the value column,
# free texts left-aligned with room for long values, and flags, dates and
# coded texts (account data) in the short two-column form.
FREITEXT_FORMATE = {"F7", "F8", "F9"}
ZAHL_KENNZEICHEN = {"P", "N", "%", "G"}


def spaltenformat(feld):
    if feld["sbkz"]:
        return "spaltenformat_5_7_links" if feld["kennzeichen"] in ("J", "Y") else "spaltenformat_5_7"
    if feld["kennzeichen"] in ZAHL_KENNZEICHEN:
        return "spaltenformat_3"
    if feld["format"] in FREITEXT_FORMATE:
        return "spaltenformat_3_links"
    return "spaltenformat_2_xfeld"


def felder_xml(ids, felder, einzug, zeilen):
    """The feld elements of one list; zeilen keeps the running line number per form."""
    aus = []
    for name in ids.split():
        if name not in felder:
            raise VorlagenFehler("Unbekanntes Feld: %s" % name)
        feld = felder[name]
        vordruck = feld["pfad"].split("/")[1]
        # The form's own line where it has one, else the next line after the last printed.
        zeile = int(feld["zeile"]) if feld["zeile"].isdigit() else zeilen.get(vordruck, 0) + 1
        zeile = max(zeile, zeilen.get(vordruck, 0))
        zeilen[vordruck] = zeile
        aus.append(
            "%s<feld id=%s vorlageRef=%s zeilennummer=\"%d\">\n%s  <textvariable varname=\"feldtext\" varstringwert=%s/>\n%s</feld>"
            % (
                einzug,
                quoteattr(feld["pfad"]),
                quoteattr(spaltenformat(feld)),
                zeile,
                einzug,
                quoteattr(feld["drucktext"] or name),
                einzug,
            )
        )
    return "\n".join(aus)


# ---------------------------------------------------------------------------
# Column layouts

# The print variables of a column and its width; a column layout's variant
# decides which columns an alternative prints.
SPALTE = {
    "zeilennummer": ("${zeilennummer}", 8),
    "feldtext": ("${feldtext}", 84),
    "wert": ("${feld.wert}", 40),
    "sbkey": ("${feld.sbkey}", 8),
    "sb": ("${feld.sb}", 8),
    "usb": ("${feld.untersachbereich}", 8),
    "kz": ("${feld.kz}", 10),
    "kzwert": ("${feld.kzwert}", 30),
}

# The columns an alternative prints for its condition.
BEDINGUNG_SPALTEN = {
    "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel": [
        "zeilennummer", "feldtext", "wert", "sbkey", "sb", "usb", "kz", "kzwert"],
    "Bedingung_hatUSB_hatKennzahl": ["zeilennummer", "feldtext", "usb", "kz", "kzwert"],
    "Bedingung_hatUSB": ["zeilennummer", "feldtext", "usb", "wert"],
    "Bedingung_hatKennzahl_istSachbereichswechsel": ["zeilennummer", "feldtext", "sbkey", "sb", "kz", "kzwert"],
    "Bedingung_hatKennzahl_keinSachbereichswechsel": ["zeilennummer", "feldtext", "kz", "kzwert"],
    "Bedingung_hatKennzahl_istErstesFeld": ["zeilennummer", "feldtext", "kz", "kzwert"],
    "Bedingung_hatMZI_1_istSachbereichswechsel": ["zeilennummer", "feldtext", "sbkey", "sb", "wert"],
    "Bedingung_hatMZI_1": ["zeilennummer", "feldtext", "wert"],
}

# The columns of the last (always true) alternative, by the layout's kind.
ART_SPALTEN = {
    "5_7": ["zeilennummer", "feldtext", "kz", "kzwert"],
    "3": ["zeilennummer", "feldtext", "wert"],
    "3_5_7": ["zeilennummer", "feldtext", "wert", "kz", "kzwert"],
    "2": ["feldtext", "wert"],
    "4": ["zeilennummer", "feldtext", "sb", "wert"],
    "5": ["zeilennummer", "feldtext", "sbkey", "kz"],
    "7": ["zeilennummer", "feldtext", "kzwert"],
    "1": ["wert"],
    "2_3": ["feldtext", "zeilennummer", "wert"],
}

LAENGE = ("Bedingung_arithmetisch", [("wert1", "${feld.wert.laenge}"), ("operation", "groesser"), ("wert2", "400")])
ERSTES = "Bedingung_hatKennzahl_istErstesFeld"
USB = "Bedingung_hatUSB"
USB_MZI = "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel"
USB_KZ = "Bedingung_hatUSB_hatKennzahl"
KZ_SBW = "Bedingung_hatKennzahl_istSachbereichswechsel"
KZ_KEIN = "Bedingung_hatKennzahl_keinSachbereichswechsel"
MZI_SBW = "Bedingung_hatMZI_1_istSachbereichswechsel"
MZI = "Bedingung_hatMZI_1"

# (id, kind, conditions before the always-true one); an empty list makes an
# unconditional vorlage. The first five are the layouts of this template's
# fields; the others serve templates that share this vocabulary.
SPALTENFORMATE = [
    ("spaltenformat_5_7", "5_7", [ERSTES]),
    ("spaltenformat_5_7_links", "5_7", [ERSTES]),
    ("spaltenformat_3", "3", [USB]),
    ("spaltenformat_3_links", "3", [LAENGE, USB]),
    ("spaltenformat_2_xfeld", "2", []),
    ("spaltenformat_3_5_7", "3_5_7", [USB_MZI, USB_KZ, USB, KZ_SBW, KZ_KEIN]),
    ("spaltenformat_5_7_sb", "5_7", [KZ_SBW, KZ_KEIN]),
    ("spaltenformat_5_7_sb_links", "5_7", [KZ_SBW, KZ_KEIN]),
    ("spaltenformat_3_5_7_sb", "3_5_7", [KZ_SBW, KZ_KEIN]),
    ("spaltenformat_3_5_7_sb_links", "3_5_7", [KZ_SBW, KZ_KEIN]),
    ("spaltenformat_4_5_7_sb", "5_7", [KZ_SBW, KZ_KEIN]),
    ("spaltenformat_4_5_7_sb_links", "5_7", [KZ_SBW, KZ_KEIN]),
    ("spaltenformat_2_5_7_sb", "5_7", [KZ_SBW, KZ_KEIN]),
    ("spaltenformat_5_sb", "5", [KZ_SBW]),
    ("spaltenformat_5_sb_links", "5", [KZ_SBW]),
    ("spaltenformat_7_ohneSb", "7", [KZ_KEIN]),
    ("spaltenformat_7_ohneSb_links", "7", [KZ_KEIN]),
    ("spaltenformat_3_mzi_usb", "3", [USB_MZI, MZI_SBW, USB]),
    ("spaltenformat_3_mzi_usb_links", "3", [USB_MZI, MZI_SBW, USB]),
    ("spaltenformat_4_mzi_usb", "4", [USB_MZI, MZI_SBW, USB]),
    ("spaltenformat_4_mzi_usb_links", "4", [USB_MZI, MZI_SBW, USB]),
    ("spaltenformat_3_5_7_mzi", "3_5_7", [USB_KZ, MZI_SBW]),
    ("spaltenformat_3_5_7_mzi_links", "3_5_7", [USB_KZ, MZI_SBW]),
    ("spaltenformat_3_mzi", "3", [MZI_SBW, MZI]),
    ("spaltenformat_3_mzi_links", "3", [MZI_SBW, MZI]),
    ("spaltenformat_4_mzi", "4", [MZI_SBW]),
    ("spaltenformat_4_mzi_links", "4", [MZI_SBW]),
    ("spaltenformat_1", "1", []),
    ("spaltenformat_2", "2", []),
    ("spaltenformat_2_links", "2", []),
    ("spaltenformat_2_xfeld_links", "2", []),
    ("spaltenformat_2_3", "2_3", []),
    ("spaltenformat_2_3_links", "2_3", []),
    ("spaltenformat_3_ohneUsb", "3", []),
    ("spaltenformat_3_ohneUsb_links", "3", []),
    ("spaltenformat_4", "4", []),
    ("spaltenformat_4_links", "4", []),
    ("spaltenformat_5", "5", []),
    ("spaltenformat_5_links", "5", []),
    ("spaltenformat_7", "7", []),
    ("spaltenformat_7_links", "7", []),
    ("spaltenformat_text_lang", "2", []),
]


def tabellenzeile(spalten_, links, einzug, abstand=None, frei=False):
    """One table row of the given columns; the value columns align right unless links."""
    kopf = "<HaruTabellenZeile xpos=\"13\""
    if abstand:
        kopf += " abstandDavor=\"${%s}\"" % abstand
    zeilen = [einzug + kopf + ">"]
    x = 13
    for name in spalten_:
        variable, breite = SPALTE[name]
        rechts = name in ("wert", "kzwert") and not links
        element = "HaruDruckTextFrei" if frei and name == "wert" else "HaruDruckSpalte"
        zeilen.append(
            '%s  <%s xpos="%d" breite="%d" schriftgroesse="8" ausrichtung="%s" text="%s"/>'
            % (einzug, element, x, breite, "rechts" if rechts else "links", variable)
        )
        x += breite
    zeilen.append(einzug + "</HaruTabellenZeile>")
    return "\n".join(zeilen)


def bedingung_xml(bedingung):
    if isinstance(bedingung, tuple):
        name, parameter = bedingung
        return "<bedingung auswerten=\"%s\"%s/>" % (name, "".join(" %s=%s" % (k, quoteattr(v)) for k, v in parameter))
    return "<bedingung auswerten=\"%s\"/>" % bedingung


def spaltenformate_xml(einzug):
    aus = []
    for vid, art, bedingungen in SPALTENFORMATE:
        links = vid.endswith("_links")
        if not bedingungen:
            aus.append("%s<vorlage id=\"%s\">" % (einzug, vid))
            aus.append(tabellenzeile(ART_SPALTEN[art], links, einzug + "  ", frei=vid.endswith("_lang")))
            aus.append(einzug + "</vorlage>")
            continue
        aus.append("%s<bedingtevorlage id=\"%s\">" % (einzug, vid))
        aus.append(einzug + "  <alternativen>")
        for bedingung in bedingungen + ["Bedingung_istWahr"]:
            if bedingung == LAENGE:
                inhalt = tabellenzeile(ART_SPALTEN[art], links, einzug + "        ", frei=True)
            elif bedingung == "Bedingung_istWahr":
                inhalt = tabellenzeile(ART_SPALTEN[art], links, einzug + "        ")
            elif bedingung == ERSTES:
                inhalt = tabellenzeile(BEDINGUNG_SPALTEN[bedingung], links, einzug + "        ",
                                       abstand="layout.pdf.zeilenabstand.erstesFeldImBlock")
            else:
                inhalt = tabellenzeile(BEDINGUNG_SPALTEN[bedingung], links, einzug + "        ")
            aus.append(einzug + "    <alternative>")
            aus.append(einzug + "      " + bedingung_xml(bedingung))
            aus.append(einzug + "      <vorlage>")
            aus.append(inhalt)
            aus.append(einzug + "      </vorlage>")
            aus.append(einzug + "    </alternative>")
        aus.append(einzug + "  </alternativen>")
        aus.append(einzug + "</bedingtevorlage>")
    return "\n".join(aus)


# ---------------------------------------------------------------------------
# Padding

POLSTER_KOPF = "<!-- Platzhalter:"
POLSTER_FUSS = " -->"
ZEICHEN = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"


def zufallstext(anzahl, saat):
    """A fixed pseudo-random text (linear congruential generator) that zlib cannot shorten much."""
    x = 0x2015_0050 + saat * 7919
    aus = []
    for _ in range(anzahl):
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        aus.append(ZEICHEN[(x >> 16) % len(ZEICHEN)])
    return "".join(aus)


def polstern(vorn, hinten):
    """The document with a padding comment between vorn and hinten: GROESSE bytes and, where
    zlib allows it, a stream of STROM bytes (a random part tuned in length, blanks after it)."""
    vorn_b, hinten_b = vorn.encode("utf-8"), hinten.encode("utf-8")
    platz = GROESSE - len(vorn_b) - len(hinten_b) - len(POLSTER_KOPF) - len(POLSTER_FUSS)
    if platz < 1:
        raise VorlagenFehler("Die Vorlage ist ohne Polster schon %d Bytes zu gross" % (1 - platz))

    def dokument(k, saat):
        inhalt = (" " + zufallstext(k, saat)) if k else ""
        inhalt += " " * (platz - len(inhalt))
        return vorn_b + (POLSTER_KOPF + inhalt + POLSTER_FUSS).encode("ascii") + hinten_b

    def strom(k, saat):
        return len(zlib.compress(dokument(k, saat), STUFE))

    if strom(0, 0) >= STROM:
        return dokument(0, 0)
    # The stream grows with the random part: find where it reaches STROM, then try the
    # lengths and seeds around it for the exact size.
    unten, oben = 0, platz - 1
    while unten < oben:
        mitte = (unten + oben) // 2
        if strom(mitte, 0) < STROM:
            unten = mitte + 1
        else:
            oben = mitte
    for saat in range(8):
        for k in range(max(0, unten - 24), min(platz - 1, unten + 24) + 1):
            if strom(k, saat) == STROM:
                return dokument(k, saat)
    return dokument(unten, 0)


# ---------------------------------------------------------------------------


def erzeuge(quelle_pfad=QUELLE, definition_pfad=DEFINITION):
    felder = lies_felder(definition_pfad)
    with open(quelle_pfad, encoding="utf-8") as f:
        quelle = f.read()
    # The source's own note gives way to the note of the generated document.
    quelle = re.sub(
        r"<!--.*?-->",
        "<!-- Generated by tools/gen_druckvorlage_2015_50.py from ust/print/vorlage/2015_50.quelle.xml\n"
        "     and definitions/tavo_50_2015.def. Do not edit: change the source and run the generator. -->",
        quelle,
        count=1,
        flags=re.S,
    )
    zeilen = {}

    def ersetze_felder(treffer):
        return felder_xml(treffer.group(2), felder, treffer.group(1), zeilen)

    quelle = re.sub(r'(?m)^([ \t]*)<felder ids="([^"]*)"/>', ersetze_felder, quelle)
    if "<felder" in quelle:
        raise VorlagenFehler("Eine Feldliste ist nicht in der Form <felder ids=\"...\"/>")
    marke = re.search(r"(?m)^([ \t]*)" + re.escape(MARKE_SPALTEN) + r"$", quelle)
    if not marke:
        raise VorlagenFehler("Die Marke der Spaltenformate fehlt")
    quelle = quelle[: marke.start()] + spaltenformate_xml(marke.group(1)) + quelle[marke.end() :]
    if quelle.count(MARKE_POLSTER) != 1:
        raise VorlagenFehler("Die Marke des Polsters fehlt")
    vorn, hinten = quelle.split(MARKE_POLSTER)
    return polstern(vorn, hinten)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vergleiche", metavar="DATEI", help="compare with DATEI instead of writing")
    args = parser.parse_args()
    try:
        daten = erzeuge()
    except (VorlagenFehler, OSError) as fehler:
        print("gen_druckvorlage_2015_50: %s" % fehler, file=sys.stderr)
        return 2
    if args.vergleiche:
        with open(args.vergleiche, "rb") as f:
            if f.read() != daten:
                print("%s is not what the generator makes; run tools/gen_druckvorlage_2015_50.py"
                      % args.vergleiche, file=sys.stderr)
                return 1
        return 0
    with open(AUSGABE, "wb") as f:
        f.write(daten)
    print("%s: %d bytes, zlib stream %d bytes" % (AUSGABE, len(daten), len(zlib.compress(daten, STUFE))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
