// The real programs end to end: wbliste prepares a list, quillo builds it,
// wblesen checks the dictionary and reads it back, and quillo builds the
// read-back list into the very same file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "abbild.h"
#include "cp437.h"
#include "datei.h"
#include "dichte_gruppen.h"
#include "lesarten.h"
#include "rechtschreibung.h"
#include "suche.h"
#include "wbdatei.h"
#include "wortbestand.h"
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
  std::set<int> unsicher;  // Index entries of groups whose reading was chosen
  std::vector<std::string> verstoesse;
  Wortmenge *pMenge;  // the lookup's words, filled on the same pass
};

Gelesen LiesZurueck(const std::string &sDatei, Wortmenge *pMenge = nullptr) {
  Gelesen g;
  g.pMenge = pMenge;
  WbMelder m{};
  m.pfnVerstoss = [](void *p, long, const char *sz) {
    static_cast<Gelesen *>(p)->verstoesse.emplace_back(sz);
  };
  m.pKontext = &g;
  g.fGesund = LiesWoerterbuch(
      reinterpret_cast<const unsigned char *>(sDatei.data()), sDatei.size(), &m,
      [](void *p, const WbWort &w) {
        Gelesen *pG = static_cast<Gelesen *>(p);
        pG->woerter.emplace_back(w.szWort);
        if (w.fUnsicher)
          pG->unsicher.insert(IndexNummer(w.pCodes[0], w.pCodes[1]));
        if (pG->pMenge != nullptr)
          NimmInWortmenge(pG->pMenge, w);
      },
      &g, &g.befund);
  return g;
}

// The Index entry number of a word's group.
int Gruppe(const std::string &sWort) {
  return IndexNummer(BuchstabenCode(static_cast<unsigned char>(sWort[0])),
                     BuchstabenCode(static_cast<unsigned char>(sWort[1])));
}

// Every word the read-back gives is found by the lookup in that form, and
// any other word of the list only where the read-back has its lower-case
// form (a capital at a sentence start): the two answer alike.
void ErwarteSucheWieZurueck(const Wortmenge &menge, const std::vector<std::string> &zurueck,
                            const std::vector<std::string> &vorbereitet) {
  std::set<std::string> b(zurueck.begin(), zurueck.end());
  long nFalsch = 0;
  for (const std::vector<std::string> *pListe : {&zurueck, &vorbereitet}) {
    for (const std::string &s : *pListe) {
      std::string sKlein = s;
      sKlein[0] = static_cast<char>(KleinBuchstabe(static_cast<unsigned char>(s[0])));
      bool fErwartet = b.count(s) != 0 || b.count(sKlein) != 0;
      bool fGefunden = SucheWort(menge, s.c_str(), nullptr) == kSucheEnthalten;
      if (fGefunden != fErwartet && ++nFalsch < 5)
        ADD_FAILURE() << s << (fGefunden ? " gefunden" : " nicht gefunden");
    }
  }
  EXPECT_EQ(nFalsch, 0);
}

