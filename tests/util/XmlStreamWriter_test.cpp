/*
 * Compares the exact bytes an XmlStreamWriter appends to a string with golden files and literals,
 * and checks which calls throw. Many cases go through written(), which hands a new writer to a
 * function and returns its output. A start tag stays open after the call that begins it, so that
 * attributes and namespace declarations can follow; the next output closes it. That is why several
 * expected strings stop before the ">". A call that throws leaves the earlier output in the
 * string.
 */
#include "util/xml/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/support/ExpectThrowMsg.h"

namespace tavo {
namespace util {
namespace xml {
namespace {

// Reads in binary mode so that line breaks are compared byte for byte. A file that cannot be
// opened is reported by name and gives an empty string, so the comparison fails too.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(UST_TEST_DATA_DIR) + "/xmlwriter/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Does not end the document itself: a tag that the calls leave open is still open in the result,
// and calls that expect a closed one must write something after it or call writeEndDocument().
std::string written(bool indent, const std::function<void(XmlStreamWriter&)>& calls) {
  std::string out;
  XmlStreamWriter w(out, "UTF-8", indent);
  calls(w);
  return out;
}

void layoutCalls(XmlStreamWriter& w) {
  w.writeStartDocument();
  w.writeStartElement("a");
  w.writeStartElement("b");
  w.writeCharacters("x");
  w.writeEndElement();
  w.writeEmptyElement("c");
  w.writeEndElement();
  w.writeEndDocument();
}

const char* const kResult = "http://example.org/result";
const char* const kExt = "http://example.org/ext";

// Both URIs are bound before the first element, because the calls that take a URI look up its
// prefix and throw if there is none. setPrefix() only makes the prefix known; the declaration in
// the output comes from writeNamespace(), which needs the start tag to be open still.
void namespaceCalls(XmlStreamWriter& w) {
  w.setDefaultNamespace(kResult);
  w.setPrefix("x", kExt);
  w.writeStartDocument();
  w.writeStartElement("TavoBearbeiteVorgang");
  w.writeAttribute("version", "1");
  w.writeNamespace("x", kExt);
  w.writeStartElement(kResult, "Fehler");
  w.writeAttribute(kExt, "id", "7");
  w.writeTextElement(kExt, "Text", "a<b & \"c\" 'd'");
  w.writeTextElement("Leer", "");
  w.writeEmptyElement(kExt, "Marke");
  w.writeAttribute("wert", "\"<&>'");
  // Closes Fehler, not Marke: an empty element is never open for an end tag.
  w.writeEndElement();
  w.writeStartElement("Hinweis");
  w.writeCharacters("\xC3\xBC\xE2\x82\xAC");
  // Hinweis and the root element are still open here and are closed by this call.
  w.writeEndDocument();
}

TEST(XmlStreamWriter, GoldenDocuments) {
  EXPECT_EQ(written(true, layoutCalls), golden("layout_indent.xml"));
  EXPECT_EQ(written(false, layoutCalls), golden("layout_flat.xml"));
  EXPECT_EQ(written(true, namespaceCalls), golden("namespaces_indent.xml"));
  EXPECT_EQ(written(false, namespaceCalls), golden("namespaces_flat.xml"));
}

TEST(XmlStreamWriter, EscapesSpecialCharactersAndPassesControlCharacters) {
  // The length must match the literal: five markup characters, three of white space, three control
  // characters and "]]>" make 14. If characters are added without raising it, the tail is cut off.
  const std::string every("&<>\"'\t\n\r\x01\x1F\x7F]]>", 14);
  const std::string out = written(false, [&](XmlStreamWriter& w) {
    w.writeStartElement("e");
    w.writeAttribute("a", every);
    w.writeCharacters(every);
    w.writeEndElement();
  });
  // The two halves differ on purpose. A double quote, tab or line feed is escaped only in the
  // attribute value; the apostrophe stays in both, since values are enclosed in double quotes.
  EXPECT_EQ(out, std::string("<e a=\"&amp;&lt;&gt;&quot;'&#9;&#10;&#13;\x01\x1F\x7F]]&gt;\">"
                             "&amp;&lt;&gt;\"'\t\n&#13;\x01\x1F\x7F]]&gt;</e>"));
  // Characters may be written without an open element, so these calls show the escaping alone.
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeCharacters("a<b&c>d"); }), "a&lt;b&amp;c&gt;d");
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeCharacters("plain \"text\""); }),
            "plain \"text\"");
  // The length counts input bytes: 2 covers "a<", which becomes five bytes of output. A null
  // pointer writes nothing, even with a length of 3.
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeCharacters("a<bc", 2); }), "a&lt;");
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeCharacters(nullptr, 3); }), "");
}

