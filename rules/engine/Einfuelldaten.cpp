/*
 * Computes the units that carry values from a source data kind into a target data kind. Both value
 * maps are re-keyed and checked, then each matching definition is evaluated into rows of its
 * target table with repetition numbers. Each row becomes a working entry; the entries of one
 * definition are processed together, because they share the group collection and the smallest
 * starting repetition. A group's sources are combined to one text, which each assignment turns
 * into a target value. Finally sums across groups are merged, groups without a value dropped and
 * the units handed to the caller.
 */
#include "rules/engine/Einfuelldaten.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/RationalNumber.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

using IdListe = std::vector<std::unique_ptr<const IIdentifier>>;
using ZielPaare = std::vector<std::pair<IdListe, std::string>>;

// One row of a definition's target table, ready to be processed. The source templates and number
// lists are copies, so trimming wiederholungen leaves the definition unchanged; zielZeile points
// into the definition, which must outlive the entry.
struct ZuordnungsEintrag {
  const IMetaDatenartVZApp* quellMetaDaten;
  const IMetaDatenartVZApp* zielMetaDaten;
  std::vector<std::vector<RtInternalIdentifier>> quellGruppen;
  const std::vector<ZielListe>* zielZeile;
  bool kopiereZielwerte;
  std::vector<int> wiederholungsarten;
  std::vector<int> indexPositionen;
  std::vector<int> wiederholungen;
  int naechsterFreierIndex;
};

// Group number -> units in insertion order; owns them until handed out.
struct ZuordnungsSammlung {
  std::map<int, std::vector<std::unique_ptr<MetaZuordnung>>> gruppen;
  const IMetaDatenartVZApp* zielMetaDaten = nullptr;
};

const IMetaFeld* feldVon(const IMetaDatenartVZApp& meta, const std::string& name) {
  return boost::any_cast<MetaFeldZeiger>(meta.getWertParams(KEY_MetaFeld, {boost::any(name)}));
}

const IMetaFeld& bekanntesFeld(const IMetaDatenartVZApp& meta, const std::string& name) {
  const IMetaFeld* feld = feldVon(meta, name);
  if (feld == nullptr) throw std::runtime_error("Feld " + name + " unbekannt.");
  return *feld;
}

// An empty any or a value of another type gives T(), for example false or 0, instead of an
// exception.
template <typename T>
T wertVon(const IMetaEntity& entity, const std::string& schluessel) {
  const T* wert = boost::any_cast<T>(&entity.getWert(schluessel));
  return wert == nullptr ? T() : *wert;
}

RtInternalIdentifier intern(const IIdentifier& id) {
  return RtInternalIdentifier(id.getName(), id.getIndizes(), id.getUsb());
}

// The index of an identifier at a position given by a definition; a short
// index vector is a fault of the definition, not of the data.
int indexAn(const std::vector<int>& indizes, int position, const std::string& name) {
  if (position < 0 || static_cast<std::size_t>(position) >= indizes.size())
    throw std::runtime_error("Fehlerhafter Aufruf: Das Feld " + name + " hat keinen Index an der Position " +
                             std::to_string(position) + ".");
  return indizes[static_cast<std::size_t>(position)];
}

const ZielListe& zielListeVon(const ZuordnungsEintrag& e, std::size_t gruppe) {
  if (gruppe >= e.zielZeile->size())
    throw std::runtime_error("Fehlerhafter Aufruf: Der Zeile fehlt die Zielliste der Quellgruppe " +
                             std::to_string(gruppe) + ".");
  return (*e.zielZeile)[gruppe];
}

int artVon(const std::vector<int>& liste, std::size_t gruppe) {
  if (gruppe >= liste.size())
    throw std::runtime_error("Fehlerhafter Aufruf: Fuer die Quellgruppe " + std::to_string(gruppe) +
                             " fehlt die Angabe der Wiederholung.");
  return liste[gruppe];
}

