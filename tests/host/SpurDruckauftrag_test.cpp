// The trace print job: each render appends its block's trace to the sink,
// answers the set code, and lets a fault pass with the trace so far.
#include "host/SpurDruckauftrag.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/print2/FormatFixationExternalClass.h"
#include "host/print2/ObjectFactory.h"
#include "host/print2/PrintException.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakePrintDaten.h"

namespace {

using tavo::plugin2::iface::SpurDruckauftrag;

// A small page description that renders without a fault. It needs the configuration swhersteller,
// without which render throws, as the fault test shows.
const char* const kVorlage =
    "<?xml version=\"1.0\"?><tavoprint template=\"t\"><konfigurationen><konfiguration name=\"swhersteller\"/>"
    "</konfigurationen></tavoprint>";

// The sink keeps what it held before, and the second render adds to the first. The flag true adds
// "(mehrere)" to the block line, and null print data gives the line "druck ohne Druckdaten"
// instead. The code is 0 until setAntwort changes it.
TEST(SpurDruckauftrag, AppendsEachBlocksTraceAndAnswersTheSetCode) {
  std::ostringstream spur;
  spur << "vorher\n";
  SpurDruckauftrag job(spur);
  ust_test::FakePrintDaten daten;
  tavo::print2::ObjectFactory factory;
  EXPECT_EQ(job.render(nullptr, &daten, &factory, kVorlage, true, 0), 0);
  job.setAntwort(5);
  EXPECT_EQ(job.render(nullptr, nullptr, &factory, kVorlage, false, 0), 5);
  EXPECT_EQ(spur.str(),
            "vorher\n"
            "druck block 1 von 1 (mehrere) datei=test.pdf\n"
            "seitenbeschreibung template=t\n"
            "renderer\n"
            "laufdaten\n"
            "druck ohne Druckdaten\n"
            "seitenbeschreibung template=t\n"
            "renderer\n"
            "laufdaten\n");
}

TEST(SpurDruckauftrag, AFaultPassesOutAndLeavesTheTraceSoFar) {
  std::ostringstream spur;
  SpurDruckauftrag job(spur);
  ust_test::FakePrintDaten daten;
  tavo::print2::ObjectFactory factory;
  EXPECT_THROW_MSG(job.render(nullptr, &daten, &factory, "<tavoprint/>", false, 0),
                   tavo::print2::PrintException,
                   "Die Seitenbeschreibung hat keine Konfiguration \"swhersteller\"");
  // The block line and the start of the page description were written before the fault, but the
  // template name was not. The check comes before the next render because that one uses the same
  // sink.
  EXPECT_EQ(spur.str(), "druck block 1 von 1 datei=test.pdf\nseitenbeschreibung\n");
  EXPECT_THROW_MSG(job.render(nullptr, &daten, nullptr, kVorlage, false, 0), tavo::print2::PrintException,
                   "Keine ObjectFactory uebergeben");
}

// A fixation that notes what the sink holds while the block renders.
class SpurBlick : public tavo::print2::FormatFixationExternalClass {
 public:
  // Both references belong to the test and must outlive the fixation. Each evaluate overwrites the
  // text, so the last look remains.
  SpurBlick(const std::ostringstream& spur, std::string& gesehen) : spur_(spur), gesehen_(gesehen) {}
  void evaluate(tavo::print2::FormatState&, std::list<std::string>, tavo::print2::SimplyTypedMap&,
                tavo::print2::SimplyTypedMap&) override {
    gesehen_ = spur_.str();
  }
  void finalize(tavo::print2::FormatState&) override {}

 private:
  const std::ostringstream& spur_;
  std::string& gesehen_;
};

// createInstance takes no arguments, so the allocator holds the two references and hands them to
// each SpurBlick it makes.
class SpurBlickAllokator : public tavo::print2::ObjectAllocatorBase {
 public:
  SpurBlickAllokator(const std::ostringstream& spur, std::string& gesehen) : spur_(spur), gesehen_(gesehen) {}
  tavo::print2::BaseObject* createInstance() override { return new SpurBlick(spur_, gesehen_); }

 private:
  const std::ostringstream& spur_;
  std::string& gesehen_;
};

TEST(SpurDruckauftrag, TheTraceGoesStraightIntoTheSinkWhileTheBlockRenders) {
  std::ostringstream spur;
  std::string gesehen;
  SpurDruckauftrag job(spur);
  ust_test::FakePrintDaten daten;
  tavo::print2::ObjectFactory factory;
  // The registered name must equal the klassenname in the description below, since that is how the
  // fixation is found.
  factory.registerAllocator("SpurBlick", new SpurBlickAllokator(spur, gesehen));
  const std::string vorlage =
      "<?xml version=\"1.0\"?><tavoprint template=\"t\"><konfigurationen><konfiguration "
      "name=\"swhersteller\"/>"
      "</konfigurationen><fixierungen><fixierungsklasse "
      "klassenname=\"SpurBlick\"/></fixierungen></tavoprint>";
  EXPECT_EQ(job.render(nullptr, &daten, &factory, vorlage, false, 0), 0);
  // The look taken during evaluate ends at the fixation's own line. A trace collected first and
  // written at the end would have left it empty.
  EXPECT_EQ(gesehen,
            "druck block 1 von 1 datei=test.pdf\n"
            "seitenbeschreibung template=t\n"
            "renderer\n"
            "fixierung SpurBlick\n");
  // The remaining lines follow after the look, with finalize last.
  EXPECT_EQ(spur.str(), gesehen + "laufdaten\nfinalize\n");
}

}  // namespace
