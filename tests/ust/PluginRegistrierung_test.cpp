/*
 * Checks how the validator's values become the plug-in's property map, and how that map is then
 * registered with the host for eight services. A table-driven validator stands in where a test
 * needs odd values, and a recording registrar keeps what registriere hands over. Both paths must
 * work from getWert alone, without asking for the meta data.
 */
#include "ust/PluginRegistrierung.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/MetaValidator.h"
#include "tests/support/RecordingRegistrar.h"
#include "util/Version.h"

namespace {

using Map = std::map<std::string, std::string>;

// Answers getWert from a table; counts meta data requests.
class WertValidator : public ust_test::MetaValidator {
 public:
  explicit WertValidator(std::map<std::string, boost::any> werte)
      : MetaValidator(nullptr), werte_(std::move(werte)) {}
  boost::any getWert(const std::string& schluessel) const override {
    auto it = werte_.find(schluessel);
    // An unknown key gives an empty any, which is how a missing value looks to
    // getPluginInformation.
    return it == werte_.end() ? boost::any() : it->second;
  }

 private:
  std::map<std::string, boost::any> werte_;
};

const Map kUSt{{"Datenart", "50"},
               {"Label-Information", "2.3"},
               {"QOR Runtime-Version", "35_0"},
               {"Veranlagungszeitraum", "2015"}};

TEST(PluginRegistrierung, TheGeneratedModuleGivesTheMapOfTheReturn) {
  EXPECT_EQ(tavo::ust::getPluginInformation(tavo::ust::getValidator()), kUSt);
  // Repeated calls must give the same object, not an equal copy.
  EXPECT_EQ(&tavo::ust::getValidator(), &tavo::ust::getValidator());
}

TEST(PluginRegistrierung, OnlyNonEmptyTextsAndTheFlagDecideTheKeys) {
  struct Case {
    std::map<std::string, boost::any> werte;
    Map erwartet;
  };
  // A value counts only if it has the right type and is not empty. Datenart as the number 50 is
  // dropped, and so is the year when VZbasiert is false or the text "true" instead of a bool. The
  // keys are renamed on the way: Version becomes Label-Information, and AppVersion becomes
  // Version. The runtime version is there in every row.
  const std::vector<Case> cases = {
      {{}, {{"QOR Runtime-Version", "35_0"}}},
      {{{"Version", std::string("1.0")},
        {"BranchUrsprung", std::string("b")},
        {"Datenart", 50},
        {"VZbasiert", false},
        {"AppVersion", std::string("7")},
        {"VZ", std::string("2015")}},
       {{"Label-Information", "1.0"},
        {"Branch-Information", "b"},
        {"Version", "7"},
        {"QOR Runtime-Version", "35_0"}}},
      {{{"BranchUrsprung", std::string()}, {"VZbasiert", std::string("true")}, {"VZ", std::string("2015")}},
       {{"QOR Runtime-Version", "35_0"}}},
      {{{"VZbasiert", true}, {"VZ", std::string()}}, {{"QOR Runtime-Version", "35_0"}}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    WertValidator v(cases[i].werte);
    EXPECT_EQ(tavo::ust::getPluginInformation(v), cases[i].erwartet) << i;
    EXPECT_EQ(v.metaAufrufe, 0);
  }
}

TEST(PluginRegistrierung, EightServicesInOrderAndThePrintTemplateOnlyOnTheLast) {
  WertValidator v({{"Version", std::string("2.3")},
                   {"BranchUrsprung", std::string()},
                   {"Datenart", std::string("50")},
                   {"VZbasiert", true},
                   {"VZ", std::string("2015")}});
  ust_test::RecordingRegistrar r;
  tavo::ust::registriere(r, v, "1, 2, 3, 4", "5, 6, 7, 8");
  EXPECT_EQ(
      r.versionen,
      (std::vector<std::vector<std::string>>{{"1, 2, 3, 4", "5, 6, 7, 8", tavo::util::getFileVersion()}}));
  // The second data kind shares all properties but its name, which replaces the 50 from the
  // validator.
  Map dueOxu = kUSt;
  dueOxu["Datenart"] = "UStDueOxu";
  Map druck = kUSt;
  druck["Druckvorlage-Information"] = "2015_50.xml*2.3";
  // The order is part of the expectation. Both kinds share the factories for ids 1 and 7 but have
  // their own for 4 and 2. USt data processing comes last, since the print template entry belongs
  // to it alone and must not show up in the earlier maps.
  const std::vector<ust_test::RecordingRegistrar::Registrierung> erwartet = {
      {1, "tavo_plugin_get_selectlistservice_ust", "USt_2015", kUSt},
      {4, "tavo_plugin_get_processinginformation_service_ust", "USt_2015", kUSt},
      {7, "tavo_plugin_get_schema_resolver_service_ust", "USt_2015", kUSt},
      {1, "tavo_plugin_get_selectlistservice_ust", "UStDueOxu_2015", dueOxu},
      {4, "tavo_plugin_get_processinginformation_service_ustdueoxu", "UStDueOxu_2015", dueOxu},
      {7, "tavo_plugin_get_schema_resolver_service_ust", "UStDueOxu_2015", dueOxu},
      {2, "tavo_plugin_get_dataprocessing_service_ustdueoxu", "UStDueOxu_2015", dueOxu},
      {2, "tavo_plugin_get_dataprocessing_service_ust", "USt_2015", druck},
  };
  ASSERT_EQ(r.registrierungen.size(), erwartet.size());
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    EXPECT_EQ(r.registrierungen[i].id, erwartet[i].id) << i;
    EXPECT_EQ(r.registrierungen[i].factory, erwartet[i].factory) << i;
    EXPECT_EQ(r.registrierungen[i].datenart, erwartet[i].datenart) << i;
    EXPECT_EQ(r.registrierungen[i].eigenschaften, erwartet[i].eigenschaften) << i;
  }
  EXPECT_EQ(v.metaAufrufe, 0);
}

}  // namespace