void pruefeEinfuellwerte(const InterneWerte& werte, const IMetaDatenartVZApp& meta) {
  const bool eindeutig = wertVon<MetaFlag>(meta, KEY_Feldnamen_Eindeutig);
  for (const auto& eintrag : werte) {
    const std::string& name = eintrag.first.getPath();
    if (isBlank(eintrag.second))
      throw std::runtime_error("Fuer das Feld " + name + " wurde ein ungueltiger Wert uebergeben. " +
                               "Der Leerstring und nur aus Leerzeichen bestehende Werte sind nicht erlaubt.");
    const IMetaFeld& feld = bekanntesFeld(meta, name);
    // With unique field names each value carries two indices; otherwise the name is a path and
    // needs one index per slash, so "/a/b/c" needs 3.
    const std::size_t erwartet = eindeutig ? 2 : countChar(name, '/');
    if (eintrag.first.getIndizes().size() != erwartet)
      throw std::runtime_error("Anzahl der Indizes fuer Feld " + name + " muss " + std::to_string(erwartet) +
                               " sein.");
    // Called for its exception alone: an invalid value ends the query with the error of the
    // validation, before units are built.
    feld.getWertParams(KEY_Validierung, {boost::any(eintrag.second)});
  }
}

// Cuts the repetitions down to those the source data really has. Groups of kinds other than 0
// decide first: with {1, 2, 3} and source indices 1 and 3, {1, 3} stays. Just when they have no
// values do kind 0 groups count, and then their smallest index alone: indices 2 and 3 leave {2}.
// An empty result makes the entry be skipped later.
void bereinigeWiederholungen(ZuordnungsEintrag& e, const InterneWerte& quelle) {
  const auto sammle = [&](bool artNull, std::set<int>& menge) {
    for (std::size_t g = 0; g < e.quellGruppen.size(); ++g) {
      // Groups without assignments write nothing and must not keep a repetition alive.
      if (zielListeVon(e, g).zuweisungen.empty() || (artVon(e.wiederholungsarten, g) == 0) != artNull)
        continue;
      const int position = artVon(e.indexPositionen, g);
      for (const RtInternalIdentifier& vorlage : e.quellGruppen[g])
        for (const auto& wert : quelle)
          if (wert.first.getPath() == vorlage.getPath())
            menge.insert(indexAn(wert.first.getIndizes(), position, vorlage.getPath()));
    }
  };
  std::set<int> vorhanden;
  sammle(false, vorhanden);
  if (vorhanden.empty()) {
    std::set<int> artNull;
    sammle(true, artNull);
    if (!artNull.empty()) vorhanden.insert(*artNull.begin());
  }
  std::vector<int> behalten;
  for (int n : e.wiederholungen)
    if (vorhanden.count(n) > 0) behalten.push_back(n);
  e.wiederholungen = behalten;
}

IdListe wieGeschrieben(const std::vector<RtInternalIdentifier>& vorlagen) {
  IdListe ids;
  for (const RtInternalIdentifier& v : vorlagen)
    ids.push_back(std::make_unique<RtExternalIdentifier>(v.getPath(), v.getIndizes(), v.getUsb()));
  return ids;
}

// Sets one index of each template to the repetition: {1, 1} with position 1 and n 3 becomes {1,
// 3}. indexAn is called for its range check; its result is not needed.
IdListe instanziiert(const std::vector<RtInternalIdentifier>& vorlagen, int position, int n) {
  IdListe ids;
  for (const RtInternalIdentifier& v : vorlagen) {
    std::vector<int> indizes = v.getIndizes();
    indexAn(indizes, position, v.getPath());
    indizes[static_cast<std::size_t>(position)] = n;
    ids.push_back(std::make_unique<RtExternalIdentifier>(v.getPath(), indizes, v.getUsb()));
  }
  return ids;
}

std::vector<const IIdentifier*> zeiger(const IdListe& ids) {
  std::vector<const IIdentifier*> z;
  for (const auto& id : ids) z.push_back(id.get());
  return z;
}

