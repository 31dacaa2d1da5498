#include "eintragen.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "ausgabe.h"
#include "dateien.h"
#include "dateiheader.h"
#include "ende.h"
#include "kodierung.h"
#include "meldung.h"

int16_t nLaengstesWort = 0;
int16_t nKuerzestesWort = 99;
int16_t nLaengsterWortrest = 0;
int16_t nKuerzesterWortrest = 99;

uint32_t lWoerter = 0;

namespace {

// "AA", the word before the first, with room behind it like a line of the
// input buffer.
constexpr int kAAPlatz = 48;
const char kAA[kAAPlatz] = "AA";
const unsigned char kAACodes[kAAPlatz] = {1, 1, 0};

}  // namespace

Zeile zeileAlt = {kAA, kAACodes, 2, 2};

namespace {

// The lengths of the words and of their Wortreste seen so far, one bit per
// length (0 to 32): the four build statistics are read off them where they
// are shown, which costs the read loop two ORs a word instead of four
// comparisons.
uint64_t mWortLaengen = 0;
uint64_t mRestLaengen = 0;

// The longest and the shortest length with a bit; 0 and 99 for none, as
// the statistics start.
int16_t Laengste(uint64_t m) {
  return m == 0 ? 0 : static_cast<int16_t>(63 - std::countl_zero(m));
}
int16_t Kuerzeste(uint64_t m) {
  return m == 0 ? 99 : static_cast<int16_t>(std::countr_zero(m));
}

// An empty Wortrest (a two-letter word) counts for the longest rest only.
void LeiteStatistikAb() {
  nLaengstesWort = Laengste(mWortLaengen);
  nKuerzestesWort = Kuerzeste(mWortLaengen);
  nLaengsterWortrest = Laengste(mRestLaengen);
  nKuerzesterWortrest = Kuerzeste(mRestLaengen & ~uint64_t{1});
}

// Before the first word: "AA", whose codes 1, 1 make every first word that
// does not begin with two a's open a new group.
void SetzeAltAufAA() {
  zeileAlt = {kAA, kAACodes, 2, 2};
}

// A line lies unterminated in the input buffer; a message gets a terminated
// copy. Messages are rare and kept out of the way of the read loop; they are
// handed the line's text and length, so that the line itself can stay in
// registers.
void Abschreiben(const char *pText, int cch, char *sz) {
  memcpy(sz, pText, static_cast<size_t>(cch));
  sz[cch] = 0;
}

// A line too long, too short, or with a character outside the alphabet.
[[noreturn, gnu::cold, gnu::noinline]] void MeldeKeinWort(const char *pText, int cch, int nFremd) {
  char sz[kZeileMax + 1];
  Abschreiben(pText, cch, sz);
  if (cch > kMaxWort)
    Melde(kZulange, sz, kMaxWort);
  else if (cch < kMinWort)
    Melde(kZukurz, sz, kMinWort);
  else
    MeldeZeichenFehlt(static_cast<unsigned char>(pText[nFremd]), sz);
  Beende(1);
}

// The duplicate message names the new word first, the order message the
// word before.
[[noreturn, gnu::cold, gnu::noinline]] void MeldeMitAlt(const char *szFormat, const char *pText,
                                                        int cch, bool fAltZuerst) {
  char sz[kZeileMax + 1];
  char szAlt[kZeileMax + 1];
  Abschreiben(pText, cch, sz);
  Abschreiben(zeileAlt.pText, zeileAlt.cch, szAlt);
  if (fAltZuerst)
    Melde(szFormat, szAlt, sz);
  else
    Melde(szFormat, sz, szAlt);
  Beende(1);
}

[[noreturn, gnu::cold, gnu::noinline]] void MeldeZuviel(const char *pText, int cch) {
  char sz[kZeileMax + 1];
  Abschreiben(pText, cch, sz);
  Melde(kZuvieleWoerter, sz, static_cast<unsigned long>(kMaxWoerter));
  Beende(1);
}

// The statistics shown are those from before the word is written.
[[gnu::noinline]] void MeldeFortschrittFuer(const char *pText, int cch) {
  char sz[kZeileMax + 1];
  Abschreiben(pText, cch, sz);
  LeiteStatistikAb();
  MeldeFortschritt(sz, static_cast<long>(lWoerter), nLaengstesWort, nLaengsterWortrest);
}

[[noreturn, gnu::cold, gnu::noinline]] void MeldeUndBeende(const char *szText) {
  MeldeText(szText);
  Beende(1);
}

// An Index entry holds 32 bits; a position beyond that cannot be recorded.
[[gnu::always_inline]] inline uint32_t IndexPosition() {
  uint64_t lPosition = AusgabePosition();
  if (lPosition > 0xFFFFFFFFu)
    MeldeUndBeende(kFehlerFgetpos);
  return static_cast<uint32_t>(lPosition);
}

[[gnu::always_inline]] inline void SchreibeByte(int nByte, const char *szFehler) {
  if (SchreibeAusgabeByte(static_cast<unsigned char>(nByte)) != 0)
    MeldeUndBeende(szFehler);
}

// The first position at which two code strings differ, 8 bytes at a time;
// 40 when the first 40 bytes are alike. Both have room behind them, and the
// bytes behind a terminator may be anything (the next line of the fill, or
// what an earlier word left): a difference there lies behind the
// terminators and makes no difference to the result.
[[gnu::always_inline]] inline int16_t ErsterUnterschied(const unsigned char *pCodesNeu,
                                                        const unsigned char *pCodesAlt) {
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

// Returns only when the word of pZeile comes strictly after the word
// before: else the duplicate or the order message ends the run. The result
// is the number of leading codes the two share.
[[gnu::always_inline]] inline int16_t PruefeReihenfolge(const Zeile *pZeile) {
  int16_t n = static_cast<int16_t>(pZeile->cch);
  const unsigned char *pCodesAlt = zeileAlt.pCodes;
  int16_t i = ErsterUnterschied(pZeile->pCodes, pCodesAlt);
  // No difference up to the new word's terminator: the same code string.
  if (i > n)
    MeldeMitAlt(kDoppelt, pZeile->pText, pZeile->cch, false);
  if (pCodesAlt[i] > pZeile->pCodes[i])
    MeldeMitAlt(kReihenfolge, pZeile->pText, pZeile->cch, true);
  return i;
}

[[gnu::always_inline]] inline void SchreibeFlag(int16_t fGross, int16_t nPrefix) {
  SchreibeByte(nPrefix * 8 + 4 + fGross, kFehlerFlag);
}

// Keeps the statistics and appends the codes of the word behind its prefix.
[[gnu::always_inline]] inline void SchreibeWortrest(int16_t nPrefix, const Zeile *pZeile) {
  int16_t n = static_cast<int16_t>(pZeile->cch);
  int16_t r = static_cast<int16_t>(n - nPrefix);
  mWortLaengen |= uint64_t{1} << n;
  mRestLaengen |= uint64_t{1} << r;
  if (r == 0)
    return;
  if (SchreibeAusgabeKurz(pZeile->pCodes + nPrefix, r) != 0)
    MeldeUndBeende(kFehlerWort);
}

// Appends the word record, behind an Endegruppe byte and with a new Index
// entry when the word shares fewer than two codes with the word before.
[[gnu::always_inline]] inline void SchreibeWort(const Zeile *pZeile, int16_t nGleich) {
  int16_t nPrefix = nGleich;
  if (nGleich < 2) {
    SchreibeByte(0, kFehlerEndegruppe);
    SetzeIndexWert(IndexEintrag(pZeile->pCodes), IndexPosition());
    nPrefix = 2;
  }
  SchreibeFlag(IstGross(static_cast<unsigned char>(pZeile->pText[0])) ? 1 : 0, nPrefix);
  SchreibeWortrest(nPrefix, pZeile);
}

// The compile step of one line; inline in the read loop, where it runs for
// every line.
[[gnu::always_inline]] inline void NimmZeile(const Zeile *pZeile) {
  // Its length and characters, in one test for the read loop; the message
  // says which fails, the length first.
  if (static_cast<unsigned>(pZeile->cch - kMinWort) > static_cast<unsigned>(kMaxWort - kMinWort) ||
      pZeile->nFremd < pZeile->cch)
    MeldeKeinWort(pZeile->pText, pZeile->cch, pZeile->nFremd);
  int16_t nGleich = PruefeReihenfolge(pZeile);
  if (lWoerter >= kMaxWoerter)
    MeldeZuviel(pZeile->pText, pZeile->cch);
  ++lWoerter;
  if (lWoerter % kFortschrittTakt == 0)
    MeldeFortschrittFuer(pZeile->pText, pZeile->cch);
  if (lWoerter == 1)
    SetzeIndexWert(IndexEintrag(pZeile->pCodes), IndexPosition());
  SchreibeWort(pZeile, nGleich);
  zeileAlt = *pZeile;
}

}  // namespace

void TrageZeileEin(const Zeile *pZeile) {
  NimmZeile(pZeile);
  LeiteStatistikAb();
}

void TrageWoerterEin() {
  lWoerter = 0;
  SetzeAltAufAA();
  Zeile zeile;
  for (;;) {
    int n = LiesZeile(&dtEingabe, &zeile, &zeileAlt);
    // A list cut short by a failing disk is no complete list.
    if (n < 0)
      MeldeUndBeende(kLesefehler);
    if (n == 0)
      break;
    NimmZeile(&zeile);
  }

  LeiteStatistikAb();
  SchreibeByte(0, kFehlerWort);
  MeldeText("\n\n");
  char rgchZahl[24];
  snprintf(rgchZahl, sizeof rgchZahl, "%08lu", static_cast<unsigned long>(lWoerter));
  memcpy(Dateiheader + kWortzahlOffset, rgchZahl, kWortzahlLaenge);
}

void EintragenZuruecksetzen() {
  mWortLaengen = 0;
  mRestLaengen = 0;
  LeiteStatistikAb();
  lWoerter = 0;
  SetzeAltAufAA();
}
