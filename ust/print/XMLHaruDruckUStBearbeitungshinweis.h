// The processing-note box of the VAT return's printout: a framed box for the
// tax office with a title, two text lines and, in its lower right corner, a
// field for the control number or data-entry note. The template element
// "HaruDruckUStBearbeitungshinweis" gives the texts and the field's width:
//
//   <HaruDruckUStBearbeitungshinweis xpos="13" titel="Bearbeitungshinweis"
//       textzeile1="..." textzeile2="..." vermerk="Datenerfassungsvermerk" breitevermerk="50"/>
//
// Without "titel" or "breitevermerk" the box is left out with an error line.
// Thread-safety: the rendering thread only.
// Ownership: the element is the print engine's; the box it renders passes
// to the engine's container.
#pragma once

#include <string>

#include "host/print2/DruckElemente.h"
#include "host/print2/XMLHaruBasePlaceable.h"

namespace tavo {
namespace ust {

class XMLHaruDruckUStBearbeitungshinweis : public print2::output::pdf::XMLHaruBasePlaceable {
 public:
  static const char* getElementName() { return "HaruDruckUStBearbeitungshinweis"; }

  XMLHaruDruckUStBearbeitungshinweis();
  void render(print2::HaruAusgabe& ausgabe, print2::DruckContainer& container, void* knoten) override;

 private:
  std::string titel;
  bool titelGesetzt = false;
  std::string textzeile1;
  bool textzeile1Gesetzt = false;
  std::string textzeile2;
  bool textzeile2Gesetzt = false;
  std::string vermerk;
  bool vermerkGesetzt = false;
  int breitevermerk = 0;
  bool breitevermerkGesetzt = false;
};

// The box as one print line; it draws itself when constructed. Coordinates
// are relative to the line, every one shifted by the offsets.
class UStBearbeitungshinweis : public print2::DruckZeile {
 public:
  UStBearbeitungshinweis(const print2::DruckPosInfo& info, const std::string& titel,
                         const std::string& textzeile1, const std::string& textzeile2,
                         const std::string& vermerk, int breiteVermerk, int breiteBox, int xOffset,
                         int yOffset, int schriftgroesseText, int schriftgroesseTitel, float linienbreite2,
                         float linienbreite);

 private:
  // Four lines of the frame width: top, bottom, left, right.
  void rahmen(int x, int y, int w, int h);
  void text(int x, int y, int breite, int groesse, const std::string& inhalt);

  int breiteBox_;
  int xOffset_;
  int yOffset_;
  int schriftgroesseText_;
  int schriftgroesseTitel_;
  float linienbreite_;
  float linienbreite2_;  // kept for the engine; the box draws with linienbreite_ only
};

}  // namespace ust
}  // namespace tavo
