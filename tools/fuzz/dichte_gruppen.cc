/*
 * Builds families of word lists, each word a row of letter codes with a flag for a capital, and
 * measures the span of word counts a dictionary file's groups allow. The generators add their
 * words in whatever order is handy and finish with Ordne, which sorts them and drops repeats.
 * DichteFamilien collects a fixed choice of such lists and ListenText turns one into lines of
 * text. Wortzahlspanne stands apart: it walks the index of a finished file and adds up the groups
 * it reads.
 */
#include "dichte_gruppen.h"

#include <algorithm>

#include "dateiformat.h"
#include "gruppe.h"
#include "wortform.h"

namespace {

// A fixed sequence of numbers, the same on every machine and library.
struct Folge {
  uint64_t n;
  uint32_t Bis(uint32_t nGrenze) {
    // The product wraps modulo 2^64 by design. The result is taken from the upper 31 bits because
    // the low bits of such a sequence repeat after short periods. nGrenze must not be 0.
    n = n * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(n >> 33) % nGrenze;
  }
};

// Code by code, a word before every longer word that begins with it. (A
// loop, not the vectors' own operator: g++ 12 at -O3 warns of a memcmp
// bound there that can never be reached.)
bool Kleiner(const DichtesWort &a, const DichtesWort &b) {
  const size_t n = std::min(a.codes.size(), b.codes.size());
  for (size_t i = 0; i < n; ++i) {
    if (a.codes[i] != b.codes[i])
      return a.codes[i] < b.codes[i];
  }
  return a.codes.size() < b.codes.size();
}

// Into the builder's order, each word once (the first of equal codes kept).
void Ordne(DichteListe *pListe) {
  std::vector<DichtesWort> &w = pListe->woerter;
  // The sort has to be stable: Kleiner ignores fGross, so of two words with equal codes the one
  // added first stays in front, and its flag is the one unique keeps.
  std::stable_sort(w.begin(), w.end(), Kleiner);
  w.erase(
      std::unique(w.begin(), w.end(),
                  [](const DichtesWort &a, const DichtesWort &b) { return a.codes == b.codes; }),
      w.end());
}

// The name of a code for a file name: its letter, the umlauts and ß spelt
// out, the apostrophe as "apostroph".
std::string CodeName(unsigned char c) {
  // Expects a code from 1 to 31; 1 to 26 are a to z, so 20 gives 't'.
  switch (c) {
    case 27:
      return "ae";
    case 28:
      return "oe";
    case 29:
      return "ue";
    case 30:
      return "ss";
    case 31:
      return "apostroph";
    default:
      return std::string(1, static_cast<char>('a' + c - 1));
  }
}

}  // namespace

// Gives all 900 words of four codes that begin with c0 and c1 and go on with two codes from 1 to
// 30. nGross is 0 for no capitals, 1 for capitals throughout and 2 for a mixture; where c0 has no
// capital form the flag stays off, though the name still carries the suffix.
DichteListe DichtesPaar(unsigned char c0, unsigned char c1, int nGross) {
  DichteListe l;
  l.sName = "paar-" + CodeName(c0) + "-" + CodeName(c1);
  if (nGross == 1)
    l.sName += "-gross";
  if (nGross == 2)
    l.sName += "-gemischt";
  const bool fHatGross = kCodeZeichen[c0].chGross != 0;
  for (unsigned char x = 1; x <= 30; ++x) {
    for (unsigned char y = 1; y <= 30; ++y) {
      // In the mixture, words next to each other in y alternate: x = 1, y = 1 is small and x = 1,
      // y = 2 is capital.
      const bool fGross = fHatGross && (nGross == 1 || (nGross == 2 && (x + y) % 2 == 1));
      l.woerter.push_back(DichtesWort{{c0, c1, x, y}, fGross});
    }
  }
  Ordne(&l);
  return l;
}

// Gives every word of nLaenge codes over the given ones, so 5 codes and length 3 make 125 words.
// codes must not be empty, and its order does not matter, since Ordne sorts the words.
DichteListe AlleWoerterUeber(const std::vector<unsigned char> &codes, int nLaenge) {
  DichteListe l;
  l.sName = "alphabet-" + std::to_string(nLaenge) + "-";
  for (unsigned char c : codes) l.sName += CodeName(c);
  std::vector<size_t> stellen(static_cast<size_t>(nLaenge), 0);
  for (;;) {
    DichtesWort w{{}, false};
    for (size_t s : stellen) w.codes.push_back(codes[s]);
    l.woerter.push_back(w);
    // Counts up like an odometer, the last place fastest: with 5 codes, 0 0 4 becomes 0 1 0. When
    // the carry runs out at the left, k is 0 and all words are done.
    size_t k = stellen.size();
    while (k > 0 && ++stellen[k - 1] == codes.size()) stellen[--k] = 0;
    if (k == 0)
      break;
  }
  Ordne(&l);
  return l;
}

