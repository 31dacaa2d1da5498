#include "rechtschreibung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "wortform.h"

namespace {

// A dictionary without a file: the load function hands out the words of a
// list that begin with the group's two letters, and counts the groups read.
struct Liste {
  std::vector<Wortform> woerter;
  std::vector<bool> unsicher;  // held by only some readings of its group
  int nGeladen = 0;
};
Liste *g_pListe = nullptr;

bool LiesListe(const unsigned char *, size_t, int iEintrag, PfnWbWort pfnWort, void *pKontext) {
  ++g_pListe->nGeladen;
  for (size_t i = 0; i < g_pListe->woerter.size(); ++i) {
    const Wortform &f = g_pListe->woerter[i];
    if (IndexNummer(f.rgCodes[0], f.rgCodes[1]) != iEintrag)
      continue;
    char szWort[kWortPlatz + 1];
    CodesNachWort(f.rgCodes, f.n, f.rgfGross[0] ? 1 : 0, szWort);
    pfnWort(pKontext, WbWort{szWort, f.rgCodes, f.n, f.rgfGross[0], g_pListe->unsicher[i]});
  }
  return true;
}

class Pruefung : public ::testing::Test {
 protected:
  // A word behind ? is one that only some readings of its group hold.
  void Lade(const std::vector<std::string> &woerter) {
    liste.woerter.clear();
    liste.unsicher.clear();
    for (std::string s : woerter) {
      bool fUnsicher = s[0] == '?';
      if (fUnsicher)
        s.erase(0, 1);
      Wortform f;
      ASSERT_TRUE(FormVonUtf8(s.data(), s.size(), &f)) << s;
      liste.woerter.push_back(f);
      liste.unsicher.push_back(fUnsicher);
    }
    liste.nGeladen = 0;
    g_pListe = &liste;
    OeffneWortbestand(&bestand, nullptr, 0, LiesListe);
    OeffnePruefer(&pruefer, &bestand);
  }
  bool Richtig(const std::string &s) { return IstRichtig(&pruefer, s.data(), s.size()); }

  Liste liste;
  Wortbestand bestand;
  Pruefer pruefer;
};

TEST_F(Pruefung, CaseAsTheFileCanHoldIt) {
  Lade({"Haus", "gehen", "FreeBSD", "große", "Straße", "ab"});
  struct Fall {
    const char *sz;
    bool fRichtig;
  } faelle[] = {
      {"Haus", true},   {"haus", false},   {"HAUS", true},    {"HAus", true},     {"gehen", true},
      {"Gehen", true},  {"GEHEN", true},   {"FreeBSD", true}, {"freebsd", false}, {"Freebsd", true},
      {"GROSSE", true}, {"STRASSE", true}, {"GROSSE", true},  {"Grosse", false},  {"STRASE", false},
      {"große", true},  {"Große", true},   {"AB", true},      {"abe", false},
  };
  for (const Fall &f : faelle) EXPECT_EQ(Richtig(f.sz), f.fRichtig) << f.sz;
}

TEST_F(Pruefung, LoadsOnlyTheGroupsAskedFor) {
  Lade({"Haus", "Hund", "Tür", "Baum"});
  EXPECT_TRUE(Richtig("Haus"));
  EXPECT_TRUE(Richtig("Hund"));
  // Haus (h, a) and Hund (h, u).
  EXPECT_EQ(liste.nGeladen, 2);
  EXPECT_TRUE(Richtig("Haus"));
  EXPECT_EQ(liste.nGeladen, 2);
}

TEST_F(Pruefung, CompoundsJoinAsGermanJoins) {
  Lade({"Benutzer", "Sitzung",      "einhänge",     "Punkt",       "Versicherung", "Vertreterin",
        "Version",  "Nummer",       "Abhängigkeit", "Information", "gar",          "nicht",
        "Text",     "Verarbeitung", "freundlich",   "Sonne",       "Schein",       "Kind",
        "Buch",     "Schule",       "Tag",          "Datum",       "nach",         "Bearbeitung",
        "und",      "Haus",         "Tür",          "Mail",        "Adresse",      "Server",
        "Client",   "Modell",       "Bau",          "Ei",          "Garten",       "Ausgabe",
        "ein",      "Hund",         "Zeit"});
  struct Fall {
    const char *sz;
    bool fRichtig;
  } faelle[] = {
      {"Benutzersitzung", true},
      {"Einhängepunkt", true},
      {"Versicherungsvertreterin", true},
      {"Versicherungvertreterin", false},  // -ung takes s
      {"Versionnummer", false},            // -ion takes s
      {"Versionsnummer", true},
      {"Abhängigkeitinformation", false},  // -keit takes s
      {"Abhängigkeitsinformation", true},
      {"garnicht", false},           // particles never join
      {"benutzersitzung", false},    // a noun written small
      {"benutzerfreundlich", true},  // an adjective: small
      {"Benutzerfreundlich", true},  // at a sentence start
      {"BenutzerSitzung", false},    // a later part written with a capital
      {"BENUTZERSITZUNG", true},
      {"Sonnenschein", true},      // joint n
      {"Kinderbuch", true},        // joint er
      {"Schulbuch", true},         // the noun's final e dropped
      {"Tagesdatum", true},        // joint es
      {"Nachbearbeitung", true},   // a preposition as the first part
      {"Bearbeitungnach", false},  // never as the last
      {"Hausund", false},
      {"Hausbau", true},
      {"Eibau", false},  // a part of two letters is too short to tell
      {"Hundsss", false},
      {"Gartenhausnummer", true},    // three parts
      {"Haustürbau", false},         // a part of three letters only in a compound of two
      {"Textverarbeitungs-", true},  // a first part written apart
      {"Textverarbeitung-", false},
      {"Haus-Tür", true},
      {"E-Mail-Adresse", true},
      {"Client-Server-Modell", true},
      {"DNS-Server", true},
      {"Ein-", true},
      {"Hau-Tür", false},
      {"Haus--Tür", false},
  };
  for (const Fall &f : faelle) EXPECT_EQ(Richtig(f.sz), f.fRichtig) << f.sz;
}

// Where the one capital bit a word has in the file hides nouns (the list's
// folge, a verb form, wins over Folge) and readings add words of chance
// letters, a compound written small and a compound of short words are held
// to stricter rules.
TEST_F(Pruefung, CompoundsOfHiddenNounsAndWordsOfChanceLetters) {
  Lade({"Akt",       "?Ulle", "Jahr",      "hundert",    "rang",    "reihen",    "folge",
        "dar",       "raus",  "Benutzer",  "freundlich", "Meinung", "bildender", "weg",
        "gewischte", "aus",   "?Abendsör", "Haus",       "Text",    "fahren"});
  struct Fall {
    const char *sz;
    bool fRichtig;
  } faelle[] = {
      {"Ulle", true},      // a word of some reading is right as a word
      {"Ulleakt", false},  // but no first part of a compound when short
      {"Ullehaus", false},
      {"Hausulle", true},      // the last may be
      {"Abendsörhaus", true},  // a long one is any part
      {"Hausabendsör", true},
      {"Jahrhundert", false},        // a last part held small: with a capital only an infinitive
      {"Jahrfahren", true},          // or an adjective
      {"jahrhundert", false},        // small only with an adjective's ending
      {"benutzerfreundlich", true},  // -lich
      {"meinungsbildender", true},   // -end + er
      {"weggewischte", true},        // ge...t + e
      {"rangreihenfolge", false},    // small, of three parts
      {"Rangreihenfolge", false},    // folge: no infinitive
      {"darraus", false},            // a short first part held small: no known prefix
      {"Textakt", true},             // a short last part of two
  };
  for (const Fall &f : faelle) EXPECT_EQ(Richtig(f.sz), f.fRichtig) << f.sz;
}

// Characters outside the dictionary's alphabet: never right, never a crash.
TEST_F(Pruefung, WordsTheAlphabetCannotHoldAreWrong) {
  Lade({"Cafe", "Haus"});
  for (const char *sz : {"Café", "Łódź", "Ha\xEF\xBF\xBDus", "", "H"})
    EXPECT_FALSE(Richtig(sz)) << sz;
  std::string sLang(200, 'a');
  EXPECT_FALSE(Richtig(sLang));
}

}  // namespace

