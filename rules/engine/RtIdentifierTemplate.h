// Operand templates of the generated rules. An RtIdentifierTemplate names a
// field and, per level (the Usb first), the range of instances a rule operand
// covers; its SemanticIndexTemplate supplies the qualifier of the identifiers
// resolved from it. Rules build templates with RtIdentifierTemplateBuilder;
// messages and qualifiers can also spell them as text (parseTemplateText).
//
//   RtIdentifierTemplate t = RtIdentifierTemplateBuilder()
//       .name("3003304").flag(1).usb(-2).index(1).index(1).baue();
//   RtInternalIdentifier id = makeInternalIdentifier(t, state);   // Usb -2, {1, 1}
//   RtIdentifierTemplate u = parseTemplateText("3011101@-2@1-5@e->Zeile#\"DE\"");
//
// Text syntax: [name]@[usb]@[level 1]@...[->bezeichnung][#semantic]; a range
// is "e" (from the state), a number, or "from-to".
// Thread-safety: values; one rule evaluation at a time.
// Ownership: a template owns its semantic template (deep copies); an empty one
// (kind 0) is one shared immutable instance instead, so that the templates
// of the generated rules cost no allocation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/values/IndexInterval.h"
#include "rules/values/IterationInterval.h"
#include "rules/values/IterationState.h"
#include "rules/values/KleinerVektor.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class IIdentifier;
class IMetaDataValidierung;
class IMetaFeld;
class SemanticIndexTemplate;
class RtIdentifierTemplateBuilder;

// The level intervals of a template: up to four without an allocation.
using IndexIntervalle = KleinerVektor<IndexInterval, 4>;

class RtIdentifierTemplate {
 public:
  enum NamensArt : int { kOffen = 0, kFeldname = 1, kPfad = 2 };

  RtIdentifierTemplate();
  RtIdentifierTemplate(std::string name, IndexInterval usbIntervall, std::vector<IndexInterval> intervalle,
                       const SemanticIndexTemplate& semantic, bool feldname, std::string bezeichnung);
  RtIdentifierTemplate(const RtIdentifierTemplate& other);
  RtIdentifierTemplate(RtIdentifierTemplate&& other) noexcept;
  RtIdentifierTemplate& operator=(RtIdentifierTemplate other) noexcept;
  ~RtIdentifierTemplate();

  void swap(RtIdentifierTemplate& other) noexcept;

  const std::string& getName() const { return name_; }
  const IndexInterval& getUsbIntervall() const { return usbIntervall_; }
  const IndexIntervalle& getIntervalle() const { return intervalle_; }
  // std::out_of_range for a level the template does not have.
  const IndexInterval& getIntervall(std::size_t level) const { return intervalle_.at(level); }
  // Null only in a default-constructed template.
  const SemanticIndexTemplate* getSemanticIndexTemplate() const { return semantic_; }
  const std::string& getBezeichnung() const { return bezeichnung_; }
  bool isWiederholbar() const { return wiederholbar_; }
  int getNamensArt() const { return namensArt_; }
  bool isFeldname() const { return namensArt_ == kFeldname; }
  bool isNamensArtOffen() const { return namensArt_ == kOffen; }

  // Everything but `wiederholbar`; a missing semantic template first.
  bool operator<(const RtIdentifierTemplate& other) const;

 private:
  friend class RtIdentifierTemplateBuilder;
  // What `RtIdentifierTemplateBuilder::baue` builds, without a temporary vector.
  explicit RtIdentifierTemplate(const RtIdentifierTemplateBuilder& builder);
  void setzeSemantic(const SemanticIndexTemplate& semantic);

  std::string name_;
  IndexInterval usbIntervall_;
  IndexIntervalle intervalle_;
  // Null, the shared empty instance, or eigenesSemantic_.
  const SemanticIndexTemplate* semantic_ = nullptr;
  std::unique_ptr<SemanticIndexTemplate> eigenesSemantic_;
  std::string bezeichnung_;
  bool wiederholbar_ = false;
  int namensArt_ = kOffen;
};

class SemanticIndexTemplate {
 public:
  enum Art : int { kKeiner = 0, kTemplate = 1, kFest = 2 };

  SemanticIndexTemplate();
  explicit SemanticIndexTemplate(const IdentifierQualifier& qualifier);
  explicit SemanticIndexTemplate(const RtIdentifierTemplate& vorlage);
  SemanticIndexTemplate(const SemanticIndexTemplate&) = default;
  SemanticIndexTemplate& operator=(const SemanticIndexTemplate&) = default;
  virtual ~SemanticIndexTemplate() = default;

  static SemanticIndexTemplate fromName(const std::string& name);
  // Empty: kind 0; a name: kind 2; a nested identifier: kind 1 over its template.
  static SemanticIndexTemplate fromQualifier(const IdentifierQualifier& qualifier);
  // "": an empty name; "\"X\"": the name X; anything else: a template text.
  static SemanticIndexTemplate fromText(const std::string& text);

