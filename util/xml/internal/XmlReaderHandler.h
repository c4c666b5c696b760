// The SAX2 handler of one readXmlValues call: keeps the element path of the
// context in step with the parser, cuts each element's value and raw
// element out of the input at the parser's source offsets (attribute values
// out of the raw start tag), and records them into the result store through
// the matcher tree of the queries. It stops the read (done()) at the stop
// path, or once every query has its limit of values.
//
//   XmlReaderHandler handler(data, length, root, stopPath, context, form, ownContext);
//   HandlerRegistration registration(*context.parser, handler, encoding, declaration);
//   handler.endPrologAt(&registration);
//   ... parse ...
//   const auto found = handler.takeRecords();
//
// Where the read owns its context and nothing can stop it early, elements
// that no query reaches are passed over without bookkeeping ("pruning"): the
// names the steps give at each position are collected first, and an element
// whose name no step gives there is only counted for the nesting bound.
//
// Thread-safety: one handler serves one call. Ownership: the data, the
// context and the parser stay the caller's; the handler owns its matcher
// tree and the result store until takeRecords.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "util/xml/XmlEncodingHandler.h"
#include "util/xml/XmlReader.h"
#include "util/xml/XmlResultSet.h"
#include "util/xml/internal/DeclarationCheck.h"
#include "util/xml/internal/DocumentForm.h"
#include "util/xml/internal/PathMatch.h"
#include "util/xml/internal/StepAutomaton.h"
#include "util/xml/internal/XmlQueryMatcher.h"
#include "util/xml/internal/XmlReaderContext.h"

namespace tavo::util::xml {

class HandlerRegistration;

class XmlReaderHandler : public xercesc::DefaultHandler {
 public:
  // Raises boost::bad_lexical_cast for a path index that is not an integer.
  XmlReaderHandler(const char* data, std::size_t length, const XmlQueryNode& root,
                   const std::string& stopPath, XmlReaderContext& context, const DocumentForm& form,
                   bool ownContext);

  bool done() const { return done_; }
  // Whether the read may end before the end of the document: at the stop
  // path, or once every query has its limit of values.
  bool mayStopEarly() const { return hasStopPath_ || earlyStop_; }
  // The registration whose prolog checks end at the root element's start.
  void endPrologAt(HandlerRegistration* registration) { registration_ = registration; }
  // The parser's source offset as a byte offset into the buffer.
  std::uint64_t offset() const { return context_.parser->getSrcOffset() + offsetBase_; }
  // The records of the top-level queries, moved out: the handler is done.
  struct Findings {
    std::shared_ptr<const XmlResultStore> store;  // none when nothing matched
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  Findings takeRecords();

  const xercesc::Locator* const& locator() const { return locator_; }
  void setDocumentLocator(const xercesc::Locator* const locator) override { locator_ = locator; }

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
  void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override;
  // The level holds the declarations of the element that ends now and of no
  // other (a sibling's were ended at its end), and all of them end together:
  // the first end empties the level instead of copying it for each prefix.
  void endPrefixMapping(const XMLCh* const) override { context_.prefixMappings.back().reset(); }

  void fatalError(const xercesc::SAXParseException& e) override { throw e; }

  // The document comes from outside: a DOCTYPE could name files or URLs to
  // load and entities to expand, so it is refused before anything of it is read.
  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override;

 private:
  struct StepName {
    std::u16string name;
    bool last;         // some step list ends with it
    std::uint32_t id;  // the sibling counter's number of the name
  };
  using StepNames = std::vector<std::vector<StepName>>;  // per step position

  // startElement, step by step.
  void passOverElement();
  std::size_t enterElement(const XMLCh* localname, const StepName* named);
  std::size_t nameFromParser(XmlPathStep& step, std::uint32_t& id, const XMLCh* localname);
  bool attributesMayGiveValues(const xercesc::Attributes& attributes) const;
  OpenElement locateStartTag(const XMLCh* qname, const XMLCh* localname, std::size_t localLength,
                             XMLSize_t attributeCount) const;

  // The attributes of the start tag, cut out of its raw bytes.
  void readAttributes(const xercesc::Attributes& attributes, std::uint64_t startTag,
                      std::uint64_t afterStartTag);
  bool recordAttribute(const XMLCh* localName, const XmlRange& value);

  XmlRange range(std::uint64_t begin, std::uint64_t end) const;
  PathView path() const { return PathView{context_.elementPath.data(), context_.pathDepth}; }

