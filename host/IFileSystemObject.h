// IFileSystemObject: a file or directory of the host's file system.
//
//   fso->setPath(name);
//   if (fso->access(kAccessExists) == 0 && fso->access(kAccessWrite) != 0) ...
//
// Ownership: created by host factory 3 for the plug-in, which deletes it.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class IFileSystemObject {
 public:
  static constexpr int kAccessExists = 0;
  static constexpr int kAccessWrite = 2;
  static constexpr int kKindFile = 1;

  virtual ~IFileSystemObject() = default;
  virtual void setPath(const std::string& path) = 0;
  virtual std::string getPath() const = 0;
  // 0 when the access of the mode is granted.
  virtual int access(int mode) const = 0;
  // Creates the file; true on success.
  virtual bool create() = 0;
  // Called after a successful create, with a null argument.
  virtual void close(void* reserved) = 0;
  // 1 for a file, other values for anything else.
  virtual int getKind() const = 0;
  // Reads the whole file into the text; true on success.
  virtual bool readAll(std::string& content) const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
