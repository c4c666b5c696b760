// BedingungsOperatorHelper: the aggregation steps of the rule context's
// sum, maximum and minimum. A combiner folds one more value into the
// accumulated one and tells in which direction a missing value could move
// the true result.
//
//   BedingungsOperatorHelper::SummeCombiner summe;
//   QORRationalNumber s = summe.kombiniere(bisher, naechster, erster);
//
// Thread-safety: stateless. Ownership: none; combiners are used by
// reference and never deleted through the base.
#pragma once

#include "rules/values/QORRationalNumber.h"

namespace briselrules_35_0 {

class BedingungsOperatorHelper {
 public:
  class Combiner {
   public:
    virtual QORRationalNumber kombiniere(const QORRationalNumber& bisher, const QORRationalNumber& naechster,
                                         bool erster) const = 0;
    // Whether a missing value can make the true result larger / smaller.
    virtual bool offenNachOben() const = 0;
    virtual bool offenNachUnten() const = 0;

   protected:
    ~Combiner() = default;
  };

  class SummeCombiner : public Combiner {
   public:
    QORRationalNumber kombiniere(const QORRationalNumber& bisher, const QORRationalNumber& naechster,
                                 bool erster) const override;
    bool offenNachOben() const override { return true; }
    bool offenNachUnten() const override { return true; }
  };

  class MaxWertCombiner : public Combiner {
   public:
    QORRationalNumber kombiniere(const QORRationalNumber& bisher, const QORRationalNumber& naechster,
                                 bool erster) const override;
    bool offenNachOben() const override { return true; }
    bool offenNachUnten() const override { return false; }
  };

  class MinWertCombiner : public Combiner {
   public:
    QORRationalNumber kombiniere(const QORRationalNumber& bisher, const QORRationalNumber& naechster,
                                 bool erster) const override;
    bool offenNachOben() const override { return false; }
    bool offenNachUnten() const override { return true; }
  };
};

}  // namespace briselrules_35_0