// An attribute value is tested as a whole before it is written: one special
// byte anywhere is enough to escape it, and a value without any goes out as
// it stands, whatever else it holds.
TEST(XmlStreamWriter, OneSpecialByteAnywhereInAnAttributeValueIsEscaped) {
  struct Case {
    std::string wert;
    std::string geschrieben;
  };
  // The two long values have their special byte last and first of 20, so a test that looked at
  // only part of a value would miss one. The last value is built with its length to keep the zero
  // byte, which must not end the output.
  const Case cases[] = {
      {"&", "&amp;"},
      {"<", "&lt;"},
      {">", "&gt;"},
      {"\"", "&quot;"},
      {"\t", "&#9;"},
      {"\n", "&#10;"},
      {"\r", "&#13;"},
      {"1234567890123456789&", "1234567890123456789&amp;"},
      {">1234567890123456789", "&gt;1234567890123456789"},
      {"'a b'\x01\x7F\xC3\xA4]]", "'a b'\x01\x7F\xC3\xA4]]"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(false,
                      [&](XmlStreamWriter& w) {
                        w.writeEmptyElement("e");
                        w.writeAttribute("k", c.wert);
                        // Without this call the tag of the empty element would stay open and the
                        // "/>" would be missing.
                        w.writeEndDocument();
                      }),
              "<e k=\"" + c.geschrieben + "\"/>")
        << c.wert;
  }
}

// A parser normalises a raw tab, line feed or carriage return in an
// attribute value to a blank and a raw carriage return in content to a line
// feed; as character references all of them come back.
TEST(XmlStreamWriter, WhiteSpaceAParserWouldChangeIsWrittenAsReferences) {
  struct Case {
    std::string text;
    const char* attribute;
    const char* content;
  };
  // Each byte is treated by itself, also in a CR LF pair: "\r\n" becomes two references in an
  // attribute, but in content only the carriage return is replaced and the line feed stays raw.
  const Case cases[] = {
      {"a\tb", "a&#9;b", "a\tb"},
      {"a\nb", "a&#10;b", "a\nb"},
      {"a\rb", "a&#13;b", "a&#13;b"},
      {"a\r\nb", "a&#13;&#10;b", "a&#13;\nb"},
      {"\r\n", "&#13;&#10;", "&#13;\n"},
      {"\n\r\t", "&#10;&#13;&#9;", "\n&#13;\t"},
      {"\t<&\"\r", "&#9;&lt;&amp;&quot;&#13;", "\t&lt;&amp;\"&#13;"},
      {"a b", "a b", "a b"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(false,
                      [&](XmlStreamWriter& w) {
                        w.writeEmptyElement("e");
                        w.writeAttribute("a", c.text);
                      }),
              std::string("<e a=\"") + c.attribute + "\"")
        << c.text;
    EXPECT_EQ(written(false, [&](XmlStreamWriter& w) { w.writeCharacters(c.text); }), c.content) << c.text;
    // The overload with pointer and length must escape exactly as the one taking a string.
    EXPECT_EQ(written(false, [&](XmlStreamWriter& w) { w.writeCharacters(c.text.data(), c.text.size()); }),
              c.content)
        << c.text;
  }
  // Comments, CDATA, processing instructions and raw text stay as they are.
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      w.writeComment("a\r\tb");
                      w.writeCDATA("c\rd");
                      w.writeProcessingInstruction("t", "e\rf");
                      w.writeRaw("\r\n\t");
                    }),
            "<!--a\r\tb--><![CDATA[c\rd]]><?t e\rf?>\r\n\t");
}

