#!/usr/bin/env python3
"""Generator of the rule module tavo_50_2015 (data kind "50", assessment year
2015).

Reads the module definition (definitions/tavo_50_2015.def) and writes the C++
of rules/generated/tavo_50_2015/: the meta tables, the meta data class, the
rules class with its rule functions and run sequences, the partial-check
checkers and the validator facade. The output is committed; the test suite
regenerates it with --vergleiche and fails on any difference.

    tools/gen_tavo_50_2015.py                       # rewrite the module
    tools/gen_tavo_50_2015.py --vergleiche DIR      # exit 1 when DIR differs

Exit status: 0 done (or DIR is current), 1 DIR differs from the definition
(the module is out of date), 3 the definition is wrong: one line on stderr
names the file and, where it can, the line. 2 is a wrong command line.

Standard library only.
"""
import argparse
import filecmp
import os
import re
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFINITION = os.path.join(ROOT, "definitions", "tavo_50_2015.def")
AUSGABE = os.path.join(ROOT, "rules", "generated", "tavo_50_2015")

NS = "tavo_50_2015"
RT = "briselrules_35_0"


# Exit statuses; 2 is argparse's own for a wrong command line.
STATUS_VERALTET = 1
STATUS_DEFINITION_FEHLERHAFT = 3


class DefinitionsFehler(Exception):
    pass


# ---------------------------------------------------------------------------
# Reading the definition file


def spalten(zeile, nr):
    """Splits a row at "|" outside double quotes; columns are stripped."""
    teile, aktuell, in_text, i = [], [], False, 0
    while i < len(zeile):
        c = zeile[i]
        if in_text:
            aktuell.append(c)
            if c == "\\":
                if i + 1 >= len(zeile):
                    raise DefinitionsFehler(f"Zeile {nr}: Escape am Zeilenende")
                aktuell.append(zeile[i + 1])
                i += 1
            elif c == '"':
                in_text = False
        elif c == '"':
            in_text = True
            aktuell.append(c)
        elif c == "|":
            teile.append("".join(aktuell).strip())
            aktuell = []
        else:
            aktuell.append(c)
        i += 1
    if in_text:
        raise DefinitionsFehler(f"Zeile {nr}: Text nicht geschlossen")
    teile.append("".join(aktuell).strip())
    return teile


def text(wert, nr):
    """A quoted text column; \\" and \\\\ are the only escapes."""
    if len(wert) < 2 or wert[0] != '"' or wert[-1] != '"':
        raise DefinitionsFehler(f"Zeile {nr}: Text in Anfuehrungszeichen erwartet: {wert}")
    inhalt, aus, i = wert[1:-1], [], 0
    while i < len(inhalt):
        c = inhalt[i]
        if c == "\\":
            if i + 1 >= len(inhalt) or inhalt[i + 1] not in '"\\':
                raise DefinitionsFehler(f"Zeile {nr}: unbekanntes Escape in {wert}")
            aus.append(inhalt[i + 1])
            i += 2
            continue
        if c == '"':
            raise DefinitionsFehler(f"Zeile {nr}: ungeschuetztes Anfuehrungszeichen in {wert}")
        aus.append(c)
        i += 1
    return "".join(aus)


def zahl(wert, nr):
    if not re.fullmatch(r"-?\d+", wert):
        raise DefinitionsFehler(f"Zeile {nr}: ganze Zahl erwartet: {wert}")
    return int(wert)


def schalter(wert, nr):
    if wert in ("ja", "1"):
        return True
    if wert in ("-", "0"):
        return False
    raise DefinitionsFehler(f"Zeile {nr}: ja, 1, 0 oder - erwartet: {wert}")


def zahlenliste(wert, nr):
    if wert == "-":
        return []
    m = re.fullmatch(r"\{\s*(-?\d+(?:\s*,\s*-?\d+)*)\s*\}", wert)
    if not m:
        raise DefinitionsFehler(f"Zeile {nr}: Liste wie {{0}} oder - erwartet: {wert}")
    return [int(x) for x in re.split(r"\s*,\s*", m.group(1))]


def parameter_tokens(rest, nr):
    """name=value tokens; values are numbers, texts, null or ["a", "b"]."""
    tokens, i = [], 0
    while i < len(rest):
        if rest[i].isspace():
            i += 1
            continue
        m = re.match(r"([A-Za-z0-9]+)=", rest[i:])
        if not m:
            raise DefinitionsFehler(f"Zeile {nr}: Parameter name=Wert erwartet bei: {rest[i:]}")
        name = m.group(1)
        i += m.end()
        if rest.startswith('"', i):
            j = i + 1
            while j < len(rest) and rest[j] != '"':
                j += 2 if rest[j] == "\\" else 1
            tokens.append((name, text(rest[i:j + 1], nr)))
            i = j + 1
        elif rest.startswith("[", i):
            j = rest.find("]", i)
            if j < 0:
                raise DefinitionsFehler(f"Zeile {nr}: ] fehlt nach {name}=")
            inhalt = rest[i + 1:j].strip()
            werte = [text(t.strip(), nr) for t in inhalt.split(",")] if inhalt else []
            tokens.append((name, werte))
            i = j + 1
        else:
            m = re.match(r"[^\s]+", rest[i:])
            if not m:
                raise DefinitionsFehler(f"Zeile {nr}: Wert fehlt nach {name}=")
            roh = m.group(0)
            tokens.append((name, None if roh == "null" else zahl(roh, nr)))
            i += m.end()
    return tokens


def lies_abschnitte(pfad):
    abschnitte = []
    with open(pfad, encoding="utf-8") as f:
        for nr, zeile in enumerate(f, 1):
            zeile = zeile.rstrip("\n")
            if not zeile.strip() or zeile.lstrip().startswith("#"):
                continue
            m = re.fullmatch(r"\[([A-Za-z]+)(?: (.+))?\]", zeile.strip())
            if m:
                abschnitte.append((m.group(1), m.group(2), nr, []))
                continue
            if not abschnitte:
                raise DefinitionsFehler(f"Zeile {nr}: Zeile ausserhalb eines Abschnitts")
            abschnitte[-1][3].append((nr, zeile))
    return abschnitte


# Parameter records of the field formats: the record fields in order and the
# kind of each value, per format kind code.
FORMAT_RECORDS = {
    0: ("FormatParameterZahl", [
        ("vorzeichen", "bool"), ("nullErlaubt", "bool"), ("fuehrendeNullen", "bool"),
        ("vorkommastellen", "int"), ("nachkommastellen", "int"), ("maxNachkommastellen", "int"),
        ("minLaengePruefung", "int"), ("minLaenge", "int"), ("maxLaengePruefung", "int"),
        ("maxLaenge", "int"), ("geldbetrag", "bool"), ("minWert", "text"), ("maxWert", "text")]),
    1: ("FormatParameterString", [
        ("minLaenge", "int"), ("maxLaenge", "int"), ("minLaengeMeta", "int"), ("maxLaengeMeta", "int"),
        ("muster", "text"), ("fehlertext", "text"), ("zeilenumbruch", "bool"),
        ("noValueValidation", "bool")]),
    2: ("FormatParameterDatum", [("muster", "text"), ("nichtVor1900", "bool"), ("teilBekanntArt", "int")]),
    3: ("FormatParameterDatumBereich", [
        ("muster", "text"), ("nichtVor1900", "bool"), ("trenner", "text"), ("bereichsflag", "int")]),
    4: ("FormatParameterJa", [("wertWahr", "text")]),
    5: ("FormatParameterJaNein", [("wertWahr", "text"), ("wertFalsch", "text")]),
    6: ("FormatParameterVordefiniert", [("minLaenge", "int"), ("maxLaenge", "int"), ("typ", "text")]),
    7: ("FormatParameterEnumeration", [
        ("fehlertext", "text"), ("werte", "liste"), ("oberflaechenwerte", "liste?"),
        ("kategorieNamen", "liste?"), ("kategorieWerte", "liste?"), ("sValue", "text")]),
    8: ("FormatParameterOffeneEnumeration", [("maxLaenge", "int"), ("werte", "liste?")]),
}

KOPF_FELDER = [
    ("qoVersion", "text"), ("dezimaltrenner", "zeichen"), ("mitDatenuebernahme", "bool"),
    ("istQuelldatenart", "bool"), ("applikationsBedingungen", "leer"), ("sortInfos", "leer"),
    ("datenart", "text"), ("langName", "text"), ("vz", "int"), ("vzDatum", "int"),
    ("appVersion", "text"), ("anwendung", "text"), ("version", "text"), ("branchUrsprung", "text"),
    ("vzBasiert", "bool"), ("maxAnzahlUsb", "int"), ("servletname", "text"), ("hostname", "text"),
    ("feldnamenEindeutig", "bool"), ("teilgenerierung", "bool"), ("mitOberflaeche", "bool"),
    ("jahressteuer", "bool"), ("encodingUtf8", "bool")]

FELDVORGABEN = [("sonderdruck", "text"), ("ersteSeiteFeld", "bool"), ("globalesFeld", "bool"),
                ("explicitlyMandatory", "bool"), ("indexFieldRequired4SbKzQuery", "text"),
                ("sbKzRepetition", "leer")]

FOLGEN = ["global", "USt2A", "UR", "UN", "Vorsatzdat", "hinweis"]
DATENTEIL_FOLGEN = ["USt2A", "UR", "UN", "Vorsatzdat"]

LISTEN_OPERATOREN = {"alleGefuellt", "alleLeer", "mindestensEinerGefuellt", "mindestensEinerLeer",
                     "teilweiseGefuellt", "mehrAlsEinerGefuellt"}
CONTAINER_OPERATOREN = {"existiertContainerInstanz", "existiertContainerNicht"}
# The condition result a step fails on (Bedingungsergebnis), and the names of
# the comparison codes; a code without a name is written as its number, and
# the runtime refuses it.
NICHT_ERFUELLT = "FALSCH"
VERGLEICHSOPERATOREN = {0: "GROESSER", 1: "UNGLEICH", 2: "KLEINER", 3: "GLEICH", 4: "GROESSER_GLEICH",
                        5: "KLEINER_GLEICH", 8: "DIFFERENZ_GROESSER_10", 9: "DIFFERENZ_GROESSER_5",
                        10: "DIFFERENZ_GROESSER_2", 11: "DIFFERENZ_GROESSER_1"}
# Forms whose first argument is an operand field.
FELD_FORMEN = {"Z", "S", "teil", "ziffern", "bereichAnfang", "bereichEnde"}


