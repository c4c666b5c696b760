// The plug-in as the driver loads it: dlopen, its initialisation with a
// registrar that keeps what the plug-in registers, and its services created
// through the factory exports by their registered names.
//
//   Plugin plugin("/opt/ust/lib/libust2015plugin.so");   // throws Ladefehler
//   plugin.initialisiere();
//   auto service = plugin.datenverarbeitung("USt_2015", new Kontext);
//   auto info = plugin.erzeuge<IProcessingInfoService>(kServiceProcessingInfo, "USt_2015", new Kontext);
//
// The driver knows the plug-in only by its exported C functions; it includes
// none of the plug-in's headers.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/IHostContext.h"
#include "host/IPluginRegistrar.h"
#include "host/IServices.h"

namespace tavo {
namespace driver {

class Ladefehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Registrierung : public plugin2::iface::IPluginRegistrar {
 public:
  struct Eintrag {
    int id;
    std::string factory;
    std::string datenart;
    std::map<std::string, std::string> eigenschaften;
  };
  void setVersions(const std::string& produktVersion, const std::string& dateiVersion,
                   const std::string& utilVersion) override;
  void registerService(int serviceId, const std::string& factoryName, const std::string& datenart,
                       const std::map<std::string, std::string>& properties) override;

  std::vector<std::string> versionen;
  std::vector<Eintrag> eintraege;
};

class Plugin {
 public:
  explicit Plugin(const std::string& pfad);
  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // Calls the initialisation export; throws Ladefehler when it fails.
  void initialisiere();
  const Registrierung& registrierung() const { return registrierung_; }
  // The two version exports.
  std::string dateiVersion() const;
  std::string produktVersion() const;

  // The data-processing service registered for the data kind, created with
  // the context (which it then owns). Throws Ladefehler when none is
  // registered or the factory gives none.
  std::unique_ptr<plugin2::iface::IBriselDataProcessingService> datenverarbeitung(
      const std::string& datenart, plugin2::iface::IHostContext* kontext) const;

  // The registration of the service id for the data kind; null when the
  // plug-in registers none.
  const Registrierung::Eintrag* eintrag(int serviceId, const std::string& datenart) const;

  // The service of the id registered for the data kind, created by its
  // factory with the context (which it then owns); null when none is
  // registered (the context is deleted then). Throws Ladefehler when the
  // factory is not exported or gives none.
  template <class Service>
  std::unique_ptr<Service> erzeuge(int serviceId, const std::string& datenart,
                                   plugin2::iface::IHostContext* kontext) const {
    std::unique_ptr<plugin2::iface::IHostContext> eigen(kontext);
    const Registrierung::Eintrag* e = eintrag(serviceId, datenart);
    if (e == nullptr) return nullptr;
    using Factory = Service* (*)(plugin2::iface::IHostContext*);
    std::unique_ptr<Service> service(reinterpret_cast<Factory>(symbol(e->factory))(eigen.get()));
    if (!service) throw Ladefehler("Die Factory " + e->factory + " liefert keinen Dienst");
    eigen.release();  // the service owns its context now
    return service;
  }

 private:
  void* symbol(const std::string& name) const;
  std::string version(const char* name) const;

  std::string pfad_;
  void* handle_ = nullptr;
  Registrierung registrierung_;
};

}  // namespace driver
}  // namespace tavo
