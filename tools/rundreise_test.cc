// The real programs end to end: wbliste prepares a list, quillo builds it,
// wblesen checks the dictionary and reads it back, and quillo builds the
// read-back list into the very same file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datei.h"
#include "wbdatei.h"
#include "wortform.h"

namespace {

std::string Verzeichnis() {
  char szVorlage[] = "/tmp/rundreise.XXXXXX";
  const char *sz = mkdtemp(szVorlage);
  EXPECT_NE(sz, nullptr);
  return sz != nullptr ? sz : "/tmp";
}

int Fuehre(const std::string &sBefehl) {
  int n = std::system(sBefehl.c_str());
  return WIFEXITED(n) ? WEXITSTATUS(n) : -1;
}

std::string Lies(const std::string &sName) {
  std::ifstream f(sName, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::vector<std::string> Zeilen(const std::string &s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  std::string z;
  while (std::getline(ss, z)) v.push_back(z);
  return v;
}

// The case the dictionary keeps: the first letter as it was, the rest lower.
std::string WieGespeichert(const std::string &sWort) {
  std::string s = sWort;
  for (size_t i = 1; i < s.size(); ++i) {
    s[i] = static_cast<char>(KleinBuchstabe(static_cast<unsigned char>(s[i])));
  }
  return s;
}

// Builds sListe into sVerzeichnis/deutsch.wb; returns the file.
std::string Baue(const std::string &sVerzeichnis, const std::string &sListe) {
  std::string sDatei = sVerzeichnis + "/deutsch.wb";
  unlink(sDatei.c_str());
  EXPECT_EQ(Fuehre("cd '" + sVerzeichnis + "' && '" QUILLO "' '" + sListe + "' >/dev/null"), 0)
      << sListe;
  return Lies(sDatei);
}

// Two builds of the same words differ only in the run's date and time.
void ErwarteGleicheDatei(std::string a, std::string b) {
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 21u);
  a.replace(7, 14, 14, ' ');
  b.replace(7, 14, 14, ' ');
  EXPECT_TRUE(a == b);
}

struct Gelesen {
  WbBefund befund;
  bool fGesund;
  std::vector<std::string> woerter;
  std::vector<long> mehrdeutig;  // group offsets still ambiguous with the whole prefix
  std::vector<std::string> verstoesse;
};

Gelesen LiesZurueck(const std::string &sDatei) {
  Gelesen g;
  WbMelder m;
  m.pfnVerstoss = [](void *p, long, const char *sz) {
    static_cast<Gelesen *>(p)->verstoesse.emplace_back(sz);
  };
  m.pfnHinweis = [](void *p, long lOffset, const char *sz) {
    if (strstr(sz, "noch immer") != nullptr)
      static_cast<Gelesen *>(p)->mehrdeutig.push_back(lOffset);
  };
  m.pfnWort = [](void *p, const char *sz) { static_cast<Gelesen *>(p)->woerter.emplace_back(sz); };
  m.pKontext = &g;
  g.fGesund = PruefeWoerterbuch(reinterpret_cast<const unsigned char *>(sDatei.data()),
                                sDatei.size(), &m, &g.befund);
  return g;
}

// The Index entry number of a word's group.
int Gruppe(const std::string &sWort) {
  return IndexNummer(BuchstabenCode(static_cast<unsigned char>(sWort[0])),
                     BuchstabenCode(static_cast<unsigned char>(sWort[1])));
}

// Checks one list through the whole way; returns how many words the read
// back list has that the prepared one has not.
long PruefeRundreise(const std::string &sVerzeichnis, const std::string &sEingabe,
                     const char *szSchalter, bool *pfEindeutig) {
  std::string sListe = sVerzeichnis + "/liste.txt";
  EXPECT_EQ(Fuehre(std::string("'" WBLISTE "' ") + szSchalter + " '" + sEingabe + "' '" + sListe +
                   "' >/dev/null"),
            0);
  std::string sDatei = Baue(sVerzeichnis, sListe);
  Gelesen g = LiesZurueck(sDatei);
  *pfEindeutig = g.befund.fEindeutig;
  EXPECT_TRUE(g.fGesund) << (g.verstoesse.empty() ? "" : g.verstoesse[0]);
  std::vector<std::string> vorbereitet = Zeilen(Lies(sListe));
  for (std::string &s : vorbereitet) s = WieGespeichert(s);
  EXPECT_EQ(g.woerter.size(), vorbereitet.size());
  if (g.befund.fEindeutig) {
    EXPECT_EQ(g.woerter, vorbereitet);
  }

  // Words differ only in groups that read more than one way.
  std::set<int> mehrdeutig;
  for (int e = 0; e < kIndexEintraege; ++e) {
    uint32_t v =
        LiesLe32(reinterpret_cast<const unsigned char *>(sDatei.data()) + kIndexOffset + 4 * e);
    for (long l : g.mehrdeutig) {
      if (v != 0 && static_cast<long>(v) == l)
        mehrdeutig.insert(e);
    }
  }
  std::set<std::string> a(vorbereitet.begin(), vorbereitet.end());
  std::set<std::string> b(g.woerter.begin(), g.woerter.end());
  long nAnders = 0;
  for (const std::string &s : b) {
    if (a.count(s) != 0)
      continue;
    ++nAnders;
    EXPECT_EQ(mehrdeutig.count(Gruppe(s)), 1u) << s;
  }
  for (const std::string &s : a) {
    if (b.count(s) == 0) {
      EXPECT_EQ(mehrdeutig.count(Gruppe(s)), 1u) << s;
    }
  }

  // What wblesen writes builds the same file again.
  std::string sZurueck = sVerzeichnis + "/zurueck.txt";
  EXPECT_EQ(
      Fuehre("'" WBLESEN "' '" + sVerzeichnis + "/deutsch.wb' > '" + sZurueck + "' 2>/dev/null"),
      0);
  std::string sText;
  for (const std::string &s : g.woerter) sText += s + "\n";
  EXPECT_TRUE(Lies(sZurueck) == sText);
  ErwarteGleicheDatei(sDatei, Baue(sVerzeichnis, sZurueck));
  return nAnders;
}

// Runs a command in sVerzeichnis and returns what it printed.
std::string Ausgabe(const std::string &sVerzeichnis, const std::string &sBefehl, int *pnStatus) {
  std::string sDatei = sVerzeichnis + "/ausgabe.txt";
  *pnStatus = Fuehre(sBefehl + " > '" + sDatei + "' 2>&1");
  return Lies(sDatei);
}

TEST(Programme, ExitStatusAndFilesOfWblisteAndWblesen) {
  std::string d = Verzeichnis();
  std::ofstream(d + "/roh.txt", std::ios::binary)
      << "Weg\nweg\nx\nHaus-T\xC3\xBCr\n\xC3\x84rger\nAal\n";
  int nStatus = -1;
  std::string sText = Ausgabe(
      d, "'" WBLISTE "' --verworfen '" + d + "/weg.txt' '" + d + "/roh.txt' '" + d + "/liste.txt'",
      &nStatus);
  EXPECT_EQ(nStatus, 0) << sText;
  EXPECT_NE(sText.find("Gelesen: 6 Zeilen"), std::string::npos) << sText;
  EXPECT_NE(sText.find("Übernommen: 3 Wörter"), std::string::npos) << sText;
  EXPECT_EQ(Lies(d + "/liste.txt"), "Aal\nweg\n\x8Erger\n");
  EXPECT_EQ(Lies(d + "/weg.txt"), "Weg\nx\nHaus-T\xC3\xBCr\n");
  Ausgabe(d, "'" WBLISTE "' nur-eine-datei", &nStatus);
  EXPECT_EQ(nStatus, 2);

  std::string sDatei = Baue(d, d + "/liste.txt");
  const std::string sWb = "'" + d + "/deutsch.wb'";
  struct Fall {
    std::string sArgumente;
    int nStatus;
    const char *szAusgabe;  // a piece of what the program prints
  } faelle[] = {
      {sWb, 0, "Aal\nweg\n\x8Erger\n"},
      {"--pruefen " + sWb, 0, "Keine Verstöße gefunden."},
      {"--suche Aal Weg weg Ärger " + sWb, 0, "Ärger: enthalten"},
      {"--suche aal " + sWb, 1, "aal: nur mit großem Anfangsbuchstaben enthalten"},
      {"--suche Haus " + sWb, 1, "Haus: nicht enthalten"},
      {"--suche " + sWb, 2, "Aufruf"},
      // The system's reasons in the tools' language.
      {"'" + d + "/fehlt.wb'", 2, "(Datei oder Verzeichnis nicht gefunden)"},
      {"'" + d + "'", 2, "(ist ein Verzeichnis)"},
  };
  for (const Fall &f : faelle) {
    std::string s = Ausgabe(d, "'" WBLESEN "' " + f.sArgumente, &nStatus);
    EXPECT_EQ(nStatus, f.nStatus) << f.sArgumente << "\n" << s;
    EXPECT_NE(s.find(f.szAusgabe), std::string::npos) << f.sArgumente << "\n" << s;
  }

  // A broken file: the checker names the place, the reader writes no word.
  sDatei[kIndexOffset + 4 * 31] = 1;
  std::ofstream(d + "/kaputt.wb", std::ios::binary) << sDatei;
  std::string s = Ausgabe(d, "'" WBLESEN "' --pruefen '" + d + "/kaputt.wb'", &nStatus);
  EXPECT_EQ(nStatus, 1);
  EXPECT_NE(s.find("Offset     296: Indexeintrag 31"), std::string::npos) << s;
  s = Ausgabe(d, "'" WBLESEN "' '" + d + "/kaputt.wb' 2>/dev/null", &nStatus);
  EXPECT_EQ(nStatus, 1);
  EXPECT_EQ(s.find("Aal"), std::string::npos) << s;
  Fuehre("rm -rf '" + d + "'");
}

TEST(Rundreise, GermanWordListOfDebian) {
  struct stat st;
  if (stat(NGERMAN, &st) != 0)
    GTEST_SKIP() << NGERMAN " fehlt (Paket wngerman)";
  std::string sVerzeichnis = Verzeichnis();
  bool fEindeutig = false;
  long nAnders = PruefeRundreise(sVerzeichnis, NGERMAN, "", &fEindeutig);
  EXPECT_EQ(Fuehre("'" WBLESEN "' --pruefen '" + sVerzeichnis + "/deutsch.wb' >/dev/null"), 0);
  RecordProperty("abweichende_woerter", static_cast<int>(nAnders));
  printf("ngerman: %ld Wörter der gelesenen Liste fehlen in der vorbereiteten\n", nAnders);
  // The format leaves some groups ambiguous, so some words may come back
  // wrong; the letter model keeps them to about one in four hundred (836 of
  // 355,913 with the list of Debian 12). Far more means the choice broke.
  EXPECT_LT(nAnders, 1500);
  Fuehre("rm -rf '" + sVerzeichnis + "'");
}

TEST(Rundreise, RandomListsFullOfTheAmbiguousLetters) {
  // t, u, ö, ü and their capitals are also Flag bytes; group pairs made of
  // them and words full of them give the reader the most choices.
  const char rgchBuchstaben[] =
      "tuuttt\x94\x81\x94\x81TU\x99\x9A"
      "abenrs";
  const char *rgszPaare[] = {"tu", "ut", "\x81t", "\x94\x81", "tt", "ab", "Tu", "\x9A\x62"};
  std::string sVerzeichnis = Verzeichnis();
  std::string sEingabe = sVerzeichnis + "/eingabe.txt";
  long nEindeutig = 0;
  for (unsigned nSaat = 1; nSaat <= 300; ++nSaat) {
    std::mt19937 zufall(nSaat);
    std::string sText;
    int nWoerter = 1 + static_cast<int>(zufall() % 60);
    for (int w = 0; w < nWoerter; ++w) {
      std::string s = rgszPaare[zufall() % (sizeof rgszPaare / sizeof rgszPaare[0])];
      size_t nLaenge = zufall() % 10;
      if (zufall() % 16 == 0)
        nLaenge = 20 + zufall() % 11;
      for (size_t i = 0; i < nLaenge; ++i)
        s += rgchBuchstaben[zufall() % (sizeof rgchBuchstaben - 1)];
      sText += s + "\n";
    }
    std::ofstream(sEingabe, std::ios::binary) << sText;
    bool fEindeutig = false;
    PruefeRundreise(sVerzeichnis, sEingabe, "--cp437", &fEindeutig);
    if (fEindeutig)
      ++nEindeutig;
    if (testing::Test::HasFailure()) {
      ADD_FAILURE() << "Saat " << nSaat;
      break;
    }
  }
  printf("%ld von 300 Zufallslisten eindeutig lesbar\n", nEindeutig);
  Fuehre("rm -rf '" + sVerzeichnis + "'");
}

}  // namespace
