// ICase and IRequest: one tax case the host hands to a service operation, and
// what the host was asked to do with it.
//
//   const std::string& xml = tavoCase->getInput();
//   tavoCase->setNutzdaten(list);                      // the case owns it now
//   tavoCase->setNutzdatenRange({xml.data() + b, n});  // points into getInput()
//
// Ownership: the host owns case and request; the plug-in never deletes them.
// A list handed to setNutzdaten passes to the case.
#pragma once

#include <cstdint>
#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class INutzdaten;

// A range of bytes inside the case's input text.
struct NutzdatenRange {
  const char* data = nullptr;
  std::int32_t length = 0;
};

class IRequest {
 public:
  virtual ~IRequest() = default;
  // The short form of the data kind: "USt" or "UStDueOxu".
  virtual std::string getDatenart() const = 0;
  virtual bool isTestmodus() const = 0;
  virtual bool wantsFehler() const = 0;
  virtual bool wantsHinweise() const = 0;
  virtual bool wantsTelenummer() const = 0;
  virtual bool wantsOrdnungsbegriff() const = 0;
  virtual bool isErsteSeiteDruck() const = 0;
  virtual bool wantsPdfDatei() const = 0;
  virtual bool isAuthentifiziert() const = 0;
  // The PDF name pattern ("%t" stands for the ticket).
  virtual std::string getPdfDateiname() const = 0;
  virtual std::string getKennung() const = 0;
  virtual std::string getVorgang() const = 0;
  virtual void setEmpfaengerArt(const std::string& art) = 0;
  virtual void setEmpfaengerNummer(const std::string& nummer) = 0;
  // What a print asks of the request.
  // "yyyymmddHHMMSS", empty when the case was not transmitted yet.
  virtual std::string getUebermittlungszeitpunkt() const = 0;
  virtual std::string getTestmerker() const = 0;
  virtual std::string getHashcode() const = 0;
  // A preview print: its PDF name ends in "_Preview".
  virtual bool isVorschau() const = 0;
  // The footer text of the printout; empty for none.
  virtual std::string getFusstext() const = 0;
  // The printout shows no document type.
  virtual bool isOhneDokumenttyp() const = 0;
};

class ICase {
 public:
  virtual ~ICase() = default;
  virtual IRequest* getRequest() = 0;
  // The case's XML text; it stays alive and unchanged as long as the case.
  virtual const std::string& getInput() const = 0;
  // The list of the latest read, or null.
  virtual INutzdaten* getNutzdaten() = 0;
  // Takes ownership; a list held before is deleted.
  virtual void setNutzdaten(INutzdaten* nutzdaten) = 0;
  virtual void setNutzdatenRange(const NutzdatenRange& range) = 0;
  virtual void setNdsXml(const std::string& nds) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
