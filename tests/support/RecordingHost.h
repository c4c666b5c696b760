// Recording fakes of the host objects for the plug-in's tests: a logger, a
// progress reporter, a request and a case that record what the plug-in calls,
// in order, and HostFixture, which installs them in the substitute host for
// one test and takes them away again.
//
//   HostFixture host;                     // logger and progress offered
//   FakeCase tavoCase(xml);
//   reader.readJeb(&tavoCase, &meta);
//   EXPECT_EQ(host.logger.lines(3), ...);
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "host/ICase.h"
#include "host/IHostLogger.h"
#include "host/INutzdaten.h"
#include "host/IProgress.h"
#include "host/MapSettings.h"
#include "host/SubstituteHost.h"
#include "tests/support/FakeRequest.h"

namespace ust_test {

namespace iface = tavo::plugin2::iface;

struct LogLine {
  int level;
  std::string text;
  bool operator==(const LogLine& o) const { return level == o.level && text == o.text; }
};

inline void PrintTo(const LogLine& l, std::ostream* os) { *os << l.level << ": " << l.text; }

class RecordingLogger : public iface::IHostLogger {
 public:
  void log(int level, const std::string& text) override { lines_.push_back({level, text}); }
  const std::vector<LogLine>& lines() const { return lines_; }
  // The texts of one level, in order.
  std::vector<std::string> texts(int level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
      if (l.level == level) out.push_back(l.text);
    return out;
  }
  // Whether any line holds the part.
  bool contains(const std::string& part) const {
    for (const auto& l : lines_)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

using ProgressCall = std::tuple<int, int, int>;

// Records into the fixture's list, and that it was deleted.
class RecordingProgress : public iface::IProgress {
 public:
  RecordingProgress(std::vector<ProgressCall>& calls, int& deleted) : calls_(calls), deleted_(deleted) {}
  ~RecordingProgress() override { ++deleted_; }
  void report(int phase, int current, int total) override { calls_.emplace_back(phase, current, total); }

 private:
  std::vector<ProgressCall>& calls_;
  int& deleted_;
};

class FakeCase : public iface::ICase {
 public:
  explicit FakeCase(std::string input = std::string()) : input_(std::move(input)) {}

  iface::IRequest* getRequest() override { return &request; }
  const std::string& getInput() const override { return input_; }
  iface::INutzdaten* getNutzdaten() override { return nutzdaten_.get(); }
  void setNutzdaten(iface::INutzdaten* n) override {
    calls.push_back("setNutzdaten");
    nutzdaten_.reset(n);
  }
  void setNutzdatenRange(const iface::NutzdatenRange& r) override {
    calls.push_back("setNutzdatenRange");
    range = r;
  }
  void setNdsXml(const std::string& nds) override {
    calls.push_back("setNdsXml");
    ndsXml = nds;
  }

  // The range as offset into the input and length.
  std::int64_t rangeOffset() const { return range.data == nullptr ? -1 : range.data - input_.data(); }
  std::string rangeText() const {
    return range.data == nullptr ? std::string() : std::string(range.data, range.length);
  }

  FakeRequest request;
  std::vector<std::string> calls;
  iface::NutzdatenRange range;
  std::string ndsXml;

 private:
  std::string input_;
  std::unique_ptr<iface::INutzdaten> nutzdaten_;
};

// The plug-in looks the logger factory up once per process; it must be
// offered from the start, even while a test offers no logger.
inline const bool kLoggerFactoryOffered =
    (iface::SubstituteHost::setLogger([] { return static_cast<iface::IHostLogger*>(nullptr); }), true);

class HostFixture {
 public:
  HostFixture() {
    iface::SubstituteHost::reset();
    iface::SubstituteHost::setLogger([this] { return &logger; });
    iface::SubstituteHost::setProgress(
        [this](iface::IHostContext*) { return new RecordingProgress(progress, progressDeleted); });
  }
  ~HostFixture() {
    iface::SubstituteHost::reset();
    iface::SubstituteHost::setLogger([] { return static_cast<iface::IHostLogger*>(nullptr); });
  }
  HostFixture(const HostFixture&) = delete;
  HostFixture& operator=(const HostFixture&) = delete;

  void offerSettings() {
    iface::SubstituteHost::setSettings([this](iface::IHostContext*) { return &settings; });
  }

  RecordingLogger logger;
  std::vector<ProgressCall> progress;
  int progressDeleted = 0;
  iface::MapSettings settings;
};

}  // namespace ust_test
