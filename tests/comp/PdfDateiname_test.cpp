/*
 * Checks how a PDF file name is formed from a pattern, a ticket and a flag for several blocks.
 * HostFixture collects the log lines, while RecordingFileSystem supplies the path objects and
 * records their use. biete() has to run before the call under test, otherwise the result is an
 * empty name and a log line.
 */
#include "comp/tavoqor2/PdfDateiname.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingFileSystem.h"
#include "tests/support/RecordingHost.h"

namespace {

namespace PrintUtils = tavo::qor2::PrintUtils;
using ust_test::HostFixture;
using ust_test::LogLine;
using ust_test::RecordingFileSystem;

TEST(PrintUtils, TheTicketEntersTheNameOnlyWithSeveralBlocks) {
  struct Fall {
    const char* muster;
    bool mehrere;
    const char* name;
  };
  // With one block even "%t" stays in the name. With several, each "%t" is replaced, and a pattern
  // without it gets "_T1" before the extension or at the end.
  const Fall faelle[] = {
      {"out/a_%t.pdf", false, "out/a_%t.pdf"},
      {"out/a.pdf", false, "out/a.pdf"},
      {"out/x_%t_%t.pdf", true, "out/x_T1_T1.pdf"},
      {"out/a.pdf", true, "out/a_T1.pdf"},
      {"a", true, "a_T1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.muster);
    HostFixture host;
    RecordingFileSystem fs;
    fs.biete();
    EXPECT_EQ(PrintUtils::getPdfDateiname(nullptr, f.muster, "T1", f.mehrere), f.name);
    // Exactly one path object is deleted per call, also when the name stays unchanged.
    EXPECT_EQ(fs.pfadeGeloescht, 1);
    EXPECT_TRUE(host.logger.lines().empty());
  }
}

TEST(PrintUtils, AppendingKeepsTheExtension) {
  HostFixture host;
  RecordingFileSystem fs;
  fs.biete();
  EXPECT_EQ(PrintUtils::getPdfDateiname(nullptr, "dir/a.pdf", "T1", true), "dir/a_T1.pdf");
  // The full path is set first so it can be split; folder, base name and extension then follow in
  // this order.
  EXPECT_EQ(fs.pfadCalls, (std::vector<std::string>{"setPath dir/a.pdf", "setPath dir", "setBaseName a_T1",
                                                    "setExtension pdf"}));
}

TEST(PrintUtils, WithoutPathObjectTheNameIsEmpty) {
  {
    HostFixture host;
    EXPECT_EQ(PrintUtils::getPdfDateiname(nullptr, "a.pdf", "T1", false), "");
    EXPECT_EQ(host.logger.lines(),
              (std::vector<LogLine>{{4, "Factory fuer Dateipfad-Klasse konnte nicht instanziiert werden"}}));
  }
  {
    HostFixture host;
    RecordingFileSystem fs;
    // Here the factory exists but yields no path object, hence the different log text.
    fs.biete(true, false, false);
    EXPECT_EQ(PrintUtils::getPdfDateiname(nullptr, "a.pdf", "T1", false), "");
    EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{{4, "Kann Dateipfad-Objekt nicht instanziieren"}}));
  }
}

TEST(PrintUtils, ATicketThatWouldLeaveTheFolderGivesNoName) {
  for (const char* ticket : {"../x", "a/b", "a\\b", ".."}) {
    SCOPED_TRACE(ticket);
    HostFixture host;
    RecordingFileSystem fs;
    fs.biete();
    EXPECT_EQ(PrintUtils::getPdfDateiname(nullptr, "out/a_%t.pdf", ticket, true), "");
    // Counted before the second call, so the number belongs to the refused name alone.
    EXPECT_EQ(fs.pfadeGeloescht, 1);
    // With one block the ticket is not used, so it does no harm.
    EXPECT_EQ(PrintUtils::getPdfDateiname(nullptr, "out/a.pdf", ticket, false), "out/a.pdf");
  }
}

}  // namespace
