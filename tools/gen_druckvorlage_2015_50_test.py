#!/usr/bin/env python3
"""Self-test of tools/gen_druckvorlage_2015_50.py and tools/embed_druckvorlage.py:
the column layout of a field, the feld elements, the padding to both sizes,
the source errors and the embedded array. Standard library only."""
import os
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import embed_druckvorlage as embed  # noqa: E402
import gen_druckvorlage_2015_50 as gen  # noqa: E402


def feld(format_, kennzeichen, sbkz, zeile="", drucktext="Text", pfad="/USt2A/A/1"):
    return {"pfad": pfad, "format": format_, "kennzeichen": kennzeichen, "zeile": zeile, "sbkz": sbkz,
            "drucktext": drucktext}


class Spaltenformat(unittest.TestCase):
    def test_layout_by_format_and_kennzahl(self):
        faelle = [
            (feld("F1", "P", True), "spaltenformat_5_7"),
            (feld("F2", "N", True), "spaltenformat_5_7"),
            (feld("F24", "J", True), "spaltenformat_5_7_links"),
            (feld("F25", "Y", True), "spaltenformat_5_7_links"),
            (feld("F1", "P", False), "spaltenformat_3"),
            (feld("F5", "G", False), "spaltenformat_3"),
            (feld("F6", "%", False), "spaltenformat_3"),
            (feld("F7", "C", False), "spaltenformat_3_links"),
            (feld("F9", "C", False), "spaltenformat_3_links"),
            (feld("F10", "C", False), "spaltenformat_2_xfeld"),
            (feld("F27", "C", False), "spaltenformat_2_xfeld"),
            (feld("F23", "X", False), "spaltenformat_2_xfeld"),
            (feld("F20", "D", False), "spaltenformat_2_xfeld"),
        ]
        for eingabe, erwartet in faelle:
            with self.subTest(eingabe=eingabe):
                self.assertEqual(gen.spaltenformat(eingabe), erwartet)

    def test_every_field_layout_is_defined(self):
        ids = {vid for vid, _, _ in gen.SPALTENFORMATE}
        for eingabe in (feld("F1", "P", True), feld("F24", "J", True), feld("F1", "P", False),
                        feld("F7", "C", False), feld("F23", "X", False)):
            self.assertIn(gen.spaltenformat(eingabe), ids)
        self.assertEqual(len(ids), len(gen.SPALTENFORMATE))


class Felder(unittest.TestCase):
    def test_feld_elements_with_path_layout_line_and_escaped_text(self):
        felder = {
            "1": feld("F1", "P", True, zeile="38", drucktext='A & "B" <C>', pfad="/USt2A/S/1"),
            "2": feld("F7", "C", False, drucktext="", pfad="/USt2A/S/2"),
            "3": feld("F7", "C", False, zeile="12", pfad="/UR/T/3"),
        }
        zeilen = {}
        aus = gen.felder_xml("1 2 3", felder, "  ", zeilen)
        self.assertEqual(
            aus,
            '  <feld id="/USt2A/S/1" vorlageRef="spaltenformat_5_7" zeilennummer="38">\n'
            '    <textvariable varname="feldtext" varstringwert="A &amp; &quot;B&quot; &lt;C&gt;"/>\n'
            "  </feld>\n"
            '  <feld id="/USt2A/S/2" vorlageRef="spaltenformat_3_links" zeilennummer="39">\n'
            '    <textvariable varname="feldtext" varstringwert="2"/>\n'
            "  </feld>\n"
            '  <feld id="/UR/T/3" vorlageRef="spaltenformat_3_links" zeilennummer="12">\n'
            '    <textvariable varname="feldtext" varstringwert="Text"/>\n'
            "  </feld>")
        # A form line below the last printed one does not move the numbering back.
        aus = gen.felder_xml("3", {"3": feld("F7", "C", False, zeile="5", pfad="/UR/T/3")}, "", zeilen)
        self.assertIn('zeilennummer="12"', aus)

    def test_unknown_field_is_an_error(self):
        with self.assertRaisesRegex(gen.VorlagenFehler, "Unbekanntes Feld: 9"):
            gen.felder_xml("9", {}, "", {})