// 0 joined with " ", 1 summed, 2 the first value.
std::string kombiniereQuellwerte(const ZuordnungsEintrag& e, const IdListe& quellen, int kombination,
                                 const InterneWerte& quelle) {
  std::vector<std::string> werte;
  for (const auto& id : quellen) {
    const auto gefunden = quelle.find(intern(*id));
    if (gefunden != quelle.end() && !isNullOrEmpty(gefunden->second)) werte.push_back(gefunden->second);
  }
  if (werte.empty()) return std::string();
  if (kombination == 0) return join(werte, " ");
  // The first source field gives the decimal separator and places for all sources; quellen cannot
  // be empty here, since a value was found.
  if (kombination == 1)
    return summiereWerte(werte, bekanntesFeld(*e.quellMetaDaten, quellen.front()->getName()));
  return werte.front();
}

// Combines the sources once and runs each assignment on the same text. An empty source list gives
// an empty text, which berechneWert returns at once, so the targets then get empty values.
// Unchanged targets are left out, so the answer may be empty.
ZielPaare berechneZielwerte(const ZuordnungsEintrag& e, const ZielListe& liste, const IdListe& quellen,
                            int kombination, const InterneWerte& quelle, const InterneWerte& ziel) {
  const std::string wert = kombiniereQuellwerte(e, quellen, kombination, quelle);
  ZielPaare paare;
  for (const Zielzuweisung& z : liste.zuweisungen) {
    IdListe ziele = z.zielIdentifikatoren(e.naechsterFreierIndex);
    const std::string zielwert =
        z.berechneWert(wert, zeiger(quellen), kombination == 0, *e.quellMetaDaten, *e.zielMetaDaten);
    if (z.bleibtUnveraendert(zielwert, zeiger(ziele), ziel)) continue;
    paare.emplace_back(std::move(ziele), zielwert);
  }
  return paare;
}

// Clones the identifiers, because each unit deletes its own and two units may not share a pointer.
ZielPaare kopie(const ZielPaare& paare) {
  ZielPaare k;
  for (const auto& paar : paare) {
    IdListe ids;
    for (const auto& id : paar.first) ids.emplace_back(id->clone());
    k.emplace_back(std::move(ids), paar.second);
  }
  return k;
}

std::unique_ptr<MetaZuordnung> neueEinheit(IdListe quellen, ZielPaare ziele, bool benutzerEntscheidet,
                                           int gruppe) {
  // The unit owns every identifier from here on.
  MetaQuelleinheit q;
  MetaZieleinheit z;
  for (auto& id : quellen) q.push_back(id.release());
  for (auto& paar : ziele) {
    std::vector<const IIdentifier*> ids;
    for (auto& id : paar.first) ids.push_back(id.release());
    z.emplace_back(std::move(ids), paar.second);
  }
  return std::make_unique<MetaZuordnung>(std::move(q), std::move(z), benutzerEntscheidet, gruppe);
}

