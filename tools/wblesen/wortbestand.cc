#include "wortbestand.h"

#include <cstring>

#include "zeichensatz.h"

namespace {

uint64_t Hash(const unsigned char *pCodes, int nCodes) {
  uint64_t nHash = 14695981039346656037ull;  // FNV-1a
  for (int i = 0; i < nCodes; ++i) nHash = (nHash ^ pCodes[i]) * 1099511628211ull;
  return nHash ^ (nHash >> 29);
}

// The slot of the word, or of the free place where it would go.
size_t Platz(const Wortbestand &b, const unsigned char *pCodes, int nCodes) {
  const size_t nMaske = b.tabelle.size() - 1;
  size_t h = static_cast<size_t>(Hash(pCodes, nCodes)) & nMaske;
  while (b.tabelle[h] != 0) {
    const unsigned char *p = &b.daten[b.tabelle[h] - 1];
    if (p[0] == nCodes && memcmp(p + 2, pCodes, static_cast<size_t>(nCodes)) == 0)
      return h;
    h = (h + 1) & nMaske;
  }
  return h;
}

void Vergroessere(Wortbestand *pB) {
  std::vector<uint32_t> alt;
  alt.swap(pB->tabelle);
  pB->tabelle.assign(alt.empty() ? 4096 : alt.size() * 2, 0);
  for (uint32_t v : alt) {
    if (v == 0)
      continue;
    const unsigned char *p = &pB->daten[v - 1];
    pB->tabelle[Platz(*pB, p + 2, p[0])] = v;
  }
}

void NimmWort(void *pKontext, const WbWort &wort) {
  Wortbestand *pB = static_cast<Wortbestand *>(pKontext);
  if (wort.nCodes < 2 || wort.nCodes > kMaxCodes)
    return;
  if (wort.fUnsicher)
    pB->rgfUnsicher[IndexNummer(wort.pCodes[0], wort.pCodes[1])] = 1;
  // At most half full, so that a lookup meets few others.
  if (2 * (pB->nWoerter + 1) > pB->tabelle.size())
    Vergroessere(pB);
  size_t h = Platz(*pB, wort.pCodes, wort.nCodes);
  unsigned char nBit = wort.fGross ? kBestandGross : kBestandKlein;
  if (pB->tabelle[h] != 0) {
    // The same letters in the other case, from another reading.
    pB->daten[pB->tabelle[h]] |= nBit;
    return;
  }
  pB->tabelle[h] = static_cast<uint32_t>(pB->daten.size() + 1);
  pB->daten.push_back(static_cast<unsigned char>(wort.nCodes));
  pB->daten.push_back(nBit);
  pB->daten.insert(pB->daten.end(), wort.pCodes, wort.pCodes + wort.nCodes);
  ++pB->nWoerter;
}

void LadeGruppe(Wortbestand *pB, int iEintrag) {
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
  pB->daten.clear();
  pB->tabelle.assign(4096, 0);
  pB->nWoerter = 0;
}

int FindeCodes(Wortbestand *pB, const unsigned char *pCodes, int nCodes) {
  if (nCodes < 2 || nCodes > kMaxCodes)
    return 0;
  int iEintrag = IndexNummer(pCodes[0], pCodes[1]);
  if (pB->rgfGeladen[iEintrag] == 0)
    LadeGruppe(pB, iEintrag);
  size_t h = Platz(*pB, pCodes, nCodes);
  if (pB->tabelle[h] == 0)
    return 0;
  return pB->daten[pB->tabelle[h]];
}

void LadeAlleGruppen(Wortbestand *pB) {
  for (int e = 0; e < kIndexEintraege; ++e) {
    if (pB->rgfGeladen[e] == 0 && e % 32 != 31 && e < 992)
      LadeGruppe(pB, e);
  }
}
