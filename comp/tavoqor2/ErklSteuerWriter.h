// ErklSteuerWriter: writes the single data block of a case back as NDS text
// (envelope Nutzdatenblock with NutzdatenHeader and Nutzdaten, a
// Jahressteuererklaerung with its Vorsatz and one Vordruck per form
// instance) and hands it to the case. The NDS reader reads what it writes.
//
//   ErklSteuerWriter writer;
//   std::int32_t rc = writer.writeNds(context, tavoCase, meta, {{"Vorsatzdat", ""}});
//   // 0: tavoCase->setNdsXml(text) was called; else 610001001 or 610301001
//
// Option map: a container whose name maps to the empty text is left out of
// the forms; one that maps to a text gets it as its Vordruck name.
// Forms are ordered by Usb, then by the container's place in the meta
// model's ContainerListe, then by lfdNr. A delivered Usb "-2" is written as
// usb="-2" again, so that re-reading keeps it.
//
// Thread-safety: one call, one thread; meta model and block are only read.
// Ownership: nothing is kept; the text passes to the case only when the
// whole document was written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORIdentifier.h"
#include "host/ICase.h"
#include "host/IHostContext.h"
#include "rules/engine/IMetaEntity.h"
#include "util/xml/XmlStreamWriter.h"

namespace tavo {
namespace qor2 {

class ErklSteuerWriter {
 public:
  using Optionen = std::map<std::string, std::string>;

  struct ContainerInfo {
    std::string name;
    int position = 0;
  };

  // Ordered by usb, container position, lfdNr; the name is not compared.
  struct VordruckKey {
    std::int32_t usb = kKeinUsb;
    ContainerInfo container;
    std::int32_t lfdNr = 0;
    bool operator<(const VordruckKey& other) const;
  };

  // The identifiers of a form in identifier order; they belong to the block.
  using Vordrucke = std::map<VordruckKey, std::vector<const QORIdentifier*>>;

  std::int32_t writeNds(plugin2::iface::IHostContext* context, plugin2::iface::ICase* tavoCase,
                        const briselrules_35_0::IMetaDatenartVZApp* meta, const Optionen& optionen);

  void writeNutzdatenHeader(plugin2::iface::IHostContext* context, const QORErklDaten& block,
                            util::xml::XmlStreamWriter& writer);
  // 0, or 610301001 after logging the failure.
  std::int32_t writeJahressteuererklaerung(plugin2::iface::IHostContext* context, const std::string& ns,
                                           const QORErklDaten& block,
                                           const briselrules_35_0::IMetaDatenartVZApp* meta,
                                           const Optionen& optionen, util::xml::XmlStreamWriter& writer);
  void writeVorsatz(const std::string& ns, const QORErklDaten& block, util::xml::XmlStreamWriter& writer);
  // std::runtime_error when Erstelldatum and Erstellzeit cannot be read.
  void writeErstellDatumZeit(const std::string& ns, const QORErklDaten& block,
                             util::xml::XmlStreamWriter& writer);
  void writeVordruck(plugin2::iface::IHostContext* context, const std::string& ns, const QORErklDaten& block,
                     const briselrules_35_0::IMetaDatenartVZApp* meta, const Optionen& optionen,
                     util::xml::XmlStreamWriter& writer);
  // std::runtime_error for a value with other than two indices or without
  // meta data.
  Vordrucke buildVordrucke(const QORErklDaten& block, const briselrules_35_0::IMetaDatenartVZApp* meta,
                           const Optionen& optionen);
  void writeFelder(const std::string& ns, std::int32_t usb, const std::vector<const QORIdentifier*>& felder,
                   const briselrules_35_0::IMetaDatenartVZApp* meta, const QORErklDaten& block,
                   util::xml::XmlStreamWriter& writer);

  // The field of the identifier's last path segment, when the identifier's
  // path is that field's own; std::runtime_error when the meta model has no
  // such field or the path is another.
  static const briselrules_35_0::IMetaFeld* findMetaFeld(const briselrules_35_0::IMetaDatenartVZApp* meta,
                                                         const briselrules_35_0::IIdentifier& identifier);
  // "C" without a format code, else its first character.
  static std::string formatKennzeichen(const briselrules_35_0::IMetaFeld& feld);
};

}  // namespace qor2
}  // namespace tavo
