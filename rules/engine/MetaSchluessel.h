// The key vocabulary of the meta model: every key text an entity answers,
// and the allowed-key list of each entity in its defined order (null-ended,
// the form MetaEntity takes). Keys are exact and case-sensitive:
// KEY_Dezimaltrenner (data kind) and KEY_DezimalTrenner (field) differ.
//
//   const boost::any& v = feld.getWert(KEY_MaxLaenge);
//   MetaEntity store(kContainerSchluessel);
//
// The texts are inline constants built at load time (usable from static
// initialisers of files that include this header); the lists are constant
// arrays. Read-only: any thread may use them.
#pragma once

#include <string>

namespace briselrules_35_0 {

inline const std::string KEY_AdditivPflichtfeld{"AdditivPflichtfeld"};
inline const std::string KEY_Anwendung{"Anwendung"};
inline const std::string KEY_ApplikationsBedingungen{"ApplikationsBedingungen"};
inline const std::string KEY_AppVersion{"AppVersion"};
inline const std::string KEY_BenutzerEntscheidet{"BenutzerEntscheidet"};
inline const std::string KEY_BranchUrsprung{"BranchUrsprung"};
inline const std::string KEY_Container{"Container"};
inline const std::string KEY_ContainerListe{"ContainerListe"};
inline const std::string KEY_Datenart{"Datenart"};
inline const std::string KEY_DatenuebernahmeInnerhalbVonVZ{"DatenuebernahmeInnerhalbVonVZ"};
inline const std::string KEY_Dezimaltrenner{"Dezimaltrenner"};
inline const std::string KEY_DezimalTrenner{"DezimalTrenner"};
inline const std::string KEY_DruckText{"DruckText"};
inline const std::string KEY_EinfuelldatenAusVorjahr{"EinfuelldatenAusVorjahr"};
inline const std::string KEY_EingefuegtKennzeichen{"EingefuegtKennzeichen"};
inline const std::string KEY_EncodingUTF8{"EncodingUTF8"};
inline const std::string KEY_EnumerationCategoryValues{"EnumerationCategoryValues"};
inline const std::string KEY_EnumerationFreitextBezeichnung{"EnumerationFreitextBezeichnung"};
inline const std::string KEY_EnumerationOberflaechenwerte{"EnumerationOberflaechenwerte"};
inline const std::string KEY_EnumerationWerte{"EnumerationWerte"};
inline const std::string KEY_ErsteSeiteFeld{"ErsteSeiteFeld"};
inline const std::string KEY_ExplicitlyMandatory{"ExplicitlyMandatory"};
inline const std::string KEY_Fehlercode{"Fehlercode"};
inline const std::string KEY_Fehlerfeld{"Fehlerfeld"};
inline const std::string KEY_Fehlertext{"Fehlertext"};
inline const std::string KEY_FelderListe{"FelderListe"};
inline const std::string KEY_Feldnamen_Eindeutig{"Feldnamen_Eindeutig"};
inline const std::string KEY_Feldtyp{"Feldtyp"};
inline const std::string KEY_Format{"Format"};
inline const std::string KEY_FormatKennzeichen{"FormatKennzeichen"};
inline const std::string KEY_FuehrendeNullen{"FuehrendeNullen"};
inline const std::string KEY_GlobalesFeld{"GlobalesFeld"};
inline const std::string KEY_GruppenIDFuerNaechsteFreie{"GruppenIDFuerNaechsteFreie"};
inline const std::string KEY_IndexFieldRequired4SbKzQuery{"IndexFieldRequired4SbKzQuery"};
inline const std::string KEY_IndexFields{"IndexFields"};
inline const std::string KEY_InterneNr{"InterneNr"};
inline const std::string KEY_Jahressteuer{"Jahressteuer"};
inline const std::string KEY_LangName{"LangName"};
inline const std::string KEY_MaxAnzahlUSB{"MaxAnzahlUSB"};
inline const std::string KEY_MaxIndex{"MaxIndex"};
inline const std::string KEY_MaxIndices{"MaxIndices"};
inline const std::string KEY_MaxLaenge{"MaxLaenge"};
inline const std::string KEY_MaxNachkommastellen{"MaxNachkommastellen"};
inline const std::string KEY_MaxUSB{"MaxUSB"};
inline const std::string KEY_MaxZeile{"MaxZeile"};
inline const std::string KEY_MetaContainer{"MetaContainer"};
inline const std::string KEY_MetaFeld{"MetaFeld"};
inline const std::string KEY_MetaFeldEindeutig{"MetaFeldEindeutig"};
inline const std::string KEY_MetaRegel{"MetaRegel"};
inline const std::string KEY_MinLaenge{"MinLaenge"};
inline const std::string KEY_MitOberflaeche{"MitOberflaeche"};
inline const std::string KEY_Muster{"Muster"};
inline const std::string KEY_Nachkommastellen{"Nachkommastellen"};
inline const std::string KEY_Name{"Name"};
inline const std::string KEY_NoValueValidation{"NoValueValidation"};
inline const std::string KEY_NullErlaubt{"NullErlaubt"};
inline const std::string KEY_OberflaechenText{"OberflaechenText"};
inline const std::string KEY_PfadName{"PfadName"};
inline const std::string KEY_Pflichtfeld{"Pflichtfeld"};
inline const std::string KEY_PflichtFelder{"PflichtFelder"};
inline const std::string KEY_QOHostname{"QOHostname"};
inline const std::string KEY_QOServletname{"QOServletname"};
inline const std::string KEY_QOVersion{"QOVersion"};
inline const std::string KEY_QuellDatenarten{"QuellDatenarten"};
inline const std::string KEY_Quelleinheit{"Quelleinheit"};
inline const std::string KEY_ReferenzierteFeldIdentifierIntern{"ReferenzierteFeldIdentifierIntern"};
inline const std::string KEY_RefFelder{"RefFelder"};
inline const std::string KEY_RefIdentifier{"RefIdentifier"};
inline const std::string KEY_RefVordrucke{"RefVordrucke"};
inline const std::string KEY_Regelart{"Regelart"};
inline const std::string KEY_RegelListe{"RegelListe"};
inline const std::string KEY_SbKz{"SbKz"};
inline const std::string KEY_SbKzRepetition1{"SbKzRepetition1"};
inline const std::string KEY_Sonderdruck{"Sonderdruck"};
inline const std::string KEY_SortedData{"SortedData"};
inline const std::string KEY_SortInfo{"SortInfo"};
inline const std::string KEY_SValue{"SValue"};
inline const std::string KEY_TeilBekanntArt{"TeilBekanntArt"};
inline const std::string KEY_Teilgenerierung{"Teilgenerierung"};
inline const std::string KEY_TransientField{"TransientField"};
inline const std::string KEY_UniqueName{"UniqueName"};
inline const std::string KEY_USBIndexFeld{"USBIndexFeld"};
inline const std::string KEY_Validierung{"Validierung"};
inline const std::string KEY_Version{"Version"};
inline const std::string KEY_Vordruck{"Vordruck"};
inline const std::string KEY_VordruckPflichtfeld{"VordruckPflichtfeld"};
inline const std::string KEY_VordruckZeilennummer{"VordruckZeilennummer"};
inline const std::string KEY_Vorkommastellen{"Vorkommastellen"};
inline const std::string KEY_Vorzeichen{"Vorzeichen"};
inline const std::string KEY_VZ{"VZ"};
inline const std::string KEY_VZbasiert{"VZbasiert"};
inline const std::string KEY_VZFuerDatumsErgaenzung{"VZFuerDatumsErgaenzung"};
inline const std::string KEY_WertFalsch{"WertFalsch"};
inline const std::string KEY_WertTransformation{"WertTransformation"};
inline const std::string KEY_WertWahr{"WertWahr"};
inline const std::string KEY_WertZuordnung{"WertZuordnung"};
inline const std::string KEY_XMLReader{"XMLReader"};
inline const std::string KEY_XMLWriter{"XMLWriter"};
inline const std::string KEY_Zeilenumbruch{"Zeilenumbruch"};
inline const std::string KEY_ZielDatenart{"ZielDatenart"};
inline const std::string KEY_Zieleinheit{"Zieleinheit"};
inline const std::string KEY_ZuordnungBenoetigteZielFelder{"ZuordnungBenoetigteZielFelder"};
inline const std::string KEY_ZuordnungEinfuelldaten{"ZuordnungEinfuelldaten"};
inline const std::string KEY_ZuordnungReferenzierteQuellfelder{"ZuordnungReferenzierteQuellfelder"};
inline const std::string KEY_Zusatzpruefung{"Zusatzpruefung"};

// 38 keys.
inline const char* const kDatenartSchluessel[] = {"Datenart",
                                                  "LangName",
                                                  "VZ",
                                                  "AppVersion",
                                                  "VZFuerDatumsErgaenzung",
                                                  "Anwendung",
                                                  "Version",
                                                  "QOVersion",
                                                  "BranchUrsprung",
                                                  "Dezimaltrenner",
                                                  "VZbasiert",
                                                  "MetaContainer",
                                                  "ContainerListe",
                                                  "ApplikationsBedingungen",
                                                  "MetaFeld",
                                                  "MetaRegel",
                                                  "MaxAnzahlUSB",
                                                  "QOServletname",
                                                  "QOHostname",
                                                  "Feldnamen_Eindeutig",
                                                  "MitOberflaeche",
                                                  "Teilgenerierung",
                                                  "AdditivPflichtfeld",
                                                  "PflichtFelder",
                                                  "Jahressteuer",
                                                  "ZuordnungReferenzierteQuellfelder",
                                                  "QuellDatenarten",
                                                  "ZielDatenart",
                                                  "ZuordnungEinfuelldaten",
                                                  "ZuordnungBenoetigteZielFelder",
                                                  "EinfuelldatenAusVorjahr",
                                                  "DatenuebernahmeInnerhalbVonVZ",
                                                  "XMLReader",
                                                  "XMLWriter",
                                                  "SortedData",
                                                  "SortInfo",
                                                  "IndexFields",
                                                  "EncodingUTF8",
                                                  nullptr};

// 47 keys.
inline const char* const kFeldSchluessel[] = {"Name",
                                              "PfadName",
                                              "MaxZeile",
                                              "MaxLaenge",
                                              "MinLaenge",
                                              "Feldtyp",
                                              "Muster",
                                              "Fehlertext",
                                              "Zeilenumbruch",
                                              "Vorzeichen",
                                              "Nachkommastellen",
                                              "MaxNachkommastellen",
                                              "Vorkommastellen",
                                              "NullErlaubt",
                                              "FuehrendeNullen",
                                              "Format",
                                              "WertWahr",
                                              "WertFalsch",
                                              "EnumerationWerte",
                                              "DezimalTrenner",
                                              "FormatKennzeichen",
                                              "UniqueName",
                                              "Sonderdruck",
                                              "EingefuegtKennzeichen",
                                              "ErsteSeiteFeld",
                                              "Pflichtfeld",
                                              "VordruckPflichtfeld",
                                              "EnumerationFreitextBezeichnung",
                                              "VordruckZeilennummer",
                                              "MaxIndices",
                                              "EnumerationOberflaechenwerte",
                                              "DruckText",
                                              "OberflaechenText",
                                              "TeilBekanntArt",
                                              "SValue",
                                              "ExplicitlyMandatory",
                                              "EnumerationCategoryValues",
                                              "NoValueValidation",
                                              "InterneNr",
                                              "Validierung",
                                              "WertZuordnung",
                                              "GlobalesFeld",
                                              "TransientField",
                                              "EncodingUTF8",
                                              "SbKzRepetition1",
                                              "SbKz",
                                              "IndexFieldRequired4SbKzQuery",
                                              nullptr};

// 10 keys.
inline const char* const kContainerSchluessel[] = {
    "Name",     "PfadName", "ContainerListe", "RegelListe",  "FelderListe", "MaxIndices",
    "MaxIndex", "MaxUSB",   "USBIndexFeld",   "IndexFields", nullptr};

// 11 keys.
inline const char* const kRegelSchluessel[] = {
    "Container",  "Name",         "PfadName",  "Fehlercode",    "Fehlertext",
    "Regelart",   "RefVordrucke", "RefFelder", "RefIdentifier", "ReferenzierteFeldIdentifierIntern",
    "Fehlerfeld", nullptr};

// 4 keys.
inline const char* const kZuordnungSchluessel[] = {"Quelleinheit", "Zieleinheit", "BenutzerEntscheidet",
                                                   "GruppenIDFuerNaechsteFreie", nullptr};

}  // namespace briselrules_35_0
