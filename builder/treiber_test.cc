// The run driver as a whole program: what it refuses before anything is
// written, and what it shows of the answer to its prompt.
#include "treiber.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdlib>
#include <string>

#include "gtest/gtest.h"
#include "test_hilfe.h"

namespace {

const char kListe[] = "liste.txt";
const char *const kWoerter = kBeispielListe;

// deutsch.wb reached through a link to the list: writing it would truncate
// the list. The run stops before the prompt and leaves the list as it was.
TEST(Treiber, ListThatIsTheDictionaryIsRefused) {
  if (FremdesProgramm())
    GTEST_SKIP() << "links in the file system of this host";
  struct Verbindung {
    const char *name;
    int (*pfnVerbinde)(const char *szZiel, const char *szLink);
  };
  const Verbindung verbindungen[] = {{"symbolic link", symlink}, {"hard link", link}};
  for (const Verbindung &v : verbindungen) {
    SCOPED_TRACE(v.name);
    std::string verzeichnis = NeuesVerzeichnis();
    SchreibeDatei(verzeichnis + "/" + kListe, kWoerter);
    ASSERT_EQ(
        v.pfnVerbinde((verzeichnis + "/" + kListe).c_str(), (verzeichnis + "/deutsch.wb").c_str()),
        0);
    Lauf lauf = LaufeQuillo(verzeichnis, kListe, "j");
    EXPECT_EQ(lauf.nStatus, 1);
    EXPECT_EQ(lauf.ausgabe,
              Banner() + AlsKonsole("\nDie Eingabedatei liste.txt ist zugleich die Ausgabedatei "
                                    "deutsch.wb und kann nicht \x81"
                                    "berschrieben werden.\n\a"));
    EXPECT_EQ(LiesDatei(verzeichnis + "/" + kListe), kWoerter);
  }
}

// A device loses nothing when it is written: /dev/null as the list and, by a
// link, as deutsch.wb is no reason to refuse. The run asks as for any
// existing deutsch.wb and builds the empty list into the device.
TEST(Treiber, DeviceThatIsBothListAndDictionaryIsNoReasonToRefuse) {
  if (FremdesProgramm())
    GTEST_SKIP() << "links in the file system of this host";
  std::string verzeichnis = NeuesVerzeichnis();
  ASSERT_EQ(symlink("/dev/null", (verzeichnis + "/deutsch.wb").c_str()), 0);
  Lauf lauf = LaufeQuillo(verzeichnis, "/dev/null", "j");
  EXPECT_EQ(lauf.nStatus, 0) << lauf.ausgabe;
  EXPECT_EQ(lauf.ausgabe.rfind(Banner() + AlsKonsole("Ausgabedatei deutsch.wb besteht bereits \n"
                                                     "\tSoll deutsch.wb \x81"
                                                     "berschreiben werden ? (J/N) j\n\n"
                                                     "Ausgabedatei: deutsch.wb \n\n"),
                               0),
            0u)
      << lauf.ausgabe;
  EXPECT_NE(lauf.ausgabe.find(AlsKonsole("Aufbau des W\x94rterbuches beendet")), std::string::npos)
      << lauf.ausgabe;
}

// Another file of the same content is no reason to refuse.
TEST(Treiber, CopyOfTheListMayBeOverwritten) {
  std::string verzeichnis = NeuesVerzeichnis();
  SchreibeDatei(verzeichnis + "/" + kListe, kWoerter);
  SchreibeDatei(verzeichnis + "/deutsch.wb", kWoerter);
  Lauf lauf = LaufeQuillo(verzeichnis, kListe, "j");
  EXPECT_EQ(lauf.nStatus, 0) << lauf.ausgabe;
  EXPECT_EQ(LiesDatei(verzeichnis + "/deutsch.wb").size(), 4285u);
}

// The key echoed after the prompt is console text like the rest: a code
// page 437 byte shows as the character it stands for.
TEST(Treiber, EchoedKeyIsShownLikeTheOtherText) {
  std::string verzeichnis = NeuesVerzeichnis();
  SchreibeDatei(verzeichnis + "/" + kListe, kWoerter);
  SchreibeDatei(verzeichnis + "/deutsch.wb", "alt");
  Lauf lauf = LaufeQuillo(verzeichnis, kListe, "\x8e");
  EXPECT_EQ(lauf.nStatus, 1);
  EXPECT_EQ(lauf.ausgabe, Banner() + AlsKonsole("Ausgabedatei deutsch.wb besteht bereits \n\tSoll "
                                                "deutsch.wb \x81"
                                                "berschreiben werden ? (J/N) \x8e"
                                                "\n\tProgamm abgebrochen\a\n"));
  EXPECT_EQ(LiesDatei(verzeichnis + "/deutsch.wb"), "alt");
}

TEST(QuilloLauf, WrongNumberOfArgumentsShowsUsage) {
  for (const char *argumente : {"", "a.txt b.txt", "a.txt b.txt c.txt"}) {
    SCOPED_TRACE(argumente);
    std::string verzeichnis = NeuesVerzeichnis();
    Lauf lauf = LaufeQuillo(verzeichnis, argumente);
    EXPECT_EQ(lauf.nStatus, 1);
    EXPECT_EQ(lauf.ausgabe, Banner() + AlsKonsole("\nAufruf Quillo Eingabedatei\n\a"));
    EXPECT_FALSE(GibtEs(verzeichnis + "/deutsch.wb"));
  }
}

TEST(QuilloLauf, MissingWordListLeavesDictionaryAlone) {
  std::string verzeichnis = NeuesVerzeichnis();
  SchreibeDatei(verzeichnis + "/deutsch.wb", "alt");
  Lauf lauf = LaufeQuillo(verzeichnis, "fehlt.txt");
  EXPECT_EQ(lauf.nStatus, 1);
  EXPECT_EQ(lauf.ausgabe, Banner() + AlsKonsole("\nDie Eingabedatei fehlt.txt kann nicht ge\x94"
                                                "ffnet werden.\n\a"));
  EXPECT_EQ(LiesDatei(verzeichnis + "/deutsch.wb"), "alt");
}

TEST(QuilloLauf, DirectoryIsNoWordList) {
  std::string verzeichnis = NeuesVerzeichnis();
  ASSERT_EQ(mkdir((verzeichnis + "/listen").c_str(), 0755), 0);
  Lauf lauf = LaufeQuillo(verzeichnis, "listen");
  EXPECT_EQ(lauf.nStatus, 1);
  EXPECT_EQ(lauf.ausgabe, Banner() + AlsKonsole("\nDie Eingabedatei listen kann nicht ge\x94"
                                                "ffnet werden.\n\a"));
  EXPECT_FALSE(GibtEs(verzeichnis + "/deutsch.wb"));
}

TEST(QuilloLauf, PromptBeforeOverwriting) {
  const std::string frage = AlsKonsole(
      "Ausgabedatei deutsch.wb besteht bereits \n\tSoll deutsch.wb \x81"
      "berschreiben werden ? (J/N) ");
  struct Taste {
    std::string eingabe;
    bool fWeiter;
  };
  const Taste tasten[] = {{"j", true},  {"J", true},   {"jn", true},  {"n", false},    {"N", false},
                          {"Y", false}, {"\n", false}, {"\r", false}, {"\x1b", false}, {"", false}};
  for (const Taste &taste : tasten) {
    SCOPED_TRACE("key " + taste.eingabe);
    std::string verzeichnis = NeuesVerzeichnis();
    SchreibeDatei(verzeichnis + "/deutsch.wb", "alt");
    SchreibeDatei(verzeichnis + "/" + kListe, "Zebra\n");
    Lauf lauf = LaufeQuillo(verzeichnis, kListe, taste.eingabe);
    std::string datei = LiesDatei(verzeichnis + "/deutsch.wb");
    // The key read is shown; a second key is never read.
    std::string echo = taste.eingabe.substr(0, 1);
    if (taste.fWeiter) {
      EXPECT_EQ(lauf.nStatus, 0);
      std::string erwartet =
          Banner() + frage + echo + AlsKonsole("\n\nAusgabedatei: deutsch.wb \n\n");
      EXPECT_EQ(lauf.ausgabe.substr(0, erwartet.size()), erwartet);
      EXPECT_EQ(datei.size(), 4274u);
    } else {
      EXPECT_EQ(lauf.nStatus, 1);
      EXPECT_EQ(lauf.ausgabe, Banner() + frage + echo + AlsKonsole("\n\tProgamm abgebrochen\a\n"));
      EXPECT_EQ(datei, "alt");
    }
  }
}

TEST(QuilloLauf, DictionaryThatCannotBeOpened) {
  if (FremdesProgramm())
    GTEST_SKIP() << "needs a directory named deutsch.wb on this host";
  std::string verzeichnis = NeuesVerzeichnis();
  ASSERT_EQ(mkdir((verzeichnis + "/deutsch.wb").c_str(), 0755), 0);
  SchreibeDatei(verzeichnis + "/" + kListe, "Zebra\n");
  Lauf lauf = LaufeQuillo(verzeichnis, kListe, "j");
  EXPECT_EQ(lauf.nStatus, 1);
  EXPECT_EQ(lauf.ausgabe,
            Banner() + AlsKonsole("Ausgabedatei deutsch.wb besteht bereits \n\tSoll deutsch.wb \x81"
                                  "berschreiben werden ? (J/N) j\n\nAusgabedatei: deutsch.wb "
                                  "kann nicht ge\x94"
                                  "ffnet werden.\n\a"));
}

// On a terminal one key press answers, without Enter: the key goes through
// a pseudo-terminal made by script(1) and no line feed follows it.
TEST(QuilloLauf, PromptOnATerminalTakesOneKey) {
  if (FremdesProgramm())
    GTEST_SKIP() << "runs the program under script(1)";
  if (std::system("command -v script >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no script(1)";
  struct Taste {
    const char *szTaste;
    int nStatus;
  };
  for (const Taste &taste : {Taste{"j", 0}, Taste{"J", 0}, Taste{"n", 1}, Taste{"\\033", 1}}) {
    SCOPED_TRACE(taste.szTaste);
    std::string verzeichnis = NeuesVerzeichnis();
    SchreibeDatei(verzeichnis + "/deutsch.wb", "alt");
    SchreibeDatei(verzeichnis + "/" + kListe, "Zebra\n");
    std::string befehl = std::string("cd '") + verzeichnis + "' && printf '" + taste.szTaste +
                         "' | script -qec '" + QUILLO_BINARY + " " + kListe +
                         "' /dev/null >/dev/null";
    int n = std::system(befehl.c_str());
    ASSERT_TRUE(WIFEXITED(n));
    EXPECT_EQ(WEXITSTATUS(n), taste.nStatus);
    EXPECT_EQ(LiesDatei(verzeichnis + "/deutsch.wb").size(), taste.nStatus == 0 ? 4274u : 3u);
  }
}

// A harness may drive whole runs one after the other in one process.
TEST(QuilloMainImProzess, SecondRunAfterResetBuildsTheSameFile) {
  char szAlt[4096];
  ASSERT_NE(getcwd(szAlt, sizeof szAlt), nullptr);
  std::string dateien[2];
  for (std::string &datei : dateien) {
    std::string verzeichnis = NeuesVerzeichnis();
    SchreibeDatei(verzeichnis + "/liste.txt", kBeispielListe);
    ASSERT_EQ(chdir(verzeichnis.c_str()), 0);
    FangeBeenden();
    char szName[] = "quillo";
    char szListe[] = "liste.txt";
    char *argv[] = {szName, szListe, nullptr};
    testing::internal::CaptureStdout();
    if (setjmp(jbBeendet) == 0)
      QuilloMain(2, argv);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(nBeendetStatus, 0);
    LasseBeenden();
    datei = LiesDatei("deutsch.wb");
    ASSERT_EQ(chdir(szAlt), 0);
  }
  ASSERT_EQ(dateien[0].size(), 4285u);
  // Date and time may differ.
  EXPECT_EQ(dateien[0].substr(21), dateien[1].substr(21));
}

}  // namespace
