// Bridges the XML library's UTF-16 texts and the system's byte strings: a
// shared "UTF-8" transcoder, UTF-16 to bytes with three reactions to a
// failure, and bytes to UTF-16.
//
//   tavo::util::xml::Utf8Transcoder utf8;
//   std::string name = transcodeToString(localName, -1, utf8.get(), kTranscodeFallback);
//   std::unique_ptr<XMLCh[]> wide = transcodeFromString(std::string("äb"), utf8.get());
//
// Xerces-C must be initialised by the caller (the host, or a test main);
// nothing here initialises it. No exception of the XML library leaves these
// functions. Thread-safety: a transcoder is used by one parse at a time;
// copies of Utf8Transcoder share it with an atomic count.
#ifndef TAVO_UTIL_XML_UTF8TRANSCODER_H
#define TAVO_UTIL_XML_UTF8TRANSCODER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XercesDefs.hpp>

namespace tavo {
namespace util {
namespace xml {

// Reactions of transcodeToString to a conversion error of the library.
constexpr int kTranscodeFallback = 0;  // ASCII units as bytes, every other unit "?"
constexpr int kTranscodeThrow = 1;     // std::runtime_error with the library's message and code
constexpr int kTranscodeEmpty = 2;     // the empty string

// A transcoder of the library for the encoding, block size 4096; none when
// the library cannot make one (or is not initialised).
std::unique_ptr<xercesc::XMLTranscoder> createTranscoder(const std::string& encoding);

// A shared transcoder for "UTF-8"; empty when it could not be made.
class Utf8Transcoder {
 public:
  Utf8Transcoder();
  xercesc::XMLTranscoder* get() const { return transcoder_.get(); }
  explicit operator bool() const { return transcoder_ != nullptr; }

 private:
  std::shared_ptr<xercesc::XMLTranscoder> transcoder_;
};

// Converts count units (-1: up to the terminating zero) into the
// transcoder's encoding. A null or empty text and a count of 0 give "";
// exhausted memory inside the library gives "". A null transcoder and an
// unpaired surrogate count as a failed conversion.
std::string transcodeToString(const XMLCh* text, std::int64_t count, xercesc::XMLTranscoder* transcoder,
                              int mode);
std::string transcodeToString(const XMLCh* text, xercesc::XMLTranscoder* transcoder, int mode);

// Converts bytes in the transcoder's encoding into a zero-terminated UTF-16
// text. Raises std::runtime_error when the bytes do not convert; a null
// transcoder widens ASCII bytes and writes "?" for the others.
std::unique_ptr<XMLCh[]> transcodeFromString(const char* bytes, std::size_t length,
                                             xercesc::XMLTranscoder* transcoder);
std::unique_ptr<XMLCh[]> transcodeFromString(const std::string& bytes, xercesc::XMLTranscoder* transcoder);
std::unique_ptr<XMLCh[]> transcodeFromString(const char* bytes, xercesc::XMLTranscoder* transcoder);

}  // namespace xml
}  // namespace util
}  // namespace tavo

#endif
