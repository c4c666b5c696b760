/*
 * Converts between Xerces UTF-16 units and encoded bytes, using a transcoder obtained from the
 * library's transcoding service. The conversion functions borrow that transcoder as a raw pointer
 * and accept null, in which case only ASCII gets through or the caller's mode decides. Towards
 * bytes, a failure is handled according to the mode; towards UTF-16 there is no mode, and a
 * library error becomes a C++ exception. Xerces has to be initialized before a transcoder is
 * created, since the service pointer is null until then.
 */
#include "util/xml/Utf8Transcoder.h"

#include <stdexcept>
#include <vector>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TranscodingException.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "util/StringUtil.h"

namespace tavo {
namespace util {
namespace xml {
namespace {

constexpr XMLSize_t kBlockSize = 4096;

// Works unit by unit, so a character outside ASCII becomes one '?' and a surrogate pair becomes
// two.
std::string fallbackText(const XMLCh* text, XMLSize_t length) {
  std::string out;
  out.reserve(length);
  for (XMLSize_t i = 0; i < length; ++i) out += text[i] < 128 ? static_cast<char>(text[i]) : '?';
  return out;
}

bool isSurrogate(XMLCh unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool isHighSurrogate(XMLCh unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(XMLCh unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The library's UTF-8 transcoder refuses only a high surrogate at the very
// end: one before another unit is merged with it into a wrong character, a
// lone low one goes out as invalid UTF-8. So every unpaired one is refused here.
bool hasUnpairedSurrogate(const XMLCh* text, XMLSize_t length) {
  for (XMLSize_t i = 0; i < length; ++i) {
    // The length test comes first so that a high surrogate in the last place does not read past
    // the text. Stepping over the low half keeps it from being taken for a lone one: D83D DE00
    // passes, D83D 0041 is refused.
    if (isHighSurrogate(text[i]) && i + 1 < length && isLowSurrogate(text[i + 1])) {
      ++i;
    } else if (isSurrogate(text[i])) {
      return true;
    }
  }
  return false;
}

std::string failureMessage(const std::string& libraryMessage, long long code) {
  return "Fehler beim Transkodieren von Unicode: \"" + libraryMessage + "\" Fehlercode: " + toString(code);
}

}  // namespace

std::unique_ptr<xercesc::XMLTranscoder> createTranscoder(const std::string& encoding) {
  xercesc::XMLTransService* service = xercesc::XMLPlatformUtils::fgTransService;
  if (service == nullptr) return nullptr;
  // Encoding names are ASCII; widening them needs no transcoder.
  std::vector<XMLCh> name(encoding.begin(), encoding.end());
  // The service expects a zero-terminated name.
  name.push_back(0);
  try {
    xercesc::XMLTransService::Codes result = xercesc::XMLTransService::Ok;
    std::unique_ptr<xercesc::XMLTranscoder> transcoder(
        service->makeNewTranscoderFor(name.data(), result, kBlockSize));
    // An encoding the service does not support ends here; the unique_ptr frees whatever was
    // returned with the error.
    if (result != xercesc::XMLTransService::Ok) return nullptr;
    return transcoder;
  } catch (const xercesc::OutOfMemoryException&) {
    return nullptr;
  } catch (const xercesc::XMLException&) {
    return nullptr;
  }
}

// Constructed before Xerces is initialized, transcoder_ starts out null.
Utf8Transcoder::Utf8Transcoder() : transcoder_(createTranscoder("UTF-8")) {}

// A negative count means zero-terminated text; null or empty text gives "" in every mode. For the
// units 0041 D83D, kTranscodeFallback returns "A?", kTranscodeThrow raises std::runtime_error, and
// other modes return "".
std::string transcodeToString(const XMLCh* text, std::int64_t count, xercesc::XMLTranscoder* transcoder,
                              int mode) {
  if (text == nullptr || count == 0) return std::string();
  const XMLSize_t length = count < 0 ? xercesc::XMLString::stringLen(text) : static_cast<XMLSize_t>(count);
  if (length == 0) return std::string();
  std::string libraryMessage;
  long long code = 0;
  if (transcoder != nullptr) {
    try {
      if (hasUnpairedSurrogate(text, length)) {
        // Thrown inside the try so that the handler below treats it like an error raised by the
        // library itself.
        throw xercesc::TranscodingException(__FILE__, __LINE__, xercesc::XMLExcepts::Trans_BadSrcSeq);
      }
      xercesc::TranscodeToStr converted(text, length, transcoder);
      // The buffer belongs to converted and goes away with it, hence the copy; passing the length
      // keeps embedded zero bytes.
      return std::string(reinterpret_cast<const char*>(converted.str()), converted.length());
    } catch (const xercesc::OutOfMemoryException&) {
      return std::string();
    } catch (const xercesc::XMLException& e) {
      // The message is UTF-16 too and needs this same function. The nested call uses
      // kTranscodeEmpty, so a second failure yields an empty message instead of recursing again or
      // replacing the error being reported.
      if (mode == kTranscodeThrow)
        libraryMessage = transcodeToString(e.getMessage(), -1, transcoder, kTranscodeEmpty);
      code = static_cast<long long>(e.getCode());
    }
  } else {
    libraryMessage = "kein Transkodierer vorhanden";
  }
  switch (mode) {
    case kTranscodeFallback:
      return fallbackText(text, length);
    case kTranscodeThrow:
      throw std::runtime_error(failureMessage(libraryMessage, code));
    default:
      return std::string();
  }
}

std::string transcodeToString(const XMLCh* text, xercesc::XMLTranscoder* transcoder, int mode) {
  return transcodeToString(text, -1, transcoder, mode);
}

// The result is always zero-terminated, but its length is not returned. One unit per input byte is
// enough room for UTF-8: sequences of one to three bytes give one unit, four bytes give two.
std::unique_ptr<XMLCh[]> transcodeFromString(const char* bytes, std::size_t length,
                                             xercesc::XMLTranscoder* transcoder) {
  if (bytes == nullptr) length = 0;
  std::unique_ptr<XMLCh[]> result(new XMLCh[length + 1]);
  std::size_t produced = 0;
  if (transcoder == nullptr) {
    for (; produced < length; ++produced) {
      const unsigned char b = static_cast<unsigned char>(bytes[produced]);
      result[produced] = b < 128 ? b : '?';
    }
  } else if (length > 0) {
    // At most length units, so that the terminating zero still fits.
    std::vector<unsigned char> charSizes(length);
    const XMLByte* src = reinterpret_cast<const XMLByte*>(bytes);
    std::size_t eatenTotal = 0;
    try {
      // One call may convert only part of the input, so both totals advance until the bytes are
      // used up or the room is. For "éx" that ends with three bytes eaten and two units produced.
      while (eatenTotal < length && produced < length) {
        XMLSize_t eaten = 0;
        const XMLSize_t units =
            transcoder->transcodeFrom(src + eatenTotal, length - eatenTotal, result.get() + produced,
                                      length - produced, eaten, charSizes.data());
        // Neither total would move any more, so the loop could not end without this; the units
        // produced so far are kept.
        if (eaten == 0 && units == 0) break;  // a truncated sequence at the end
        eatenTotal += eaten;
        produced += units;
      }
    } catch (const xercesc::OutOfMemoryException&) {
      throw std::bad_alloc();
    } catch (const xercesc::XMLException& e) {
      // kTranscodeFallback keeps the library's message readable, at worst with '?', and does not
      // raise an error of its own over this one.
      throw std::runtime_error("Fehler beim Transkodieren nach Unicode: \"" +
                               transcodeToString(e.getMessage(), -1, transcoder, kTranscodeFallback) +
                               "\" Fehlercode: " + toString(static_cast<long long>(e.getCode())));
    }
  }
  result[produced] = 0;
  return result;
}

// Passes the size, so zero bytes inside the string are converted too; the pointer overload below
// stops at the first one.
std::unique_ptr<XMLCh[]> transcodeFromString(const std::string& bytes, xercesc::XMLTranscoder* transcoder) {
  return transcodeFromString(bytes.data(), bytes.size(), transcoder);
}

std::unique_ptr<XMLCh[]> transcodeFromString(const char* bytes, xercesc::XMLTranscoder* transcoder) {
  return transcodeFromString(bytes, bytes == nullptr ? 0 : std::char_traits<char>::length(bytes), transcoder);
}

}  // namespace xml
}  // namespace util
}  // namespace tavo
