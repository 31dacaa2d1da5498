/*
 * Keeps words in one shared byte array, with a small open-addressed hash table per group pointing
 * into it. A lookup picks the group from the first two codes and loads it on first use through the
 * caller's function, which hands each word back to a callback that stores it or merges its bits
 * into an equal one. OeffneWortbestand must run first, and the file bytes must outlive the store,
 * since only their pointer is kept and later loads read through it.
 */
#include "wortbestand.h"

#include <cstring>

#include "zeichensatz.h"

namespace {

// Over the codes behind the pair, which all words of a group share.
uint64_t Hash(const unsigned char *pCodes, int nCodes) {
  uint64_t nHash = 14695981039346656037ull;  // FNV-1a
  for (int i = 2; i < nCodes; ++i) nHash = (nHash ^ pCodes[i]) * 1099511628211ull;
  // A word of two codes skips the loop, so its hash comes from the length alone.
  nHash ^= static_cast<uint64_t>(nCodes);
  // Mixed down: the codes are small numbers, and the table takes the low bits.
  nHash ^= nHash >> 33;
  nHash *= 0xFF51AFD7ED558CCDull;
  return nHash ^ (nHash >> 33);
}

// The slot of the word, or of the free place where it would go.
size_t Platz(const Wortbestand &b, const Gruppenwoerter &g, const unsigned char *pCodes, int nCodes,
             uint64_t nHash) {
  const size_t nMaske = g.tabelle.size() - 1;
  const uint64_t nMarke = nHash & 0xFFFFFFFF00000000ull;
  size_t h = static_cast<size_t>(nHash) & nMaske;
  // Ends only because a table always keeps free slots; it must not be called on an empty table,
  // whose mask would wrap.
  while (g.tabelle[h] != 0) {
    uint64_t v = g.tabelle[h];
    if ((v & 0xFFFFFFFF00000000ull) == nMarke) {
      const unsigned char *p = &b.daten[(v & 0xFFFFFFFFu) - 1];
      if (p[0] == nCodes && memcmp(p + 2, pCodes, static_cast<size_t>(nCodes)) == 0)
        return h;
    }
    h = (h + 1) & nMaske;
  }
  return h;
}

// Starts at 64 slots and doubles: the 33rd word makes 2 * 33 > 64 and brings 128. Slot values move
// unchanged, as the word bytes stay where they are.
void Vergroessere(Wortbestand *pB, Gruppenwoerter *pG) {
  std::vector<uint64_t> alt;
  alt.swap(pG->tabelle);
  pG->tabelle.assign(alt.empty() ? 64 : alt.size() * 2, 0);
  for (uint64_t v : alt) {
    if (v == 0)
      continue;
    const unsigned char *p = &pB->daten[(v & 0xFFFFFFFFu) - 1];
    pG->tabelle[Platz(*pB, *pG, p + 2, p[0], Hash(p + 2, p[0]))] = v;
  }
}

void NimmWort(void *pKontext, const WbWort &wort) {
  Wortbestand *pB = static_cast<Wortbestand *>(pKontext);
  if (wort.nCodes < 2 || wort.nCodes > kMaxCodes)
    return;
  const int iEintrag = IndexNummer(wort.pCodes[0], wort.pCodes[1]);
  if (wort.fUnsicher)
    pB->rgfUnsicher[iEintrag] = 1;
  Gruppenwoerter *pG = &pB->rgGruppen[iEintrag];
  // At most half full, so that a lookup meets few others.
  if (2 * (pG->nWoerter + 1) > pG->tabelle.size())
    Vergroessere(pB, pG);
  const uint64_t nHash = Hash(wort.pCodes, wort.nCodes);
  size_t h = Platz(*pB, *pG, wort.pCodes, wort.nCodes, nHash);
  unsigned char nBit = static_cast<unsigned char>((wort.fGross ? kBestandGross : kBestandKlein) |
                                                  (wort.fUnsicher ? 0 : kBestandSicher));
  if (pG->tabelle[h] != 0) {
    // The same letters in the other case, from another reading.
    pB->daten[(pG->tabelle[h] & 0xFFFFFFFFu)] |= nBit;
    return;
  }
  // Set before the bytes are appended, while size() is still the word's offset. A three-code word
  // at offset 0 stores 1: daten[1] holds its bits, daten[0] its length, and the next word, at
  // offset 5, stores 6.
  pG->tabelle[h] = (nHash & 0xFFFFFFFF00000000ull) | static_cast<uint64_t>(pB->daten.size() + 1);
  pG->nLaengen |= uint64_t{1} << wort.nCodes;
  ++pG->nWoerter;
  pB->daten.push_back(static_cast<unsigned char>(wort.nCodes));
  pB->daten.push_back(nBit);
  pB->daten.insert(pB->daten.end(), wort.pCodes, wort.pCodes + wort.nCodes);
  ++pB->nWoerter;
}

void LadeGruppe(Wortbestand *pB, int iEintrag) {
  // Marked before reading, so a failed group is not tried again; fFehler stays set until the store
  // is reopened.
  pB->rgfGeladen[iEintrag] = 1;
  ++pB->nGeladen;
  if (!pB->pfnLies(pB->pDatei, pB->cb, iEintrag, NimmWort, pB))
    pB->fFehler = true;
}

}  // namespace

void OeffneWortbestand(Wortbestand *pB, const unsigned char *pDatei, size_t cb,
                       PfnLiesGruppe pfnLies) {
  pB->pDatei = pDatei;
  pB->cb = cb;
  pB->pfnLies = pfnLies;
  pB->fFehler = false;
  memset(pB->rgfGeladen, 0, sizeof pB->rgfGeladen);
  memset(pB->rgfUnsicher, 0, sizeof pB->rgfUnsicher);
  pB->nGeladen = 0;
  for (Gruppenwoerter &g : pB->rgGruppen) g = Gruppenwoerter{};
  pB->daten.clear();
  pB->nWoerter = 0;
}

int FindeCodes(Wortbestand *pB, const unsigned char *pCodes, int nCodes) {
  if (nCodes < 2 || nCodes > kMaxCodes)
    return 0;
  int iEintrag = IndexNummer(pCodes[0], pCodes[1]);
  if (pB->rgfGeladen[iEintrag] == 0)
    LadeGruppe(pB, iEintrag);
  const Gruppenwoerter &g = pB->rgGruppen[iEintrag];
  // Also keeps a group without words, whose table has no slots, away from Platz.
  if ((g.nLaengen >> nCodes & 1) == 0)
    return 0;
  size_t h = Platz(*pB, g, pCodes, nCodes, Hash(pCodes, nCodes));
  if (g.tabelle[h] == 0)
    return 0;
  return pB->daten[g.tabelle[h] & 0xFFFFFFFFu];
}

void LadeAlleGruppen(Wortbestand *pB) {
  for (int e = 0; e < kIndexEintraege; ++e) {
    // Passes over entries 31, 63, 95 and so on, and all from 992 up.
    if (pB->rgfGeladen[e] == 0 && e % 32 != 31 && e < 992)
      LadeGruppe(pB, e);
  }
}
