// Records of the generated meta tables that the data-kind meta data, its
// fields, containers and rules are built from. A generated module holds them
// as constant arrays; texts are null-terminated UTF-8 and may be null where a
// column is optional; flags are single bytes (0 false, else true). Every
// table of records ends with a record whose key text (name or pfadName) is
// null; field and rule tables are handed over as arrays of table pointers
// ended by a null pointer.
//
//   const MetaContainerBeschreibung c = {"/USt2A/Allgemeine_Angaben", 0, nullptr, -1, ""};
//   MetaContainer container(c);
//
// Plain aggregates: constant data, shared by any number of threads.
#pragma once

namespace briselrules_35_0 {

struct MetaContainerBeschreibung {
  const char* pfadName;      // "/Datenteil" or "/Datenteil/Abschnitt"
  int maxIndex;              // 0: no value
  const char* indexFelder;   // comma-separated names of index fields, may be null
  int maxUsb;                // -1: no value
  const char* usbIndexFeld;  // Datenteil: path of its Usb index field, else empty
};

struct MetaRegelFeldReferenz {
  int interneFeldnummer;
  const char* indizes;  // comma-separated indices, may be null
  int usb;
  const char* qualifier;                  // may be null
  const MetaRegelFeldReferenz* naechste;  // used when the qualifier text is missing or empty
};

struct MetaRegelBeschreibung {
  const char* name;
  const char* pfadName;
  const char* fehlercode;
  const char* fehlertext;
  const char* regelart;
  int refAnzahl;
  const MetaRegelFeldReferenz* refFelder;
  const char* fehlerfeld;
};

struct MetaSortInfoEintrag {
  const char* feldName;  // null ends the item list
  int sortOrder;         // a SortOrder_def::Type value
};

struct MetaSortInfoBeschreibung {
  const char* name;  // null ends the list
  const MetaSortInfoEintrag* items;
};

// The header record: one per module.
struct MetaAppBeschreibung {
  const char* qoVersion;
  char dezimaltrenner;
  char mitDatenuebernahme;
  char istQuelldatenart;
  const char* const* applikationsBedingungen;  // ended by a null pointer
  const MetaSortInfoBeschreibung* sortInfos;   // ended by an entry with a null name
  const char* datenart;
  const char* langName;
  int vz;
  int vzDatum;
  const char* appVersion;
  const char* anwendung;
  const char* version;
  const char* branchUrsprung;
  char vzBasiert;
  int maxAnzahlUsb;  // -1: no value
  const char* servletname;
  const char* hostname;
  char feldnamenEindeutig;
  char teilgenerierung;
  char mitOberflaeche;
  char jahressteuer;
  char encodingUtf8;
};

// Five instance indices of the field's repeated levels in level order (-1:
// not given), then the entry's code and number.
struct MetaSbKzBeschreibung {
  int index[5];
  const char* code;
  const char* nummer;
};

struct MetaFeldBeschreibung {
  int interneNummer;
  int vordruckPflichtAnzahl;
  const int* vordruckPflicht;
  int pflichtAnzahl;
  const int* pflicht;
  const char* uniqueName;
  const char* pfadName;  // null ends a field table
  int maxZeile;
  char istPflichtfeld;
  int formatArt;                // 0 to 8, for createFormatDefinition
  const void* formatParameter;  // the parameter record of that kind
  const char* formatKennzeichen;
  const char* sonderdruck;
  const char* eingefuegtKennzeichen;
  char ersteSeiteFeld;
  const char* vordruckZeilennummer;
  char globalesFeld;
  char transientField;
  const char* druckText;
  const char* oberflaechenText;
  char explicitlyMandatory;
  const char* indexFieldRequired4SbKzQuery;  // null is stored as ""
  int sbKzRepetitionAnzahl;
  const int* sbKzRepetition;  // key "SbKzRepetition1" only when not null
  int sbKzAnzahl;
  const MetaSbKzBeschreibung* sbKz;
};

}  // namespace briselrules_35_0