  // Set-up over the matcher tree.
  void numberNames(XmlQueryMatcher& matcher);
  bool collectNames(XmlQueryMatcher& matcher);
  bool addStepName(const XmlPathStep& step, std::size_t position, bool last);
  void keyChildren(XmlQueryMatcher& matcher);
  XmlQueryMatcher::ChildKey keyOf(const XmlQueryMatcher& matcher, const XmlQueryMatcher& child);

  static const StepName* namedAt(const StepNames& table, std::size_t position, const XMLCh* text);
  NameCacheEntry& cacheEntry(const XMLCh* text) {
    return context_.nameCache[(reinterpret_cast<std::uintptr_t>(text) >> 4) % context_.nameCache.size()];
  }
  const StepName* elementNamed(const XMLCh* text);

  // The element path.
  XmlPathStep& pathEntry();
  void enterStep();
  void popStep() {
    if (context_.pathDepth > 0) --context_.pathDepth;
  }
  bool stopMatches() const;

  // Offsets of tags in the raw bytes.
  std::uint64_t tagAt(std::uint64_t end, std::size_t units) const;
  std::uint64_t lastOpen(std::uint64_t before) const;

  // Matching and recording a value against the matcher tree.
  int matchSteps(XmlQueryMatcher& matcher, std::size_t known) const;
  int walkSteps(const XmlQueryMatcher& matcher, std::size_t known) const;
  bool record(const XmlRange& value, bool attribute) { return recordBelow(*rootMatcher_, value, attribute); }
  bool recordBelow(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute);
  bool recordKeyedChildren(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute);
  bool recordEachChild(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute);
  bool keyRulesOut(const XmlQueryMatcher::ChildKey& key, bool attribute) const;
  std::uint32_t innermostNameId() const {
    return context_.pathDepth > 0 ? context_.nameIds[context_.pathDepth - 1] : SiblingCounter::kNoId;
  }
  bool recordChild(XmlQueryMatcher& child, std::size_t known, const XmlRange& value, bool attribute);
  bool recordAt(XmlQueryMatcher& matcher, const XmlRange& value, bool attribute);
  void resolve(XmlQueryMatcher& matcher);
  void newRow(const XmlQueryMatcher& matcher, std::uint32_t owner);
  static void clearBelow(XmlQueryMatcher& matcher);
  bool isComplete(const XmlQueryMatcher& matcher) const;
  // Whether the value just recorded completed every query of an early stop.
  bool completes(bool recorded) const { return recorded && earlyStop_ && isComplete(*rootMatcher_); }

  void endProlog();

  const char* data_;
  std::size_t length_;
  XmlReaderContext& context_;
  DocumentForm form_;
  bool hasStopPath_;
  std::vector<XmlPathStep> stopSteps_;
  std::unique_ptr<StepAutomaton> stopAutomaton_;
  std::vector<StepAutomaton*> automata_;  // every usable automaton, kept in step with the element path
  std::unique_ptr<XmlQueryMatcher> rootMatcher_;
  std::shared_ptr<XmlResultStore> store_ = XmlResultStore::make();
  const xercesc::Locator* locator_ = nullptr;
  std::uint64_t offsetBase_;
  std::uint64_t elementStart_ = 0;
  std::uint64_t elementEnd_ = 0;
  bool done_ = false;
  bool earlyStop_ = true;
  bool pruning_ = false;
  HandlerRegistration* registration_ = nullptr;
  std::uint32_t attributeId_ = SiblingCounter::kNoId;  // the number of the attribute being recorded
  std::size_t unreached_ = 0;                          // open elements passed over, innermost first
  StepNames elementNames_;
  StepNames attributeNames_;
};

// Registers the handlers for one call and takes them off again, also on
// failure, since the parser may live on in a context.
class HandlerRegistration {
 public:
  HandlerRegistration(xercesc::SAX2XMLReader& parser, XmlReaderHandler& handler, XmlEncodingHandler& encoding,
                      DeclarationCheck& declaration);
  // The declaration lies in the prolog: once that is read, the encoding
  // check has nothing more to see and need not be called for every event.
  void endEncodingCheck();
  ~HandlerRegistration();
  HandlerRegistration(const HandlerRegistration&) = delete;
  HandlerRegistration& operator=(const HandlerRegistration&) = delete;

 private:
  xercesc::SAX2XMLReader& parser_;
  XmlEncodingHandler& encoding_;
  DeclarationCheck& declaration_;
  bool encodingInstalled_ = true;
};

}  // namespace tavo::util::xml