namespace {

std::vector<std::string> Vorschlaege(Pruefer *pP, const std::string &s) {
  std::vector<std::string> v;
  int n = GibVorschlaege(
      pP, s.data(), s.size(),
      [](void *p, const char *sz) { static_cast<std::vector<std::string> *>(p)->push_back(sz); },
      &v);
  EXPECT_EQ(n, static_cast<int>(v.size()));
  return v;
}

// The right word first for each kind of error German writers make, and
// every suggestion one the checker accepts (a word pair: each of its words).
TEST_F(Pruefung, SuggestsTheRightWordFirstForTypicalErrors) {
  Lade({"Version", "Nummer",   "Straße",  "Haus",   "Häuser", "gar", "nicht",       "Kommunikation",
        "Adresse", "Benutzer", "Sitzung", "Mutter", "Öl",     "Fuß", "Stadt",       "offen",
        "schön",   "Garten",   "Strafe",  "Hase",   "Maus",   "aus", "Rückgabewert"});
  struct Fall {
    const char *szFalsch;
    const char *szRichtig;
  } faelle[] = {
      {"Versionnummer", "Versionsnummer"},    // a joint left out
      {"Strasse", "Straße"},                  // ss for ß
      {"STRASSE", "STRASSE"},                 // right as it is: nothing to suggest
      {"Haeuser", "Häuser"},                  // ae for ä
      {"haus", "Haus"},                       // a noun written small
      {"Hasu", "Haus"},                       // two letters swapped
      {"Komunikation", "Kommunikation"},      // a doubled consonant written once
      {"Addresse", "Adresse"},                // a consonant doubled
      {"Benutzersizung", "Benutzersitzung"},  // a letter left out, in a compound
      {"Hauser", "Häuser"},                   // the dots left out
      {"schoen", "schön"},
      {"Gartn", "Garten"},
      {"garnicht", "gar nicht"},         // two words written as one
      {"rÜCKGABEWERT", "RÜCKGABEWERT"},  // capitals with a slip of the shift key
  };
  for (const Fall &f : faelle) {
    std::vector<std::string> v = Vorschlaege(&pruefer, f.szFalsch);
    if (Richtig(f.szFalsch)) {
      EXPECT_STREQ(f.szFalsch, f.szRichtig);
      continue;
    }
    ASSERT_FALSE(v.empty()) << f.szFalsch;
    EXPECT_EQ(v[0], f.szRichtig) << f.szFalsch;
    EXPECT_LE(v.size(), static_cast<size_t>(kMaxVorschlaege));
    for (const std::string &s : v) {
      size_t nLeer = s.find(' ');
      if (nLeer == std::string::npos) {
        EXPECT_TRUE(Richtig(s)) << f.szFalsch << " -> " << s;
      } else {
        EXPECT_TRUE(Richtig(s.substr(0, nLeer)) && Richtig(s.substr(nLeer + 1)))
            << f.szFalsch << " -> " << s;
      }
      EXPECT_EQ(std::count(v.begin(), v.end(), s), 1) << s;
    }
  }
}

}  // namespace