// Checks a list in the builder's form through the whole way; returns how
// many words the read-back list has that the list has not.
long PruefeListe(const std::string &sVerzeichnis, const std::string &sListe, bool *pfEindeutig) {
  std::string sDatei = Baue(sVerzeichnis, sListe);
  static Wortmenge menge;
  menge = Wortmenge{};
  Gelesen g = LiesZurueck(sDatei, &menge);
  *pfEindeutig = g.befund.fEindeutig;
  EXPECT_TRUE(g.fGesund) << (g.verstoesse.empty() ? "" : g.verstoesse[0]);
  // The check alone, which reads no words and asks no letter model, finds
  // what the read-back found.
  WbBefund pruefung;
  EXPECT_EQ(PruefeWoerterbuch(reinterpret_cast<const unsigned char *>(sDatei.data()), sDatei.size(),
                              nullptr, &pruefung),
            g.fGesund);
  EXPECT_EQ(pruefung.nVerstoesse, g.befund.nVerstoesse);
  EXPECT_EQ(pruefung.lWoerter, g.befund.lWoerter);
  EXPECT_EQ(pruefung.nGruppen, g.befund.nGruppen);
  EXPECT_EQ(pruefung.nMehrdeutig, g.befund.nMehrdeutig);
  EXPECT_EQ(pruefung.fEindeutig, g.befund.fEindeutig);
  std::vector<std::string> vorbereitet = Zeilen(Lies(sListe));
  for (std::string &s : vorbereitet) s = WieGespeichert(s);
  EXPECT_EQ(g.woerter.size(), vorbereitet.size());
  if (g.befund.fEindeutig) {
    EXPECT_EQ(g.woerter, vorbereitet);
  }
  ErwarteSucheWieZurueck(menge, g.woerter, vorbereitet);
  // Words differ only in groups whose reading had to be chosen.
  std::set<std::string> a(vorbereitet.begin(), vorbereitet.end());
  std::set<std::string> b(g.woerter.begin(), g.woerter.end());
  long nAnders = 0;
  for (const std::string &s : b) {
    if (a.count(s) != 0)
      continue;
    ++nAnders;
    EXPECT_EQ(g.unsicher.count(Gruppe(s)), 1u) << s;
  }
  for (const std::string &s : a) {
    if (b.count(s) == 0) {
      EXPECT_EQ(g.unsicher.count(Gruppe(s)), 1u) << s;
    }
  }

  // The checker calls it sound, in a short summary.
  int nPruefen = Fuehre("'" WBLESEN "' --pruefen '" + sVerzeichnis + "/deutsch.wb' > '" +
                        sVerzeichnis + "/pruefen.txt'");
  EXPECT_EQ(nPruefen, 0) << Lies(sVerzeichnis + "/pruefen.txt");
  EXPECT_LE(Zeilen(Lies(sVerzeichnis + "/pruefen.txt")).size(), 6u);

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

long PruefeRundreise(const std::string &sVerzeichnis, const std::string &sEingabe,
                     const char *szSchalter, bool *pfEindeutig) {
  std::string sListe = sVerzeichnis + "/liste.txt";
  EXPECT_EQ(Fuehre(std::string("'" WBLISTE "' ") + szSchalter + " '" + sEingabe + "' '" + sListe +
                   "' >/dev/null"),
            0);
  return PruefeListe(sVerzeichnis, sListe, pfEindeutig);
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
      {"--utf8 " + sWb, 0, "Aal\nweg\n\xC3\x84rger\n"},
      {"--cp437 " + sWb, 0, "Aal\nweg\n\x8Erger\n"},
      {"--help", 0, "Aufruf: wblesen"},
      {"--version", 0, "wblesen " QV_VERSION "\n"},
      {"--unbekannt " + sWb, 2, "Aufruf: wblesen"},
      {"", 2, "Aufruf: wblesen"},
      {"--pruefen --ausfuehrlich " + sWb, 0, "Keine Verstöße gefunden."},
      // The system's reasons in the tools' language.
      {"'" + d + "/fehlt.wb'", 2, "(Datei oder Verzeichnis nicht gefunden)"},
      {"'" + d + "'", 2, "(ist ein Verzeichnis)"},
  };
  for (const Fall &f : faelle) {
    std::string s = Ausgabe(d, "'" WBLESEN "' " + f.sArgumente, &nStatus);
    EXPECT_EQ(nStatus, f.nStatus) << f.sArgumente << "\n" << s;
    EXPECT_NE(s.find(f.szAusgabe), std::string::npos) << f.sArgumente << "\n" << s;
  }

  // The usage goes to standard output when asked for, else to standard error.
  EXPECT_EQ(Fuehre("'" WBLESEN "' --help 2>/dev/null | grep -q Aufruf"), 0);
  EXPECT_EQ(Fuehre("'" WBLESEN "' --falsch 2>/dev/null | grep -q Aufruf"), 1);
  EXPECT_EQ(Fuehre("'" WBLESEN "' --falsch 2>&1 >/dev/null | grep -q Aufruf"), 0);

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
  // wrong; the letter model with its built-in table of German words keeps
  // them to one in ten thousand (25 of 355,913 with the list of Debian 12,
  // 734 with the file alone to learn from). More means the choice broke.
  EXPECT_LE(nAnders, 35);
  Fuehre("rm -rf '" + sVerzeichnis + "'");
}

