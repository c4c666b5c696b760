#include "util/xml/XmlReader.h"

#include <memory>
#include <new>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "util/StringUtil.h"
#include "util/xml/Utf8Transcoder.h"
#include "util/xml/XmlEncodingHandler.h"
#include "util/xml/XmlLimits.h"
#include "util/xml/internal/DeclarationCheck.h"
#include "util/xml/internal/DocumentForm.h"
#include "util/xml/internal/ParserText.h"
#include "util/xml/internal/PathMatch.h"
#include "util/xml/internal/XmlReaderContext.h"
#include "util/xml/internal/XmlReaderHandler.h"

namespace tavo::util::xml {

namespace X = xercesc;

// ---- query tree and paths ---------------------------------------------------

XmlQueryNode::XmlQueryNode() : path_("/"), limit_(-1) {}

XmlQueryNode::XmlQueryNode(const std::string& path, std::int32_t limit) : path_(path), limit_(limit) {}

XmlQueryNode::XmlQueryNode(const std::string& path) : XmlQueryNode() { addQuery(XmlQueryNode(path, -1)); }

XmlQueryNode::XmlQueryNode(const XmlQueryNode* child) : XmlQueryNode() {
  if (child != nullptr) addQuery(*child);
}

int XmlQueryNode::addQuery(const XmlQueryNode& node) { return addChild(node); }

int XmlQueryNode::addChild(const XmlQueryNode& node) {
  children_.push_back(node);
  return static_cast<int>(children_.size() - 1);
}

namespace {

// The step of one piece of a path between "/": empty a descendant step,
// "@name" an attribute, "name[n]" an element with an index (raising for an
// n that is not an integer), anything else an element of any index.
XmlPathStep stepOf(const std::string& piece) {
  XmlPathStep step;
  if (piece.empty()) {
    step.kind = XmlPathStep::kDescendant;
    return step;
  }
  if (piece[0] == '@') {
    step.kind = XmlPathStep::kAttribute;
    step.name = piece.substr(1);
    return step;
  }
  const std::size_t open = piece.find('[');
  const std::size_t close = open == std::string::npos ? std::string::npos : piece.find(']', open + 1);
  if (close == std::string::npos) {
    step.name = piece;  // a "[" without a "]" stays part of the name
    return step;
  }
  step.name = piece.substr(0, open);
  step.index = parseInt(piece.substr(open + 1, close - open - 1));
  return step;
}

}  // namespace

std::vector<XmlPathStep> parseXmlPath(const std::string& path) {
  std::vector<XmlPathStep> steps;
  if (path.empty() || path == "/") return steps;
  std::size_t begin = path[0] == '/' ? 1 : 0;
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    // A trailing "/" adds nothing.
    if (end == path.size() && begin == end) break;
    steps.push_back(stepOf(path.substr(begin, end - begin)));
    begin = end + 1;
  }
  return steps;
}

int matchXmlPath(const std::vector<XmlPathStep>& steps, const std::vector<XmlPathStep>& elementPath) {
  return matchFrom(steps, 0, PathView{elementPath.data(), elementPath.size()}, 0);
}

// ---- reading -----------------------------------------------------------------

XmlParseContext::XmlParseContext() : context_(std::make_unique<XmlReaderContext>()) {}
XmlParseContext::~XmlParseContext() = default;