def wert_nach_art(art, roh, nr):
    if art == "text":
        return text(roh, nr)
    if art == "int":
        return zahl(roh, nr)
    if art == "bool":
        return schalter(roh, nr)
    if art == "zeichen":
        t = text(roh, nr)
        if len(t) != 1:
            raise DefinitionsFehler(f"Zeile {nr}: ein Zeichen erwartet")
        return t
    if art == "leer":
        if roh not in ("[]", "-"):
            raise DefinitionsFehler(f"Zeile {nr}: diese Spalte ist in diesem Modul leer")
        return None
    raise AssertionError(art)


def schluessel_werte(zeilen, felder):
    werte = {}
    for nr, zeile in zeilen:
        s = spalten(zeile, nr)
        if len(s) != 2:
            raise DefinitionsFehler(f"Zeile {nr}: Schluessel | Wert erwartet")
        werte[s[0]] = (nr, s[1])
    namen = [n for n, _ in felder]
    if list(werte) != namen:
        raise DefinitionsFehler(f"Schluessel in dieser Reihenfolge erwartet: {', '.join(namen)}")
    return {n: wert_nach_art(a, werte[n][1], werte[n][0]) for n, a in felder}


class Modul:
    def __init__(self):
        self.kopf = None
        self.container = []
        self.formate = {}       # name -> (art, [(feld, wert)])
        self.format_folge = []
        self.feldvorgaben = None
        self.felder = []        # dicts in table order
        self.zeichen = []
        self.folgen = {}
        self.teilpruefung = {}
        self.fehler_dispatch = []   # (nr, feld, [regeln])
        self.hinweis_dispatch = []
        self.regeln = {}        # name -> dict
        self.regel_folge = []


def lies_modul(pfad):
    modul = Modul()
    for art, arg, kopfnr, zeilen in lies_abschnitte(pfad):
        if art == "kopf":
            modul.kopf = schluessel_werte(zeilen, KOPF_FELDER)
        elif art == "container":
            for nr, zeile in zeilen:
                s = spalten(zeile, nr)
                if len(s) != 5:
                    raise DefinitionsFehler(f"Zeile {nr}: fuenf Spalten erwartet")
                modul.container.append((text(s[0], nr), zahl(s[1], nr), text(s[2], nr), zahl(s[3], nr),
                                        text(s[4], nr)))
        elif art == "formate":
            for nr, zeile in zeilen:
                s = spalten(zeile, nr)
                if len(s) != 3:
                    raise DefinitionsFehler(f"Zeile {nr}: name | Art | Parameter erwartet")
                name, fart = s[0], zahl(s[1], nr)
                if fart not in FORMAT_RECORDS:
                    raise DefinitionsFehler(f"Zeile {nr}: unbekannte Formatart {fart}")
                tokens = parameter_tokens(s[2], nr)
                erwartet = FORMAT_RECORDS[fart][1]
                if [t[0] for t in tokens] != [e[0] for e in erwartet]:
                    raise DefinitionsFehler(
                        f"Zeile {nr}: Parameter in dieser Reihenfolge erwartet: {' '.join(e[0] for e in erwartet)}")
                for (pname, pwert), (_, part) in zip(tokens, erwartet):
                    gut = {"bool": lambda v: v in (0, 1), "int": lambda v: isinstance(v, int),
                           "text": lambda v: isinstance(v, str), "liste": lambda v: isinstance(v, list),
                           "liste?": lambda v: v is None or isinstance(v, list)}[part](pwert)
                    if not gut:
                        raise DefinitionsFehler(f"Zeile {nr}: Parameter {pname} hat die falsche Art")
                if name in modul.formate:
                    raise DefinitionsFehler(f"Zeile {nr}: Format {name} doppelt")
                modul.formate[name] = (fart, tokens)
                modul.format_folge.append(name)
        elif art == "feldvorgaben":
            modul.feldvorgaben = schluessel_werte(zeilen, FELDVORGABEN)
        elif art == "felder":
            if not arg:
                raise DefinitionsFehler(f"Zeile {kopfnr}: [felder <Abschnittspfad>] erwartet")
            for nr, zeile in zeilen:
                s = spalten(zeile, nr)
                if len(s) != 14:
                    raise DefinitionsFehler(f"Zeile {nr}: 14 Spalten erwartet, {len(s)} gefunden")
                sbkz = None
                if s[11] != "-":
                    m = re.fullmatch(r"(\w+)/(\w+)", s[11])
                    if not m:
                        raise DefinitionsFehler(f"Zeile {nr}: SbKz als code/nummer oder - erwartet")
                    sbkz = (m.group(1), m.group(2))
                modul.felder.append({
                    "nr": zahl(s[0], nr), "name": s[1], "abschnitt": arg, "format": s[2],
                    "kennzeichen": text(s[3], nr), "vordruckPflicht": zahlenliste(s[4], nr),
                    "pflicht": zahlenliste(s[5], nr), "istPflicht": schalter(s[6], nr),
                    "maxZeile": zahl(s[7], nr), "eingefuegt": text(s[8], nr), "transient": schalter(s[9], nr),
                    "zeile": text(s[10], nr), "druckText": text(s[12], nr),
                    "oberflaechenText": text(s[13], nr), "sbkz": sbkz, "quellzeile": nr})
        elif art == "zeichensatz":
            for nr, zeile in zeilen:
                m = re.fullmatch(r"U\+([0-9A-F]{4})(?:-U\+([0-9A-F]{4}))?", zeile.strip())
                if not m:
                    raise DefinitionsFehler(f"Zeile {nr}: U+XXXX oder U+XXXX-U+YYYY erwartet")
                von = int(m.group(1), 16)
                bis = int(m.group(2), 16) if m.group(2) else von
                if bis < von:
                    raise DefinitionsFehler(f"Zeile {nr}: leerer Bereich")
                modul.zeichen.extend(range(von, bis + 1))
        elif art == "folge":
            if arg not in FOLGEN or arg in modul.folgen:
                raise DefinitionsFehler(f"Zeile {kopfnr}: unbekannte oder doppelte Folge {arg}")
            modul.folgen[arg] = [z.strip() for _, z in zeilen]
        elif art == "teilpruefung":
            if arg is None:
                for nr, zeile in zeilen:
                    s = spalten(zeile, nr)
                    if len(s) != 2:
                        raise DefinitionsFehler(f"Zeile {nr}: Schluessel | Wert erwartet")
                    modul.teilpruefung[s[0]] = zahl(s[1], nr)
            elif arg in ("fehler", "hinweis"):
                ziel = modul.fehler_dispatch if arg == "fehler" else modul.hinweis_dispatch
                for nr, zeile in zeilen:
                    s = spalten(zeile, nr)
                    if len(s) != 3:
                        raise DefinitionsFehler(f"Zeile {nr}: Nummer | Feld | Regeln erwartet")
                    ziel.append((zahl(s[0], nr), s[1], s[2].split(), nr))
            else:
                raise DefinitionsFehler(f"Zeile {kopfnr}: unbekannte Teilpruefung {arg}")
        elif art == "regel":
            lies_regel(modul, arg, kopfnr, zeilen)
        else:
            raise DefinitionsFehler(f"Zeile {kopfnr}: unbekannter Abschnitt [{art}]")
    pruefe_modul(modul)
    return modul


def lies_regel(modul, name, kopfnr, zeilen):
    if not name or not re.fullmatch(r"[A-Za-z0-9_]+", name) or name in modul.regeln:
        raise DefinitionsFehler(f"Zeile {kopfnr}: Regelname fehlt, ist ungueltig oder doppelt")
    regel = {"name": name, "listen": [], "terme": [], "quellzeile": kopfnr}
    for nr, zeile in zeilen:
        s = spalten(zeile, nr)
        schl = s[0]
        if schl in ("pfad", "fehlerId", "meldung") and len(s) == 2:
            regel[schl] = text(s[1], nr)
        elif schl == "regelart" and len(s) == 2:
            regel[schl] = zahl(s[1], nr)
        elif schl == "feld" and len(s) == 2:
            regel[schl] = s[1]
        elif schl == "familie" and len(s) == 2:
            regel[schl] = s[1]
        elif schl == "operanden" and len(s) == 2:
            regel[schl] = s[1].split()
        elif schl == "liste" and len(s) == 3:
            regel["listen"].append((s[1], s[2].split()))
        elif schl == "term" and len(s) == 2:
            regel["terme"].append((parse_ausdruck(s[1], nr), nr))
        else:
            raise DefinitionsFehler(f"Zeile {nr}: unbekannte Regelzeile {schl}")
    for pflicht in ("pfad", "regelart", "fehlerId", "feld", "operanden", "meldung"):
        if pflicht not in regel:
            raise DefinitionsFehler(f"Regel {name} (Zeile {kopfnr}): {pflicht} fehlt")
    if not regel["terme"]:
        raise DefinitionsFehler(f"Regel {name}: keine Terme")
    modul.regeln[name] = regel
    modul.regel_folge.append(name)


# Terms and expressions: name(arg, ...) calls, numbers, quoted texts and
# bare names (fields and lists).
def parse_ausdruck(quelle, nr):
    tokens = re.findall(r'\s*("(?:[^"\\]|\\.)*"|-?\d+|[A-Za-z_][A-Za-z0-9_]*|[(),])', quelle)
    if "".join(tokens).replace(" ", "") != quelle.replace(" ", ""):
        raise DefinitionsFehler(f"Zeile {nr}: Ausdruck nicht lesbar: {quelle}")
    tokens = [t.strip() for t in tokens]
    pos = [0]

    def naechstes():
        if pos[0] >= len(tokens):
            raise DefinitionsFehler(f"Zeile {nr}: Ausdruck endet zu frueh: {quelle}")
        t = tokens[pos[0]]
        pos[0] += 1
        return t

    def knoten():
        t = naechstes()
        if t.startswith('"'):
            return ("text", text(t, nr))
        if re.fullmatch(r"-?\d+", t):
            # Field ids are digit strings too; name() reads them as names.
            return ("zahl", int(t), t)
        if pos[0] < len(tokens) and tokens[pos[0]] == "(":
            pos[0] += 1
            args = []
            if pos[0] >= len(tokens):
                raise DefinitionsFehler(f"Zeile {nr}: Ausdruck endet zu frueh: {quelle}")
            if tokens[pos[0]] != ")":
                while True:
                    args.append(knoten())
                    t2 = naechstes()
                    if t2 == ")":
                        break
                    if t2 != ",":
                        raise DefinitionsFehler(f"Zeile {nr}: , oder ) erwartet in {quelle}")
            else:
                pos[0] += 1
            return ("aufruf", t, args)
        return ("name", t)

    baum = knoten()
    if pos[0] != len(tokens):
        raise DefinitionsFehler(f"Zeile {nr}: Rest nach dem Ausdruck in {quelle}")
    return baum


