/*
 * Checks the walk of the Renderer over a tree of units. For each unit it opens a frame, calls the
 * begin hooks of its attendants, goes through the children and calls the end hooks before the
 * frame is closed. Fields additionally run a field action, and a unit action sees three phases of
 * a unit. The tests write all calls into one log and compare it as a whole, then check that
 * exceptions leave no frame open and that fixation fills the global store.
 */
#include "host/print2/Renderer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/PrintException.h"

namespace tavo::print2 {
namespace {

// Records every hook with the frame count and the current item it sees.
class Protokoll : public IteratorAttendant {
 public:
  // The log is held by reference so that several attendants write into one common sequence. It has
  // to outlive them.
  explicit Protokoll(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void beginIteration(FormatState& s, void*) override { add(s, "beginIteration"); }
  void endIteration(FormatState& s, void*) override { add(s, "endIteration"); }
  void beginBlock(FormatState& s, void*) override { add(s, "beginBlock"); }
  void endBlock(FormatState& s, void*) override { add(s, "endBlock"); }
  void beginField(FormatState& s, void*, BaseIntrusivePtr<DataField> f) override {
    add(s, "beginField " + f->getKennung() + aktuell(s));
  }
  void endField(FormatState& s, void*, BaseIntrusivePtr<DataField> f) override {
    add(s, "endField " + f->getKennung());
  }
  void beginVordruck(FormatState& s, FormatTemplateInstanceAbstract* i, int nr) override {
    add(s, "beginVordruck " + std::to_string(nr) + " " + i->getTemplate()->getName());
  }
  void endVordruck(FormatState& s, FormatTemplateInstanceAbstract*, int nr) override {
    add(s, "endVordruck " + std::to_string(nr));
  }
  void beginUntersachbereich(FormatState& s, void*, int usb) override {
    add(s, "beginUsb " + std::to_string(usb));
  }
  void endUntersachbereich(FormatState& s, void*, int usb) override {
    add(s, "endUsb " + std::to_string(usb));
  }
  void beginMziBereich(FormatState& s, void*, int mzi) override { add(s, "beginMzi " + std::to_string(mzi)); }
  void endMziBereich(FormatState& s, void*, int mzi) override { add(s, "endMzi " + std::to_string(mzi)); }

 private:
  // Looks the data set service up by name in the state. Where no service is registered or no item
  // is current the text stays empty, which is why the later tests log no "current=".
  static std::string aktuell(FormatState& s) {
    auto service = dynamicPtrCast<DataSetServiceTavoDataImpl>(
        s.getService(DataSetServiceTavoDataImpl::getDataSetServiceName()));
    return service && service->getCurrentDataItem()
               ? " current=" + service->getCurrentDataItem()->getKennung()
               : "";
  }
  // The number in brackets is the count of open frames at the time of the call.
  void add(FormatState& s, const std::string& text) {
    log_.push_back(name_ + " " + text + " [" + std::to_string(s.getFrameCount()) + "]");
  }
  std::string name_;
  std::vector<std::string>& log_;
};

BaseIntrusivePtr<DataField> feld(const std::string& kennung) {
  BaseIntrusivePtr<DataField> f(new DataItemDataField);
  f->setKennung(kennung);
  return f;
}

TEST(Renderer, CallsTheAttendantsInOrderPerUnitWithAFramePerUnit) {
  std::vector<std::string> log;
  FormatState state;
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service(new DataSetServiceTavoDataImpl(nullptr));
  state.registerService(DataSetServiceTavoDataImpl::getDataSetServiceName(), service);
  Renderer r(state, {new Protokoll("P", log), new Protokoll("M", log)});
  // Runs between the begin and the end hooks of a field, while the field's frame is still open.
  r.setFeldAktion([&](FormatState& s, const BaseIntrusivePtr<DataField>& f) {
    log.push_back("layout " + f->getKennung() + " [" + std::to_string(s.getFrameCount()) + "]");
  });
  FormatTemplate vorlage("neuerVordruck");
  FormatTemplateInstanceAbstract instanz(&vorlage);
  using E = LaufEinheit;
  // The Untersachbereich has no children and still gets its begin and end hooks.
  r.render({E::vordruck(1, &instanz,
                        {E::block({E::feldEinheit(feld("a")), E::mziBereich(1, {E::feldEinheit(feld("b"))}),
                                   E::untersachbereich(3, {})})})});
  // Iteration hooks run without a frame, and each level below adds one: form 1, block 2, field 3,
  // and 4 for the field inside the MZI row. P comes before M in the end hooks as well; the order
  // is not reversed.
  const std::vector<std::string> erwartet{
      "P beginIteration [0]",
      "M beginIteration [0]",
      "P beginVordruck 1 neuerVordruck [1]",
      "M beginVordruck 1 neuerVordruck [1]",
      "P beginBlock [2]",
      "M beginBlock [2]",
      "P beginField a current=a [3]",
      "M beginField a current=a [3]",
      "layout a [3]",
      "P endField a [3]",
      "M endField a [3]",
      "P beginMzi 1 [3]",
      "M beginMzi 1 [3]",
      "P beginField b current=b [4]",
      "M beginField b current=b [4]",
      "layout b [4]",
      "P endField b [4]",
      "M endField b [4]",
      "P endMzi 1 [3]",
      "M endMzi 1 [3]",
      "P beginUsb 3 [3]",
      "M beginUsb 3 [3]",
      "P endUsb 3 [3]",
      "M endUsb 3 [3]",
      "P endBlock [2]",
      "M endBlock [2]",
      "P endVordruck 1 [1]",
      "M endVordruck 1 [1]",
      "P endIteration [0]",
      "M endIteration [0]",
  };
  EXPECT_EQ(log, erwartet);
  // The current item is set before beginField and must not remain after the run.
  EXPECT_FALSE(service->getCurrentDataItem());
}

TEST(Renderer, UnitVariablesStandInTheUnitsFrameAndTheUnitActionSeesEachPhase) {
  std::vector<std::string> log;
  FormatState state;
  Renderer r(state, {new Protokoll("P", log)});
  const char* const phasen[] = {"vor", "zwischen", "nach"};
  // "vor" comes before the begin hooks, "zwischen" between them and the children, and "nach" after
  // the end hooks. The frame is open in all three, so the unit's variables can be read each time.
  // The phase is used as an index, so the order of the names must match the values of the enum.
  r.setEinheitAktion([&](FormatState& s, const LaufEinheit& e, Renderer::Phase phase) {
    BaseIntrusivePtr<FormatStateVariables> lokal;
    // The dash would show up in the log if the variable were not found.
    std::string text = "-";
    if (s.getVariables(lokal, 2)) lokal->getStringVariable("text", text);
    // bezug is an untyped pointer that the renderer hands through. The cast holds because this
    // test stores string literals there.
    log.push_back(std::string(phasen[static_cast<int>(phase)]) + " " + text + " " +
                  static_cast<const char*>(e.bezug) + " [" + std::to_string(s.getFrameCount()) + "]");
  });
  using E = LaufEinheit;
  E f = E::feldEinheit(feld("a"));
  f.variablen = {{"text", "Feld"}};
  f.bezug = "feld";
  // The field is copied into the block here, so its variables and bezug have to be set before.
  // Both units set "text", and the field's value hides the block's.
  E b = E::block({f});
  b.variablen = {{"text", "Block"}};
  b.bezug = "block";
  r.render({b});
  EXPECT_EQ(log, (std::vector<std::string>{
                     "P beginIteration [0]",
                     "vor Block block [1]",
                     "P beginBlock [1]",
                     "zwischen Block block [1]",
                     "vor Feld feld [2]",
                     "P beginField a [2]",
                     "zwischen Feld feld [2]",
                     "P endField a [2]",
                     "nach Feld feld [2]",
                     "P endBlock [1]",
                     "nach Block block [1]",
                     "P endIteration [0]",
                 }));
}

class Werfer : public IteratorAttendant {
 public:
  void beginField(FormatState&, void*, BaseIntrusivePtr<DataField>) override {
    throw IllegalStateException("DataField scheint nicht vom Typ DataItemDataField zu sein!", "x.cpp", 52);
  }
};

// Catching the concrete type with its message and line shows that nothing is wrapped on the way
// out. The throw happens inside a block and a field, and both frames must be gone afterwards. The
// second half repeats this with a standard exception from the field action.
TEST(Renderer, ExceptionsOfThePrintClassesPassOutUnchanged) {
  FormatState state;
  Renderer r(state, {new Werfer});
  try {
    r.render({LaufEinheit::block({LaufEinheit::feldEinheit(feld("a"))})});
    FAIL() << "no exception";
  } catch (const IllegalStateException& e) {
    EXPECT_STREQ(e.what(), "DataField scheint nicht vom Typ DataItemDataField zu sein!");
    EXPECT_EQ(e.getLine(), 52);
  }
  EXPECT_EQ(state.getFrameCount(), 0u);
  Renderer ohne(state, {});
  ohne.setFeldAktion(
      [](FormatState&, const BaseIntrusivePtr<DataField>&) { throw std::out_of_range("kurz"); });
  EXPECT_THROW(ohne.render({LaufEinheit::feldEinheit(feld("a"))}), std::out_of_range);
  EXPECT_EQ(state.getFrameCount(), 0u);
}

// Stands in for a fixation class: it derives one export value from the fixation map, adds an int,
// and notes whether finalize was called.
class ExportFixierung : public FormatFixationExternalClass {
 public:
  void evaluate(FormatState&, std::list<std::string>, SimplyTypedMap& fix, SimplyTypedMap& exp) override {
    std::string vz;
    fix.getStringVariable("vz", vz);
    exp.setStringVariable("export.meta.veranlagungszeitraum", vz);
    exp.setIntVariable("export.zahl", 3);
  }
  void finalize(FormatState&) override { finalisiert = true; }
  bool finalisiert = false;
};

TEST(Renderer, PublishesTheExportVariablesIntoTheGlobalStore) {
  FormatState state;
  Renderer r(state, {});
  ExportFixierung f;
  SimplyTypedMap fix, exp;
  fix.setStringVariable("vz", "2015");
  r.fixiere(f, fix, exp);
  EXPECT_TRUE(f.finalisiert);
  BaseIntrusivePtr<FormatStateVariables> global;
  state.getVariables(global, 1);
  // The text is read through a new frame to show that later units can see what the fixation
  // published. The int is read back as an int, so the type survives the copying.
  auto lokal = state.pushFrame(FormatState::FrameKind::Feld);
  std::string vz;
  int zahl = 0;
  EXPECT_TRUE(lokal->getStringVariable("export.meta.veranlagungszeitraum", vz));
  EXPECT_EQ(vz, "2015");
  EXPECT_TRUE(global->getIntVariable("export.zahl", zahl));
  EXPECT_EQ(zahl, 3);
}

}  // namespace
}  // namespace tavo::print2
