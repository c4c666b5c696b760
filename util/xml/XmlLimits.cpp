#include "util/xml/XmlLimits.h"

#include <string>
#include <vector>

#include <xercesc/dom/DOMLSResourceResolver.hpp>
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

// The same last line for a DOM parser, which takes no exception from its
// resolver: no input, and default resolution is off.
class RefusingResourceResolver : public X::DOMLSResourceResolver {
 public:
  X::DOMLSInput* resolveResource(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                                 const XMLCh* const, const XMLCh* const) override {
    return nullptr;
  }
};

// What is switched off, under its SAX2 feature name and its DOM parameter
// name; one list, so that both kinds of parser keep out the same.
struct Setting {
  const XMLCh* sax;
  const XMLCh* dom;
  bool value;
};

const Setting kSettings[] = {
    {X::XMLUni::fgSAX2CoreValidation, X::XMLUni::fgDOMValidate, false},
    {X::XMLUni::fgXercesSchema, X::XMLUni::fgXercesSchema, false},
    {X::XMLUni::fgXercesLoadSchema, X::XMLUni::fgXercesLoadSchema, false},
    {X::XMLUni::fgXercesLoadExternalDTD, X::XMLUni::fgXercesLoadExternalDTD, false},
    {X::XMLUni::fgXercesDisableDefaultEntityResolution, X::XMLUni::fgXercesDisableDefaultEntityResolution,
     true},
};

}  // namespace

void applySafeXmlSettings(X::SAX2XMLReader& parser) {
  static RefusingEntityResolver resolver;
  for (const Setting& s : kSettings) parser.setFeature(s.sax, s.value);
  parser.setEntityResolver(&resolver);
}

void applySafeXmlSettings(X::DOMConfiguration& config) {
  static RefusingResourceResolver resolver;
  for (const Setting& s : kSettings) config.setParameter(s.dom, s.value);
  // A DOM parser reports no DOCTYPE at which a reader could refuse it.
  config.setParameter(X::XMLUni::fgDOMDisallowDoctype, true);
  config.setParameter(X::XMLUni::fgDOMResourceResolver, static_cast<X::DOMLSResourceResolver*>(&resolver));
}

void refuseXmlDoctype(const X::Locator* locator) {
  static const std::vector<XMLCh> message = widen("Eine DOCTYPE-Deklaration ist nicht zulaessig");
  refuse(message, locator);
}

void refuseXmlDepth(std::size_t maxDepth, const X::Locator* locator) {
  refuse(widen("Eine Verschachtelung tiefer als " + std::to_string(maxDepth) + " Ebenen ist nicht zulaessig"),
         locator);
}

}  // namespace tavo::util::xml
