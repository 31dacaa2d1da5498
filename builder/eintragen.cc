#include "eintragen.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "ausgabe.h"
#include "dateiheader.h"
#include "kodierung.h"
#include "meldung.h"
#include "treiber.h"
#include "zeilenvorrat.h"

int16_t nLaengstesWort = 0;
int16_t nKuerzestesWort = 99;
int16_t nLaengsterWortrest = 0;
int16_t nKuerzesterWortrest = 99;

uint32_t lWoerter = 0;

namespace {

// Two places for a line and its code string: for the lines that do not go
// the fast way through the Vorrat, and for the word before when the input
// buffer is about to be filled anew. The code strings have room behind them,
// so that comparing and copying can work on whole 8-byte words without
// finding the terminator first.
constexpr int kCodePlatz = 72;
char rgchZeilen[2][kZeileGroesse] = {"AA", ""};
unsigned char rgbCodes[2][kCodePlatz] = {{1, 1, 0}, {0}};

// The fill of dtEingabe whose codes are in the Vorrat; -1 for none.
int nVorratFuer = -1;

// The build statistics are kept as counts of words and of Wortreste by
// length; the four figures are read off them where they are shown. A count
// costs the read loop no comparison and holds no register.
uint32_t rgnWortLaengen[kMaxWort + 1];
uint32_t rgnRestLaengen[kMaxWort + 1];

}  // namespace

const char *pAlt = rgchZeilen[0];
int16_t cchAlt = 2;
const unsigned char *pAltCodes = rgbCodes[0];

namespace {

// Before the first word: "AA", whose codes 1, 1 make every first word that
// does not begin with two a's open a new group.
void SetzeAltAufAA() {
  strcpy(rgchZeilen[0], "AA");
  rgbCodes[0][0] = 1;
  rgbCodes[0][1] = 1;
  rgbCodes[0][2] = 0;
  pAlt = rgchZeilen[0];
  cchAlt = 2;
  pAltCodes = rgbCodes[0];
  nVorratFuer = -1;
}

// The longest length counted in rgn (0 for none), the shortest from nAb on
// (99 for none): the figures as their starting values and one comparison
// per word would leave them.
int16_t Laengste(const uint32_t *rgn) {
  for (int n = kMaxWort; n > 0; --n)
    if (rgn[n] != 0)
      return static_cast<int16_t>(n);
  return 0;
}
int16_t Kuerzeste(const uint32_t *rgn, int nAb) {
  for (int n = nAb; n <= kMaxWort; ++n)
    if (rgn[n] != 0)
      return static_cast<int16_t>(n);
  return 99;
}

// The four figures from the counts. An empty Wortrest (a two-letter word)
// counts for the longest rest only.
void LeiteStatistikAb() {
  nLaengstesWort = Laengste(rgnWortLaengen);
  nKuerzestesWort = Kuerzeste(rgnWortLaengen, 0);
  nLaengsterWortrest = Laengste(rgnRestLaengen);
  nKuerzesterWortrest = Kuerzeste(rgnRestLaengen, 1);
}

// The text of the word whose code string is pCodes: a side place's line, or
// where the word lies in the input buffer.
const char *TextZu(const unsigned char *pCodes) {
  if (pCodes == rgbCodes[0])
    return rgchZeilen[0];
  if (pCodes == rgbCodes[1])
    return rgchZeilen[1];
  return reinterpret_cast<const char *>(dtEingabe.pPuffer) + (pCodes - rgbVorratCodes);
}

// The side place that does not hold the word before.
int FreierPlatz() {
  return pAltCodes == rgbCodes[0] ? 1 : 0;
}

// Before the input buffer is filled anew, the word before moves out of the
// Vorrat into a side place.
void SichereAlt() {
  if (pAltCodes == rgbCodes[0] || pAltCodes == rgbCodes[1])
    return;
  size_t cch = static_cast<size_t>(cchAlt);
  memcpy(rgbCodes[0], pAltCodes, cch + 1);
  memcpy(rgchZeilen[0], pAlt, cch);
  rgchZeilen[0][cch] = 0;
  pAlt = rgchZeilen[0];
  pAltCodes = rgbCodes[0];
}

// A word of the Vorrat is not terminated where it lies; a message gets a
// terminated copy. Rare and out of the way of the read loop.
[[noreturn, gnu::cold, gnu::noinline]] void MeldeZweiWoerter(const char *szFormat, const char *p1,
                                                             int cch1, const char *p2, int cch2) {
  char sz1[kZeileGroesse];
  char sz2[kZeileGroesse];
  memcpy(sz1, p1, static_cast<size_t>(cch1));
  sz1[cch1] = 0;
  memcpy(sz2, p2, static_cast<size_t>(cch2));
  sz2[cch2] = 0;
  Melde(szFormat, sz1, sz2);
  Beende(1);
}

[[noreturn, gnu::cold, gnu::noinline]] void MeldeZuviel(const char *pZeile, int cch) {
  char sz[kZeileGroesse];
  memcpy(sz, pZeile, static_cast<size_t>(cch));
  sz[cch] = 0;
  Melde(kZuvieleWoerter, sz, static_cast<unsigned long>(kMaxWoerter));
  Beende(1);
}

// The statistics shown are those from before the word is counted.
[[gnu::noinline]] void MeldeFortschrittFuer(const char *pZeile, int cch, uint32_t lAnzahl) {
  char sz[kZeileGroesse];
  memcpy(sz, pZeile, static_cast<size_t>(cch));
  sz[cch] = 0;
  MeldeFortschritt(sz, static_cast<long>(lAnzahl), Laengste(rgnWortLaengen),
                   Laengste(rgnRestLaengen));
}

// An Index entry holds 32 bits; a position beyond that cannot be recorded.
uint32_t IndexPosition() {
  if (ausgabe.lPosition > 0xFFFFFFFFu) {
    MeldeText(kFehlerFgetpos);
    Beende(1);
  }
  return static_cast<uint32_t>(ausgabe.lPosition);
}

void SchreibeByte(int nByte, const char *szFehler) {
  if (SchreibeAusgabeByte(static_cast<unsigned char>(nByte)) != 0) {
    MeldeText(szFehler);
    Beende(1);
  }
}

// The first position at which two code strings differ, 8 bytes at a time;
// 40 when the first 40 bytes are alike. Both have room behind them, and the
// bytes behind a terminator may be anything (the next word of the fill, or
// what an earlier word left): a difference there lies behind the
// terminators and makes no difference to the result.
int16_t ErsterUnterschied(const unsigned char *pCodesNeu, const unsigned char *pCodesAlt) {
  if constexpr (std::endian::native == std::endian::little) {
    for (int k = 0; k < 40; k += 8) {
      uint64_t a, b;
      memcpy(&a, pCodesNeu + k, 8);
      memcpy(&b, pCodesAlt + k, 8);
      if (a != b)
        return static_cast<int16_t>(k + std::countr_zero(a ^ b) / 8);
    }
    return 40;
  } else {
    int16_t i = 0;
    while (pCodesNeu[i] == pCodesAlt[i] && pCodesNeu[i] != 0) ++i;
    return pCodesNeu[i] == pCodesAlt[i] ? 40 : i;
  }
}

}  // namespace

