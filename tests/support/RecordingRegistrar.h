// A registrar that records the versions and every registration in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/IPluginRegistrar.h"

namespace ust_test {

// Collects versions and registrations in two separate lists for later comparison; the order within
// each list is kept, but not whether setVersions came before or after a registerService.
class RecordingRegistrar : public tavo::plugin2::iface::IPluginRegistrar {
 public:
  struct Registrierung {
    int id;
    std::string factory;
    std::string datenart;
    std::map<std::string, std::string> eigenschaften;
  };

  void setVersions(const std::string& produkt, const std::string& datei, const std::string& util) override {
    versionen.push_back({produkt, datei, util});
  }
  void registerService(int id, const std::string& factory, const std::string& datenart,
                       const std::map<std::string, std::string>& eigenschaften) override {
    registrierungen.push_back({id, factory, datenart, eigenschaften});
  }

  // One row for each setVersions call, as produkt, datei, util; a repeated call adds a row and
  // overwrites nothing.
  std::vector<std::vector<std::string>> versionen;
  std::vector<Registrierung> registrierungen;
};

}  // namespace ust_test
