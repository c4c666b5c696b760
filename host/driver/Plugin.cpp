/*
 * Loads the plug-in library, checks its type, lets it register its services and reads its version
 * texts. The constructor opens the library, initialisiere fills registrierung_, and the service
 * lookups search that list, so they find nothing before initialisiere has run. Exports are reached
 * through symbol, which turns a missing name into a Ladefehler.
 */
#include "host/driver/Plugin.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <list>

namespace tavo {
namespace driver {

namespace iface = tavo::plugin2::iface;

namespace {

// The signatures of the plug-in's exports.
using Initialisierung = bool (*)(iface::IPluginRegistrar&);
using Typen = void (*)(std::list<int>&);
using Versionsausgabe = void (*)(char*);

// The type a check module reports of itself.
constexpr int kTypPruefmodul = 2;

// A version text holds at most 26 characters and its terminator.
constexpr std::size_t kVersionsPuffer = 27;

}  // namespace

void Registrierung::setVersions(const std::string& produktVersion, const std::string& dateiVersion,
                                const std::string& utilVersion) {
  versionen = {produktVersion, dateiVersion, utilVersion};
}

// Entries are kept in order of arrival without a check for duplicates; eintrag returns the first
// match.
void Registrierung::registerService(int serviceId, const std::string& factoryName,
                                    const std::string& datenart,
                                    const std::map<std::string, std::string>& properties) {
  eintraege.push_back({serviceId, factoryName, datenart, properties});
}

Plugin::Plugin(const std::string& pfad) : pfad_(pfad) {
  // Local: the plug-in's symbols stay its own; it finds the host library,
  // which this program has loaded already, by its name.
  handle_ = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    // Read once into a variable, because dlerror clears its message when called.
    const char* fehler = dlerror();
    throw Ladefehler("Das Pruefmodul " + pfad +
                     " kann nicht geladen werden: " + (fehler != nullptr ? fehler : "unbekannter Fehler"));
  }
}

// Services made by the plug-in must be destroyed earlier, since their code goes away with the
// library.
Plugin::~Plugin() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* Plugin::symbol(const std::string& name) const {
  dlerror();
  void* s = dlsym(handle_, name.c_str());
  if (s == nullptr) throw Ladefehler("Das Pruefmodul " + pfad_ + " exportiert " + name + " nicht");
  return s;
}

void Plugin::initialisiere() {
  std::list<int> typen;
  reinterpret_cast<Typen>(symbol("tavo_plugin_get_types"))(typen);
  // The type is checked before the initialisation export is looked up or run.
  if (std::find(typen.begin(), typen.end(), kTypPruefmodul) == typen.end())
    throw Ladefehler("Die Bibliothek " + pfad_ + " ist kein Pruefmodul");
  auto init = reinterpret_cast<Initialisierung>(symbol("tavo_plugin2_initialize"));
  // Starts from an empty list, so a second call does not double the entries.
  registrierung_ = Registrierung();
  if (!init(registrierung_))
    throw Ladefehler("Das Pruefmodul " + pfad_ + " laesst sich nicht initialisieren");
}

std::string Plugin::version(const char* name) const {
  char puffer[kVersionsPuffer + 1];
  std::memset(puffer, 0, sizeof puffer);
  reinterpret_cast<Versionsausgabe>(symbol(name))(puffer);
  // The zeroed buffer and the length bound end the text even if the export writes no terminator.
  return std::string(puffer, strnlen(puffer, kVersionsPuffer));
}

std::string Plugin::dateiVersion() const { return version("getTavoSharedLibFileversion"); }
std::string Plugin::produktVersion() const { return version("getTavoSharedLibProductversion"); }

// The pointer leads into the vector of entries and is invalid after the next initialisiere.
const Registrierung::Eintrag* Plugin::eintrag(int serviceId, const std::string& datenart) const {
  for (const auto& e : registrierung_.eintraege)
    if (e.id == serviceId && e.datenart == datenart) return &e;
  return nullptr;
}

std::unique_ptr<iface::IBriselDataProcessingService> Plugin::datenverarbeitung(
    const std::string& datenart, iface::IHostContext* kontext) const {
  // Holds the context so that the throw below deletes it; release then hands it to erzeuge, which
  // takes it over at once.
  std::unique_ptr<iface::IHostContext> eigen(kontext);
  if (eintrag(iface::kServiceDataProcessing, datenart) == nullptr)
    throw Ladefehler("Das Pruefmodul registriert keine Datenverarbeitung fuer " + datenart);
  return erzeuge<iface::IBriselDataProcessingService>(iface::kServiceDataProcessing, datenart,
                                                      eigen.release());
}

}  // namespace driver
}  // namespace tavo