// Small German lists whose files read more than one way, even with the
// word count: too small for the letter model to learn from, they come back
// as they were through what its built-in table knows of German words
// (without it, the first read back as abendsör, Ha, Has, Straße, Zebra,
// Ärger).
TEST(Rundreise, SmallGermanListsComeBackAsTheyWere) {
  const char *const rgszListen[] = {
      "Haus Ärger Straße abends aber Zebra",
      "Tante Tasche Tat Tatze Tau taub Taube tauchen Tausch Tute Tüte",
      "Übel üben über überall Übung Ufer Uhr Uhu um und Unfug ut Utu",
      "Stuhl Stunde stur Sturm stutzen stützen Stütze Süden Suppe süß",
      "Einschreibe Saite durchsiebend verwandelst durchnummerierend Aktionärsversammlung "
      "vergessendem kurzentschlossene DAX einräumt schweißtriefend durchnummeriert "
      "Einschüchterns Sakrilege durchspiele Verwandtenbesuches durchnummeriertes aktiverem "
      "vergießen Kurzfilmen",
      "Haus Häuser Haustür Haut Häute haushalten Haushalt Hausmeister",
      "Tür Tüte Uhr Übung Öl öffnen tun tut Tusche stumm Stunde Stuhl",
  };
  std::string sVerzeichnis = Verzeichnis();
  for (const char *szListe : rgszListen) {
    SCOPED_TRACE(szListe);
    std::string sEingabe = sVerzeichnis + "/eingabe.txt";
    std::string sText = szListe;
    for (char &ch : sText) ch = ch == ' ' ? '\n' : ch;
    std::ofstream(sEingabe, std::ios::binary) << sText << "\n";
    bool fEindeutig = true;
    // Every word of the list comes back in its place (the counts being
    // equal, none missing means none invented).
    EXPECT_EQ(PruefeRundreise(sVerzeichnis, sEingabe, "--utf8", &fEindeutig), 0);
    EXPECT_FALSE(fEindeutig) << "the file reads one way: nothing to choose";
  }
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

namespace {

// Letter code to its lower-case and capital character (0: none).
const unsigned char kKlein[32] = {0,   'a', 'b', 'c', 'd', 'e',  'f',  'g',  'h',  'i', 'j',
                                  'k', 'l', 'm', 'n', 'o', 'p',  'q',  'r',  's',  't', 'u',
                                  'v', 'w', 'x', 'y', 'z', 0x84, 0x94, 0x81, 0xE1, '\''};
const unsigned char kGross[32] = {0,   'A', 'B', 'C', 'D', 'E',  'F',  'G',  'H', 'I', 'J',
                                  'K', 'L', 'M', 'N', 'O', 'P',  'Q',  'R',  'S', 'T', 'U',
                                  'V', 'W', 'X', 'Y', 'Z', 0x8E, 0x99, 0x9A, 0,   0};

// A sorted list of nWoerter distinct words in code page 437, as the builder
// takes it. Spread: the first five letters count up over all their
// combinations with German endings behind, as the benchmark's lists are
// made. Dense: group pairs and letters mostly t, u, ö and ü, which are also
// the Flag bytes of prefix 2 and 3, with a capital now and then.
std::string ErzeugeListe(size_t nWoerter, bool fDicht, unsigned nSaat) {
  std::map<std::string, std::string> woerter;  // by codes
  if (!fDicht) {
    const char *const rgszEndung[] = {"", "en", "er", "ung", "lich", "keit", "chen", "ungen"};
    const long nRaum = 31L * 31 * 31 * 31 * 31;
    const long nSchritt = nRaum / static_cast<long>(nWoerter);
    std::string sText;
    for (long i = 0; i < static_cast<long>(nWoerter); ++i) {
      long v = i * nSchritt;
      int rgn[5];
      for (int k = 4; k >= 0; --k) {
        rgn[k] = static_cast<int>(v % 31) + 1;
        v /= 31;
      }
      sText +=
          static_cast<char>(i % 3 == 0 && kGross[rgn[0]] != 0 ? kGross[rgn[0]] : kKlein[rgn[0]]);
      for (int k = 1; k < 5; ++k) sText += static_cast<char>(kKlein[rgn[k]]);
      sText += rgszEndung[i % 8];
      sText += '\n';
    }
    return sText;
  }
  const unsigned char rgDicht[] = {20, 21, 28, 29};
  std::mt19937 zufall(nSaat);
  while (woerter.size() < nWoerter) {
    std::string sCodes;
    sCodes += static_cast<char>(rgDicht[zufall() % 4]);
    sCodes += static_cast<char>(zufall() % 4 != 0 ? rgDicht[zufall() % 4] : 1 + zufall() % 31);
    size_t nLaenge = 2 + zufall() % 10;
    if (zufall() % 50 == 0)
      nLaenge = 20 + zufall() % 13;
    while (sCodes.size() < nLaenge)
      sCodes += static_cast<char>(zufall() % 3 != 0 ? rgDicht[zufall() % 4] : 1 + zufall() % 31);
    std::string sWort;
    for (size_t i = 0; i < sCodes.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(sCodes[i]);
      sWort +=
          static_cast<char>(i == 0 && kGross[c] != 0 && zufall() % 4 == 0 ? kGross[c] : kKlein[c]);
    }
    woerter.emplace(sCodes, sWort);
  }
  std::string sText;
  for (const auto &[sCodes, sWort] : woerter) sText += sWort + "\n";
  return sText;
}

// Every file the builder makes is sound, whatever the size of its list and
// however many of its bytes could be Flag bytes or letters: 20,000 and
// 50,000 words, where a search over cuttings once found false violations,
// are among them. Larger lists, up to four million words, run against the
// release build in bench/lesen.sh, to keep this test short under the
// sanitizers.
TEST(Rundreise, GeneratedListsOfEverySizeAreSound) {
  struct Groesse {
    size_t nWoerter;
    bool fDicht;
  } groessen[] = {{3, true},     {12, true},     {60, true},    {400, true},
                  {3000, true},  {20000, true},  {3, false},    {50, false},
                  {1000, false}, {20000, false}, {50000, false}};
  std::string sVerzeichnis = Verzeichnis();
  std::string sListe = sVerzeichnis + "/erzeugt.txt";
  for (const Groesse &gr : groessen) {
    SCOPED_TRACE(std::to_string(gr.nWoerter) + (gr.fDicht ? " dicht" : " verteilt"));
    std::ofstream(sListe, std::ios::binary)
        << ErzeugeListe(gr.nWoerter, gr.fDicht, static_cast<unsigned>(gr.nWoerter));
    bool fEindeutig = false;
    PruefeListe(sVerzeichnis, sListe, &fEindeutig);
    if (testing::Test::HasFailure())
      break;
  }
  Fuehre("rm -rf '" + sVerzeichnis + "'");
}

// The lookup and the read-back agree on every word of the bundled sample,
// also through the program itself.
TEST(Suche, AgreesWithTheReadBackOnTheBundledSample) {
  std::string d = Verzeichnis();
  bool fEindeutig = false;
  PruefeRundreise(d, SAMPLE, "", &fEindeutig);
  std::vector<std::string> zurueck = Zeilen(Lies(d + "/zurueck.txt"));
  ASSERT_FALSE(zurueck.empty());
  std::string sWoerter;
  char szUtf8[100];
  for (const std::string &s : zurueck) {
    Cp437NachUtf8(s.c_str(), szUtf8, sizeof szUtf8 - 1);
    std::string sWort = szUtf8;
    for (size_t i = sWort.find('\''); i != std::string::npos; i = sWort.find('\'', i + 4))
      sWort.replace(i, 1, "'\\''");
    sWoerter += " '" + sWort + "'";
  }
  int nStatus = -1;
  std::string sAus =
      Ausgabe(d, "'" WBLESEN "' --suche" + sWoerter + " '" + d + "/deutsch.wb'", &nStatus);
  EXPECT_EQ(nStatus, 0) << sAus;
  std::vector<std::string> antworten = Zeilen(sAus);
  ASSERT_EQ(antworten.size(), zurueck.size());
  for (const std::string &s : antworten) EXPECT_NE(s.find(": enthalten"), std::string::npos) << s;
  Fuehre("rm -rf '" + d + "'");
}

// A small German text with known mistakes: each word the dictionary lacks
// once per line with its line, exit 1; the corrected text gives nothing.
TEST(Programme, TextCheckNamesTheWordsTheDictionaryLacks) {
  std::string d = Verzeichnis();
  std::ofstream(d + "/liste.txt", std::ios::binary)
      << "Abend\nam\nauf\nBaum\nder\ndie\nHaus\nist\nschön\nsteht\nT\xC3\xBCr\nund\n";
  std::ofstream(d + "/wbl.txt", std::ios::binary) << "";
  EXPECT_EQ(Fuehre("'" WBLISTE "' '" + d + "/liste.txt' '" + d + "/wbl.txt' >/dev/null"), 0);
  Baue(d, d + "/wbl.txt");
  std::ofstream(d + "/text.txt", std::ios::binary)
      << "\xEF\xBB\xBF"
         "Die Haus-T\xC3\xBCr ist sch\xC3\xB6n. Der Baum steht.\n"
         "Am Abend steht der Baumm auf dem Dach, der Baumm!\n"
         "Das haus ist sch\xC3\xB6hn und HAUS ist 'Haus'.\n";
  int nStatus = -1;
  std::string s =
      Ausgabe(d, "'" WBLESEN "' --text '" + d + "/text.txt' '" + d + "/deutsch.wb'", &nStatus);
  EXPECT_EQ(nStatus, 1);
  EXPECT_EQ(s,
            "Zeile 2: Baumm -> Baum, Bam\n"
            "Zeile 2: dem -> der, die\n"
            "Zeile 2: Dach\n"
            "Zeile 3: Das -> Has\n"
            "Zeile 3: haus -> Haus, Has, Ha\n"
            "Zeile 3: sch\xC3\xB6hn -> sch\xC3\xB6n, schn\n");
  s = Ausgabe(d,
              "'" WBLESEN "' --text --ohne-vorschlaege '" + d + "/text.txt' '" + d + "/deutsch.wb'",
              &nStatus);
  EXPECT_EQ(nStatus, 1);
  EXPECT_EQ(s,
            "Zeile 2: Baumm\n"
            "Zeile 2: dem\n"
            "Zeile 2: Dach\n"
            "Zeile 3: Das\n"
            "Zeile 3: haus\n"
            "Zeile 3: sch\xC3\xB6hn\n");
  std::ofstream(d + "/gut.txt", std::ios::binary) << "Die Haus-T\xC3\xBCr ist sch\xC3\xB6n.\n";
  s = Ausgabe(d, "'" WBLESEN "' --text '" + d + "/gut.txt' '" + d + "/deutsch.wb'", &nStatus);
  EXPECT_EQ(nStatus, 0) << s;
  EXPECT_EQ(s, "");
  Ausgabe(d, "'" WBLESEN "' --text '" + d + "/fehlt.txt' '" + d + "/deutsch.wb'", &nStatus);
  EXPECT_EQ(nStatus, 2);
  Fuehre("rm -rf '" + d + "'");
}

// No word of the list is ever flagged: every word of it that a dictionary
// can hold, in the list's case, passes the spell check and the lookup, from
// the very file the builder makes of it, whichever way its groups read.
// Also counts the words that the other readings of ambiguous groups add.
void PruefeListenwoerter(const char *szListe, bool fUtf8) {
  std::string d = Verzeichnis();
  ASSERT_EQ(Fuehre("'" WBLISTE "' '" + std::string(szListe) + "' '" + d + "/liste.txt' >/dev/null"),
            0);
  Baue(d, d + "/liste.txt");
  std::vector<std::string> woerter;
  std::set<std::string> codes;
  for (std::string z : Zeilen(Lies(szListe))) {
    if (!z.empty() && z.back() == '\r')
      z.pop_back();
    if (!fUtf8) {
      char szUtf8[200];
      if (Cp437NachUtf8(z.c_str(), szUtf8, sizeof szUtf8 - 1) < 0)
        continue;
      z = szUtf8;
    }
    Wortform form;
    if (!FormVonUtf8(z.data(), z.size(), &form) || form.n < 2 || form.n > kMaxCodes ||
        memchr(form.rgCodes, kFormStrich, static_cast<size_t>(form.n)) != nullptr)
      continue;  // wbliste drops it: no dictionary holds it
    woerter.push_back(z);
    codes.insert(std::string(reinterpret_cast<const char *>(form.rgCodes), form.n));
  }
  ASSERT_GT(woerter.size(), 100u);
  std::string sText;
  for (const std::string &w : woerter) sText += w + "\n";
  std::ofstream(d + "/woerter.txt", std::ios::binary) << sText;
  int nStatus = -1;
  std::string sAus = Ausgabe(
      d, "'" WBLESEN "' --text --ohne-vorschlaege '" + d + "/woerter.txt' '" + d + "/deutsch.wb'",
      &nStatus);
  EXPECT_EQ(nStatus, 0);
  EXPECT_EQ(sAus.substr(0, 2000), "");
  // The lookup, word by word, as --suche answers.
  Dateiabbild a;
  ASSERT_EQ(OeffneAbbild((d + "/deutsch.wb").c_str(), kMaxWoerterbuch, kMaxStrom, &a),
            kAbbildOffen);
  static Wortbestand bestand;
  OeffneWortbestand(&bestand, a.p, a.cb, LiesGruppenWoerter);
  long nFehlt = 0;
  for (const std::string &w : woerter) {
    bool fUnsicher = false;
    if (SucheEintrag(&bestand, w.c_str(), &fUnsicher) != kSucheEnthalten && ++nFehlt <= 20)
      ADD_FAILURE() << w;
  }
  EXPECT_EQ(nFehlt, 0);
  LadeAlleGruppen(&bestand);
  EXPECT_FALSE(bestand.fFehler);
  EXPECT_GE(bestand.nWoerter, codes.size());
  long nMehr = static_cast<long>(bestand.nWoerter) - static_cast<long>(codes.size());
  ::testing::Test::RecordProperty("woerter_anderer_lesarten", static_cast<int>(nMehr));
  printf("%s: %zu Wörter der Liste, %ld weitere aus anderen Lesarten\n", szListe, codes.size(),
         nMehr);
  SchliesseAbbild(&a);
  Fuehre("rm -rf '" + d + "'");
}

TEST(Rechtschreibung, NoWordOfTheBundledSampleIsFlagged) {
  PruefeListenwoerter(SAMPLE, false);
}

TEST(Rechtschreibung, NoWordOfDebiansGermanListIsFlagged) {
  struct stat st;
  if (stat(NGERMAN, &st) != 0)
    GTEST_SKIP() << NGERMAN " fehlt (Paket wngerman)";
  PruefeListenwoerter(NGERMAN, true);
}

}  // namespace

// The test's name says which list it is.
void PrintTo(const DichteListe &liste, std::ostream *pAus) {
  *pAus << liste.sName;
}

namespace {

// The header's word count set to n: 8 digits at offset 24.
std::string MitWortzahl(std::string sDatei, int64_t n) {
  char sz[16];
  snprintf(sz, sizeof sz, "%08lld", static_cast<long long>(n));
  sDatei.replace(24, 8, sz, 8);
  return sDatei;
}

// The hardest lists (dichte_gruppen.h), one test each: dense pairs, pairs
// of the letters that are also Flag bytes, of ß and the apostrophe, every
// short word over t, u, ö, ü and e, ladders of prefixes and long tails of
// t, u, ö and ü. Each goes the whole way through the programs, and then
// with the header's count moved to the least, a middle and the greatest
// count some reading reaches (sound: the read-back has that many words and
// builds the very same file again) and to one beside them (broken).
class DichteFamilie : public testing::TestWithParam<DichteListe> {};

TEST_P(DichteFamilie, ReadsBackThroughTheProgramsWithEveryHeaderCount) {
  const DichteListe &liste = GetParam();
  const std::string d = Verzeichnis();
  const std::string sText = ListenText(liste);
  std::ofstream(d + "/eingabe.txt", std::ios::binary) << sText;
  bool fEindeutig = false;
  PruefeRundreise(d, d + "/eingabe.txt", "--cp437", &fEindeutig);
  // The list is in the builder's form already: wbliste keeps it as it is.
  EXPECT_TRUE(Lies(d + "/liste.txt") == sText);
  const std::string sDatei = Baue(d, d + "/liste.txt");
  int64_t nMin = 0, nMitte = 0, nMax = 0;
  ASSERT_TRUE(Wortzahlspanne(reinterpret_cast<const unsigned char *>(sDatei.data()), sDatei.size(),
                             &nMin, &nMitte, &nMax));
  const int64_t nListe = static_cast<int64_t>(liste.woerter.size());
  printf("%s: %lld Wörter, Lesarten mit %lld bis %lld Wörtern, %s\n", liste.sName.c_str(),
         static_cast<long long>(nListe), static_cast<long long>(nMin), static_cast<long long>(nMax),
         fEindeutig ? "eindeutig" : "mehrdeutig");
  EXPECT_LE(nMin, nListe);
  EXPECT_GE(nMax, nListe);
  EXPECT_LE(nMin, nMitte);
  EXPECT_LE(nMitte, nMax);
  // Every family is hard: its readings have other counts than the list.
  EXPECT_LT(nMin, nMax);
  struct Zahl {
    int64_t n;
    int nStatus;
  } zahlen[] = {{nMin, 0}, {nMitte, 0}, {nMax, 0}, {nMin - 1, 1}, {nMax + 1, 1}};
  for (const Zahl &z : zahlen) {
    if (z.n < 0 || (z.nStatus == 0 && z.n == nListe))
      continue;
    SCOPED_TRACE("Wortzahl " + std::to_string(z.n));
    const std::string sGeaendert = MitWortzahl(sDatei, z.n);
    std::ofstream(d + "/zahl.wb", std::ios::binary) << sGeaendert;
    int nStatus = -1;
    std::string sAus = Ausgabe(d, "'" WBLESEN "' --pruefen '" + d + "/zahl.wb'", &nStatus);
    EXPECT_EQ(nStatus, z.nStatus) << sAus;
    if (z.nStatus != 0) {
      EXPECT_NE(sAus.find("passt zu keiner Lesart"), std::string::npos) << sAus;
    }
    nStatus =
        Fuehre("'" WBLESEN "' '" + d + "/zahl.wb' > '" + d + "/zurueck-zahl.txt' 2>/dev/null");
    EXPECT_EQ(nStatus, z.nStatus);
    const std::vector<std::string> zurueck = Zeilen(Lies(d + "/zurueck-zahl.txt"));
    if (z.nStatus != 0) {
      EXPECT_TRUE(zurueck.empty());
      continue;
    }
    EXPECT_EQ(static_cast<int64_t>(zurueck.size()), z.n);
    ErwarteGleicheDatei(sGeaendert, Baue(d, d + "/zurueck-zahl.txt"));
  }
  Fuehre("rm -rf '" + d + "'");
}

// The hardest tails with more letters behind the pair: 14,641 words the
// builder takes (a, b, then every four letters of a to k, then 26 of t, u,
// ö and ü) in one group of 415,681 bytes, whose search makes nine million
// steps, nearly all into states that lead nowhere. It is decided sound,
// and the read-back gives the list back and builds the same file.
TEST(Rundreise, TheLongTailsOfTheHardestGroupsAreDecided) {
  const std::string d = Verzeichnis();
  const std::string sListe = ListenText(Schwaenze(1, 2, 11, 4, 26, 1));
  std::ofstream(d + "/liste.txt", std::ios::binary) << sListe;
  const std::string sDatei = Baue(d, d + "/liste.txt");
  EXPECT_EQ(sDatei.size(), 415681u);
  int nStatus = -1;
  std::string sAus = Ausgabe(d, "'" WBLESEN "' --pruefen '" + d + "/deutsch.wb'", &nStatus);
  EXPECT_EQ(nStatus, 0) << sAus;
  nStatus = Fuehre("'" WBLESEN "' '" + d + "/deutsch.wb' > '" + d + "/zurueck.txt' 2>/dev/null");
  EXPECT_EQ(nStatus, 0);
  std::vector<std::string> zurueck = Zeilen(Lies(d + "/zurueck.txt"));
  std::vector<std::string> liste = Zeilen(sListe);
  std::sort(zurueck.begin(), zurueck.end());
  std::sort(liste.begin(), liste.end());
  EXPECT_TRUE(zurueck == liste);
  ErwarteGleicheDatei(sDatei, Baue(d, d + "/zurueck.txt"));
  Fuehre("rm -rf '" + d + "'");
}

INSTANTIATE_TEST_SUITE_P(Rundreise, DichteFamilie, testing::ValuesIn(DichteFamilien()),
                         [](const testing::TestParamInfo<DichteListe> &p) {
                           std::string s = p.param.sName;
                           for (char &ch : s) ch = ch == '-' ? '_' : ch;
                           return s;
                         });

}  // namespace
