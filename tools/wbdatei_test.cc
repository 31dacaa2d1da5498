#include "wbdatei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lesarten.h"
#include "wbdatei_testing.h"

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

void CodesNachWortFuerTest(const std::vector<unsigned char> &w, char *szWort) {
  static const char kKlein[] = " abcdefghijklmnopqrstuvwxyz\x84\x94\x81\xE1'";
  for (size_t i = 0; i < w.size(); ++i) szWort[i] = kKlein[w[i]];
  szWort[w.size()] = 0;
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
  WbMelder m{};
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
      {"führendes 0x00 vor der Wortgruppe aa",
       [](std::vector<unsigned char> &d) {
         d.insert(d.begin() + kDateiheaderGroesse, 0x00);
         d[kIndexOffset] = 0xAD;            // 4269
         d[kIndexOffset + 4] = 0xB0;        // 4272
         d[kIndexOffset + 4 * 804] = 0xB9;  // 4281
       },
       kIndexOffset},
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

// A file as the builder writes it, from groups of code strings (each group
// sorted, the groups in the order of their pairs, none of the pair a, a),
// with the given word count in its header.
std::vector<unsigned char> Datei(
    const std::vector<std::vector<std::vector<unsigned char>>> &gruppen, long nWortzahl) {
  std::vector<unsigned char> d = BeispielDatei();
  d.resize(kDateiheaderGroesse);
  memset(&d[kIndexOffset], 0, 4 * kIndexEintraege);
  char szZahl[16];
  snprintf(szZahl, sizeof szZahl, "%08ld", nWortzahl);
  memcpy(&d[24], szZahl, 8);
  d.push_back(0);
  for (const auto &woerter : gruppen) {
    const int e = (woerter[0][0] - 1) * 32 + (woerter[0][1] - 1);
    const uint32_t v = static_cast<uint32_t>(d.size());
    for (int i = 0; i < 4; ++i)
      d[kIndexOffset + 4 * e + i] = static_cast<unsigned char>(v >> (8 * i));
    for (size_t k = 0; k < woerter.size(); ++k) {
      const std::vector<unsigned char> &w = woerter[k];
      size_t p = 2;
      if (k > 0) {
        p = 0;
        while (p < woerter[k - 1].size() && p < w.size() && woerter[k - 1][p] == w[p]) ++p;
        p = std::max<size_t>(p, 2);
      }
      d.push_back(static_cast<unsigned char>(p * 8 + 4));
      d.insert(d.end(), w.begin() + static_cast<long>(p), w.end());
    }
    d.push_back(0);
  }
  return d;
}

// The group of pair c0, c1 with every two letters (codes 1 to 30) behind:
// 900 words, readings of every count from 60 to 900.
std::vector<std::vector<unsigned char>> DichteGruppe(unsigned char c0, unsigned char c1) {
  std::vector<std::vector<unsigned char>> w;
  for (unsigned char x = 1; x <= 30; ++x) {
    for (unsigned char y = 1; y <= 30; ++y) w.push_back({c0, c1, x, y});
  }
  return w;
}

// A byte that is neither a letter (0x01 to 0x1F) nor of a Flag's form (bit 2
// set, bit 1 clear) breaks its group wherever it stands (the bytes are
// counted many at a time: every place of a group of long words, so every
// place in such a block and in the rest after the last). Two such bytes
// are one finding, at the first, saying there are more.
TEST(PruefeWoerterbuch, FindsEveryByteOfNoFormWhereverItStands) {
  std::vector<std::vector<unsigned char>> woerter;
  for (unsigned char c = 3; c <= 5; ++c) {
    woerter.push_back({1, 2});
    woerter.back().resize(20, c);
  }
  const std::vector<unsigned char> gut = Datei({woerter}, 3);
  ASSERT_TRUE(Pruefe(gut).fGesund);
  const size_t nStart = kDateiheaderGroesse + 1;
  const size_t nEnde = gut.size() - 1;  // the group's 0x00
  auto istFalsch = [](int b) {
    const bool fBuchstabe = b >= 0x01 && b <= 0x1F;
    const bool fFlag = (b & 0x04) != 0 && (b & 0x02) == 0;
    return b != 0 && !fBuchstabe && !fFlag;
  };
  auto meldung = [](const Ergebnis &e) -> const std::string * {
    for (const std::string &t : e.texte) {
      if (t.find("ist weder Wortrest") != std::string::npos)
        return &t;
    }
    return nullptr;
  };
  for (size_t i = nStart + 1; i < nEnde; ++i) {
    for (int b = 1; b <= 0xFF; ++b) {
      std::vector<unsigned char> d = gut;
      d[i] = static_cast<unsigned char>(b);
      const Ergebnis e = Pruefe(d);
      const std::string *pText = meldung(e);
      ASSERT_EQ(pText != nullptr, istFalsch(b)) << i << " " << b;
      if (pText == nullptr)
        continue;
      EXPECT_FALSE(e.fGesund);
      EXPECT_NE(std::find(e.verstoesse.begin(), e.verstoesse.end(), static_cast<long>(i)),
                e.verstoesse.end())
          << i << " " << b;
      EXPECT_EQ(pText->find("weitere"), std::string::npos) << *pText;
    }
  }
  std::vector<unsigned char> d = gut;
  d[nEnde - 1] = 0x20;
  d[nStart + 25] = 0xFF;
  const Ergebnis e = Pruefe(d);
  const std::string *pText = meldung(e);
  ASSERT_NE(pText, nullptr);
  EXPECT_NE(pText->find("Byte 0xFF"), std::string::npos) << *pText;
  EXPECT_NE(pText->find("weitere solche Bytes"), std::string::npos) << *pText;
}

// The dense families: one pair, many pairs at once, and each with the
// header's count changed to other counts some reading reaches (sound, the
// reading then chosen) or none reaches (broken). Never undecided.
TEST(PruefeWoerterbuch, DecidesTheDenseFamiliesAndTheirHeaderCounts) {
  std::vector<std::vector<std::vector<unsigned char>>> viele;
  for (unsigned char c0 = 1; c0 <= 2; ++c0) {
    for (unsigned char c1 = 2; c1 <= 5; ++c1) viele.push_back(DichteGruppe(c0, c1));
  }
  struct Fall {
    const char *szName;
    std::vector<std::vector<std::vector<unsigned char>>> gruppen;
    long nWortzahl;
    bool fGesund;
    bool fEindeutig;
  } faelle[] = {
      {"ein Paar", {DichteGruppe(1, 2)}, 900, true, true},
      {"ein Paar, 899", {DichteGruppe(1, 2)}, 899, true, false},
      {"ein Paar, 480", {DichteGruppe(1, 2)}, 480, true, false},
      {"ein Paar, 60", {DichteGruppe(1, 2)}, 60, true, true},
      {"ein Paar, 59", {DichteGruppe(1, 2)}, 59, false, false},
      {"ein Paar, 901", {DichteGruppe(1, 2)}, 901, false, false},
      {"8 Paare", viele, 8 * 900, true, true},
      {"8 Paare, in der Mitte", viele, 8 * 480, true, false},
      {"8 Paare, eins weniger", viele, 8 * 900 - 1, true, false},
      {"8 Paare, das Wenigste", viele, 8 * 60, true, true},
      {"8 Paare, zu wenig", viele, 8 * 60 - 1, false, false},
  };
  for (const Fall &f : faelle) {
    const std::vector<unsigned char> d = Datei(f.gruppen, f.nWortzahl);
    Ergebnis e = Pruefe(d);
    EXPECT_EQ(e.fGesund, f.fGesund) << f.szName << (e.texte.empty() ? "" : ": " + e.texte[0]);
    EXPECT_EQ(e.befund.nUnentschieden, 0) << f.szName;
    if (!f.fGesund) {
      ASSERT_EQ(e.texte.size(), 1u) << f.szName;
      EXPECT_NE(e.texte[0].find("passt zu keiner Lesart"), std::string::npos) << e.texte[0];
      continue;
    }
    EXPECT_EQ(e.befund.fEindeutig, f.fEindeutig) << f.szName;
    EXPECT_EQ(static_cast<long>(e.woerter.size()), f.nWortzahl) << f.szName;
    if (f.nWortzahl == static_cast<long>(f.gruppen.size()) * 900) {
      size_t k = 0;
      char szWort[8];
      for (const auto &g : f.gruppen) {
        for (const auto &w : g) {
          CodesNachWortFuerTest(w, szWort);
          ASSERT_EQ(e.woerter[k++], szWort) << f.szName;
        }
      }
    }
  }
}

// The groups that read more than one way keep their first search for
// valuing, and the valued ones the ways back of their best readings, each
// up to a bound; beyond it a group is searched again, or valued again for
// its chosen count. Either way the same words come back.
TEST(PruefeWoerterbuch, HandsOutTheSameWordsWhateverIsKept) {
  std::vector<std::vector<std::vector<unsigned char>>> viele;
  for (unsigned char c0 = 1; c0 <= 2; ++c0) {
    for (unsigned char c1 = 2; c1 <= 5; ++c1) viele.push_back(DichteGruppe(c0, c1));
  }
  std::vector<unsigned char> beispiel = BeispielDatei();
  memcpy(&beispiel[24], "00000004", 8);
  const std::vector<unsigned char> rgDateien[] = {beispiel, Datei({DichteGruppe(1, 2)}, 899),
                                                  Datei(viele, 8 * 480), Datei(viele, 8 * 900 - 1)};
  for (const std::vector<unsigned char> &d : rgDateien) {
    const Ergebnis alle = Pruefe(d);
    ASSERT_TRUE(alle.fGesund);
    ASSERT_FALSE(alle.befund.fEindeutig);
    // None kept, and some groups' kept: the later ones valued again.
    for (size_t nGrenze : {size_t{0}, size_t{1} << 20, size_t{1} << 22}) {
      const size_t nVorher = SetzeRueckwegGrenze(nGrenze);
      const Ergebnis e = Pruefe(d);
      SetzeRueckwegGrenze(nVorher);
      EXPECT_TRUE(e.fGesund);
      EXPECT_EQ(e.woerter, alle.woerter) << nGrenze;
    }
    // Every search kept taken over instead of copied.
    const size_t cbUebernahme = SetzeUebernahme(0);
    const Ergebnis uebernommen = Pruefe(d);
    SetzeUebernahme(cbUebernahme);
    EXPECT_TRUE(uebernommen.fGesund);
    EXPECT_EQ(uebernommen.woerter, alle.woerter);
    // No search kept, and the first groups' only: the others searched again.
    for (size_t cbGrenze : {size_t{0}, size_t{256} << 10, size_t{2} << 20}) {
      const size_t cbVorher = SetzeBehalteneSuchen(cbGrenze);
      const Ergebnis e = Pruefe(d);
      SetzeBehalteneSuchen(cbVorher);
      EXPECT_TRUE(e.fGesund);
      EXPECT_EQ(e.woerter, alle.woerter) << cbGrenze;
    }
  }
}

// A group whose valuation would pass its bounds is handed out as one that
// is not valued, beside the valued ones: still that many words, ascending,
// each once.
TEST(PruefeWoerterbuch, AGroupTooLargeToValueIsHandedOutUnvalued) {
  std::vector<std::vector<std::vector<unsigned char>>> viele;
  for (unsigned char c1 = 2; c1 <= 5; ++c1) viele.push_back(DichteGruppe(1, c1));
  const std::vector<unsigned char> d = Datei(viele, 4 * 480);
  const Ergebnis bewertet = Pruefe(d);
  ASSERT_TRUE(bewertet.fGesund);
  for (size_t nWertZellen : {size_t{0}, size_t{100000}}) {
    GruppenGrenzen grenzen = SetzeGruppenGrenzen(GruppenGrenzen{});
    GruppenGrenzen klein = grenzen;
    klein.nWertZellen = nWertZellen;
    SetzeGruppenGrenzen(klein);
    const Ergebnis e = Pruefe(d);
    SetzeGruppenGrenzen(grenzen);
    EXPECT_TRUE(e.fGesund) << nWertZellen;
    ASSERT_EQ(e.woerter.size(), size_t{4 * 480}) << nWertZellen;
    for (size_t k = 1; k < e.woerter.size(); ++k) {
      EXPECT_NE(e.woerter[k - 1], e.woerter[k]) << nWertZellen;
    }
  }
}

// A search past its bounds says so: the file is neither sound nor broken,
// and no word goes out.
TEST(PruefeWoerterbuch, ASearchPastItsBoundsLeavesTheFileUndecided) {
  const std::vector<unsigned char> d = BeispielDatei();
  const GruppenGrenzen vorher =
      SetzeGruppenGrenzen(GruppenGrenzen{3, 1000, 1000, 1000, 0, 1000, false});
  Ergebnis e = Pruefe(d);
  SetzeGruppenGrenzen(vorher);
  EXPECT_FALSE(e.fGesund);
  EXPECT_EQ(e.befund.nVerstoesse, 0);
  EXPECT_EQ(e.befund.nUnentschieden, 1);
  EXPECT_TRUE(e.woerter.empty());
  EXPECT_TRUE(Pruefe(d).fGesund);
}

// The words of every reading of a group, by its Index entry: ab, abends,
// aber also read as abtends, abtr and ab, abends\x94r and abtends\x94r.
TEST(LiesGruppenWoerter, GivesTheWordsOfEveryReadingOfOneGroup) {
  const std::vector<unsigned char> d = BeispielDatei();
  std::vector<std::pair<std::string, bool>> woerter;
  auto pfn = [](void *p, const WbWort &w) {
    static_cast<std::vector<std::pair<std::string, bool>> *>(p)->push_back({w.szWort, w.fUnsicher});
  };
  ASSERT_TRUE(LiesGruppenWoerter(d.data(), d.size(), 1, pfn, &woerter));
  EXPECT_EQ(woerter, (std::vector<std::pair<std::string, bool>>{{"ab", true},
                                                                {"abends", true},
                                                                {"abends\x94r", true},
                                                                {"aber", true},
                                                                {"abtends", true},
                                                                {"abtends\x94r", true},
                                                                {"abtr", true}}));
  woerter.clear();
  ASSERT_TRUE(LiesGruppenWoerter(d.data(), d.size(), 804, pfn, &woerter));
  EXPECT_EQ(woerter, (std::vector<std::pair<std::string, bool>>{{"Zebra", false}}));
  woerter.clear();
  EXPECT_TRUE(LiesGruppenWoerter(d.data(), d.size(), 2, pfn, &woerter));  // no group, no word
  EXPECT_TRUE(woerter.empty());
  EXPECT_FALSE(LiesGruppenWoerter(d.data(), d.size(), 31, pfn, &woerter));  // no pair
  EXPECT_FALSE(LiesGruppenWoerter(d.data(), 100, 1, pfn, &woerter));        // no file
}

}  // namespace