def knotenname(k):
    """The name a node stands for: a bare name or a field id of digits."""
    if k[0] == "name":
        return k[1]
    if k[0] == "zahl" and not k[2].startswith("-"):
        return k[2]
    return None


def pruefe_modul(modul):
    if modul.kopf is None or modul.feldvorgaben is None:
        raise DefinitionsFehler("[kopf] und [feldvorgaben] werden gebraucht")
    pfade = [c[0] for c in modul.container]
    if len(set(pfade)) != len(pfade):
        raise DefinitionsFehler("Containerpfad doppelt")
    for i, p in enumerate(pfade):
        eltern = p.rsplit("/", 1)[0]
        if eltern and eltern not in pfade[:i]:
            raise DefinitionsFehler(f"Container {p} steht vor seinem Datenteil oder hat keinen")
    namen = {}
    for i, f in enumerate(modul.felder):
        if f["nr"] != i:
            raise DefinitionsFehler(f"Zeile {f['quellzeile']}: Feldnummer {f['nr']}, erwartet {i}")
        if f["abschnitt"] not in pfade:
            raise DefinitionsFehler(f"Zeile {f['quellzeile']}: Abschnitt {f['abschnitt']} ist kein Container")
        if f["format"] not in modul.formate:
            raise DefinitionsFehler(f"Zeile {f['quellzeile']}: unbekanntes Format {f['format']}")
        if f["name"] in namen:
            raise DefinitionsFehler(f"Zeile {f['quellzeile']}: Feldname {f['name']} doppelt")
        namen[f["name"]] = i
    benutzt = {f["format"] for f in modul.felder}
    if benutzt != set(modul.formate):
        raise DefinitionsFehler(f"Formate ohne Feld: {sorted(set(modul.formate) - benutzt)}")
    if not modul.zeichen:
        raise DefinitionsFehler("[zeichensatz] ist leer")
    if len(set(modul.zeichen)) != len(modul.zeichen) or max(modul.zeichen) > 0xFFFF:
        raise DefinitionsFehler("Zeichensatz: Zeichen doppelt oder ausserhalb 16 Bit")
    if set(modul.folgen) != set(FOLGEN):
        raise DefinitionsFehler(f"Folgen erwartet: {', '.join(FOLGEN)}")
    alle = [r for k in FOLGEN for r in modul.folgen[k]]
    if len(set(alle)) != len(alle):
        raise DefinitionsFehler("eine Regel steht in zwei Folgen")
    modul.alle_regeln = alle
    hinweis = set(modul.folgen["hinweis"])
    gesehen = []
    for nr, feld, regeln, qz in modul.fehler_dispatch + modul.hinweis_dispatch:
        if namen.get(feld) != nr:
            raise DefinitionsFehler(f"Zeile {qz}: Feld {feld} hat nicht die Nummer {nr}")
        for r in regeln:
            if r not in alle:
                raise DefinitionsFehler(f"Zeile {qz}: Regel {r} steht in keiner Folge")
        gesehen += regeln
    fehler_regeln = [r for _, _, rs, _ in modul.fehler_dispatch for r in rs]
    if sorted(fehler_regeln) != sorted(r for r in alle if r not in hinweis):
        raise DefinitionsFehler("jede Fehlerregel gehoert unter genau ein Feld der Teilpruefung")
    hinweis_regeln = [r for _, _, rs, _ in modul.hinweis_dispatch for r in rs]
    if sorted(hinweis_regeln) != sorted(hinweis):
        raise DefinitionsFehler("jede Hinweisregel gehoert unter genau ein Feld der Teilpruefung")
    for schl in ("trennung", "obergrenze"):
        if schl not in modul.teilpruefung:
            raise DefinitionsFehler(f"[teilpruefung] braucht {schl}")
    berichtsfeld = {}
    for nr, feld, regeln, qz in modul.fehler_dispatch + modul.hinweis_dispatch:
        if nr > modul.teilpruefung["obergrenze"]:
            raise DefinitionsFehler(f"Zeile {qz}: Nummer ueber der Obergrenze")
        for r in regeln:
            berichtsfeld[r] = feld
    for name in modul.regel_folge:
        regel = modul.regeln[name]
        if name not in alle:
            raise DefinitionsFehler(f"Regel {name} steht in keiner Folge")
        if regel["pfad"].rsplit("/", 1)[-1] != name or regel["pfad"].rsplit("/", 1)[0] not in pfade:
            raise DefinitionsFehler(f"Regel {name}: Pfad {regel['pfad']} passt nicht")
        if (regel["regelart"] == 1) != (name in hinweis):
            raise DefinitionsFehler(f"Regel {name}: Regelart passt nicht zur Folge")
        if berichtsfeld[name] != regel["feld"]:
            raise DefinitionsFehler(f"Regel {name}: gemeldetes Feld {regel['feld']} steht in der "
                                    f"Teilpruefung unter {berichtsfeld[name]}")
        pruefe_regel(regel, namen)


def pruefe_regel(regel, feldnamen):
    regelname = regel["name"]
    ops = regel["operanden"]
    if len(set(ops)) != len(ops):
        raise DefinitionsFehler(f"Regel {regelname}: Operand doppelt")
    for o in ops + [regel["feld"]]:
        if o not in feldnamen:
            raise DefinitionsFehler(f"Regel {regelname}: unbekanntes Feld {o}")
    listen = {}
    inhalte = set()
    for lname, lfelder in regel["listen"]:
        if lname in listen or tuple(lfelder) in inhalte:
            raise DefinitionsFehler(f"Regel {regelname}: Liste {lname} doppelt (Name oder Inhalt)")
        for o in lfelder:
            if o not in ops:
                raise DefinitionsFehler(f"Regel {regelname}: Liste {lname} nennt {o}, das kein Operand ist")
        listen[lname] = lfelder
        inhalte.add(tuple(lfelder))
    regel["listen_nach_name"] = listen
    benutzt_felder, benutzt_listen = [], []

    def sieh(k):
        if k[0] == "aufruf":
            if k[1] in LISTEN_OPERATOREN or k[1] == "summe":
                if len(k[2]) != 1 or knotenname(k[2][0]) not in listen:
                    raise DefinitionsFehler(f"Regel {regelname}: {k[1]} braucht eine Liste der Regel")
                benutzt_listen.append(knotenname(k[2][0]))
                for f in listen[knotenname(k[2][0])]:
                    benutzt_felder.append(f)
                return
            if k[1] in FELD_FORMEN:
                if not k[2] or knotenname(k[2][0]) not in ops:
                    raise DefinitionsFehler(f"Regel {regelname}: {k[1]} braucht einen Operanden")
                benutzt_felder.append(knotenname(k[2][0]))
                return
            for a in k[2]:
                sieh(a)

    for baum, nr in regel["terme"]:
        pruefe_term(baum, nr)
        sieh(baum)
    if set(benutzt_listen) != set(listen):
        raise DefinitionsFehler(f"Regel {regelname}: unbenutzte Liste")
    erstgebrauch = list(dict.fromkeys(benutzt_felder))
    if erstgebrauch != ops:
        raise DefinitionsFehler(f"Regel {regelname}: Operanden in der Reihenfolge des ersten Gebrauchs "
                                f"erwartet: {' '.join(erstgebrauch)}")


def pruefe_term(k, nr):
    if k[0] != "aufruf":
        raise DefinitionsFehler(f"Zeile {nr}: ein Term ist ein Operatoraufruf")
    op, args = k[1], k[2]
    if op in LISTEN_OPERATOREN:
        return
    if op in CONTAINER_OPERATOREN:
        if [a[0] for a in args] != ["text", "zahl", "zahl"]:
            raise DefinitionsFehler(f"Zeile {nr}: {op}(\"Datenteil\", Index, Usb) erwartet")
        return
    if op in ("vergleicheZahl", "vergleicheDatum", "vergleicheString"):
        if len(args) != 3 or args[0][0] != "zahl":
            raise DefinitionsFehler(f"Zeile {nr}: {op}(Code, a, b) erwartet")
        if op == "vergleicheZahl":
            pruefe_zahl(args[1], nr)
            pruefe_zahl(args[2], nr)
        elif op == "vergleicheDatum":
            for a in args[1:]:
                if not (a[0] == "aufruf" and a[1] in ("bereichAnfang", "bereichEnde") and len(a[2]) == 1):
                    raise DefinitionsFehler(f"Zeile {nr}: Datum als bereichAnfang(f) oder bereichEnde(f) erwartet")
        else:
            a = args[1]
            if not (a[0] == "aufruf" and (a[1] == "S" and len(a[2]) == 1 or a[1] == "teil" and len(a[2]) == 3
                                         and [x[0] for x in a[2][1:]] == ["zahl", "zahl"])):
                raise DefinitionsFehler(f"Zeile {nr}: Text als S(f) oder teil(f, von, bis) erwartet")
            if args[2][0] != "text":
                raise DefinitionsFehler(f"Zeile {nr}: vergleicheString vergleicht mit einem Text")
        return
    if op == "eines":
        # Alternatives in order: alle(...) holds when all its steps hold, else the next
        # alternative is tried; dann(kopf, ...) is chosen when its first step holds,
        # and then its other steps alone decide.
        if not args:
            raise DefinitionsFehler(f"Zeile {nr}: eines braucht Alternativen")
        for a in args:
            if a[0] != "aufruf" or a[1] not in ("alle", "dann") or len(a[2]) < (2 if a[1] == "dann" else 1):
                raise DefinitionsFehler(f"Zeile {nr}: Alternativen sind alle(...) oder dann(kopf, ...)")
            for t in a[2]:
                pruefe_term(t, nr)
        return
    raise DefinitionsFehler(f"Zeile {nr}: Term {op} wird nicht erzeugt")


def pruefe_zahl(k, nr):
    if k[0] == "aufruf":
        op, args = k[1], k[2]
        if op in ("Z", "summe") and len(args) == 1 and knotenname(args[0]) is not None:
            return
        if op == "K" and len(args) == 1 and args[0][0] == "text" and re.fullmatch(r"-?\d+(\.\d+)?", args[0][1]):
            return
        if op == "vz" and not args:
            return
        if op == "ziffern" and len(args) == 3 and [a[0] for a in args[1:]] == ["zahl", "zahl"]:
            return
        if op in ("mal", "minus") and len(args) == 2:
            pruefe_zahl(args[0], nr)
            pruefe_zahl(args[1], nr)
            return
    raise DefinitionsFehler(f"Zeile {nr}: Zahlausdruck nicht erzeugbar: {k}")


