/*
 * Turns the attributes of a template element into a framed note box and adds it to the print
 * container. The element's constructor ties each attribute to a member and a flag; render checks
 * the flags of the two required attributes and builds a UStBearbeitungshinweis, whose constructor
 * draws the whole box through rahmen and text. Both helpers add the offsets, so the layout numbers
 * are measured from the box's own corner.
 */
#include "ust/print/XMLHaruDruckUStBearbeitungshinweis.h"

#include "comp/tavoqor2/print/PrintLog.h"
#include "util/StringUtil.h"

namespace tavo {
namespace ust {

using print2::BaseIntrusivePtr;
using print2::DruckElement;
using print2::DruckPosInfo;
using print2::DruckPosition;

// Each registration passes the addresses of a value and of its flag, so both must be members that
// live as long as the element. The type constant has to fit the member: kInteger for the int,
// kText for the strings.
XMLHaruDruckUStBearbeitungshinweis::XMLHaruDruckUStBearbeitungshinweis() {
  addAttributeParameter("titel", kText, &titel, &titelGesetzt);
  addAttributeParameter("textzeile1", kText, &textzeile1, &textzeile1Gesetzt);
  addAttributeParameter("textzeile2", kText, &textzeile2, &textzeile2Gesetzt);
  addAttributeParameter("vermerk", kText, &vermerk, &vermerkGesetzt);
  addAttributeParameter("breitevermerk", kInteger, &breitevermerk, &breitevermerkGesetzt);
}

void XMLHaruDruckUStBearbeitungshinweis::render(print2::HaruAusgabe& ausgabe,
                                                print2::DruckContainer& container, void* knoten) {
  qor2::PrintTraceScope trace(qor2::kLogTrace, "tavo::ust::XMLHaruDruckUStBearbeitungshinweis::render");
  DruckPosInfo koordinaten;
  getPrintCoordinates(ausgabe, knoten, koordinaten);  // the box keeps its own layout
  if (!titelGesetzt) {
    qor2::printLog(qor2::kLogFehler,
                   "Angaben zum Titel fuer die USt-Bearbeitungsbox fehlt - Ausgabe wird ignoriert!");
    return;
  }
  if (!breitevermerkGesetzt) {
    qor2::printLog(
        qor2::kLogFehler,
        "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ist nicht gesetzt. "
        "Ausgabe wird ignoriert");
    return;
  }
  // The text lines are optional and become empty when their attribute is missing. vermerk needs no
  // such step, as it is an empty string until the attribute fills it.
  const std::string zeile1 = textzeile1Gesetzt ? textzeile1 : std::string();
  const std::string zeile2 = textzeile2Gesetzt ? textzeile2 : std::string();
  const DruckPosInfo info(0, DruckPosition(util::toString(xpos)));
  // The fixed arguments are box width 176, offsets 1 and 1, text size 6, title size 8, then
  // linienbreite2 0.1 before linienbreite 0.3. Both widths are floats, so swapping them would
  // compile and draw a thinner frame.
  BaseIntrusivePtr<DruckElement> box(new UStBearbeitungshinweis(info, titel, zeile1, zeile2, vermerk,
                                                                breitevermerk, 176, 1, 1, 6, 8, 0.1f, 0.3f));
  container.add(box, true);
}

// The members are set in the initialiser list because rahmen and text read the offsets and the
// line width while the body runs. breiteVermerk should lie between 4 and breiteBox; otherwise the
// field leaves the box or its text width turns negative.
UStBearbeitungshinweis::UStBearbeitungshinweis(const DruckPosInfo& info, const std::string& titel,
                                               const std::string& textzeile1, const std::string& textzeile2,
                                               const std::string& vermerk, int breiteVermerk, int breiteBox,
                                               int xOffset, int yOffset, int schriftgroesseText,
                                               int schriftgroesseTitel, float linienbreite2,
                                               float linienbreite)
    : DruckZeile(info, DruckPosition()),
      breiteBox_(breiteBox),
      xOffset_(xOffset),
      yOffset_(yOffset),
      schriftgroesseText_(schriftgroesseText),
      schriftgroesseTitel_(schriftgroesseTitel),
      linienbreite_(linienbreite),
      linienbreite2_(linienbreite2) {
  setRelativ1(print2::DruckPositionRel("10"));
  setRelativ2(print2::DruckPositionRel("2"));
  const int b = breiteBox_;
  const int w = breiteVermerk;
  // Outer frame, lower half, then the field at the lower right. With widths 176 and 50 the field
  // spans 126 to 176 across and 20 to 40 down, before the offsets. The lower frames end at 20 + 20
  // = 40, on the outer bottom edge, so the heights must change together.
  rahmen(0, 0, b, 40);
  rahmen(0, 20, b, 20);
  rahmen(b - w, 20, w, 20);
  // A text starts 2 inside its frame and is 4 narrower, which leaves 2 on either side: in a field
  // 50 wide, vermerk starts at 128 and is 46 wide.
  text(2, 1, b - 4, schriftgroesseTitel_, titel);
  text(2, 8, b - 4, schriftgroesseText_, textzeile1);
  text(2, 14, b - 4, schriftgroesseText_, textzeile2);
  text(b - w + 2, 21, w - 4, schriftgroesseText_, vermerk);
}

void UStBearbeitungshinweis::rahmen(int x, int y, int w, int h) {
  const float x0 = static_cast<float>(x + xOffset_);
  const float y0 = static_cast<float>(y + yOffset_);
  add(new print2::DruckLinieWaagrecht(x0, y0, static_cast<float>(w), linienbreite_), true);
  add(new print2::DruckLinieWaagrecht(x0, y0 + static_cast<float>(h), static_cast<float>(w), linienbreite_),
      true);
  add(new print2::DruckLinieSenkrecht(x0, y0, static_cast<float>(h), linienbreite_), true);
  add(new print2::DruckLinieSenkrecht(x0 + static_cast<float>(w), y0, static_cast<float>(h), linienbreite_),
      true);
}

void UStBearbeitungshinweis::text(int x, int y, int breite, int groesse, const std::string& inhalt) {
  // Held in a pointer of its own so that the width can be set before the text joins the line.
  BaseIntrusivePtr<print2::DruckText> t(
      new print2::DruckText(static_cast<float>(x + xOffset_), static_cast<float>(y + yOffset_), inhalt,
                            groesse, 1, false, false, false, 0, false, 0, 0, DruckPosition("0"), 0, 0));
  t->setWidth(static_cast<float>(breite));
  add(t, true);
}

}  // namespace ust
}  // namespace tavo
