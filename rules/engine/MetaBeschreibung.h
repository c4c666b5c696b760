// Records of the generated meta tables that the container and rule entities
// are built from. A generated module holds them as constant arrays; texts
// are null-terminated and may be null where a column is optional.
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

}  // namespace briselrules_35_0