# ---------------------------------------------------------------------------
# C++ output helpers


def cstr(s):
    """A C++ string literal of a UTF-8 text; non-ASCII stays as it is."""
    if s is None:
        return "nullptr"
    aus = []
    for c in s:
        if c == "\\":
            aus.append("\\\\")
        elif c == '"':
            aus.append('\\"')
        elif c == "\n":
            aus.append("\\n")
        elif ord(c) < 0x20:
            aus.append("\\%03o" % ord(c))
        else:
            aus.append(c)
    return '"' + "".join(aus) + '"'


def vergleichscode(code):
    name = VERGLEICHSOPERATOREN.get(code)
    return f"Vergleichsoperator::{name}" if name else str(code)


def cbool(b):
    return "true" if b else "false"


def cchar(b):
    return "1" if b else "0"


KOPF_DATEI = """// Generated by tools/gen_tavo_50_2015.py from definitions/tavo_50_2015.def.
// Do not edit: change the definition and run the generator.
// clang-format off
"""


def datei(beschreibung, rumpf):
    return KOPF_DATEI + "// " + beschreibung + "\n" + rumpf.rstrip("\n") + "\n"


# ---------------------------------------------------------------------------
# Meta tables


def erzeuge_tabellen_h(modul):
    return datei("Meta tables of data kind \"50\", 2015: the records the meta data is built from.", f"""#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/any.hpp>

#include "rules/engine/LegalCharTester.h"
#include "rules/engine/MetaBeschreibung.h"

namespace {NS} {{

constexpr std::size_t kAnzahlFelder = {len(modul.felder)};
constexpr std::size_t kAnzahlContainer = {len(modul.container)};
constexpr std::size_t kAnzahlZeichen = {len(modul.zeichen)};

extern const {RT}::MetaAppBeschreibung kMetaApp;
// kAnzahlFelder records in internal-number order, then the end record.
extern const {RT}::MetaFeldBeschreibung kFelder[kAnzahlFelder + 1];
extern const {RT}::MetaFeldBeschreibung* const kFeldTabellen[2];
// The data kind holds no rule objects: the table is only its end record.
extern const {RT}::MetaRegelBeschreibung kRegeln[1];
extern const {RT}::MetaRegelBeschreibung* const kRegelTabellen[2];
extern const {RT}::MetaContainerBeschreibung kContainer[kAnzahlContainer + 1];
// The legal characters in the order they are handed to the meta queries.
extern const std::uint16_t kZeichen[kAnzahlZeichen];

{RT}::Zeichensatz zeichensatz();

// The module's fixed application properties; a key outside the set throws
// std::runtime_error "Der Schlüssel wird nicht unterstützt!".
boost::any appWert(const std::string& schluessel);

}}  // namespace {NS}
""")


def erzeuge_tabellen_cpp(modul):
    k = modul.kopf
    z = []
    w = z.append
    w('#include "rules/generated/tavo_50_2015/MetaTabellen_tavo_50_2015.h"')
    w("")
    w("#include <stdexcept>")
    w("")
    w('#include "rules/values/FormatParameter.h"')
    w("")
    w(f"namespace {NS} {{")
    w("")
    w(f"using namespace {RT};")
    w("")
    w("namespace {")
    w("")
    # list texts of the enumeration formats
    for name in modul.format_folge:
        fart, tokens = modul.formate[name]
        for pname, wert in tokens:
            if isinstance(wert, list):
                w(f"const char* const k{name}_{pname}[] = {{" + ", ".join(cstr(x) for x in wert) + ", nullptr};")
    w("")
    w("// Format parameter records, one per distinct format.")
    for name in modul.format_folge:
        fart, tokens = modul.formate[name]
        teile = []
        for (pname, wert), (_, part) in zip(tokens, FORMAT_RECORDS[fart][1]):
            if part == "bool":
                teile.append(cbool(wert))
            elif part == "int":
                teile.append(str(wert))
            elif part == "text":
                teile.append(cstr(wert))
            else:
                teile.append("nullptr" if wert is None else f"k{name}_{pname}")
        w(f"const {FORMAT_RECORDS[fart][0]} k{name} = {{" + ", ".join(teile) + "};")
    w("")
    w("const int kListeNull[] = {0};")
    w("const char* const kKeineApplikationsBedingungen[] = {nullptr};")
    w("const MetaSortInfoBeschreibung kKeineSortInfos[] = {{nullptr, nullptr}};")
    w("")
    w("// SbKz entries: five instance indices (-1: not given), code, number.")
    for f in modul.felder:
        if f["sbkz"]:
            w(f"const MetaSbKzBeschreibung kSbKz_{f['name']}[] = {{{{{{-1, -1, -1, -1, -1}}, "
              f"{cstr(f['sbkz'][0])}, {cstr(f['sbkz'][1])}}}}};")
    w("")
    w("}  // namespace")
    w("")
    w("const MetaAppBeschreibung kMetaApp = {")
    werte = []
    for name, art in KOPF_FELDER:
        v = k[name]
        if art == "text":
            werte.append(cstr(v))
        elif art == "zeichen":
            werte.append("'" + v.replace("\\", "\\\\").replace("'", "\\'") + "'")
        elif art == "bool":
            werte.append(cchar(v))
        elif art == "int":
            werte.append(str(v))
        elif name == "applikationsBedingungen":
            werte.append("kKeineApplikationsBedingungen")
        else:
            werte.append("kKeineSortInfos")
        werte[-1] = f"    {werte[-1]},  // {name}"
    z.extend(werte)
    w("};")
    w("")
    w("// interneNummer, VordruckPflichtfeld (count, list), Pflichtfeld (count, list), uniqueName, pfadName,")
    w("// maxZeile, istPflichtfeld, formatArt, format parameters, FormatKennzeichen, Sonderdruck,")
    w("// EingefuegtKennzeichen, ErsteSeiteFeld, VordruckZeilennummer, GlobalesFeld, TransientField, DruckText,")
    w("// OberflaechenText, ExplicitlyMandatory, IndexFieldRequired4SbKzQuery, SbKzRepetition1 (count, list),")
    w("// SbKz (count, list)")
    w("const MetaFeldBeschreibung kFelder[kAnzahlFelder + 1] = {")
    fv = modul.feldvorgaben
    for f in modul.felder:
        fart = modul.formate[f["format"]][0]
        pfad = f["abschnitt"] + "/" + f["name"]

        def liste(l):
            if not l:
                return "0, nullptr"
            if l == [0]:
                return "1, kListeNull"
            raise DefinitionsFehler(f"Feld {f['name']}: nur die Liste {{0}} wird erzeugt")

        sb = f"1, kSbKz_{f['name']}" if f["sbkz"] else "0, nullptr"
        w(f"    {{{f['nr']}, {liste(f['vordruckPflicht'])}, {liste(f['pflicht'])}, {cstr(f['name'])}, {cstr(pfad)}, "
          f"{f['maxZeile']}, {cchar(f['istPflicht'])}, {fart}, &k{f['format']}, {cstr(f['kennzeichen'])}, "
          f"{cstr(fv['sonderdruck'])}, {cstr(f['eingefuegt'])}, {cchar(fv['ersteSeiteFeld'])}, {cstr(f['zeile'])}, "
          f"{cchar(fv['globalesFeld'])}, {cchar(f['transient'])}, {cstr(f['druckText'])}, "
          f"{cstr(f['oberflaechenText'])}, {cchar(fv['explicitlyMandatory'])}, "
          f"{cstr(fv['indexFieldRequired4SbKzQuery'])}, 0, nullptr, {sb}}},")
    w("    {0, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr, "
      "0, 0, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr},")
    w("};")
    w("")
    w("const MetaFeldBeschreibung* const kFeldTabellen[2] = {kFelder, nullptr};")
    w("")
    w("const MetaRegelBeschreibung kRegeln[1] = {{nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr}};")
    w("const MetaRegelBeschreibung* const kRegelTabellen[2] = {kRegeln, nullptr};")
    w("")
    w("const MetaContainerBeschreibung kContainer[kAnzahlContainer + 1] = {")
    for p, mi, idx, mu, uif in modul.container:
        w(f"    {{{cstr(p)}, {mi}, {cstr(idx)}, {mu}, {cstr(uif)}}},")
    w("    {nullptr, 0, nullptr, -1, nullptr},")
    w("};")
    w("")
    w("const std::uint16_t kZeichen[kAnzahlZeichen] = {")
    for i in range(0, len(modul.zeichen), 12):
        w("    " + " ".join("0x%04X," % c for c in modul.zeichen[i:i + 12]))
    w("};")
    w("")
    w("Zeichensatz zeichensatz() { return Zeichensatz(kZeichen, kZeichen + kAnzahlZeichen); }")
    w("")
    w("boost::any appWert(const std::string& schluessel) {")
    for schl, wert in app_werte(modul):
        w(f"  if (schluessel == {cstr(schl)}) return {wert};")
    w('  throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");')
    w("}")
    w("")
    w(f"}}  // namespace {NS}")
    return datei("Meta tables of data kind \"50\", 2015.", "\n".join(z))


def app_werte(modul):
    """The keys of getAppWert in the order they are compared, with the C++
    expression of each answer; texts come from the header record."""
    k = modul.kopf

    def t(name):
        return f"boost::any(std::string({cstr(k[name])}))"

    def t_oder_leer(name):
        # An empty text is answered as no value.
        return "boost::any()" if not k[name] else t(name)

    return [
        ("Datenart", t("datenart")),
        ("LangName", t("langName")),
        ("AppVersion", t_oder_leer("appVersion")),
        ("Version", t("version")),
        ("Anwendung", t("anwendung")),
        ("BranchUrsprung", t("branchUrsprung")),
        ("QOVersion", t("qoVersion")),
        ("Dezimaltrenner", f"boost::any('{k['dezimaltrenner']}')"),
        ("VZbasiert", f"boost::any({cbool(k['vzBasiert'])})"),
        ("MaxAnzahlUSB", "boost::any()" if k["maxAnzahlUsb"] == -1 else f"boost::any({k['maxAnzahlUsb']}L)"),
        ("QOServletname", t("servletname")),
        ("QOHostname", t("hostname")),
        ("Feldnamen_Eindeutig", f"boost::any({cbool(k['feldnamenEindeutig'])})"),
        ("MitOberflaeche", f"boost::any({cbool(k['mitOberflaeche'])})"),
        ("Teilgenerierung", f"boost::any({cbool(k['teilgenerierung'])})"),
        ("Jahressteuer", f"boost::any({cbool(k['jahressteuer'])})"),
        ("VZ", f"boost::any(std::string({cstr(str(k['vz']))}))"),
    ]


