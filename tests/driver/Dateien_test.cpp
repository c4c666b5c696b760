// The driver's files in-process: reading a case, refusing outputs that take
// the place of a case or of each other, and writing an output whole or not
// at all.
#include "host/driver/Dateien.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/driver/Testdateien.h"

#include "tests/support/ExpectThrowMsg.h"

namespace {

using driver_test::inhalt;
using driver_test::lies;
using driver_test::schreibe;

using namespace tavo::driver;

// Temporary folder of a single test. The destructor removes it with everything in it, so a test
// that leaves early through an ASSERT cleans up as well.
class Ordner {
 public:
  Ordner() {
    char muster[] = "/tmp/ust2015driver_dateien_XXXXXX";
    // mkdtemp overwrites the six X in place, so muster has to be a writable array. If it fails,
    // pfad_ stays empty, and the destructor then has nothing to remove.
    pfad_ = mkdtemp(muster) != nullptr ? muster : "";
  }
  ~Ordner() {
    if (!pfad_.empty()) std::system(("rm -rf '" + pfad_ + "'").c_str());
  }
  std::string operator/(const std::string& name) const { return pfad_ + "/" + name; }
  const std::string& pfad() const { return pfad_; }

 private:
  std::string pfad_;
};

TEST(DriverDateien, ACaseIsReadWholeAndOnlyFromARegularFile) {
  Ordner o;
  // The length is given because the text holds a NUL: 3 + 1 + 4 = 8 bytes. Without it the string
  // would end after "<a>" and the test could not show that reading goes past a NUL.
  schreibe(o / "fall.xml", std::string("<a>\0</a>", 8));
  schreibe(o / "leer.xml", "");
  ASSERT_EQ(mkfifo((o / "fifo").c_str(), 0644), 0);
  // The target is relative to the link's own folder, so the link works whatever the working
  // directory is.
  ASSERT_EQ(symlink("fall.xml", (o / "verweis.xml").c_str()), 0);
  struct Fall {
    std::string pfad;
    Leseergebnis ergebnis;
    std::string text;
  };
  const std::vector<Fall> faelle = {
      {o / "fall.xml", Leseergebnis::Gelesen, std::string("<a>\0</a>", 8)},
      {o / "leer.xml", Leseergebnis::Gelesen, ""},
      {o / "verweis.xml", Leseergebnis::Gelesen, std::string("<a>\0</a>", 8)},
      {o / "fehlt.xml", Leseergebnis::Unlesbar, "vorher"},
      {"", Leseergebnis::Unlesbar, "vorher"},
      {o.pfad(), Leseergebnis::KeineRegulaereDatei, "vorher"},
      // Without a writer: refused, not waited on.
      {o / "fifo", Leseergebnis::KeineRegulaereDatei, "vorher"},
      {"/dev/null", Leseergebnis::KeineRegulaereDatei, "vorher"},
  };
  for (const auto& f : faelle) {
    // Preset so that an empty file, which must clear the text, differs from a refused path, which
    // must leave it untouched.
    std::string text = "vorher";
    EXPECT_EQ(leseFalldatei(f.pfad, text), f.ergebnis) << f.pfad;
    EXPECT_EQ(text, f.text) << f.pfad;
  }
}

TEST(DriverDateien, OutputsTakeThePlaceOfNoCaseAndOfNoOtherOutput) {
  Ordner o;
  ::mkdir((o / "sub").c_str(), 0755);
  schreibe(o / "z.xml", "z");
  // This is the name the NDS of z.xml gets in the same folder, so the file can be an output and a
  // case at once.
  schreibe(o / "z.nds.xml", "nds");
  struct Fall {
    std::vector<std::string> argumente;  // "{D}": the folder
    std::string text;                    // empty: accepted
  };
  // The messages keep the spelling of the arguments although the comparison goes by the file
  // meant: "{D}/sub/.." yields "{D}/sub/../z.nds.xml", and "{D}/" yields "{D}/z.nds.xml" with a
  // single slash.
  const std::vector<Fall> faelle = {
      {{"--nds-out", "{D}", "{D}/z.xml"}, ""},
      {{"--result-out", "{D}", "--nds-out", "{D}", "--druck-out", "{D}", "{D}/z.xml"}, ""},
      // A folder that is not there holds no case.
      {{"--nds-out", "{D}/fehlt", "{D}/z.xml", "{D}/z.nds.xml"}, ""},
      {{"--nds-out", "{D}", "{D}/z.xml", "{D}/z.nds.xml"},
       "Die Ausgabedatei {D}/z.nds.xml ist die Falldatei {D}/z.nds.xml"},
      // Spelled another way.
      {{"--nds-out", "{D}/sub/..", "{D}/z.xml", "{D}/./z.nds.xml"},
       "Die Ausgabedatei {D}/sub/../z.nds.xml ist die Falldatei {D}/./z.nds.xml"},
      {{"--nds-out", "{D}/", "{D}//z.xml", "{D}/sub/../z.nds.xml"},
       "Die Ausgabedatei {D}/z.nds.xml ist die Falldatei {D}/sub/../z.nds.xml"},
      // A case that is not there yet would be the output of an earlier one.
      {{"--nur-nds", "--nds-out", "{D}/sub", "{D}/z.xml", "{D}/sub/z.nds.xml"},
       "Die Ausgabedatei {D}/sub/z.nds.xml ist die Falldatei {D}/sub/z.nds.xml"},
      // What is not written is not compared.
      {{"--nur-nds", "--nds-out", "{D}/sub", "--result-out", "{D}", "{D}/z.xml", "{D}/z.ergebnis.xml"}, ""},
  };
  for (const auto& f : faelle) {
    std::vector<std::string> argumente;
    for (const auto& a : f.argumente) {
      std::string s = a;
      // Each search starts again at the front; the loop ends because the inserted folder path
      // holds no "{D}" itself.
      for (std::size_t pos; (pos = s.find("{D}")) != std::string::npos;) s.replace(pos, 3, o.pfad());
      argumente.push_back(s);
    }
    const Optionen optionen = leseOptionen(argumente);
    std::string text = f.text;
    for (std::size_t pos; (pos = text.find("{D}")) != std::string::npos;) text.replace(pos, 3, o.pfad());
    if (text.empty()) {
      EXPECT_NO_THROW(pruefeAusgabepfade(optionen)) << argumente.back();
    } else {
      EXPECT_THROW_MSG(pruefeAusgabepfade(optionen), Aufruffehler, text);
    }
  }
}

TEST(DriverDateien, AnOutputIsReplacedWholeWithTheModeOfANewFile) {
  Ordner o;
  // A new file asks for 0666, and 0666 without the bits of 027 is 0640, the mode expected below.
  // The mask belongs to the whole process, so it is put back straight after the write.
  const mode_t alt = umask(027);
  EXPECT_TRUE(schreibeErsetzend(o / "neu.xml", "eins"));
  umask(alt);
  EXPECT_EQ(lies(o / "neu.xml"), "eins");
  struct stat st {};
  ASSERT_EQ(stat((o / "neu.xml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // An old file is replaced; a link in its place is replaced, its target
  // left as it is.
  schreibe(o / "alt.xml", "ein langer alter Inhalt");
  // The new text is shorter than the old one: writing over the old file in place without cutting
  // it would leave its tail behind "kurz".
  EXPECT_TRUE(schreibeErsetzend(o / "alt.xml", "kurz"));
  EXPECT_EQ(lies(o / "alt.xml"), "kurz");
  schreibe(o / "ziel.xml", "Ziel");
  ASSERT_EQ(symlink("ziel.xml", (o / "verweis.xml").c_str()), 0);
  EXPECT_TRUE(schreibeErsetzend(o / "verweis.xml", "neu"));
  EXPECT_EQ(lies(o / "ziel.xml"), "Ziel");
  EXPECT_EQ(lies(o / "verweis.xml"), "neu");
  // An empty text still has to make a file; the folder listing below proves that leer.xml is
  // there.
  EXPECT_TRUE(schreibeErsetzend(o / "leer.xml", ""));
  EXPECT_EQ(lies(o / "leer.xml"), "");
  // No temporary file stays behind.
  EXPECT_EQ(inhalt(o.pfad()),
            (std::vector<std::string>{"alt.xml", "leer.xml", "neu.xml", "verweis.xml", "ziel.xml"}));
}

TEST(DriverDateien, AnOutputThatCannotBeWrittenLeavesNothingBehind) {
  Ordner o;
  ::mkdir((o / "ordner.xml").c_str(), 0755);
  schreibe(o / "alt.xml", "alt");
  // Four ways to have no usable target: a missing folder, a folder in the file's place, a path
  // without a file name, and no path.
  EXPECT_FALSE(schreibeErsetzend(o / "fehlt/neu.xml", "text"));
  EXPECT_FALSE(schreibeErsetzend(o / "ordner.xml", "text"));
  EXPECT_FALSE(schreibeErsetzend(o.pfad() + "/", "text"));
  EXPECT_FALSE(schreibeErsetzend("", "text"));
  // Past the file-size limit, in a child that ignores the signal as the
  // driver does: the old file stays.
  const pid_t kind = fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
    // schreibeErsetzend has to report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit grenze{100, 100};
    // Set in the child only, since a lowered hard limit would hamper the rest of the test program.
    setrlimit(RLIMIT_FSIZE, &grenze);
    // Around the limit of 100 bytes: 1000 and 101 bytes must fail, exactly 100 must succeed.
    const bool eins = schreibeErsetzend(o / "alt.xml", std::string(1000, 'x'));
    const bool zwei = schreibeErsetzend(o / "neu.xml", std::string(101, 'x'));
    const bool drei = schreibeErsetzend(o / "klein.xml", std::string(100, 'x'));
    // _exit runs no destructors; otherwise the child's copy of o would delete the folder the
    // parent still checks.
    _exit(!eins && !zwei && drei ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(kind, &status, 0), kind);
  // False if a signal ended the child, in which case WEXITSTATUS would mean nothing.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(lies(o / "alt.xml"), "alt");
  EXPECT_EQ(lies(o / "klein.xml"), std::string(100, 'x'));
  EXPECT_EQ(inhalt(o.pfad()), (std::vector<std::string>{"alt.xml", "klein.xml", "ordner.xml"}));
  EXPECT_EQ(inhalt(o / "ordner.xml"), std::vector<std::string>{});
}

}  // namespace
