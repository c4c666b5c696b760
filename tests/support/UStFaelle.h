// VAT returns as JEB texts, for tests and benchmarks that take a case
// through the whole service: a header, the Vorsatz and a list of fields.
//
//   ust_test::JebFall f = ust_test::sauberesJeb();
//   f.felder.push_back({"3005003", "1", "1000"});
//   FakeCase c(ust_test::jebText(f));
//
// The Vorsatz carries Erstelldatum and Erstellzeit unless a case takes them
// out: without them the written NDS would take the time of writing.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ust_test {

struct JebFeld {
  std::string nr;
  std::string index;
  std::string wert;
};

struct JebFall {
  std::string ticket = "T-1";
  std::string unterfallart = "50";
  std::string ordNrArt = "S";
  std::string vorgang = "01";
  // The elements of the Vorsatz, in order: name and text.
  std::vector<std::pair<std::string, std::string>> vorsatz = {{"StNr", "9198012345678"},
                                                              {"Zeitraum", "2015"},
                                                              {"Erstelldatum", "20160305"},
                                                              {"Erstellzeit", "101112"},
                                                              {"AbsName", "Müller & Söhne GmbH"},
                                                              {"AbsStr", "Hauptstr. 1"},
                                                              {"AbsPlz", "80331"},
                                                              {"AbsOrt", "München"},
                                                              {"Copyright", "(C) Muster"}};
  // The bescheid attribute of an empty Rueckuebermittlung behind them; none
  // when empty.
  std::string bescheid = "nein";
  std::vector<JebFeld> felder;
};

inline std::string xmlText(const std::string& s) {
  std::string t;
  for (char c : s) {
    switch (c) {
      case '&':
        t += "&amp;";
        break;
      case '<':
        t += "&lt;";
        break;
      case '>':
        t += "&gt;";
        break;
      case '"':
        t += "&quot;";
        break;
      default:
        t += c;
    }
  }
  return t;
}

inline std::string jebText(const JebFall& f) {
  std::string vorsatz;
  for (const auto& [name, text] : f.vorsatz)
    vorsatz += "            <" + name + ">" + xmlText(text) + "</" + name + ">\n";
  if (!f.bescheid.empty())
    vorsatz += "            <Rueckuebermittlung bescheid=\"" + xmlText(f.bescheid) + "\"/>\n";
  std::string felder;
  for (const JebFeld& feld : f.felder)
    felder += "          <Feld nr=\"" + feld.nr + "\" lfdNr=\"1\" index=\"" + feld.index + "\" wert=\"" +
              xmlText(feld.wert) + "\"/>\n";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Transfer xmlns=\"urn:brisel:transfer:11\">\n"
         "  <DatenTeil>\n"
         "    <Nutzdatenblock>\n"
         "      <NutzdatenHeader version=\"11\">\n"
         "        <NutzdatenTicket>" +
         xmlText(f.ticket) +
         "</NutzdatenTicket>\n"
         "        <Empfaenger id=\"F\">9198</Empfaenger>\n"
         "        <Hersteller>\n"
         "          <ProduktName>Steuerprogramm</ProduktName>\n"
         "          <ProduktVersion>3.1</ProduktVersion>\n"
         "        </Hersteller>\n"
         "        <DatenLieferant>Lieferant</DatenLieferant>\n"
         "      </NutzdatenHeader>\n"
         "      <Nutzdaten>\n"
         "        <Jahressteuererklaerung version=\"2\">\n"
         "          <Vorsatz unterfallart=\"" +
         xmlText(f.unterfallart) + "\" ordNrArt=\"" + xmlText(f.ordNrArt) + "\" vorgang=\"" +
         xmlText(f.vorgang) + "\">\n" + vorsatz + "          </Vorsatz>\n" + felder +
         "        </Jahressteuererklaerung>\n"
         "      </Nutzdaten>\n"
         "    </Nutzdatenblock>\n"
         "  </DatenTeil>\n"
         "</Transfer>\n";
}

// A small return that passes every rule: who and where, no attachment UR,
// one taxable sale at 19 percent (`steuer` of `bemessung`) and the sum of
// all taxes (`summe`, the same unless a case adds sales) carried through the
// calculation to the payment.
inline JebFall sauberesJeb(const std::string& bemessung = "1000", const std::string& steuer = "190,00",
                           std::string summe = "") {
  if (summe.empty()) summe = steuer;
  JebFall f;
  f.felder = {
      {"3000901", "1", "Müller & Söhne GmbH"},
      {"3001001", "1", "Hauptstr."},
      {"3001101", "1", "1"},
      {"3001201", "1", "80331"},
      {"3001301", "1", "München"},
      {"3002701", "1", "X"},
      {"3003303", "1", bemessung},
      {"3003304", "1", steuer},
      {"3006001", "1", summe},
      {"3009201", "1", summe},
      {"3009801", "1", summe},
      {"3010201", "1", summe},
      {"3010601", "1", summe},
      {"3011101", "1", summe},
      {"3011401", "1", summe},
  };
  return f;
}

}  // namespace ust_test
