// Converts the runtime's own message texts, which are stored as UTF-8, into
// ISO-8859-15 when the processed data is not UTF-8, and between byte texts and
// the XML library's 16-bit character form. The transcoders are Xerces-C's.
//
//   UniversalStringTranscoder transcoder(false);
//   transcoder.toIso("\xE2\x82\xAC");   // "\xA4": the euro sign in ISO-8859-15
//
// Xerces-C must be initialised by the caller (the host, or a test main); this
// library never does it. Every Xerces-C error is raised as a std::exception:
// creation failures as std::runtime_error with the texts below, conversion
// failures (a character the target cannot hold, invalid input bytes) as
// TranscodingError.
//
// Thread-safety: one object is used by one thread at a time (the transcoders
// keep conversion state); separate objects may be used concurrently.
// Ownership: the object owns both transcoders and is not copyable. Callers
// create one per conversion and drop it afterwards.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace briselrules_35_0 {

inline constexpr const char* kEncodingUtf8 = "UTF-8";
inline constexpr const char* kEncodingIso885915 = "ISO-8859-15";

// Text in the XML library's 16-bit character form.
using XmlString = std::basic_string<XMLCh>;

// A refused conversion. When the XML library refused it, what() is its message
// and code() its error code (XMLExcepts::Codes); when the input was refused
// before (invalid UTF-8, unpaired surrogates), code() is -1.
class TranscodingError : public std::runtime_error {
 public:
  TranscodingError(const std::string& message, int code);
  int code() const noexcept { return code_; }

 private:
  int code_;
};

class UniversalStringTranscoder {
 public:
  // Creates the "UTF-8" and "ISO-8859-15" transcoders (block size 4096).
  // Throws std::runtime_error "Could not create <name>-std::string transcoder."
  // or "Could not create transcoder: Out of memory".
  explicit UniversalStringTranscoder(bool utf8);
  UniversalStringTranscoder(const UniversalStringTranscoder&) = delete;
  UniversalStringTranscoder& operator=(const UniversalStringTranscoder&) = delete;
  virtual ~UniversalStringTranscoder();

  // UTF-8 to ISO-8859-15, whatever the utf8 flag says.
  std::string toIso(const std::string& text);
  // Byte text to the 16-bit form: read as UTF-8 when utf8 is set, else as ISO-8859-15.
  XmlString toXmlCh(const std::string& text);
  XmlString utf8ToXmlCh(const std::string& text);
  // 16-bit form to bytes: UTF-8 when utf8 is set, else ISO-8859-15. A null text gives "".
  std::string fromXmlCh(const XMLCh* text);
  std::string fromXmlCh(const XmlString& text);

 private:
  int utf8_;
  std::unique_ptr<XERCES_CPP_NAMESPACE::XMLTranscoder> utf8Transcoder_;
  std::unique_ptr<XERCES_CPP_NAMESPACE::XMLTranscoder> isoTranscoder_;
};

}  // namespace briselrules_35_0
