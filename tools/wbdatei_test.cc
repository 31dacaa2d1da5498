#include "wbdatei.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A finished dictionary of Aal, ab, abends, aber, Zebra: the layout's worked
// example, built by hand byte for byte.
std::vector<unsigned char> BeispielDatei() {
  std::vector<unsigned char> d(kDateiheaderGroesse, 0);
  memset(d.data(), ' ', 164);
  memcpy(&d[0], "QX0104 12.03.91 09:41 0100000005", 32);
  memcpy(&d[34], "Deutsches W\x94rterbuch (Demo)", 27);
  memcpy(&d[66], "(c) Quillo", 10);
  memcpy(&d[98], "Autor", 5);
  memcpy(&d[130], "Alle Rechte vorbehalten", 23);
  for (int n = 32; n <= 160; n += 32) d[n] = '\r', d[n + 1] = '\n';
  d[162] = d[163] = 0x1A;
  auto setze = [&](int e, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      d[kIndexOffset + 4 * e + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  setze(0, 4268);
  setze(1, 4271);
  setze(804, 4280);
  const unsigned char rgWoerter[] = {0x15, 0x0C, 0x00, 0x14, 0x14, 0x05, 0x0E, 0x04, 0x13,
                                     0x1C, 0x12, 0x00, 0x15, 0x02, 0x12, 0x01, 0x00};
  d.resize(kDateiheaderGroesse + sizeof rgWoerter);
  memcpy(&d[kDateiheaderGroesse], rgWoerter, sizeof rgWoerter);
  return d;
}

struct Ergebnis {
  std::vector<long> verstoesse;  // offsets
  std::vector<std::string> texte;
  std::vector<std::string> woerter;
  WbBefund befund;
  bool fGesund;
};

Ergebnis Pruefe(const std::vector<unsigned char> &d) {
  Ergebnis e;
  WbMelder m;
  m.pfnVerstoss = [](void *p, long lOffset, const char *sz) {
    static_cast<Ergebnis *>(p)->verstoesse.push_back(lOffset);
    static_cast<Ergebnis *>(p)->texte.emplace_back(sz);
  };
  m.pfnHinweis = nullptr;
  m.pfnWort = [](void *p, const char *sz) { static_cast<Ergebnis *>(p)->woerter.emplace_back(sz); };
  m.pKontext = &e;
  e.fGesund = PruefeWoerterbuch(d.data(), d.size(), &m, &e.befund);
  return e;
}

TEST(PruefeWoerterbuch, ReadsASoundFileBack) {
  Ergebnis e = Pruefe(BeispielDatei());
  EXPECT_TRUE(e.fGesund);
  EXPECT_TRUE(e.verstoesse.empty());
  EXPECT_EQ(e.woerter, (std::vector<std::string>{"Aal", "ab", "abends", "aber", "Zebra"}));
  EXPECT_EQ(e.befund.lWoerter, 5);
  EXPECT_EQ(e.befund.nGruppen, 3);
  EXPECT_EQ(e.befund.lBytes, 4285);
  // The group ab, abends, aber also reads with fewer words; the count decides.
  EXPECT_EQ(e.befund.nMehrdeutig, 1);
  EXPECT_TRUE(e.befund.fEindeutig);
}

// The group ab, abends, aber reads as one word (abtends\x94r), as two in two
// ways (ab abends\x94r, abtends abtr) or as three: the header's count says
// which, or leaves the choice to the letter model, or fits none.
TEST(PruefeWoerterbuch, TheHeadersCountChoosesTheReadingOfAGroup) {
  struct Fall {
    const char *szWortzahl;
    bool fGesund;
    bool fEindeutig;
    std::vector<std::vector<std::string>> erlaubt;  // the word lists it may give
  } faelle[] = {
      {"00000005", true, true, {{"Aal", "ab", "abends", "aber", "Zebra"}}},
      {"00000003", true, true, {{"Aal", "abtends\x94r", "Zebra"}}},
      {"00000004",
       true,
       false,
       {{"Aal", "ab", "abends\x94r", "Zebra"}, {"Aal", "abtends", "abtr", "Zebra"}}},
      {"00000006", false, false, {{}}},
      {"00000002", false, false, {{}}},
  };
  for (const Fall &f : faelle) {
    std::vector<unsigned char> d = BeispielDatei();
    memcpy(&d[24], f.szWortzahl, 8);
    Ergebnis e = Pruefe(d);
    EXPECT_EQ(e.fGesund, f.fGesund) << f.szWortzahl;
    if (!f.fGesund) {
      EXPECT_TRUE(e.woerter.empty()) << f.szWortzahl;
      ASSERT_EQ(e.texte.size(), 1u) << f.szWortzahl;
      EXPECT_NE(e.texte[0].find("passt zu keiner Lesart"), std::string::npos) << e.texte[0];
      continue;
    }
    EXPECT_EQ(e.befund.fEindeutig, f.fEindeutig) << f.szWortzahl;
    EXPECT_EQ(e.befund.lWoerter, static_cast<int64_t>(e.woerter.size())) << f.szWortzahl;
    bool fErlaubt = false;
    for (const std::vector<std::string> &w : f.erlaubt) fErlaubt = fErlaubt || w == e.woerter;
    EXPECT_TRUE(fErlaubt) << f.szWortzahl;
    // The check alone comes to the same.
    WbBefund b;
    EXPECT_TRUE(PruefeWoerterbuch(d.data(), d.size(), nullptr, &b));
    EXPECT_EQ(b.lWoerter, e.befund.lWoerter);
    EXPECT_EQ(b.fEindeutig, f.fEindeutig);
  }
}

TEST(PruefeWoerterbuch, AnEmptyDictionaryIsSound) {
  std::vector<unsigned char> d = BeispielDatei();
  d.resize(kDateiheaderGroesse + 1);
  d[kDateiheaderGroesse] = 0;
  memcpy(&d[24], "00000000", 8);
  memset(&d[kIndexOffset], 0, 4 * kIndexEintraege);
  Ergebnis e = Pruefe(d);
  EXPECT_TRUE(e.fGesund) << (e.texte.empty() ? "" : e.texte[0]);
  EXPECT_TRUE(e.woerter.empty());
}

struct Fehlerfall {
  const char *szName;
  void (*pfnVerderbe)(std::vector<unsigned char> &d);
  long lOffset;  // where the first violation is reported
};

TEST(PruefeWoerterbuch, NamesEveryViolationOfTheLayoutWithItsOffset) {
  const Fehlerfall faelle[] = {
      {"Kennung", [](std::vector<unsigned char> &d) { d[1] = 'Y'; }, 0},
      {"Datum", [](std::vector<unsigned char> &d) { d[9] = '-'; }, 7},
      {"Zeilenende", [](std::vector<unsigned char> &d) { d[65] = ' '; }, 64},
      {"Titel", [](std::vector<unsigned char> &d) { d[45] = 'o'; }, 34},
      {"Steuerzeichen im Textfeld", [](std::vector<unsigned char> &d) { d[100] = '\n'; }, 100},
      {"Textende", [](std::vector<unsigned char> &d) { d[163] = ' '; }, 162},
      {"reserviert", [](std::vector<unsigned char> &d) { d[167] = 1; }, 167},
      // 4 would fit: the group ab, abends, aber also reads as abtends, abtr.
      {"Wortzahl falsch", [](std::vector<unsigned char> &d) { d[31] = '9'; }, 24},
      {"Wortzahl leer", [](std::vector<unsigned char> &d) { memset(&d[24], ' ', 8); }, 24},
      {"Index unerreichbar", [](std::vector<unsigned char> &d) { d[kIndexOffset + 4 * 31] = 1; },
       kIndexOffset + 124},
      {"Index nicht hinter Endegruppe",
       [](std::vector<unsigned char> &d) { d[kIndexOffset + 4] = 0xB0; }, kIndexOffset + 4},
      {"Index nicht steigend",
       [](std::vector<unsigned char> &d) {
         d[kIndexOffset + 4 * 804] = 0xAF;  // 4271, the group of entry 1
       },
       kIndexOffset + 4 * 804},
      {"Flag-Bits", [](std::vector<unsigned char> &d) { d[4277] = 0x1E + 0x20; }, 4277},
      {"erstes Flag", [](std::vector<unsigned char> &d) { d[4271] = 0x1C; }, 4271},
      {"Großbit ohne Großbuchstabe",
       [](std::vector<unsigned char> &d) {
         // Zebra becomes ß-bra: ß has no capital.
         memset(&d[kIndexOffset + 4 * 804], 0, 4);
         d[kIndexOffset + 4 * (29 * 32 + 1)] = 0xB8;  // pair ß, b
         d[kIndexOffset + 4 * (29 * 32 + 1) + 1] = 0x10;
         d[4281] = 0x12;
         d[4282] = 0x01;
         d.erase(d.begin() + 4283);
       },
       4280},
      {"Gruppe ohne Index", [](std::vector<unsigned char> &d) { d[4274] = 0; }, 4275},
      {"Daten hinter der letzten Endegruppe",
       [](std::vector<unsigned char> &d) { d.push_back(0x14); }, 4285},
      {"zu kurz", [](std::vector<unsigned char> &d) { d.resize(100); }, 0},
  };
  for (const Fehlerfall &f : faelle) {
    std::vector<unsigned char> d = BeispielDatei();
    f.pfnVerderbe(d);
    Ergebnis e = Pruefe(d);
    EXPECT_FALSE(e.fGesund) << f.szName;
    ASSERT_FALSE(e.verstoesse.empty()) << f.szName;
    EXPECT_EQ(e.verstoesse[0], f.lOffset) << f.szName << ": " << e.texte[0];
    EXPECT_TRUE(e.woerter.empty()) << f.szName;
  }
}

// A file of zeros behind the header holds a surplus Endegruppe for every
// byte: one finding for the run, and the file is never called sound.
TEST(PruefeWoerterbuch, ARunOfZerosIsOneFinding) {
  std::vector<unsigned char> d = BeispielDatei();
  d.resize(kDateiheaderGroesse);
  d.resize(kDateiheaderGroesse + (size_t{1} << 22), 0);
  memset(&d[kIndexOffset], 0, 4 * kIndexEintraege);
  memcpy(&d[24], "00000000", 8);
  Ergebnis e = Pruefe(d);
  EXPECT_FALSE(e.fGesund);
  ASSERT_EQ(e.verstoesse.size(), 1u);
  EXPECT_EQ(e.verstoesse[0], kDateiheaderGroesse + 1);
  EXPECT_NE(e.texte[0].find("4194303 überzählige Endegruppe-Bytes"), std::string::npos)
      << e.texte[0];
  EXPECT_EQ(e.befund.nVerstoesse, 1);
}

TEST(PruefeWoerterbuch, SurvivesEveryTruncationAndByteFlip) {
  // No crash and no word handed out from a broken file; a sound one hands
  // out as many words as its header counts.
  const std::vector<unsigned char> gut = BeispielDatei();
  for (size_t n = 0; n < gut.size(); ++n) {
    std::vector<unsigned char> d(gut.begin(), gut.begin() + static_cast<long>(n));
    Ergebnis e = Pruefe(d);
    EXPECT_FALSE(e.fGesund) << n;
  }
  for (size_t i = kDateiheaderGroesse; i < gut.size(); ++i) {
    for (int b : {0x00, 0x14, 0x1C, 0x1D, 0x20, 0xFF}) {
      std::vector<unsigned char> d = gut;
      d[i] = static_cast<unsigned char>(b);
      Ergebnis e = Pruefe(d);
      if (!e.fGesund) {
        EXPECT_TRUE(e.woerter.empty());
      } else {
        EXPECT_EQ(static_cast<int64_t>(e.woerter.size()), e.befund.lWortzahlFeld);
      }
      EXPECT_EQ(e.befund.nUnentschieden, 0) << i << " " << b;
    }
  }
}

}  // namespace
