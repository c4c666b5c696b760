/*
 * Collects the values of open lists from the meta model into a map sorted by key and writes that
 * map as one XML text. With a field key, a single field is asked for; without one, the containers
 * are walked and their fields gathered before a list is taken from them. Writing comes last, so a
 * failure during collection leaves the cleared text empty. An empty text after writing is the sign
 * that no list was found.
 */
#include "comp/tavoqor2/SelectListService.h"

#include <map>
#include <vector>

#include <boost/any.hpp>

#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "util/xml/XmlStreamWriter.h"

namespace tavo {
namespace qor2 {

namespace rt = briselrules_35_0;

const char* const kAuswahlListenNamespace = "urn:brisel:tavo:1.0/TavoGetAuswahlListen";

namespace {

const char* const kOffeneListe = "NichtAbgeschlosseneEnumeration";

// Field key -> values of its list, in byte-wise key order.
using Auswahllisten = std::map<std::string, rt::MetaTextListe>;

// Returns a pointer into the entity's own value, not a copy, so it must not outlive that value.
// The pointer form of any_cast gives null instead of throwing when the value is empty or of
// another type; callers treat null as "not set".
template <class T>
const T* wertVon(const rt::IMetaEntity& entity, const std::string& schluessel) {
  return boost::any_cast<T>(&entity.getWert(schluessel));
}

// Enters the field's list when its values come from an open list; a key
// already present keeps its first list.
void nimmAuf(const rt::IMetaFeld& feld, const std::string& kennung, Auswahllisten& listen) {
  const rt::MetaText* typ = wertVon<rt::MetaText>(feld, rt::KEY_Feldtyp);
  if (typ == nullptr || *typ != kOffeneListe) return;
  const rt::MetaTextListe* werte = wertVon<rt::MetaTextListe>(feld, rt::KEY_EnumerationWerte);
  // An open list without values is still entered, so the document then holds an AuswahlListe with
  // a Feldkennung and no ListenElement.
  listen.emplace(kennung, werte != nullptr ? *werte : rt::MetaTextListe());
}

// The container's own fields, then those of its containers, depth first.
void sammleFelder(const rt::IMetaContainer& container, std::vector<const rt::IMetaFeld*>& felder) {
  if (const auto* eigene = wertVon<rt::MetaFeldListe>(container, rt::KEY_FelderListe))
    for (const rt::IMetaFeld* f : *eigene)
      if (f != nullptr) felder.push_back(f);
  // The recursion has no depth limit or cycle check; it relies on the containers forming a tree.
  if (const auto* kinder = wertVon<rt::MetaContainerListe>(container, rt::KEY_ContainerListe))
    for (const rt::IMetaContainer* c : *kinder)
      if (c != nullptr) sammleFelder(*c, felder);
}

void schreibe(const Auswahllisten& listen, std::string& dokument) {
  // Nothing is written for an empty map, not even the root element; getSelectList relies on this
  // when it tests the text.
  if (listen.empty()) return;
  util::xml::XmlStreamWriter w(dokument, "UTF-8", true);
  w.setDefaultNamespace(kAuswahlListenNamespace);
  w.writeStartDocument();
  w.writeStartElement("TavoGetAuswahlListen");
  for (const auto& liste : listen) {
    w.writeStartElement("AuswahlListe");
    w.writeTextElement("Feldkennung", liste.first);
    for (const std::string& wert : liste.second) w.writeTextElement("ListenElement", wert);
    w.writeEndElement();
  }
  w.writeEndDocument();
}

}  // namespace

SelectListService::SelectListService(plugin2::iface::IHostContext* context,
                                     const rt::IMetaDatenartVZApp* meta)
    : BasePluginService(context), meta_(meta) {}

int SelectListService::getSelectList(const std::string& feldKennung, std::string& dokument) {
  TraceScope trace(kLogInfo, "tavo::qor2::SelectListService::getSelectList");
  // The writer appends; a text the host reuses must not count as a list.
  dokument.clear();
  Auswahllisten listen;
  if (!feldKennung.empty()) {
    // The answer must stay in a local, because feld points into it until the list has been copied
    // by nimmAuf.
    const boost::any antwort = meta_->getWertParams(rt::KEY_MetaFeld, {feldKennung});
    const rt::MetaFeldZeiger* feld = boost::any_cast<rt::MetaFeldZeiger>(&antwort);
    if (feld == nullptr || *feld == nullptr) {
      logPlugin(kLogDebug, "Keine Informationen zu Feld " + feldKennung + " gefunden.");
      return kKeineAuswahllisten;
    }
    nimmAuf(**feld, feldKennung, listen);
  } else {
    // A missing flag counts as true: fields are keyed by KEY_Name. Only an explicit false switches
    // to KEY_PfadName, since equal names would otherwise collapse into the first list.
    const rt::MetaFlag* eindeutig = wertVon<rt::MetaFlag>(*meta_, rt::KEY_Feldnamen_Eindeutig);
    const std::string& schluessel = eindeutig == nullptr || *eindeutig ? rt::KEY_Name : rt::KEY_PfadName;
    std::vector<const rt::IMetaFeld*> felder;
    if (const auto* wurzeln = wertVon<rt::MetaContainerListe>(*meta_, rt::KEY_ContainerListe))
      for (const rt::IMetaContainer* c : *wurzeln)
        if (c != nullptr) sammleFelder(*c, felder);
    for (const rt::IMetaFeld* feld : felder) {
      const rt::MetaText* kennung = wertVon<rt::MetaText>(*feld, schluessel);
      // The key is checked before the field type, so a field without an open list can also end the
      // call here.
      if (kennung == nullptr) {
        logPlugin(kLogFehler, "Keine Informationen zu Feld Feldkennung gefunden.");
        return kInternerFehler;
      }
      nimmAuf(*feld, *kennung, listen);
    }
  }
  schreibe(listen, dokument);
  if (dokument.empty()) {
    logPlugin(kLogInfo, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden.");
    return kKeineAuswahllisten;
  }
  return kOk;
}

}  // namespace qor2
}  // namespace tavo
