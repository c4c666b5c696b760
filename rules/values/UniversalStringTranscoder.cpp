#include "rules/values/UniversalStringTranscoder.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "rules/values/internal/Utf8Encode.h"
#include "rules/values/internal/XercesTranscoding.h"

namespace briselrules_35_0 {

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

constexpr XMLSize_t kBlockSize = 4096;
// Guards the conversion loops; the checks before them leave no input that stalls.
const char* const kStalled = "Conversion stopped before the end of the text";
const char* const kUnpairedSurrogate = "Unpaired surrogate in the text";

bool isHighSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The transcoders do not all refuse broken UTF-16: one keeps a lone high
// surrogate back for a call that never comes, another writes a low one out as
// invalid UTF-8.
bool hasUnpairedSurrogate(const XMLCh* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (isHighSurrogate(text[i]) && i + 1 < length && isLowSurrogate(text[i + 1])) {
      ++i;
    } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
      return true;
    }
  }
  return false;
}

// Offset of the first byte that does not start a well-formed UTF-8 sequence
// (no overlong forms, no surrogates, nothing beyond U+10FFFF), or npos.
// Checked here because the library's UTF-8 transcoder drops some invalid
// four-byte sequences without a word.
std::size_t firstInvalidUtf8(const std::string& text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      if (b0 == 0xE0) low = 0xA0;
      if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      if (b0 == 0xF0) low = 0x90;
      if (b0 == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    if (size - i < length) return i;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    if (b1 < low || b1 > high) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    }
    i += length;
  }
  return std::string::npos;
}

// Runs one Xerces-C conversion and turns its exceptions, which are no
// std::exception, into ours before they leave the library.
template <typename Conversion>
auto translated(Conversion&& conversion) -> decltype(conversion()) {
  try {
    return conversion();
  } catch (const xc::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (const xc::XMLException& e) {
    throw TranscodingError(internal::xmlChToUtf8(e.getMessage()), static_cast<int>(e.getCode()));
  }
}

// Bytes to the 16-bit form. The destination holds one character per byte, which
// is enough for UTF-8 and single-byte encodings alike. Converted in steps of at
// most one block, the size the transcoder was made for.
XmlString toXml(xc::XMLTranscoder& transcoder, const std::string& text, bool utf8Source) {
  if (utf8Source) {
    const std::size_t invalid = firstInvalidUtf8(text);
    if (invalid != std::string::npos) {
      throw TranscodingError("Invalid UTF-8 sequence at byte " + std::to_string(invalid), -1);
    }
  }
  return translated([&] {
    const std::size_t length = text.size();
    XmlString result(length + 1, 0);
    std::vector<unsigned char> charSizes(std::min<std::size_t>(length, kBlockSize));
    const auto* source = reinterpret_cast<const XMLByte*>(text.data());
    std::size_t eaten = 0;
    std::size_t produced = 0;
    while (eaten < length) {
      const XMLSize_t room = std::min<std::size_t>(length - produced, kBlockSize);
      XMLSize_t bytesEaten = 0;
      const XMLSize_t chars = transcoder.transcodeFrom(source + eaten, length - eaten, &result[produced],
                                                       room, bytesEaten, charSizes.data());
      if (bytesEaten == 0) throw TranscodingError(kStalled, -1);
      eaten += bytesEaten;
      produced += chars;
    }
    result.resize(produced);
    return result;
  });
}

std::string fromXml(xc::XMLTranscoder& transcoder, const XMLCh* text, std::size_t length) {
  if (hasUnpairedSurrogate(text, length)) throw TranscodingError(kUnpairedSurrogate, -1);
  return translated([&] {
    std::string result(4 * length + 1, '\0');
    auto* target = reinterpret_cast<XMLByte*>(&result[0]);
    std::size_t eaten = 0;
    std::size_t produced = 0;
    while (eaten < length) {
      XMLSize_t charsEaten = 0;
      const XMLSize_t bytes =
          transcoder.transcodeTo(text + eaten, length - eaten, target + produced,
                                 result.size() - 1 - produced, charsEaten, xc::XMLTranscoder::UnRep_Throw);
      if (charsEaten == 0) throw TranscodingError(kStalled, -1);
      eaten += charsEaten;
      produced += bytes;
    }
    result.resize(produced);
    return result;
  });
}

}  // namespace

namespace internal {

std::unique_ptr<xc::XMLTranscoder> createTranscoder(const char* encodingName, xc::MemoryManager* manager) {
  const std::string failure = std::string("Could not create ") + encodingName + "-std::string transcoder.";
  // Without an initialised XML library there is no service to ask.
  if (xc::XMLPlatformUtils::fgTransService == nullptr || manager == nullptr)
    throw std::runtime_error(failure);
  xc::XMLTransService::Codes code = xc::XMLTransService::Ok;
  std::unique_ptr<xc::XMLTranscoder> transcoder;
  try {
    transcoder.reset(
        xc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encodingName, code, kBlockSize, manager));
  } catch (const xc::OutOfMemoryException&) {
    throw std::runtime_error("Could not create transcoder: Out of memory");
  } catch (const xc::XMLException&) {
    throw std::runtime_error(failure);
  }
  if (code != xc::XMLTransService::Ok || !transcoder) throw std::runtime_error(failure);
  return transcoder;
}

std::string xmlChToUtf8(const XMLCh* text) {
  std::string result;
  if (text == nullptr) return result;
  for (const XMLCh* p = text; *p != 0; ++p) {
    std::uint32_t cp = *p;
    if (isHighSurrogate(cp) && isLowSurrogate(p[1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (isHighSurrogate(cp) || isLowSurrogate(cp)) {
      cp = 0xFFFD;
    }
    internal::appendUtf8(result, cp);
  }
  return result;
}

}  // namespace internal

TranscodingError::TranscodingError(const std::string& message, int code)
    : std::runtime_error(message), code_(code) {}

UniversalStringTranscoder::UniversalStringTranscoder(bool utf8)
    : utf8_(utf8 ? 1 : 0),
      utf8Transcoder_(internal::createTranscoder(kEncodingUtf8)),
      isoTranscoder_(internal::createTranscoder(kEncodingIso885915)) {}

UniversalStringTranscoder::~UniversalStringTranscoder() = default;

std::string UniversalStringTranscoder::toIso(const std::string& text) {
  const XmlString wide = toXml(*utf8Transcoder_, text, true);
  return fromXml(*isoTranscoder_, wide.data(), wide.size());
}

XmlString UniversalStringTranscoder::toXmlCh(const std::string& text) {
  return utf8_ ? toXml(*utf8Transcoder_, text, true) : toXml(*isoTranscoder_, text, false);
}

XmlString UniversalStringTranscoder::utf8ToXmlCh(const std::string& text) {
  return toXml(*utf8Transcoder_, text, true);
}

std::string UniversalStringTranscoder::fromXmlCh(const XMLCh* text) {
  if (text == nullptr) return std::string();
  return fromXml(utf8_ ? *utf8Transcoder_ : *isoTranscoder_, text, xc::XMLString::stringLen(text));
}

std::string UniversalStringTranscoder::fromXmlCh(const XmlString& text) {
  return fromXml(utf8_ ? *utf8Transcoder_ : *isoTranscoder_, text.data(), text.size());
}

}  // namespace briselrules_35_0
