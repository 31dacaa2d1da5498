#include "dostext.h"

#include <cstdio>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

// Reads all lines of inhalt, cchLesen bytes a read; a read error shows as a
// line "<error>". Each line is checked against its codes on the way.
std::vector<std::string> Zeilen(const std::string &inhalt, int cchLesen) {
  FILE *fp = tmpfile();
  fwrite(inhalt.data(), 1, inhalt.size(), fp);
  rewind(fp);
  static unsigned char puffer[kDosTextPuffer];
  DosText text;
  DosTextBeginne(&text, fp, puffer, cchLesen);
  std::vector<std::string> zeilen;
  // The line before is held across every read, as the compile step holds
  // the word before, and must still read as it did.
  const char kNichts[] = "";
  Zeile vorige = {kNichts, reinterpret_cast<const unsigned char *>(kNichts), 0, 0};
  for (;;) {
    Zeile zeile;
    int n = LiesZeile(&text, &zeile, &vorige);
    if (!zeilen.empty()) {
      EXPECT_EQ(std::string(vorige.pText, static_cast<size_t>(vorige.cch)), zeilen.back());
    }
    if (n < 0)
      zeilen.push_back("<error>");
    if (n <= 0)
      break;
    vorige = zeile;
    std::string s(zeile.pText, static_cast<size_t>(zeile.cch));
    int nFremd = 0;
    while (nFremd < zeile.cch && BuchstabenCode(static_cast<unsigned char>(s[nFremd])) != 0)
      ++nFremd;
    EXPECT_EQ(zeile.nFremd, nFremd) << s;
    for (int i = 0; i < zeile.cch; ++i)
      EXPECT_EQ(zeile.pCodes[i], BuchstabenCode(static_cast<unsigned char>(s[i]))) << s;
    if (nFremd == zeile.cch && zeile.cch <= kZeileMax - 1) {
      EXPECT_EQ(zeile.pCodes[zeile.cch], 0) << "code string not terminated: " << s;
    }
    zeilen.push_back(s);
  }
  fclose(fp);
  return zeilen;
}

struct Fall {
  const char *name;
  std::string inhalt;
  std::vector<std::string> zeilen;
};

TEST(DosText, ReadsLinesByTheDosRules) {
  const std::string z51(51, 'z');
  const Fall faelle[] = {
      {"LF", "Aal\nab\n", {"Aal", "ab"}},
      {"CR LF is one LF", "Aal\r\nab\r\n", {"Aal", "ab"}},
      {"lone CR stays", "ab\rcd\n", {"ab\rcd"}},
      {"CR CR LF", "ab\r\r\n", {"ab\r"}},
      {"CR at the very end", "ab\r", {"ab\r"}},
      {"Ctrl-Z ends the input",
       "Aal\n\x1a"
       "ab\n",
       {"Aal"}},
      {"Ctrl-Z inside a line",
       "Aal\nab\x1a"
       "cd\n",
       {"Aal", "ab"}},
      {"CR before Ctrl-Z", "ab\r\x1a\n", {"ab\r"}},
      {"no line feed at the end", "Aal\nab", {"Aal", "ab"}},
      {"empty lines", "\n\r\n", {"", ""}},
      {"zero byte is a byte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"code page 437 unchanged", "\x84pfel\n\xe1\x1b\n", {"\x84pfel", "\xe1\x1b"}},
      {"long line in 51-byte pieces", std::string(60, 'z') + "\n", {z51, std::string(9, 'z')}},
      {"51 characters and CR LF", z51 + "\r\nab\n", {z51, "", "ab"}},
      {"50 characters and CR LF", z51.substr(1) + "\r\nab\n", {z51.substr(1), "ab"}},
      {"51 characters and LF", z51 + "\nab\n", {z51, "", "ab"}},
      {"52 characters", z51 + "y\nab\n", {z51, "y", "ab"}},
      {"51 characters, CR and more", z51 + "\rq\n", {z51, "\rq"}},
      {"Ctrl-Z behind a long line", z51 + "yy\x1a" + "ab\n", {z51, "yy"}},
      {"empty file", "", {}},
  };
  // Small reads put every CR LF pair and every line across a refill
  // somewhere.
  for (int cchLesen : {1, 2, 3, 5, 64, kDosTextFuellung}) {
    for (const Fall &fall : faelle) {
      SCOPED_TRACE(std::string(fall.name) + ", reads of " + std::to_string(cchLesen));
      EXPECT_EQ(Zeilen(fall.inhalt, cchLesen), fall.zeilen);
    }
  }
}

TEST(DosText, CrLfAcrossTheFullBuffer) {
  // 4095 lines of 5 bytes, then a line whose CR is byte 20479: its LF comes
  // with the second fill of the 20,480-byte buffer.
  std::string inhalt;
  for (int i = 0; i < 4095; ++i) inhalt += "abc\r\n";
  inhalt += "abcd\r\nxy\r\n";
  ASSERT_EQ(inhalt[20479], '\r');
  std::vector<std::string> zeilen = Zeilen(inhalt, kDosTextFuellung);
  ASSERT_EQ(zeilen.size(), 4097u);
  for (int i = 0; i < 4095; ++i) ASSERT_EQ(zeilen[i], "abc") << i;
  EXPECT_EQ(zeilen[4095], "abcd");
  EXPECT_EQ(zeilen[4096], "xy");
}

TEST(DosText, ReadErrorIsReported) {
  // A stream open for writing only fails every read.
  FILE *fpNurSchreiben = fopen("/dev/null", "w");
  ASSERT_NE(fpNurSchreiben, nullptr);
  static unsigned char puffer[kDosTextPuffer];
  DosText text;
  DosTextBeginne(&text, fpNurSchreiben, puffer, 16);
  Zeile zeile = {"", reinterpret_cast<const unsigned char *>(""), 0, 0};
  Zeile vorige = zeile;
  EXPECT_EQ(LiesZeile(&text, &zeile, &vorige), -1);
  EXPECT_EQ(LiesZeile(&text, &zeile, &vorige), -1);
  fclose(fpNurSchreiben);
}

}  // namespace