// Builds the units of one source group according to its repetition kind. Needs at least one
// repetition, because the first is read as d; the caller skips entries without.
void verarbeiteGruppe(const ZuordnungsEintrag& e, std::size_t g, int kleinsterStart,
                      const InterneWerte& quelle, const InterneWerte& ziel, ZuordnungsSammlung& sammlung) {
  const ZielListe& liste = zielListeVon(e, g);
  if (liste.zuweisungen.empty()) return;
  const std::vector<RtInternalIdentifier>& vorlagen = e.quellGruppen[g];
  const int d = e.wiederholungen.front();
  const int position = artVon(e.indexPositionen, g);
  // One template takes its value directly and can be converted; several are joined as text and
  // then just shortened. Kind 4 ignores this choice and sums.
  const int kombination = vorlagen.size() <= 1 ? 2 : 0;
  const auto fuegeHinzu = [&](IdListe quellen, ZielPaare ziele, int gruppe) {
    sammlung.gruppen[gruppe].push_back(
        neueEinheit(std::move(quellen), std::move(ziele), liste.benutzerEntscheidet, gruppe));
  };
  const int art = artVon(e.wiederholungsarten, g);
  switch (art) {
    case 0: {
      IdListe quellen = instanziiert(vorlagen, position, d);
      ZielPaare ziele = berechneZielwerte(e, liste, quellen, kombination, quelle, ziel);
      fuegeHinzu(std::move(quellen), std::move(ziele), d);
      break;
    }
    // Kind 1 gives one unit per repetition, each filed under its own number: {1, 3} gives units in
    // groups 1 and 3.
    case 1:
      for (int n : e.wiederholungen) {
        IdListe quellen = instanziiert(vorlagen, position, n);
        ZielPaare ziele = berechneZielwerte(e, liste, quellen, kombination, quelle, ziel);
        fuegeHinzu(std::move(quellen), std::move(ziele), n);
      }
      break;
    // Kind 2 reads the sources as written and fills a target group for each repetition. With
    // kopiereZielwerte the later ones receive copies of the first result; without it, the value
    // goes just to the first repetition of an entry with the smallest start, and the other units
    // carry empty values.
    case 2: {
      IdListe quellen = wieGeschrieben(vorlagen);
      const IdListe keine;
      ZielPaare erste = berechneZielwerte(
          e, liste, e.kopiereZielwerte || d == kleinsterStart ? quellen : keine, kombination, quelle, ziel);
      const ZielPaare vorbild = kopie(erste);
      fuegeHinzu(std::move(quellen), std::move(erste), d);
      for (std::size_t i = 1; i < e.wiederholungen.size(); ++i) {
        const int n = e.wiederholungen[i];
        ZielPaare ziele = e.kopiereZielwerte ? kopie(vorbild)
                                             : berechneZielwerte(e, liste, keine, kombination, quelle, ziel);
        IdListe neu = wieGeschrieben(vorlagen);
        // Group d already has its unit, so a repeated d in the list adds none.
        if (n != d) fuegeHinzu(std::move(neu), std::move(ziele), n);
      }
      break;
    }
    // Kind 3 takes the sources as written and acts just in an entry that starts at the smallest
    // repetition, so with starts 2 and 1 the entry starting at 1 gives the unit.
    case 3:
      if (d == kleinsterStart) {
        IdListe quellen = wieGeschrieben(vorlagen);
        ZielPaare ziele = berechneZielwerte(e, liste, quellen, kombination, quelle, ziel);
        fuegeHinzu(std::move(quellen), std::move(ziele), d);
      }
      break;
    // Kind 4 gathers the sources of all repetitions into one unit: values 10 and 5 at repetitions
    // 1 and 2 are summed to 15 and filed under group 1. Sums of further entries are joined later
    // by summenMerge.
    case 4: {
      IdListe quellen;
      for (int n : e.wiederholungen)
        for (auto& id : instanziiert(vorlagen, position, n)) quellen.push_back(std::move(id));
      ZielPaare ziele = berechneZielwerte(e, liste, quellen, 1, quelle, ziel);
      fuegeHinzu(std::move(quellen), std::move(ziele), d);
      break;
    }
    default:
      throw std::runtime_error("Unbekannte Wiederholungsart " + std::to_string(art));
  }
}

const std::string* ersteQuelle(const MetaZuordnung& z) {
  return z.quellen().empty() ? nullptr : &z.quellen().front()->getName();
}

int groessterIndex(const IIdentifier& id) {
  int groesster = 1;
  for (int i : id.getIndizes()) groesster = std::max(groesster, i);
  return groesster;
}

