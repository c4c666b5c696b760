// The exact value types the meta keys carry in their boost::any. Every
// writer stores and every reader casts to these names, so a key never holds
// an int on one side and a long on the other.
//
//   auto kinder = boost::any_cast<MetaContainerListe>(c.getWert(KEY_ContainerListe));
//   long max = boost::any_cast<MetaMaxIndex>(c.getWert(KEY_MaxIndex));
//
// Plain type names: nothing to own, nothing shared.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/engine/SortOrder.h"

namespace briselrules_35_0 {

class IDaten;
class IIdentifier;
class IMetaContainer;
class IMetaFeld;
class IMetaRegel;
class IXMLReader;
class IXMLWriter;
class MetaLokalePflichtInfo;
class RtInternalIdentifier;

// Texts ("Name", "PfadName", "Fehlercode", "Fehlertext", "Regelart", "Feldtyp",
// "Format", "Muster", "WertWahr", "WertFalsch", "SValue", ...).
using MetaText = std::string;
// Lengths and decimal places of the field formats ("MinLaenge", "MaxLaenge",
// "Vorkommastellen", "Nachkommastellen", "MaxNachkommastellen").
using MetaZahl = int;
// Flags ("Vorzeichen", "NullErlaubt", "FuehrendeNullen", "Zeilenumbruch",
// "NoValueValidation", "IndexFields" of a data kind, ...).
using MetaFlag = bool;
// "EnumerationWerte", "EnumerationOberflaechenwerte".
using MetaTextListe = std::vector<std::string>;
// "EnumerationCategoryValues": stored value -> (category name -> category value).
using MetaKategorien = std::map<std::string, std::map<std::string, std::string>>;

// Container keys.
using MetaMaxIndex = long;                                      // "MaxIndex"
using MetaMaxUsb = long;                                        // "MaxUSB"
using MetaMaxIndices = std::vector<long>;                       // "MaxIndices"
using MetaContainerListe = std::vector<const IMetaContainer*>;  // "ContainerListe"
using MetaRegelListe = std::vector<const IMetaRegel*>;          // "RegelListe"
using MetaFeldListe = std::vector<const IMetaFeld*>;            // "FelderListe"
// Also the data kind's "MetaFeld" and "MetaFeldEindeutig" and a field's
// "IndexFieldRequired4SbKzQuery".
using MetaFeldZeiger = const IMetaFeld*;       // "USBIndexFeld", rule "Fehlerfeld"
using MetaIndexFelder = const MetaFeldListe*;  // container "IndexFields"

// Rule keys.
using MetaRefFelder = std::map<std::string, MetaFeldListe>;             // "RefFelder"
using MetaRefIdentifierIntern = std::set<const RtInternalIdentifier*>;  // "ReferenzierteFeldIdentifierIntern"

// Field keys.
using MetaZeichen = char;                    // "DezimalTrenner", data kind "Dezimaltrenner"
using MetaMaxZeile = long;                   // "MaxZeile"
using MetaInterneNummer = int;               // "Validierung": the internal field number
using MetaPflichtListe = std::vector<long>;  // the stored "Pflichtfeld"/"VordruckPflichtfeld" lists
using MetaSbKzRepetition = std::vector<unsigned long>;  // "SbKzRepetition1"
// "SbKz": index vector -> (code, number).
using MetaSbKz = std::map<std::vector<long>, std::pair<std::string, std::string>>;
// "WertZuordnung": source value -> target value.
using MetaWertZuordnung = std::map<std::string, std::string>;

// The answer of a field's "Validierung" query when the value cannot be
// checked (a tax-number type without tax-office data); a checked valid value
// answers the MetaFlag true.
struct ValidType {
  enum Value { NICHT_GEPRUEFT = 0 };
};

// Data-kind keys.
using MetaDatum = boost::gregorian::date;                           // "VZFuerDatumsErgaenzung"
using MetaMaxAnzahlUsb = long;                                      // "MaxAnzahlUSB"
using MetaTextMenge = std::set<std::string>;                        // "ApplikationsBedingungen"
using MetaContainerZeiger = const IMetaContainer*;                  // "MetaContainer"
using MetaRegelZeiger = const IMetaRegel*;                          // "MetaRegel"
using MetaXMLReader = const IXMLReader*;                            // "XMLReader"
using MetaXMLWriter = const IXMLWriter*;                            // "XMLWriter"
using MetaAdditivPflichtfeld = std::vector<MetaLokalePflichtInfo>;  // "AdditivPflichtfeld"
using MetaIdentifierMenge = std::set<const IIdentifier*>;           // "PflichtFelder" (owned by the caller)
using MetaSortierteDaten = const IDaten*;                           // "SortedData" (owned by the caller)
// "SortInfo": container path -> sort keys (field name, order) in priority order.
using MetaSortInfo = std::map<std::string, std::vector<std::pair<std::string, SortOrder_def::Type>>>;

// The legal characters of a data kind, as 16-bit code points.
using MetaZeichensatz = std::unordered_set<std::uint16_t>;

}  // namespace briselrules_35_0
