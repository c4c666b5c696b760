#include "util/xml/XmlLimits.h"

#include <string>
#include <vector>

#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace tavo::util::xml {

namespace X = xercesc;

namespace {

std::vector<XMLCh> widen(const std::string& ascii) {
  std::vector<XMLCh> out(ascii.begin(), ascii.end());
  out.push_back(0);
  return out;
}

[[noreturn]] void refuse(const std::vector<XMLCh>& message, const X::Locator* locator) {
  if (locator != nullptr) throw X::SAXParseException(message.data(), *locator);
  throw X::SAXParseException(message.data(), u"", u"", 0, 0);
}

// Asked for an external entity or DTD, which a document that passed the
// DOCTYPE refusal cannot name: refuses, as a last line.
class RefusingEntityResolver : public X::EntityResolver {
 public:
  X::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const) override {
    static const std::vector<XMLCh> message = widen("Externe Entitaeten werden nicht geladen");
    throw X::SAXException(message.data());
  }
};

}  // namespace

void applySafeXmlSettings(X::SAX2XMLReader& parser) {
  static RefusingEntityResolver resolver;
  parser.setFeature(X::XMLUni::fgSAX2CoreValidation, false);
  parser.setFeature(X::XMLUni::fgXercesSchema, false);
  parser.setFeature(X::XMLUni::fgXercesLoadSchema, false);
  parser.setFeature(X::XMLUni::fgXercesLoadExternalDTD, false);
  parser.setFeature(X::XMLUni::fgXercesDisableDefaultEntityResolution, true);
  parser.setEntityResolver(&resolver);
}

void refuseXmlDoctype(const X::Locator* locator) {
  static const std::vector<XMLCh> message = widen("Eine DOCTYPE-Deklaration ist nicht zulaessig");
  refuse(message, locator);
}

void checkXmlDepth(std::size_t depth, const X::Locator* locator) {
  if (depth <= kMaxXmlDepth) return;
  static const std::vector<XMLCh> message = widen(
      "Eine Verschachtelung tiefer als " + std::to_string(kMaxXmlDepth) + " Ebenen ist nicht zulaessig");
  refuse(message, locator);
}

}  // namespace tavo::util::xml