[[gnu::always_inline]] inline int16_t PruefeReihenfolge(const char *pNeu,
                                                        const unsigned char *pCodesNeu, int16_t n,
                                                        const char *pWortAlt, int16_t cchWortAlt,
                                                        const unsigned char *pCodesAlt) {
  int16_t i = ErsterUnterschied(pCodesNeu, pCodesAlt);
  // No difference up to the new word's terminator: the same code string.
  if (i > n)
    MeldeZweiWoerter(kDoppelt, pNeu, n, pWortAlt, cchWortAlt);
  if (pCodesAlt[i] > pCodesNeu[i])
    MeldeZweiWoerter(kReihenfolge, pWortAlt, cchWortAlt, pNeu, n);
  return i;
}

namespace {

// Counts a word of n codes stored behind a prefix of nPrefix.
inline void ZaehleWort(int16_t n, int16_t nPrefix) {
  ++rgnWortLaengen[n];
  ++rgnRestLaengen[n - nPrefix];
}

inline unsigned char FlagByte(int16_t fGross, int16_t nPrefix) {
  return static_cast<unsigned char>(nPrefix * 8 + 4 + fGross);
}

}  // namespace

[[gnu::always_inline]] inline void SchreibeWort(const unsigned char *pCodesNeu, int16_t fGross,
                                                int16_t nGleich, int16_t n) {
  // Fewer than two shared codes: the pair changed, a new Wortgruppe begins.
  bool fNeueGruppe = nGleich < 2;
  int16_t nPrefix = fNeueGruppe ? 2 : nGleich;
  if (fNeueGruppe) {
    SchreibeByte(0, kFehlerEndegruppe);
    SetzeIndexWert(IndexEintrag(pCodesNeu), IndexPosition());
  }
  SchreibeFlag(fGross, nPrefix);
  SchreibeWortrest(nPrefix, pCodesNeu, n);
}