TEST(XmlStreamWriter, ElementForms) {
  struct Case {
    const char* name;
    std::function<void(XmlStreamWriter&)> calls;
    const char* expected;
  };
  const Case cases[] = {
      {"start and end",
       [](XmlStreamWriter& w) {
         // An element begun and ended by separate calls keeps both tags even without content; the
         // short form comes from writeTextElement() with an empty text or from
         // writeEmptyElement().
         w.writeStartElement("a");
         w.writeEndElement();
       },
       "<a></a>"},
      {"empty text element",
       [](XmlStreamWriter& w) {
         w.writeTextElement("e", "");
         w.writeEndDocument();  // the next output closes the tag
       },
       "<e/>"},
      {"text element", [](XmlStreamWriter& w) { w.writeTextElement("e", "v"); }, "<e>v</e>"},
      {"if not empty, empty", [](XmlStreamWriter& w) { w.writeTextElementIfNotEmpty("e", ""); }, ""},
      {"if not empty", [](XmlStreamWriter& w) { w.writeTextElementIfNotEmpty("e", "1"); }, "<e>1</e>"},
      {"uri if not empty",
       [](XmlStreamWriter& w) {
         // The empty text leaves no trace, so only the second call yields an element. The prefix
         // is used in the names, but no xmlns:p is written for it.
         w.setPrefix("p", "U");
         w.writeTextElementIfNotEmpty("U", "e", "");
         w.writeTextElementIfNotEmpty("U", "e", "1");
         w.writeTextElement("U", "f", "");
         w.writeEndDocument();
       },
       "<p:e>1</p:e><p:f/>"},
      {"default namespace URI",
       [](XmlStreamWriter& w) {
         // Marks the default namespace as already declared: "U" still resolves to a name without
         // prefix, but no xmlns appears.
         w.setDefaultNamespaceWritten(true);
         w.setDefaultNamespace("U");
         w.writeStartElement("U", "e");
         w.writeEmptyElement("U", "f");
       },
       "<e><f"},
      {"prefixed forms",
       [](XmlStreamWriter& w) {
         // The argument order differs: the start element takes prefix, name, URI, the empty
         // element prefix, URI, name. The URI is not looked up here, so an unbound one does not
         // throw, and an empty prefix gives the plain element name.
         w.writeStartElement("p", "e", "ignored");
         w.writeEmptyElement("q", "ignored", "f");
         w.writeEmptyElement("", "ignored", "g");
         w.writeAttribute("r", "ignored", "k", "v");
         w.writeAttribute("", "ignored", "l", "w");
         w.writeEndDocument();
       },
       "<p:e><q:f/><g r:k=\"v\" :l=\"w\"/></p:e>"},
      {"attribute after empty element",
       [](XmlStreamWriter& w) {
         w.writeEmptyElement("x");
         w.writeAttribute("k", "1");
       },
       "<x k=\"1\""},
      {"namespace declarations",
       [](XmlStreamWriter& w) {
         w.writeStartElement("r");
         w.writeDefaultNamespace("D");
         w.writeNamespace("n", "N");
         w.writeEndElement();
       },
       "<r xmlns=\"D\" xmlns:n=\"N\"></r>"},
      {"documents",
       [](XmlStreamWriter& w) {
         // With one argument it is the version; with two the encoding comes first and replaces the
         // one given to the constructor.
         w.writeStartDocument("1.1");
         w.writeStartDocument("ISO-8859-15", "1.0");
       },
       "<?xml version=\"1.1\" encoding=\"UTF-8\"?><?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(written(false, c.calls), c.expected);
  }
}

TEST(XmlStreamWriter, DefaultNamespaceOnFirstElementOnly) {
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      // The declaration goes into the first start tag, ahead of its attributes.
                      // The following element b does not repeat it.
                      w.setDefaultNamespace("U");
                      w.writeEmptyElement("a");
                      w.writeAttribute("k", "v");
                      w.writeEmptyElement("b");
                    }),
            "<a xmlns=\"U\" k=\"v\"/><b");
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      w.setDefaultNamespaceWritten(true);
                      w.setDefaultNamespace("U");
                      w.writeStartElement("a");
                      w.writeEndElement();
                    }),
            "<a></a>");
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      w.writeStartElement("a");
                      w.setDefaultNamespace("U");  // too late: never declared
                      w.writeStartElement("b");
                      w.writeEndDocument();
                    }),
            "<a><b></b></a>");
}

