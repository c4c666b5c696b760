/*
 * Runs a print template against a set of field values and writes the course of the run as an
 * indented text trace. The template is parsed first, then its classes, layouts, configuration and
 * fixation are resolved, so that an unknown name ends the run before any data is laid out. The
 * global variables are set next, the fixation is evaluated and the page furniture printed; only
 * then are the field values read and arranged into a tree of units. The Renderer walks that tree
 * and calls back for the start, content and end of a unit, where layouts are chosen and printed.
 * Triggers and the fixation's finalize come last. The steps share the parsed tree, the format
 * state and the trace's indentation level.
 */
#include "host/print2/VorlagenRenderer.h"

#include <boost/shared_ptr.hpp>
#include <limits>
#include <list>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/DruckElemente.h"
#include "host/print2/FormatConditionalAssignmentPredicate.h"
#include "host/print2/FormatFixationExternalClass.h"
#include "host/print2/FormatState.h"
#include "host/print2/FormatTemplate.h"
#include "host/print2/HostBedingungen.h"
#include "host/print2/IteratorAttendant.h"
#include "host/print2/PrintException.h"
#include "host/print2/PrintVariables.h"
#include "host/print2/Renderer.h"
#include "host/print2/Seitenbeschreibung.h"
#include "host/print2/XMLHaruBasePlaceable.h"

namespace tavo {
namespace print2 {

namespace {

// The version of this print engine stand-in.
const char* const kEngineVersion = "1.0.0";

using plugin2::iface::IPrintDaten;
using plugin2::iface::IPrintDatenIterator;
using plugin2::iface::IPrintIdentifier;
using Bedingung = formatting::finder::FormatConditionalAssignmentPredicate;

// A component of this class is not created as an object unless the factory has it registered;
// leseKonfiguration takes the order of the other components from it.
const char* const kRendererKlasse = "FormatTemplateRendererIndexed";

// The file and line in the exception are those of this helper, not of the caller, so the text
// alone has to say which class, layout or component is meant.
[[noreturn]] void vorlagenFehler(const std::string& text) { throw PrintException(text, __FILE__, __LINE__); }

[[noreturn]] void unbekannteKlasse(const std::string& klasse) {
  vorlagenFehler("Die Seitenbeschreibung nennt die Klasse \"" + klasse +
                 "\", die weder registriert noch eine Klasse der Druckumgebung ist");
}

// A field instance kept beyond the iterator's next step.
class Identifier : public IPrintIdentifier {
 public:
  explicit Identifier(const IPrintIdentifier& id)
      : name_(id.getName()), indizes_(id.getIndizes()), usb_(id.getUsb()), qualifier_(id.getQualifier()) {}
  Identifier(const Identifier&) = default;
  Identifier& operator=(const Identifier&) = default;
  ~Identifier() = default;
  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndizes() const override { return indizes_; }
  int getUsb() const override { return usb_; }
  const std::string& getQualifier() const override { return qualifier_; }

 private:
  std::string name_;
  std::vector<int> indizes_;
  int usb_;
  std::string qualifier_;
};

// One field instance with its text, both held as copies. The indices give form and row: [2,3] is
// form 2, row 3; [2] is form 2, row 1; no index at all is form 1, row 1.
struct Wert {
  Identifier id;
  std::string text;
  // The form number is the first index, the row of a multi-line area the second.
  int formular() const { return id.getIndizes().empty() ? 1 : id.getIndizes()[0]; }
  int zeile() const { return id.getIndizes().size() > 1 ? id.getIndizes()[1] : 1; }
};

// The instances of one field in block order, indexed once by form and by
// form and MZI row, so that laying out the run data costs one pass over the
// values however many rows a field has.
struct FeldWerte {
  // The two maps hold positions in this vector rather than pointers, because the vector moves its
  // elements as it grows. Entries are only appended, so a position stays valid.
  std::vector<Wert> alle;
  std::map<int, std::vector<std::size_t>> jeFormular;
  std::map<std::pair<int, int>, std::vector<std::size_t>> jeZeile;

