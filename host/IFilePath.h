// IFilePath: the host's file-path object (PDF file names).
//
// Ownership: created by host factory 2 for the plug-in, which deletes it.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class IFilePath {
 public:
  virtual ~IFilePath() = default;
  virtual void setPath(const std::string& path) = 0;
  virtual std::string getPath() const = 0;
  // Splits the path into directory, base name and extension (without dot).
  virtual void split(std::string& directory, std::string& baseName, std::string& extension) const = 0;
  virtual void setBaseName(const std::string& baseName) = 0;
  virtual void setExtension(const std::string& extension) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
