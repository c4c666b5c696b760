/*
 * Keeps one process-wide table of makers for host objects and offers them to a plug-in as plain
 * function pointers chosen by id. The setters fill a slot; getFactoryFuncById answers null for an
 * empty slot, otherwise a function that reads the slot anew on every call. A maker therefore has
 * to be installed before the plug-in looks its id up, but may be replaced afterwards. One mutex
 * guards all slots and is released before a maker runs.
 */
#include <mutex>
#include <utility>

#include "host/SubstituteHost.h"

namespace tavo {
namespace plugin2 {
namespace iface {

namespace {

struct Makers {
  std::mutex mutex;
  SubstituteHost::Maker<ISettings> settings;
  SubstituteHost::Maker<IFilePath> filePath;
  SubstituteHost::Maker<IFileSystemObject> fileSystemObject;
  SubstituteHost::Maker<IProgress> progress;
  SubstituteHost::Maker<IPublicKeyCheck> publicKeyCheck;
  SubstituteHost::Maker<IHersteller> hersteller;
  std::function<IHostLogger*()> logger;
};

// A local static is created on first use, so setters called during static initialization of other
// units already find the table.
Makers& makers() {
  static Makers instance;
  return instance;
}

// The factory of one id calls the maker installed at the time of the call,
// so that a plug-in that looked a factory up once sees later makers too.
template <typename T, SubstituteHost::Maker<T> Makers::*Member>
T* make(IHostContext* context) {
  // The maker is copied under the lock and called after it is released. Called under the lock, a
  // maker that itself uses a setter or a lookup would block on the non-recursive mutex.
  SubstituteHost::Maker<T> maker;
  {
    std::lock_guard<std::mutex> lock(makers().mutex);
    maker = makers().*Member;
  }
  return maker ? maker(context) : nullptr;
}

// Separate from make because the logger's maker takes no context.
IHostLogger* makeLogger() {
  std::function<IHostLogger*()> maker;
  {
    std::lock_guard<std::mutex> lock(makers().mutex);
    maker = makers().logger;
  }
  return maker ? maker() : nullptr;
}

// Erases the signature. The caller has to cast the pointer back to the type that belongs to the
// id, for the logger one without parameters, before calling it.
template <typename F>
FactoryFunc untyped(F f) {
  return reinterpret_cast<FactoryFunc>(f);
}

// Taking the reference to the slot reads nothing, so the lock is only needed for the assignment.
// An empty maker clears the slot.
template <typename M>
void install(M& slot, M maker) {
  std::lock_guard<std::mutex> lock(makers().mutex);
  slot = std::move(maker);
}

}  // namespace

FactoryFunc getFactoryFuncById(int id) {
  Makers& m = makers();
  std::lock_guard<std::mutex> lock(m.mutex);
  switch (id) {
    case kFactorySettings:
      return m.settings ? untyped(&make<ISettings, &Makers::settings>) : nullptr;
    case kFactoryFilePath:
      return m.filePath ? untyped(&make<IFilePath, &Makers::filePath>) : nullptr;
    case kFactoryFileSystemObject:
      return m.fileSystemObject ? untyped(&make<IFileSystemObject, &Makers::fileSystemObject>) : nullptr;
    case kFactoryProgress:
      return m.progress ? untyped(&make<IProgress, &Makers::progress>) : nullptr;
    case kFactoryPublicKeyCheck:
      return m.publicKeyCheck ? untyped(&make<IPublicKeyCheck, &Makers::publicKeyCheck>) : nullptr;
    case kFactoryHersteller:
      return m.hersteller ? untyped(&make<IHersteller, &Makers::hersteller>) : nullptr;
    case kFactoryLogger:
      return m.logger ? untyped(&makeLogger) : nullptr;
    default:
      return nullptr;
  }
}

void SubstituteHost::setSettings(Maker<ISettings> maker) { install(makers().settings, std::move(maker)); }
void SubstituteHost::setFilePath(Maker<IFilePath> maker) { install(makers().filePath, std::move(maker)); }
void SubstituteHost::setFileSystemObject(Maker<IFileSystemObject> maker) {
  install(makers().fileSystemObject, std::move(maker));
}
void SubstituteHost::setProgress(Maker<IProgress> maker) { install(makers().progress, std::move(maker)); }
void SubstituteHost::setPublicKeyCheck(Maker<IPublicKeyCheck> maker) {
  install(makers().publicKeyCheck, std::move(maker));
}
void SubstituteHost::setHersteller(Maker<IHersteller> maker) {
  install(makers().hersteller, std::move(maker));
}
void SubstituteHost::setLogger(std::function<IHostLogger*()> maker) {
  install(makers().logger, std::move(maker));
}

// Clears all slots under a single lock, so no lookup sees a half-cleared table. Function pointers
// handed out earlier stay callable and return null from then on, until a new maker is installed.
void SubstituteHost::reset() {
  Makers& m = makers();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.settings = nullptr;
  m.filePath = nullptr;
  m.fileSystemObject = nullptr;
  m.progress = nullptr;
  m.publicKeyCheck = nullptr;
  m.hersteller = nullptr;
  m.logger = nullptr;
}

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