  void add(Wert w) {
    // The position is taken before the append, and both keys are computed before w is moved from;
    // after the move its indices could no longer be read.
    const std::size_t i = alle.size();
    jeFormular[w.formular()].push_back(i);
    jeZeile[{w.formular(), w.zeile()}].push_back(i);
    alle.push_back(std::move(w));
  }
  // The instances in a form; with a row above 0 only those of that row.
  const std::vector<std::size_t>& in(int formular, int mziZeile) const {
    // A shared empty list lets the function return a reference even when nothing is found. Row 0
    // means no row filter and gives the whole form.
    static const std::vector<std::size_t> keine;
    if (mziZeile > 0) {
      auto it = jeZeile.find({formular, mziZeile});
      return it == jeZeile.end() ? keine : it->second;
    }
    auto it = jeFormular.find(formular);
    return it == jeFormular.end() ? keine : it->second;
  }
  // The MZI rows that have an instance in the form.
  void zeilenIn(int formular, std::set<int>& zeilen) const {
    // Pairs sort by form first and row second, so the smallest possible row finds the first entry
    // of the form, and the loop ends at the first entry of another form. The caller's set is added
    // to, not cleared, so several fields can be merged into it.
    for (auto it = jeZeile.lower_bound({formular, std::numeric_limits<int>::min()});
         it != jeZeile.end() && it->first.first == formular; ++it) {
      zeilen.insert(it->first.second);
    }
  }
};

// The indices 2 and 3 give [2,3]; an empty list gives [].
std::string indexText(const std::vector<int>& indizes) {
  std::string text = "[";
  for (std::size_t i = 0; i < indizes.size(); ++i) text += (i > 0 ? "," : "") + std::to_string(indizes[i]);
  return text + "]";
}

// A list of pairs keeps document order and repeated names, unlike variablenVon, where a later
// variable of the same name replaces the earlier one.
std::vector<std::pair<std::string, std::string>> textvariablen(const VorlagenKnoten& knoten) {
  std::vector<std::pair<std::string, std::string>> variablen;
  for (const VorlagenKnoten* t : knoten.kinder("textvariable")) {
    variablen.emplace_back(t->attribut("varname"), t->attribut("varstringwert"));
  }
  return variablen;
}

// Values are stored as strings whatever they look like, which is why callers may read the entries
// with getString without testing the type.
SimplyTypedMap variablenVon(const VorlagenKnoten& knoten) {
  SimplyTypedMap map;
  for (const VorlagenKnoten* v : knoten.kinder("variable")) {
    map.setStringVariable(v->attribut("varname"), v->attribut("varstringwert"));
  }
  return map;
}

// State for one run over one template. Nothing collected here is reset, so an object serves a
// single render call. Layouts, conditions and units refer to nodes of wurzel_ by plain pointer, so
// the tree must stay alive and in place until the run ends.
class Lauf {
 public:
  Lauf(ObjectFactory& factory, const VorlagenOptionen& optionen, IPrintDaten* daten, std::ostream& spur)
      : factory_(factory), optionen_(optionen), daten_(daten), spur_(spur) {}

  void render(const std::string& text) {
    wurzel_ = leseSeitenbeschreibung(text);
    if (wurzel_->name != "tavoprint") {
      vorlagenFehler("Das Wurzelelement der Seitenbeschreibung ist \"" + wurzel_->name +
                     "\", nicht \"tavoprint\"");
    }
    std::string kopf = "seitenbeschreibung";
    for (const auto& [name, wert] : wurzel_->attribute) kopf += " " + name + "=" + wert;
    zeile(kopf);
    leseRegistrierklassen();
    leseFormatvorlagen();
    leseKonfiguration();
    leseFixierung();

    setzeGlobale();
    service_ = new DataSetServiceTavoDataImpl(daten_);
    state_.registerService(DataSetServiceTavoDataImpl::getDataSetServiceName(), service_);
    // The components must have been read by now, since the renderer is given the finished
    // attendant list. It also has to exist before the fixation, whose exports are published
    // through it.
    Renderer renderer(state_, attendants_);
    fixiere(renderer);
    seitenausstattung();

    // The items are built after the fixation, which may blank Kennzahl and
    // Sachbereich of the block.
    leseWerte();
    // This needs service_ for the items and werte_ for the values. The units point to templates
    // and instances owned by this object, so they must not outlive it.
    const std::vector<LaufEinheit> laufdaten = baueLaufdaten();
    renderer.setEinheitAktion(
        [this](FormatState&, const LaufEinheit& e, Renderer::Phase phase) { zuEinheit(e, phase); });
    zeile("laufdaten");
    ++ebene_;
    renderer.render(laufdaten);
    --ebene_;
    // Triggers come after the run data, so their conditions are evaluated on the state the run has
    // left behind.
    trigger();
    globalAenderungen();
    if (fixierung_) {
      fixierung_->finalize(state_);
      zeile("finalize");
    }
  }

 private:
  // Two spaces per level: at level 2 a line starts with four. Code that raises ebene_ has to lower
  // it again, or the lines that follow are indented wrongly.
  void zeile(const std::string& text) { spur_ << std::string(2 * ebene_, ' ') << text << '\n'; }

