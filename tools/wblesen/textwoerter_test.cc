#include "textwoerter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Gefunden {
  int64_t lZeile;
  std::string sWort;
  bool operator==(const Gefunden &) const = default;
};

std::vector<Gefunden> Zerlege(const std::string &sText) {
  std::vector<Gefunden> v;
  Textzerleger z{[](void *p, int64_t lZeile, const Zeilenwort &wort) {
                   static_cast<std::vector<Gefunden> *>(p)->push_back(
                       {lZeile, std::string(wort.szWort, wort.cb)});
                 },
                 nullptr, &v};
  ZerlegeText(reinterpret_cast<const unsigned char *>(sText.data()), sText.size(), z);
  return v;
}

TEST(ZerlegeText, SplitsGermanTextIntoWords) {
  struct Fall {
    std::string sText;
    std::vector<Gefunden> erwartet;
  } faelle[] = {
      {"Der Bär, 3 Äpfel.", {{1, "Der"}, {1, "Bär"}, {1, "Äpfel"}}},
      // A hyphenated word is one word; a joining hyphen stays with its word.
      {"Haus-Tür, E-Mail-Adresse; Ein- und Ausgabe",
       {{1, "Haus-Tür"}, {1, "E-Mail-Adresse"}, {1, "Ein-"}, {1, "und"}, {1, "Ausgabe"}}},
      {"Ein-/Ausgabe und/oder Textverarbeitungs- (und)",
       {{1, "Ein-"},
        {1, "Ausgabe"},
        {1, "und"},
        {1, "oder"},
        {1, "Textverarbeitungs-"},
        {1, "und"}}},
      // The apostrophe inside a word belongs to it, at its ends it quotes.
      {"geht's 'Haus' geht’s „Tür“ «Tor»",
       {{1, "geht's"}, {1, "Haus"}, {1, "geht’s"}, {1, "Tür"}, {1, "Tor"}}},
      // Behind a word no single quotation mark opened, it leaves letters out.
      {"hab' Hans' Haus. ‘Tor’ 'Tür'",
       {{1, "hab'"}, {1, "Hans'"}, {1, "Haus"}, {1, "Tor"}, {1, "Tür"}}},
      // One letter is no dictionary word.
      {"a ab - x", {{1, "ab"}}},
      // Not words: options, paths, URLs, addresses, identifiers, file names,
      // abbreviations with inner dots; what stands around them goes with them.
      {"mit -f oder --all, siehe /usr/lib/x und ~/.bashrc (https://www.example.org/a).",
       {{1, "mit"}, {1, "oder"}, {1, "siehe"}, {1, "und"}}},
      {"an <user@example.org> per usr/lib/x, foo_bar, x86 und mp3, z.B. datei.txt gut",
       {{1, "an"}, {1, "per"}, {1, "und"}, {1, "gut"}}},
      {"C++ und $HOME, a=b, std::string, ISO-8859-1 sind keine",
       {{1, "und"}, {1, "sind"}, {1, "keine"}}},
      {"Ende. Satz... neu", {{1, "Ende"}, {1, "Satz"}, {1, "neu"}}},
      {"", {}},
  };
  for (const Fall &f : faelle) EXPECT_EQ(Zerlege(f.sText), f.erwartet) << f.sText;
}

// Every line end in use ends a line, each once.
TEST(ZerlegeText, CountsEveryKindOfLineEnd) {
  std::string s =
      "eins\nzwei\r\ndrei\rvier\xC2\x85"
      "f\xC3\xBC"
      "nf\xE2\x80\xA8sechs\xE2\x80\xA9sieben\r\n\r\nneun";
  std::vector<Gefunden> erwartet = {{1, "eins"}, {2, "zwei"},  {3, "drei"},   {4, "vier"},
                                    {5, "fünf"}, {6, "sechs"}, {7, "sieben"}, {9, "neun"}};
  EXPECT_EQ(Zerlege(s), erwartet);
  // A byte-order mark is no part of the first word.
  EXPECT_EQ(Zerlege("\xEF\xBB\xBFHaus"), (std::vector<Gefunden>{{1, "Haus"}}));
}

