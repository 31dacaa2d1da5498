#include "wortfolge.h"

#include "wortform.h"

namespace {

constexpr int kHoechsterCode = 31;

uint64_t Naechste(Wortfolge *pFolge) {
  // splitmix64: small, fast and the same on every host.
  uint64_t z = (pFolge->nZufall += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A letter a to z seven times in eight, else ä, ö, ü, ß or the apostrophe,
// roughly as often as in German text.
unsigned char ZufallsCode(Wortfolge *pFolge) {
  if (Zufall(pFolge, 8) != 0)
    return static_cast<unsigned char>(1 + Zufall(pFolge, 26));
  return static_cast<unsigned char>(27 + Zufall(pFolge, 5));
}

// A rest of mostly up to 7 letters behind the stem, now and then up to the
// longest word.
void FuelleRest(Wortfolge *pFolge) {
  int nRest = static_cast<int>(Zufall(pFolge, 8));
  if (Zufall(pFolge, 16) == 0)
    nRest = static_cast<int>(Zufall(pFolge, static_cast<uint32_t>(kMaxCodes + 1)));
  int nZiel = pFolge->nCodes + nRest;
  if (nZiel > kMaxCodes)
    nZiel = kMaxCodes;
  while (pFolge->nCodes < nZiel) pFolge->rgCodes[pFolge->nCodes++] = ZufallsCode(pFolge);
}

// The next stem; false when the counter has run through its room.
bool NaechsterStamm(Wortfolge *pFolge, bool fErster) {
  if (!fErster) {
    pFolge->lStamm += pFolge->lSchritt;
    if (pFolge->lStamm >= pFolge->lRaum)
      return false;
  }
  uint64_t v = pFolge->lStamm;
  for (int k = pFolge->nStammLaenge - 1; k >= 0; --k) {
    pFolge->rgCodes[k] = static_cast<unsigned char>(1 + v % kHoechsterCode);
    v /= kHoechsterCode;
  }
  pFolge->nCodes = pFolge->nStammLaenge;
  pFolge->nNochImStamm = static_cast<int>(Zufall(pFolge, 3));
  FuelleRest(pFolge);
  return true;
}

// Another word on the same stem: the one before lengthened, or raised at a
// position of its rest and given a new rest behind it. False when neither
// is possible.
bool BleibeImStamm(Wortfolge *pFolge) {
  unsigned char *c = pFolge->rgCodes;
  int p = pFolge->nCodes - 1;
  while (p >= pFolge->nStammLaenge && c[p] == kHoechsterCode) --p;
  if ((p < pFolge->nStammLaenge || Zufall(pFolge, 3) == 0) && pFolge->nCodes < kMaxCodes) {
    c[pFolge->nCodes++] = ZufallsCode(pFolge);
    return true;
  }
  if (p < pFolge->nStammLaenge)
    return false;
  int nRaum = kHoechsterCode - c[p];
  c[p] = static_cast<unsigned char>(c[p] + 1 + Zufall(pFolge, nRaum < 3 ? nRaum : 3));
  pFolge->nCodes = p + 1;
  FuelleRest(pFolge);
  return true;
}

// Code page 437 text of the codes: a capital at the start one time in
// three and inside the word one time in four, where the letter has one.
void AlsText(Wortfolge *pFolge, char *szWort) {
  for (int i = 0; i < pFolge->nCodes; ++i) {
    const CodeZeichen &z = kCodeZeichen[pFolge->rgCodes[i]];
    bool fGross = z.chGross != 0 && Zufall(pFolge, i == 0 ? 3 : 4) == 0;
    szWort[i] = static_cast<char>(fGross ? z.chGross : z.chKlein);
  }
  szWort[pFolge->nCodes] = 0;
}

}  // namespace

uint32_t Zufall(Wortfolge *pFolge, uint32_t n) {
  return static_cast<uint32_t>((Naechste(pFolge) >> 32) * n >> 32);
}

void BeginneWortfolge(Wortfolge *pFolge, uint32_t nSaat, long nErwartet) {
  pFolge->nZufall = nSaat;
  pFolge->nCodes = 0;
  // Two words a stem on average; the counter's room at least four times
  // the stems, so that neighbouring stems share most of their letters.
  uint64_t lStaemme = static_cast<uint64_t>(nErwartet > 2 ? nErwartet : 2) / 2 + 1;
  pFolge->nStammLaenge = 3;
  pFolge->lRaum = 31ull * 31 * 31;
  while (pFolge->lRaum < 4 * lStaemme && pFolge->nStammLaenge < 8) {
    ++pFolge->nStammLaenge;
    pFolge->lRaum *= kHoechsterCode;
  }
  pFolge->lSchritt = pFolge->lRaum / (lStaemme + lStaemme / 4);
  if (pFolge->lSchritt == 0)
    pFolge->lSchritt = 1;
  pFolge->lStamm = 0;
}

bool NaechstesWort(Wortfolge *pFolge, char *szWort) {
  if (pFolge->nCodes == 0) {
    // The counter starts at aaa; a random start within the first step
    // keeps lists of different seeds apart.
    pFolge->lStamm = Zufall(pFolge, static_cast<uint32_t>(pFolge->lSchritt));
    NaechsterStamm(pFolge, true);
  } else if (pFolge->nNochImStamm > 0 && BleibeImStamm(pFolge)) {
    --pFolge->nNochImStamm;
  } else if (!NaechsterStamm(pFolge, false)) {
    return false;
  }
  AlsText(pFolge, szWort);
  return true;
}
