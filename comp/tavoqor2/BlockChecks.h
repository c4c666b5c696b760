// The checks that every data block passes before the generated rules: the
// header values of the declaration and of the return transmission, the
// recipient, the signature box against the way the case is sent, field
// instances whose Untersachbereich is no number, and delivered fields that
// the plug-in fills itself.
//
//   NutzdatenProcessingSteps schleife;
//   schleife.addStep(std::make_shared<CheckVorsatz>());
//   code = schleife.process(request, block, context, ergebnis);
//
// A violation is an error record in the result and the step's code; the
// steps keep no state between calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "comp/tavoqor2/ProcessingSteps.h"
#include "comp/tavoqor2/QORIdentifier.h"
#include "rules/engine/IMetaEntity.h"

namespace tavo {
namespace qor2 {

// Reads one header text of a declaration block.
using ErklTextZugriff = const std::string& (QORErklDaten::*)() const;

class CheckAuthentification : public INutzdatenProcessingStep {
 public:
  explicit CheckAuthentification(QORIdentifier feld3000013) : feld_(std::move(feld3000013)) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckAuthentification"; }

 private:
  QORIdentifier feld_;
};

// Carries declaration checks into the block loop: as an INutzdatenProcessingStep it can stand in a
// NutzdatenProcessingSteps list, and it holds an ErklProcessingSteps list of its own for steps
// that take QORErklDaten.
class CheckVorsatz : public INutzdatenProcessingStep {
 public:
  CheckVorsatz();
  std::int32_t process(plugin2::iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  int countStepsOfType(const std::string& typeName) const override;
  std::string getStepName() const override { return "CheckVorsatz"; }
  // Hands out the list by const reference: callers can look at the steps but not change the list,
  // and the reference is good only as long as this object lives.
  const ErklProcessingSteps& getSteps() const { return steps_; }

 private:
  ErklProcessingSteps steps_;
};

template <typename Zugriff>
class CheckNotEmpty : public IErklProcessingStep {
 public:
  // The rule number comes before the result code here and in CheckErklContent, but after it in
  // CheckSize. Both are int, so swapped arguments still compile.
  CheckNotEmpty(std::string anzeigeName, Zugriff zugriff, int regelNummer, int ergebnisCode)
      : anzeigeName_(std::move(anzeigeName)),
        zugriff_(zugriff),
        regelNummer_(regelNummer),
        code_(ergebnisCode) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckNotEmpty"; }

 private:
  std::string anzeigeName_;
  // For ErklTextZugriff this is a pointer to a const member function, not to a text: it is bound
  // to a block only when it is called on one, so one instance can serve many blocks.
  Zugriff zugriff_;
  int regelNummer_;
  int code_;
};

template <typename Zugriff>
class CheckErklContent : public IErklProcessingStep {
 public:
  // The expected text lists the allowed texts separated by ',', ':' or ';'.
  CheckErklContent(std::string anzeigeName, Zugriff zugriff, const std::string& erwartet, int regelNummer,
                   int ergebnisCode);
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckErklContent"; }
  const std::vector<std::string>& getErlaubt() const { return erlaubt_; }

 private:
  std::string anzeigeName_;
  Zugriff zugriff_;
  // The constructor takes the allowed texts as one string, while the step keeps them as separate
  // entries. Since the separators split that string, an allowed text cannot contain ',', ':' or
  // ';' itself.
  std::vector<std::string> erlaubt_;
  int regelNummer_;
  int code_;
};

// Comparison codes of CheckSize: 0 <, 1 <=, 2 =, 3 >=, 4 >, 5 !=.
using Relation = int;
// Both raise std::runtime_error "Ungueltige Relation" for any other code.
std::string relationText(Relation relation);
// Reads from left to right as length, relation, limit: with code 1 a length of 10 meets a limit of
// 10 and 11 does not; with code 4 it is the reverse. Relation is a plain int, so the compiler does
// not catch a code outside 0 to 5.
bool relationErfuellt(std::int64_t laenge, Relation relation, std::int64_t grenze);

template <typename Zugriff>
class CheckSize : public IErklProcessingStep {
 public:
  // Stores the relation code as given, without testing it. The last three numbers are limit,
  // result code, rule number, in this order.
  CheckSize(std::string anzeigeName, Zugriff zugriff, Relation relation, int grenze, int ergebnisCode,
            int regelNummer)
      : anzeigeName_(std::move(anzeigeName)),
        zugriff_(zugriff),
        relation_(relation),
        grenze_(grenze),
        code_(ergebnisCode),
        regelNummer_(regelNummer) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckSize"; }

 private:
  std::string anzeigeName_;
  Zugriff zugriff_;
  Relation relation_;
  int grenze_;
  int code_;
  int regelNummer_;
};

// Not a template, unlike the other checks that take an accessor: the type is fixed to
// ErklTextZugriff, so it needs no instantiation line below. Its constructor takes the accessor
// before the display name, the other way round from the templates.
class CheckSteuerungszeichen : public IErklProcessingStep {
 public:
  // With `tabLfCrErlaubt` tab, line feed and carriage return pass untested.
  CheckSteuerungszeichen(ErklTextZugriff zugriff, std::string anzeigeName, bool tabLfCrErlaubt)
      : zugriff_(zugriff), anzeigeName_(std::move(anzeigeName)), tabLfCrErlaubt_(tabLfCrErlaubt) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckSteuerungszeichen"; }

 private:
  ErklTextZugriff zugriff_;
  std::string anzeigeName_;
  bool tabLfCrErlaubt_;
};

class CheckRueckuebermittlung : public IErklProcessingStep {
 public:
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckRueckuebermittlung"; }
};

class CheckSchluesselRueckuebermittlung : public IErklProcessingStep {
 public:
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckSchluesselRueckuebermittlung"; }
};

// Takes QORDaten, so it belongs beside CheckVorsatz in the outer list, not among the QORErklDaten
// steps.
class CheckNotParsableUntersachbereiche : public INutzdatenProcessingStep {
 public:
  std::int32_t process(plugin2::iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckNotParsableUntersachbereiche"; }
};

class CheckErklEmpfaenger : public IErklProcessingStep {
 public:
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckErklEmpfaenger"; }
};

class CheckEingefuegtKennzeichen : public INutzdatenProcessingStep {
 public:
  // Keeps the raw pointer without testing or owning it: the metadata must outlive this step, and
  // nothing here deletes it.
  explicit CheckEingefuegtKennzeichen(const briselrules_35_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckEingefuegtKennzeichen"; }

 private:
  const briselrules_35_0::IMetaDatenartVZApp* meta_;
};

// These lines keep other translation units from instantiating the templates implicitly. The bodies
// of process are not in this header, so one source file has to define and explicitly instantiate
// them; a further accessor type needs the same, or linking fails.
extern template class CheckNotEmpty<ErklTextZugriff>;
extern template class CheckErklContent<ErklTextZugriff>;
extern template class CheckSize<ErklTextZugriff>;

}  // namespace qor2
}  // namespace tavo