  // The result is not null, because an unknown class throws. Callers still have to check the cast
  // to the type they need, since the factory does not know what the class is wanted for.
  BaseIntrusivePtr<BaseObject> erzeuge(const std::string& klasse) {
    BaseIntrusivePtr<BaseObject> objekt = factory_.create(klasse);
    if (!objekt) unbekannteKlasse(klasse);
    return objekt;
  }

  void leseRegistrierklassen() {
    for (const VorlagenKnoten* r : wurzel_->kinder("registrierklasse")) {
      const std::string klasse = r->attribut("klassenname");
      // Each named class is checked even if no element uses it. A class known only as a host class
      // passes too, but drucke then treats its elements as the engine's own.
      if (!factory_.isRegistered(klasse) && getHostKlassen().count(klasse) == 0) unbekannteKlasse(klasse);
      elementKlassen_[r->attribut("elementname")] = klasse;
    }
  }

  void leseFormatvorlagen() {
    const VorlagenKnoten* formatvorlagen = wurzel_->kind("formatvorlagen");
    if (formatvorlagen == nullptr) return;
    for (const auto& v : formatvorlagen->alleKinder) {
      if (v->name != "vorlage" && v->name != "bedingtevorlage") continue;
      // The id is the key, so of two layouts with the same id the later one is used by waehle.
      vorlagen_[v->attribut("id")] = v.get();
      if (v->name != "bedingtevorlage") continue;
      const VorlagenKnoten* alternativen = v->kind("alternativen");
      if (alternativen == nullptr) continue;
      for (const VorlagenKnoten* a : alternativen->kinder("alternative")) {
        const VorlagenKnoten* b = a->kind("bedingung");
        // Conditions are created once and keyed by their node, so an unknown class is found before
        // anything is printed, and one object serves all evaluations of its alternative. waehle
        // walks the same elements and can therefore rely on an entry.
        if (b != nullptr) bedingungen_[b] = erzeugeBedingung(*b);
      }
    }
  }

  BaseIntrusivePtr<Bedingung> erzeugeBedingung(const VorlagenKnoten& b) {
    const std::string klasse = b.attribut("auswerten");
    BaseIntrusivePtr<Bedingung> bedingung;
    // The factory is asked first, so a registered class takes precedence over a host condition of
    // the same name.
    if (factory_.isRegistered(klasse)) {
      bedingung = dynamicPtrCast<Bedingung>(erzeuge(klasse));
      if (!bedingung) vorlagenFehler("Die Klasse \"" + klasse + "\" ist keine Bedingung");
    } else {
      bedingung = erzeugeHostBedingung(klasse);
      if (!bedingung) unbekannteKlasse(klasse);
    }
    std::map<std::string, std::string> parameter = b.attribute;
    // The class name only selects the condition; the remaining attributes are its parameters.
    parameter.erase("auswerten");
    bedingung->setParameters(std::move(parameter));
    return bedingung;
  }

  void leseKonfiguration() {
    const VorlagenKnoten* konfiguration = nullptr;
    if (const VorlagenKnoten* liste = wurzel_->kind("konfigurationen")) {
      for (const VorlagenKnoten* k : liste->kinder("konfiguration")) {
        // The loop does not stop at a match, so among configurations of the same name the last one
        // is used.
        if (k->attribut("name") == optionen_.konfiguration) konfiguration = k;
      }
    }
    if (konfiguration == nullptr) {
      vorlagenFehler("Die Seitenbeschreibung hat keine Konfiguration \"" + optionen_.konfiguration + "\"");
    }
    std::map<std::string, BaseIntrusivePtr<IteratorAttendant>> komponenten;
    std::vector<std::string> reihenfolge;
    bool mitRenderer = false;
    for (const VorlagenKnoten* k : konfiguration->kinder("komponente")) {
      const std::string name = k->attribut("name");
      const std::string klasse = k->attribut("klassenname");
      const SimplyTypedMap parameter = variablenVon(*k);
      if (klasse == kRendererKlasse && !factory_.isRegistered(klasse)) {
        std::string benutzt;
        parameter.getStringVariable("benutzeKomponenten", benutzt);
        // The renderer's list replaces the order gathered so far. Without a renderer component,
        // components a and b run as a, b; with the list "b,a" they run as b, a, and one that is
        // not listed is created but not attached.
        reihenfolge = PrintUtil_splitStringX(benutzt, ",");
        mitRenderer = true;
        continue;
      }
      auto attendant = dynamicPtrCast<IteratorAttendant>(erzeuge(klasse));
      if (!attendant) {
        vorlagenFehler("Die Komponente \"" + name + "\" der Klasse \"" + klasse +
                       "\" ist kein IteratorAttendant");
      }
      attendant->setName(name);
      attendant->setParameters(parameter);
      komponenten[name] = attendant;
      if (!mitRenderer) reihenfolge.push_back(name);
      std::string text = "komponente " + name + " (" + klasse + ")";
      for (const auto& [p, wert] : parameter.getEntries()) text += " " + p + "=" + wert.getString();
      zeile(text);
    }
    std::string text = "renderer";
    for (const std::string& name : reihenfolge) {
      // Names are resolved only after all components are read, so the renderer may name components
      // that stand after it in the template.
      auto it = komponenten.find(name);
      if (it == komponenten.end()) {
        vorlagenFehler("Der Renderer nennt die Komponente \"" + name + "\", die die Konfiguration nicht hat");
      }
      attendants_.push_back(it->second);
      text += " " + name;
    }
    zeile(text);
  }

