/*
 * Builds, compares, parses and resolves identifier templates: a name with a Usb interval, index
 * intervals and an optional qualifier template. They come from the builder, from a text through
 * parseTemplateText, or from an identifier through templateAusIdentifier. Given an IterationState,
 * makeInternalIdentifier turns a template without index ranges into one identifier, while
 * makeIterationInterval keeps the ranges and yields the interval to walk. RtIdentifierTemplate and
 * SemanticIndexTemplate contain each other, so comparing, parsing and resolving recurse through
 * the nesting. Small queries on identifiers and meta data follow at the end.
 */
#include "rules/engine/RtIdentifierTemplate.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <boost/any.hpp>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/internal/GanzeZahl.h"
#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {
namespace {

template <class Intervalle>
bool istRepetierbar(const IndexInterval& usb, const Intervalle& intervalle) {
  return usb.istBereich() || std::any_of(intervalle.begin(), intervalle.end(),
                                         [](const IndexInterval& i) { return i.istBereich(); });
}

// -6 becomes -4 and -1 the state's entry at `position`.
int loeseAuf(int wert, const IterationState& state, std::size_t position) {
  // Entry 0 of the state belongs to the Usb, entry n to the n-th index. A state shorter than the
  // template makes at() throw.
  if (wert == kTextEbene) return kAusQualifier;
  if (wert == kAusZustand) return state.getIndizes().at(position);
  return wert;
}

// Unlike loeseAuf this leaves kTextEbene as it is, so the marker stays visible in the interval's
// bounds.
int ausZustand(int wert, const IterationState& state, std::size_t position) {
  return wert == kAusZustand ? state.getIndizes().at(position) : wert;
}

// Semantic texts nest templates ("F@-2@1#G@-2@e#..."); deeper nesting than
// this is rejected instead of exhausting the stack.
constexpr int kMaxVerschachtelung = 64;

// Declared ahead because this function and semanticAusTextIn call each other.
RtIdentifierTemplate parseTemplateTextIn(const std::string& text, int tiefe);

// Reads what follows a '#'. An empty text gives a fixed qualifier with an empty name, which is
// kind kFest and not kKeiner. A leading quote marks a literal name: "abc" in quotes gives abc, and
// a lone quote gives the empty name. Anything else is a nested template, one level deeper.
SemanticIndexTemplate semanticAusTextIn(const std::string& text, int tiefe) {
  if (text.empty()) return SemanticIndexTemplate::fromName("");
  if (text.front() == '"')
    return SemanticIndexTemplate::fromName(text.size() < 2 ? "" : text.substr(1, text.size() - 2));
  return SemanticIndexTemplate(parseTemplateTextIn(text, tiefe + 1));
}

// Strips blanks only, not tabs. The npos test covers empty and all-blank texts, for which substr
// would throw.
std::string trimLeerzeichen(const std::string& s) {
  const std::string::size_type a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

// --- RtIdentifierTemplate ---------------------------------------------------

namespace {

// Shared by every template without a semantic template of its own; never
// destroyed, so that templates in static storage may outlive any order of
// destruction.
const SemanticIndexTemplate& leeresSemantic() {
  // Created on first use, so templates built during static initialisation elsewhere find it ready.
  static const SemanticIndexTemplate* const leer = new SemanticIndexTemplate();
  return *leer;
}

}  // namespace

RtIdentifierTemplate::RtIdentifierTemplate() = default;

// wiederholbar_ is computed from members rather than parameters, so the class has to declare
// usbIntervall_ and intervalle_ before it.
RtIdentifierTemplate::RtIdentifierTemplate(std::string name, IndexInterval usbIntervall,
                                           std::vector<IndexInterval> intervalle,
                                           const SemanticIndexTemplate& semantic, bool feldname,
                                           std::string bezeichnung)
    : name_(std::move(name)),
      usbIntervall_(usbIntervall),
      intervalle_(intervalle),
      bezeichnung_(std::move(bezeichnung)),
      wiederholbar_(istRepetierbar(usbIntervall_, intervalle_)),
      namensArt_(feldname ? kFeldname : kPfad) {
  setzeSemantic(semantic);
}

RtIdentifierTemplate::RtIdentifierTemplate(const RtIdentifierTemplateBuilder& b)
    : name_(b.name_),
      usbIntervall_(b.usbIntervall_),
      intervalle_(b.intervalle_),
      bezeichnung_(b.bezeichnung_),
      wiederholbar_(istRepetierbar(usbIntervall_, intervalle_)),
      namensArt_(b.feldname_ != 0 ? kFeldname : kPfad) {
  // Both branches leave semantic_ pointing at an instance, so a built template has a qualifier
  // template even if the builder was given none.
  if (b.semantic_) {
    setzeSemantic(*b.semantic_);
  } else {
    semantic_ = &leeresSemantic();
  }
}

RtIdentifierTemplate::RtIdentifierTemplate(const RtIdentifierTemplate& other)
    : name_(other.name_),
      usbIntervall_(other.usbIntervall_),
      intervalle_(other.intervalle_),
      semantic_(other.semantic_),
      eigenesSemantic_(other.eigenesSemantic_
                           ? std::make_unique<SemanticIndexTemplate>(*other.eigenesSemantic_)
                           : nullptr),
      bezeichnung_(other.bezeichnung_),
      wiederholbar_(other.wiederholbar_),
      namensArt_(other.namensArt_) {
  // The initialiser copied the source's pointer. If the source owns its instance, the pointer must
  // move to the clone, or it would dangle once the source is gone; a pointer to the shared
  // instance can stay.
  if (eigenesSemantic_) semantic_ = eigenesSemantic_.get();
}

// semantic_ is the pointer that gets read, eigenesSemantic_ the owner behind it when the instance
// is not the shared one. The argument is cloned because it may be a temporary.
void RtIdentifierTemplate::setzeSemantic(const SemanticIndexTemplate& semantic) {
  // Kind 0 is only ever the default state, which the shared instance equals.
  if (semantic.getArt() == SemanticIndexTemplate::kKeiner) {
    semantic_ = &leeresSemantic();
  } else {
    eigenesSemantic_ = std::make_unique<SemanticIndexTemplate>(semantic);
    semantic_ = eigenesSemantic_.get();
  }
}

// Starts as a default template and swaps, so the source ends up as a valid default template.
RtIdentifierTemplate::RtIdentifierTemplate(RtIdentifierTemplate&& other) noexcept : RtIdentifierTemplate() {
  swap(other);
}

// The argument is taken by value, so any copying, and any exception from it, happens before this
// body runs. Self-assignment needs no test for the same reason.
RtIdentifierTemplate& RtIdentifierTemplate::operator=(RtIdentifierTemplate other) noexcept {
  swap(other);
  return *this;
}

RtIdentifierTemplate::~RtIdentifierTemplate() = default;

// Move construction and assignment both rest on this, so a new member needs a line here as well.
// semantic_ and eigenesSemantic_ must change sides together; swapping the owners does not move the
// objects, so the pointers stay right.
void RtIdentifierTemplate::swap(RtIdentifierTemplate& other) noexcept {
  name_.swap(other.name_);
  std::swap(usbIntervall_, other.usbIntervall_);
  intervalle_.swap(other.intervalle_);
  std::swap(semantic_, other.semantic_);
  eigenesSemantic_.swap(other.eigenesSemantic_);
  bezeichnung_.swap(other.bezeichnung_);
  std::swap(wiederholbar_, other.wiederholbar_);
  std::swap(namensArt_, other.namensArt_);
}

// Compares name, Usb, intervals, qualifier, label and name kind, in that order. wiederholbar_ is
// left out because the constructors derive it from the intervals.
bool RtIdentifierTemplate::operator<(const RtIdentifierTemplate& o) const {
  if (const int c = name_.compare(o.name_); c != 0) return c < 0;
  if (usbIntervall_ != o.usbIntervall_) return usbIntervall_ < o.usbIntervall_;
  if (intervalle_ != o.intervalle_) {
    return std::lexicographical_compare(intervalle_.begin(), intervalle_.end(), o.intervalle_.begin(),
                                        o.intervalle_.end());
  }
  // Contents are compared, not addresses, since equal templates may each own a clone. A template
  // without an instance sorts before one that has it.
  if (semantic_ && o.semantic_) {
    if (*semantic_ < *o.semantic_) return true;
    if (*o.semantic_ < *semantic_) return false;
  } else if (semantic_ || o.semantic_) {
    return !semantic_;
  }
  if (const int c = bezeichnung_.compare(o.bezeichnung_); c != 0) return c < 0;
  return namensArt_ < o.namensArt_;
}

// --- SemanticIndexTemplate --------------------------------------------------

SemanticIndexTemplate::SemanticIndexTemplate() : art_(kKeiner) {}

SemanticIndexTemplate::SemanticIndexTemplate(const IdentifierQualifier& qualifier)
    : art_(kFest), qualifier_(qualifier) {}

SemanticIndexTemplate::SemanticIndexTemplate(const RtIdentifierTemplate& vorlage)
    : art_(kTemplate), template_(vorlage) {}

SemanticIndexTemplate SemanticIndexTemplate::fromName(const std::string& name) {
  return SemanticIndexTemplate(IdentifierQualifier(name));
}

// An empty qualifier becomes kKeiner, unlike fromName(""), which gives kFest. The two kinds
// compare as different.
SemanticIndexTemplate SemanticIndexTemplate::fromQualifier(const IdentifierQualifier& qualifier) {
  if (qualifier.isEmpty()) return SemanticIndexTemplate();
  if (qualifier.isIdentifier())
    return SemanticIndexTemplate(templateAusIdentifier(*qualifier.getIdentifier()));
  return SemanticIndexTemplate(qualifier);
}

SemanticIndexTemplate SemanticIndexTemplate::fromText(const std::string& text) {
  return semanticAusTextIn(text, 0);
}

// Only kTemplate depends on the state, and it fails like makeInternalIdentifier when the nested
// template has an index range.
IdentifierQualifier SemanticIndexTemplate::bildeIndex(const IterationState& state) const {
  switch (art_) {
    case kTemplate:
      return IdentifierQualifier(makeInternalIdentifier(template_, state));
    case kFest:
      return qualifier_;
    default:
      return IdentifierQualifier();
  }
}

// The kind decides first. After that the part a kind does not use is default on both sides and
// compares equal, so only the part in use matters.
bool SemanticIndexTemplate::operator<(const SemanticIndexTemplate& o) const {
  if (art_ != o.art_) return art_ < o.art_;
  if (qualifier_ < o.qualifier_) return true;
  if (o.qualifier_ < qualifier_) return false;
  return template_ < o.template_;
}

// --- RtIdentifierTemplateBuilder --------------------------------------------

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::name(const std::string& name) {
  name_ = name;
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::name(const char* name) {
  name_.assign(name);
  return *this;
}

// Any value other than 0 makes the name a field name; 0 makes it a path.
RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::flag(int feldname) {
  feldname_ = feldname;
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::usb(int a) { return usb(a, a); }

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::usb(int a, int b) {
  usbIntervall_ = IndexInterval(a, b);
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::index(int a) { return index(a, a); }

// Appends a level on each call, so the order of the calls is the order of the indices, whereas a
// repeated usb() call replaces the earlier one.
RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::index(int a, int b) {
  intervalle_.emplace_back(a, b);
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::semantic(const std::string& name) {
  semantic_ = SemanticIndexTemplate::fromName(name);
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::semantic(const RtIdentifierTemplate& vorlage) {
  semantic_ = SemanticIndexTemplate(vorlage);
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::semantic(const SemanticIndexTemplate& semantic) {
  semantic_ = semantic;
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::bezeichnung(const std::string& text) {
  bezeichnung_ = text;
  return *this;
}

// Looks at the lower bound only and replaces the whole interval: with a = 1, the levels -1..-1 and
// 2..2 become 1..1 and 2..2. The Usb interval is not touched.
RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setzeOffeneIndizes(int a) {
  for (IndexInterval& i : intervalle_) {
    if (i.from == kAusZustand) i = IndexInterval(a, a);
  }
  return *this;
}

// Overwrites the builder's values, including index levels added so far, but leaves semantic_ as it
// was. A caller that needs the template's qualifier sets it separately.
RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::lade(const RtIdentifierTemplate& vorlage) {
  name_ = vorlage.getName();
  usbIntervall_ = vorlage.getUsbIntervall();
  intervalle_ = vorlage.getIntervalle();
  feldname_ = vorlage.isFeldname() ? 1 : 0;
  bezeichnung_ = vorlage.getBezeichnung();
  return *this;
}

// The builder keeps its values and can be changed and used again for a further template.
RtIdentifierTemplate RtIdentifierTemplateBuilder::baue() const { return RtIdentifierTemplate(*this); }

// --- text forms -------------------------------------------------------------

IndexInterval parseRange(const std::string& text) {
  if (text == "e") return IndexInterval(kAusZustand, kAusZustand);
  static const std::string kNichtAngegebenText = std::to_string(kNichtAngegeben);
  static const std::string kAusQualifierText = std::to_string(kAusQualifier);
  static const std::string kTextEbeneText = std::to_string(kTextEbene);
  // These negative markers have to be matched as whole texts before the split below, where '-'
  // separates the bounds: "-2" would fall apart into an empty start and "2".
  for (const std::string* s : {&kNichtAngegebenText, &kAusQualifierText, &kTextEbeneText}) {
    if (text == *s) {
      const int wert = internal::parseGanzeZahl(*s);
      return IndexInterval(wert, wert);
    }
  }
  // "2-5" gives 2..5. "7" has no separator, so substr(0, npos) takes the whole text and both
  // bounds are 7.
  const std::string::size_type erster = text.find('-');
  const std::string::size_type letzter = text.rfind('-');
  const std::string von = text.substr(0, erster);
  const std::string bis = erster == std::string::npos ? text : text.substr(letzter + 1);
  return IndexInterval(internal::parseGanzeZahl(von), internal::parseGanzeZahl(bis));
}

RtIdentifierTemplate parseTemplateText(const std::string& text) { return parseTemplateTextIn(text, 0); }

namespace {

// In "F@-2@1->Text#G@-2@e" the part after the first '#' is cut off first, as it may hold '@', "->"
// and '#' of its own. Then the label "Text" goes, and "F@-2@1" remains as name F, Usb -2 and index
// 1. The nested text goes through the same steps, with its index e read as -1.
RtIdentifierTemplate parseTemplateTextIn(const std::string& text, int tiefe) {
  // The outermost text has depth 0, so 64 nested templates below it are accepted and the next one
  // throws.
  if (tiefe > kMaxVerschachtelung) throw std::invalid_argument("Schablonentext zu tief verschachtelt");
  RtIdentifierTemplateBuilder builder;
  std::string rest = text;
  if (const std::string::size_type raute = rest.find('#'); raute != std::string::npos) {
    builder.semantic(semanticAusTextIn(rest.substr(raute + 1), tiefe));
    rest.erase(raute);
  }
  // Removed before the split at '@', so that a label may contain that character.
  if (const std::string::size_type pfeil = rest.find("->"); pfeil != std::string::npos) {
    builder.bezeichnung(rest.substr(pfeil + 2));
    rest.erase(pfeil);
  }
  rest = trimLeerzeichen(rest);
  if (rest.find('@') == std::string::npos) {
    throw std::invalid_argument("Ungueltiger Schablonentext: <" + text + ">");
  }
  // Part 0 is the name, part 1 the Usb, and each further part an index level: "F@1@2-5@e" gives
  // Usb 1..1 and the levels 2..5 and -1..-1.
  std::string::size_type start = 0;
  for (int teil = 0;; ++teil) {
    const std::string::size_type at = rest.find('@', start);
    // For the last part `at` is npos; the count is then larger than what is left, and substr stops
    // at the end of the text.
    const std::string item = rest.substr(start, at - start);
    if (teil == 0) {
      builder.name(item);
    } else {
      const IndexInterval r = parseRange(item);
      if (teil == 1) {
        builder.usb(r.from, r.to);
      } else {
        builder.index(r.from, r.to);
      }
    }
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return builder.baue();
}

}  // namespace

// --- resolution -------------------------------------------------------------

RtInternalIdentifier makeInternalIdentifier(const RtIdentifierTemplate& vorlage,
                                            const IterationState& state) {
  std::vector<int> indizes;
  indizes.reserve(vorlage.getIntervalle().size());
  bool qualifierEbene = false;
  for (std::size_t level = 0; level < vorlage.getIntervalle().size(); ++level) {
    const IndexInterval& i = vorlage.getIntervalle()[level];
    // A range has no single value to put into an identifier; such templates go through
    // makeIterationInterval.
    if (i.istBereich()) {
      throw std::invalid_argument("Internal error: the method must not be called for repeatable templates!");
    }
    // With state (7, 3), a template whose Usb and only index are both -1 gives Usb 7 and index 3.
    indizes.push_back(loeseAuf(i.from, state, level + 1));
    qualifierEbene = qualifierEbene || indizes.back() == kAusQualifier;
  }
  const int usb = loeseAuf(vorlage.getUsbIntervall().from, state, 0);
  IdentifierQualifier qualifier;
  if (const SemanticIndexTemplate* s = vorlage.getSemanticIndexTemplate()) qualifier = s->bildeIndex(state);
  // The template's own qualifier wins. The state's text steps in only when some level refers to
  // the qualifier and the template supplied none.
  if (qualifierEbene && qualifier.isEmpty()) qualifier = IdentifierQualifier(state.getText());
  return RtInternalIdentifier(vorlage.getName(), std::move(indizes), usb, vorlage.getBezeichnung(),
                              std::move(qualifier));
}

std::unique_ptr<IterationInterval> makeIterationInterval(const RtIdentifierTemplate& vorlage,
                                                         const IterationState& state) {
  // One slot more than there are index levels, because slot 0 takes the Usb. With state (1, 4),
  // Usb 1..1 and the levels -1..-1 and 2..5 give from (1, 4, 2) and to (1, 4, 5).
  const std::size_t n = vorlage.getIntervalle().size() + 1;
  IterationInterval::Grenzen from;
  IterationInterval::Grenzen to;
  from.resize(n);
  to.resize(n);
  from[0] = ausZustand(vorlage.getUsbIntervall().from, state, 0);
  to[0] = ausZustand(vorlage.getUsbIntervall().to, state, 0);
  for (std::size_t i = 1; i < n; ++i) {
    from[i] = ausZustand(vorlage.getIntervalle()[i - 1].from, state, i);
    to[i] = ausZustand(vorlage.getIntervalle()[i - 1].to, state, i);
  }
  auto interval = std::make_unique<IterationInterval>(std::move(from), std::move(to));
  interval->setText(state.getText());
  return interval;
}

// --- identifier helpers -----------------------------------------------------

RtIdentifierTemplate templateAusIdentifier(const RtInternalIdentifier& identifier) {
  // Each number becomes an interval a..a, so the result has no range and makeInternalIdentifier
  // accepts it. The identifier's own qualifier is not carried over, so a template made by
  // fromQualifier nests only one level.
  RtIdentifierTemplateBuilder builder;
  builder.name(identifier.getPath())
      .usb(identifier.getUsb())
      .bezeichnung(identifier.getText())
      .flag(istPfad(identifier) ? 0 : 1);
  for (int i : identifier.getIndizes()) builder.index(i);
  return builder.baue();
}

// Appends to `ziel` without clearing it, Usb first, in the same order as the levels of an
// interval.
void fuegeIdentifierIndizesAn(const RtInternalIdentifier& identifier, std::vector<int>& ziel) {
  ziel.push_back(identifier.getUsb());
  ziel.insert(ziel.end(), identifier.getIndizes().begin(), identifier.getIndizes().end());
}

// Drops the instance index but keeps the Usb: Usb 1 with indices (2, 3) gives (1, 2), and Usb 1
// without indices gives (1).
std::vector<int> usbUndElternIndizes(const RtInternalIdentifier& identifier) {
  std::vector<int> out;
  fuegeIdentifierIndizesAn(identifier, out);
  if (!identifier.getIndizes().empty()) out.pop_back();
  return out;
}

int letzterIndex(const RtInternalIdentifier& identifier) {
  if (identifier.getIndizes().empty())
    throw std::out_of_range("Identifier ohne Indizes: " + identifier.getPath());
  return identifier.getIndizes().back();
}

// An empty path counts as a field name; the test also keeps front() off an empty string.
bool istPfad(const RtInternalIdentifier& identifier) {
  return !identifier.getPath().empty() && identifier.getPath().front() == '/';
}

// Takes over name, indices and Usb only; text and qualifier keep their defaults.
RtInternalIdentifier intern(const IIdentifier& identifier, const IMetaDataValidierung& meta) {
  return RtInternalIdentifier(meta.getPfad(identifier.getName()), identifier.getIndizes(),
                              identifier.getUsb());
}

// --- meta queries -----------------------------------------------------------

std::size_t anzahlEbenen(const IMetaDataValidierung& meta, const std::string& feld) {
  return meta.getMaxIndicesVonFeld(feld).size();
}

// Throws std::out_of_range for a level the field does not have; anzahlEbenen gives the valid
// count.
long maxIndex(const IMetaDataValidierung& meta, const std::string& feld, std::size_t level) {
  return meta.getMaxIndicesVonFeld(feld).at(level);
}

bool hatUsbSchluesselfelder(const IMetaDataValidierung& meta) { return !meta.getUsbIndexFeldNamen().empty(); }

bool istFeldname(const IMetaDataValidierung& meta, const std::string& name) { return meta.istFeld(name); }

// A name with a leading '/' is a path and is translated to its unique name before the lookup; the
// empty test guards front().
long usbPosition(const IMetaDataValidierung& meta, const std::string& name) {
  return meta.getMaxUsb(!name.empty() && name.front() == '/' ? meta.getUniqueName(name) : name);
}

std::string uebersetzeName(const IMetaDataValidierung& meta, const std::string& name) {
  return meta.getPfad(name);
}

// A field without the key yields an empty any and counts as not transient. A stored value must be
// exactly a MetaFlag, or any_cast throws.
bool istTransient(const IMetaFeld& feld) {
  const boost::any& wert = feld.getWert(KEY_TransientField);
  return !wert.empty() && boost::any_cast<MetaFlag>(wert);
}

std::string versionsTeil(const IMetaDataValidierung& meta) {
  return meta.istVZbasiert() ? meta.getVZText() : meta.getAppVersion();
}

}  // namespace briselrules_35_0
