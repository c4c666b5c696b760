/*
 * Turns a sequence of calls into XML text at the end of one string, always leaving the last tag
 * unfinished: its closing bracket is only owed, in pendingTag_, so that attributes can still be
 * added. Whatever comes next settles that debt through closePendingTag before writing its own
 * bytes. Start tags push their name onto a stack that writeEndElement pops, while depth_ gives
 * both the stack height and the number of tabs. Two flags steer the layout: written_ keeps a line
 * break from the very front, and childWritten_ decides whether an end tag gets its own line.
 * Namespaces and prefixes have to be set before the elements that use them.
 */
#include "util/xml/XmlStreamWriter.h"

#include <algorithm>

#include "util/StringUtil.h"

namespace tavo {
namespace util {
namespace xml {
namespace {

// Which bracket the last tag still needs: none, "/>" or ">". Attributes are accepted only in the
// latter two states.
constexpr std::int32_t kNoTag = 0;
constexpr std::int32_t kEmptyTag = 1;
constexpr std::int32_t kStartTag = 2;

const char* const kNoAttributeTarget =
    "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist";
const char* const kNoOpenElement = "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.";
const char* const kUnknownNamespace = "Namensraum nicht gefunden";

// Escapes into out; texts without special bytes are appended in one piece.
// A parser turns a raw tab, line feed or carriage return in an attribute
// value into a blank, and a raw carriage return in content into a line feed;
// written as character references they come back as they were.
void appendEscaped(std::string& out, const char* text, std::size_t length, bool attribute) {
  // Start of the stretch not yet copied. For "a<b" the loop stops at i = 1, appends "a" and "&lt;"
  // and sets done to 2; the append behind the loop adds "b".
  std::size_t done = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const char* entity;
    switch (text[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      // Escaped in content too, because XML forbids a literal "]]>" there.
      case '>':
        entity = "&gt;";
        break;
      // Attribute values are delimited by double quotes, so only there would a raw one end the
      // value early.
      case '"':
        entity = attribute ? "&quot;" : nullptr;
        break;
      case '\t':
        entity = attribute ? "&#9;" : nullptr;
        break;
      case '\n':
        entity = attribute ? "&#10;" : nullptr;
        break;
      case '\r':
        entity = "&#13;";
        break;
      default:
        entity = nullptr;
        break;
    }
    if (entity == nullptr) continue;
    out.append(text + done, i - done);
    out.append(entity);
    done = i + 1;
  }
  out.append(text + done, length - done);
}

// Whether appendEscaped would change any byte of the text.
bool needsEscaping(const char* text, std::size_t length, bool attribute) {
  // Has to name the same bytes as the switch in appendEscaped: one missing here would go out raw
  // through the one-piece paths of writeTextElement and appendAttribute.
  for (std::size_t i = 0; i < length; ++i) {
    switch (text[i]) {
      case '&':
      case '<':
      case '>':
      case '\r':
        return true;
      case '"':
      case '\t':
      case '\n':
        if (attribute) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

// written_ starts as false even if the string already holds text, so the first tag follows that
// text without a line break.
XmlStreamWriter::XmlStreamWriter(std::string& output, const std::string& encoding, bool indent)
    : encoding_(encoding),
      output_(&output),
      defaultNamespaceWritten_(false),
      pendingTag_(kNoTag),
      indent_(indent),
      written_(false),
      childWritten_(false) {}

// Call before the first element: the declaration is written at most once by itself, and a later
// change affects only how prefixOf resolves URIs.
void XmlStreamWriter::setDefaultNamespace(const std::string& uri) { defaultNamespace_ = uri; }
// Passing false makes the next element carry the declaration again.
void XmlStreamWriter::setDefaultNamespaceWritten(bool written) { defaultNamespaceWritten_ = written; }
void XmlStreamWriter::setPrefix(const std::string& prefix, const std::string& uri) {
  // Keyed by URI, so a second prefix for the same URI replaces the first. Nothing is declared in
  // the output; that takes writeNamespace.
  prefixes_[uri] = prefix;
}

// --- basic steps ----------------------------------------------------------

void XmlStreamWriter::append(const char* text, std::size_t length) {
  output_->append(text, length);
  // Set even for a length of 0, so with indentation on, an empty writeRaw is enough to put a line
  // break before the next tag.
  written_ = true;
}

// Must come before any output other than an attribute, which would otherwise land inside the
// unfinished tag. A second call in a row writes nothing.
void XmlStreamWriter::closePendingTag() {
  if (pendingTag_ == kStartTag) {
    append(">", 1);
  } else if (pendingTag_ == kEmptyTag) {
    append("/>", 2);
  }
  pendingTag_ = kNoTag;
}

void XmlStreamWriter::lineBreak() {
  // Nothing goes before the first output, since an XML declaration must stand at the very start of
  // a document.
  if (indent_ && written_) append("\r\n", 2);
}

void XmlStreamWriter::indentation() {
  if (indent_ && written_ && depth_ != 0) output_->append(depth_, '\t');
}

// The declaration is written as an ordinary attribute, which requireOpenTag permits only in an
// open tag. openEmptyTag calls this before it sets its own state, so the start tag state is lent
// for the call and then put back.
void XmlStreamWriter::defaultNamespaceOnce() {
  if (defaultNamespaceWritten_) return;
  const std::int32_t saved = pendingTag_;
  pendingTag_ = kStartTag;
  if (!defaultNamespace_.empty()) writeDefaultNamespace(defaultNamespace_);
  pendingTag_ = saved;
  // Set even when no default namespace was given: one set after the first element is not declared
  // automatically.
  defaultNamespaceWritten_ = true;
}

// An empty result means "write the name without a prefix". The default namespace is compared first
// and so wins over a table entry for the same URI. The empty string is static because a reference
// to it is returned.
const std::string& XmlStreamWriter::prefixOf(const std::string& namespaceUri) const {
  static const std::string none;
  if (namespaceUri == defaultNamespace_) return none;
  const auto found = prefixes_.find(namespaceUri);
  if (found == prefixes_.end() || found->second.empty()) throw XmlStreamWriterException(kUnknownNamespace);
  return found->second;
}

// --- document -------------------------------------------------------------

void XmlStreamWriter::writeStartDocument() { writeStartDocument(encoding_, "1.0"); }

void XmlStreamWriter::writeStartDocument(const std::string& version) {
  writeStartDocument(encoding_, version);
}

// The encoding is the first parameter but comes second in the text, as XML prescribes the order.
// The overload with one argument takes the version.
void XmlStreamWriter::writeStartDocument(const std::string& encoding, const std::string& version) {
  writeProcessingInstruction("xml", "version=\"" + version + "\" encoding=\"" + encoding + "\"");
}

void XmlStreamWriter::writeEndDocument() {
  // Needed for an empty element outside any open one: the loop would not run, and its "/>" would
  // stay unwritten.
  closePendingTag();
  while (depth_ != 0) writeEndElement();
}

// --- elements -------------------------------------------------------------

void XmlStreamWriter::openStartTag(const std::string& qualifiedName) {
  closePendingTag();
  lineBreak();
  // Runs before depth_ is raised, so the root gets no tab and its children get one.
  indentation();
  append("<", 1);
  append(qualifiedName);
  pendingTag_ = kStartTag;
  // A slot left over from an ended element is assigned to, which lets its string reuse its buffer.
  if (depth_ < openElements_.size()) {
    openElements_[depth_] = qualifiedName;
  } else {
    // Room for the usual depth at once.
    if (openElements_.capacity() == 0) openElements_.reserve(8);
    openElements_.push_back(qualifiedName);
  }
  ++depth_;
  defaultNamespaceOnce();
  // Nothing is inside the new element yet. If it ends without a child element, its end tag stays
  // on the same line.
  childWritten_ = false;
}

void XmlStreamWriter::writeStartElement(const std::string& name) { openStartTag(name); }

void XmlStreamWriter::writeStartElement(const std::string& namespaceUri, const std::string& name) {
  // Resolved before anything is written: an unknown URI leaves the output as it was.
  const std::string& prefix = prefixOf(namespaceUri);
  if (prefix.empty()) {
    writeStartElement(name);
  } else {
    writeStartElement(prefix, name, namespaceUri);
  }
}

// The URI is ignored and not declared. It is the last parameter here, but the middle one in
// writeEmptyElement.
void XmlStreamWriter::writeStartElement(const std::string& prefix, const std::string& name,
                                        const std::string&) {
  openStartTag(prefix + ":" + name);
}

// Leaves closing the previous tag to its callers. depth_ is not raised, so no writeEndElement
// belongs to this element.
void XmlStreamWriter::openEmptyTag(const std::string& qualifiedName) {
  lineBreak();
  indentation();
  append("<", 1);
  append(qualifiedName);
  defaultNamespaceOnce();
  pendingTag_ = kEmptyTag;
  // Speaks for the enclosing element, whose end tag now goes on a line of its own.
  childWritten_ = true;
}

void XmlStreamWriter::writeEmptyElement(const std::string& name) {
  closePendingTag();
  openEmptyTag(name);
}

void XmlStreamWriter::writeEmptyElement(const std::string& namespaceUri, const std::string& name) {
  // Closed before the lookup: if the URI is unknown, the tag before this one is finished already
  // and takes no more attributes.
  closePendingTag();
  const std::string& prefix = prefixOf(namespaceUri);
  if (prefix.empty()) {
    openEmptyTag(name);
  } else {
    openEmptyTag(prefix + ":" + name);
  }
}

void XmlStreamWriter::writeEmptyElement(const std::string& prefix, const std::string&,
                                        const std::string& name) {
  closePendingTag();
  openEmptyTag(prefix.empty() ? name : prefix + ":" + name);
}

void XmlStreamWriter::writeEndElement() {
  closePendingTag();
  // Tested before the decrement, because depth_ is unsigned and would wrap around at 0.
  if (depth_ == 0) throw XmlStreamWriterException(kNoOpenElement);
  // Lowered first, so that depth_ is both the index of the name to close and the number of tabs
  // its start tag had.
  --depth_;
  if (childWritten_) {
    lineBreak();
    indentation();
  }
  append("</", 2);
  append(openElements_[depth_]);
  append(">", 1);
  // From here on the flag describes the parent. With indentation, b holding only text inside a
  // ends on its own line of text, and then a finds the flag set and breaks the line before its end
  // tag.
  childWritten_ = true;
}

void XmlStreamWriter::writeTextElement(const std::string& name, const std::string& text) {
  // The empty element's tag stays open, so attributes may still follow; after a text that is not
  // empty they raise an exception.
  if (text.empty()) {
    writeEmptyElement(name);
    return;
  }
  // Start tag, content and end tag in one go, as writeStartElement,
  // writeCharacters and writeEndElement would write them.
  closePendingTag();
  // The length is known in advance only if no namespace declaration has to go into the tag and no
  // byte of the text grows.
  if (defaultNamespaceWritten_ && !needsEscaping(text.data(), text.size(), false)) {
    // The usual element: one piece, sized once.
    const bool umbruch = indent_ && written_;
    const std::size_t tabs = umbruch ? depth_ : 0;
    std::string& out = *output_;
    const std::size_t start = out.size();
    // The 5 counts "<", ">", "</" and ">". Name "b" and text "xy" without indentation give 2 * 1 +
    // 2 + 5 = 9 bytes. Change this sum together with the copying below, which fills exactly this
    // space.
    out.resize(start + (umbruch ? 2 : 0) + tabs + 2 * name.size() + text.size() + 5);
    // Taken only after the resize, which may move the buffer.
    char* p = &out[start];
    if (umbruch) {
      *p++ = '\r';
      *p++ = '\n';
    }
    p = std::fill_n(p, tabs, '\t');
    *p++ = '<';
    p = std::copy(name.begin(), name.end(), p);
    *p++ = '>';
    p = std::copy(text.begin(), text.end(), p);
    *p++ = '<';
    *p++ = '/';
    p = std::copy(name.begin(), name.end(), p);
    *p = '>';
    written_ = true;
    childWritten_ = true;
    return;
  }
  lineBreak();
  indentation();
  append("<", 1);
  append(name);
  pendingTag_ = kStartTag;
  defaultNamespaceOnce();
  append(">", 1);
  appendEscaped(*output_, text.data(), text.size(), false);
  append("</", 2);
  append(name);
  append(">", 1);
  // Reset by hand because the ">" was written directly; otherwise the next call would add another
  // one.
  pendingTag_ = kNoTag;
  childWritten_ = true;
}

void XmlStreamWriter::writeTextElement(const std::string& namespaceUri, const std::string& name,
                                       const std::string& text) {
  if (text.empty()) {
    writeEmptyElement(namespaceUri, name);
    return;
  }
  writeStartElement(namespaceUri, name);
  writeCharacters(text);
  writeEndElement();
}

void XmlStreamWriter::writeTextElementIfNotEmpty(const std::string& name, const std::string& text) {
  if (!text.empty()) writeTextElement(name, text);
}

void XmlStreamWriter::writeTextElementIfNotEmpty(const std::string& namespaceUri, const std::string& name,
                                                 const std::string& text) {
  if (!text.empty()) writeTextElement(namespaceUri, name, text);
}

// --- attributes -----------------------------------------------------------

void XmlStreamWriter::requireOpenTag() const {
  // Even an empty writeCharacters closes the tag and so ends the time for attributes.
  if (pendingTag_ == kNoTag) throw XmlStreamWriterException(kNoAttributeTarget);
}

void XmlStreamWriter::appendAttribute(const std::string& qualifiedName, const std::string& value) {
  std::string& out = *output_;
  if (!needsEscaping(value.data(), value.size(), true)) {
    // The usual value: the whole attribute in one piece.
    const std::size_t start = out.size();
    // The 4 counts the blank, "=" and two quotes: k="v" takes 1 + 1 + 4 = 6 bytes.
    out.resize(start + qualifiedName.size() + value.size() + 4);
    char* p = &out[start];
    *p++ = ' ';
    p = std::copy(qualifiedName.begin(), qualifiedName.end(), p);
    *p++ = '=';
    *p++ = '"';
    p = std::copy(value.begin(), value.end(), p);
    *p = '"';
  } else {
    out += ' ';
    out += qualifiedName;
    out += "=\"";
    appendEscaped(out, value.data(), value.size(), true);
    out += '"';
  }
  // The bytes went around append, which otherwise sets this.
  written_ = true;
}

void XmlStreamWriter::writeAttribute(const std::string& name, const std::string& value) {
  requireOpenTag();
  appendAttribute(name, value);
}

void XmlStreamWriter::writeAttribute(const std::string& namespaceUri, const std::string& name,
                                     const std::string& value) {
  requireOpenTag();
  const std::string& prefix = prefixOf(namespaceUri);
  if (prefix.empty()) {
    appendAttribute(name, value);
  } else {
    appendAttribute(prefix + ":" + name, value);
  }
}

void XmlStreamWriter::writeAttribute(const std::string& prefix, const std::string&, const std::string& name,
                                     const std::string& value) {
  requireOpenTag();
  appendAttribute(prefix + ":" + name, value);
}

// Leaves defaultNamespaceWritten_ alone. To declare by hand on the first element, call
// setDefaultNamespaceWritten(true) before it, or the automatic declaration appears as well.
void XmlStreamWriter::writeDefaultNamespace(const std::string& uri) { writeAttribute("xmlns", uri); }

void XmlStreamWriter::writeNamespace(const std::string& prefix, const std::string& uri) {
  writeAttribute("xmlns:" + prefix, uri);
}

// --- content --------------------------------------------------------------

void XmlStreamWriter::writeCharacters(const std::string& text) { writeCharacters(text.data(), text.size()); }

void XmlStreamWriter::writeCharacters(const char* characters, std::size_t length) {
  // Null counts as empty text, yet the pending tag is still closed.
  if (characters == nullptr) length = 0;
  closePendingTag();
  appendEscaped(*output_, characters, length, false);
  // childWritten_ stays as it is, so an end tag directly after plain text adds no white space to
  // the content.
  written_ = true;
}

void XmlStreamWriter::writeCDATA(const std::string& text) {
  closePendingTag();
  append("<![CDATA[", 9);
  std::size_t from = 0;
  // For "a]]>b" the match is at 1: "a]]" goes into the first section, and from = 3 lets the next
  // one begin with ">b". The search resumes behind the brackets, so the same terminator is not
  // found twice.
  for (std::size_t end = text.find("]]>"); end != std::string::npos; end = text.find("]]>", from)) {
    // Split the terminator across two sections so that it reads back intact.
    append(text.data() + from, end + 2 - from);
    append("]]><![CDATA[", 12);
    from = end + 2;
  }
  append(text.data() + from, text.size() - from);
  append("]]>", 3);
}

void XmlStreamWriter::writeComment(const std::string& text) {
  closePendingTag();
  // An inner "-->" would end the comment early. Parsers resolve no references in comments, so a
  // reader gets the replacement text, not the original.
  append("<!--" + replaceAll(text, "-->", "--&gt;") + "-->");
}

void XmlStreamWriter::writeDTD(const std::string& text) {
  closePendingTag();
  append("<!DOCTYPE " + text + ">");
}

void XmlStreamWriter::writeProcessingInstruction(const std::string& target, const std::string& data) {
  closePendingTag();
  lineBreak();
  indentation();
  // As in comments, the replaced "?>" is not turned back by a parser. The blank is written even
  // for empty data; the overload without data omits it.
  append("<?" + target + " " + replaceAll(data, "?>", "?&gt;") + "?>");
}

void XmlStreamWriter::writeProcessingInstruction(const std::string& target) {
  closePendingTag();
  lineBreak();
  indentation();
  append("<?" + target + "?>");
}

void XmlStreamWriter::writeRaw(const std::string& text) { writeRaw(text.data(), text.size()); }

// The bytes bypass escaping and the element stack, so tags opened here must be closed here or by a
// later raw text.
void XmlStreamWriter::writeRaw(const char* characters, std::size_t length) {
  if (characters == nullptr) length = 0;
  closePendingTag();
  append(characters, length);
}

}  // namespace xml
}  // namespace util
}  // namespace tavo