  void leseFixierung() {
    const VorlagenKnoten* fixierungen = wurzel_->kind("fixierungen");
    // Only the first fixierungsklasse element counts. Without one, fixierung_ stays null and both
    // the evaluation and the finalize are skipped.
    fixierungsKnoten_ = fixierungen != nullptr ? fixierungen->kind("fixierungsklasse") : nullptr;
    if (fixierungsKnoten_ == nullptr) return;
    const std::string klasse = fixierungsKnoten_->attribut("klassenname");
    fixierung_ = dynamicPtrCast<FormatFixationExternalClass>(erzeuge(klasse));
    if (!fixierung_) vorlagenFehler("Die Klasse \"" + klasse + "\" ist keine Fixierung");
  }

  // The values are written in the order engine version, template, options, print mode, so for a
  // name that occurs more than once the caller's options are written after the template's value,
  // and the print mode last of all.
  void setzeGlobale() {
    BaseIntrusivePtr<FormatStateVariables> global;
    state_.getVariables(global, 1);
    // The engine's own version; the printout names it beside the plug-in's.
    global->setStringVariable("tavo.print.tavoPrintVersion", kEngineVersion);
    if (const VorlagenKnoten* fixierungen = wurzel_->kind("fixierungen")) {
      if (const VorlagenKnoten* globale = fixierungen->kind("globalevariablen")) {
        const SimplyTypedMap variablen = variablenVon(*globale);
        for (const auto& [name, wert] : variablen.getEntries()) {
          global->setStringVariable(name, wert.getString());
        }
      }
    }
    for (const auto& [name, wert] : optionen_.globaleVariablen) global->setStringVariable(name, wert);
    global->setIntVariable(getTAVOPRINT2_CONTEXT_PRINT_MODE(), optionen_.druckmodus);
    // The starting values become the baseline and are therefore not reported as changes later on.
    merkeGlobal();
  }

  void fixiere(Renderer& renderer) {
    if (!fixierung_) return;
    zeile("fixierung " + fixierungsKnoten_->attribut("klassenname"));
    ++ebene_;
    SimplyTypedMap variablen = variablenVon(*fixierungsKnoten_), export_;
    const std::vector<std::string> namen =
        PrintUtil_splitStringX(fixierungsKnoten_->attribut("exportvariablen"), ",");
    fixierung_->evaluate(state_, std::list<std::string>(namen.begin(), namen.end()), variablen, export_);
    // Changes the fixation made itself are reported before the exports are published. The exports
    // get their own lines, and the new baseline below keeps whatever publishing adds to the global
    // store from being reported a second time.
    globalAenderungen();
    for (const auto& [name, wert] : export_.getEntries()) zeile("export " + name + " = " + wert.toDisplay());
    renderer.veroeffentlicheExporte(export_);
    merkeGlobal();
    --ebene_;
  }

  void seitenausstattung() {
    const VorlagenKnoten* fixierungen = wurzel_->kind("fixierungen");
    if (fixierungen == nullptr) return;
    for (const VorlagenKnoten* a : fixierungen->kinder("ausgabe")) {
      zeile("ausgabe " + a->attribut("vorlageRef"));
      ++ebene_;
      // The frame object lives for one pass of the loop and has to be created before the local
      // variables are fetched, so that the values of this ausgabe are set within its own frame.
      ScopedFrame frame(state_, FormatState::FrameKind::Block);
      BaseIntrusivePtr<FormatStateVariables> lokal;
      state_.getVariables(lokal, 2);
      const SimplyTypedMap variablen = variablenVon(*a);
      for (const auto& [name, wert] : variablen.getEntries())
        lokal->setStringVariable(name, wert.getString());
      if (const VorlagenKnoten* v = waehle(a->attribut("vorlageRef"))) drucke(*v);
      --ebene_;
    }
  }

