#include "buchstabentabelle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "buchstabenmodell.h"

namespace {

// The entries a table of z must hold: every count that is not 0, those
// after the first three letters with the bit, in ascending order.
std::vector<TabellenEintrag> Eintraege(const BuchstabenZaehlung &z) {
  std::vector<TabellenEintrag> v;
  for (size_t i = 0; i < kModellAnfangVersatz; ++i)
    if (z.rgn[i] != 0)
      v.push_back({static_cast<uint32_t>(i), z.rgn[i]});
  std::vector<std::pair<uint32_t, uint32_t>> anfang;
  GibAnfangszahlen(z, &anfang);
  for (const auto &[nSchluessel, n] : anfang) v.push_back({nSchluessel | kModellAnfangBit, n});
  return v;
}

void ErwarteGleich(const std::vector<TabellenEintrag> &a, const std::vector<TabellenEintrag> &b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].nEreignis, b[i].nEreignis) << i;
    EXPECT_EQ(a[i].nAnzahl, b[i].nAnzahl) << i;
  }
}

// A tiny list through the generator's steps: its words counted as the
// model counts them (lines it cannot take passed over), the source file
// written and read back to the very counts.
TEST(BuchstabenTabelle, GeneratorWritesTheCountsOfATinyListAndReadsThemBack) {
  // Haus, abends, aber, Straße (ß 0xE1), Ärger (Ä 0x8E) with CR LF; a
  // single letter, a word of 33, a digit and an empty line passed over.
  const std::string liste =
      "Haus\nabends\r\naber\nStra\xE1"
      "e\n\x8Erger\nx\n" +
      std::string(33, 'a') + "\nab1\n\naber";
  BuchstabenZaehlung z{kModellGedaechtnisMax, {}};
  EXPECT_EQ(
      ZaehleTabellenliste(reinterpret_cast<const unsigned char *>(liste.data()), liste.size(), &z),
      6u);
  BuchstabenZaehlung erwartet{kModellGedaechtnisMax, {}};
  const std::vector<std::vector<unsigned char>> woerter = {
      {8, 1, 21, 19},         {1, 2, 5, 14, 4, 19}, {1, 2, 5, 18},
      {19, 20, 18, 1, 30, 5}, {27, 18, 7, 5, 18},   {1, 2, 5, 18}};
  for (const auto &w : woerter) ZaehleBuchstaben(&erwartet, w.data(), static_cast<int>(w.size()));
  ErwarteGleich(Eintraege(z), Eintraege(erwartet));

  std::string quelle, text;
  SchreibeTabellenQuelle(z, "eine kleine Liste", &quelle);
  EXPECT_NE(quelle.find("\n// Counted from eine kleine Liste.\n"), std::string::npos);
  ASSERT_TRUE(LiesTabellenQuelle(quelle, &text));
  std::vector<TabellenEintrag> gelesen;
  ASSERT_TRUE(LiesBuchstabenTabelle(text.c_str(), &gelesen));
  // aber twice: counts above 1; four words of four letters or more.
  ErwarteGleich(gelesen, Eintraege(z));
  size_t nAnfang = 0;
  for (const TabellenEintrag &e : gelesen) nAnfang += (e.nEreignis & kModellAnfangBit) != 0;
  EXPECT_EQ(nAnfang, 5u);
}

// Large keys and counts take several characters each; a source file long
// enough for many lines is read back whole.
TEST(BuchstabenTabelle, LargeCountsAndManyLinesComeBack) {
  BuchstabenZaehlung z{kModellGedaechtnisMax, {}};
  BuchstabenSammlung s;
  for (uint32_t i = 0; i < kModellAnfangVersatz; i += 997) {
    s.ereignisse.push_back(i);
    s.anzahlen.push_back(i * 31 + 1);
  }
  s.ereignisse.push_back(kModellAnfangVersatz - 1);
  s.anzahlen.push_back(UINT32_MAX);
  s.ereignisse.push_back(kModellAnfangBit);
  s.anzahlen.push_back(1);
  s.ereignisse.push_back((kModellAnfangVersatz - 2) | kModellAnfangBit);
  s.anzahlen.push_back(123456789);
  ZaehleSammlung(&z, s);
  std::string quelle, text;
  SchreibeTabellenQuelle(z, "Zahlen", &quelle);
  ASSERT_TRUE(LiesTabellenQuelle(quelle, &text));
  std::vector<TabellenEintrag> gelesen;
  ASSERT_TRUE(LiesBuchstabenTabelle(text.c_str(), &gelesen));
  ErwarteGleich(gelesen, Eintraege(z));
  // Every line of the string within the width the sources keep.
  std::istringstream ss(quelle);
  for (std::string zeile; std::getline(ss, zeile);) EXPECT_LE(zeile.size(), 100u) << zeile;
}

