// The reader and writer of a data kind's own XML form, which a rule module
// may hand to its data-kind meta data ("XMLReader", "XMLWriter"). This data
// kind has neither; the meta data only owns and answers the objects.
//
//   meta.setzeXMLReader(nullptr);
//   const IXMLReader* r = boost::any_cast<MetaXMLReader>(meta.getWert(KEY_XMLReader));
//
// Ownership: the data-kind meta data deletes the objects it was given.
#pragma once

namespace briselrules_35_0 {

class IXMLReader {
 public:
  virtual ~IXMLReader() = default;
};

class IXMLWriter {
 public:
  virtual ~IXMLWriter() = default;
};

}  // namespace briselrules_35_0
