/*
 * Checks a field value against one predefined field type and answers 0 for a valid value or an
 * error code for the first rule it breaks. A caller finds a verifier by type name through a static
 * table whose entries lead to shared singletons, then calls verifiziere on it. A verifier
 * typically tests length and form with a pattern first, then country tables, then a check digit,
 * so the order of the tests decides which code a doubly wrong value gets. The later steps index
 * characters and subtract '0', which relies on the pattern having passed before. The verifiers
 * implemented here ignore the tax-office argument and keep their compiled patterns in
 * function-local statics, built on the first call.
 */
#include "rules/values/FeldtypVerifier.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "rules/values/IFeldtypVordefiniertFehlerIds.h"
#include "rules/values/IFormaleFehlerConstants.h"
#include "rules/values/Pattern.h"
#include "rules/values/Pruefziffer11_10.h"
#include "rules/values/SteuernummerVerifier.h"
#include "rules/values/UstIdNrValidator.h"

namespace briselrules_35_0 {

using E = IFeldtypVordefiniertFehlerIds;

namespace {

// Many patterns below carry no anchors, so rejecting trailing characters rests on matches()
// covering the whole value rather than finding a part of it.
bool passt(const Pattern& muster, const std::string& wert) {
  Matcher m(wert, muster);
  return m.matches();
}

// Sorted by country code (byte order).
const char* const kBicLaender[] = {
    "AT", "BE", "BG", "BL", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GF",
    "GI", "GP", "GR", "HR", "HU", "IE", "IS", "IT", "LI", "LT", "LU", "LV", "MC", "MF", "MQ",
    "MT", "NL", "NO", "PL", "PM", "PT", "RE", "RO", "SE", "SI", "SK", "SM", "YT",
};

// A country code as search key and the complete form of that country's IBAN. The form also fixes
// the total length: DE has 2 letters, 2 check digits, 8 and 10 digits, 22 characters in all. A new
// entry must keep the byte order of the codes, because the table is searched by bisection.
struct IbanLayout {
  const char* land;
  const char* muster;
};

// Sorted by country code (byte order).
const IbanLayout kIbanLayouts[] = {
    {"AT", "AT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"BE", "BE[0-9]{2}[0-9]{3}[0-9]{7}[0-9]{2}"},
    {"BG", "BG[0-9]{2}[A-Z]{4}[0-9]{4}[0-9]{2}[a-zA-Z0-9]{8}"},
    {"CH", "CH[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"CY", "CY[0-9]{2}[0-9]{3}[0-9]{5}[a-zA-Z0-9]{16}"},
    {"CZ", "CZ[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"DE", "DE[0-9]{2}[0-9]{8}[0-9]{10}"},
    {"DK", "DK[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"EE", "EE[0-9]{2}[0-9]{2}[0-9]{2}[0-9]{11}[0-9]{1}"},
    {"ES", "ES[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{1}[0-9]{1}[0-9]{10}"},
    {"FI", "FI[0-9]{2}[0-9]{6}[0-9]{7}[0-9]{1}"},
    {"FR", "FR[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"GB", "GB[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"GI", "GI[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{15}"},
    {"GR", "GR[0-9]{2}[0-9]{3}[0-9]{4}[a-zA-Z0-9]{16}"},
    {"HR", "HR[0-9]{2}[0-9]{7}[0-9]{10}"},
    {"HU", "HU[0-9]{2}[0-9]{3}[0-9]{4}[0-9]{1}[0-9]{15}[0-9]{1}"},
    {"IE", "IE[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"IS", "IS[0-9]{2}[0-9]{4}[0-9]{2}[0-9]{6}[0-9]{10}"},
    {"IT", "IT[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LI", "LI[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LT", "LT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"LU", "LU[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}"},
    {"LV", "LV[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{13}"},
    {"MC", "MC[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"MT", "MT[0-9]{2}[A-Z]{4}[0-9]{5}[a-zA-Z0-9]{18}"},
    {"NL", "NL[0-9]{2}[A-Z]{4}[0-9]{10}"},
    {"NO", "NO[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{1}"},
    {"PL", "PL[0-9]{2}[0-9]{8}[0-9]{16}"},
    {"PT", "PT[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}"},
    {"RO", "RO[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}"},
    {"SE", "SE[0-9]{2}[0-9]{3}[0-9]{16}[0-9]{1}"},
    {"SI", "SI[0-9]{2}[0-9]{5}[0-9]{8}[0-9]{2}"},
    {"SK", "SK[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"SM", "SM[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
};

// ISO 3166-1 numeric codes, plus 530 (the withdrawn code of the Netherlands
// Antilles, still found on older registrations).
const char* const kIsoLaendercodes[] = {
    "004", "008", "010", "012", "016", "020", "024", "028", "031", "032", "036", "040", "044", "048", "050",
    "051", "052", "056", "060", "064", "068", "070", "072", "074", "076", "084", "086", "090", "092", "096",
    "100", "104", "108", "112", "116", "120", "124", "132", "136", "140", "144", "148", "152", "156", "158",
    "162", "166", "170", "174", "175", "178", "180", "184", "188", "191", "192", "196", "203", "204", "208",
    "212", "214", "218", "222", "226", "231", "232", "233", "234", "238", "239", "242", "246", "248", "250",
    "254", "258", "260", "262", "266", "268", "270", "275", "276", "288", "292", "296", "300", "304", "308",
    "312", "316", "320", "324", "328", "332", "334", "336", "340", "344", "348", "352", "356", "360", "364",
    "368", "372", "376", "380", "384", "388", "392", "398", "400", "404", "408", "410", "414", "417", "418",
    "422", "426", "428", "430", "434", "438", "440", "442", "446", "450", "454", "458", "462", "466", "470",
    "474", "478", "480", "484", "492", "496", "498", "499", "500", "504", "508", "512", "516", "520", "524",
    "528", "530", "531", "533", "534", "535", "540", "548", "554", "558", "562", "566", "570", "574", "578",
    "580", "581", "583", "584", "585", "586", "591", "598", "600", "604", "608", "612", "616", "620", "624",
    "626", "630", "634", "638", "642", "643", "646", "652", "654", "659", "660", "662", "663", "666", "670",
    "674", "678", "682", "686", "688", "690", "694", "702", "703", "704", "705", "706", "710", "716", "724",
    "728", "729", "732", "740", "744", "748", "752", "756", "760", "762", "764", "768", "772", "776", "780",
    "784", "788", "792", "795", "796", "798", "800", "804", "807", "818", "826", "831", "832", "833", "834",
    "840", "850", "854", "858", "860", "862", "876", "882", "887", "894",
};

// Compares the characters, not the pointers. The sorted tables and their searches must share this
// order; an entry out of place could be missed.
bool kleiner(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// Value of an IBAN character in the MOD 97 digit text, or -1.
int ibanWert(char c) {
  // Lower-case letters count like upper-case ones, since several country forms admit both: 'D' and
  // 'd' both give 13.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

// ISO 7064 MOD 97-10 over the rearranged IBAN (letters count as 10 to 35),
// one digit at a time: the remainder stays below 97, so every step fits an
// int, and the result is that of the whole digit text.
bool ibanPruefsummeStimmt(const std::string& iban) {
  // An empty text leaves the remainder at 0 and therefore fails, without the modulo by n ever
  // being evaluated.
  int r = 0;
  const std::size_t n = iban.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Starting at index 4 and wrapping around reads the account part first and the country code
    // and check digits last, without building a rearranged copy. With 22 characters, k = 18 gives
    // (18 + 4) % 22 = 0, the first letter of the country.
    const int w = ibanWert(iban[(k + 4) % n]);
    if (w < 0) return false;
    // A letter stands for two decimal digits, so the remainder moves up by two places instead of
    // one. From r = 5, the letter D gives (5 * 100 + 13) % 97 = 28, while the digit 7 gives (5 *
    // 10 + 7) % 97 = 57. The largest intermediate value is 96 * 100 + 35 = 9635.
    r = (r * (w < 10 ? 10 : 100) + w) % 97;
  }
  return r == 1;
}

// The country layouts, compiled once, in the order of kIbanLayouts.
const Pattern& ibanLaenderform(std::size_t index) {
  // All forms are compiled together on the first call, and the language guarantees that concurrent
  // first calls initialise the vector once. It is not changed afterwards, so returned references
  // stay valid. The index is not range-checked and must be a position in kIbanLayouts.
  static const std::vector<Pattern> formen = [] {
    std::vector<Pattern> v;
    v.reserve(std::size(kIbanLayouts));
    for (const IbanLayout& layout : kIbanLayouts) v.emplace_back(layout.muster, true);
    return v;
  }();
  return formen[index];
}

}  // namespace

// Defines getInstance for one class with a function-local static, so the instance is built on
// first use and shared from then on. A class listed below must declare a matching static
// getInstance.
#define BRISEL_SINGLETON(Klasse)        \
  const Klasse& Klasse::getInstance() { \
    static const Klasse instanz;        \
    return instanz;                     \
  }

BRISEL_SINGLETON(IdNrVerifier)
BRISEL_SINGLETON(UStIdNrVerifier)
BRISEL_SINGLETON(EMailVerifier)
BRISEL_SINGLETON(IBANVerifier)
BRISEL_SINGLETON(BICVerifier)
BRISEL_SINGLETON(DatumMMJJVerifier)
BRISEL_SINGLETON(DatumTTMMJJVerifier)
BRISEL_SINGLETON(DeutscheUStIdNrVerifier)
BRISEL_SINGLETON(VerfahrenskennungVerifier)
BRISEL_SINGLETON(RegistrierungsnummerVerifier)
BRISEL_SINGLETON(FAMKASchluesselVerifier)
BRISEL_SINGLETON(FAMKASchluesselNumerischVerifier)

#undef BRISEL_SINGLETON

int IdNrVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const Pattern elfZiffern("[0-9]{11}", true);
  // Length is counted in bytes and tested before the form, so a value that is both too short and
  // contains letters gets the length code.
  if (wert.size() != 11) return E::kIdNummer3;
  if (!passt(elfZiffern, wert)) return E::kIdNummer1;
  // Only the first ten digits are counted; the eleventh is the check digit. The pattern has
  // already ensured digits, which keeps the array index within 0 to 9.
  int haeufigkeit[10] = {};
  for (std::size_t i = 0; i < 10; ++i) ++haeufigkeit[wert[i] - '0'];
  int wiederholt = 0;
  for (int h : haeufigkeit) {
    // Exactly one digit must occur twice or three times among the ten. "1123456789" passes with
    // only the 1 repeated; "0123456789" fails because nothing repeats, "1122345678" because two
    // digits do, and "1111234567" here, because the 1 occurs four times.
    if (h >= 4) return E::kIdNummer2;
    if (h >= 2) ++wiederholt;
  }
  if (wiederholt != 1) return E::kIdNummer2;
  return pruefePruefziffer11_10(wert) ? 0 : E::kIdNummer4;
}

int UStIdNrVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  // The country prefix must be upper case, while letters after it may have either case.
  static const Pattern form("[A-Z]{2}[a-zA-Z0-9]*", true);
  if (!passt(form, wert)) return E::kUstIdNrFormat;
  const std::string land = wert.substr(0, 2);
  const std::string rest = wert.substr(2);
  if (land == "DE") {
    // Germany has its own code for a wrong length; other countries share the limits of 5 to 12
    // characters after the prefix. The length is judged before the country is looked up, so a
    // short number under an unknown prefix is reported as too short.
    if (rest.size() != 9) return E::kUstIdNrLaengeDeutschland;
  } else {
    if (rest.size() < 5) return E::kUstIdNrZuKurz;
    if (rest.size() > 12) return E::kUstIdNrZuLang;
  }
  const IUstIdNrValidator* validator = findUstIdNrValidator(land);
  // A prefix without a validator gives the same code as a number its validator rejects. The null
  // test must stay in front of the call.
  return validator != nullptr && validator->istGueltig(rest) ? 0 : E::kUstIdNrUngueltig;
}

int DeutscheUStIdNrVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const Pattern form("[1-9]{1}[0-9]{8}", true);
  // The value is the number without its "DE" prefix, nine characters, just as UStIdNrVerifier
  // passes the rest of a German number to the same validator.
  if (wert.size() != 9) return E::kDeutscheUstIdNrLaenge;
  // This code covers every breach of the form, not only a leading zero: "012345678" and
  // "12345678A" both get it.
  if (!passt(form, wert)) return E::kDeutscheUstIdNrErsteZiffer;
  const IUstIdNrValidator* validator = findUstIdNrValidator("DE");
  return validator != nullptr && validator->istGueltig(wert) ? 0 : E::kDeutscheUstIdNrUngueltig;
}

int EMailVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const Pattern form(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,13}$)", true);
  return passt(form, wert) ? 0 : E::kEmailUngueltig;
}

int IBANVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  // A coarse form that tells a malformed value from one with an unknown country. It admits a
  // lower-case country code, but the table holds upper-case codes only, so "de..." passes here and
  // then gets the country code error.
  static const Pattern form("([a-zA-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}", true);
  Matcher m(wert, form);
  if (!m.matches()) return E::kIbanFormat;
  const std::string land = m.group(1);
  // The search key needs only the country, as the comparison never reads muster. It borrows the
  // characters of land, which must therefore outlive the search. An empty range means that the
  // country is not listed.
  const auto bereich =
      std::equal_range(std::begin(kIbanLayouts), std::end(kIbanLayouts), IbanLayout{land.c_str(), nullptr},
                       [](const IbanLayout& a, const IbanLayout& b) { return kleiner(a.land, b.land); });
  if (bereich.first == bereich.second) return E::kIbanLaendercode;
  const auto index = static_cast<std::size_t>(bereich.first - std::begin(kIbanLayouts));
  // The position in kIbanLayouts is also the index of the compiled form, so both must keep the
  // same order. The checksum comes last and sees only letters and digits.
  if (!passt(ibanLaenderform(index), wert)) return E::kIbanLaenderformat;
  return ibanPruefsummeStimmt(wert) ? 0 : E::kIbanPruefziffer;
}

int BICVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  // Eight characters, or eleven with the optional last group. The country is the fifth and sixth
  // character and, as with the IBAN, is found only in upper case.
  static const Pattern form("[a-zA-Z]{4}([a-zA-Z]{2})[0-9a-zA-Z]{2}([0-9a-zA-Z]{3})?", true);
  Matcher m(wert, form);
  if (!m.matches()) return E::kBicFormat;
  const std::string land = m.group(1);
  return std::binary_search(std::begin(kBicLaender), std::end(kBicLaender), land.c_str(), kleiner)
             ? 0
             : E::kBicLaendercode;
}

int DatumMMJJVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const Pattern form(R"(^[0-1][0-9]\.[0-9]{2}$)", true);
  if (!passt(form, wert)) return E::kDatumUngueltig;
  // The pattern still lets through month 00 and months 13 to 19, which are refused here: "00.15"
  // by the first test, "13.15" by the second.
  if (wert.compare(0, 2, "00") == 0 || (wert[0] == '1' && wert[1] > '2')) return E::kDatumUngueltig;
  return 0;
}

int DatumTTMMJJVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const Pattern form(R"(^[0-3][0-9]\.[0-1][0-9]\.[0-9]{2}$)", true);
  if (!passt(form, wert)) return E::kDatumUngueltig;
  const std::string tag = wert.substr(0, 2);
  const std::string monat = wert.substr(3, 2);
  // The year has two digits and no century, so the leap-year test below is plain divisibility by
  // four: "29.02.16" is valid, "29.02.15" is not, and year 00 counts as a leap year.
  const int jahr = (wert[6] - '0') * 10 + (wert[7] - '0');
  if (tag == "00") return E::kDatumUngueltig;
  if (monat == "02") {
    // Days 30 to 39 are refused in any February; the next test refuses day 29 outside leap years.
    if (tag[0] > '2') return E::kDatumUngueltig;
    if (tag[0] == '2' && tag[1] > '8' && jahr % 4 != 0) return E::kDatumUngueltig;
  } else if (std::string("04,06,09,11").find(monat) != std::string::npos) {
    if (tag[0] == '3' && tag != "30") return E::kDatumUngueltig;
  } else if (tag[0] == '3' && tag != "30" && tag != "31") {
    return E::kDatumUngueltig;
  }
  // Impossible months such as 00 or 13 went through the branch for 31-day months above, so
  // "15.13.20" is refused only here.
  if (monat == "00" || (monat[0] == '1' && monat[1] > '2')) return E::kDatumUngueltig;
  return 0;
}

int VerfahrenskennungVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const Pattern form("[1-9]{1}[0-9]{10}", true);
  // Same order as for the IDNr: a wrong length is reported first, then a form that also excludes a
  // leading zero, then the check digit.
  if (wert.size() != 11) return E::kVerfahrenskennungLaenge;
  if (!passt(form, wert)) return E::kVerfahrenskennungErsteZiffer;
  return pruefePruefziffer11_10(wert) ? 0 : E::kVerfahrenskennungUngueltig;
}

RegistrierungsnummerVerifier::RegistrierungsnummerVerifier()
    : laendercodes_(std::begin(kIsoLaendercodes), std::end(kIsoLaendercodes)) {}

int RegistrierungsnummerVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const Pattern form("EU[0-9]{9}", true);
  if (wert.size() != 11) return E::kRegistrierungsnummerLaenge;
  if (!passt(form, wert)) return E::kRegistrierungsnummerZiffern;
  if (laendercodes_.count(wert.substr(2, 3)) == 0) return E::kRegistrierungsnummerUngueltig1;
  int s = 0;
  // The eight digits after "EU" are weighted 8 down to 1, and the last character is compared with
  // the sum modulo 11. For "EU276000002" the sum is 2 * 8 + 7 * 7 + 6 * 6 = 101, the remainder is
  // 2, and the last digit agrees.
  for (std::size_t i = 2; i <= 9; ++i) s += (wert[i] - '0') * static_cast<int>(10 - i);
  int r = s % 11;
  if (r == 10) r = 1;
  return r == wert[10] - '0' ? 0 : E::kRegistrierungsnummerUngueltig2;
}

int FAMKASchluesselVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const Pattern form("FK[0-9]{9}", true);
  if (!passt(form, wert)) return E::kFamkaSchluesselFormat;
  // "FK" is cut off because the check digit covers the nine digits alone; the numeric variant
  // below therefore accepts the same digits without the prefix.
  return pruefePruefziffer11_10(wert.substr(2)) ? 0 : E::kFamkaSchluesselUngueltig;
}