  void trigger() {
    const VorlagenKnoten* laufdaten = wurzel_->kind("laufdaten");
    if (laufdaten == nullptr) return;
    for (const VorlagenKnoten* t : laufdaten->kinder("vorlagentrigger")) {
      zeile("trigger " + t->attribut("name"));
      ++ebene_;
      // Null means that no alternative holds; the trigger then leaves only its own lines and those
      // of the conditions in the trace. Unlike an ausgabe, it opens no frame and sets no
      // variables.
      if (const VorlagenKnoten* v = waehle(t->attribut("vorlageRef"))) drucke(*v);
      --ebene_;
    }
  }

  // The layout of a reference: a plain one as it stands, a conditional one
  // by the first alternative whose condition holds; null when none holds.
  const VorlagenKnoten* waehle(const std::string& ref) {
    auto it = vorlagen_.find(ref);
    if (it == vorlagen_.end())
      vorlagenFehler("Die Vorlage \"" + ref + "\" ist in der Seitenbeschreibung nicht definiert");
    const VorlagenKnoten& vorlage = *it->second;
    if (vorlage.name == "vorlage") {
      zeile("vorlage " + ref);
      return &vorlage;
    }
    int nummer = 0;
    if (const VorlagenKnoten* alternativen = vorlage.kind("alternativen")) {
      for (const VorlagenKnoten* a : alternativen->kinder("alternative")) {
        // Alternatives without a condition are counted but skipped, so the number in the trace is
        // the position in the template: if the first has no condition and the second holds, the
        // trace says alternative 2.
        ++nummer;
        const VorlagenKnoten* b = a->kind("bedingung");
        if (b == nullptr) continue;
        const bool gilt = bedingungen_.at(b)->evaluate(state_, nullptr);
        zeile("bedingung " + b->attribut("auswerten") + ": " + (gilt ? "ja" : "nein"));
        // The first hit ends the search, and conditions further down are not evaluated. The result
        // is null as well when the chosen alternative has no vorlage element.
        if (gilt) {
          zeile("vorlage " + ref + " alternative " + std::to_string(nummer));
          return a->kind("vorlage");
        }
      }
    }
    zeile("vorlage " + ref + " ohne geltende alternative");
    return nullptr;
  }

  // What the layout prints: the texts of the engine's elements with their
  // variables replaced, and the plug-in's elements as they render.
  void drucke(const VorlagenKnoten& vorlage) {
    for (const auto& kind : vorlage.alleKinder) {
      auto klasse = elementKlassen_.find(kind->name);
      // A registered class renders its element as a whole, so its children are not visited. Other
      // elements, known or not, print their text attribute and are descended into; the depth limit
      // of the parser bounds this recursion.
      if (klasse != elementKlassen_.end() && factory_.isRegistered(klasse->second)) {
        rendereElement(*kind, klasse->second);
        continue;
      }
      if (kind->hatAttribut("text")) {
        const std::string text = ersetzeVariablen(kind->attribut("text"), state_);
        // A text that is empty after replacement leaves no line, but the children are still
        // printed.
        if (!text.empty()) zeile(kind->name + " \"" + text + "\"");
      }
      drucke(*kind);
    }
  }

  void rendereElement(const VorlagenKnoten& knoten, const std::string& klasse) {
    // A new object is made for each printing, so an element carries no member state from one
    // printing to the next.
    auto element = dynamicPtrCast<output::pdf::XMLHaruBasePlaceable>(erzeuge(klasse));
    if (!element) vorlagenFehler("Die Klasse \"" + klasse + "\" ist kein Druckelement");
    element->configure(knoten.attribute);
    HaruAusgabe ausgabe;
    DruckContainer container;
    element->render(ausgabe, container, nullptr);
    zeile(knoten.name + " (" + klasse + ")");
    ++ebene_;
    for (const auto& e : container.getElemente()) {
      // A description may span several lines; splitting it gives each of them the current
      // indentation.
      std::istringstream zeilen(e->beschreibe());
      for (std::string z; std::getline(zeilen, z);) zeile(z);
    }
    --ebene_;
  }

  void merkeGlobal() {
    globalStand_.clear();
    BaseIntrusivePtr<FormatStateVariables> global;
    if (!state_.getVariables(global, 1)) return;
    // The display text includes the type, so a change from the int 1 to the string 1 counts as a
    // change: i:1 against s:1.
    for (const auto& [name, wert] : global->getOwnVariables()) globalStand_[name] = wert.toDisplay();
  }

