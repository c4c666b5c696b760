/*
 * Parses the XML of a case from memory with a SAX handler and passes the filled block and its byte
 * range to the case. Both public entries lead to read(), which owns the new block and changes the
 * case only after the parse returned kOk. readErklXmlDaten picks the handler by the nds flag, runs
 * the parser and turns most exceptions into a result code and an error text. The range members
 * carry the handler's offsets from the parse to read(), so parses on one reader must not overlap.
 */
#include "comp/tavoqor2/ErklaerungssteuerReader.h"

#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "comp/tavoqor2/ErklJebHandler.h"
#include "comp/tavoqor2/ErklNdsHandler.h"
#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/ReaderException.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "host/HostFactories.h"
#include "util/xml/Utf8Transcoder.h"
#include "util/xml/XmlLimits.h"

namespace tavo {
namespace qor2 {

namespace X = xercesc;
namespace iface = plugin2::iface;
namespace rt = briselrules_35_0;

namespace {

const char* const kReadErklXmlDaten = "tavo::qor2::ErklaerungssteuerReader::readErklXmlDaten";

std::string libraryText(const XMLCh* text) {
  return util::xml::transcodeToString(text, -1, util::xml::Utf8Transcoder().get(),
                                      util::xml::kTranscodeFallback);
}

// The length of the byte order mark that the parser drops from the front of
// the input: UCS-4 (whose marks begin like UTF-16 ones, so tested first),
// UTF-8, UTF-16; 0 without one.
std::uint64_t byteOrderMarkLength(const std::string& input) {
  // The length is passed along because the UCS-4 marks contain zero bytes; a comparison that ends
  // at the first zero would see an empty text in 00 00 FE FF.
  const auto beginntMit = [&input](const char* marke, std::size_t laenge) {
    return input.size() >= laenge && input.compare(0, laenge, marke, laenge) == 0;
  };
  if (beginntMit("\x00\x00\xFE\xFF", 4) || beginntMit("\xFF\xFE\x00\x00", 4)) return 4;
  if (beginntMit("\xEF\xBB\xBF", 3)) return 3;
  if (beginntMit("\xFE\xFF", 2) || beginntMit("\xFF\xFE", 2)) return 2;
  return 0;
}

}  // namespace

std::int32_t ErklaerungssteuerReader::readJeb(iface::ICase* tavoCase, const rt::IMetaDatenartVZApp* meta) {
  TraceScope trace(kLogInfo, "tavo::qor2::ErklaerungssteuerReader::readJeb");
  return read(tavoCase, meta, false);
}

std::int32_t ErklaerungssteuerReader::readNds(iface::ICase* tavoCase, const rt::IMetaDatenartVZApp* meta) {
  TraceScope trace(kLogInfo, "tavo::qor2::ErklaerungssteuerReader::readNds");
  return read(tavoCase, meta, true);
}

std::int32_t ErklaerungssteuerReader::read(iface::ICase* tavoCase, const rt::IMetaDatenartVZApp* meta,
                                           bool nds) {
  auto block = std::make_shared<QORErklDaten>();
  const std::string& input = tavoCase->getInput();
  const std::int32_t result = readErklXmlDaten(block.get(), nds, input, meta);
  // On this return, as on an exception from the parse, the half-filled block is freed and the case
  // has not been touched.
  if (result != kOk) return result;

  auto liste = std::make_unique<QORNutzdatenListe>();
  liste->add(block);
  tavoCase->setNutzdaten(liste.release());

  // Offsets that do not lie inside the input, and a range without its end
  // (no DatenTeil end tag), give an empty range, never a negative length or
  // a pointer outside the text.
  const std::uint64_t size = input.size();
  // With 500 bytes of input a start of 700 becomes 500, so the data pointer stands at the end of
  // the text. A start of 120 with an end of 430 gives the length 310.
  const std::uint64_t start = rangeStart_ <= size ? rangeStart_ : size;
  std::uint64_t length = 0;
  if (rangeEndSet_ && rangeEnd_ >= start && rangeEnd_ <= size) length = rangeEnd_ - start;
  // The length field has 32 bits. A range above 2147483647 bytes becomes empty, since the cast
  // would otherwise change its value.
  if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) length = 0;
  iface::NutzdatenRange range;
  // This points into the input text and is no copy, so the range is usable only while that string
  // lives unchanged.
  range.data = input.data() + start;
  range.length = static_cast<std::int32_t>(length);
  tavoCase->setNutzdatenRange(range);
  return result;
}

void ErklaerungssteuerReader::secureParser(X::SAX2XMLReader& parser, ErklHandler& handler) {
  // The shared settings of every reader of outside XML (XmlLimits.h); the
  // handler refuses a DOCTYPE with the case's own code and text and bounds
  // the nesting at kMaxXmlDepth.
  util::xml::applySafeXmlSettings(parser);
  // SAX2 reports a DOCTYPE through the lexical handler. With the content handler alone the refusal
  // of a DOCTYPE would not be triggered.
  parser.setLexicalHandler(&handler);
}

// Keeps the text for getErrorText() and logs it. The result code or the throw is left to the
// calling catch clause, and the text has a meaning only after a failure.
void ErklaerungssteuerReader::fail(const std::string& text) {
  errorText_ = text;
  logPlugin(kLogFehler, errorText_);
}

std::int32_t ErklaerungssteuerReader::readErklXmlDaten(QORErklDaten* block, bool nds,
                                                       const std::string& input,
                                                       const rt::IMetaDatenartVZApp* meta) {
  TraceScope trace(kLogInfo, kReadErklXmlDaten);
  std::int32_t result = kOk;
  // Progress is counted in 32 bits, so the total is capped for larger inputs. The parser itself
  // gets the full size.
  const std::int32_t inputLength =
      input.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
          ? std::numeric_limits<std::int32_t>::max()
          : static_cast<std::int32_t>(input.size());

  std::unique_ptr<iface::IProgress> progress;
  // Progress is optional: without a factory the pointer stays null, and the handlers are given
  // that null too.
  if (auto factory = iface::getFactory<iface::kFactoryProgress>()) progress.reset(factory(context_));
  if (progress) progress->report(10, 0, inputLength);

  // Cleared before the parse, so that a failure leaves an empty range and not the one of an
  // earlier call.
  rangeStart_ = 0;
  rangeEnd_ = 0;
  rangeEndSet_ = false;
  try {
    std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
    // Declared after the parser and therefore destroyed before it, so the parser pointer given to
    // the handler is valid for the handler's whole life.
    std::unique_ptr<ErklHandler> handler;
    if (nds) {
      handler = std::make_unique<ErklNdsHandler>(block, inputLength, progress.get(), parser.get());
    } else {
      handler = std::make_unique<ErklJebHandler>(block, inputLength, progress.get(), parser.get());
    }
    handler->setMeta(meta);
    // The parser's offsets do not count a mark it dropped, while the range counts from the first
    // input byte. For a text starting with EF BB BF the handler gets 3 to make up the difference.
    handler->setByteOrderMarkLength(byteOrderMarkLength(input));
    // Validation is off with the shared settings.
    secureParser(*parser, *handler);
    parser->setFeature(X::XMLUni::fgSAX2CoreNameSpaces, true);
    // Xerces tracks byte offsets in the source only with this feature on, and the range is built
    // from them.
    parser->setFeature(X::XMLUni::fgXercesCalculateSrcOfs, true);
    parser->setContentHandler(handler.get());
    parser->setErrorHandler(handler.get());

    // The last argument (false) leaves the buffer with the caller: the source does not delete it,
    // and the input must outlive the parse.
    X::MemBufInputSource source(reinterpret_cast<const XMLByte*>(input.data()), input.size(),
                                "JEB (in memory)", false);
    parser->parse(source);
    rangeStart_ = handler->getRangeStart();
    rangeEnd_ = handler->getRangeEnd();
    rangeEndSet_ = handler->hasRangeEnd();
    if (progress) progress->report(10, inputLength, inputLength);
  } catch (const ReaderException& e) {
    // The handler's refusals bring their own code; the clauses below that return a result use
    // kXmlLeseFehler.
    result = e.getCode();
    fail(std::string("XML Reader: ") + e.what());
  } catch (const X::OutOfMemoryException&) {
    // OutOfMemoryException does not derive from XMLException. Without its own clause it would end
    // in the last one and reach the caller as a runtime_error instead of bad_alloc.
    fail(std::string(kReadErklXmlDaten) + ": Nicht genuegend Arbeitsspeicher ");
    throw std::bad_alloc();
  } catch (const std::exception& e) {
    result = kXmlLeseFehler;
    fail(std::string("XML Reader: ") + e.what());
  } catch (const X::SAXParseException& e) {
    // A refusal of the shared limits (nesting depth), at its position.
    result = kXmlLeseFehler;
    // SAXParseException derives from SAXException, so its clause must come first, or line and
    // column would be missing from the text.
    fail("XML Reader: Zeile " + std::to_string(e.getLineNumber()) + " (Spalte " +
         std::to_string(e.getColumnNumber()) + ") : " + libraryText(e.getMessage()));
  } catch (const X::SAXException& e) {
    result = kXmlLeseFehler;
    fail("XML Reader: " + libraryText(e.getMessage()));
  } catch (const X::XMLException& e) {
    // A failure of the XML library outside the handler's reports.
    result = kXmlLeseFehler;
    fail("XML Reader: " + libraryText(e.getMessage()));
  } catch (...) {
    fail(std::string("Exception in ") + kReadErklXmlDaten);
    throw std::runtime_error(std::string("Exception in ") + kReadErklXmlDaten);
  }
  return result;
}

}  // namespace qor2
}  // namespace tavo
