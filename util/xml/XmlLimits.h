// The bounds and parser settings that every reader of outside XML (tax cases,
// result documents) applies, written once so that all of them refuse alike.
//
//   std::unique_ptr<SAX2XMLReader> parser(XMLReaderFactory::createXMLReader());
//   tavo::util::xml::applySafeXmlSettings(*parser);
//
//   class CaseHandler : public DefaultHandler {
//     void startDTD(const XMLCh*, const XMLCh*, const XMLCh*) override { refuseXmlDoctype(locator_); }
//     void startElement(...) override { depth_.enter(locator_); ... }
//     void endElement(...) override { depth_.leave(); ... }
//     XmlDepthGuard depth_;
//   };
//   parser->setLexicalHandler(&handler);   // startDTD is a lexical event
//
// Bounds (no tax case or result document comes near them):
// - kMaxXmlDepth: elements nest at most 10,000 levels deep; a deeper start
//   tag ends the parse.
// - A DOCTYPE with an internal subset or an external DTD is refused where it
//   begins (refuseXmlDoctype from startDTD), so no DTD is read, no entity is
//   declared or expanded (no entity bomb) and nothing external is named. A
//   DOCTYPE of the root name alone declares nothing; the XML library does
//   not report it and it passes.
// - Nothing outside the input is ever opened: no validation, no schema, no
//   external DTD, no default entity resolution, and an entity resolver that
//   refuses every request.
//
// Refusals are SAXParseExceptions with a German text of their own, raised at
// the parser's position; the reader's fatalError and catch turn them into its
// usual parse error. Thread-safety: applySafeXmlSettings may be called from
// any thread (the resolver it installs holds no state); a guard serves one
// parse.
#pragma once

#include <cstddef>

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

namespace tavo::util::xml {

constexpr std::size_t kMaxXmlDepth = 10000;

// Parser features and resolver that keep everything outside the input out.
void applySafeXmlSettings(xercesc::SAX2XMLReader& parser);

// Raises the refusal of a DOCTYPE: "Eine DOCTYPE-Deklaration ist nicht zulaessig".
[[noreturn]] void refuseXmlDoctype(const xercesc::Locator* locator);

// Raises the refusal of a nesting deeper than kMaxXmlDepth when `depth` (the
// number of open elements, the new one included) exceeds it: "Eine
// Verschachtelung tiefer als 10000 Ebenen ist nicht zulaessig".
void checkXmlDepth(std::size_t depth, const xercesc::Locator* locator);

// Counts open elements for a handler: enter() in startElement, leave() in
// endElement.
class XmlDepthGuard {
 public:
  void enter(const xercesc::Locator* locator) { checkXmlDepth(++depth_, locator); }
  void leave() {
    if (depth_ > 0) --depth_;
  }
  std::size_t depth() const { return depth_; }

 private:
  std::size_t depth_ = 0;
};

}  // namespace tavo::util::xml
