#include "eintragen.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ausgabe.h"
#include "dateiheader.h"
#include "gtest/gtest.h"
#include "improzess.h"
#include "konsole.h"
#include "meldung.h"
#include "test_hilfe.h"
#include "treiber.h"
#include "wortfolge.h"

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
    nBeendetStatus = -1;
    testing::internal::CaptureStdout();
    if (setjmp(jbBeendet) == 0)
      ZeileEin(szZeile);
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
  static unsigned char puffer[kDosTextPuffer];
  DosTextBeginne(&dtEingabe, fpNurSchreiben, puffer, 64);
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
  EXPECT_EQ(std::string(zeileAlt.pText, static_cast<size_t>(zeileAlt.cch)), "zuckerl");
}

Kompiliert Kompiliere(const std::string &liste, int cchLesen) {
  Kompiliert k;
  KompiliereImProzess(liste.data(), liste.size(), cchLesen, &k);
  return k;
}

// A sorted list of distinct words, dense in shared prefixes, with umlauts,
// ß and apostrophes, in code page 437 and in random letter case.
std::vector<std::string> ZufallsWoerter(int nAnzahl, uint32_t nSaat) {
  Wortfolge folge;
  BeginneWortfolge(&folge, nSaat, nAnzahl);
  std::vector<std::string> woerter;
  char szWort[kMaxCodes + 1];
  while (static_cast<int>(woerter.size()) < nAnzahl && NaechstesWort(&folge, szWort))
    woerter.emplace_back(szWort);
  return woerter;
}

// The list's lines, ending in LF or CR LF at random.
std::string AlsListe(const std::vector<std::string> &woerter, std::mt19937 *pZufall) {
  std::string liste;
  for (const std::string &w : woerter) liste += w + ((*pZufall)() % 4 == 0 ? "\r\n" : "\n");
  return liste;
}

// However the lines fall on the buffer fills, the compile step prints and
// writes the same as when the driver's whole buffer is read at once; the
// faults sit where the word before was read in the fill before, where a line
// or its CR LF is split, and elsewhere.
TEST(EintragenPuffer, SameResultWhereverTheLinesFallOnTheBuffer) {
  std::vector<std::string> woerter = ZufallsWoerter(5000, 1234);
  ASSERT_EQ(woerter.size(), 5000u);
  std::vector<int> stellen = {0, 1, 2};
  {
    // The word in which the first whole buffer ends, and the two after it.
    size_t nBytes = 0;
    for (size_t i = 0; i < woerter.size(); ++i) {
      nBytes += woerter[i].size() + 1;
      if (nBytes >= static_cast<size_t>(kPufferGroesse)) {
        for (int d = 0; d < 3; ++d) stellen.push_back(static_cast<int>(i) + d);
        break;
      }
    }
    stellen.push_back(static_cast<int>(woerter.size()) - 1);
  }
  struct Fehler {
    const char *name;
    void (*pfnMache)(std::vector<std::string> *pWoerter, int k);
  };
  const Fehler fehler[] = {
      {"none", [](std::vector<std::string> *, int) {}},
      {"duplicate in other case",
       [](std::vector<std::string> *p, int k) {
         std::string w = (*p)[static_cast<size_t>(k)];
         w[0] = static_cast<char>(w[0] ^ 0x20);
         p->insert(p->begin() + k + 1, w);
       }},
      {"order",
       [](std::vector<std::string> *p, int k) {
         std::swap((*p)[static_cast<size_t>(k)], (*p)[static_cast<size_t>(k) + 1]);
       }},
      {"character",
       [](std::vector<std::string> *p, int k) { (*p)[static_cast<size_t>(k)] += "-x"; }},
      {"zero byte",
       [](std::vector<std::string> *p, int k) { (*p)[static_cast<size_t>(k)].insert(1, 1, '\0'); }},
      {"lone CR",
       [](std::vector<std::string> *p, int k) { (*p)[static_cast<size_t>(k)].insert(1, 1, '\r'); }},
      {"too long", [](std::vector<std::string> *p,
                      int k) { (*p)[static_cast<size_t>(k)] += std::string(40, 'z'); }},
      {"too short",
       [](std::vector<std::string> *p, int k) { (*p)[static_cast<size_t>(k)].assign(1, 'z'); }},
      {"Ctrl-Z ends the list",
       [](std::vector<std::string> *p, int k) {
         (*p)[static_cast<size_t>(k)] +=
             "\n\x1a"
             "garbage";
       }},
  };
  const int kPufferGroessen[] = {4096, 100, 64, 33, 7, 1};
  for (const Fehler &f : fehler) {
    for (int k : stellen) {
      std::string name = f.name;
      if (name == "order" && k + 1 >= static_cast<int>(woerter.size()))
        continue;
      SCOPED_TRACE(testing::Message() << f.name << " at word " << k);
      std::vector<std::string> w = woerter;
      f.pfnMache(&w, k);
      std::mt19937 zeilenEnden(static_cast<unsigned>(k));
      std::string liste = AlsListe(w, &zeilenEnden);
      Kompiliert erwartet = Kompiliere(liste, kPufferGroesse);
      // The reference itself: good lists are taken, every fault ends the run.
      bool fGut = name == "none" || name.find("Ctrl-Z") != std::string::npos;
      ASSERT_EQ(erwartet.nStatus, fGut ? -1 : 1) << erwartet.konsole;
      for (int cch : kPufferGroessen) {
        SCOPED_TRACE(testing::Message() << "buffer of " << cch);
        Kompiliert k2 = Kompiliere(liste, cch);
        EXPECT_EQ(k2.nStatus, erwartet.nStatus);
        EXPECT_EQ(k2.konsole, erwartet.konsole);
        EXPECT_EQ(k2.datei, erwartet.datei);
        EXPECT_EQ(k2.dateiheader, erwartet.dateiheader);
        EXPECT_EQ(k2.lWoerter, erwartet.lWoerter);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(k2.rgnStatistik[i], erwartet.rgnStatistik[i]) << i;
      }
    }
  }
}

}  // namespace