  // The global store's changes since the last look.
  void globalAenderungen() {
    // The old state is set aside and the new one becomes the baseline at once, so each change is
    // reported only once. With a and b before, and a changed, b gone and c new, the lines are ~ a,
    // + c and - b.
    std::map<std::string, std::string> vorher = std::move(globalStand_);
    merkeGlobal();
    for (const auto& [name, wert] : globalStand_) {
      auto alt = vorher.find(name);
      if (alt == vorher.end()) {
        zeile("global + " + name + " = " + wert);
      } else if (alt->second != wert) {
        zeile("global ~ " + name + " = " + wert);
      }
    }
    for (const auto& [name, wert] : vorher) {
      if (globalStand_.count(name) == 0) zeile("global - " + name);
    }
  }

  void leseWerte() {
    if (daten_ == nullptr) return;
    // The iterator is owned here and deleted at the end. Identifier and text are copied before
    // next is called, since the values are used long after the iterator is gone. Without data
    // there are no values, and so no units.
    std::unique_ptr<IPrintDatenIterator> it(daten_->getDatenIterator());
    for (; it && it->hasNext(); it->next()) {
      const IPrintIdentifier* id = it->getIdentifier();
      if (id != nullptr) werte_[id->getName()].add({Identifier(*id), it->getWert()});
    }
  }

  const FeldWerte& werteVon(const VorlagenKnoten& feld) const {
    static const FeldWerte keine;
    // The id attribute of a field element is matched with the name of the data identifier; a field
    // without data gets the shared empty set of values.
    auto it = werte_.find(feld.attribut("id"));
    return it == werte_.end() ? keine : it->second;
  }

  // Collects the form numbers that occur in any field below the node, at any depth. The set
  // removes duplicates and puts the forms in ascending order.
  void sammleFormulare(const VorlagenKnoten& knoten, std::set<int>& nummern) const {
    for (const auto& kind : knoten.alleKinder) {
      if (kind->name == "feld") {
        for (const auto& formular : werteVon(*kind).jeFormular) nummern.insert(formular.first);
      } else {
        sammleFormulare(*kind, nummern);
      }
    }
  }

  std::vector<LaufEinheit> baueLaufdaten() {
    std::vector<LaufEinheit> einheiten;
    const VorlagenKnoten* laufdaten = wurzel_->kind("laufdaten");
    if (laufdaten == nullptr) return einheiten;
    for (const VorlagenKnoten* vordruck : laufdaten->kinder("vordruck")) {
      std::set<int> nummern;
      sammleFormulare(*vordruck, nummern);
      // A vordruck without data in any form is left out entirely.
      if (nummern.empty()) continue;
      formulare_.push_back(std::make_unique<FormatTemplate>(vordruck->attribut("name")));
      for (int nummer : nummern) {
        // One template serves all instances of its form. Both are held by unique_ptr so that the
        // plain pointers handed out stay valid while the vectors grow.
        instanzen_.push_back(std::make_unique<FormatTemplateInstanceAbstract>(formulare_.back().get()));
        LaufEinheit e =
            LaufEinheit::vordruck(nummer, instanzen_.back().get(), einheitenIn(*vordruck, nummer));
        e.bezug = vordruck;
        einheiten.push_back(std::move(e));
      }
    }
    return einheiten;
  }

  // The units below a form or block element that have data in the form.
  std::vector<LaufEinheit> einheitenIn(const VorlagenKnoten& knoten, int formular) {
    std::vector<LaufEinheit> einheiten;
    for (const auto& kind : knoten.alleKinder) {
      if (kind->name == "block") {
        std::vector<LaufEinheit> inhalt = einheitenIn(*kind, formular);
        // The content is built first, so a block whose fields have no data in this form
        // disappears, and so does a block that holds only such blocks.
        if (inhalt.empty()) continue;
        LaufEinheit block = LaufEinheit::block(std::move(inhalt));
        block.variablen = textvariablen(*kind);
        block.bezug = kind.get();
        einheiten.push_back(std::move(block));
      } else if (kind->name == "feld") {
        haengeFelderAn(einheiten, *kind, formular, 0);
      } else if (kind->name == "mzi") {
        std::set<int> zeilen;
        // The rows of all fields are merged before any unit is built: with rows 1 and 3 in one
        // field and row 2 in another, the units are 1, 2 and 3, each holding only the fields that
        // have a value there.
        for (const VorlagenKnoten* f : kind->kinder("feld")) werteVon(*f).zeilenIn(formular, zeilen);
        for (int z : zeilen) {
          std::vector<LaufEinheit> felder;
          for (const VorlagenKnoten* f : kind->kinder("feld")) haengeFelderAn(felder, *f, formular, z);
          LaufEinheit mzi = LaufEinheit::mziBereich(z, std::move(felder));
          mzi.bezug = kind.get();
          einheiten.push_back(std::move(mzi));
        }
      }
    }
    return einheiten;
  }