TEST(BuchstabenTabelle, RejectsWhatIsNotAWholeTable) {
  std::string gut;
  BuchstabenZaehlung z{kModellGedaechtnisMax, {}};
  const std::vector<unsigned char> w = {8, 1, 21, 19};
  ZaehleBuchstaben(&z, w.data(), 4);
  SchreibeBuchstabenTabelle(z, &gut);
  std::vector<TabellenEintrag> e;
  ASSERT_TRUE(LiesBuchstabenTabelle(gut.c_str(), &e));
  EXPECT_EQ(e.size(), 6u);  // five symbols, one of them after the first three
  const std::string rgFaelle[] = {
      "",                             // no mark of the format
      "QXB0:11",                      // another format
      gut.substr(0, gut.size() - 1),  // ends inside an entry
      gut + "W",                      // ends inside a number
      gut + "!1",                     // a character not of the alphabet
      "QXB1:1101",                    // the same key twice
      "QXB1:------V1",                // a number of more than 32 bits
      "QXB1:----11",                  // a key beyond every context
  };
  for (const std::string &s : rgFaelle) {
    SCOPED_TRACE(s);
    e.assign(3, TabellenEintrag{1, 1});
    EXPECT_FALSE(LiesBuchstabenTabelle(s.c_str(), &e));
    EXPECT_TRUE(e.empty());
  }
}

// The committed table is what the generator writes: read from its source
// file and written again from its own counts, with the list it names, it
// gives the file byte for byte; and it is the string the model is built
// with.
TEST(BuchstabenTabelle, CommittedTableIsInTheGeneratorsFormat) {
  std::ifstream f(BUCHSTABENTABELLE_QUELLE, std::ios::binary);
  ASSERT_TRUE(f.good()) << BUCHSTABENTABELLE_QUELLE;
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string quelle = ss.str();
  std::string text;
  ASSERT_TRUE(LiesTabellenQuelle(quelle, &text));
  EXPECT_EQ(text, EingebauteTabelle());
  std::vector<TabellenEintrag> eintraege;
  ASSERT_TRUE(LiesBuchstabenTabelle(text.c_str(), &eintraege));
  EXPECT_GT(eintraege.size(), 10000u);
  BuchstabenZaehlung z{kModellGedaechtnisMax, {}};
  // A symbol after the first three letters counts by its context of three
  // too: those counts are the table's less the beginnings'.
  std::vector<uint32_t> voll(kModellAnfangVersatz, 0);
  BuchstabenSammlung s;
  for (const TabellenEintrag &e : eintraege) {
    if ((e.nEreignis & kModellAnfangBit) == 0) {
      voll[e.nEreignis] = e.nAnzahl;
      continue;
    }
    ASSERT_GE(voll[e.nEreignis & ~kModellAnfangBit], e.nAnzahl);
    voll[e.nEreignis & ~kModellAnfangBit] -= e.nAnzahl;
    s.ereignisse.push_back(e.nEreignis);
    s.anzahlen.push_back(e.nAnzahl);
  }
  for (uint32_t i = 0; i < kModellAnfangVersatz; ++i) {
    if (voll[i] != 0) {
      s.ereignisse.push_back(i);
      s.anzahlen.push_back(voll[i]);
    }
  }
  ZaehleSammlung(&z, s);
  const std::string sVor = "\n// Counted from ";
  const size_t nVon = quelle.find(sVor);
  ASSERT_NE(nVon, std::string::npos);
  const size_t nAb = nVon + sVor.size();
  const std::string herkunft = quelle.substr(nAb, quelle.find(".\n", nAb) - nAb);
  std::string neu;
  SchreibeTabellenQuelle(z, herkunft.c_str(), &neu);
  EXPECT_TRUE(neu == quelle);
}

}  // namespace
