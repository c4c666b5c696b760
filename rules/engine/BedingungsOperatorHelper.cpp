/*
 * Folds values one at a time into a running sum, maximum or minimum. The caller passes the
 * previous result back in and marks the first value, since the combiners keep no state.
 */
#include "rules/engine/BedingungsOperatorHelper.h"

namespace briselrules_35_0 {

QORRationalNumber BedingungsOperatorHelper::SummeCombiner::kombiniere(const QORRationalNumber& bisher,
                                                                      const QORRationalNumber& naechster,
                                                                      bool) const {
  return bisher + naechster;
}

QORRationalNumber BedingungsOperatorHelper::MaxWertCombiner::kombiniere(const QORRationalNumber& bisher,
                                                                        const QORRationalNumber& naechster,
                                                                        bool erster) const {
  // The first value replaces the start value. Otherwise a start of 0 would beat -5 and -3 and give
  // 0 instead of -3.
  return erster ? naechster : bisher.max(naechster);
}

QORRationalNumber BedingungsOperatorHelper::MinWertCombiner::kombiniere(const QORRationalNumber& bisher,
                                                                        const QORRationalNumber& naechster,
                                                                        bool erster) const {
  return erster ? naechster : bisher.min(naechster);
}

}  // namespace briselrules_35_0
