/*
 * Keeps a dictionary's words in an open-addressing hash set and answers lookups with its case
 * rules. NimmInWortmenge appends each word to daten as a record (length, flag byte, codes) and
 * enters its offset in tabelle; SucheWort turns the asked word into codes and probes for the same
 * record. Both go through Platz, which ends only at a match or a free slot, so the table must be
 * kept from filling up.
 */
#include "suche.h"

#include <cstring>

#include "kodierung.h"
#include "wortform.h"
#include "zeichensatz.h"

namespace {

uint64_t Hash(const unsigned char *pCodes, int nCodes) {
  uint64_t nHash = 14695981039346656037ull;  // FNV-1a
  for (int i = 0; i < nCodes; ++i) nHash = (nHash ^ pCodes[i]) * 1099511628211ull;
  return nHash ^ (nHash >> 31);
}

// The slot of the word, or of the free place where it would go.
size_t Platz(const Wortmenge &m, const unsigned char *pCodes, int nCodes) {
  // The size is a power of two, so size - 1 masks a hash to a slot. An empty table would wrap to a
  // mask of all ones, so SucheWort returns before it gets here.
  const size_t nMaske = m.tabelle.size() - 1;
  size_t h = static_cast<size_t>(Hash(pCodes, nCodes)) & nMaske;
  while (m.tabelle[h] != 0) {
    const unsigned char *p = &m.daten[m.tabelle[h] - 1];
    if (p[0] == nCodes && memcmp(p + 2, pCodes, static_cast<size_t>(nCodes)) == 0)
      return h;
    h = (h + 1) & nMaske;
  }
  return h;
}

void Vergroessere(Wortmenge *pM) {
  std::vector<uint32_t> alt;
  alt.swap(pM->tabelle);
  // A new size changes the mask, so each offset is entered afresh; the records in daten stay where
  // they are.
  pM->tabelle.assign(alt.empty() ? 1024 : alt.size() * 2, 0);
  for (uint32_t v : alt) {
    if (v == 0)
      continue;
    const unsigned char *p = &pM->daten[v - 1];
    pM->tabelle[Platz(*pM, p + 2, p[0])] = v;
  }
}

}  // namespace

void NimmInWortmenge(void *pKontext, const WbWort &wort) {
  Wortmenge *pM = static_cast<Wortmenge *>(pKontext);
  if (wort.fUnsicher)
    pM->rgfUnsicher[IndexNummer(wort.pCodes[0], wort.pCodes[1])] = true;
  // At most half full, so that a lookup meets few others.
  if (2 * (pM->nWoerter + 1) > pM->tabelle.size())
    Vergroessere(pM);
  size_t h = Platz(*pM, wort.pCodes, wort.nCodes);
  if (pM->tabelle[h] != 0)
    return;  // a sound file holds every word once
  // Taken before the pushes below, while daten.size() is still where the record begins.
  pM->tabelle[h] = static_cast<uint32_t>(pM->daten.size() + 1);
  pM->daten.push_back(static_cast<unsigned char>(wort.nCodes));
  pM->daten.push_back(static_cast<unsigned char>((wort.fGross ? 1 : 0) | (wort.fUnsicher ? 2 : 0)));
  pM->daten.insert(pM->daten.end(), wort.pCodes, wort.pCodes + wort.nCodes);
  ++pM->nWoerter;
}

SuchErgebnis SucheWort(const Wortmenge &menge, const char *szWort, bool *pfUnsicher) {
  if (pfUnsicher != nullptr)
    *pfUnsicher = false;
  size_t cch = strlen(szWort);
  unsigned char rgCodes[kMaxCodes + 1];
  int16_t fGross = 0;
  if (cch < 2 || cch > static_cast<size_t>(kMaxCodes) ||
      KodiereWortOhneAbbruch(szWort, rgCodes, &fGross) >= 0) {
    return kSucheKeinWort;
  }
  const int nCodes = static_cast<int>(cch);
  if (pfUnsicher != nullptr)
    *pfUnsicher = menge.rgfUnsicher[IndexNummer(rgCodes[0], rgCodes[1])];
  // Capitals behind the first letter: only a word all in capitals.
  bool fSpaeterGross = false;
  // AAl sets fSpaeterGross at its second A and loses fAlleGross at the l, so it is not held; AAL
  // passes. Letters without a capital form do not count against it.
  bool fAlleGross = true;
  for (size_t i = 0; i < cch; ++i) {
    unsigned char ch = static_cast<unsigned char>(szWort[i]);
    bool fHatGross = kCodeZeichen[rgCodes[i]].chGross != 0;
    if (i > 0 && IstGross(ch))
      fSpaeterGross = true;
    if (fHatGross && !IstGross(ch))
      fAlleGross = false;
  }
  if (fSpaeterGross && !fAlleGross)
    return kSucheFehlt;
  if (menge.tabelle.empty())
    return kSucheFehlt;
  size_t h = Platz(menge, rgCodes, nCodes);
  if (menge.tabelle[h] == 0)
    return kSucheFehlt;
  // The slot holds the record's offset + 1, which is just the flag byte behind the length.
  const unsigned char nBits = menge.daten[menge.tabelle[h]];
  if (pfUnsicher != nullptr)
    *pfUnsicher = (nBits & 2) != 0;
  bool fEintragGross = (nBits & 1) != 0;
  if (fEintragGross && fGross == 0)
    return kSucheNurGross;
  return kSucheEnthalten;
}