// Joins the sums that different entries wrote for the same target field from source field s into a
// single unit with the summed value. Just units with one target pair take part.
void summenMerge(const std::string& s, ZuordnungsSammlung& sammlung) {
  const auto passt = [&](const MetaZuordnung& z) {
    const std::string* q = ersteQuelle(z);
    return q != nullptr && *q == s && z.ziele().size() == 1 && !z.ziele().front().first.empty();
  };
  // Collected before the loop, because the loop replaces and erases the units it would otherwise
  // be walking over.
  std::set<std::string> zielNamen;
  for (const auto& gruppe : sammlung.gruppen)
    for (const auto& z : gruppe.second)
      if (passt(*z)) zielNamen.insert(z->ziele().front().first.front()->getName());
  for (const std::string& t : zielNamen) {
    std::vector<const MetaZuordnung*> v;
    std::set<int> gruppen;
    for (const auto& gruppe : sammlung.gruppen)
      for (const auto& z : gruppe.second)
        if (passt(*z) && z->ziele().front().first.front()->getName() == t) {
          v.push_back(z.get());
          gruppen.insert(gruppe.first);
        }
    if (v.size() < 2) continue;
    // The merged unit goes to the smallest group number; groups 1 and 3 with 10 and 5 lead to 15
    // in group 1.
    const int g0 = *gruppen.begin();
    std::map<int, const IIdentifier*> nachIndex;
    std::vector<std::string> werte;
    for (const MetaZuordnung* z : v) {
      for (const IIdentifier* id : z->quellen()) nachIndex.emplace(groessterIndex(*id), id);
      werte.push_back(z->ziele().front().second);
    }
    IdListe quellen;
    for (const auto& eintrag : nachIndex) quellen.emplace_back(eintrag.second->clone());
    const IIdentifier& zielId = *v.front()->ziele().front().first.front();
    const IMetaFeld& zielFeld = bekanntesFeld(*sammlung.zielMetaDaten, zielId.getName());
    // The values were already written for the target field, so its separator and decimal places
    // apply, not those of the source.
    const std::string summe = summiereWerte(werte, zielFeld);
    // Valid parts can add up to more than the field allows, so the sum itself is validated; a
    // failure leaves as an exception.
    zielFeld.getWertParams(KEY_Validierung, {boost::any(summe)});
    ZielPaare ziele;
    ziele.emplace_back(IdListe(), summe);
    ziele.front().first.emplace_back(zielId.clone());
    // Built from clones before the loop below touches the old units, since zielId and the pointers
    // in nachIndex lead into them.
    std::unique_ptr<MetaZuordnung> neu = neueEinheit(std::move(quellen), std::move(ziele), false, g0);
    for (int g : gruppen) {
      auto& einheiten = sammlung.gruppen[g];
      const auto it = std::find_if(einheiten.begin(), einheiten.end(), [&](const auto& z) {
        const std::string* q = ersteQuelle(*z);
        return q != nullptr && *q == s;
      });
      if (it == einheiten.end()) continue;
      if (g == g0)
        *it = std::move(neu);
      else
        einheiten.erase(it);
    }
  }
}