// Each chain draws 32 codes and adds every beginning of 2 to 32 of them, 31 words a chain. Where
// chains share a beginning it stays once, with the flag of the earlier chain; odd chains are
// capital.
DichteListe Praefixketten(int nKetten, uint32_t nSaat) {
  DichteListe l;
  l.sName = "ketten-" + std::to_string(nKetten);
  Folge f{nSaat};
  for (int k = 0; k < nKetten; ++k) {
    std::vector<unsigned char> codes;
    for (int i = 0; i < 32; ++i) codes.push_back(kFlagBuchstaben[f.Bis(4)]);
    for (size_t n = 2; n <= codes.size(); ++n)
      l.woerter.push_back(
          DichtesWort{std::vector<unsigned char>(codes.begin(), codes.begin() + n), k % 2 == 1});
  }
  Ordne(&l);
  return l;
}

DichteListe Schwaenze(unsigned char c0, unsigned char c1, unsigned char nBuchstaben, int nStufen,
                      int nSchwanz, uint32_t nSaat) {
  return SchwaenzeHinterA(c0, c1, 0, nBuchstaben, nStufen, nSchwanz, nSaat);
}

// Each word is c0, c1, nVorlauf times code 1, then nStufen places running through 1 to
// nBuchstaben, then nSchwanz drawn codes. 15 letters on 2 places make 225 words. The tails come
// from one running sequence, so the order of the words decides which tail each gets.
DichteListe SchwaenzeHinterA(unsigned char c0, unsigned char c1, int nVorlauf,
                             unsigned char nBuchstaben, int nStufen, int nSchwanz, uint32_t nSaat) {
  DichteListe l;
  l.sName = "schwaenze-" + CodeName(c0) + CodeName(c1) + "-";
  if (nVorlauf > 0) {
    l.sName += 'a';
    l.sName += std::to_string(nVorlauf);
    l.sName += '-';
  }
  l.sName +=
      std::to_string(nBuchstaben) + "-" + std::to_string(nStufen) + "-" + std::to_string(nSchwanz);
  Folge f{nSaat};
  std::vector<unsigned char> stufen(static_cast<size_t>(nStufen), 1);
  for (;;) {
    DichtesWort w{{}, false};
    w.codes.reserve(32);
    w.codes.push_back(c0);
    w.codes.push_back(c1);
    w.codes.insert(w.codes.end(), static_cast<size_t>(nVorlauf), 1);
    for (unsigned char c : stufen) w.codes.push_back(c);
    for (int i = 0; i < nSchwanz; ++i) w.codes.push_back(kFlagBuchstaben[f.Bis(4)]);
    l.woerter.push_back(w);
    size_t k = stufen.size();
    while (k > 0 && ++stufen[k - 1] > nBuchstaben) stufen[--k] = 1;
    if (k == 0)
      break;
  }
  Ordne(&l);
  return l;
}

// Surrounds one thick branch with short words: c0, c1 and two more codes for each third code but
// nMitte, then behind c0, c1, nMitte and code 1 every row of nLaenge codes over a chosen set. With
// nMitte 16 the first part has 29 * 30 = 870 words.
DichteListe Mittelstueck(unsigned char c0, unsigned char c1, unsigned char nMitte, int nLaenge,
                         int nBuchstaben) {
  DichteListe l;
  l.sName = "mittelstueck-" + CodeName(c0) + CodeName(c1) + "-" + CodeName(nMitte) + "-" +
            std::to_string(nLaenge) + "-" + std::to_string(nBuchstaben);
  for (unsigned char x = 1; x <= 30; ++x) {
    if (x == nMitte)
      continue;
    for (unsigned char y = 1; y <= 30; ++y) l.woerter.push_back(DichtesWort{{c0, c1, x, y}, false});
  }
  std::vector<unsigned char> buchstaben;
  // Takes the lowest codes outside kFlagBuchstaben, and fewer than nBuchstaben if they run out.
  for (unsigned char c = 1; c <= 31 && static_cast<int>(buchstaben.size()) < nBuchstaben; ++c) {
    if (std::find(std::begin(kFlagBuchstaben), std::end(kFlagBuchstaben), c) ==
        std::end(kFlagBuchstaben))
      buchstaben.push_back(c);
  }
  std::vector<size_t> stellen(static_cast<size_t>(nLaenge), 0);
  for (;;) {
    DichtesWort w{{c0, c1, nMitte, 1}, false};
    for (size_t s : stellen) w.codes.push_back(buchstaben[s]);
    l.woerter.push_back(w);
    size_t k = stellen.size();
    while (k > 0 && ++stellen[k - 1] == buchstaben.size()) stellen[--k] = 0;
    if (k == 0)
      break;
  }
  Ordne(&l);
  return l;
}

