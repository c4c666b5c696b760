// The key vocabulary of the meta model: every key text an entity answers,
// and the allowed-key list of each entity in its defined order (null-ended,
// the form MetaEntity takes). Keys are exact and case-sensitive:
// KEY_Dezimaltrenner (data kind) and KEY_DezimalTrenner (field) differ.
//
//   const boost::any& v = feld.getWert(KEY_MaxLaenge);
//   MetaEntity store(kContainerSchluessel);
//
// The texts are inline constants built at load time, the lists from them
// right after (both usable from static initialisers of files that include
// this header: inline variables are initialised in the order this header
// defines them). Read-only: any thread may use them.
#pragma once

#include <string>

namespace briselrules_35_0 {

// Each constant is named KEY_ plus its exact text. The lists at the end keep the c_str() pointers
// of these strings, which stay valid only while a string is neither changed nor destroyed; hence
// the keys are const and have static lifetime. A new key must be defined above the lists and
// entered in the list of each entity that is to accept it.
inline const std::string KEY_AdditivPflichtfeld{"AdditivPflichtfeld"};
inline const std::string KEY_Anwendung{"Anwendung"};
inline const std::string KEY_ApplikationsBedingungen{"ApplikationsBedingungen"};
// Three data-kind keys end in "Version": this one, KEY_QOVersion and KEY_Version. Keys are
// compared whole, so none of them stands in for another.
inline const std::string KEY_AppVersion{"AppVersion"};
// Belongs to kZuordnungSchluessel, together with KEY_Quelleinheit, KEY_Zieleinheit and
// KEY_GruppenIDFuerNaechsteFreie. No other list holds any of these four.
inline const std::string KEY_BenutzerEntscheidet{"BenutzerEntscheidet"};
inline const std::string KEY_BranchUrsprung{"BranchUrsprung"};
// Allowed for rules only. The data kind uses KEY_MetaContainer and KEY_ContainerListe instead.
inline const std::string KEY_Container{"Container"};
// On the lists of both the data kind and the container, so the entity that is asked decides whose
// containers are meant.
inline const std::string KEY_ContainerListe{"ContainerListe"};
// First entry of the data-kind list, which has no KEY_Name. Code that reads KEY_Name from
// arbitrary entities therefore cannot include the data kind.
inline const std::string KEY_Datenart{"Datenart"};
inline const std::string KEY_DatenuebernahmeInnerhalbVonVZ{"DatenuebernahmeInnerhalbVonVZ"};
// Swapping this constant with the next one still compiles, since both are strings. The mistake
// shows only at run time, as a key that the entity's list does not hold.
inline const std::string KEY_Dezimaltrenner{"Dezimaltrenner"};
inline const std::string KEY_DezimalTrenner{"DezimalTrenner"};
inline const std::string KEY_DruckText{"DruckText"};
inline const std::string KEY_EinfuelldatenAusVorjahr{"EinfuelldatenAusVorjahr"};
inline const std::string KEY_EingefuegtKennzeichen{"EingefuegtKennzeichen"};
// Allowed for both the data kind and the field, so a caller must choose the level it wants to ask.
inline const std::string KEY_EncodingUTF8{"EncodingUTF8"};
// This and the three other keys starting with "Enumeration" are on the field list only.
inline const std::string KEY_EnumerationCategoryValues{"EnumerationCategoryValues"};
inline const std::string KEY_EnumerationFreitextBezeichnung{"EnumerationFreitextBezeichnung"};
inline const std::string KEY_EnumerationOberflaechenwerte{"EnumerationOberflaechenwerte"};
inline const std::string KEY_EnumerationWerte{"EnumerationWerte"};
inline const std::string KEY_ErsteSeiteFeld{"ErsteSeiteFeld"};
// MetaFeld also keeps this value as a plain bool, read by istExplicitlyMandatory() without a key
// look-up. Code that changes how one is set must keep the other in step.
inline const std::string KEY_ExplicitlyMandatory{"ExplicitlyMandatory"};
// Rules only, unlike KEY_Fehlertext, which fields have too.
inline const std::string KEY_Fehlercode{"Fehlercode"};
// MetaRegel stores a MetaFeldZeiger here even when no field was found. The cast to that type then
// succeeds and yields null, so the pointer itself has to be tested.
inline const std::string KEY_Fehlerfeld{"Fehlerfeld"};
// Shared by the field and rule lists. A rule stores it as MetaText, and a null text in its record
// becomes an empty one rather than a missing value.
inline const std::string KEY_Fehlertext{"Fehlertext"};
// A container key. A rule lists the fields it refers to under KEY_RefFelder instead.
inline const std::string KEY_FelderListe{"FelderListe"};
// The one key text with an underscore; it must be kept, as the look-up is exact.
inline const std::string KEY_Feldnamen_Eindeutig{"Feldnamen_Eindeutig"};
inline const std::string KEY_Feldtyp{"Feldtyp"};
// Also the beginning of KEY_FormatKennzeichen, a separate field key. A look-up by prefix would
// confuse the two.
inline const std::string KEY_Format{"Format"};
inline const std::string KEY_FormatKennzeichen{"FormatKennzeichen"};
inline const std::string KEY_FuehrendeNullen{"FuehrendeNullen"};
inline const std::string KEY_GlobalesFeld{"GlobalesFeld"};
inline const std::string KEY_GruppenIDFuerNaechsteFreie{"GruppenIDFuerNaechsteFreie"};
inline const std::string KEY_IndexFieldRequired4SbKzQuery{"IndexFieldRequired4SbKzQuery"};
// On the data-kind and container lists, but not on the field list.
inline const std::string KEY_IndexFields{"IndexFields"};
inline const std::string KEY_InterneNr{"InterneNr"};
inline const std::string KEY_Jahressteuer{"Jahressteuer"};
inline const std::string KEY_LangName{"LangName"};
// The data-kind key; the container's similar key is KEY_MaxUSB. Neither entity's list holds the
// other's text.
inline const std::string KEY_MaxAnzahlUSB{"MaxAnzahlUSB"};
// Container only, whereas KEY_MaxIndices is allowed for containers and fields.
inline const std::string KEY_MaxIndex{"MaxIndex"};
// A field stores this in berechneIndexebenen, which the data kind calls once after all containers
// exist. Code that runs while the data kind is still being built must not rely on it before that
// call.
inline const std::string KEY_MaxIndices{"MaxIndices"};
// Read it as MetaZahl. Casting the boost::any by value to any other type throws
// boost::bad_any_cast, even if the types could be converted into each other.
inline const std::string KEY_MaxLaenge{"MaxLaenge"};
// Separate from KEY_Nachkommastellen; the field list holds both, so each is answered on its own.
inline const std::string KEY_MaxNachkommastellen{"MaxNachkommastellen"};
inline const std::string KEY_MaxUSB{"MaxUSB"};
inline const std::string KEY_MaxZeile{"MaxZeile"};
inline const std::string KEY_MetaContainer{"MetaContainer"};
// MetaRegel passes this key to the data kind's getWertParams with one parameter, the field name,
// and expects a MetaFeldZeiger. The parameter is wrapped as std::string, because a boost::any made
// from a character pointer holds a different type and would fail a cast to std::string.
inline const std::string KEY_MetaFeld{"MetaFeld"};
inline const std::string KEY_MetaFeldEindeutig{"MetaFeldEindeutig"};
inline const std::string KEY_MetaRegel{"MetaRegel"};
inline const std::string KEY_MinLaenge{"MinLaenge"};
inline const std::string KEY_MitOberflaeche{"MitOberflaeche"};
inline const std::string KEY_Muster{"Muster"};
inline const std::string KEY_Nachkommastellen{"Nachkommastellen"};
// Allowed for fields, containers and rules. A rule stores the same text that its getName()
// returns, so both ways give one answer.
inline const std::string KEY_Name{"Name"};
inline const std::string KEY_NoValueValidation{"NoValueValidation"};
inline const std::string KEY_NullErlaubt{"NullErlaubt"};
inline const std::string KEY_OberflaechenText{"OberflaechenText"};
// On the same three lists as KEY_Name. MetaFeld also returns it directly through getPfadName() and
// findePfadName(), which saves the key look-up.
inline const std::string KEY_PfadName{"PfadName"};
// The field's own key, read as MetaFlag. It differs from the data kind's KEY_PflichtFelder in the
// capital F as well as in the ending.
inline const std::string KEY_Pflichtfeld{"Pflichtfeld"};
inline const std::string KEY_PflichtFelder{"PflichtFelder"};
inline const std::string KEY_QOHostname{"QOHostname"};
inline const std::string KEY_QOServletname{"QOServletname"};
inline const std::string KEY_QOVersion{"QOVersion"};
// Plural, while its counterpart KEY_ZielDatenart is singular. Both are data-kind keys, and the
// texts have to be used exactly as spelled here.
inline const std::string KEY_QuellDatenarten{"QuellDatenarten"};
inline const std::string KEY_Quelleinheit{"Quelleinheit"};
// The value holds pointers to identifiers that the rule deletes in its destructor. Readers must
// not delete them or keep them longer than the rule. They come from a set ordered by pointer, so
// their order says nothing about the order of the references.
inline const std::string KEY_ReferenzierteFeldIdentifierIntern{"ReferenzierteFeldIdentifierIntern"};
// A rule stores a MetaRefFelder with a single entry, whose key is the empty text. Its list follows
// the order of the record, and a field referenced twice appears twice.
inline const std::string KEY_RefFelder{"RefFelder"};
inline const std::string KEY_RefIdentifier{"RefIdentifier"};
inline const std::string KEY_RefVordrucke{"RefVordrucke"};
inline const std::string KEY_Regelart{"Regelart"};
inline const std::string KEY_RegelListe{"RegelListe"};
// Stored by berechneIndexebenen along with KEY_MaxIndices. The code of one particular field
// instance depends on its indices and value, and is obtained through getSbKz instead.
inline const std::string KEY_SbKz{"SbKz"};
inline const std::string KEY_SbKzRepetition1{"SbKzRepetition1"};
inline const std::string KEY_Sonderdruck{"Sonderdruck"};
inline const std::string KEY_SortedData{"SortedData"};
inline const std::string KEY_SortInfo{"SortInfo"};
inline const std::string KEY_SValue{"SValue"};
inline const std::string KEY_TeilBekanntArt{"TeilBekanntArt"};
inline const std::string KEY_Teilgenerierung{"Teilgenerierung"};
inline const std::string KEY_TransientField{"TransientField"};
// MetaRegel takes this value as the path of the identifiers it builds. It must be a MetaText: with
// any other type the path stays empty and no error is raised.
inline const std::string KEY_UniqueName{"UniqueName"};
inline const std::string KEY_USBIndexFeld{"USBIndexFeld"};
// Used with getWertParams and the value to check as a std::string. An invalid value is reported by
// an exception, so a caller has to catch it and cannot wait for a false result.
inline const std::string KEY_Validierung{"Validierung"};
inline const std::string KEY_Version{"Version"};
inline const std::string KEY_Vordruck{"Vordruck"};
// Kept apart from KEY_Pflichtfeld: MetaFeld has a separate list and a separate once-flag for each
// of the two.
inline const std::string KEY_VordruckPflichtfeld{"VordruckPflichtfeld"};
inline const std::string KEY_VordruckZeilennummer{"VordruckZeilennummer"};
inline const std::string KEY_Vorkommastellen{"Vorkommastellen"};
inline const std::string KEY_Vorzeichen{"Vorzeichen"};
// Also the beginning of KEY_VZbasiert and KEY_VZFuerDatumsErgaenzung. All three are data-kind
// keys.
inline const std::string KEY_VZ{"VZ"};
inline const std::string KEY_VZbasiert{"VZbasiert"};
inline const std::string KEY_VZFuerDatumsErgaenzung{"VZFuerDatumsErgaenzung"};
inline const std::string KEY_WertFalsch{"WertFalsch"};
inline const std::string KEY_WertTransformation{"WertTransformation"};
inline const std::string KEY_WertWahr{"WertWahr"};
// A field key, despite its ending; it is not part of kZuordnungSchluessel.
inline const std::string KEY_WertZuordnung{"WertZuordnung"};
inline const std::string KEY_XMLReader{"XMLReader"};
inline const std::string KEY_XMLWriter{"XMLWriter"};
inline const std::string KEY_Zeilenumbruch{"Zeilenumbruch"};
inline const std::string KEY_ZielDatenart{"ZielDatenart"};
inline const std::string KEY_Zieleinheit{"Zieleinheit"};
// The three keys that start with "Zuordnung" are on the data-kind list. The four keys of
// kZuordnungSchluessel do not carry the word in their texts.
inline const std::string KEY_ZuordnungBenoetigteZielFelder{"ZuordnungBenoetigteZielFelder"};
inline const std::string KEY_ZuordnungEinfuelldaten{"ZuordnungEinfuelldaten"};
inline const std::string KEY_ZuordnungReferenzierteQuellfelder{"ZuordnungReferenzierteQuellfelder"};
// The lists that follow end with nullptr because they carry no length. An entry placed after it
// would be missed by a reader that stops there, and without it such a reader would run past the
// array. The key counts given above the lists leave this end mark out, so the field list has 47
// keys in 48 elements.
inline const std::string KEY_Zusatzpruefung{"Zusatzpruefung"};

// 38 keys.
inline const char* const kDatenartSchluessel[] = {KEY_Datenart.c_str(),
                                                  KEY_LangName.c_str(),
                                                  KEY_VZ.c_str(),
                                                  KEY_AppVersion.c_str(),
                                                  KEY_VZFuerDatumsErgaenzung.c_str(),
                                                  KEY_Anwendung.c_str(),
                                                  KEY_Version.c_str(),
                                                  KEY_QOVersion.c_str(),
                                                  KEY_BranchUrsprung.c_str(),
                                                  KEY_Dezimaltrenner.c_str(),
                                                  KEY_VZbasiert.c_str(),
                                                  KEY_MetaContainer.c_str(),
                                                  KEY_ContainerListe.c_str(),
                                                  KEY_ApplikationsBedingungen.c_str(),
                                                  KEY_MetaFeld.c_str(),
                                                  KEY_MetaRegel.c_str(),
                                                  KEY_MaxAnzahlUSB.c_str(),
                                                  KEY_QOServletname.c_str(),
                                                  KEY_QOHostname.c_str(),
                                                  KEY_Feldnamen_Eindeutig.c_str(),
                                                  KEY_MitOberflaeche.c_str(),
                                                  KEY_Teilgenerierung.c_str(),
                                                  KEY_AdditivPflichtfeld.c_str(),
                                                  KEY_PflichtFelder.c_str(),
                                                  KEY_Jahressteuer.c_str(),
                                                  KEY_ZuordnungReferenzierteQuellfelder.c_str(),
                                                  KEY_QuellDatenarten.c_str(),
                                                  KEY_ZielDatenart.c_str(),
                                                  KEY_ZuordnungEinfuelldaten.c_str(),
                                                  KEY_ZuordnungBenoetigteZielFelder.c_str(),
                                                  KEY_EinfuelldatenAusVorjahr.c_str(),
                                                  KEY_DatenuebernahmeInnerhalbVonVZ.c_str(),
                                                  KEY_XMLReader.c_str(),
                                                  KEY_XMLWriter.c_str(),
                                                  KEY_SortedData.c_str(),
                                                  KEY_SortInfo.c_str(),
                                                  KEY_IndexFields.c_str(),
                                                  KEY_EncodingUTF8.c_str(),
                                                  nullptr};

// 47 keys.
inline const char* const kFeldSchluessel[] = {KEY_Name.c_str(),
                                              KEY_PfadName.c_str(),
                                              KEY_MaxZeile.c_str(),
                                              KEY_MaxLaenge.c_str(),
                                              KEY_MinLaenge.c_str(),
                                              KEY_Feldtyp.c_str(),
                                              KEY_Muster.c_str(),
                                              KEY_Fehlertext.c_str(),
                                              KEY_Zeilenumbruch.c_str(),
                                              KEY_Vorzeichen.c_str(),
                                              KEY_Nachkommastellen.c_str(),
                                              KEY_MaxNachkommastellen.c_str(),
                                              KEY_Vorkommastellen.c_str(),
                                              KEY_NullErlaubt.c_str(),
                                              KEY_FuehrendeNullen.c_str(),
                                              KEY_Format.c_str(),
                                              KEY_WertWahr.c_str(),
                                              KEY_WertFalsch.c_str(),
                                              KEY_EnumerationWerte.c_str(),
                                              KEY_DezimalTrenner.c_str(),
                                              KEY_FormatKennzeichen.c_str(),
                                              KEY_UniqueName.c_str(),
                                              KEY_Sonderdruck.c_str(),
                                              KEY_EingefuegtKennzeichen.c_str(),
                                              KEY_ErsteSeiteFeld.c_str(),
                                              KEY_Pflichtfeld.c_str(),
                                              KEY_VordruckPflichtfeld.c_str(),
                                              KEY_EnumerationFreitextBezeichnung.c_str(),
                                              KEY_VordruckZeilennummer.c_str(),
                                              KEY_MaxIndices.c_str(),
                                              KEY_EnumerationOberflaechenwerte.c_str(),
                                              KEY_DruckText.c_str(),
                                              KEY_OberflaechenText.c_str(),
                                              KEY_TeilBekanntArt.c_str(),
                                              KEY_SValue.c_str(),
                                              KEY_ExplicitlyMandatory.c_str(),
                                              KEY_EnumerationCategoryValues.c_str(),
                                              KEY_NoValueValidation.c_str(),
                                              KEY_InterneNr.c_str(),
                                              KEY_Validierung.c_str(),
                                              KEY_WertZuordnung.c_str(),
                                              KEY_GlobalesFeld.c_str(),
                                              KEY_TransientField.c_str(),
                                              KEY_EncodingUTF8.c_str(),
                                              KEY_SbKzRepetition1.c_str(),
                                              KEY_SbKz.c_str(),
                                              KEY_IndexFieldRequired4SbKzQuery.c_str(),
                                              nullptr};

// 10 keys.
inline const char* const kContainerSchluessel[] = {KEY_Name.c_str(),
                                                   KEY_PfadName.c_str(),
                                                   KEY_ContainerListe.c_str(),
                                                   KEY_RegelListe.c_str(),
                                                   KEY_FelderListe.c_str(),
                                                   KEY_MaxIndices.c_str(),
                                                   KEY_MaxIndex.c_str(),
                                                   KEY_MaxUSB.c_str(),
                                                   KEY_USBIndexFeld.c_str(),
                                                   KEY_IndexFields.c_str(),
                                                   nullptr};

// 11 keys.
inline const char* const kRegelSchluessel[] = {
    KEY_Container.c_str(),     KEY_Name.c_str(),
    KEY_PfadName.c_str(),      KEY_Fehlercode.c_str(),
    KEY_Fehlertext.c_str(),    KEY_Regelart.c_str(),
    KEY_RefVordrucke.c_str(),  KEY_RefFelder.c_str(),
    KEY_RefIdentifier.c_str(), KEY_ReferenzierteFeldIdentifierIntern.c_str(),
    KEY_Fehlerfeld.c_str(),    nullptr};

// 4 keys.
inline const char* const kZuordnungSchluessel[] = {KEY_Quelleinheit.c_str(), KEY_Zieleinheit.c_str(),
                                                   KEY_BenutzerEntscheidet.c_str(),
                                                   KEY_GruppenIDFuerNaechsteFreie.c_str(), nullptr};

}  // namespace briselrules_35_0
