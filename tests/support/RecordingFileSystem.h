// Fakes of the host's file-path object (factory 2) and file-system object
// (factory 3). The path object splits and joins "dir/base.ext" and records
// its calls; the file-system object works on the real file system and
// records its calls, with the host's write query answered from the file's
// mode bits (so a read-only file stays read-only also for root).
//
//   RecordingFileSystem fs;
//   fs.biete();                      // installs both factories
//   ... fs.calls == {"setPath a.pdf", "access 0", ...}
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/SubstituteHost.h"

namespace ust_test {

class RecordingFileSystem {
 public:
  class Pfad : public tavo::plugin2::iface::IFilePath {
   public:
    explicit Pfad(RecordingFileSystem& fs) : fs_(fs) {}
    ~Pfad() override { ++fs_.pfadeGeloescht; }
    void setPath(const std::string& p) override {
      fs_.pfadCalls.push_back("setPath " + p);
      pfad_ = p;
    }
    std::string getPath() const override { return pfad_; }
    void split(std::string& dir, std::string& base, std::string& ext) const override {
      const auto slash = pfad_.rfind('/');
      dir = slash == std::string::npos ? "" : pfad_.substr(0, slash);
      std::string name = slash == std::string::npos ? pfad_ : pfad_.substr(slash + 1);
      const auto punkt = name.rfind('.');
      base = punkt == std::string::npos ? name : name.substr(0, punkt);
      ext = punkt == std::string::npos ? "" : name.substr(punkt + 1);
    }
    void setBaseName(const std::string& b) override {
      fs_.pfadCalls.push_back("setBaseName " + b);
      pfad_ = (pfad_.empty() ? "" : pfad_ + "/") + b;
    }
    void setExtension(const std::string& e) override {
      fs_.pfadCalls.push_back("setExtension " + e);
      if (!e.empty()) pfad_ += "." + e;
    }

   private:
    RecordingFileSystem& fs_;
    std::string pfad_;
  };

  class Datei : public tavo::plugin2::iface::IFileSystemObject {
   public:
    explicit Datei(RecordingFileSystem& fs) : fs_(fs) {}
    ~Datei() override { ++fs_.dateienGeloescht; }
    void setPath(const std::string& p) override {
      fs_.calls.push_back("setPath " + p);
      pfad_ = p;
    }
    std::string getPath() const override { return pfad_; }
    int access(int mode) const override {
      fs_.calls.push_back("access " + std::to_string(mode));
      struct stat st;
      if (::stat(pfad_.c_str(), &st) != 0) return -1;
      if (mode == kAccessWrite)
        return fs_.schreibbarLaut != nullptr ? (*fs_.schreibbarLaut ? 0 : -1)
                                             : ((st.st_mode & S_IWUSR) != 0 ? 0 : -1);
      return 0;
    }
    bool create() override {
      fs_.calls.push_back("create");
      std::ofstream out(pfad_);
      return static_cast<bool>(out);
    }
    void close(void* reserved) override { fs_.calls.push_back(reserved == nullptr ? "close null" : "close"); }
    int getKind() const override { return kKindFile; }
    bool readAll(std::string&) const override { return false; }

   private:
    RecordingFileSystem& fs_;
    std::string pfad_;
  };

  void biete(bool pfad = true, bool datei = true, bool mitObjekt = true) {
    namespace iface = tavo::plugin2::iface;
    if (pfad)
      iface::SubstituteHost::setFilePath([this, mitObjekt](iface::IHostContext*) {
        return mitObjekt ? static_cast<iface::IFilePath*>(new Pfad(*this)) : nullptr;
      });
    if (datei)
      iface::SubstituteHost::setFileSystemObject([this, mitObjekt](iface::IHostContext*) {
        return mitObjekt ? static_cast<iface::IFileSystemObject*>(new Datei(*this)) : nullptr;
      });
  }

  std::vector<std::string> pfadCalls;
  mutable std::vector<std::string> calls;
  int pfadeGeloescht = 0;
  int dateienGeloescht = 0;
  // When set, the write query answers this instead of the mode bits.
  const bool* schreibbarLaut = nullptr;
};

}  // namespace ust_test
