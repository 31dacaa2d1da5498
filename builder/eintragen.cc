#include "eintragen.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "ausgabe.h"
#include "dateiheader.h"
#include "kodierung.h"
#include "meldung.h"
#include "treiber.h"

int16_t nLaengstesWort = 0;
int16_t nKuerzestesWort = 99;
int16_t nLaengsterWortrest = 0;
int16_t nKuerzesterWortrest = 99;

uint32_t lWoerter = 0;

namespace {

// Two lines with their code strings: the word before and the new one. They
// swap roles when a word is accepted, so nothing is copied or encoded twice.
// The code strings have room behind them, so that comparing and copying
// can work on whole 8-byte words without finding the terminator first.
constexpr int kCodePlatz = 72;
char rgchZeilen[2][kZeileGroesse] = {"AA", ""};
unsigned char rgbCodes[2][kCodePlatz] = {{1, 1, 0}, {0}};
char *pNeuZeile = rgchZeilen[1];
unsigned char *pNeuCodes = rgbCodes[1];

}  // namespace

char *pAlt = rgchZeilen[0];
unsigned char *pAltCodes = rgbCodes[0];

namespace {

// Before the first word: "AA", whose codes 1, 1 make every first word that
// does not begin with two a's open a new group.
void SetzeAltAufAA() {
  pAlt = rgchZeilen[0];
  pAltCodes = rgbCodes[0];
  pNeuZeile = rgchZeilen[1];
  pNeuCodes = rgbCodes[1];
  strcpy(pAlt, "AA");
  pAltCodes[0] = 1;
  pAltCodes[1] = 1;
  pAltCodes[2] = 0;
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

// The first position at which two code strings of the swapped buffers
// differ, 8 bytes at a time; 40 when the first 40 bytes are alike. Bytes
// behind a terminator may be left from earlier words: a difference there
// lies behind the terminators and makes no difference to the result.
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
                                                        const char *szAlt,
                                                        const unsigned char *pCodesAlt) {
  int16_t i = ErsterUnterschied(pCodesNeu, pCodesAlt);
  // No difference up to the new word's terminator: the same code string.
  if (i > n) {
    Melde(kDoppelt, pNeu, szAlt);
    Beende(1);
  }
  if (pCodesAlt[i] > pCodesNeu[i]) {
    Melde(kReihenfolge, szAlt, pNeu);
    Beende(1);
  }
  return i;
}

namespace {

// The build statistics for a word of n codes stored behind a prefix of
// nPrefix; a two-letter word's empty rest leaves the shortest rest alone.
// Written as min and max so the compiler needs no jumps for them.
inline void ZaehleWort(int16_t n, int16_t nPrefix) {
  nKuerzestesWort = n < nKuerzestesWort ? n : nKuerzestesWort;
  nLaengstesWort = n > nLaengstesWort ? n : nLaengstesWort;
  int16_t r = static_cast<int16_t>(n - nPrefix);
  nLaengsterWortrest = r > nLaengsterWortrest ? r : nLaengsterWortrest;
  if (r != 0)
    nKuerzesterWortrest = r < nKuerzesterWortrest ? r : nKuerzesterWortrest;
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
  if (ausgabe.nFuellung <= kPufferGroesse - (kMaxWort + 2)) {
    // Room for an Endegruppe, the Flag byte and a whole block of 32 codes:
    // the record goes straight into the buffer. A rest has at most 30 codes
    // and the code buffers have room behind them, so the block is copied
    // whole and only the rest counted.
    if (fNeueGruppe) {
      rgchAusgabePuffer[ausgabe.nFuellung++] = 0;
      ++ausgabe.lPosition;
      SetzeIndexWert(IndexEintrag(pCodesNeu), IndexPosition());
    }
    int nFuellung = ausgabe.nFuellung;
    int r = n - nPrefix;
    rgchAusgabePuffer[nFuellung] = FlagByte(fGross, nPrefix);
    memcpy(rgchAusgabePuffer + nFuellung + 1, pCodesNeu + nPrefix, kMaxWort);
    ausgabe.nFuellung = nFuellung + 1 + r;
    ausgabe.lPosition += static_cast<uint64_t>(1 + r);
    ZaehleWort(n, nPrefix);
    return;
  }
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
  int16_t r = static_cast<int16_t>(n - nPrefix);
  if (r != 0 && SchreibeAusgabe(pCodes + nPrefix, r) != 0) {
    MeldeText(kFehlerWort);
    Beende(1);
  }
}

namespace {

// Takes the word in pNeuZeile/pNeuCodes (n codes, capital flag fGross)
// after its length and characters have been checked: order, count,
// progress, the word record; then the new word becomes the word before.
// Inlined into the read loop: it runs for every word.
[[gnu::always_inline]] inline void NimmWortAuf(const char *szZeile, int cch, int16_t fGross) {
  int16_t n = static_cast<int16_t>(cch);
  int16_t nGleich = PruefeReihenfolge(szZeile, pNeuCodes, n, pAlt, pAltCodes);
  if (lWoerter >= kMaxWoerter) {
    Melde(kZuvieleWoerter, szZeile, static_cast<unsigned long>(kMaxWoerter));
    Beende(1);
  }
  ++lWoerter;
  if (lWoerter % kFortschrittTakt == 0) {
    MeldeFortschritt(szZeile, static_cast<long>(lWoerter), nLaengstesWort, nLaengsterWortrest);
  }
  if (lWoerter == 1) {
    SetzeIndexWert(IndexEintrag(pNeuCodes), IndexPosition());
  }
  SchreibeWort(pNeuCodes, fGross, nGleich, n);
  if (szZeile != pNeuZeile)
    memcpy(pNeuZeile, szZeile, static_cast<size_t>(cch) + 1);
  char *pZeile = pAlt;
  pAlt = pNeuZeile;
  pNeuZeile = pZeile;
  unsigned char *pCodes = pAltCodes;
  pAltCodes = pNeuCodes;
  pNeuCodes = pCodes;
}

// Nearly every line of a good list is 2 to 32 alphabet characters and a line
// feed (or CR LF) lying whole in the buffer: those are read and encoded in
// one pass here. Returns the length, or 0 with nothing taken when the line
// needs the general path (and perhaps a message).
int LiesGuteZeile(DosText *pText, char *szZeile, int16_t *pfGross) {
  if (pText->nGemerkt != kDosNichts)
    return 0;
  const unsigned char *p = pText->pPuffer + pText->nPos;
  int nRest = pText->nFuellung - pText->nPos;
  if (nRest > kMaxWort + 2)
    nRest = kMaxWort + 2;
  // Line feed, CR and Ctrl-Z have no letter code either, so the first code 0
  // ends the word: i is its length, and pNeuCodes[i] already the terminator.
  int i = -1;
  if (std::endian::native == std::endian::little && pText->nPos + 40 <= pText->cchPuffer) {
    // Eight characters at a time, each block of codes stored whole: the
    // comparison reads them back as whole blocks.
    for (int k = 0; k < 40; k += 8) {
      uint64_t vZeichen;
      memcpy(&vZeichen, p + k, 8);
      memcpy(szZeile + k, &vZeichen, 8);
      uint64_t vCodes = 0;
      for (int b = 0; b < 8; ++b)
        vCodes |= static_cast<uint64_t>(kCodeTabelle[p[k + b]]) << (8 * b);
      // One mask for all eight: the capital bits go, the letter codes stay.
      vCodes &= 0x0101010101010101ull * kCodeMaske;
      memcpy(pNeuCodes + k, &vCodes, 8);
      uint64_t m = (vCodes - 0x0101010101010101ull) & ~vCodes & 0x8080808080808080ull;
      if (m != 0) {
        i = k + std::countr_zero(m) / 8;
        break;
      }
    }
  } else {
    for (i = 0; i < nRest; ++i) {
      unsigned char nCode = BuchstabenCode(p[i]);
      pNeuCodes[i] = nCode;
      if (nCode == 0)
        break;
      szZeile[i] = static_cast<char>(p[i]);
    }
  }
  if (i < kMinWort || i > kMaxWort || i >= nRest)
    return 0;
  int cchEnde;
  if (p[i] == '\n') {
    cchEnde = 1;
  } else if (p[i] == '\r' && i + 1 < nRest && p[i + 1] == '\n') {
    cchEnde = 2;
  } else {
    return 0;
  }
  szZeile[i] = 0;
  pText->nPos += i + cchEnde;
  *pfGross = IstGross(p[0]) ? 1 : 0;
  return i;
}

}  // namespace

void TrageZeileEin(char *szZeile, int cch) {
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
  int16_t fGross = KodiereZeile(szZeile, cch, pNeuCodes);
  NimmWortAuf(szZeile, cch, fGross);
}

void TrageWoerterEin() {
  lWoerter = 0;
  SetzeAltAufAA();

  for (;;) {
    // Each line is read straight into the buffer that becomes pAlt next.
    char *szZeile = pNeuZeile;
    int16_t fGross;
    int cch = LiesGuteZeile(&dtEingabe, szZeile, &fGross);
    if (cch > 0) {
      NimmWortAuf(szZeile, cch, fGross);
      continue;
    }
    cch = LiesZeile(&dtEingabe, szZeile, kZeileGroesse);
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
  nLaengstesWort = 0;
  nKuerzestesWort = 99;
  nLaengsterWortrest = 0;
  nKuerzesterWortrest = 99;
  lWoerter = 0;
  SetzeAltAufAA();
}