void verarbeiteEintraege(std::vector<ZuordnungsEintrag>& eintraege, const InterneWerte& quelle,
                         const InterneWerte& ziel, std::vector<std::unique_ptr<MetaZuordnung>>& ausgabe) {
  // Trimmed first, because the smallest start is taken from what remains: {1, 2} cut to {2} starts
  // at 2.
  for (ZuordnungsEintrag& e : eintraege) bereinigeWiederholungen(e, quelle);
  int kleinsterStart = INT_MAX;
  for (const ZuordnungsEintrag& e : eintraege)
    if (!e.wiederholungen.empty()) kleinsterStart = std::min(kleinsterStart, e.wiederholungen.front());
  ZuordnungsSammlung sammlung;
  if (!eintraege.empty()) sammlung.zielMetaDaten = eintraege.front().zielMetaDaten;
  for (const ZuordnungsEintrag& e : eintraege) {
    if (e.wiederholungen.empty()) continue;
    for (std::size_t g = 0; g < e.quellGruppen.size(); ++g)
      verarbeiteGruppe(e, g, kleinsterStart, quelle, ziel, sammlung);
  }
  if (!eintraege.empty()) {
    // The entries come from one definition and share its groups and kinds, so the first speaks for
    // them all.
    const ZuordnungsEintrag& erster = eintraege.front();
    for (std::size_t g = 0; g < erster.quellGruppen.size(); ++g)
      if (artVon(erster.wiederholungsarten, g) == 4 && !erster.quellGruppen[g].empty())
        summenMerge(erster.quellGruppen[g].front().getPath(), sammlung);
  }
  // One filled target value keeps the whole group, empty values included; a group without one is
  // erased. erase returns the next iterator, so the loop advances by itself just in the other
  // case.
  for (auto it = sammlung.gruppen.begin(); it != sammlung.gruppen.end();) {
    bool mitWert = false;
    for (const auto& z : it->second)
      for (const auto& paar : z->ziele()) mitWert = mitWert || !isNullOrEmpty(paar.second);
    it = mitWert ? std::next(it) : sammlung.gruppen.erase(it);
  }
  for (auto& gruppe : sammlung.gruppen)
    for (auto& z : gruppe.second) ausgabe.push_back(std::move(z));
}

}  // namespace

std::vector<std::unique_ptr<const IIdentifier>> Zielzuweisung::zielIdentifikatoren(
    int naechsterFreierIndex) const {
  std::vector<std::unique_ptr<const IIdentifier>> ids;
  for (const RtInternalIdentifier& vorlage : zielfelder) {
    std::vector<int> indizes = vorlage.getIndizes();
    const auto frei = std::find(indizes.begin(), indizes.end(), kAusZustand);
    // {1, kAusZustand} with 4 becomes {1, 4}; a template without the marker stays as written.
    if (frei != indizes.end()) *frei = naechsterFreierIndex;
    ids.push_back(std::make_unique<RtExternalIdentifier>(vorlage.getPath(), indizes, vorlage.getUsb()));
  }
  return ids;
}

std::string Zielzuweisung::berechneWert(const std::string& wert,
                                        const std::vector<const IIdentifier*>& quellen, bool nurKuerzen,
                                        const IMetaDatenartVZApp& quellMetaDaten,
                                        const IMetaDatenartVZApp& zielMetaDaten) const {
  // Returned before the condition and the source field are looked at, which lets berechneZielwerte
  // pass an empty source list.
  if (isNullOrEmpty(wert)) return wert;
  if (!bedingung.isErfuellt(wert)) return std::string();
  // Covers the field lookups as well as the conversion, so fehlerErgibtLeerwert also turns an
  // unknown field into an empty value. A failed any_cast is no runtime_error and passes through.
  try {
    if (zielfelder.empty()) throw std::runtime_error("Fehlerhafter Aufruf: Die Zuweisung hat kein Zielfeld.");
    const IMetaFeld& zielFeld = bekanntesFeld(zielMetaDaten, zielfelder.front().getPath());
    // Joined text is cut, not converted: konvertierung and negativWirdNull have no effect on this
    // path.
    if (nurKuerzen)
      return kuerzeAufLaenge(wert, wertVon<MetaZahl>(zielFeld, KEY_MaxLaenge),
                             wertVon<MetaFlag>(zielMetaDaten, KEY_EncodingUTF8));
    if (quellen.empty() || quellen.front() == nullptr)
      throw std::runtime_error("Fehlerhafter Aufruf: Die Zuweisung hat kein Quellfeld.");
    const IMetaFeld& quellFeld = bekanntesFeld(quellMetaDaten, quellen.front()->getName());
    return boost::any_cast<MetaText>(quellFeld.getWertParams(
        KEY_WertTransformation, {boost::any(wert), boost::any(MetaFeldZeiger(&zielFeld)),
                                 boost::any(konvertierungsartAlsText(konvertierung.konvertierungsart)),
                                 boost::any(konvertierung.konstante), boost::any(negativWirdNull)}));
  } catch (const std::runtime_error&) {
    if (fehlerErgibtLeerwert) return std::string();
    throw;
  }
}