# ---------------------------------------------------------------------------
# Meta data class


def erzeuge_meta_h(modul):
    return datei("The meta data object of data kind \"50\", 2015: a process-wide singleton built from the\n"
                 "// generated tables on first use.", f"""#pragma once

#include <set>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/engine/MetaLokalePflichtInfo.h"

namespace {NS} {{

// One entry of a field list text: the field name and its indices.
struct FeldListenEintrag {{
  std::string name;
  std::vector<int> indizes;
}};

class Meta_{NS} : public {RT}::IMetaDatenartVZApp {{
 public:
  ~Meta_{NS}() override;

  // The process-wide object; built on the first call (thread-safe).
  static const {RT}::IMetaDatenartVZApp* getInstance();
  // How often this process built the object: 0 until the first getInstance,
  // then 1. Lets tests see that a call left the meta data unbuilt.
  static int anzahlAufbauten();
  // The fixed application properties; needs no instance.
  static boost::any getAppWert(const std::string& schluessel);
  // The local mandatory-field information of this data kind (empty).
  static const std::vector<{RT}::MetaLokalePflichtInfo>& getLokalePflichtInfos(
      const {RT}::IMetaDataValidierung* metaValidierung);
  // "name[1][2];other[3]" -> {{name, {{1, 2}}}}, {{other, {{3}}}}; empty parts are skipped. A part
  // without name, with a bracket out of place or an index that is no decimal
  // int raises std::invalid_argument "Fehlerhafte Feldliste: " + the text.
  static std::vector<FeldListenEintrag> parseFeldListe(const std::string& text);

  const std::set<std::string>& getSchluessel() const override;
  const std::string& getName() const override;
  const boost::any& getWert(const std::string& schluessel) const override;
  boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override;
  const {RT}::IMetaFeld* findeMetaFeld(const std::string& name) const override;

  const {RT}::IMetaDataValidierung* getMetaDataValidierung() const;

 private:
  Meta_{NS}();
  Meta_{NS}(const Meta_{NS}&) = delete;
  Meta_{NS}& operator=(const Meta_{NS}&) = delete;

  {RT}::MetaDatenartVZApp meta_;
}};

}}  // namespace {NS}
""")


def erzeuge_meta_cpp(modul):
    return datei("The meta data object of data kind \"50\", 2015.", f"""#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "rules/generated/tavo_50_2015/MetaTabellen_tavo_50_2015.h"

namespace {NS} {{

using namespace {RT};

namespace {{
std::atomic<int> aufbauten{{0}};
}}  // namespace

Meta_{NS}::Meta_{NS}() : meta_(kMetaApp, kFeldTabellen, kRegelTabellen, kContainer) {{
  meta_.setzeXMLWriter(nullptr);
  meta_.setzeXMLReader(nullptr);
  meta_.setzeAdditivPflichtfeld(getLokalePflichtInfos(&meta_.getMetaDataValidierung()));
  meta_.getMetaDataValidierung().setzeZeichensatz(zeichensatz());
  aufbauten.fetch_add(1);
}}

Meta_{NS}::~Meta_{NS}() = default;

const IMetaDatenartVZApp* Meta_{NS}::getInstance() {{
  static const Meta_{NS} instanz;
  return &instanz;
}}

int Meta_{NS}::anzahlAufbauten() {{ return aufbauten.load(); }}

boost::any Meta_{NS}::getAppWert(const std::string& schluessel) {{ return appWert(schluessel); }}

const std::vector<MetaLokalePflichtInfo>& Meta_{NS}::getLokalePflichtInfos(const IMetaDataValidierung*) {{
  static const std::vector<MetaLokalePflichtInfo> infos;
  return infos;
}}

std::vector<FeldListenEintrag> Meta_{NS}::parseFeldListe(const std::string& text) {{
  std::vector<FeldListenEintrag> liste;
  std::string::size_type anfang = 0;
  while (anfang <= text.size()) {{
    std::string::size_type ende = text.find(';', anfang);
    if (ende == std::string::npos) ende = text.size();
    const std::string teil = text.substr(anfang, ende - anfang);
    anfang = ende + 1;
    if (teil.empty()) continue;
    FeldListenEintrag eintrag;
    const std::string::size_type klammer = teil.find('[');
    eintrag.name = teil.substr(0, klammer);
    if (eintrag.name.empty() || eintrag.name.find(']') != std::string::npos) {{
      throw std::invalid_argument("Fehlerhafte Feldliste: " + text);
    }}
    for (std::string::size_type pos = klammer; pos != std::string::npos && pos < teil.size();) {{
      const std::string::size_type zu = teil.find(']', pos);
      if (teil[pos] != '[' || zu == std::string::npos) {{
        throw std::invalid_argument("Fehlerhafte Feldliste: " + text);
      }}
      // Digits with an optional minus, in the range of int: no blanks, no plus.
      const char* const von = teil.data() + pos + 1;
      const char* const bis = teil.data() + zu;
      int index = 0;
      const std::from_chars_result gelesen = std::from_chars(von, bis, index);
      if (gelesen.ec != std::errc() || gelesen.ptr != bis) {{
        throw std::invalid_argument("Fehlerhafte Feldliste: " + text);
      }}
      eintrag.indizes.push_back(index);
      pos = zu + 1;
    }}
    liste.push_back(eintrag);
  }}
  return liste;
}}

const std::set<std::string>& Meta_{NS}::getSchluessel() const {{ return meta_.getSchluessel(); }}

const std::string& Meta_{NS}::getName() const {{ return meta_.getName(); }}

const boost::any& Meta_{NS}::getWert(const std::string& schluessel) const {{ return meta_.getWert(schluessel); }}

boost::any Meta_{NS}::getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const {{
  return meta_.getWertParams(schluessel, parameter);
}}

const IMetaFeld* Meta_{NS}::findeMetaFeld(const std::string& name) const {{ return meta_.findeMetaFeld(name); }}

const IMetaDataValidierung* Meta_{NS}::getMetaDataValidierung() const {{ return &meta_.getMetaDataValidierung(); }}

}}  // namespace {NS}
""")


# ---------------------------------------------------------------------------
# Rules class, runners and rule functions


def regel_funktion(regel):
    return "pruefe" + regel


def erzeuge_regeln_h(modul):
    z = []
    w = z.append
    w("#pragma once")
    w("")
    w("#include <map>")
    w("#include <string>")
    w("#include <vector>")
    w("")
    w('#include "rules/engine/IValidatorIntern.h"')
    w('#include "rules/engine/MainValidatorController.h"')
    w('#include "rules/engine/ValidierungsModus.h"')
    w('#include "rules/values/RtInternalIdentifier.h"')
    w("")
    w("// 1 when every rule of the run sequences is generated; until then a program")
    w("// that uses the rules class does not link.")
    w(f"#define TAVO_50_2015_ALLE_REGELN {1 if all(r in modul.regeln for r in modul.alle_regeln) else 0}")
    w("")
    w(f"namespace {NS} {{")
    w("")
    w(f"class Meta_{NS};")
    w("")
    w("// The rule set of data kind \"50\", 2015: every rule is one member function; the")
    w("// runners call them in fixed sequences, the partial-check checkers by field.")
    w("// Holds no run state: a run's state lives in its rule context.")
    w(f"class R_{NS} : public {RT}::IValidatorIntern {{")
    w(" public:")
    w(f"  explicit R_{NS}(const Meta_{NS}* meta) : meta_(meta) {{}}")
    w(f"  ~R_{NS}() override = default;")
    w("")
    w(f"  void initialize({RT}::MainValidatorController& ctx) override;")
    w(f"  void checkAll({RT}::MainValidatorController& ctx, const {RT}::ValidierungsModus& modus) override;")
    w(f"  void check({RT}::MainValidatorController& ctx, const {RT}::ValidierungsModus& modus,")
    w(f"             const std::map<std::string, {RT}::RtInternalIdentifier>& felder) override;")
    w("")
    w("  // Bounds test offered to the rules: grenzen holds minimum and maximum of the")
    w("  // first number, then of the second; 0 or a maximum of 0 always passes.")
    w("  static bool imIntervall(const int grenzen[4], int nummer1, int nummer2);")
    w("")
    for r in ["pruefeFehler", "pruefeHinweis", "pruefeAlle", "pruefeFehlerGlobal", "pruefeAlleGlobal"] + \
            [f"pruefe{a}{d}" for a in ("Fehler", "Alle") for d in DATENTEIL_FOLGEN]:
        w(f"  void {r}({RT}::MainValidatorController& ctx);")
    for r in [f"pruefe{a}{d}Instanz" for a in ("Fehler", "Alle") for d in DATENTEIL_FOLGEN] + \
            ["pruefeHinweisUSt2AInstanz"]:
        w(f"  void {r}({RT}::MainValidatorController& ctx, const std::vector<long>& instanzIndex);")
    w("")
    w("  // The rules, in the order of the run sequences.")
    for r in modul.alle_regeln:
        w(f"  void {regel_funktion(r)}({RT}::MainValidatorController& ctx, const std::vector<long>& instanzIndex);")
    w("")
    w(" private:")
    w(f"  const Meta_{NS}* meta_;")
    w("};")
    w("")
    w(f"}}  // namespace {NS}")
    return datei("The rules class of data kind \"50\", 2015.", "\n".join(z))


def lauf(w, regel, einzug="  "):
    w(f"{einzug}{regel_funktion(regel)}(ctx, instanzIndex);")
    w(f'{einzug}ctx.logRegelDauer("{regel}", instanzIndex.at(0), start);')


def instanz_laeufer(w, name, regeln):
    w(f"void R_{NS}::{name}(MainValidatorController& ctx, const std::vector<long>& instanzIndex) {{")
    w("  auto start = ctx.startZeit();")
    for i, r in enumerate(regeln):
        if i:
            w("  start = ctx.startZeit();")
        lauf(w, r)
    w("}")
    w("")