namespace {

const XMLByte kNothing[1] = {0};

std::unique_ptr<X::SAX2XMLReader> makeParser() {
  std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
  applySafeXmlSettings(*parser);
  parser->setFeature(X::XMLUni::fgXercesCalculateSrcOfs, true);
  parser->setFeature(X::XMLUni::fgSAX2CoreNameSpaces, true);
  parser->setFeature(X::XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  return parser;
}

std::string parseErrorMessage(std::size_t line, std::size_t column, const std::string& message) {
  return "Fehler beim Einlesen der XML-Daten in Zeile " + std::to_string(line) + " Spalte " +
         std::to_string(column) + ". Nachricht: \"" + message + "\"";
}

std::unique_ptr<X::MemBufInputSource> makeSource(const char* bytes, std::size_t length,
                                                 const std::string& expectedEncoding,
                                                 const Utf8Transcoder& transcoder) {
  auto source = std::make_unique<X::MemBufInputSource>(reinterpret_cast<const XMLByte*>(bytes), length,
                                                       "XML Document", false);
  if (!expectedEncoding.empty())
    source->setEncoding(transcodeFromString(expectedEncoding, transcoder.get()).get());
  return source;
}

// The result of a read that the parser has ended without failure.
XmlResultSet& finishRead(XmlResultSet& result, XmlReaderHandler& handler, const XmlReaderContext& ctx,
                         const char* bytes, std::size_t length, const DocumentForm& form,
                         const XmlEncodingHandler& encoding) {
  // Read to its end, the parser may have passed over bytes it could not
  // take as characters (a cut-off sequence at the very end): whatever
  // follows the root element must be white space, comments and processing
  // instructions.
  if (!ctx.more && form.known && ctx.rootEnd < length) {
    const std::size_t rest = endOfMisc(bytes, length, static_cast<std::size_t>(ctx.rootEnd), form);
    if (rest < length) {
      const auto [line, column] = lineAndColumn(bytes, rest, form);
      const auto found = handler.takeRecords();
      result = XmlResultSet(
          XmlResultSet::kParseError,
          parseErrorMessage(line, column, "Daten nach dem Ende des Wurzelelements sind nicht zulaessig"),
          found.store, found.first, found.count, ctx.documentEncoding, encoding.hasEncodingDeclaration());
      return result;
    }
  }

  const auto found = handler.takeRecords();
  result = XmlResultSet(found.store, found.first, found.count, ctx.documentEncoding,
                        encoding.hasEncodingDeclaration());
  return result;
}

// A read of the whole document in one parse call, for reads that nothing
// ends early and whose state outlives nothing: stepping the parser token by
// token costs about as much again as a handler's work. Where the parse
// fails, false: the read is made anew token by token, which reports the
// failure as usual (the document encoding of a failed read depends on how
// far the prolog got, which only that read tells).
bool readToEnd(XmlResultSet& result, const char* bytes, std::size_t length, const XmlQueryNode& root,
               const std::string& expectedEncoding, const DocumentForm& form) {
  XmlParseContext context;
  XmlReaderContext& ctx = context.get();
  XmlReaderHandler handler(bytes, length, root, std::string(), ctx, form, true);
  if (handler.mayStopEarly()) return false;
  XmlEncodingHandler encoding(expectedEncoding, ctx.transcoder);
  DeclarationCheck declaration(form, handler.locator(), ctx.transcoder);
  try {
    ctx.parser = makeParser();
    ctx.source = makeSource(bytes, length, expectedEncoding, ctx.transcoder);
    HandlerRegistration registration(*ctx.parser, handler, encoding, declaration);
    handler.endPrologAt(&registration);
    ctx.parser->parse(*ctx.source);
  } catch (const X::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (const WrongEncodingException&) {
    return false;
  } catch (const X::XMLException&) {
    return false;
  } catch (const X::SAXException&) {
    return false;
  }
  ctx.more = false;
  ctx.documentEncoding = encoding.getEncoding();
  finishRead(result, handler, ctx, bytes, length, form, encoding);
  return true;
}

}  // namespace

XmlResultSet& readXmlValues(XmlResultSet& result, const char* data, std::size_t length,
                            const XmlQueryNode& root, const std::string& stopPath, XmlParseContext* context,
                            const std::string& expectedEncoding) {
  std::unique_ptr<XmlParseContext> own;
  if (context == nullptr) {
    own = std::make_unique<XmlParseContext>();
    context = own.get();
  }
  XmlReaderContext& ctx = context->get();
  if (data == nullptr) length = 0;
  const char* bytes = data != nullptr ? data : reinterpret_cast<const char*>(kNothing);
  const DocumentForm form = detectForm(bytes, length);
  if (own && stopPath.empty() && readToEnd(result, bytes, length, root, expectedEncoding, form))
    return result;

  // Raises for a path index that is not an integer, before anything is read.
  XmlReaderHandler handler(bytes, length, root, stopPath, ctx, form, own != nullptr);
  XmlEncodingHandler encoding(expectedEncoding, ctx.transcoder);
  DeclarationCheck declaration(form, handler.locator(), ctx.transcoder);

  try {
    const bool newParser = !ctx.parser;
    if (newParser) {
      ctx.parser = makeParser();
      ctx.source = makeSource(bytes, length, expectedEncoding, ctx.transcoder);
    }
    HandlerRegistration registration(*ctx.parser, handler, encoding, declaration);
    bool more = ctx.more;
    if (newParser) {
      more = ctx.parser->parseFirst(*ctx.source, ctx.token);
      ctx.documentEncoding = encoding.getEncoding();
    }
    registration.endEncodingCheck();
    while (more && !handler.done()) more = ctx.parser->parseNext(ctx.token);
    ctx.more = more;
  } catch (const WrongEncodingException& e) {
    ctx.more = false;
    result = XmlResultSet(XmlResultSet::kEncodingFailure, e.what(), encoding.hasEncodingDeclaration());
    return result;
  } catch (const X::SAXParseException& e) {
    ctx.more = false;
    const std::string message = parseErrorMessage(static_cast<std::size_t>(e.getLineNumber()),
                                                  static_cast<std::size_t>(e.getColumnNumber()),
                                                  toUtf8(e.getMessage(), ctx.transcoder));
    const auto found = handler.takeRecords();
    result = XmlResultSet(XmlResultSet::kParseError, message, found.store, found.first, found.count,
                          ctx.documentEncoding, encoding.hasEncodingDeclaration());
    return result;
  } catch (const X::OutOfMemoryException&) {
    ctx.more = false;
    throw std::bad_alloc();
  } catch (const X::XMLException& e) {
    ctx.more = false;
    const std::string message = "Fehler beim Einlesen der XML-Daten. Code: " + std::to_string(e.getCode()) +
                                " Nachricht: \"" + toUtf8(e.getMessage(), ctx.transcoder) + "\"";
    result = XmlResultSet(XmlResultSet::kXmlLibraryError, message, encoding.hasEncodingDeclaration());
    return result;
  } catch (const X::SAXException& e) {
    ctx.more = false;
    const std::string message = "Fehler beim Einlesen der XML-Daten. Code: 0 Nachricht: \"" +
                                toUtf8(e.getMessage(), ctx.transcoder) + "\"";
    result = XmlResultSet(XmlResultSet::kXmlLibraryError, message, encoding.hasEncodingDeclaration());
    return result;
  }

  return finishRead(result, handler, ctx, bytes, length, form, encoding);
}

}  // namespace tavo::util::xml
