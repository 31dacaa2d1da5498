/*
 * Checks the header block in memory, without any file: the text part byte for byte, the place of
 * Index entries and their byte order.
 */
#include "dateiheader.h"

#include <string>

#include "gtest/gtest.h"

namespace {

// The length is given because no zero byte ends the text header.
std::string Text() {
  return std::string(reinterpret_cast<const char *>(Dateiheader), 164);
}

TEST(Dateiheader, TextHeaderLayout) {
  DateiheaderZuruecksetzen();
  Ortszeit zeit = {12, 3, 1991, 9, 41};
  BaueTextheader(&zeit);
  EXPECT_EQ(Text(),
            "QX0104 12.03.91 09:41 01        \r\n"
            "Deutsches W\x94rterbuch (Demo)   \r\n"
            "(C) 2026 Quillo-Werkstatt     \r\n"
            "Autor: Quillo-Werkstatt       \r\n"
            "Alle Rechte vorbehalten       \r\n"
            "\x1a\x1a");
  // Building the text must leave the reserved bytes and the Index alone.
  for (int i = 164; i < kDateiheaderGroesse; ++i) ASSERT_EQ(Dateiheader[i], 0) << i;
}

TEST(Dateiheader, DateKeepsTwoDigitsOfTheYear) {
  struct Fall {
    Ortszeit zeit;
    const char *text;
  };
  const Fall faelle[] = {
      {{21, 12, 2024, 23, 5}, "21.12.24 23:05"},
      {{1, 1, 2000, 0, 0}, "01.01.00 00:00"},
      {{31, 12, 1999, 23, 59}, "31.12.99 23:59"},
      {{9, 7, 2105, 8, 30}, "09.07.05 08:30"},
  };
  for (const Fall &fall : faelle) {
    BaueTextheader(&fall.zeit);
    // Bytes 6 to 23: a blank, the date, a blank, the time, a blank and the number. The year 2105
    // must give 05.
    EXPECT_EQ(Text().substr(6, 18), std::string(" ") + fall.text + " 01");
  }
}

TEST(Dateiheader, IndexEntryOfFirstTwoCodes) {
  struct Fall {
    unsigned char codes[3];
    int nEintrag;
  };
  // Codes 31 and 31 give 30 * 32 + 30 = 990, the highest entry in reach.
  const Fall faelle[] = {
      {{1, 1, 0}, 0},    {{1, 2, 0}, 1},     {{2, 1, 0}, 32},
      {{26, 5, 0}, 804}, {{31, 19, 0}, 978}, {{31, 31, 0}, 990},
  };
  for (const Fall &fall : faelle) {
    EXPECT_EQ(IndexEintrag(fall.codes) - Dateiheader, 172 + 4 * fall.nEintrag);
  }
}

TEST(Dateiheader, IndexValuesAreLittleEndian) {
  DateiheaderZuruecksetzen();
  unsigned char codes[] = {26, 5, 0};
  unsigned char *p = IndexEintrag(codes);
  SetzeIndexWert(p, 0x04030201u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(p), 4), "\x01\x02\x03\x04");
  EXPECT_EQ(IndexWert(p), 0x04030201u);
  // All bits set must come back unchanged, without a sign creeping in.
  SetzeIndexWert(p, 0xFFFFFFFFu);
  EXPECT_EQ(IndexWert(p), 0xFFFFFFFFu);
  DateiheaderZuruecksetzen();
}

}  // namespace