// Looks at the first target alone. An equal value counts as unchanged, and so does an empty value
// for a missing or empty target; an empty value for a filled target counts as a change and stays
// in the unit.
bool Zielzuweisung::bleibtUnveraendert(const std::string& zielwert,
                                       const std::vector<const IIdentifier*>& ziele,
                                       const InterneWerte& zielWerte) const {
  if (!nurBeiAenderung || ziele.empty() || ziele.front() == nullptr) return false;
  const auto gefunden = zielWerte.find(intern(*ziele.front()));
  if (!zielwert.empty()) return gefunden != zielWerte.end() && gefunden->second == zielwert;
  return gefunden == zielWerte.end() || gefunden->second.empty();
}

std::string summiereWerte(const std::vector<std::string>& werte, const IMetaFeld& feld) {
  const char trenner = wertVon<MetaZeichen>(feld, KEY_DezimalTrenner);
  RationalNumber summe(0);
  // RationalNumber gets a dot as decimal mark: with ',' as separator, "1,50" and "2,25" are read
  // as 1.50 and 2.25 and add up to 3.75. Empty values add nothing.
  for (const std::string& wert : werte)
    if (!isNullOrEmpty(wert)) summe += RationalNumber(replaceChar(wert, trenner, '.'));
  const std::string text =
      entferneNachkommaNullen(summe.toString(4, 0), wertVon<MetaZahl>(feld, KEY_Nachkommastellen));
  return replaceChar(text, ',', trenner);
}

bool istZuordnungsSchluessel(const std::string& schluessel) {
  static const std::string kAlle =
      "MetaFeld#ZielDatenart#QuellDatenarten#ZuordnungEinfuelldaten#ZuordnungBenoetigteZielFelder#"
      "ZuordnungReferenzierteQuellfelder";
  return kAlle.find(schluessel) != std::string::npos;
}

// Sorted and without duplicates; empty values and identifiers without indices add nothing.
std::set<int> ersteIndizes(const InterneWerte& werte) {
  std::set<int> indizes;
  for (const auto& eintrag : werte)
    if (!isNullOrEmpty(eintrag.second) && !eintrag.first.getIndizes().empty())
      indizes.insert(eintrag.first.getIndizes().front());
  return indizes;
}

// Unlike in ersteIndizes, a filled value without indices counts, as index 1; values at {1, 3} and
// {2, 2} give the set {2, 3}.
std::set<int> groessteIndizes(const InterneWerte& werte) {
  std::set<int> indizes;
  for (const auto& eintrag : werte) {
    if (isNullOrEmpty(eintrag.second)) continue;
    int groesster = 1;
    for (int i : eintrag.first.getIndizes()) groesster = std::max(groesster, i);
    indizes.insert(groesster);
  }
  return indizes;
}

// Key -1 stands for no row and is dropped; for other keys the numbers keep their order of arrival,
// duplicates included.
void fuegeNummerHinzu(std::map<int, std::vector<int>>& liste, int schluessel, int n) {
  if (schluessel != -1) liste[schluessel].push_back(n);
}