class Polster(unittest.TestCase):
    def setUp(self):
        self.alt = gen.GROESSE, gen.STROM

    def tearDown(self):
        gen.GROESSE, gen.STROM = self.alt

    def test_document_and_stream_reach_both_sizes(self):
        gen.GROESSE, gen.STROM = 20000, 1500
        daten = gen.polstern("<a>", "</a>\n")
        self.assertEqual(len(daten), 20000)
        self.assertEqual(len(zlib.compress(daten, gen.STUFE)), 1500)
        self.assertTrue(daten.startswith(b"<a><!-- Platzhalter:"))
        self.assertTrue(daten.endswith(b" --></a>\n"))
        self.assertNotIn(b"--", daten[len(b"<a><!--"):-len(b"--></a>\n")])

    def test_stream_already_too_large_keeps_the_document_size(self):
        gen.GROESSE, gen.STROM = 3000, 10
        daten = gen.polstern("<a>" + gen.zufallstext(2000, 1) + "</a>", "")
        self.assertEqual(len(daten), 3000)

    def test_document_larger_than_its_size_is_an_error(self):
        gen.GROESSE = 10
        with self.assertRaisesRegex(gen.VorlagenFehler, "zu gross"):
            gen.polstern("<a>" + "x" * 20, "</a>")


class Quelle(unittest.TestCase):
    def erzeuge(self, quelle):
        with tempfile.TemporaryDirectory() as tmp:
            pfad = os.path.join(tmp, "quelle.xml")
            with open(pfad, "w", encoding="utf-8") as f:
                f.write(quelle)
            return gen.erzeuge(pfad)

    def test_missing_markers_are_errors(self):
        with self.assertRaisesRegex(gen.VorlagenFehler, "Spaltenformate"):
            self.erzeuge("<a><!--x--><!--@polster@--></a>")
        with self.assertRaisesRegex(gen.VorlagenFehler, "Polster"):
            self.erzeuge("<a><!--x-->\n  <!--@spaltenformate@-->\n</a>")

    def test_field_list_in_another_form_is_an_error(self):
        with self.assertRaisesRegex(gen.VorlagenFehler, "Feldliste"):
            self.erzeuge('<a><!--x--><felder ids="3000601" /></a>')


class Einbettung(unittest.TestCase):
    def test_array_holds_stream_ident_and_zero_byte(self):
        daten = b"<?xml version=\"1.0\"?><a/>" * 10
        text = embed.quelltext(daten, "t.xml", "x/T.h", "tavo::ust", "vorlageT", "t.xml")
        strom = zlib.compress(daten, 9)
        ident = "@(#)DruckVorlage|%d|%d|t.xml" % (len(strom), len(daten))
        self.assertIn("const unsigned char kDaten[%d] = {" % (len(strom) + len(ident) + 1), text)
        self.assertIn('#include "x/T.h"', text)
        self.assertIn("namespace tavo {\nnamespace ust {", text)
        self.assertIn("const unsigned char* vorlageT() { return kDaten; }", text)
        self.assertIn("std::size_t vorlageTLaenge() { return sizeof kDaten; }", text)
        werte = text[text.index("= {") + 3:text.index("};")].replace("\n", "").split(",")
        gespeichert = bytes(int(w, 16) for w in werte if w.strip())
        self.assertEqual(gespeichert, strom + ident.encode("ascii") + b"\0")
        self.assertEqual(zlib.decompressobj().decompress(gespeichert), daten)

    def test_template_of_another_size_stops_the_build(self):
        with tempfile.TemporaryDirectory() as tmp:
            vorlage = os.path.join(tmp, "t.xml")
            with open(vorlage, "wb") as f:
                f.write(b"<a/>")
            ausgabe = os.path.join(tmp, "t.cpp")
            argv = ["embed", vorlage, "t.xml", "5", "x/T.h", "tavo::ust", "vorlageT", ausgabe]
            self.assertEqual(embed.main(argv), 1)
            self.assertFalse(os.path.exists(ausgabe))
            argv[3] = "4"
            self.assertEqual(embed.main(argv), 0)
            self.assertTrue(os.path.exists(ausgabe))


if __name__ == "__main__":
    unittest.main()
