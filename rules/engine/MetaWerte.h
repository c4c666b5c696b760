// The exact value types the meta keys carry in their boost::any. Every
// writer stores and every reader casts to these names, so a key never holds
// an int on one side and a long on the other.
//
//   auto kinder = boost::any_cast<MetaContainerListe>(c.getWert(KEY_ContainerListe));
//   long max = boost::any_cast<MetaMaxIndex>(c.getWert(KEY_MaxIndex));
//
// Plain type names: nothing to own, nothing shared.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace briselrules_35_0 {

class IMetaContainer;
class IMetaFeld;
class IMetaRegel;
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
using MetaFeldZeiger = const IMetaFeld*;                        // "USBIndexFeld", rule "Fehlerfeld"
using MetaIndexFelder = const MetaFeldListe*;                   // container "IndexFields"

// Rule keys.
using MetaRefFelder = std::map<std::string, MetaFeldListe>;             // "RefFelder"
using MetaRefIdentifierIntern = std::set<const RtInternalIdentifier*>;  // "ReferenzierteFeldIdentifierIntern"

}  // namespace briselrules_35_0
