/*
 * Parses XML text with the Xerces DOM parser and copies its elements and attributes into a tree of
 * VorlagenKnoten holding UTF-8 strings. leseSeitenbeschreibung sets up the parser, checks for a
 * recorded error and passes the root to uebernimm, which recurses through the children. Xerces
 * errors leave as PrintException, and the lookups on the finished tree no longer need the parser
 * or its document. Xerces must have been initialised with XMLPlatformUtils::Initialize beforehand.
 */
#include "host/print2/Seitenbeschreibung.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "host/print2/PrintException.h"
#include "util/xml/XmlLimits.h"

namespace tavo {
namespace print2 {

namespace X = xercesc;

namespace {

std::string utf8(const XMLCh* text) {
  if (text == nullptr) return std::string();
  // The transcoder owns the converted bytes, so they are copied into the string before it goes out
  // of scope.
  X::TranscodeToStr out(text, "UTF-8");
  return std::string(reinterpret_cast<const char*>(out.str()), out.length());
}

// Keeps the first error of the parse; any error ends it.
class FehlerSammler : public X::DOMErrorHandler {
 public:
  // The severity is not looked at, so a warning makes the reading fail as well.
  bool handleError(const X::DOMError& fehler) override {
    if (text_.empty()) {
      text_ = utf8(fehler.getMessage());
      if (const X::DOMLocator* ort = fehler.getLocation()) {
        text_ += " (Zeile " + std::to_string(ort->getLineNumber()) + ", Spalte " +
                 std::to_string(ort->getColumnNumber()) + ")";
      }
      // The text must not stay empty after an error, because leseSeitenbeschreibung recognises a
      // failed parse by a non-empty text.
      if (text_.empty()) text_ = "unbekannter Fehler";
    }
    return false;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

[[noreturn]] void wirfUngueltig(const std::string& grund) {
  throw PrintException("Die Seitenbeschreibung ist kein wohlgeformtes XML: " + grund, __FILE__, __LINE__);
}

std::unique_ptr<VorlagenKnoten> uebernimm(const X::DOMElement& element, std::size_t tiefe) {
  // The root counts as level 1, so exactly kMaxVorlagenTiefe levels are accepted. The check also
  // bounds the recursion and with it the stack used.
  if (tiefe > kMaxVorlagenTiefe) {
    throw PrintException("Die Seitenbeschreibung ist tiefer als " + std::to_string(kMaxVorlagenTiefe) +
                             " Ebenen verschachtelt",
                         __FILE__, __LINE__);
  }
  auto knoten = std::make_unique<VorlagenKnoten>();
  knoten->name = utf8(element.getTagName());
  const X::DOMNamedNodeMap* attribute = element.getAttributes();
  for (XMLSize_t i = 0; attribute != nullptr && i < attribute->getLength(); ++i) {
    const X::DOMNode* a = attribute->item(i);
    knoten->attribute[utf8(a->getNodeName())] = utf8(a->getNodeValue());
  }
  // Only element children are visited, in document order; text and comments between them do not
  // reach the tree.
  for (const X::DOMElement* kind = element.getFirstElementChild(); kind != nullptr;
       kind = kind->getNextElementSibling()) {
    knoten->alleKinder.push_back(uebernimm(*kind, tiefe + 1));
  }
  return knoten;
}

// Xerces objects made by the implementation are given back with release(). The destructor does
// this on exceptions too.
struct ParserFreigabe {
  X::DOMLSParser* parser;
  ~ParserFreigabe() {
    if (parser != nullptr) parser->release();
  }
};

struct DokumentFreigabe {
  X::DOMDocument* dokument = nullptr;
  ~DokumentFreigabe() {
    if (dokument != nullptr) dokument->release();
  }
};

}  // namespace

// A missing attribute and one with an empty value both give "", so callers cannot tell them apart
// here.
std::string VorlagenKnoten::attribut(const std::string& attributName) const {
  auto it = attribute.find(attributName);
  return it == attribute.end() ? std::string() : it->second;
}

// Looks at direct children only. The pointers are borrowed from this node and are valid only as
// long as it keeps those children.
std::vector<const VorlagenKnoten*> VorlagenKnoten::kinder(const std::string& elementName) const {
  std::vector<const VorlagenKnoten*> gefunden;
  for (const auto& k : alleKinder) {
    if (k->name == elementName) gefunden.push_back(k.get());
  }
  return gefunden;
}

const VorlagenKnoten* VorlagenKnoten::kind(const std::string& elementName) const {
  for (const auto& k : alleKinder) {
    if (k->name == elementName) return k.get();
  }
  return nullptr;
}

std::unique_ptr<VorlagenKnoten> leseSeitenbeschreibung(const std::string& text) {
  if (text.empty()) throw PrintException("Die Seitenbeschreibung ist leer", __FILE__, __LINE__);
  try {
    // Asking for the "LS" (load and save) feature is what justifies the cast to
    // DOMImplementationLS below. The name is spelled as an array because Xerces takes XMLCh
    // strings.
    static const XMLCh kLs[] = {'L', 'S', 0};
    X::DOMImplementation* impl = X::DOMImplementationRegistry::getDOMImplementation(kLs);
    if (impl == nullptr) wirfUngueltig("kein XML-Parser verfuegbar");
    ParserFreigabe parser{static_cast<X::DOMImplementationLS*>(impl)->createLSParser(
        X::DOMImplementationLS::MODE_SYNCHRONOUS, nullptr)};
    if (parser.parser == nullptr) wirfUngueltig("kein XML-Parser verfuegbar");
    FehlerSammler fehler;
    X::DOMConfiguration* config = parser.parser->getDomConfig();
    // The template may come from a file named in a setting: outside XML,
    // read with the shared settings (which refuse every DOCTYPE here).
    util::xml::applySafeXmlSettings(*config);
    // Without namespace processing, a prefixed name is kept as written and an undeclared prefix is
    // no error.
    config->setParameter(X::XMLUni::fgDOMNamespaces, false);
    // Makes the document the caller's, to be freed by DokumentFreigabe. Otherwise the parser would
    // free it as well.
    config->setParameter(X::XMLUni::fgXercesUserAdoptsDOMDocument, true);
    config->setParameter(X::XMLUni::fgDOMErrorHandler, static_cast<X::DOMErrorHandler*>(&fehler));
    // The source reads the bytes of text in place, so text must stay unchanged until parse
    // returns.
    X::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                "seitenbeschreibung");
    // The false keeps the wrapper from adopting quelle, which lives on the stack and must not be
    // deleted.
    X::Wrapper4InputSource eingabe(&quelle, false);
    DokumentFreigabe dokument;
    try {
      dokument.dokument = parser.parser->parse(&eingabe);
    } catch (const X::DOMLSException&) {
      // the error handler holds the reason
    }
    // The recorded reason is checked first, since it says more than a missing root. The second
    // check covers a parse that ended without a document and without a reason.
    if (!fehler.text().empty()) wirfUngueltig(fehler.text());
    if (dokument.dokument == nullptr || dokument.dokument->getDocumentElement() == nullptr) {
      wirfUngueltig("kein Wurzelelement");
    }
    // The copy is complete before the guards release the document and the parser. A PrintException
    // from uebernimm passes the handlers below, which catch Xerces types only.
    return uebernimm(*dokument.dokument->getDocumentElement(), 1);
  } catch (const X::OutOfMemoryException&) {
    // OutOfMemoryException does not derive from XMLException, so it needs a handler of its own.
    wirfUngueltig("zu wenig Speicher");
  } catch (const X::XMLException& e) {
    wirfUngueltig(utf8(e.getMessage()));
  } catch (const X::DOMException& e) {
    wirfUngueltig(utf8(e.getMessage()));
  }
}

}  // namespace print2
}  // namespace tavo
