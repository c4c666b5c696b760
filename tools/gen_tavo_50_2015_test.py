#!/usr/bin/env python3
"""Tests of gen_tavo_50_2015.py: the checks that keep a definition consistent
(each case changes the real definition a little and names the refusal), the
exit status and the one line that a wrong definition gives, and the emitted
skeleton of a rule."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # the generator runs from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_tavo_50_2015 as gen  # noqa: E402

with open(gen.DEFINITION, encoding="utf-8") as f:
    DEFINITION = f.read()

RATE_RULE = DEFINITION[DEFINITION.index("[regel USt_30639]"):DEFINITION.index("[regel USt_30640]")]


def lies(text):
    with tempfile.NamedTemporaryFile("w", suffix=".def", delete=False, encoding="utf-8") as f:
        f.write(text)
    try:
        return gen.lies_modul(f.name)
    finally:
        os.unlink(f.name)


def zeile_geaendert(muster, neu):
    """The definition with the first row matching `muster` (a regular
    expression over one line) replaced by `neu` where it matched."""
    text, n = re.subn(muster, neu, DEFINITION, count=1, flags=re.M)
    if n != 1:
        raise AssertionError(f"no row matches {muster}")
    return text


def geaendert(alt, neu, text=DEFINITION):
    if alt not in text:
        raise AssertionError(f"not in the definition: {alt}")
    return text.replace(alt, neu, 1)


class Refusals(unittest.TestCase):
    def refused(self, text, meldung):
        with self.assertRaises(gen.DefinitionsFehler) as e:
            lies(text)
        self.assertIn(meldung, str(e.exception))

    def test_the_real_definition_reads(self):
        modul = lies(DEFINITION)
        self.assertEqual(len(modul.felder), 213)
        self.assertEqual(len(modul.alle_regeln), 153)

    def test_field_numbers_follow_the_table_order(self):
        self.refused(zeile_geaendert(r"^33(?=\s*\|\s*3003405)", "34"), "Feldnummer 34, erwartet 33")

    def test_format_parameters_in_record_order(self):
        self.refused(geaendert("F23 | 4 | wertWahr=\"X\"", "F23 | 4 | wahr=\"X\""), "Parameter in dieser Reihenfolge")

    def test_rule_in_two_sequences(self):
        self.refused(geaendert("[folge hinweis]\nUSt_30646", "[folge hinweis]\nUSt_30646\nUSt_30639"),
                     "eine Regel steht in zwei Folgen")

    def test_dispatch_field_and_number_agree(self):
        self.refused(zeile_geaendert(r"^32(?=\s*\|\s*3003304\s*\|\s*USt_30639)", "33"), "hat nicht die Nummer 33")

    def test_every_error_rule_under_one_field(self):
        self.refused(zeile_geaendert(r"USt_30639 (?=USt_30649)", ""), "jede Fehlerregel")

    def test_reported_field_is_the_dispatch_field(self):
        self.refused(geaendert("feld      | 3003304", "feld      | 3003303", RATE_RULE.join(
            DEFINITION.split(RATE_RULE))), "Teilpruefung unter 3003304")

    def test_operands_in_order_of_first_use(self):
        self.refused(geaendert("operanden | 3003304 3003303", "operanden | 3003303 3003304"),
                     "Reihenfolge des ersten Gebrauchs")

    def test_each_distinct_list_once(self):
        self.refused(geaendert("liste     | L2 | 3003303\n", "liste     | L2 | 3003303\nliste     | L3 | 3003303\n"),
                     "Liste L3 doppelt")

    def test_unknown_step(self):
        self.refused(geaendert("term      | alleGefuellt(L1)\nterm      | alleGefuellt(L2)\n"
                               "term      | vergleicheZahl(11, Z(3003304)",
                               "term      | allesGefuellt(L1)\nterm      | alleGefuellt(L2)\n"
                               "term      | vergleicheZahl(11, Z(3003304)"),
                     "Term allesGefuellt wird nicht erzeugt")

    def test_path_ends_in_the_rule_name(self):
        self.refused(geaendert('"/USt2A/Steuerpflichtige_Lieferungen_etc/USt_30639"',
                               '"/USt2A/Steuerpflichtige_Lieferungen_etc/USt_30640"'), "Pfad")

    def test_hint_rules_have_regelart_1(self):
        # The hint rule's own row goes; a copy of the rate rule with Regelart 0 takes its place.
        ohne_hinweis = re.sub(r"\[regel USt_30646\].*?(?=\n\[|\Z)", "", DEFINITION, flags=re.S)
        text = ohne_hinweis + RATE_RULE.replace("USt_30639", "USt_30646").replace("3003304", "3005004").replace(
            "3003303", "3005003")
        self.refused(text, "Regelart passt nicht zur Folge")

    def test_unclosed_text(self):
        self.refused(geaendert('anwendung               | "tavo"', 'anwendung               | "tavo'),
                     "Text nicht geschlossen")


def generator(*argumente):
    """Runs the generator as the test suite does: status and stderr."""
    lauf = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                        "gen_tavo_50_2015.py"), *argumente],
                          capture_output=True, text=True, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
    return lauf.returncode, lauf.stderr


class ExitStatus(unittest.TestCase):
    """0 current, 1 module out of date, 3 definition wrong, each with its own
    message; a wrong definition is one line, never a traceback."""

    def pruefe_fehlerhaft(self, text, erwartet):
        with tempfile.TemporaryDirectory() as tmp:
            pfad = os.path.join(tmp, "kaputt.def")
            with open(pfad, "w", encoding="utf-8") as f:
                f.write(text)
            status, fehler = generator("--definition", pfad, "--vergleiche", gen.AUSGABE)
        self.assertEqual(status, gen.STATUS_DEFINITION_FEHLERHAFT, fehler)
        self.assertEqual(fehler, f"definition wrong: {pfad}: {erwartet}\n")

    def test_broken_definitions_give_one_line_and_status_3(self):
        faelle = [
            # a term that ends after its opening parenthesis
            (zeile_geaendert(r"^term      \| alleGefuellt\(L1\)$", "term      | alleGefuellt("),
             "Zeile {z}: Ausdruck endet zu frueh: alleGefuellt("),
            # a format parameter without value
            (geaendert("zeilenumbruch=0 noValueValidation=0", "zeilenumbruch= noValueValidation=0"),
             "Zeile {z}: Wert fehlt nach zeilenumbruch="),
            (geaendert("F23 | 4 | wertWahr=\"X\"", "F23 | 4 | wertWahr="), "Zeile {z}: Wert fehlt nach wertWahr="),
            # a list value without its closing bracket
            (geaendert('werte=["01"] oberflaechenwerte=null', 'werte=["01" oberflaechenwerte=null'),
             "Zeile {z}: ] fehlt nach werte="),
            # a row of the partial check without its column separator
            (geaendert("trennung   | 138", "trennung   138"), "Zeile {z}: Schluessel | Wert erwartet"),
            # no allowed character at all
            (re.sub(r"(\[zeichensatz\]\n)(U\+[^\n]*\n)+", r"\1", DEFINITION), "[zeichensatz] ist leer"),
            # refused only while the module is written
            (zeile_geaendert(r"^(8   \| 3000901 +\| F7  \| \"C\" \| )\{0\}", r"\g<1>{1}"),
             "Feld 3000901: nur die Liste {{0}} wird erzeugt"),
        ]
        for text, erwartet in faelle:
            geaenderte = [i + 1 for i, (a, b) in enumerate(zip(DEFINITION.split("\n"), text.split("\n"))) if a != b]
            with self.subTest(erwartet=erwartet):
                self.pruefe_fehlerhaft(text, erwartet.format(z=geaenderte[0] if geaenderte else 0))

    def test_a_definition_that_cannot_be_read(self):
        with tempfile.TemporaryDirectory() as tmp:
            pfad = os.path.join(tmp, "fehlt.def")
            status, fehler = generator("--definition", pfad, "--vergleiche", gen.AUSGABE)
            self.assertEqual(status, gen.STATUS_DEFINITION_FEHLERHAFT)
            self.assertEqual(fehler, f"definition wrong: {pfad}: nicht lesbar: [Errno 2] No such file or "
                                     f"directory: '{pfad}'\n")
            with open(pfad, "wb") as f:
                f.write(b"[kopf]\nqoVersion | \"\xff\"\n")
            status, fehler = generator("--definition", pfad, "--vergleiche", gen.AUSGABE)
            self.assertEqual(status, gen.STATUS_DEFINITION_FEHLERHAFT)
            self.assertTrue(fehler.startswith(f"definition wrong: {pfad}: nicht lesbar: 'utf-8' codec"), fehler)
            self.assertEqual(fehler.count("\n"), 1, fehler)

    def test_a_module_out_of_date_gives_status_1(self):
        with tempfile.TemporaryDirectory() as tmp:
            modul = os.path.join(tmp, "modul")
            shutil.copytree(gen.AUSGABE, modul)
            self.assertEqual(generator("--vergleiche", modul), (0, ""))
            with open(os.path.join(modul, "R_tavo_50_2015.h"), "a", encoding="utf-8") as f:
                f.write("// edited\n")
            self.assertEqual(generator("--vergleiche", modul), (
                gen.STATUS_VERALTET, "generated module differs from its definition: R_tavo_50_2015.h\n"
                                     "run tools/gen_tavo_50_2015.py and commit the result\n"))
            fehlt = os.path.join(tmp, "fehlt")
            self.assertEqual(generator("--vergleiche", fehlt), (
                gen.STATUS_VERALTET, f"generated module missing: {fehlt} is no directory\n"
                                     "run tools/gen_tavo_50_2015.py and commit the result\n"))


class Emission(unittest.TestCase):
    def test_rate_rule_skeleton(self):
        regeln = gen.erzeuge(lies(DEFINITION))["R_tavo_50_2015_Regeln.cpp"]
        rumpf = regeln[regeln.index("void R_tavo_50_2015::pruefeUSt_30639("):]
        rumpf = rumpf[:rumpf.index("\n}\n") + 3]
        erwartet = [
            'ctx.beginneRegel("/USt2A/Steuerpflichtige_Lieferungen_etc/USt_30639", regelart, 0);',
            "const IterationInterval intervall({-2, 1, 1}, {-2, 1, 1});",
            'RtIdentifierTemplateBuilder().name("3003304").flag(1).usb(-2).index(1).index(1).baue();',
            'RtIdentifierTemplateBuilder().name("3003303").flag(1).usb(-2).index(1).index(1).baue();',
            "VectorBuilder<RtIdentifierTemplate>(1).add(operand1).build();",
            "VectorBuilder<RtIdentifierTemplate>(1).add(operand2).build();",
            "IterationCursor cursor = IterationCursor::create(intervall);",
            "try {",
            "if (ctx.alleGefuellt(zustand, liste1) == FALSCH) continue;",
            "if (ctx.alleGefuellt(zustand, liste2) == FALSCH) continue;",
            # base, constant, product, tax, comparison
            "const QORRationalNumber zahl1 = ctx.getZahl(zustand, operand2);",
            'const QORRationalNumber konstante2 = QORRationalNumber("0.19");',
            "const QORRationalNumber produkt3 = konstante2 * zahl1;",
            "const QORRationalNumber zahl4 = ctx.getZahl(zustand, operand1);",
            "Vergleichsoperator operator5(Vergleichsoperator::DIFFERENZ_GROESSER_1);",
            "if (ctx.vergleicheZahl(operator5, zahl4, produkt3) == FALSCH) continue;",
            'ctx.fuegeMeldungEin("3003304", zustand, "30639",',
            "} catch (const std::runtime_error& fehler) {",
            'ctx.fuegeAusnahmeEin("3003304", intervall.firstState(), "30639", fehler);',
        ]
        zeilen = [z.strip() for z in rumpf.split("\n")]
        positionen = [zeilen.index(e) for e in erwartet]
        self.assertEqual(positionen, sorted(positionen))

    def test_comparison_codes_by_name(self):
        # A code without a name stays a number, which the runtime refuses.
        for code, erwartet in (("0", "Vergleichsoperator::GROESSER"), ("5", "Vergleichsoperator::KLEINER_GLEICH"),
                               ("8", "Vergleichsoperator::DIFFERENZ_GROESSER_10"), ("7", "7"), ("12", "12")):
            regel = RATE_RULE.replace("vergleicheZahl(11,", f"vergleicheZahl({code},")
            text = gen.erzeuge(lies(DEFINITION.replace(RATE_RULE, regel)))["R_tavo_50_2015_Regeln.cpp"]
            rumpf = text[text.index("pruefeUSt_30639("):text.index("pruefeUSt_30640(")]
            self.assertIn(f"Vergleichsoperator operator5({erwartet});", rumpf, code)

    def test_alternatives_stop_at_the_first_that_holds(self):
        regel = RATE_RULE.replace("term      | vergleicheZahl(11, Z(3003304), mal(K(\"0.19\"), Z(3003303)))\n",
                                  "term      | eines(alle(alleLeer(L1)), dann(alleLeer(L2), alleGefuellt(L1)))\n")
        regel = regel.replace("term      | alleGefuellt(L1)\nterm      | alleGefuellt(L2)\n", "")
        modul = lies(DEFINITION.replace(RATE_RULE, regel))
        text = gen.erzeuge(modul)["R_tavo_50_2015_Regeln.cpp"]
        rumpf = text[text.index("pruefeUSt_30639("):text.index("pruefeUSt_30640(")]
        self.assertIn("if (ctx.alleLeer(zustand, liste1) == FALSCH) break;", rumpf)
        self.assertIn("if (!eines1 && !eines1Gewaehlt) do {", rumpf)
        self.assertIn("eines1Gewaehlt = true;", rumpf)
        self.assertIn("if (!eines1) continue;", rumpf)

    def test_texts_are_escaped(self):
        self.assertEqual(gen.cstr('a"b\\c'), '"a\\"b\\\\c"')
        self.assertEqual(gen.cstr("ä"), '"ä"')


if __name__ == "__main__":
    unittest.main()