[[gnu::always_inline]] inline void SchreibeFlag(int16_t fGross, int16_t nPrefix) {
  SchreibeByte(FlagByte(fGross, nPrefix), kFehlerFlag);
}

[[gnu::always_inline]] inline void SchreibeWortrest(int16_t nPrefix, const unsigned char *pCodes,
                                                    int16_t n) {
  ZaehleWort(n, nPrefix);
  LeiteStatistikAb();
  int16_t r = static_cast<int16_t>(n - nPrefix);
  if (r != 0 && SchreibeAusgabe(pCodes + nPrefix, r) != 0) {
    MeldeText(kFehlerWort);
    Beende(1);
  }
}

namespace {

// What the compile step changes with every word. The read loop holds it in
// registers and puts it back into the globals (word count, output buffer,
// word before, statistics) where it leaves the loop and before anything that
// uses them: a message, a buffer that must be written out.
struct Schritt {
  uint32_t lWoerter;
  int nFuellung;
  // File position of the output buffer's first byte: the position of the
  // next byte is lBasis + nFuellung.
  uint64_t lBasis;
  const unsigned char *pAltCodes;
};

inline void Lade(Schritt *pS) {
  pS->lWoerter = lWoerter;
  pS->nFuellung = ausgabe.nFuellung;
  pS->lBasis = ausgabe.lPosition - static_cast<uint64_t>(ausgabe.nFuellung);
  pS->pAltCodes = pAltCodes;
}

inline void Speichere(const Schritt *pS) {
  lWoerter = pS->lWoerter;
  ausgabe.nFuellung = pS->nFuellung;
  ausgabe.lPosition = pS->lBasis + static_cast<uint64_t>(pS->nFuellung);
  pAltCodes = pS->pAltCodes;
  pAlt = TextZu(pAltCodes);
  cchAlt = static_cast<int16_t>(strlen(reinterpret_cast<const char *>(pAltCodes)));
  LeiteStatistikAb();
}

// The file position for an Index entry, from the held state.
inline uint32_t IndexPosition(const Schritt *pS) {
  uint64_t lPosition = pS->lBasis + static_cast<uint64_t>(pS->nFuellung);
  if (lPosition > 0xFFFFFFFFu) {
    Speichere(pS);
    MeldeText(kFehlerFgetpos);
    Beende(1);
  }
  return static_cast<uint32_t>(lPosition);
}

// Takes the word pZeile (n characters, not necessarily terminated) with its
// code string pCodes and capital flag fGross after its length and characters
// have been checked: order, count, progress, the word record; then it is the
// word before. Both stay where they are until the input buffer is filled
// anew. Inlined into the read loop: it runs for every word.
[[gnu::always_inline]] inline void NimmWortAuf(Schritt *pS, const char *pZeile, int16_t n,
                                               const unsigned char *pCodes, int16_t fGross) {
  int16_t nGleich = ErsterUnterschied(pCodes, pS->pAltCodes);
  if (nGleich > n || pS->pAltCodes[nGleich] > pCodes[nGleich]) {
    // Not strictly after the word before: the check prints why and ends.
    Speichere(pS);
    PruefeReihenfolge(pZeile, pCodes, n, pAlt, cchAlt, pAltCodes);
  }
  if (pS->lWoerter >= kMaxWoerter) {
    Speichere(pS);
    MeldeZuviel(pZeile, n);
  }
  ++pS->lWoerter;
  if (pS->lWoerter % kFortschrittTakt == 0)
    MeldeFortschrittFuer(pZeile, n, pS->lWoerter);
  if (pS->lWoerter == 1)
    SetzeIndexWert(IndexEintrag(pCodes), IndexPosition(pS));
  // Fewer than two shared codes: the pair changed, a new Wortgruppe begins.
  bool fNeueGruppe = nGleich < 2;
  int16_t nPrefix = fNeueGruppe ? 2 : nGleich;
  if (pS->nFuellung <= kPufferGroesse - (kMaxWort + 2)) {
    // Room for an Endegruppe, the Flag byte and a whole block of 32 codes:
    // the record goes straight into the buffer, as SchreibeWort would write
    // it. A rest has at most 30 codes and the code strings have room behind
    // them, so the block is copied whole and only the rest counted.
    if (fNeueGruppe) {
      rgchAusgabePuffer[pS->nFuellung++] = 0;
      SetzeIndexWert(IndexEintrag(pCodes), IndexPosition(pS));
    }
    int nFuellung = pS->nFuellung;
    int r = n - nPrefix;
    rgchAusgabePuffer[nFuellung] = FlagByte(fGross, nPrefix);
    memcpy(rgchAusgabePuffer + nFuellung + 1, pCodes + nPrefix, kMaxWort);
    pS->nFuellung = nFuellung + 1 + r;
    ZaehleWort(n, nPrefix);
  } else {
    // The buffer must be written out on the way.
    Speichere(pS);
    SchreibeWort(pCodes, fGross, nGleich, n);
    Lade(pS);
  }
  pS->pAltCodes = pCodes;
}

// Nearly every line of a good list is 2 to 32 alphabet characters and a line
// feed (or CR LF) lying whole in the buffer: those are taken here straight
// from the Vorrat of the fill p (nFuellung bytes), from nPos on. Returns the
// position of the first line that needs the general path (and perhaps a
// message), or the end of the fill.
int TrageVorratEin(const unsigned char *p, int nPos, int nFuellung) {
  Schritt s;
  Lade(&s);
  for (;;) {
    int nEnde = NaechsteGrenze(nPos);
    int n = nEnde - nPos;
    if (nEnde >= nFuellung || n < kMinWort || n > kMaxWort)
      break;
    int nWeiter;
    if (p[nEnde] == '\n') {
      nWeiter = nEnde + 1;
    } else if (p[nEnde] == '\r' && nEnde + 1 < nFuellung && p[nEnde + 1] == '\n') {
      nWeiter = nEnde + 2;
    } else {
      break;
    }
    NimmWortAuf(&s, reinterpret_cast<const char *>(p + nPos), static_cast<int16_t>(n),
                rgbVorratCodes + nPos, IstGross(p[nPos]) ? 1 : 0);
    nPos = nWeiter;
  }
  Speichere(&s);
  return nPos;
}

}  // namespace

