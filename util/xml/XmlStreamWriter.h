// A streaming XML writer: start an element, add attributes, write text, end
// the element; the text goes straight onto the end of the caller's string,
// with no document tree. It escapes content and attribute values, tracks the
// open elements so that end tags need no name, declares the default
// namespace once on the first element, resolves prefixes from a table, and
// can indent with CR LF and tabs. It writes names and bytes as given (no
// transcoding, no checks); the encoding name only goes into the declaration.
//
//   std::string out;
//   tavo::util::xml::XmlStreamWriter w(out, "UTF-8", false);
//   w.writeStartDocument();
//   w.writeStartElement("a");
//   w.writeAttribute("k", "1 < 2");
//   w.writeTextElement("b", "x & y");
//   w.writeEndDocument();   // <?xml version="1.0" encoding="UTF-8"?><a k="1 &lt; 2"><b>x &amp; y</b></a>
//
// Failures raise XmlStreamWriterException; what was written before stays.
// Ownership: the output string is the caller's and must outlive the writer.
// Thread-safety: one writer, one thread; writers share nothing.
#ifndef TAVO_UTIL_XML_XMLSTREAMWRITER_H
#define TAVO_UTIL_XML_XMLSTREAMWRITER_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavo {
namespace util {
namespace xml {

class XmlStreamWriterException : public std::runtime_error {
 public:
  explicit XmlStreamWriterException(const std::string& message) : std::runtime_error(message) {}
  ~XmlStreamWriterException() override = default;
};

class XmlStreamWriter {
 public:
  // Appends to output, which is not cleared.
  XmlStreamWriter(std::string& output, const std::string& encoding, bool indent);

  void setDefaultNamespace(const std::string& uri);
  // true: never write the automatic default namespace declaration.
  void setDefaultNamespaceWritten(bool written);
  void setPrefix(const std::string& prefix, const std::string& uri);

  void writeStartDocument();  // version "1.0", the writer's encoding
  void writeStartDocument(const std::string& version);
  void writeStartDocument(const std::string& encoding, const std::string& version);
  // Ends every open element, innermost first.
  void writeEndDocument();

  void writeStartElement(const std::string& name);
  void writeStartElement(const std::string& namespaceUri, const std::string& name);
  void writeStartElement(const std::string& prefix, const std::string& name, const std::string& namespaceUri);
  // The tag stays open for attributes; the next output closes it with "/>".
  void writeEmptyElement(const std::string& name);
  void writeEmptyElement(const std::string& namespaceUri, const std::string& name);
  void writeEmptyElement(const std::string& prefix, const std::string& namespaceUri, const std::string& name);
  void writeEndElement();
  // An empty text gives an empty element.
  void writeTextElement(const std::string& name, const std::string& text);
  void writeTextElement(const std::string& namespaceUri, const std::string& name, const std::string& text);
  // Nothing for an empty text.
  void writeTextElementIfNotEmpty(const std::string& name, const std::string& text);
  void writeTextElementIfNotEmpty(const std::string& namespaceUri, const std::string& name,
                                  const std::string& text);

  // Only while a start or empty-element tag is open. The value is escaped
  // like content, with '"' as "&quot;" and tab, line feed and carriage
  // return as "&#9;", "&#10;" and "&#13;", so that a parser gives them back.
  void writeAttribute(const std::string& name, const std::string& value);
  void writeAttribute(const std::string& namespaceUri, const std::string& name, const std::string& value);
  // Writes prefix, ":" and name even for an empty prefix; the URI is ignored.
  void writeAttribute(const std::string& prefix, const std::string& namespaceUri, const std::string& name,
                      const std::string& value);
  void writeDefaultNamespace(const std::string& uri);
  // Declares only; does not enter the prefix into the table.
  void writeNamespace(const std::string& prefix, const std::string& uri);

  // "&", "<" and ">" as entities, a carriage return as "&#13;" (a parser
  // would read a raw one as a line feed); every other byte as it is.
  void writeCharacters(const std::string& text);
  void writeCharacters(const char* characters, std::size_t length);
  void writeCDATA(const std::string& text);
  void writeComment(const std::string& text);
  void writeDTD(const std::string& text);
  void writeProcessingInstruction(const std::string& target, const std::string& data);
  void writeProcessingInstruction(const std::string& target);
  void writeRaw(const std::string& text);
  void writeRaw(const char* characters, std::size_t length);

 private:
  void append(const char* text, std::size_t length);
  void append(const std::string& text) { append(text.data(), text.size()); }
  void closePendingTag();
  void lineBreak();
  void indentation();
  void defaultNamespaceOnce();
  const std::string& prefixOf(const std::string& namespaceUri) const;
  void openStartTag(const std::string& qualifiedName);
  void openEmptyTag(const std::string& qualifiedName);
  void requireOpenTag() const;
  void appendAttribute(const std::string& qualifiedName, const std::string& value);

  std::string encoding_;
  std::string* output_;
  // The names of the open elements, innermost last, in the first depth_
  // slots; slots beyond stay allocated for the next elements.
  std::vector<std::string> openElements_;
  std::size_t depth_ = 0;
  std::map<std::string, std::string> prefixes_;
  std::string defaultNamespace_;
  bool defaultNamespaceWritten_;
  std::int32_t pendingTag_;  // 0 none, 1 empty-element tag open, 2 start tag open
  bool indent_;
  bool written_;
  bool childWritten_;
};

}  // namespace xml
}  // namespace util
}  // namespace tavo

#endif