  int getArt() const { return art_; }
  const IdentifierQualifier& getQualifier() const { return qualifier_; }
  const RtIdentifierTemplate& getTemplate() const { return template_; }

  // The qualifier of an identifier resolved at `state`.
  IdentifierQualifier bildeIndex(const IterationState& state) const;

  bool operator<(const SemanticIndexTemplate& other) const;

 private:
  int art_;
  IdentifierQualifier qualifier_;
  RtIdentifierTemplate template_;
};

// Fluent builder; every setter returns the builder.
class RtIdentifierTemplateBuilder {
 public:
  RtIdentifierTemplateBuilder() = default;

  RtIdentifierTemplateBuilder& name(const std::string& name);
  // The same for the literal field names of the generated rules, without a
  // temporary string.
  RtIdentifierTemplateBuilder& name(const char* name);
  // Non-zero: the name is a field name; zero: a path.
  RtIdentifierTemplateBuilder& flag(int feldname);
  RtIdentifierTemplateBuilder& usb(int a);
  RtIdentifierTemplateBuilder& usb(int a, int b);
  RtIdentifierTemplateBuilder& index(int a);
  RtIdentifierTemplateBuilder& index(int a, int b);
  RtIdentifierTemplateBuilder& semantic(const std::string& name);
  RtIdentifierTemplateBuilder& semantic(const RtIdentifierTemplate& vorlage);
  RtIdentifierTemplateBuilder& semantic(const SemanticIndexTemplate& semantic);
  RtIdentifierTemplateBuilder& bezeichnung(const std::string& text);
  // Every level interval whose from is -1 becomes (a, a); the Usb interval is
  // left as it is.
  RtIdentifierTemplateBuilder& setzeOffeneIndizes(int a);
  // Name, Usb interval, intervals, field-name flag and bezeichnung of
  // `vorlage`; the semantic template stays.
  RtIdentifierTemplateBuilder& lade(const RtIdentifierTemplate& vorlage);
  RtIdentifierTemplate baue() const;

 private:
  friend class RtIdentifierTemplate;

  std::string name_;
  IndexInterval usbIntervall_;
  IndexIntervalle intervalle_;
  // Kind 0 while empty; built only when a rule sets one.
  std::optional<SemanticIndexTemplate> semantic_;
  int feldname_ = 0;
  std::string bezeichnung_;
};

// Text forms; a malformed text raises std::invalid_argument.
RtIdentifierTemplate parseTemplateText(const std::string& text);
IndexInterval parseRange(const std::string& text);

// The identifier of a template without ranges at `state`: -1 takes the
// state's entry, -6 becomes -4. A range on some level raises
// std::invalid_argument; a state too short for a -1 std::out_of_range.
RtInternalIdentifier makeInternalIdentifier(const RtIdentifierTemplate& vorlage, const IterationState& state);
// The interval of all instances a template covers at `state` (level 0 = Usb).
std::unique_ptr<IterationInterval> makeIterationInterval(const RtIdentifierTemplate& vorlage,
                                                         const IterationState& state);

RtIdentifierTemplate templateAusIdentifier(const RtInternalIdentifier& identifier);
void fuegeIdentifierIndizesAn(const RtInternalIdentifier& identifier, std::vector<int>& ziel);
std::vector<int> usbUndElternIndizes(const RtInternalIdentifier& identifier);
// std::out_of_range for an identifier without indices.
int letzterIndex(const RtInternalIdentifier& identifier);
bool istPfad(const RtInternalIdentifier& identifier);
// The external identifier with its name translated to the meta model's path.
RtInternalIdentifier intern(const IIdentifier& identifier, const IMetaDataValidierung& meta);

// One-line meta queries of the engine.
std::size_t anzahlEbenen(const IMetaDataValidierung& meta, const std::string& feld);
long maxIndex(const IMetaDataValidierung& meta, const std::string& feld, std::size_t level);
bool hatUsbSchluesselfelder(const IMetaDataValidierung& meta);
bool istFeldname(const IMetaDataValidierung& meta, const std::string& name);
// The field's MaxUSB, -2 for a field without a Usb level; a path is
// translated to the field's unique name first.
long usbPosition(const IMetaDataValidierung& meta, const std::string& name);
// The meta model's path for a field name or container path.
std::string uebersetzeName(const IMetaDataValidierung& meta, const std::string& name);
// The field's "TransientField" flag; false when it has none.
bool istTransient(const IMetaFeld& feld);
// The assessment year for a year-based data kind, else the application version.
std::string versionsTeil(const IMetaDataValidierung& meta);

}  // namespace briselrules_35_0