  // The field's instances in the form (and MZI row); consecutive instances
  // of one Untersachbereich go into one Untersachbereich unit.
  void haengeFelderAn(std::vector<LaufEinheit>& einheiten, const VorlagenKnoten& feld, int formular,
                      int mziZeile) {
    // Starts closed for each field, so a field does not join a group left by the one before it,
    // and back() is not read before this call has added a unit.
    bool usbOffen = false;
    const FeldWerte& werte = werteVon(feld);
    for (std::size_t i : werte.in(formular, mziZeile)) {
      const Wert& w = werte.alle[i];
      LaufEinheit f = LaufEinheit::feldEinheit(item(w, mziZeile));
      f.variablen = textvariablen(feld);
      if (feld.hatAttribut("zeilennummer"))
        f.variablen.emplace_back("zeilennummer", feld.attribut("zeilennummer"));
      f.bezug = &feld;
      const int usb = w.id.getUsb();
      // An instance with this value stands directly in the list and closes the open group. The
      // values 1, 1, 2, -2, 2 give a group 1 with two fields, a group 2, a field of its own and a
      // second group 2.
      if (usb == -2) {
        einheiten.push_back(std::move(f));
        usbOffen = false;
        continue;
      }
      if (!usbOffen || einheiten.back().nummer != usb) {
        einheiten.push_back(LaufEinheit::untersachbereich(usb, {}));
        usbOffen = true;
      }
      einheiten.back().kinder.push_back(std::move(f));
    }
  }

  BaseIntrusivePtr<DataField> item(const Wert& w, int mziZeile) const {
    BaseIntrusivePtr<DataItemDataField> neu = service_->erzeugeDataItem(w.id, w.text, mziZeile);
    // Fields named in the options are handed out as a plain DataField. The optional parts are
    // copied only when present, so that unset remains distinguishable from empty; Untersachbereich
    // and properties are not carried over.
    if (optionen_.felderAlsDataField.count(w.id.getName()) == 0) return neu;
    BaseIntrusivePtr<DataField> alt(new DataField);
    alt->setKennung(neu->getKennung());
    alt->setWert(neu->getWert());
    if (neu->hatKennzahl()) alt->setKennzahl(neu->getKennzahl());
    if (neu->hatSachbereich()) alt->setSachbereich(neu->getSachbereich());
    if (neu->hatMzi()) alt->setMzi(neu->getMzi());
    alt->setFeldformatName(neu->getFeldformatName());
    alt->setFormat(neu->getFormat());
    alt->setNachkommastellen(neu->getNachkommastellen());
    alt->setDatumsformat(neu->getDatumsformat());
    alt->setVordefinierterTyp(neu->getVordefinierterTyp());
    return alt;
  }

  void zuEinheit(const LaufEinheit& e, Renderer::Phase phase) {
    using Art = LaufEinheit::Art;
    // The cast relies on the units having been given template nodes as bezug, as baueLaufdaten and
    // einheitenIn do. Untersachbereich units are given none, hence the null checks below.
    const auto* knoten = static_cast<const VorlagenKnoten*>(e.bezug);
    switch (phase) {
      case Renderer::Phase::Beginn:
        zeile(kopfzeile(e, knoten));
        ++ebene_;
        return;
      case Renderer::Phase::Inhalt:
        // The variables are listed before the layout is chosen, so the trace shows the values that
        // its conditions are about to see.
        if (e.art == Art::Feld) feldVariablen();
        if (knoten != nullptr && e.art == Art::Block) {
          for (const VorlagenKnoten* s : knoten->kinder("statischerinhalt")) {
            zeile("statischerinhalt \"" + s->attribut("text") + "\"");
          }
        }
        if (knoten != nullptr && knoten->hatAttribut("vorlageRef")) {
          if (const VorlagenKnoten* v = waehle(knoten->attribut("vorlageRef"))) drucke(*v);
        }
        return;
      case Renderer::Phase::Ende:
        // Reported before the level drops, so the changes appear inside the unit in which they
        // happened.
        globalAenderungen();
        --ebene_;
        return;
    }
  }

