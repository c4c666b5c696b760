// The hardened parser configuration of every reader of outside XML, kept
// here so that the readers cannot drift apart: the path-query reader (result
// documents), the tax-case reader (JEB and NDS), the print's page
// description (which may come from a file named in a setting) and the
// driver's walk over the schemas a plug-in delivers. Each reader applies
// applySafeXmlSettings to its parser, SAX2 or DOM, and keeps only its own
// bounds and texts:
//
//   reader              DOCTYPE refused                    nesting bound
//   path-query reader   refuseXmlDoctype from startDTD     kMaxXmlDepth
//   tax-case reader     startDTD, its own code and text    kMaxXmlDepth
//   page description    every DOCTYPE (the DOM settings)   its own, in its walk
//   schema walk         refuseXmlDoctype from startDTD     none (keeps no levels)
//
//   std::unique_ptr<SAX2XMLReader> parser(XMLReaderFactory::createXMLReader());
//   tavo::util::xml::applySafeXmlSettings(*parser);
//
//   class CaseHandler : public DefaultHandler {
//     void startDTD(const XMLCh*, const XMLCh*, const XMLCh*) override { refuseXmlDoctype(locator_); }
//     void startElement(...) override { depth_.enter(locator_); ... }
//     void endElement(...) override { depth_.leave(); ... }
//     XmlDepthGuard depth_;  // or depth_{maxDepth} for a bound of its own
//   };
//   parser->setLexicalHandler(&handler);   // startDTD is a lexical event
//
// What the settings keep out:
// - Nothing outside the input is ever opened: no validation, no schema, no
//   external DTD, no default entity resolution, and a resolver that refuses
//   every request.
// - A SAX2 handler refuses a DOCTYPE with an internal subset or an external
//   DTD where it begins (startDTD), so no DTD is read, no entity is declared
//   or expanded (no entity bomb) and nothing external is named. A DOCTYPE of
//   the root name alone declares nothing; the XML library does not report it
//   and it passes. A DOM parser has no such event: its settings refuse every
//   DOCTYPE.
// - kMaxXmlDepth: the SAX2 readers of case data and result documents take
//   elements nested at most 10,000 levels deep; a deeper start tag ends the
//   parse. No tax case or result document comes near it.
//
// Refusals of a SAX2 handler are SAXParseExceptions with a German text of
// their own, raised at the parser's position; the reader's fatalError and
// catch turn them into its usual parse error. Thread-safety: the settings may
// be applied from any thread (the resolvers they install hold no state); a
// guard serves one parse.
#pragma once

#include <cstddef>

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

namespace tavo::util::xml {

constexpr std::size_t kMaxXmlDepth = 10000;

// Parser features and resolver that keep everything outside the input out.
void applySafeXmlSettings(xercesc::SAX2XMLReader& parser);

// The same for a DOM parser's configuration, which also refuses every
// DOCTYPE.
void applySafeXmlSettings(xercesc::DOMConfiguration& config);

// Raises the refusal of a DOCTYPE: "Eine DOCTYPE-Deklaration ist nicht zulaessig".
[[noreturn]] void refuseXmlDoctype(const xercesc::Locator* locator);

// Raises the refusal of a nesting deeper than `maxDepth`: "Eine
// Verschachtelung tiefer als 10000 Ebenen ist nicht zulaessig" for the
// usual bound.
[[noreturn]] void refuseXmlDepth(std::size_t maxDepth, const xercesc::Locator* locator);

// Raises that refusal when `depth` (the number of open elements, the new one
// included) exceeds `maxDepth`.
inline void checkXmlDepth(std::size_t depth, const xercesc::Locator* locator,
                          std::size_t maxDepth = kMaxXmlDepth) {
  if (depth > maxDepth) refuseXmlDepth(maxDepth, locator);
}

// Counts open elements for a handler: enter() in startElement, leave() in
// endElement.
class XmlDepthGuard {
 public:
  explicit XmlDepthGuard(std::size_t maxDepth = kMaxXmlDepth) : maxDepth_(maxDepth) {}

  void enter(const xercesc::Locator* locator) { checkXmlDepth(++depth_, locator, maxDepth_); }
  void leave() {
    if (depth_ > 0) --depth_;
  }
  std::size_t depth() const { return depth_; }
  std::size_t maxDepth() const { return maxDepth_; }

 private:
  std::size_t depth_ = 0;
  std::size_t maxDepth_;
};

}  // namespace tavo::util::xml