TEST(XmlStreamWriter, ContentKinds) {
  struct Case {
    const char* name;
    std::function<void(XmlStreamWriter&)> calls;
    const char* expected;
  };
  // "]]>" would end a CDATA section, so the text is split between "]]" and ">": "a]]>b" becomes
  // one section holding "a]]" and a second holding ">b". In comments and processing instructions
  // the ">" of the closing sequence is written as "&gt;" instead.
  const Case cases[] = {
      {"cdata", [](XmlStreamWriter& w) { w.writeCDATA("a]]>b"); }, "<![CDATA[a]]]]><![CDATA[>b]]>"},
      {"cdata twice", [](XmlStreamWriter& w) { w.writeCDATA("]]>]]>"); },
       "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
      {"cdata after start tag",
       [](XmlStreamWriter& w) {
         w.writeStartElement("e");
         w.writeCDATA("<&>");
       },
       "<e><![CDATA[<&>]]>"},
      {"comment", [](XmlStreamWriter& w) { w.writeComment("a-->b"); }, "<!--a--&gt;b-->"},
      {"processing instruction", [](XmlStreamWriter& w) { w.writeProcessingInstruction("t", "a?>b"); },
       "<?t a?&gt;b?>"},
      {"bare processing instruction", [](XmlStreamWriter& w) { w.writeProcessingInstruction("t"); }, "<?t?>"},
      {"dtd", [](XmlStreamWriter& w) { w.writeDTD("a SYSTEM \"a.dtd\""); }, "<!DOCTYPE a SYSTEM \"a.dtd\">"},
      {"raw",
       [](XmlStreamWriter& w) {
         w.writeEmptyElement("e");
         // Raw text is not escaped, but it still closes the pending tag first, here with "/>".
         w.writeRaw("<&>");
         w.writeRaw("xyz", 1);
       },
       "<e/><&>x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(written(false, c.calls), c.expected);
  }
}

TEST(XmlStreamWriter, IndentedEndDocumentAndAppending) {
  // The writer appends to what the string already holds. Whether a line break is due depends on
  // what this writer has written, so none follows "kept|".
  std::string out = "kept|";
  XmlStreamWriter w(out, "UTF-8", true);
  w.writeStartElement("a");  // nothing written yet: no line break first
  w.writeStartElement("b");
  w.writeStartElement("c");
  w.writeCharacters("t");
  // Closes c, b and a from the inside out. The end tag of c stays on its line because c holds
  // text; b and a hold elements, so each of their end tags gets a line of its own, indented to its
  // level.
  w.writeEndDocument();
  EXPECT_EQ(out, "kept|<a>\r\n\t<b>\r\n\t\t<c>t</c>\r\n\t</b>\r\n</a>");
}

TEST(XmlStreamWriter, TextElementsIndentedAndInNamespace) {
  // A text element as the first element takes the default namespace; text
  // elements keep their content on their line and end their parent's line.
  std::string out;
  XmlStreamWriter w(out, "UTF-8", true);
  w.setDefaultNamespace("U");
  w.writeTextElement("t", "a<b");
  w.writeStartElement("r");
  w.writeAttribute("k", "v");
  w.writeTextElement("x", "1\r");
  w.writeStartElement("s");
  w.writeTextElement("y", "2");
  // Writes nothing at all, not even a line break or indentation.
  w.writeTextElementIfNotEmpty("z", "");
  w.writeEndElement();
  w.writeTextElement("e", "");
  w.writeStartElement("q");
  // Without child elements the end tag follows directly on the same line.
  w.writeEndElement();
  w.writeEndDocument();
  EXPECT_EQ(out,
            "<t xmlns=\"U\">a&lt;b</t>\r\n<r k=\"v\">\r\n\t<x>1&#13;</x>\r\n\t<s>\r\n\t\t<y>2</y>\r\n\t</s>"
            "\r\n\t<e/>\r\n\t<q></q>\r\n</r>");
  EXPECT_THROW(w.writeEndElement(), XmlStreamWriterException);
}

TEST(XmlStreamWriter, FailuresKeepWhatWasWritten) {
  struct Case {
    const char* name;
    std::function<void(XmlStreamWriter&)> calls;
    const char* message;
    const char* output;
  };
  const char* const noTag = "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist";
  const char* const noElement = "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.";
  const char* const noNamespace = "Namensraum nicht gefunden";
  // The output column shows how far a call got before it threw: checks made before any writing
  // leave the pending tag open, as in "<a", while calls that close it first leave "<a>".
  const Case cases[] = {
      {"attribute first", [](XmlStreamWriter& w) { w.writeAttribute("k", "v"); }, noTag, ""},
      {"attribute after characters",
       [](XmlStreamWriter& w) {
         w.writeStartElement("e");
         w.writeCharacters("x");
         w.writeAttribute("k", "v");
       },
       noTag, "<e>x"},
      {"attribute after end tag",
       [](XmlStreamWriter& w) {
         w.writeStartElement("e");
         w.writeEndElement();
         w.writeAttribute("k", "v");
       },
       noTag, "<e></e>"},
      {"uri attribute without tag checks the tag first",
       [](XmlStreamWriter& w) { w.writeAttribute("unknown", "k", "v"); }, noTag, ""},
      {"prefixed attribute without tag", [](XmlStreamWriter& w) { w.writeAttribute("p", "U", "k", "v"); },
       noTag, ""},
      {"namespace without tag", [](XmlStreamWriter& w) { w.writeNamespace("p", "U"); }, noTag, ""},
      {"end without element", [](XmlStreamWriter& w) { w.writeEndElement(); }, noElement, ""},
      {"end after empty element",
       [](XmlStreamWriter& w) {
         w.writeEmptyElement("x");
         w.writeAttribute("k", "1");
         // The empty element does not count as open, so there is nothing to end, yet its pending
         // tag is completed with "/>" before the exception.
         w.writeEndElement();
       },
       noElement, "<x k=\"1\"/>"},
      {"one end too many",
       [](XmlStreamWriter& w) {
         w.writeStartElement("a");
         w.writeEndDocument();
         w.writeEndElement();
       },
       noElement, "<a></a>"},
      {"unknown namespace in start tag writes nothing",
       [](XmlStreamWriter& w) {
         w.writeStartElement("a");
         // The namespace is looked up before the tag of a is closed; writeEmptyElement() below
         // does it the other way round.
         w.writeStartElement("unknown", "e");
       },
       noNamespace, "<a"},
      {"empty prefix counts as none",
       [](XmlStreamWriter& w) {
         // An empty prefix does not bind the URI, so the next call fails as if V had never been
         // set.
         w.setPrefix("", "V");
         w.writeStartElement("V", "e");
       },
       noNamespace, ""},
      {"unknown namespace in empty element closes the tag first",
       [](XmlStreamWriter& w) {
         w.writeStartElement("a");
         w.writeEmptyElement("unknown", "e");
       },
       noNamespace, "<a>"},
      {"unknown namespace in attribute",
       [](XmlStreamWriter& w) {
         w.writeStartElement("a");
         w.writeAttribute("unknown", "k", "v");
       },
       noNamespace, "<a"},
      {"unknown namespace in text element",
       [](XmlStreamWriter& w) { w.writeTextElement("unknown", "e", "x"); }, noNamespace, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    // The writer is built here and not through written(), because the exception would discard the
    // string that is checked afterwards.
    XmlStreamWriter w(out, "UTF-8", false);
    EXPECT_THROW_MSG(c.calls(w), XmlStreamWriterException, c.message);
    EXPECT_EQ(out, c.output);
  }
  const XmlStreamWriterException copy("m");
  // Callers must be able to catch the exception as a std::runtime_error and still get its message.
  const std::runtime_error& base = copy;
  EXPECT_STREQ(base.what(), "m");
}

}  // namespace
}  // namespace xml
}  // namespace util
}  // namespace tavo
