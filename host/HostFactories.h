// getFactoryFuncById: the host library's one free function. It gives, by
// number, a factory of a further host object, or null when the host offers
// none. Each factory is called with the service's host context (the logger's
// without argument) and gives the object or null.
//
//   if (auto make = getFactory<kFactoryProgress>()) {
//     std::unique_ptr<IProgress> progress(make(context));  // deleted by us
//   }
//
//   id  object             deleted by the plug-in
//   1   ISettings          no
//   2   IFilePath          yes
//   3   IFileSystemObject  yes
//   4   IProgress          yes
//   6   IPublicKeyCheck    yes
//   7   IHersteller        yes
//   8   IHostLogger        no
//
// Thread-safety: the look-up may be called from any thread.
#pragma once

#include "host/IFilePath.h"
#include "host/IFileSystemObject.h"
#include "host/IHersteller.h"
#include "host/IHostContext.h"
#include "host/IHostLogger.h"
#include "host/IProgress.h"
#include "host/IPublicKeyCheck.h"
#include "host/ISettings.h"

namespace tavo {
namespace plugin2 {
namespace iface {

constexpr int kFactorySettings = 1;
constexpr int kFactoryFilePath = 2;
constexpr int kFactoryFileSystemObject = 3;
constexpr int kFactoryProgress = 4;
constexpr int kFactoryPublicKeyCheck = 6;
constexpr int kFactoryHersteller = 7;
constexpr int kFactoryLogger = 8;

// The untyped form of every factory; FactoryTraits gives the real type.
using FactoryFunc = void (*)();

FactoryFunc getFactoryFuncById(int id);

template <int Id>
struct FactoryTraits;
template <>
struct FactoryTraits<kFactorySettings> {
  using Func = ISettings* (*)(IHostContext*);
};
template <>
struct FactoryTraits<kFactoryFilePath> {
  using Func = IFilePath* (*)(IHostContext*);
};
template <>
struct FactoryTraits<kFactoryFileSystemObject> {
  using Func = IFileSystemObject* (*)(IHostContext*);
};
template <>
struct FactoryTraits<kFactoryProgress> {
  using Func = IProgress* (*)(IHostContext*);
};
template <>
struct FactoryTraits<kFactoryPublicKeyCheck> {
  using Func = IPublicKeyCheck* (*)(IHostContext*);
};
template <>
struct FactoryTraits<kFactoryHersteller> {
  using Func = IHersteller* (*)(IHostContext*);
};
template <>
struct FactoryTraits<kFactoryLogger> {
  using Func = IHostLogger* (*)();
};

// The factory of the id in its real type, or null.
template <int Id>
typename FactoryTraits<Id>::Func getFactory() {
  return reinterpret_cast<typename FactoryTraits<Id>::Func>(getFactoryFuncById(Id));
}

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
