// The two XML schemas of the transfer format that the plug-in carries, as
// zlib streams compressed at build time from the .xsd files of this folder.
// Each function returns the stored data and sets the size of the schema text
// and of the stream.
//
//   int inflated = 0, stored = 0;
//   const char* z = tavo::ust::schemas::jebErklaerung(inflated, stored);
//
// Thread-safety: constants. Ownership: static data; never freed.
#pragma once

namespace tavo {
namespace ust {
namespace schemas {

// "brisel11_jeb_000002_extern.xsd": the outer transfer schema.
const char* briselJebExtern(int& inflatedSize, int& storedSize);
// "jeb_000002_11.xsd": the declaration-data schema.
const char* jebErklaerung(int& inflatedSize, int& storedSize);

}  // namespace schemas
}  // namespace ust
}  // namespace tavo
