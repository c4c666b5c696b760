/*
 * Answers questions about tax numbers and tax offices from constant tables. Questions keyed by a
 * state prefix go through findeLand, those keyed by an office number through findeFinanzamt; both
 * give null for an unknown key, and the methods turn that null into their own answer, such as
 * false, 1, an empty string or a null object. The formatting and check-digit objects are thin
 * views that refer to a table row, so a state is added by adding its row.
 */
#include "host/TabellenHostServices.h"

#include <cstring>

namespace tavo {
namespace plugin2 {
namespace iface {

namespace {

// One row per state. praefixVon and praefixBis are both inclusive, so a state with a single prefix
// repeats it, as SH does with 21 and 21. The three lengths count digits on the screen without the
// check digit: BY has 3 + 3 + 4, and the check digit makes 11.
struct Land {
  int praefixVon;
  int praefixBis;
  const char* id;
  int laengeFinanzamt;
  int laengeBezirk;
  int laengeUnterscheidungsnummer;
  const char* praefix;
  const char* trenner1;
  const char* trenner2;
  const char* trenner3;
  const char* verfahren;
  int faktoren[12];
  int summanden[12];
  const char* negativmuster;  // a stored number this state never issues
};

// The check digit is one digit in every state, so its length is 1.
constexpr int kLaengePruefziffer = 1;

// The patterns cover 13 stored digits and reject a distinguishing number of zeros, so their run of
// zeros must be as long as laengeUnterscheidungsnummer: 8 + 4 + 1 digits for BY, 9 + 3 + 1 for NW.
// Factors and summands stand for the first 12 digits, from the left. The prefix ranges must not
// overlap, since the first match wins.
const Land kLaender[] = {
    {91,
     92,
     "BY",
     3,
     3,
     4,
     "",
     "/",
     "/",
     "",
     "2er-Verfahren",
     {0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2},
     {0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1},
     "[0-9]{8}0000[0-9]"},
    {51,
     55,
     "NW",
     3,
     4,
     3,
     "",
     "/",
     "/",
     "",
     "11er-Verfahren-NRW",
     {0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "[0-9]{9}000[0-9]"},
    {26,
     27,
     "HE",
     2,
     3,
     4,
     "0",
     " ",
     " ",
     "",
     "11er-Verfahren",
     {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "[0-9]{8}0000[0-9]"},
    {21,
     21,
     "SH",
     2,
     3,
     4,
     "",
     "/",
     "/",
     "",
     "modifiziertes 11er-Verfahren",
     {0, 0, 2, 1, 0, 2, 1, 2, 1, 2, 1, 2},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "[0-9]{8}0000[0-9]"},
};

// An office and the address lines given out for it. The number is the four-digit one whose first
// two digits are the state prefix, as 91 in 9198.
struct Finanzamt {
  int nummer;
  const char* name;
  const char* strasse;
  const char* ort;
};

// The lookup compares for equality only, so the order of the rows is free, but a second row with
// the same number would never be found.
const Finanzamt kFinanzaemter[] = {
    {9101, "Finanzamt Altstadt", "Am Kornmarkt 4", "80001 Altstadt"},
    {9181, "Finanzamt Bergheim", "Seestrasse 12", "82001 Bergheim"},
    {9198, "Finanzamt Musterstadt-Nord", "Nordring 3", "81001 Musterstadt"},
    {9201, "Finanzamt Talhausen", "Bahnhofplatz 1", "90001 Talhausen"},
    {5101, "Finanzamt Rheinfeld", "Hafenstrasse 20", "40001 Rheinfeld"},
    {5133, "Finanzamt Ostwald", "Lindenallee 7", "44001 Ostwald"},
    {2601, "Finanzamt Lahnstein-Sued", "Marktgasse 9", "35001 Lahnstein"},
    {2613, "Finanzamt Auental", "Wiesenweg 2", "60001 Auental"},
    {2101, "Finanzamt Kuestenort", "Deichstrasse 5", "24001 Kuestenort"},
    {2129, "Finanzamt Moorbach", "Torfweg 11", "25001 Moorbach"},
};

// Greece stands here as EL and the United Kingdom as GB; GR and UK are therefore refused.
const char* const kLaenderkuerzel[] = {"AT", "BE", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "EL", "ES",
                                       "FI", "FR", "GB", "HR", "HU", "IE", "IS", "IT", "LI", "LT", "LU",
                                       "LV", "MT", "NL", "NO", "PL", "PT", "RO", "SE", "SI", "SK", "US"};

// Tests each range in table order. For 53 the BY row fails because 53 is below 91, and the NW row
// matches because 53 lies within 51 to 55.
const Land* findeLand(int praefix) {
  for (const Land& l : kLaender) {
    if (praefix >= l.praefixVon && praefix <= l.praefixBis) return &l;
  }
  return nullptr;
}

const Finanzamt* findeFinanzamt(int nummer) {
  for (const Finanzamt& f : kFinanzaemter) {
    if (f.nummer == nummer) return &f;
  }
  return nullptr;
}

// Holds no copy of the row. The reference stays valid for as long as the caller keeps the object,
// because kLaender has static storage.
class Formatierung : public IHostFormatierung {
 public:
  explicit Formatierung(const Land& land) : land_(land) {}
  int getLaengeBezirk() const override { return land_.laengeBezirk; }
  int getLaengeFinanzamt() const override { return land_.laengeFinanzamt; }
  int getLaengeUnterscheidungsnummer() const override { return land_.laengeUnterscheidungsnummer; }
  // Gives the length of the check digit, 1 for each state, and not the sum of the other lengths.
  int getLaengeGesamt() const override { return kLaengePruefziffer; }
  std::string getPraefix() const override { return land_.praefix; }
  std::string getTrenner1() const override { return land_.trenner1; }
  std::string getTrenner2() const override { return land_.trenner2; }
  std::string getTrenner3() const override { return land_.trenner3; }

 private:
  const Land& land_;
};

class Verfahren : public IHostPruefziffernverfahren {
 public:
  explicit Verfahren(const Land& land) : land_(land) {}
  std::string getName() const override { return land_.verfahren; }
  // Copies the whole array, so the vector has 12 entries even where leading factors are 0, and
  // each factor keeps its digit position.
  std::vector<int> getFaktoren() const override {
    return std::vector<int>(std::begin(land_.faktoren), std::end(land_.faktoren));
  }
  std::vector<int> getSummanden() const override {
    return std::vector<int>(std::begin(land_.summanden), std::end(land_.summanden));
  }

 private:
  const Land& land_;
};

}  // namespace

IHostFormatierung* TabellenHostServices::getFormatierung(int land) {
  const Land* l = findeLand(land);
  return l != nullptr ? new Formatierung(*l) : nullptr;
}

bool TabellenHostServices::istFinanzamtBekannt(int finanzamt) { return findeFinanzamt(finanzamt) != nullptr; }

IHostPruefziffernverfahren* TabellenHostServices::getPruefziffernverfahren(int land, int, int) {
  const Land* l = findeLand(land);
  return l != nullptr ? new Verfahren(*l) : nullptr;
}

int TabellenHostServices::getFinanzamtAdresse(const std::string& finanzamt, std::string& zeile4,
                                              std::string& unbenutzt, std::string& zeile1,
                                              std::string& zeile2, std::string& zeile3, int) {
  // All five lines are emptied first, so a failed lookup leaves no earlier address behind. zeile4
  // and unbenutzt stay empty on success too.
  zeile1.clear();
  zeile2.clear();
  zeile3.clear();
  zeile4.clear();
  unbenutzt.clear();
  const Finanzamt* f = nullptr;
  // Four plain digits are required before std::stoi runs, so it can neither throw nor accept a
  // sign or blanks. "9198" becomes 9198 and is found; "919" and "91 8" go straight to the answer
  // 1.
  if (finanzamt.size() == 4 && finanzamt.find_first_not_of("0123456789") == std::string::npos) {
    f = findeFinanzamt(std::stoi(finanzamt));
  }
  if (f == nullptr) return 1;
  zeile1 = f->name;
  zeile2 = f->strasse;
  zeile3 = f->ort;
  return 0;
}

std::string TabellenHostServices::getLandId(int praefix) {
  const Land* l = findeLand(praefix);
  return l != nullptr ? l->id : "";
}

// One pattern for a known state, and an empty list for an unknown prefix.
std::vector<std::string> TabellenHostServices::getNegativmuster(int land) {
  const Land* l = findeLand(land);
  if (l == nullptr) return {};
  return {l->negativmuster};
}

// Compares exactly, including case: "DE" is accepted, "de" and the empty string are not.
bool TabellenHostServices::istGueltigesLaenderkuerzel(const std::string& kuerzel) {
  for (const char* k : kLaenderkuerzel) {
    if (kuerzel == k) return true;
  }
  return false;
}

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