def erzeuge_laeufer_cpp(modul):
    z = []
    w = z.append
    w(f'#include "rules/generated/tavo_50_2015/R_{NS}.h"')
    w("")
    w("#include <stdexcept>")
    w("#include <string>")
    w("")
    w('#include "rules/values/Vergleich.h"')
    w("")
    w(f"namespace {NS} {{")
    w("")
    w(f"using namespace {RT};")
    w("")
    w(f"void R_{NS}::initialize(MainValidatorController&) {{}}")
    w("")
    w(f"void R_{NS}::checkAll(MainValidatorController& ctx, const ValidierungsModus& modus) {{")
    w("  const int regelart = modus.regelart;")
    w("  switch (regelart) {")
    w("    case 0:")
    w("      pruefeFehler(ctx);")
    w("      return;")
    w("    case 1:")
    w("      pruefeHinweis(ctx);")
    w("      return;")
    w("    case 2:")
    w("      pruefeAlle(ctx);")
    w("      return;")
    w("    default:")
    w('      throw std::runtime_error("Regelart " + std::to_string(regelart) + " wird nicht unterstuetzt.");')
    w("  }")
    w("}")
    w("")
    w(f"bool R_{NS}::imIntervall(const int grenzen[4], int nummer1, int nummer2) {{")
    w("  const auto passt = [](int nummer, int minimum, int maximum) {")
    w("    return nummer == 0 || maximum == 0 || (minimum <= nummer && nummer <= maximum);")
    w("  };")
    w("  return passt(nummer1, grenzen[0], grenzen[1]) && passt(nummer2, grenzen[2], grenzen[3]);")
    w("}")
    w("")
    for art in ("Fehler", "Alle"):
        w(f"void R_{NS}::pruefe{art}(MainValidatorController& ctx) {{")
        w(f"  pruefe{art}Global(ctx);")
        for d in DATENTEIL_FOLGEN:
            w(f"  pruefe{art}{d}(ctx);")
        w("}")
        w("")
    w(f"void R_{NS}::pruefeHinweis(MainValidatorController& ctx) {{")
    datenteil_rumpf(w, "USt2A", "pruefeHinweisUSt2AInstanz")
    w("}")
    w("")
    w(f"void R_{NS}::pruefeFehlerGlobal(MainValidatorController& ctx) {{")
    w("  const std::vector<long> instanzIndex{0};")
    w("  auto start = ctx.startZeit();")
    for i, r in enumerate(modul.folgen["global"]):
        if i:
            w("  start = ctx.startZeit();")
        lauf(w, r)
    w("}")
    w("")
    w("// Regelart 2 runs the global sequence of Regelart 0.")
    w(f"void R_{NS}::pruefeAlleGlobal(MainValidatorController& ctx) {{ pruefeFehlerGlobal(ctx); }}")
    w("")
    for art in ("Fehler", "Alle"):
        for d in DATENTEIL_FOLGEN:
            w(f"void R_{NS}::pruefe{art}{d}(MainValidatorController& ctx) {{")
            datenteil_rumpf(w, d, f"pruefe{art}{d}Instanz")
            w("}")
            w("")
    for d in DATENTEIL_FOLGEN:
        instanz_laeufer(w, f"pruefeFehler{d}Instanz", modul.folgen[d])
    # Regelart 2 runs the sequences of Regelart 0; in the main form the hint
    # rules come first.
    for d in DATENTEIL_FOLGEN:
        w(f"void R_{NS}::pruefeAlle{d}Instanz(MainValidatorController& ctx, const std::vector<long>& instanzIndex) {{")
        if d == "USt2A":
            w("  auto start = ctx.startZeit();")
            for i, r in enumerate(modul.folgen["hinweis"]):
                if i:
                    w("  start = ctx.startZeit();")
                lauf(w, r)
        w(f"  pruefeFehler{d}Instanz(ctx, instanzIndex);")
        w("}")
        w("")
    instanz_laeufer(w, "pruefeHinweisUSt2AInstanz", modul.folgen["hinweis"])
    w(f"}}  // namespace {NS}")
    return datei("Runners of the rules class: the run sequences as straight-line calls.", "\n".join(z))


def datenteil_rumpf(w, datenteil, instanz):
    # Each Datenteil of this data kind has exactly one instance.
    w(f'  if (ctx.existiertContainer("{datenteil}", 0, 0) == {NICHT_ERFUELLT}) return;')
    w(f'  if (ctx.existiertContainer("{datenteil}", 1, 0) != {NICHT_ERFUELLT}) {{')
    w("    const std::vector<long> instanzIndex{1};")
    w(f"    {instanz}(ctx, instanzIndex);")
    w("  }")


class RegelSchreiber:
    def __init__(self, regel):
        self.regel = regel
        self.z = []
        self.n = 0
        self.op = {f: f"operand{i + 1}" for i, f in enumerate(regel["operanden"])}
        self.liste = {name: f"liste{i + 1}" for i, (name, _) in enumerate(regel["listen"])}

    def neu(self, vorsilbe):
        self.n += 1
        return f"{vorsilbe}{self.n}"

    def variable(self, typ, vorsilbe, ausdruck, einzug):
        """Emits `const typ name = ausdruck;` and answers the name."""
        v = self.neu(vorsilbe)
        self.z.append(f"{einzug}const {typ} {v} = {ausdruck};")
        return v

    def identifier(self, feld, einzug):
        return self.variable("RtInternalIdentifier", "identifier",
                             f"ctx.bildeFeldIdentifier(zustand, {self.op[feld]})", einzug)

    def zahl(self, k, einzug):
        """Emits the statements of a number expression, right operand first;
        answers the variable that holds its value."""
        op, args = k[1], k[2]
        zahl = "QORRationalNumber"
        if op == "Z":
            return self.variable(zahl, "zahl", f"ctx.getZahl(zustand, {self.op[knotenname(args[0])]})", einzug)
        if op == "summe":
            return self.variable(zahl, "summe", f"ctx.summe(zustand, {self.liste[knotenname(args[0])]})", einzug)
        if op == "K":
            return self.variable(zahl, "konstante", f"{zahl}({cstr(args[0][1])})", einzug)
        if op == "vz":
            return self.variable(zahl, "vz", f"{zahl}(meta_->getMetaDataValidierung()->getVZText())", einzug)
        if op == "ziffern":
            ident = self.identifier(knotenname(args[0]), einzug)
            return self.variable(zahl, "ziffern", f"ctx.getZiffernWert({ident}, {args[1][1]}, {args[2][1]})", einzug)
        rechts = self.zahl(args[1], einzug)
        links = self.zahl(args[0], einzug)
        if op == "mal":
            return self.variable(zahl, "produkt", f"{links} * {rechts}", einzug)
        return self.variable(zahl, "differenz", f"{links} - {rechts}", einzug)

    def datum(self, k, einzug):
        ident = self.identifier(knotenname(k[2][0]), einzug)
        lesen = "getDatumBereichAnfang" if k[1] == "bereichAnfang" else "getDatumBereichEnde"
        return self.variable("QORDate", "datum", f"ctx.{lesen}({ident})", einzug)

    def zeichenkette(self, k, einzug):
        if k[1] == "S":
            return self.variable("QORString", "text", f"ctx.getString(zustand, {self.op[knotenname(k[2][0])]})", einzug)
        ident = self.identifier(knotenname(k[2][0]), einzug)
        return self.variable("QORString", "text", f"ctx.getStringWert({ident}, {k[2][1][1]}, {k[2][2][1]})", einzug)

    def term(self, k, einzug, scheitern="continue;"):
        """Emits one step; `scheitern` is the statement that leaves the step
        sequence when the step gives FALSCH."""
        op, args = k[1], k[2]
        if op in LISTEN_OPERATOREN:
            self.z.append(f"{einzug}if (ctx.{op}(zustand, {self.liste[knotenname(args[0])]}) == {NICHT_ERFUELLT}) "
                          f"{scheitern}")
        elif op in CONTAINER_OPERATOREN:
            self.z.append(f"{einzug}if (ctx.{op}({cstr(args[0][1])}, {args[1][1]}, {args[2][1]}, zustand, "
                          f"RtIdentifierTemplate()) == {NICHT_ERFUELLT}) {{")
            self.z.append(f"{einzug}  {scheitern}")
            self.z.append(f"{einzug}}}")
        elif op in ("vergleicheZahl", "vergleicheDatum", "vergleicheString"):
            self.z.append(f"{einzug}{{")
            innen = einzug + "  "
            if op == "vergleicheZahl":
                rechts = self.zahl(args[2], innen)
                links = self.zahl(args[1], innen)
            elif op == "vergleicheDatum":
                rechts = self.datum(args[2], innen)
                links = self.datum(args[1], innen)
            else:
                rechts = self.variable("std::string", "vergleichstext", f"std::string({cstr(args[2][1])})", innen)
                links = self.zeichenkette(args[1], innen)
            v = self.neu("operator")
            self.z.append(f"{innen}Vergleichsoperator {v}({vergleichscode(args[0][1])});")
            self.z.append(f"{innen}if (ctx.{op}({v}, {links}, {rechts}) == {NICHT_ERFUELLT}) {scheitern}")
            self.z.append(f"{einzug}}}")
        elif op == "eines":
            gilt = self.neu("eines")
            gewaehlt = gilt + "Gewaehlt"
            dann = any(a[1] == "dann" for a in args)
            self.z.append(f"{einzug}{{")
            self.z.append(f"{einzug}  bool {gilt} = false;")
            if dann:
                self.z.append(f"{einzug}  bool {gewaehlt} = false;")
            for i, alternative in enumerate(args):
                bedingung = f"!{gilt} && !{gewaehlt}" if dann else f"!{gilt}"
                if i == 0:
                    self.z.append(f"{einzug}  do {{")
                else:
                    self.z.append(f"{einzug}  if ({bedingung}) do {{")
                schritte = alternative[2]
                if alternative[1] == "dann":
                    self.term(schritte[0], einzug + "    ", "break;")
                    self.z.append(f"{einzug}    {gewaehlt} = true;")
                    schritte = schritte[1:]
                for t in schritte:
                    self.term(t, einzug + "    ", "break;")
                self.z.append(f"{einzug}    {gilt} = true;")
                self.z.append(f"{einzug}  }} while (false);")
            self.z.append(f"{einzug}  if (!{gilt}) {scheitern}")
            self.z.append(f"{einzug}}}")
        else:
            raise AssertionError(op)

    def schreibe(self):
        r = self.regel
        w = self.z.append
        w(f"void R_{NS}::{regel_funktion(r['name'])}(MainValidatorController& ctx, const std::vector<long>&) {{")
        w(f"  int regelart = {r['regelart']};")
        w(f"  ctx.beginneRegel({cstr(r['pfad'])}, regelart, 0);")
        w("  const IterationInterval intervall({-2, 1, 1}, {-2, 1, 1});")
        for f in r["operanden"]:
            w(f"  const RtIdentifierTemplate {self.op[f]} =")
            w(f"      RtIdentifierTemplateBuilder().name({cstr(f)}).flag(1).usb(-2).index(1).index(1).baue();")
        for name, felder in r["listen"]:
            kette = "".join(f".add({self.op[f]})" for f in felder)
            w(f"  const std::vector<RtIdentifierTemplate> {self.liste[name]} =")
            w(f"      VectorBuilder<RtIdentifierTemplate>({len(felder)}){kette}.build();")
        w("  IterationCursor cursor = IterationCursor::create(intervall);")
        w("  try {")
        w("    while (cursor.hasNext()) {")
        w("      const IterationState zustand = cursor.next();")
        for baum, _ in r["terme"]:
            self.term(baum, "      ")
        w(f"      ctx.fuegeMeldungEin({cstr(r['feld'])}, zustand, {cstr(r['fehlerId'])},")
        w(f"                          {cstr(r['meldung'])});")
        w("    }")
        w("  } catch (const std::runtime_error& fehler) {")
        w(f"    ctx.fuegeAusnahmeEin({cstr(r['feld'])}, intervall.firstState(), {cstr(r['fehlerId'])}, fehler);")
        w("  }")
        w("}")
        w("")
        return self.z