void TrageZeileEin(char *szZeile, int cch) {
  SichereAlt();
  if (cch > 0 && szZeile[cch - 1] == '\n')
    szZeile[--cch] = 0;
  if (cch > kMaxWort) {
    Melde(kZulange, szZeile, kMaxWort);
    Beende(1);
  }
  if (cch < kMinWort) {
    Melde(kZukurz, szZeile, kMinWort);
    Beende(1);
  }
  int nFrei = FreierPlatz();
  unsigned char *pCodes = rgbCodes[nFrei];
  int16_t fGross = KodiereZeile(szZeile, cch, pCodes);
  // The word before is kept in place, so the line must lie in a place of
  // the compile step's own.
  char *pZeile = rgchZeilen[nFrei];
  if (szZeile != pZeile)
    memcpy(pZeile, szZeile, static_cast<size_t>(cch) + 1);
  Schritt s;
  Lade(&s);
  NimmWortAuf(&s, pZeile, static_cast<int16_t>(cch), pCodes, fGross);
  Speichere(&s);
}

void TrageWoerterEin() {
  lWoerter = 0;
  SetzeAltAufAA();

  DosText *pText = &dtEingabe;
  for (;;) {
    if (pText->nGemerkt == kDosNichts && pText->cchPuffer <= kPufferGroesse) {
      if (nVorratFuer != pText->nFuellungen) {
        KodiereVorrat(pText->pPuffer, pText->nFuellung);
        nVorratFuer = pText->nFuellungen;
      }
      pText->nPos = TrageVorratEin(pText->pPuffer, pText->nPos, pText->nFuellung);
    }
    // The general path may fill the buffer anew.
    SichereAlt();
    char *szZeile = rgchZeilen[FreierPlatz()];
    int cch = LiesZeile(pText, szZeile, kZeileGroesse);
    if (cch < 0) {
      // A list cut short by a failing disk is no complete list.
      MeldeText(kLesefehler);
      Beende(1);
    }
    if (cch == 0)
      break;
    TrageZeileEin(szZeile, cch);
  }

  SchreibeByte(0, kFehlerWort);
  MeldeText("\n\n");
  char rgchZahl[24];
  snprintf(rgchZahl, sizeof rgchZahl, "%08lu", static_cast<unsigned long>(lWoerter));
  memcpy(Dateiheader + kWortzahlOffset, rgchZahl, kWortzahlLaenge);
}

void EintragenZuruecksetzen() {
  memset(rgnWortLaengen, 0, sizeof rgnWortLaengen);
  memset(rgnRestLaengen, 0, sizeof rgnRestLaengen);
  LeiteStatistikAb();
  lWoerter = 0;
  SetzeAltAufAA();
}
