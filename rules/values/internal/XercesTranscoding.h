// Xerces-C transcoding helpers behind UniversalStringTranscoder, open to the
// unit tests. Defined in UniversalStringTranscoder.cpp.
#pragma once

#include <memory>
#include <string>

#include <xercesc/util/TransService.hpp>

namespace briselrules_35_0 {
namespace internal {

// A transcoder for encodingName with block size 4096 from the transcoding
// service; std::runtime_error on any failure (see UniversalStringTranscoder).
// The memory manager is the XML library's unless a test passes its own.
std::unique_ptr<XERCES_CPP_NAMESPACE::XMLTranscoder> createTranscoder(
    const char* encodingName,
    XERCES_CPP_NAMESPACE::MemoryManager* manager = XERCES_CPP_NAMESPACE::XMLPlatformUtils::fgMemoryManager);

// UTF-16 to UTF-8 without the transcoding service, for the messages of its own
// exceptions; a lone surrogate becomes U+FFFD. A null text gives "".
std::string xmlChToUtf8(const XMLCh* text);

}  // namespace internal
}  // namespace briselrules_35_0
