#include "textwoerter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Gefunden {
  int64_t lZeile;
  std::string sUtf8;
  std::string sCp437;
  bool operator==(const Gefunden &) const = default;
};

std::vector<Gefunden> Zerlege(const char *szText) {
  std::vector<Gefunden> v;
  ZerlegeText(
      reinterpret_cast<const unsigned char *>(szText), strlen(szText),
      [](void *p, int64_t lZeile, const char *szUtf8, const char *szCp437) {
        static_cast<std::vector<Gefunden> *>(p)->push_back({lZeile, szUtf8, szCp437});
      },
      &v);
  return v;
}

TEST(ZerlegeText, SplitsGermanTextIntoWords) {
  struct Fall {
    const char *szText;
    std::vector<Gefunden> erwartet;
  } faelle[] = {
      {"Der Bär, 3 Äpfel.",
       {{1, "Der", "Der"},
        {1, "Bär", "B\x84r"},
        {1, "Äpfel",
         "\x8E"
         "pfel"}}},
      // A hyphenated compound part by part; a line break counts lines.
      {"Haus-Tür\nund\r\nStraße",
       {{1, "Haus", "Haus"},
        {1, "Tür", "T\x81r"},
        {2, "und", "und"},
        {3, "Straße",
         "Stra\xE1"
         "e"}}},
      // The apostrophe inside a word belongs to it, at its ends it quotes.
      {"geht's 'Haus' geht’s",
       {{1, "geht's", "geht's"}, {1, "Haus", "Haus"}, {1, "geht’s", "geht's"}}},
      // One letter is no dictionary word; z.B. gives none.
      {"z.B. a ab", {{1, "ab", "ab"}}},
      // A letter outside code page 437 keeps the word whole but unmatched.
      {"Café Łódź", {{1, "Café", "Caf\x82"}, {1, "Łódź", ""}}},
      // Longer than a dictionary's words can be.
      {"Donaudampfschifffahrtsgesellschaftskapitän",
       {{1, "Donaudampfschifffahrtsgesellschaftskapitän", ""}}},
      // Bytes that are not UTF-8 stand between words.
      {"ab\xFF"
       "cd",
       {{1, "ab", "ab"}, {1, "cd", "cd"}}},
      {"", {}},
  };
  for (const Fall &f : faelle) EXPECT_EQ(Zerlege(f.szText), f.erwartet) << f.szText;
}

}  // namespace
