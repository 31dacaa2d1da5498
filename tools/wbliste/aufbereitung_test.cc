#include "aufbereitung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "zeilenleser.h"

namespace {

struct Ergebnis {
  AufbereitungsErgebnis ergebnis;
  Aufbereitung a;
  std::string sVerworfen;  // what --verworfen writes
};

std::vector<std::string> Woerter(const Aufbereitung &a) {
  std::vector<std::string> v;
  char szWort[kMaxCodes + 1];
  for (const ListenWort &w : a.woerter) {
    WortText(w, szWort);
    v.emplace_back(szWort);
  }
  return v;
}

// Prepares the list from fp, the dropped lines kept and written out.
void BereiteAus(FILE *fp, Kodierung kodierung, Ergebnis *pErg) {
  pErg->a = {};
  pErg->ergebnis = BereiteListeAuf(fp, kodierung, true, &pErg->a);
  char *p = nullptr;
  size_t cb = 0;
  FILE *fpAus = open_memstream(&p, &cb);
  ASSERT_NE(fpAus, nullptr);
  if (pErg->ergebnis == kAufbereitet) {
    EXPECT_TRUE(SchreibeVerworfene(&pErg->a, fpAus));
  }
  fclose(fpAus);
  pErg->sVerworfen.assign(p, cb);
  free(p);
  BeendeAufbereitung(&pErg->a);
}

Ergebnis Bereite(const std::string &sEingabe, Kodierung kodierung = kKodierungErkennen) {
  Ergebnis erg;
  std::string s = sEingabe;
  FILE *fp = s.empty() ? fopen("/dev/null", "rb") : fmemopen(s.data(), s.size(), "rb");
  EXPECT_NE(fp, nullptr);
  BereiteAus(fp, kodierung, &erg);
  fclose(fp);
  return erg;
}

TEST(BereiteListeAuf, SortsInTheBuildersCollation) {
  // a..z, then ä ö ü ß and the apostrophe; case does not count; a word
  // comes before its longer forms.
  Ergebnis e = Bereite(
      "\xC3\x84pfel\nZweig\nB\xC3\xA4r\nBas\nbar\nHausbau\nHaus\nstra\xC3\x9F"
      "e\nstrasse\no'\n");
  std::vector<std::string> erwartet = {"bar",
                                       "Bas",
                                       "B\x84r",
                                       "Haus",
                                       "Hausbau",
                                       "o'",
                                       "strasse",
                                       "stra\xE1"
                                       "e",
                                       "Zweig",
                                       "\x8Epfel"};
  EXPECT_EQ(Woerter(e.a), erwartet);
  EXPECT_EQ(e.a.lGelesen, 10);
  EXPECT_EQ(e.sVerworfen, "");
}

TEST(BereiteListeAuf, DropsWhatTheBuilderCannotTakeAndCountsEachReason) {
  std::string sLang(33, 'a');
  std::string sGrenze(32, 'b');
  std::string sSehrLang(300, 'c');
  std::string sUeberPuffer(kLesePuffer + 100, 'd');
  Ergebnis e = Bereite(
      "gut\r\n"  // CR LF line end
      "\n"       // empty
      "x\n"      // too short
          + sLang + "\n" + sGrenze + "\n" + sSehrLang + "\n" + sUeberPuffer + "\r\n" +
          "Haus-T\xC3\xBCr\n"  // hyphen
          "Caf\xC3\xA9\n"      // é is in the code page, not in the alphabet
          "5\xE2\x82\xAC\n"    // euro sign is in neither
          "b\xFF\n"            // not UTF-8
          "zu\n"
          "ende",  // last line without a line end
      kKodierungUtf8);
  ASSERT_EQ(e.ergebnis, kAufbereitet);
  EXPECT_EQ(e.a.lGelesen, 13);
  EXPECT_EQ(Woerter(e.a), (std::vector<std::string>{sGrenze, "ende", "gut", "zu"}));
  EXPECT_EQ(e.a.rglVerworfen[kGrundLeer], 1);
  EXPECT_EQ(e.a.rglVerworfen[kGrundZuKurz], 1);
  EXPECT_EQ(e.a.rglVerworfen[kGrundZuLang], 3);
  EXPECT_EQ(e.a.rglVerworfen[kGrundZeichensatz], 2);
  EXPECT_EQ(e.a.rglVerworfen[kGrundCp437], 1);
  EXPECT_EQ(e.a.rglVerworfen[kGrundUtf8], 1);
  EXPECT_EQ(e.a.rglVerworfen[kGrundDoppelt], 0);
  // Dropped lines in input order with their own bytes, the longest whole.
  EXPECT_EQ(e.sVerworfen, "\nx\n" + sLang + "\n" + sSehrLang + "\n" + sUeberPuffer +
                              "\nHaus-T\xC3\xBCr\nCaf\xC3\xA9\n5\xE2\x82\xAC\nb\xFF\n");
}

TEST(BereiteListeAuf, FoldsCaseVariantsKeepingTheMostPermissiveForm) {
  struct Fall {
    std::string sEingabe;
    std::string sBehalten;
    std::string sVerworfen;
  } faelle[] = {
      {"Weg\nweg\n", "weg", "Weg\n"},
      {"weg\nWeg\n", "weg", "Weg\n"},
      {"WEG\nWeg\n", "Weg", "WEG\n"},
      {"GMBH\nGmbH\n", "GmbH", "GMBH\n"},
      {"\xC3\x9C"
       "ber\n\xC3\xBC"
       "ber\n",
       "\x81"
       "ber",
       "\xC3\x9C"
       "ber\n"},
      {"haus\nhaus\n", "haus", "haus\n"},
  };
  for (const Fall &f : faelle) {
    Ergebnis e = Bereite(f.sEingabe);
    EXPECT_EQ(Woerter(e.a), std::vector<std::string>{f.sBehalten}) << f.sEingabe;
    EXPECT_EQ(e.a.rglVerworfen[kGrundDoppelt], 1);
    EXPECT_EQ(e.sVerworfen, f.sVerworfen) << f.sEingabe;
  }
  // Variants and other dropped lines come out in input order, as they stood:
  // UTF-8 from a UTF-8 list, code page 437 from a code page 437 one.
  Ergebnis e = Bereite("x\nWeg\nhaus\n-\n\xC3\x84rger\nweg\n\xC3\xA4rger\n!\nHAUS\n");
  EXPECT_EQ(e.sVerworfen, "x\nWeg\n-\n\xC3\x84rger\n!\nHAUS\n");
  e = Bereite("x\nWeg\nhaus\n-\n\x8Erger\nweg\n\x84rger\n!\nHAUS\n");
  EXPECT_EQ(e.a.kodierung, kKodierungCp437);
  EXPECT_EQ(e.sVerworfen, "x\nWeg\n-\n\x8Erger\n!\nHAUS\n");
}

TEST(BereiteListeAuf, TellsTheEncodingByTheWholeInput) {
  std::string sVorlauf;
  for (int i = 0; i < 20000; ++i) sVorlauf += "Haus\n";  // past the first buffer
  struct Fall {
    const char *szName;
    std::string sEingabe;
    Kodierung angegeben;
    Kodierung erwartet;
    std::vector<std::string> woerter;
    long lGelesen;
  } faelle[] = {
      {"UTF-8",
       "T\xC3\xBCr\n\xC3\x84pfel\n",
       kKodierungErkennen,
       kKodierungUtf8,
       {"T\x81r", "\x8Epfel"},
       2},
      {"ASCII", "Baum\nHaus\n", kKodierungErkennen, kKodierungUtf8, {"Baum", "Haus"}, 2},
      {"code page 437",
       "T\x81r\n\x8Epfel\n",
       kKodierungErkennen,
       kKodierungCp437,
       {"T\x81r", "\x8Epfel"},
       2},
      {"code page 437 late",
       sVorlauf + "T\x81r\n",
       kKodierungErkennen,
       kKodierungCp437,
       {"Haus", "T\x81r"},
       20001},
      {"UTF-8 cut short", "Haus\n\xC3", kKodierungErkennen, kKodierungCp437, {"Haus"}, 2},
      {"byte-order mark",
       "\xEF\xBB\xBFHaus\nBaum\r\n",
       kKodierungErkennen,
       kKodierungUtf8,
       {"Baum", "Haus"},
       2},
      {"byte-order mark settles UTF-8",
       "\xEF\xBB\xBFHaus\nb\xFF\n",
       kKodierungErkennen,
       kKodierungUtf8,
       {"Haus"},
       2},
      {"byte-order mark alone",
       "\xEF\xBB\xBF\nHaus\n",
       kKodierungErkennen,
       kKodierungUtf8,
       {"Haus"},
       2},
      {"byte-order mark told UTF-8",
       "\xEF\xBB\xBFHaus\n",
       kKodierungUtf8,
       kKodierungUtf8,
       {"Haus"},
       1},
      {"byte-order mark told code page 437",
       "\xEF\xBB\xBFHaus\n",
       kKodierungCp437,
       kKodierungCp437,
       {},
       1},
      {"told UTF-8", "T\x81r\nHaus\n", kKodierungUtf8, kKodierungUtf8, {"Haus"}, 2},
      {"told code page 437", "T\xC3\xBCr\nHaus\n", kKodierungCp437, kKodierungCp437, {"Haus"}, 2},
  };
  for (const Fall &f : faelle) {
    Ergebnis e = Bereite(f.sEingabe, f.angegeben);
    ASSERT_EQ(e.ergebnis, kAufbereitet) << f.szName;
    EXPECT_EQ(e.a.kodierung, f.erwartet) << f.szName;
    EXPECT_EQ(Woerter(e.a), f.woerter) << f.szName;
    // A second start as code page 437 counts every line once.
    EXPECT_EQ(e.a.lGelesen, f.lGelesen) << f.szName;
  }
  // The mark makes no dropped line and leaves none in what was dropped.
  Ergebnis e = Bereite("\xEF\xBB\xBFx\nHaus\n");
  EXPECT_EQ(e.sVerworfen, "x\n");
  EXPECT_EQ(e.a.rglVerworfen[kGrundZuKurz], 1);
}

TEST(BereiteListeAuf, APipeIsReadOnce) {
  // UTF-8 needs one reading; code page 437 found in a pipe cannot be read
  // again, and is then not half taken as UTF-8.
  FILE *fp = popen("printf 'T\\303\\274r\\nHaus\\n'", "r");
  ASSERT_NE(fp, nullptr);
  Ergebnis e;
  BereiteAus(fp, kKodierungErkennen, &e);
  pclose(fp);
  EXPECT_EQ(e.ergebnis, kAufbereitet);
  EXPECT_EQ(Woerter(e.a), (std::vector<std::string>{"Haus", "T\x81r"}));

  fp = popen("printf 'T\\201r\\nHaus\\n'", "r");
  ASSERT_NE(fp, nullptr);
  BereiteAus(fp, kKodierungErkennen, &e);
  pclose(fp);
  EXPECT_EQ(e.ergebnis, kNichtWiederholbar);

  fp = popen("printf 'T\\201r\\nHaus\\n'", "r");
  ASSERT_NE(fp, nullptr);
  BereiteAus(fp, kKodierungCp437, &e);
  pclose(fp);
  EXPECT_EQ(e.ergebnis, kAufbereitet);
  EXPECT_EQ(Woerter(e.a), (std::vector<std::string>{"Haus", "T\x81r"}));
}

TEST(BereiteListeAuf, EmptyInputGivesAnEmptyList) {
  Ergebnis e = Bereite("");
  EXPECT_EQ(e.ergebnis, kAufbereitet);
  EXPECT_EQ(e.a.lGelesen, 0);
  EXPECT_TRUE(e.a.woerter.empty());
  EXPECT_EQ(e.a.kodierung, kKodierungUtf8);
}

}  // namespace