// Decomposed letters come out composed; the offsets are those of the line as
// it was given, in bytes and in characters.
TEST(ZerlegeZeile, ComposesLettersAndKeepsOffsetsInTheOriginal) {
  struct Wort {
    std::string sWort;
    size_t nByte, cbZeile, nZeichen, nZeichenZeile;
    bool fAbgeschnitten, fBindestrich;
    bool operator==(const Wort &) const = default;
  };
  auto zerlege = [](const std::string &s, size_t *pnUngueltig, size_t *pnErstes) {
    std::vector<Wort> v;
    *pnUngueltig = ZerlegeZeile(
        reinterpret_cast<const unsigned char *>(s.data()), s.size(),
        [](void *p, const Zeilenwort &w) {
          static_cast<std::vector<Wort> *>(p)->push_back({std::string(w.szWort, w.cb), w.nByte,
                                                          w.cbZeile, w.nZeichen, w.nZeichenZeile,
                                                          w.fAbgeschnitten, w.fBindestrich});
        },
        &v, pnErstes);
    return v;
  };
  size_t nUngueltig = 0, nErstes = 0;
  // M u + U+0308 l l: "Müll" of 6 bytes, 5 characters; É from E + U+0301.
  std::vector<Wort> v = zerlege("Der Mu\xCC\x88ll, E\xCC\x81t\xC3\xA9 Ein-", &nUngueltig, &nErstes);
  std::vector<Wort> erwartet = {{"Der", 0, 3, 0, 3, false, false},
                                {"Müll", 4, 6, 4, 5, false, false},
                                {"Été", 12, 6, 11, 4, false, false},
                                {"Ein-", 19, 4, 16, 4, false, true}};
  EXPECT_EQ(v, erwartet);
  EXPECT_EQ(nUngueltig, 0u);
  EXPECT_EQ(nErstes, 23u);
  // A byte that is not UTF-8 keeps its word whole, stands in it as U+FFFD,
  // and is counted with where the first stands.
  v = zerlege("ab W\xF6rter und \xFF", &nUngueltig, &nErstes);
  erwartet = {{"ab", 0, 2, 0, 2, false, false},
              {"W\xEF\xBF\xBDrter", 3, 6, 3, 6, false, false},
              {"und", 10, 3, 10, 3, false, false}};
  EXPECT_EQ(v, erwartet);
  EXPECT_EQ(nUngueltig, 2u);
  EXPECT_EQ(nErstes, 4u);
  // A word longer than is kept: cut, and marked, its whole extent given.
  std::string sLang(300, 'a');
  v = zerlege("x " + sLang + " y", &nUngueltig, &nErstes);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].sWort, std::string(kMaxTextwort, 'a'));
  EXPECT_TRUE(v[0].fAbgeschnitten);
  EXPECT_EQ(v[0].cbZeile, 300u);
  EXPECT_EQ(v[0].nZeichenZeile, 300u);
  // A soft hyphen is no part of the word.
  v = zerlege(
      "Sil\xC2\xAD"
      "be",
      &nUngueltig, &nErstes);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].sWort, "Silbe");
  EXPECT_EQ(v[0].cbZeile, 7u);
}

TEST(FindeZeilenende, NamesTheLengthOfEachEnd) {
  struct Fall {
    std::string s;
    size_t nLaenge, cbEnde;
  } faelle[] = {
      {"ab\ncd", 2, 1},
      {"ab\r\ncd", 2, 2},
      {"ab\rcd", 2, 1},
      {"ab\xC2\x85", 2, 2},
      {"ab\xE2\x80\xA8x", 2, 3},
      {"ab\xE2\x80\xA9", 2, 3},
      {"abc", 3, 0},
      {"ab\r", 2, 1},
      {"\xC2", 1, 0},
  };
  for (const Fall &f : faelle) {
    size_t cbEnde = 99;
    EXPECT_EQ(
        FindeZeilenende(reinterpret_cast<const unsigned char *>(f.s.data()), f.s.size(), &cbEnde),
        f.nLaenge)
        << f.s;
    EXPECT_EQ(cbEnde, f.cbEnde) << f.s;
  }
}

}  // namespace
