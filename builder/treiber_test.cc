// The run driver as a whole program: what it refuses before anything is
// written, and what it shows of the answer to its prompt.
#include "treiber.h"

#include <unistd.h>

#include <string>

#include "gtest/gtest.h"
#include "test_hilfe.h"

namespace {

const char kListe[] = "liste.txt";
const char kWoerter[] = "Aal\nab\nabends\naber\nZebra\n";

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

}  // namespace
