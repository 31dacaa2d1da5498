#include "eintragen.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dateiheader.h"
#include "gtest/gtest.h"
#include "konsole.h"
#include "meldung.h"
#include "test_hilfe.h"
#include "treiber.h"

namespace {

class Eintragen : public testing::Test {
 protected:
  void SetUp() override {
    FangeBeenden();
    fpAusgabe = tmpfile();
  }
  void TearDown() override { LasseBeenden(); }

  // Runs one line through every check; the status when the run ended, or
  // -1 when the word was accepted.
  int Zeile(const char *szZeile, std::string *pAusgabe) {
    char szPuffer[kZeileGroesse];
    snprintf(szPuffer, sizeof szPuffer, "%s", szZeile);
    nBeendetStatus = -1;
    testing::internal::CaptureStdout();
    if (setjmp(jbBeendet) == 0)
      TrageZeileEin(szPuffer, static_cast<int>(strlen(szPuffer)));
    *pAusgabe = testing::internal::GetCapturedStdout();
    return nBeendetStatus;
  }
};

TEST_F(Eintragen, HundredMillionthWordIsRefused) {
  std::string ausgabe;
  lWoerter = kMaxWoerter - 1;
  ASSERT_EQ(Zeile("Aal\n", &ausgabe), -1) << ausgabe;
  EXPECT_EQ(lWoerter, kMaxWoerter);
  EXPECT_EQ(Zeile("Zebra\n", &ausgabe), 1);
  EXPECT_EQ(ausgabe, AlsUtf8("\nWort Zebra ist zuviel - h\x94"
                             "chstens 99999999 W\x94rter zul\x84ssig\n\a"));
  EXPECT_EQ(lWoerter, kMaxWoerter);
}

TEST_F(Eintragen, ReadErrorEndsTheRun) {
  FILE *fpNurSchreiben = fopen("/dev/null", "w");
  ASSERT_NE(fpNurSchreiben, nullptr);
  static unsigned char puffer[64];
  DosTextBeginne(&dtEingabe, fpNurSchreiben, puffer, sizeof puffer);
  testing::internal::CaptureStdout();
  if (setjmp(jbBeendet) == 0) {
    TrageWoerterEin();
    ADD_FAILURE() << "returned";
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            AlsUtf8("\nFehler beim Lesen der Eingabedatei\n\a"));
  EXPECT_EQ(nBeendetStatus, 1);
  fclose(fpNurSchreiben);
}

TEST_F(Eintragen, StatisticsOfWordAndRestLengths) {
  std::string ausgabe;
  // Two-letter words have no rest and leave the rest statistics alone.
  ASSERT_EQ(Zeile("ab\n", &ausgabe), -1);
  ASSERT_EQ(Zeile("zu\n", &ausgabe), -1);
  EXPECT_EQ(nLaengstesWort, 2);
  EXPECT_EQ(nKuerzestesWort, 2);
  EXPECT_EQ(nLaengsterWortrest, 0);
  EXPECT_EQ(nKuerzesterWortrest, 99);
  ASSERT_EQ(Zeile("zucker\n", &ausgabe), -1);   // prefix 2, rest 4
  ASSERT_EQ(Zeile("zuckerl\n", &ausgabe), -1);  // prefix 6, rest 1
  EXPECT_EQ(nLaengstesWort, 7);
  EXPECT_EQ(nKuerzestesWort, 2);
  EXPECT_EQ(nLaengsterWortrest, 4);
  EXPECT_EQ(nKuerzesterWortrest, 1);
  EXPECT_EQ(lWoerter, 4u);
  EXPECT_STREQ(pAlt, "zuckerl");
}

// A harness may drive whole runs one after the other in one process.
TEST(QuilloMainImProzess, SecondRunAfterResetBuildsTheSameFile) {
  char szAlt[4096];
  ASSERT_NE(getcwd(szAlt, sizeof szAlt), nullptr);
  std::string dateien[2];
  for (std::string &datei : dateien) {
    std::string verzeichnis = NeuesVerzeichnis();
    SchreibeDatei(verzeichnis + "/liste.txt", "Aal\nab\nabends\naber\nZebra\n");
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

namespace {

TEST(Fortschritt, LineHasTheBytesOfItsFormat) {
  struct Fall {
    const char *szWort;
    long lWoerter;
    int nLaengstes;
    int nRest;
  };
  const Fall faelle[] = {
      {"ab", 128, 2, 0},
      {"Stra\xe1"
       "e",
       256, 9, 7},
      {"abcdefghijklmnopqrstuvwxyzabcdef", 12345678, 32, 30},
      {"Zebra", 99999999, 10, 1},
      {"'s", 1, 0, 99},
  };
  for (const Fall &fall : faelle) {
    SCOPED_TRACE(fall.szWort);
    char rgchErwartet[128];
    snprintf(rgchErwartet, sizeof rgchErwartet, kFortschritt, 32, fall.szWort, fall.lWoerter,
             fall.nLaengstes, fall.nRest);
    testing::internal::CaptureStdout();
    MeldeFortschritt(fall.szWort, fall.lWoerter, fall.nLaengstes, fall.nRest);
    KonsoleLeere();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), AlsUtf8(rgchErwartet));
  }
}

}  // namespace
