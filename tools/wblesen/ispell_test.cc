#include "ispell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A checker of the test's own: a fixed set of words, fixed suggestions.
struct Falsch {
  std::set<std::string> woerter{"Haus", "Bär", "Straße", "grün", "über", "Hallo", "Welt"};
  std::map<std::string, std::vector<std::string>> vorschlaege{
      {"Hause", {"Haus", "Hase"}}, {"Baer", {"Bär"}}, {"Strase", {"Straße"}}};
  std::vector<std::string> gefragt;  // the words the checker was asked
};

Pruefdienst DienstVon(Falsch *pFalsch) {
  return Pruefdienst{[](void *p, const char *pWort, size_t cb) {
                       Falsch *pF = static_cast<Falsch *>(p);
                       pF->gefragt.emplace_back(pWort, cb);
                       return pF->woerter.count(std::string(pWort, cb)) != 0;
                     },
                     [](void *p, const char *pWort, size_t cb, PfnVorschlag pfn, void *pK) {
                       Falsch *pF = static_cast<Falsch *>(p);
                       auto it = pF->vorschlaege.find(std::string(pWort, cb));
                       if (it == pF->vorschlaege.end())
                         return 0;
                       for (const std::string &s : it->second) pfn(pK, s.c_str());
                       return static_cast<int>(it->second.size());
                     },
                     pFalsch};
}

const std::string kKennung = std::string(kIspellKennung) + "\n";

// Runs the protocol on sEingabe; the answers without the first line.
std::string Sitzung(const std::string &sEingabe, Falsch *pF, EigeneListe *pEigene,
                    int *pnStatus = nullptr) {
  FILE *fpEin = fmemopen(const_cast<char *>(sEingabe.data()), sEingabe.size(), "r");
  char *p = nullptr;
  size_t cb = 0;
  FILE *fpAus = open_memstream(&p, &cb);
  int nStatus = FuehreIspellDurch(fpEin, fpAus, DienstVon(pF), pEigene, "wblesen");
  fclose(fpEin);
  fclose(fpAus);
  std::string s(p, cb);
  free(p);
  if (pnStatus != nullptr)
    *pnStatus = nStatus;
  EXPECT_EQ(s.substr(0, kKennung.size()), kKennung);
  return s.size() >= kKennung.size() ? s.substr(kKennung.size()) : s;
}

TEST(Ispell, TheFirstLineIsReadAsIspellAndSaysWhatItIs) {
  // What Emacs looks for: "@(#) ", a version of 3.1.12 or later as the first
  // number, and none of aspell's, hunspell's or enchant's names.
  std::string s = kIspellKennung;
  EXPECT_EQ(s.rfind("@(#) International Ispell Version 3.2.06 ", 0), 0u) << s;
  EXPECT_NE(s.find("(but really wblesen " QV_VERSION ")"), std::string::npos) << s;
  EXPECT_EQ(s.find('\n'), std::string::npos);
  for (const char *sz : {"Aspell", "Hunspell", "Enchant"})
    EXPECT_EQ(s.find(sz), std::string::npos) << sz;
}

TEST(Ispell, AnswersEachWordOfALineThenAnEmptyLine) {
  struct Fall {
    const char *szEingabe;
    const char *szAusgabe;
  } faelle[] = {
      {"Hallo Welt\n", "*\n*\n\n"},
      // Offsets from the line's start, the ^ counted.
      {"^Hallo Hause\n", "*\n& Hause 2 7: Haus, Hase\n\n"},
      {"Hallo Hause\n", "*\n& Hause 2 6: Haus, Hase\n\n"},
      // In characters, not bytes: ä and ü are one each.
      {"^Bär über Baer grün Strase\n", "*\n*\n& Baer 1 10: Bär\n*\n& Strase 1 20: Straße\n\n"},
      // No suggestion: # and the offset.
      {"^Xyz Haus\n", "# Xyz 1\n*\n\n"},
      // A word with decomposed letters is checked in NFC but named as it
      // stands, and its characters are counted as sent: u and the
      // combining diaeresis are two.
      {"^Gru\xCC\x88n Hause\n", "# Gru\xCC\x88n 1\n& Hause 2 7: Haus, Hase\n\n"},
      {"^gru\xCC\x88n Bär\n", "*\n*\n\n"},
      {"\n", "\n"},
      {"^\n", "\n"},
      {"^1234 !?\n", "\n"},
      // A line that starts like a command is text behind ^.
      {"^*Hause\n", "& Hause 2 2: Haus, Hase\n\n"},
      // CR LF from a client on Windows.
      {"^Hause\r\n", "& Hause 2 1: Haus, Hase\n\n"},
      // The last line without its end.
      {"^Hause", "& Hause 2 1: Haus, Hase\n\n"},
      // Several lines, each answered on its own.
      {"^Haus\n^Baer\n", "*\n\n& Baer 1 1: Bär\n\n"},
  };
  for (const Fall &f : faelle) {
    Falsch falsch;
    EigeneListe eigene;
    int nStatus = -1;
    EXPECT_EQ(Sitzung(f.szEingabe, &falsch, &eigene, &nStatus), f.szAusgabe) << f.szEingabe;
    EXPECT_EQ(nStatus, 0);
  }
}

TEST(Ispell, TerseModeLeavesOutTheRightWords) {
  Falsch falsch;
  EigeneListe eigene;
  EXPECT_EQ(Sitzung("!\n^Haus Hause Welt\n%\n^Haus Xyz\n", &falsch, &eigene),
            "& Hause 2 6: Haus, Hase\n\n*\n# Xyz 6\n\n");
}