boost::any ermittleEinfuelldaten(const IDatenuebernahmeDefinition& definition,
                                 const std::vector<boost::any>& parameter) {
  if (parameter.size() != 2)
    throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 2 sein");
  if (parameter[0].empty())
    throw std::runtime_error(
        "Der erste zusaetzlich zum Schluessel uebergebene Parameter muss die Quellfelder enthalten und darf "
        "nicht "
        "empty sein.");
  if (parameter[1].empty())
    throw std::runtime_error(
        "Der zweite zusaetzlich zum Schluessel uebergebene Parameter muss die Zielfelder enthalten und darf "
        "nicht "
        "empty sein.");
  // Both maps are expected by value inside the any, unlike the pointers of the 1:1 queries;
  // any_cast on a pointer gives null for a wrong type instead of throwing.
  const ExterneWerte* quellParameter = boost::any_cast<ExterneWerte>(&parameter[0]);
  const ExterneWerte* zielParameter = boost::any_cast<ExterneWerte>(&parameter[1]);
  if (quellParameter == nullptr || zielParameter == nullptr)
    throw std::runtime_error(
        "Die zusaetzlich zum Schluessel uebergebenen Parameter muessen vom Typ std::map<PIIdentifier, "
        "std::string> "
        "sein.");
  const InterneWerte quelle = zuInternenWerten(*quellParameter);
  const InterneWerte ziel = zuInternenWerten(*zielParameter);

  const IMetaDatenartVZApp* quellMeta = definition.getQuellMetaDaten();
  if (quellMeta == nullptr)
    throw std::runtime_error("Fehlerhafter Aufruf: Die Quelldatenart hat keine Metadaten.");
  const MetaZielDatenart* zielMeta = boost::any_cast<MetaZielDatenart>(&quellMeta->getWert(KEY_ZielDatenart));
  if (zielMeta == nullptr || *zielMeta == nullptr)
    throw std::runtime_error("Fehlerhafter Aufruf: Die Quelldatenart nennt keine Zieldatenart.");
  // Each side is checked against its own meta data, and all of it before the first definition is
  // evaluated, so a bad value yields no partial result.
  pruefeEinfuellwerte(quelle, *quellMeta);
  pruefeEinfuellwerte(ziel, **zielMeta);

  std::set<std::string> namen;
  for (const auto& eintrag : quelle) namen.insert(eintrag.first.getPath());
  std::vector<const ZuordnungsDefinition*> definitionen;
  definition.getZuordnungsDefinitionen(definitionen);

  ZuordnungsBesitz ergebnis;
  for (const ZuordnungsDefinition* d : definitionen) {
    if (!istAnwendbar(*d, namen)) continue;
    const ZuordnungsAuswertung auswertung = definition.werteAus(d->nummer, quelle, ziel);
    if (auswertung.zeilen.empty()) continue;
    std::vector<ZuordnungsEintrag> eintraege;
    for (const auto& zeile : auswertung.zeilen) {
      if (zeile.first < 0 || static_cast<std::size_t>(zeile.first) >= d->zielTabelle.size())
        throw std::runtime_error("Fehlerhafter Aufruf: Die Zuordnung " + std::to_string(d->nummer) +
                                 " hat keine Zeile " + std::to_string(zeile.first) + ".");
      ZuordnungsEintrag e{d->quellMetaDaten,
                          d->zielMetaDaten,
                          {},
                          &d->zielTabelle[static_cast<std::size_t>(zeile.first)],
                          d->kopiereZielwerte,
                          d->wiederholungsarten,
                          d->indexPositionen,
                          zeile.second,
                          auswertung.naechsterFreierIndex};
      if (e.quellMetaDaten == nullptr) e.quellMetaDaten = quellMeta;
      if (e.zielMetaDaten == nullptr) e.zielMetaDaten = *zielMeta;
      for (const auto& gruppe : d->quellGruppen) {
        e.quellGruppen.emplace_back();
        for (const auto& id : gruppe) e.quellGruppen.back().push_back(intern(*id));
      }
      eintraege.push_back(std::move(e));
    }
    std::vector<std::unique_ptr<MetaZuordnung>> einheiten;
    verarbeiteEintraege(eintraege, quelle, ziel, einheiten);
    // Definitions without units leave no inner list, so a position in the answer is not a
    // definition number.
    if (einheiten.empty()) continue;
    ergebnis.emplace_back();
    for (auto& z : einheiten) ergebnis.back().push_back(std::move(z));
  }
  // Until here the handles free the finished units if a step throws; from here on the caller owns
  // them.
  return gibAb(std::move(ergebnis));
}

}  // namespace briselrules_35_0