// The seeds are constants, so each call gives the same lists. The longest words have 32 codes,
// such as 2 + 8 + 2 + 20 in SchwaenzeHinterA.
std::vector<DichteListe> DichteFamilien() {
  const unsigned char t = 20, u = 21, oe = 28, ue = 29, ss = 30, apostroph = 31;
  const std::vector<unsigned char> alphabet = {t, u, oe, ue, 5};
  return {
      DichtesPaar(1, 2, 0),
      DichtesPaar(1, 2, 2),
      DichtesPaar(t, u, 0),
      DichtesPaar(ue, t, 1),
      DichtesPaar(oe, ue, 2),
      DichtesPaar(t, t, 1),
      DichtesPaar(apostroph, t, 0),
      DichtesPaar(ss, apostroph, 0),
      DichtesPaar(ss, ue, 0),
      AlleWoerterUeber(alphabet, 3),
      AlleWoerterUeber(alphabet, 4),
      Praefixketten(8, 1),
      Schwaenze(1, 2, 8, 2, 24, 1),
      Schwaenze(t, u, 30, 1, 26, 2),
      SchwaenzeHinterA(1, 2, 8, 15, 2, 20, 1),
      Mittelstueck(1, 2, 16, 2, 16),
  };
}

std::string ListenText(const DichteListe &liste) {
  std::string s;
  // Room for 32 characters and the zero, so no word may have more than 32 codes.
  char szWort[33];
  for (const DichtesWort &w : liste.woerter) {
    CodesNachWort(w.codes.data(), static_cast<int>(w.codes.size()), w.fGross ? 1 : 0, szWort);
    s += szWort;
    s += '\n';
  }
  return s;
}

// Sums the smallest, middle and largest word count over all groups. False means a short file or an
// unreadable group; in the latter case the results hold only the groups before it.
bool Wortzahlspanne(const unsigned char *pDatei, size_t cb, int64_t *pnMin, int64_t *pnMitte,
                    int64_t *pnMax) {
  if (cb < static_cast<size_t>(kDateiheaderGroesse))
    return false;
  *pnMin = *pnMitte = *pnMax = 0;
  GruppenSuche *pSuche = NeueGruppenSuche();
  bool fGelesen = true;
  for (int e = 0; e < kIndexEintraege && fGelesen; ++e) {
    const size_t nStart = LiesLe32(pDatei + IndexEintragOffset(e));
    if (nStart == 0)
      continue;
    size_t nEnde = nStart;
    while (nEnde < cb && pDatei[nEnde] != 0) ++nEnde;
    GruppenErgebnis erg;
    int64_t nVon = 0, nBis = 0;
    // The order matters: LiesGruppe runs only when the group starts inside the file and a zero
    // byte ends it. The entry number gives the two letters, so e = 628 is 19 * 32 + 20 and stands
    // for codes 20 and 21.
    fGelesen = nStart < cb && nEnde < cb &&
               LiesGruppe(pDatei + nStart, nEnde - nStart, static_cast<unsigned char>(e / 32 + 1),
                          static_cast<unsigned char>(e % 32 + 1), GruppenRegeln{}, pSuche,
                          &erg) == kGruppeGelesen &&
               Spanne(erg.zahlen, &nVon, &nBis);
    // Leaves the loop instead of returning, so that pSuche is still released below.
    if (!fGelesen)
      break;
    // The count reached nearest the middle of the group's.
    int64_t nMitte = nVon;
    for (int64_t n = nVon; n <= nBis; ++n) {
      // Takes the last reachable count not above the middle: for 10 to 15 the test admits 10 to
      // 12, and 11 is chosen if Wege gives 0 for 12.
      if (Wege(erg.zahlen, n) != 0 && 2 * n <= nVon + nBis)
        nMitte = n;
    }
    *pnMin += nVon;
    *pnMitte += nMitte;
    *pnMax += nBis;
  }
  LoescheGruppenSuche(pSuche);
  return fGelesen;
}
