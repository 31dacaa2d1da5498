#include "zeilenleser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Zeile {
  std::string s;
  size_t nStuecke;
};

// The lines as the reader gives them, each put together from its pieces.
std::vector<Zeile> LiesAlles(const std::string &sDaten) {
  FILE *fp = fmemopen(const_cast<char *>(sDaten.data()), sDaten.size(), "rb");
  if (sDaten.empty())
    fp = fopen("/dev/null", "rb");
  EXPECT_NE(fp, nullptr);
  static ZeilenLeser leser;
  BeginneLesen(&leser, fp, nullptr);
  std::vector<Zeile> zeilen;
  ZeilenStueck s;
  bool fOffen = false;
  while (LiesStueck(&leser, &s)) {
    EXPECT_LE(s.cb, kLesePuffer);
    EXPECT_EQ(s.fAnfang, !fOffen);
    if (s.fAnfang)
      zeilen.push_back({"", 0});
    zeilen.back().s.append(s.p, s.cb);
    ++zeilen.back().nStuecke;
    fOffen = !s.fSchluss;
  }
  EXPECT_FALSE(fOffen);
  EXPECT_EQ(leser.nFehler, 0);
  fclose(fp);
  return zeilen;
}

// What the lines are: the data up to the first Ctrl-Z, split at LF; a CR
// before it or at the very end belongs to the line end.
std::vector<std::string> Erwartet(const std::string &sGanz) {
  std::string sDaten = sGanz.substr(0, sGanz.find('\x1A'));
  std::vector<std::string> v;
  size_t i = 0;
  while (i < sDaten.size()) {
    size_t n = sDaten.find('\n', i);
    if (n == std::string::npos)
      n = sDaten.size();
    std::string s = sDaten.substr(i, n - i);
    if (!s.empty() && s.back() == '\r')
      s.pop_back();
    v.push_back(s);
    i = n + 1;
  }
  return v;
}

TEST(ZeilenLeser, LinesOfEveryLengthAroundTheBuffer) {
  const size_t k = kLesePuffer;
  struct Fall {
    const char *szName;
    std::string s;
  } faelle[] = {
      {"empty", ""},
      {"one line end", "\n"},
      {"words", "Haus\nBaum\r\nzu"},
      {"CR at the very end", "Haus\r"},
      {"lone CR inside", "a\rb\n"},
      {"buffer less one", std::string(k - 1, 'a') + "\nzu\n"},
      {"buffer exactly", std::string(k, 'a') + "\nzu\n"},
      {"buffer and one", std::string(k + 1, 'a') + "\nzu\n"},
      {"CR LF across the edge", std::string(k - 1, 'a') + "\r\nzu\n"},
      {"CR last in the buffer", "zu\n" + std::string(k - 4, 'b') + "\r\n"},
      {"long line then CR LF at the end", std::string(3 * k, 'c') + "\r\n"},
      {"long line without an end", "ab\n" + std::string(2 * k + 7, 'd')},
      {"long line ending at a buffer edge", std::string(2 * k, 'e')},
      {"zero bytes", std::string(k + 10, '\0') + "\nzu"},
      {"Ctrl-Z ends the file", "Haus\nBa\x1Aum\nzu\n"},
      {"Ctrl-Z after a line end", "Haus\n\x1A\x1A\nzu\n"},
      {"Ctrl-Z in a later fill", std::string(k + 3, 'a') + "\nzu\x1A\nab\n"},
  };
  for (const Fall &f : faelle) {
    std::vector<Zeile> zeilen = LiesAlles(f.s);
    std::vector<std::string> erwartet = Erwartet(f.s);
    ASSERT_EQ(zeilen.size(), erwartet.size()) << f.szName;
    for (size_t i = 0; i < zeilen.size(); ++i) {
      EXPECT_EQ(zeilen[i].s, erwartet[i]) << f.szName << ", line " << i + 1;
      // Whole when it fits with its line end, else in pieces no bigger
      // than the buffer.
      if (erwartet[i].size() + 2 <= k) {
        EXPECT_EQ(zeilen[i].nStuecke, 1u) << f.szName << ", line " << i + 1;
      }
    }
  }
}

// Whether the check saw valid UTF-8 after the reader went through sDaten.
bool GelesenGanzUtf8(std::string sDaten) {
  FILE *fp = fmemopen(sDaten.data(), sDaten.size(), "rb");
  EXPECT_NE(fp, nullptr);
  static ZeilenLeser leser;
  Utf8Pruefung pruefung;
  BeginneUtf8Pruefung(&pruefung);
  BeginneLesen(&leser, fp, &pruefung);
  ZeilenStueck st;
  while (LiesStueck(&leser, &st)) {
  }
  fclose(fp);
  return IstGanzUtf8(&pruefung);
}

TEST(ZeilenLeser, EveryByteReadIsChecked) {
  std::string s = std::string(kLesePuffer + 5, 'a') + "\n\xC3\x84pfel\n";
  EXPECT_TRUE(GelesenGanzUtf8(s));
  s.back() = '\xFF';
  EXPECT_FALSE(GelesenGanzUtf8(s));
  // What follows the first Ctrl-Z is not read, so it is not checked either.
  EXPECT_TRUE(GelesenGanzUtf8("Haus\n\x1A\xFF\n"));
}

TEST(ZeilenLeser, AReadErrorEndsTheLinesAndSaysWhy) {
  FILE *fp = fopen("/", "rb");  // a directory opens, but does not read
  ASSERT_NE(fp, nullptr);
  static ZeilenLeser leser;
  BeginneLesen(&leser, fp, nullptr);
  ZeilenStueck st;
  EXPECT_FALSE(LiesStueck(&leser, &st));
  EXPECT_EQ(leser.nFehler, EISDIR);
  fclose(fp);
}

}  // namespace