def erzeuge_regel_cpp(modul):
    z = []
    w = z.append
    w(f'#include "rules/generated/tavo_50_2015/R_{NS}.h"')
    w("")
    w("#include <stdexcept>")
    w("#include <string>")
    w("#include <vector>")
    w("")
    w('#include "rules/engine/RtIdentifierTemplate.h"')
    w('#include "rules/engine/VectorBuilder.h"')
    w(f'#include "rules/generated/tavo_50_2015/Meta_{NS}.h"')
    w('#include "rules/values/IterationCursor.h"')
    w('#include "rules/values/IterationInterval.h"')
    w('#include "rules/values/IterationState.h"')
    w('#include "rules/values/QORDate.h"')
    w('#include "rules/values/QORRationalNumber.h"')
    w('#include "rules/values/QORString.h"')
    w('#include "rules/values/RtInternalIdentifier.h"')
    w('#include "rules/values/Vergleich.h"')
    w("")
    w(f"namespace {NS} {{")
    w("")
    w(f"using namespace {RT};")
    w("")
    for name in modul.alle_regeln:
        if name in modul.regeln:
            z.extend(RegelSchreiber(modul.regeln[name]).schreibe())
    w(f"}}  // namespace {NS}")
    return datei("The rule functions, one per rule of the definition.", "\n".join(z))


# ---------------------------------------------------------------------------
# Partial-check checkers


def erzeuge_checker_h(modul):
    a, b = haelften(modul)
    return datei("Partial-check checkers of data kind \"50\", 2015: internal field number to the rules\n"
                 "// reported on that field, as compiled switch code.", f"""#pragma once

#include <vector>

#include "rules/engine/ITeilValidierungChecker.h"
#include "rules/engine/MainValidatorController.h"

namespace {NS} {{

class R_{NS};

// A checker bound to the rules object whose rules it runs (not owned).
class TVCheckGebunden_{NS} : public {RT}::ITeilValidierungChecker {{
 public:
  void setValidatorIntern(R_{NS}* regeln) {{ regeln_ = regeln; }}

 protected:
  R_{NS}* regeln_ = nullptr;
}};

class TVCheckFehler_{NS} : public TVCheckGebunden_{NS} {{
 public:
  void check({RT}::MainValidatorController& ctx, int feldnummer, const std::vector<long>& instanzIndex) override;
  void {a}({RT}::MainValidatorController& ctx, int feldnummer, const std::vector<long>& instanzIndex);
  void {b}({RT}::MainValidatorController& ctx, int feldnummer, const std::vector<long>& instanzIndex);
}};

class TVCheckHinweis_{NS} : public TVCheckGebunden_{NS} {{
 public:
  void check({RT}::MainValidatorController& ctx, int feldnummer, const std::vector<long>& instanzIndex) override;
}};

// The error rules of a field, then its hint rule.
class TVCheckAlle_{NS} : public {RT}::ITeilValidierungChecker {{
 public:
  void check({RT}::MainValidatorController& ctx, int feldnummer, const std::vector<long>& instanzIndex) override;

  TVCheckFehler_{NS} fehler;
  TVCheckHinweis_{NS} hinweis;
}};

// Runs before the real checker; this data kind has nothing to do there.
class TVCheckPreliminary_{NS} : public TVCheckGebunden_{NS} {{
 public:
  void check({RT}::MainValidatorController& ctx, int feldnummer, const std::vector<long>& instanzIndex) override;
}};

}}  // namespace {NS}
""")


def haelften(modul):
    trennung = modul.teilpruefung["trennung"]
    oben = modul.teilpruefung["obergrenze"]
    nummern = [nr for nr, _, _, _ in modul.fehler_dispatch]
    unten = [n for n in nummern if n <= trennung]
    drueber = [n for n in nummern if n > trennung]
    return (f"checkIntervall_{min(unten)}_{trennung}", f"checkIntervall_{min(drueber)}_{oben}")


def schalter_faelle(w, eintraege):
    w("  switch (feldnummer) {")
    for nr, feld, regeln, _ in eintraege:
        w(f"    case {nr}: {{  // {feld}")
        w("      auto start = ctx.startZeit();")
        for i, r in enumerate(regeln):
            if i:
                w("      start = ctx.startZeit();")
            w(f"      regeln_->{regel_funktion(r)}(ctx, instanzIndex);")
            w(f'      ctx.logRegelDauer("{r}", instanzIndex.at(0), start);')
        w("      return;")
        w("    }")
    w("    default:")
    w("      return;")
    w("  }")


def erzeuge_checker_cpp(modul):
    a, b = haelften(modul)
    trennung = modul.teilpruefung["trennung"]
    oben = modul.teilpruefung["obergrenze"]
    z = []
    w = z.append
    w(f'#include "rules/generated/tavo_50_2015/TVCheck_{NS}.h"')
    w("")
    w("#include <memory>")
    w("#include <stdexcept>")
    w("#include <string>")
    w("")
    w(f'#include "rules/generated/tavo_50_2015/Meta_{NS}.h"')
    w(f'#include "rules/generated/tavo_50_2015/R_{NS}.h"')
    w("")
    w(f"namespace {NS} {{")
    w("")
    w(f"using namespace {RT};")
    w("")
    w(f"void TVCheckFehler_{NS}::check(MainValidatorController& ctx, int feldnummer, "
      f"const std::vector<long>& instanzIndex) {{")
    w(f"  if (feldnummer <= {trennung}) {{")
    w(f"    {a}(ctx, feldnummer, instanzIndex);")
    w(f"  }} else if (feldnummer <= {oben}) {{")
    w(f"    {b}(ctx, feldnummer, instanzIndex);")
    w("  }")
    w("}")
    w("")
    for name, eintraege in ((a, [e for e in modul.fehler_dispatch if e[0] <= trennung]),
                            (b, [e for e in modul.fehler_dispatch if e[0] > trennung])):
        w(f"void TVCheckFehler_{NS}::{name}(MainValidatorController& ctx, int feldnummer, "
          f"const std::vector<long>& instanzIndex) {{")
        schalter_faelle(w, eintraege)
        w("}")
        w("")
    w(f"void TVCheckHinweis_{NS}::check(MainValidatorController& ctx, int feldnummer, "
      f"const std::vector<long>& instanzIndex) {{")
    schalter_faelle(w, modul.hinweis_dispatch)
    w("}")
    w("")
    w(f"void TVCheckAlle_{NS}::check(MainValidatorController& ctx, int feldnummer, "
      f"const std::vector<long>& instanzIndex) {{")
    w("  fehler.check(ctx, feldnummer, instanzIndex);")
    w("  hinweis.check(ctx, feldnummer, instanzIndex);")
    w("}")
    w("")
    w(f"void TVCheckPreliminary_{NS}::check(MainValidatorController&, int, const std::vector<long>&) {{}}")
    w("")
    w(f"void R_{NS}::check(MainValidatorController& ctx, const ValidierungsModus& modus,")
    w(f"                   const std::map<std::string, RtInternalIdentifier>& felder) {{")
    w("  std::unique_ptr<ITeilValidierungChecker> checker;")
    w("  const int regelart = modus.regelart;")
    w("  switch (regelart) {")
    w("    case 0: {")
    w(f"      auto fehler = std::make_unique<TVCheckFehler_{NS}>();")
    w("      fehler->setValidatorIntern(this);")
    w("      checker = std::move(fehler);")
    w("      break;")
    w("    }")
    w("    case 1: {")
    w(f"      auto hinweis = std::make_unique<TVCheckHinweis_{NS}>();")
    w("      hinweis->setValidatorIntern(this);")
    w("      checker = std::move(hinweis);")
    w("      break;")
    w("    }")
    w("    case 2: {")
    w(f"      auto alle = std::make_unique<TVCheckAlle_{NS}>();")
    w("      alle->fehler.setValidatorIntern(this);")
    w("      alle->hinweis.setValidatorIntern(this);")
    w("      checker = std::move(alle);")
    w("      break;")
    w("    }")
    w("    default:")
    w('      throw std::runtime_error("Regelart " + std::to_string(regelart) + " wird nicht unterstuetzt.");')
    w("  }")
    w(f"  TVCheckPreliminary_{NS} vorab;")
    w("  vorab.setValidatorIntern(this);")
    w("  const IMetaDataValidierung& metaValidierung = *meta_->getMetaDataValidierung();")
    w("  // The map orders the requested fields by the byte order of their names.")
    w("  for (ITeilValidierungChecker* lauf : {static_cast<ITeilValidierungChecker*>(&vorab), checker.get()}) {")
    w("    for (const auto& eintrag : felder) {")
    w("      const int feldnummer = metaValidierung.getInterneFeldnummer(eintrag.first);")
    w("      const std::vector<int>& indizes = eintrag.second.getIndizes();")
    w("      lauf->check(ctx, feldnummer, std::vector<long>(indizes.begin(), indizes.end()));")
    w("    }")
    w("  }")
    w("}")
    w("")
    w(f"}}  // namespace {NS}")
    return datei("Partial-check checkers and the partial rule run.", "\n".join(z))


# ---------------------------------------------------------------------------
# Validator facade