TEST(Ispell, CommandsAnswerNothing) {
  Falsch falsch;
  EigeneListe eigene;
  // Formatter settings and an empty own list saved: no answer, no change.
  EXPECT_EQ(Sitzung("~tex\n+\n-\n+latex\n#\n^Haus\n", &falsch, &eigene), "*\n\n");
  EXPECT_EQ(falsch.gefragt, std::vector<std::string>{"Haus"});
}

TEST(Ispell, WordsAddedToTheOwnListAndTheSession) {
  Falsch falsch;
  EigeneListe eigene;
  EXPECT_EQ(Sitzung("^Quillo vorlex WBLISTE Zwerg\n"
                    "*Quillo\n"
                    "&VORLEX\n"
                    "@wbliste\n"
                    "^Quillo quillo Vorlex VORLEX wbliste WBLISTE\n",
                    &falsch, &eigene),
            "# Quillo 1\n# vorlex 8\n# WBLISTE 15\n# Zwerg 23\n\n"
            "*\n# quillo 8\n*\n*\n*\n*\n\n");
  // The session's word is not the list's.
  EXPECT_EQ(eigene.zeilen, (std::vector<std::string>{"Quillo", "vorlex"}));
  EXPECT_TRUE(eigene.fGeaendert);
  // Once in the list, the checker is not asked.
  falsch.gefragt.clear();
  EXPECT_EQ(Sitzung("^Quillo\n", &falsch, &eigene), "*\n\n");
  EXPECT_TRUE(falsch.gefragt.empty());
  // Nothing that cannot be a line of the list.
  EXPECT_EQ(Sitzung("*zwei Wörter\n*\n&\n", &falsch, &eigene), "");
  EXPECT_EQ(eigene.zeilen.size(), 2u);
}

TEST(Ispell, HashSavesTheOwnList) {
  const char *szTmp = getenv("TMPDIR");
  std::string sVorlage = std::string(szTmp != nullptr ? szTmp : "/tmp") + "/ispell_test.XXXXXX";
  std::vector<char> rgch(sVorlage.begin(), sVorlage.end());
  rgch.push_back(0);
  ASSERT_NE(mkdtemp(rgch.data()), nullptr);
  std::string sDatei = std::string(rgch.data()) + "/eigene.txt";
  {
    std::ofstream f(sDatei);
    f << "Quillo\n";
  }
  EigeneListe eigene;
  ASSERT_TRUE(LadeEigeneListe(sDatei.c_str(), &eigene, "wblesen", stderr));
  Falsch falsch;
  EXPECT_EQ(Sitzung("*Vorlex\n^Quillo Vorlex\n", &falsch, &eigene), "*\n*\n\n");
  {
    std::ifstream f(sDatei);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str(), "Quillo\n");  // not saved before #
  }
  EXPECT_EQ(Sitzung("#\n", &falsch, &eigene), "");
  std::ifstream f(sDatei);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_EQ(ss.str(), "Quillo\nVorlex\n");
  unlink(sDatei.c_str());
  rmdir(rgch.data());
}

TEST(Ispell, AnswersALineBeforeTheNextComes) {
  // An editor writes a line and waits for its answer: through a pipe, the
  // second line is written only once the first is answered.
  int rgfdEin[2];
  int rgfdAus[2];
  ASSERT_EQ(pipe(rgfdEin), 0);
  ASSERT_EQ(pipe(rgfdAus), 0);
  FILE *fpEin = fdopen(rgfdEin[0], "r");
  FILE *fpAus = fdopen(rgfdAus[1], "w");
  Falsch falsch;
  EigeneListe eigene;
  int nStatus = -1;
  std::thread t([&] {
    nStatus = FuehreIspellDurch(fpEin, fpAus, DienstVon(&falsch), &eigene, "wblesen");
    fclose(fpAus);
  });
  FILE *fpAntwort = fdopen(rgfdAus[0], "r");
  FILE *fpFrage = fdopen(rgfdEin[1], "w");
  char szZeile[256];
  ASSERT_NE(fgets(szZeile, sizeof szZeile, fpAntwort), nullptr);
  EXPECT_EQ(szZeile, kKennung);
  for (const char *sz : {"^Hause", "^Haus"}) {
    fprintf(fpFrage, "%s\n", sz);
    fflush(fpFrage);
    std::string sAntwort;
    while (fgets(szZeile, sizeof szZeile, fpAntwort) != nullptr && strcmp(szZeile, "\n") != 0)
      sAntwort += szZeile;
    EXPECT_EQ(sAntwort, strcmp(sz, "^Haus") == 0 ? "*\n" : "& Hause 2 1: Haus, Hase\n");
  }
  fclose(fpFrage);
  t.join();
  EXPECT_EQ(fgets(szZeile, sizeof szZeile, fpAntwort), nullptr);
  fclose(fpAntwort);
  fclose(fpEin);
  EXPECT_EQ(nStatus, 0);
}

TEST(Ispell, ListsEveryWrongWordAsItStands) {
  Falsch falsch;
  EigeneListe eigene;
  ASSERT_TRUE(NimmEigenesWortAuf(&eigene, "quillo", 6, false));
  std::string sEingabe = "Hallo Hause, Welt\n\n-- Quillo Xyz Hause\r\nBär Baer";
  FILE *fpEin = fmemopen(sEingabe.data(), sEingabe.size(), "r");
  char *p = nullptr;
  size_t cb = 0;
  FILE *fpAus = open_memstream(&p, &cb);
  EXPECT_EQ(ListeFalscheWoerter(fpEin, fpAus, DienstVon(&falsch), &eigene), 0);
  fclose(fpEin);
  fclose(fpAus);
  EXPECT_EQ(std::string(p, cb), "Hause\nXyz\nHause\nBaer\n");
  free(p);
}

}  // namespace
