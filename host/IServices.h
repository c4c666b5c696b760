// The four services a plug-in offers per data kind, as the host calls them.
// The plug-in's factory exports create them with a host context that the
// service owns; the host deletes a service through its destructor.
//
//   IBriselDataProcessingService* s = factory(context);
//   int rc = s->readJeb(tavoCase, nullptr);
//
// Thread-safety: every operation runs on the host's calling thread.
#pragma once

#include <string>

#include "host/ICase.h"
#include "host/IHostContext.h"
#include "host/IHostServices.h"
#include "host/IMessageTexts.h"

namespace tavo {
namespace print2 {
class ObjectFactory;
}  // namespace print2

namespace plugin2 {
namespace iface {

class IPrintDaten;
// The host's parameter object of a print call; the plug-in hands it through.
class IPrintParameter;

// The host's print job: renders one data block with the page description.
class IPrintJob {
 public:
  virtual ~IPrintJob() = default;
  virtual int render(ICase* tavoCase, IPrintDaten* daten, tavo::print2::ObjectFactory* factory,
                     const std::string& pageDescription, bool mehrereBloecke, int reserviert) = 0;
};

class IBriselDataProcessingService {
 public:
  virtual ~IBriselDataProcessingService() = default;
  virtual int readJeb(ICase* tavoCase, void* unbenutzt) = 0;
  virtual int readNds(ICase* tavoCase, void* unbenutzt) = 0;
  virtual int writeNds(ICase* tavoCase, void* unbenutzt1, void* unbenutzt2) = 0;
  virtual int bearbeiteVorgang(ICase* tavoCase, IHostServices* services, IMessageTexts* texte,
                               std::string& ergebnis) = 0;
  virtual int print(ICase* tavoCase, IPrintParameter* parameter, IPrintJob* job) = 0;
  virtual IHostContext* getPluginContext() const = 0;
  virtual IHostContext* getContext() const = 0;
};

class IProcessingInfoService {
 public:
  virtual ~IProcessingInfoService() = default;
  virtual bool getProperty(const std::string& name, std::string& value) const = 0;
  virtual void setProperty(const std::string& name, const std::string& value) = 0;
  virtual IHostContext* getPluginContext() const = 0;
  virtual IHostContext* getContext() const = 0;
};

class ISelectListService {
 public:
  virtual ~ISelectListService() = default;
  virtual int getSelectList(const std::string& feldKennung, std::string& dokument) = 0;
  virtual IHostContext* getPluginContext() const = 0;
  virtual IHostContext* getContext() const = 0;
};

class ISchemaResolverService {
 public:
  virtual ~ISchemaResolverService() = default;
  virtual bool getSchemaLocation(std::string& location) const = 0;
  virtual bool getExtraSchemaLocation(std::string& location) const = 0;
  // The stored (compressed) bytes of a schema with both sizes.
  virtual bool resolveSchema(const std::string& name, const char*& data, int& inflatedSize,
                             int& storedSize) const = 0;
  virtual std::string getSchemaVersion() const = 0;
  virtual std::string getSchemaVariant() const = 0;
  virtual IHostContext* getPluginContext() const = 0;
  virtual IHostContext* getContext() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