def erzeuge_validator_h(modul):
    return datei("The validator facade of data kind \"50\", 2015: the module's only entry for the plug-in.\n"
                 "// One instance per process; the meta data and the rules object are set up once, on\n"
                 "// the first checkAll, check or getMetaDaten (getWert never sets up).",
                 f"""#pragma once

#include <map>
#include <set>
#include <string>

#include <boost/any.hpp>
#include <boost/thread/once.hpp>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IQOValidator.h"

namespace {NS} {{

class Meta_{NS};
class R_{NS};

class QOValidator_{NS} : public {RT}::IQOValidator {{
 public:
  QOValidator_{NS}() = default;
  QOValidator_{NS}(const QOValidator_{NS}&) = delete;
  QOValidator_{NS}& operator=(const QOValidator_{NS}&) = delete;
  ~QOValidator_{NS}() override;

  void checkAll(const {RT}::IDaten& daten,
                const std::map<std::string, {RT}::IApplikationsBed*>& applikationsBedingungen,
                {RT}::IErgebnis& ergebnis, const {RT}::ValidierungsModus& modus,
                const {RT}::ILogger& logger) override;
  void check(const {RT}::IDaten& daten, const std::set<const {RT}::IIdentifier*>& felder,
             const std::map<std::string, {RT}::IApplikationsBed*>& applikationsBedingungen,
             {RT}::IErgebnis& ergebnis, const {RT}::ValidierungsModus& modus,
             const {RT}::ILogger& logger) override;
  const {RT}::IMetaDatenartVZApp* getMetaDaten() override;
  boost::any getWert(const std::string& schluessel) const override;

 private:
  void initOnce();
  void executeCheckAll(const {RT}::IDaten& daten,
                       const std::map<std::string, {RT}::IApplikationsBed*>& applikationsBedingungen,
                       {RT}::IErgebnis& ergebnis, const {RT}::ValidierungsModus& modus,
                       const {RT}::ILogger& logger);
  void executeCheck(const {RT}::IDaten& daten, const std::set<const {RT}::IIdentifier*>& felder,
                    const std::map<std::string, {RT}::IApplikationsBed*>& applikationsBedingungen,
                    {RT}::IErgebnis& ergebnis, const {RT}::ValidierungsModus& modus,
                    const {RT}::ILogger& logger);

  boost::once_flag once_ = BOOST_ONCE_INIT;
  const Meta_{NS}* meta_ = nullptr;
  const {RT}::IMetaDataValidierung* metaValidierung_ = nullptr;
  R_{NS}* regeln_ = nullptr;
}};

}}  // namespace {NS}
""")


def erzeuge_validator_cpp(modul):
    return datei("The validator facade of data kind \"50\", 2015.", f"""#include "rules/generated/tavo_50_2015/QOValidator_{NS}.h"

#include <exception>

#include "rules/engine/CheckCommand.h"
#include "rules/engine/ErgebnisWrapper.h"
#include "rules/generated/tavo_50_2015/Meta_{NS}.h"
#include "rules/generated/tavo_50_2015/R_{NS}.h"

namespace {NS} {{

using namespace {RT};

QOValidator_{NS}::~QOValidator_{NS}() {{
  // The meta data is a singleton of its own and may already be gone here.
  delete regeln_;
}}

void QOValidator_{NS}::initOnce() {{
  const Meta_{NS}* meta = dynamic_cast<const Meta_{NS}*>(Meta_{NS}::getInstance());
  meta_ = meta;
  metaValidierung_ = meta->getMetaDataValidierung();
  regeln_ = new R_{NS}(meta);
}}

const IMetaDatenartVZApp* QOValidator_{NS}::getMetaDaten() {{
  boost::call_once(once_, [this] {{ initOnce(); }});
  return meta_;
}}

boost::any QOValidator_{NS}::getWert(const std::string& schluessel) const {{
  return Meta_{NS}::getAppWert(schluessel);
}}

void QOValidator_{NS}::checkAll(const IDaten& daten, const std::map<std::string, IApplikationsBed*>& applikationsBedingungen,
                               IErgebnis& ergebnis, const ValidierungsModus& modus, const ILogger& logger) {{
  boost::call_once(once_, [this] {{ initOnce(); }});
  if (!logger.isDebugEnabled()) {{
    executeCheckAll(daten, applikationsBedingungen, ergebnis, modus, logger);
    return;
  }}
  // Debug level: record what reaches the sink and write the test case, also
  // when the run ends by an exception.
  ErgebnisWrapper wrapper(&ergebnis);
  const std::set<const IIdentifier*> keineFelder;
  try {{
    executeCheckAll(daten, applikationsBedingungen, wrapper, modus, logger);
  }} catch (...) {{
    schreibeTestfall(*metaValidierung_, keineFelder, applikationsBedingungen, daten, modus, logger, true,
                     wrapper.getEintraege());
    throw;
  }}
  schreibeTestfall(*metaValidierung_, keineFelder, applikationsBedingungen, daten, modus, logger, true,
                   wrapper.getEintraege());
}}

void QOValidator_{NS}::check(const IDaten& daten, const std::set<const IIdentifier*>& felder,
                            const std::map<std::string, IApplikationsBed*>& applikationsBedingungen, IErgebnis& ergebnis,
                            const ValidierungsModus& modus, const ILogger& logger) {{
  boost::call_once(once_, [this] {{ initOnce(); }});
  if (!logger.isDebugEnabled()) {{
    executeCheck(daten, felder, applikationsBedingungen, ergebnis, modus, logger);
    return;
  }}
  ErgebnisWrapper wrapper(&ergebnis);
  try {{
    executeCheck(daten, felder, applikationsBedingungen, wrapper, modus, logger);
  }} catch (...) {{
    schreibeTestfall(*metaValidierung_, felder, applikationsBedingungen, daten, modus, logger, false,
                     wrapper.getEintraege());
    throw;
  }}
  schreibeTestfall(*metaValidierung_, felder, applikationsBedingungen, daten, modus, logger, false,
                   wrapper.getEintraege());
}}

void QOValidator_{NS}::executeCheckAll(const IDaten& daten,
                                      const std::map<std::string, IApplikationsBed*>& applikationsBedingungen,
                                      IErgebnis& ergebnis, const ValidierungsModus& modus, const ILogger& logger) {{
  try {{
    ValidationCommand kommando(regeln_, modus, metaValidierung_, &logger);
    kommando.checkAll(&daten, applikationsBedingungen, &ergebnis);
  }} catch (const std::exception& fehler) {{
    if (logger.isErrorEnabled()) {{
      logger.error(std::string("Unerwarteter Fehler in Validator_{NS}::checkAll(): ") + fehler.what());
    }}
    throw;
  }} catch (...) {{
    if (logger.isErrorEnabled()) logger.error("Unbekannte exception in Validator_{NS}::checkAll().");
    throw;
  }}
}}

void QOValidator_{NS}::executeCheck(const IDaten& daten, const std::set<const IIdentifier*>& felder,
                                   const std::map<std::string, IApplikationsBed*>& applikationsBedingungen,
                                   IErgebnis& ergebnis, const ValidierungsModus& modus, const ILogger& logger) {{
  try {{
    ValidationCommand kommando(regeln_, modus, metaValidierung_, &logger);
    kommando.check(&daten, felder, applikationsBedingungen, &ergebnis);
  }} catch (const std::exception& fehler) {{
    if (logger.isErrorEnabled()) {{
      logger.error(std::string("Unerwarteter Fehler in Validator_{NS}::check(): ") + fehler.what());
    }}
    throw;
  }} catch (...) {{
    if (logger.isErrorEnabled()) logger.error("Unbekannte exception in Validator_{NS}::check().");
    throw;
  }}
}}

}}  // namespace {NS}
""")


# ---------------------------------------------------------------------------


def erzeuge(modul):
    return {
        "MetaTabellen_tavo_50_2015.h": erzeuge_tabellen_h(modul),
        "MetaTabellen_tavo_50_2015.cpp": erzeuge_tabellen_cpp(modul),
        f"Meta_{NS}.h": erzeuge_meta_h(modul),
        f"Meta_{NS}.cpp": erzeuge_meta_cpp(modul),
        f"R_{NS}.h": erzeuge_regeln_h(modul),
        f"R_{NS}_Laeufer.cpp": erzeuge_laeufer_cpp(modul),
        f"R_{NS}_Regeln.cpp": erzeuge_regel_cpp(modul),
        f"TVCheck_{NS}.h": erzeuge_checker_h(modul),
        f"TVCheck_{NS}.cpp": erzeuge_checker_cpp(modul),
        f"QOValidator_{NS}.h": erzeuge_validator_h(modul),
        f"QOValidator_{NS}.cpp": erzeuge_validator_cpp(modul),
    }


def schreibe(dateien, ziel):
    os.makedirs(ziel, exist_ok=True)
    for name, inhalt in dateien.items():
        with open(os.path.join(ziel, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(inhalt)
    for name in os.listdir(ziel):
        if name not in dateien and os.path.isfile(os.path.join(ziel, name)):
            os.remove(os.path.join(ziel, name))


def definition_fehlerhaft(pfad, meldung):
    """Reports a wrong definition in one line and gives its exit status."""
    zeile = " ".join(meldung.split())
    print(f"definition wrong: {pfad}: {zeile}", file=sys.stderr)
    return STATUS_DEFINITION_FEHLERHAFT


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--definition", default=DEFINITION)
    parser.add_argument("--ausgabe", default=AUSGABE, help="directory to write the module into")
    parser.add_argument("--vergleiche", metavar="DIR", help="generate into a temporary directory and compare with DIR")
    args = parser.parse_args()
    try:
        modul = lies_modul(args.definition)
        dateien = erzeuge(modul)
    except DefinitionsFehler as e:
        return definition_fehlerhaft(args.definition, str(e))
    except (OSError, UnicodeDecodeError) as e:
        return definition_fehlerhaft(args.definition, f"nicht lesbar: {e}")
    except Exception as e:  # noqa: BLE001 - a shape the checks above do not name
        return definition_fehlerhaft(args.definition, f"nicht erzeugbar ({type(e).__name__}: {e})")
    fehlend = [r for r in modul.alle_regeln if r not in modul.regeln]
    if args.vergleiche:
        if not os.path.isdir(args.vergleiche):
            print(f"generated module missing: {args.vergleiche} is no directory", file=sys.stderr)
            print("run tools/gen_tavo_50_2015.py and commit the result", file=sys.stderr)
            return STATUS_VERALTET
        with tempfile.TemporaryDirectory() as tmp:
            schreibe(dateien, tmp)
            vorhanden = sorted(n for n in os.listdir(args.vergleiche)
                               if os.path.isfile(os.path.join(args.vergleiche, n)))
            abweichend = [n for n in sorted(set(vorhanden) | set(dateien))
                          if n not in dateien or n not in vorhanden
                          or not filecmp.cmp(os.path.join(tmp, n), os.path.join(args.vergleiche, n), shallow=False)]
        if abweichend:
            print("generated module differs from its definition: " + ", ".join(abweichend), file=sys.stderr)
            print("run tools/gen_tavo_50_2015.py and commit the result", file=sys.stderr)
            return STATUS_VERALTET
        return 0
    schreibe(dateien, args.ausgabe)
    if fehlend:
        print(f"{len(fehlend)} of {len(modul.alle_regeln)} rules have no definition yet", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