int FAMKASchluesselNumerischVerifier::verifiziere(const std::string& wert,
                                                  const IDefdatenSteuernummer*) const {
  static const Pattern form("[0-9]{9}", true);
  if (!passt(form, wert)) return E::kFamkaNumerischFormat;
  return pruefePruefziffer11_10(wert) ? 0 : E::kFamkaNumerischPruefziffer;
}

namespace {

// Gives every getInstance the same signature, returning the base interface. A pointer to a
// function returning a derived reference would not convert to the table's pointer type.
template <typename Verifier>
const IFeldtypVordefiniert& instanz() {
  return Verifier::getInstance();
}

using K = IFormaleFehlerConstants;

}  // namespace

const std::vector<VordefinierterTyp>& vordefinierteTypen() {
  // The entries hold function addresses, so building the table constructs no verifier; each one
  // comes into being when its function is first called. A new type needs an entry here to be found
  // by name.
  static const std::vector<VordefinierterTyp> typen = {
      {"IDNr", &instanz<IdNrVerifier>, &K::kUngueltigeIDNummer, false},
      {"Steuernummer", &instanz<SteuernummerVerifier>, &K::kUngueltigeSteuernummer, true},
      {"Bundesfinanzamtsnummer", &instanz<BundesfinanzamtsnummerVerifier>,
       &K::kUngueltigeBundesfinanzamtsnummer, true},
      {"Laenderkuerzel", &instanz<LaenderkuerzelVerifier>, &K::kUngueltigesLaenderkuerzel, true},
      {"UStIdNr", &instanz<UStIdNrVerifier>, &K::kUngueltigeUStIDNr, false},
      {"Bundessteuernummer", &instanz<BundessteuernummerVerifier>, &K::kUngueltigeBundessteuernummer, true},
      {"EMail", &instanz<EMailVerifier>, &K::kUngueltigeEmail, false},
      {"IBAN", &instanz<IBANVerifier>, &K::kUngueltigeIBAN, false},
      {"BIC", &instanz<BICVerifier>, &K::kUngueltigeBIC, false},
      {"DATUM_MMJJ", &instanz<DatumMMJJVerifier>, &K::kUngueltigesDatumMMJJ, false},
      {"DATUM_TTMMJJ", &instanz<DatumTTMMJJVerifier>, &K::kUngueltigesDatumTTMMJJ, false},
      {"deutscheUStIdNr", &instanz<DeutscheUStIdNrVerifier>, &K::kUngueltigeDeutscheUStIDNr, false},
      {"Verfahrenskennung", &instanz<VerfahrenskennungVerifier>, &K::kUngueltigeVerfahrenskennung, false},
      {"Registrierungsnummer", &instanz<RegistrierungsnummerVerifier>, &K::kUngueltigeRegistrierungsnummer,
       false},
      {"FAMKASchluessel", &instanz<FAMKASchluesselVerifier>, &K::kUngueltigerFAMKASchluessel, false},
      {"FAMKASchluesselNurNumerischerTeil", &instanz<FAMKASchluesselNumerischVerifier>,
       &K::kUngueltigerFAMKASchluesselNurNumerischerTeil, false},
  };
  return typen;
}

const IFeldtypVordefiniert& getFeldtypVerifier(const std::string& typName) {
  // Names are compared exactly, including case, so "iban" does not find "IBAN". An unknown or
  // empty name throws instead of returning a fallback. The caller receives a reference and no
  // ownership.
  for (const VordefinierterTyp& typ : vordefinierteTypen())
    if (typName == typ.name) return typ.verifier();
  throw std::runtime_error("Ungueltiger Vordefinierter Typ");
}

}  // namespace briselrules_35_0