  static std::string kopfzeile(const LaufEinheit& e, const VorlagenKnoten* knoten) {
    using Art = LaufEinheit::Art;
    switch (e.art) {
      case Art::Vordruck:
        return "vordruck " + (knoten != nullptr ? knoten->attribut("name") : std::string()) + " " +
               std::to_string(e.nummer);
      case Art::Block:
        return "block " + (knoten != nullptr ? knoten->attribut("name") : std::string());
      case Art::MziBereich:
        return "mzi " + std::to_string(e.nummer);
      case Art::Untersachbereich:
        return "untersachbereich " + std::to_string(e.nummer);
      case Art::Feld:
        break;
    }
    std::string text = "feld " + (e.feld ? e.feld->getKennung() : std::string());
    // The cast tells the two kinds of item apart: a plain DataField built by item has no
    // properties to show and is marked as such.
    if (const auto item = dynamicPtrCast<DataItemDataField>(e.feld)) {
      if (const PropertyMap* p = item->getProperties()) {
        std::vector<int> indizes;
        for (const auto& [name, wert] : *p) {
          // A prefix test: properties whose name begins with the index name and whose value is an
          // int are collected; others are passed over.
          if (name.compare(0, DataItemSetTavoData2::getPropertyIndex().size(),
                           DataItemSetTavoData2::getPropertyIndex()) == 0 &&
              wert.isInt()) {
            indizes.push_back(wert.getInt());
          }
        }
        text += " " + indexText(indizes);
      }
      if (item->hatUntersachbereich()) text += " usb=" + std::to_string(item->getUntersachbereich());
    } else {
      text += " (DataField)";
    }
    return text;
  }

  void feldVariablen() {
    BaseIntrusivePtr<FormatStateVariables> lokal;
    // 2 asks for the local variables, where 1 elsewhere asks for the global ones. Only those the
    // local store holds itself are listed.
    if (!state_.getVariables(lokal, 2)) return;
    for (const auto& [name, wert] : lokal->getOwnVariables())
      zeile("variable " + name + " = " + wert.toDisplay());
  }

  ObjectFactory& factory_;
  const VorlagenOptionen& optionen_;
  IPrintDaten* daten_;
  std::ostream& spur_;
  int ebene_ = 0;

  std::unique_ptr<VorlagenKnoten> wurzel_;
  std::map<std::string, const VorlagenKnoten*> vorlagen_;
  std::map<std::string, std::string> elementKlassen_;
  std::map<const VorlagenKnoten*, BaseIntrusivePtr<Bedingung>> bedingungen_;
  std::vector<BaseIntrusivePtr<IteratorAttendant>> attendants_;
  const VorlagenKnoten* fixierungsKnoten_ = nullptr;
  BaseIntrusivePtr<FormatFixationExternalClass> fixierung_;

  FormatState state_;
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service_;
  std::map<std::string, std::string> globalStand_;
  std::map<std::string, FeldWerte> werte_;
  // Declared before the instances, which point to these templates: members are destroyed in
  // reverse order, so the instances go first.
  std::vector<std::unique_ptr<FormatTemplate>> formulare_;
  std::vector<std::unique_ptr<FormatTemplateInstanceAbstract>> instanzen_;
};

}  // namespace

// The set is built on the first call and lives until the program ends, so the reference may be
// kept. It only decides which class names a template may register; host conditions are created by
// erzeugeHostBedingung.
const std::set<std::string>& getHostKlassen() {
  static const std::set<std::string> klassen{
      kRendererKlasse,           "XMLHaruDruckText",        "XMLHaruDruckTextFrei", "XMLHaruDruckZeile",
      "XMLHaruLaufdatenbereich", "XMLHaruDruckRechteck",    "XMLHaruDruckLinie",    "XMLHaruDruckTrennlinie",
      "XMLHaruErstelleDokument", "XMLHaruTabellenZeile",    "XMLHaruDruckSpalte",   "XMLHaruDruckSpalteDef",
      "Bedingung_istWahr",       "Bedingung_variablenWert", "Bedingung_istGesetzt", "Bedingung_arithmetisch"};
  return klassen;
}

VorlagenRenderer::VorlagenRenderer(ObjectFactory& factory, VorlagenOptionen optionen)
    : factory_(factory), optionen_(std::move(optionen)) {}

void VorlagenRenderer::render(const std::string& seitenbeschreibung, plugin2::iface::IPrintDaten* daten,
                              std::ostream& spur) {
  // A fresh Lauf for each call keeps variables, values and layouts of one run out of the next. If
  // the run throws, the lines already written remain in spur.
  Lauf(factory_, optionen_, daten, spur).render(seitenbeschreibung);
}

}  // namespace print2
}  // namespace tavo
