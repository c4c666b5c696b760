/*
 * Turns legal-form and religion keys into printable German texts and maps a religion field to its
 * free-text field. The lookups read constant tables: a plain array that is scanned for religions,
 * and maps held in function-local statics for the other two. A legal form or religion without a
 * text ends in the one shared text of schluesselUnbekannt(), while a Kennung without a free-text
 * field gives an empty string, so the caller has to handle the two kinds of miss differently. The
 * functions change no table and can be called in any order.
 */
#include "comp/tavoqor2/print/SchluesselTexte.h"

#include <map>

namespace tavo {
namespace print2 {

namespace {

// One religion key with its two wordings. frueheTexteAb limits the early wording alone; from 2012
// on religionText() takes ab2012 without looking at it.
struct ReligionZeile {
  // Compared as text, so the leading zero counts: "6" does not find the row "06".
  const char* schluessel;
  // With 2000, as for key "20", the year 1999 gives the unknown text and 2000 to 2011 give
  // vor2012.
  int frueheTexteAb;
  // Null for keys that start in 2012, such as "25": for 2011 they give the unknown text.
  const char* vor2012;
  // Null for keys that end with 2011: "06" is "evangelisch-uniert" for 2011 and the unknown text
  // for 2012.
  const char* ab2012;
};

// Key, first year of the early text (0: always), the text before 2012, the
// text from 2012; null where the key has no text.
const ReligionZeile kReligionen[] = {
    {"01", 0, "evangelisch-lutherisch", "Evangelisch-lutherisch"},
    {"02", 0, "evangelisch", "Evangelisch"},
    {"03", 0, "römisch-katholisch", "Römisch-katholisch"},
    {"04", 0, "altkatholisch", "Altkatholisch"},
    {"05", 0, "evangelisch-reformiert", "Evangelisch-reformiert"},
    {"06", 0, "evangelisch-uniert", nullptr},
    {"07", 0, "franz. reformiert", "Französisch-reformiert"},
    {"08", 0, "israelitisch", nullptr},
    {"09", 0, "jüdisch", nullptr},
    {"11", 0, "keine Religion", "nicht kirchensteuerpflichtig"},
    {"12", 0, "israelitisch-württembergisch", "Israelitische Religionsgemeinschaft Württemberg"},
    {"13", 0, "freireligiös - badisch", "Freireligiöse Landesgemeinde Baden"},
    {"14", 0, "freireligiös - Pfalz", "Freireligiöse Landesgemeinde Pfalz"},
    {"15", 0, "freireligiös - Mainz", "Freireligiöse Gemeinde Mainz"},
    {"16", 0, "freie Religionsgemeinschaft Alzey", "Freie Religionsgemeinschaft Alzey"},
    {"17", 0, "freireligiöse Gemeinde Offenbach", "Freireligiöse Gemeinde Offenbach"},
    {"18", 0, "israelitische Kultussteuer Frankfurt", "Jüdische Gemeinde Frankfurt (Hessen)"},
    {"19", 0, "israelitische Kultussteuer Land Hessen", "Jüdische Gemeinden im Landesverband Hessen"},
    {"20", 2000, "evangelisch-reformierte Kirche Bückeburg", "Evangelisch-reformierte Kirche Bückeburg"},
    {"21", 2000, "evangelisch-reformierte Kirche Stadthagen", "Evangelisch-reformierte Kirche Stadthagen"},
    {"22", 2000, "evangelisch-reformierte Gemeinde Göttingen", "Evangelisch-reformierte Gemeinde Göttingen"},
    {"23", 2000, "jüdische Gemeinde Hannover", "Jüdische Gemeinde Hannover"},
    {"24", 2006, "jüdische Gemeinde Hamburg", "Jüdische Gemeinde Hamburg"},
    {"25", 0, nullptr, "Israelitische Religionsgemeinschaft Baden"},
    {"26", 0, nullptr, "Landesverband der israelitischen Kultusgemeinden in Bayern"},
    {"27", 0, nullptr, "Jüdische Kultusgemeinden Bad Kreuznach und Koblenz"},
    {"28", 0, nullptr, "Israelitisch (Saarland)"},
    {"29", 0, nullptr, "Nordrhein-Westfalen: Israelitisch (jüdisch)"},
};

// The map is built on the first call and shared from then on; C++ guarantees that this happens
// once even with several threads. The keys have gaps, for example 17, 18 and 30, so a lookup must
// be ready for a miss.
const std::map<int, std::string>& rechtsformen() {
  static const std::map<int, std::string> tabelle{
      {11, "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
      {12,
       "Sonstige(r) Einzelgewerbetreibende(r) (außer Hausgewerbetreibende oder gleichgestellte Person nach "
       "dem Heimarbeitergesetz)"},
      {13, "Land- oder Forstwirt"},
      {14, "Angehörige(r) der freien Berufe"},
      {15, "Sonstige selbstständig tätige Person"},
      {16, "Person mit Beteiligungen an gewerbl. Personengesellschaften"},
      {19, "Sonstige natürliche Person"},
      {20, "Atypische stille Gesellschaft"},
      {21, "Offene Handelsgesellschaft"},
      {22, "Kommanditgesellschaft"},
      {23, "GmbH u. Co. KG"},
      {24, "GmbH u. Co. OHG"},
      {25, "Aktiengesellschaft u. Co. KG"},
      {26, "Aktiengesellschaft u. Co. OHG"},
      {27, "Gesellschaft des bürgerlichen Rechts"},
      {28, "Europäische wirtschaftliche Interessenvereinigung"},
      {29, "Sonstige Personengesellschaft (z.B. Grundstücksgemeinschaft o.Ä.)"},
      {31, "Aktiengesellschaft"},
      {32, "Kommanditgesellschaft auf Aktien"},
      {33, "Kolonialgesellschaft"},
      {34, "Bergrechtliche Gewerkschaft"},
      {35, "Gesellschaft mit beschränkter Haftung"},
      {36, "Europäische Aktiengesellschaft"},
      {37, "Unternehmergesellschaft (haftungsbeschränkt)"},
      {39, "Sonstige Kapitalgesellschaft"},
      {41, "Kreditgenossenschaft, die Kredite ausschließlich an ihre Mitglieder gewährt"},
      {42,
       "Zentralkasse, die Kredite ausschließlich an ihre Mitglieder gewährt und sich auf genossenschaftl. "
       "Aufgaben beschränkt"},
      {43, "Landwirtschaftl. Nutzungs- oder Verwaltungsgenossenschaft"},
      {44, "Realgemeinde"},
      {45, "SCE Europäische Genossenschaft"},
      {49, "Andere Erwerbs- oder Wirtschaftsgenossenschaft"},
      {51, "Versicherungsverein auf Gegenseitigkeit"},
      {59, "Sonstige juristische Person des privaten Rechts"},
      {61, "Nichtrechtsfähiger Verein, Anstalt, Stiftung oder anderes Zweckvermögen"},
      {71, "Staatsbank"},
      {72, "Öffentliche oder unter Staatsaufsicht stehende Sparkasse"},
      {73, "Sonstige Kreditanstalt des öffentlichen Rechts"},
      {74, "Öffentl.-rechtl. Versorgungs-, Verkehrs- oder Hafenbetrieb"},
      {79, "Sonstiger Betrieb gewerblicher Art von jur. Personen des öffentlichen Rechts"},
      {81, "Gebietskörperschaft"},
      {82, "Öffentl.-rechtl. Religionsgemeinschaft"},
      {83, "Sonstige juristische Personen des öffentlichen Rechts"},
      {91, "Ausländische Körperschaft"},
      {92, "Ausländische Personengesellschaft"},
      {99, "Sonstige ausländische Rechtsform"},
  };
  return tabelle;
}

}  // namespace

// A function-local static instead of a global object, so the text exists whenever it is asked for,
// even while other source files still initialise their own statics. Callers get a reference and
// must not expect a fresh copy.
const std::string& schluesselUnbekannt() {
  static const std::string text("Schlüssel unbekannt");
  return text;
}

// Takes the key as a number, so a key read from text has to be parsed first. 35 gives the GmbH
// text; 30, 0 or a negative key give the unknown text.
std::string rechtsformText(int schluessel) {
  const auto& tabelle = rechtsformen();
  auto it = tabelle.find(schluessel);
  // Both branches are lvalues of the same const string type, so the text is copied once, into the
  // result.
  return it == tabelle.end() ? schluesselUnbekannt() : it->second;
}

// Scans for the exact key and lets its row decide alone, since no key occurs twice. Key "24" shows
// the three outcomes: 2005 gives the unknown text, 2006 to 2011 "jüdische Gemeinde Hamburg", 2012
// and later "Jüdische Gemeinde Hamburg".
std::string religionText(const std::string& schluessel, int veranlagungszeitraum) {
  for (const ReligionZeile& z : kReligionen) {
    // A std::string on the left makes this a comparison of characters, not of pointers.
    if (schluessel != z.schluessel) continue;
    // The test for 2012 must come first: a later year also satisfies the second test, and would
    // then get the early wording.
    const char* text = veranlagungszeitraum >= 2012              ? z.ab2012
                       : veranlagungszeitraum >= z.frueheTexteAb ? z.vor2012
                                                                 : nullptr;
    // The null test has to precede the conversion, because building a std::string from a null
    // pointer is undefined.
    return text != nullptr ? std::string(text) : schluesselUnbekannt();
  }
  // Reached for keys without a row, which includes "10" and the empty key.
  return schluesselUnbekannt();
}

// In the table the target Kennung is 20 higher than the source, as in "0100410" and "0100430".
// Adding 20 could still not replace it, since "0100403" to "0100409" have no entry and must give
// the empty string.
std::string freieReligionKennung(const std::string& kennung) {
  // The religion fields whose key "10" (other religion) has a free-text field.
  static const std::map<std::string, std::string> tabelle{
      {"0100402", "0100422"}, {"0100410", "0100430"}, {"0100411", "0100431"}, {"0100412", "0100432"},
      {"0100413", "0100433"}, {"0100414", "0100434"}, {"0100415", "0100435"}, {"0100416", "0100436"},
      {"0100417", "0100437"}, {"0100418", "0100438"}, {"0100419", "0100439"}, {"0100420", "0100440"},
      {"0100421", "0100441"}, {"0101002", "0101022"}, {"0101010", "0101030"}, {"0101011", "0101031"},
      {"0101012", "0101032"}, {"0101013", "0101033"}, {"0101014", "0101034"}, {"0101015", "0101035"},
      {"0101016", "0101036"}, {"0101017", "0101037"}, {"0101018", "0101038"}, {"0101019", "0101039"},
      {"0101020", "0101040"}, {"0101021", "0101041"},
  };
  auto it = tabelle.find(kennung);
  return it == tabelle.end() ? std::string() : it->second;
}

}  // namespace print2
}  // namespace tavo
