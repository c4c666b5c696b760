// IMetaDataValidierung: the one query object of a data kind that runs,
// formats and operators ask for paths, unique names, index limits and the
// data kind's settings. The data-kind meta data owns the implementation.
//
//   const std::vector<long>& max = meta.getMaxIndicesVonFeld("3003304");
//   std::string pfad = meta.getPfad("3003304");
//
// Thread-safety: read-only after construction; any number of readers.
// Ownership: callers hold a non-owning reference for the duration of a run.
//
// The queries are declared in their slot order; the ones no unit uses yet
// are added in their places as their users arrive.
#pragma once

#include <string>
#include <vector>

namespace briselrules_35_0 {

class IMetaDataValidierung {
 public:
  virtual ~IMetaDataValidierung() = default;

  virtual const std::vector<std::string>& getUsbIndexFeldNamen() const = 0;
  virtual std::string getAnwendung() const = 0;
  virtual std::string getDatenart() const = 0;
  virtual bool istVZbasiert() const = 0;
  virtual bool istEncodingUTF8() const = 0;
  virtual std::string getVZText() const = 0;
  virtual std::string getAppVersion() const = 0;
  virtual char getDezimaltrenner() const = 0;
  virtual int getVZ() const = 0;
  // Path of the unique field of that name, else of the container of that
  // path; throws std::invalid_argument when there is neither.
  virtual std::string getPfad(const std::string& name) const = 0;
  // Throws std::invalid_argument for a name that is neither a field nor a
  // container path.
  virtual std::string getUniqueName(const std::string& name) const = 0;
  virtual bool istFeld(const std::string& name) const = 0;
  // Throws std::invalid_argument for a name that is no unique field.
  virtual const std::vector<long>& getMaxIndicesVonFeld(const std::string& uniqueName) const = 0;
  // -2 for a name without a Usb level or naming nothing.
  virtual long getMaxUsb(const std::string& name) const = 0;
};

}  // namespace briselrules_35_0
