// ErklaerungssteuerReader: reads the XML text of one tax case, in the JEB or
// the NDS form, into a new QORErklDaten, and on success hands the case a new
// QORNutzdatenListe with that block and the byte range of the data block in
// the input (from just behind the DatenTeil start tag to just behind the
// Nutzdatenblock end tag).
//
//   ErklaerungssteuerReader reader(context);
//   std::int32_t rc = reader.readJeb(tavoCase, meta);   // 0 or a result code
//   if (rc != 0) log(reader.getErrorText());
//
// The text comes from outside and is parsed safely: no DTD or entity is ever
// loaded, and a case with a DOCTYPE is refused (610301006). Xerces-C must be
// initialised by the host.
// Thread-safety: one reader per call. Ownership: context, case and meta model
// stay the caller's; the list passes to the case.
#pragma once

#include <cstdint>
#include <string>

#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "comp/tavoqor2/QORErklDaten.h"
#include "host/ICase.h"
#include "host/IHostContext.h"
#include "rules/engine/IMetaEntity.h"

namespace tavo {
namespace qor2 {

class ErklHandler;

class ErklaerungssteuerReader {
 public:
  explicit ErklaerungssteuerReader(plugin2::iface::IHostContext* context) : context_(context) {}

  std::int32_t readJeb(plugin2::iface::ICase* tavoCase, const briselrules_35_0::IMetaDatenartVZApp* meta);
  std::int32_t readNds(plugin2::iface::ICase* tavoCase, const briselrules_35_0::IMetaDatenartVZApp* meta);
  // The parse behind both: fills the block and the range; 0 or a code.
  std::int32_t readErklXmlDaten(QORErklDaten* block, bool nds, const std::string& input,
                                const briselrules_35_0::IMetaDatenartVZApp* meta);

  std::uint64_t getRangeStart() const { return rangeStart_; }
  std::uint64_t getRangeEnd() const { return rangeEnd_; }
  const std::string& getErrorText() const { return errorText_; }

 private:
  std::int32_t read(plugin2::iface::ICase* tavoCase, const briselrules_35_0::IMetaDatenartVZApp* meta,
                    bool nds);
  // The parser settings that keep a parse inside the input: no DTD, no
  // entity, no schema is loaded, nothing is resolved; the handler refuses a
  // DOCTYPE.
  static void secureParser(xercesc::SAX2XMLReader& parser, ErklHandler& handler);
  void fail(const std::string& text);

  plugin2::iface::IHostContext* context_;
  std::uint64_t rangeStart_ = 0;
  std::uint64_t rangeEnd_ = 0;
  bool rangeEndSet_ = false;
  std::string errorText_;
};

}  // namespace qor2
}  // namespace tavo
