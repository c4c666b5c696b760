// The check of the encoding an XML document declares against the encoding a
// caller expects, as an advanced document handler of the XML library that a
// SAX2 reader calls during its parse (installAdvDocHandler).
//
//   tavo::util::xml::XmlEncodingHandler check("UTF-8", Utf8Transcoder());
//   reader->installAdvDocHandler(&check);
//   reader->parseFirst(source, token);   // may raise WrongEncodingException
//   if (check.hasEncodingDeclaration()) ...
//
// Ownership: the handler shares the transcoder it was given and must outlive
// its installation in the reader. Thread-safety: one parse at a time.
#ifndef TAVO_UTIL_XML_XMLENCODINGHANDLER_H
#define TAVO_UTIL_XML_XMLENCODINGHANDLER_H

#include <stdexcept>
#include <string>

#include <xercesc/framework/XMLDocumentHandler.hpp>

#include "util/xml/Utf8Transcoder.h"

namespace tavo {
namespace util {
namespace xml {

// Every operation of the library's advanced document handler, doing nothing.
class AbstractXmlDocumentHandler : public xercesc::XMLDocumentHandler {
 public:
  ~AbstractXmlDocumentHandler() override = default;
  void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override;
  void docComment(const XMLCh* const comment) override;
  void docPI(const XMLCh* const target, const XMLCh* const data) override;
  void endDocument() override;
  void endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int uriId, const bool isRoot,
                  const XMLCh* const prefixName = 0) override;
  void endEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
  void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length,
                           const bool cdataSection) override;
  void resetDocument() override;
  void startDocument() override;
  void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int uriId,
                    const XMLCh* const prefixName, const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                    const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) override;
  void startEntityReference(const xercesc::XMLEntityDecl& entDecl) override;
  void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr,
               const XMLCh* const standaloneStr, const XMLCh* const actualEncodingStr) override;
};

// The declared encoding does not match the expected one.
class WrongEncodingException : public std::runtime_error {
 public:
  explicit WrongEncodingException(const std::string& message) : std::runtime_error(message) {}
  ~WrongEncodingException() override = default;
};

class XmlEncodingHandler : public AbstractXmlDocumentHandler {
 public:
  // An empty expected encoding accepts any declaration.
  XmlEncodingHandler(const std::string& expectedEncoding, const Utf8Transcoder& transcoder);

  // Raises WrongEncodingException when a declared encoding differs from the
  // expected one (ignoring case and surrounding blanks).
  void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr,
               const XMLCh* const standaloneStr, const XMLCh* const actualEncodingStr) override;

  // The declared encoding once checked; "UTF-8" until then, and when no
  // encoding was expected.
  const std::string& getEncoding() const { return encoding_; }
  bool hasEncodingDeclaration() const { return encodingDeclared_; }

 private:
  Utf8Transcoder transcoder_;
  std::string expectedEncoding_;
  std::string encoding_;
  bool encodingDeclared_;
};

}  // namespace xml
}  // namespace util
}  // namespace tavo

#endif
