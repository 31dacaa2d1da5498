#include "buchstabenmodell.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr size_t kS = kModellZeichen;

// How many contexts of j symbols there are.
constexpr size_t kKontexte[kModellGedaechtnisMax + 1] = {1, kS, kS *kS, kS *kS *kS};
inline size_t Kontexte(int j) {
  return kKontexte[j];
}

// The probabilities of every symbol after the context nKontext, from no
// context up to nBis symbols of it: the counts after a context are mixed
// with the shorter context's distribution by how many different symbols
// followed it (Witten-Bell); a context never seen leaves the shorter one's.
void BerechneVerteilung(const BuchstabenModell *pM, size_t nKontext, int nBis, float *pAus) {
  double rgp[kModellZeichen];
  uint32_t nAlle = pM->rgnSumme[0][0];
  // No context: one more for every symbol, so none is impossible.
  for (size_t d = 0; d < kS; ++d)
    rgp[d] = (pM->rgn[0][d] + 1.0) / (nAlle + static_cast<double>(kS));
  for (int j = 1; j <= nBis; ++j) {
    size_t k = nKontext % Kontexte(j);
    double nSumme = pM->rgnSumme[j][k];
    double nVerschieden = pM->rgnVerschieden[j][k];
    if (nSumme == 0)
      continue;
    const uint32_t *rgn = &pM->rgn[j][k * kS];
    for (size_t d = 0; d < kS; ++d)
      rgp[d] = (rgn[d] + nVerschieden * rgp[d]) / (nSumme + nVerschieden);
  }
  for (size_t d = 0; d < kS; ++d) pAus[d] = static_cast<float>(rgp[d]);
}

void BerechneZeile(BuchstabenModell *pM, size_t nKontext) {
  BerechneVerteilung(pM, nKontext, pM->nGedaechtnis, &pM->rgp[nKontext * kS]);
}

// Counts one symbol in (nRichtung 1) or out (-1) at every context length.
void Zaehle(BuchstabenModell *pM, uint32_t nEreignis, int nRichtung) {
  size_t nKontext = nEreignis / kS;
  size_t d = nEreignis % kS;
  for (int j = 0; j <= pM->nGedaechtnis; ++j) {
    size_t k = nKontext % Kontexte(j);
    uint32_t &n = pM->rgn[j][k * kS + d];
    if (nRichtung > 0) {
      if (n++ == 0)
        ++pM->rgnVerschieden[j][k];
      ++pM->rgnSumme[j][k];
    } else {
      if (--n == 0)
        --pM->rgnVerschieden[j][k];
      --pM->rgnSumme[j][k];
    }
  }
}

}  // namespace

void SammleBuchstaben(std::vector<uint32_t> *pEreignisse, const unsigned char *pCodes, int nCodes) {
  size_t nKontext = 0;  // three starts
  for (int i = 0; i <= nCodes; ++i) {
    size_t c = i < nCodes ? static_cast<size_t>(pCodes[i] & 0x1F) : kS - 1;
    pEreignisse->push_back(static_cast<uint32_t>(nKontext * kS + c));
    nKontext = (nKontext * kS + c) % kModellKontexte;
  }
}

static void BereiteVor(BuchstabenZaehlung *pZ) {
  if (pZ->rgn.empty()) {
    pZ->nGedaechtnis = std::clamp(pZ->nGedaechtnis, 0, kModellGedaechtnisMax);
    pZ->rgn.assign(Kontexte(pZ->nGedaechtnis) * kS, 0);
  }
}

void ZaehleBuchstaben(BuchstabenZaehlung *pZ, const unsigned char *pCodes, int nCodes) {
  BereiteVor(pZ);
  size_t nKontexte = Kontexte(pZ->nGedaechtnis);
  size_t nKontext = 0;
  for (int i = 0; i <= nCodes; ++i) {
    size_t c = i < nCodes ? static_cast<size_t>(pCodes[i] & 0x1F) : kS - 1;
    ++pZ->rgn[nKontext * kS + c];
    nKontext = (nKontext * kS + c) % nKontexte;
  }
}

void ZaehleEreignisse(BuchstabenZaehlung *pZ, const std::vector<uint32_t> &ereignisse) {
  BereiteVor(pZ);
  size_t nKontexte = Kontexte(pZ->nGedaechtnis);
  for (uint32_t e : ereignisse) ++pZ->rgn[((e / kS) % nKontexte) * kS + e % kS];
}

void BaueModell(const BuchstabenZaehlung &z, BuchstabenModell *pModell) {
  int m = std::clamp(z.nGedaechtnis, 0, kModellGedaechtnisMax);
  pModell->nGedaechtnis = m;
  for (int j = 0; j <= kModellGedaechtnisMax; ++j) {
    size_t n = j <= m ? Kontexte(j) : 0;
    pModell->rgn[j].assign(n * kS, 0);
    pModell->rgnSumme[j].assign(n, 0);
    pModell->rgnVerschieden[j].assign(n, 0);
  }
  // The counts by the longest context, and by shorter ones summed from them
  // by dropping the oldest symbol of the context.
  if (!z.rgn.empty()) {
    for (size_t i = 0; i < z.rgn.size(); ++i) {
      if (z.rgn[i] == 0)
        continue;
      size_t nKontext = i / kS;
      size_t d = i % kS;
      for (int j = 0; j <= m; ++j) pModell->rgn[j][(nKontext % Kontexte(j)) * kS + d] += z.rgn[i];
    }
  }
  for (int j = 0; j <= m; ++j) {
    for (size_t k = 0; k < Kontexte(j); ++k) {
      for (size_t d = 0; d < kS; ++d) {
        uint32_t n = pModell->rgn[j][k * kS + d];
        pModell->rgnSumme[j][k] += n;
        pModell->rgnVerschieden[j][k] += n != 0 ? 1 : 0;
      }
    }
  }
  size_t nKontexte = Kontexte(m);
  pModell->rgp.assign(nKontexte * kS, 0.0f);
  if (m == 0) {
    BerechneZeile(pModell, 0);
    return;
  }
  // Most long contexts are never seen: theirs is the distribution of the
  // context one shorter, made once for all of them.
  size_t nUnten = Kontexte(m - 1);
  std::vector<float> unten(nUnten * kS);
  for (size_t k = 0; k < nUnten; ++k) BerechneVerteilung(pModell, k, m - 1, &unten[k * kS]);
  for (size_t k = 0; k < nKontexte; ++k) {
    if (pModell->rgnSumme[m][k] == 0)
      memcpy(&pModell->rgp[k * kS], &unten[(k % nUnten) * kS], kS * sizeof(float));
    else
      BerechneZeile(pModell, k);
  }
}

void NimmHeraus(BuchstabenModell *pModell, const std::vector<uint32_t> &ereignisse,
                ModellSicherung *pGesichert) {
  // What z changes in the shorter contexts is small against the whole file
  // and reaches only the contexts computed anew here.
  size_t nKontexte = Kontexte(pModell->nGedaechtnis);
  std::vector<uint32_t> &kontexte = pGesichert->kontexte;
  kontexte.clear();
  // Each context once, marked as it is met: no sort of the symbols.
  std::vector<uint8_t> &gesehen = pGesichert->gesehen;
  if (gesehen.size() != nKontexte)
    gesehen.assign(nKontexte, 0);
  for (uint32_t e : ereignisse) {
    uint32_t k = static_cast<uint32_t>((e / kS) % nKontexte);
    if (gesehen[k] == 0) {
      gesehen[k] = 1;
      kontexte.push_back(k);
    }
  }
  for (uint32_t k : kontexte) gesehen[k] = 0;
  pGesichert->rgp.resize(kontexte.size() * kS);
  for (size_t i = 0; i < kontexte.size(); ++i)
    memcpy(&pGesichert->rgp[i * kS], &pModell->rgp[kontexte[i] * kS], kS * sizeof(float));
  for (uint32_t e : ereignisse) Zaehle(pModell, e, -1);
  for (uint32_t k : kontexte) BerechneZeile(pModell, k);
}

void LegeZurueck(BuchstabenModell *pModell, const std::vector<uint32_t> &ereignisse,
                 const ModellSicherung &gesichert) {
  for (uint32_t e : ereignisse) Zaehle(pModell, e, 1);
  for (size_t i = 0; i < gesichert.kontexte.size(); ++i)
    memcpy(&pModell->rgp[gesichert.kontexte[i] * kS], &gesichert.rgp[i * kS], kS * sizeof(float));
}

double WortWert(const BuchstabenModell &modell, const unsigned char *pCodes, int nCodes) {
  // The product of at most 33 probabilities, each above 1e-8, stays far
  // inside a double; one logarithm a word.
  const int m = modell.nGedaechtnis;
  double f = 1;
  size_t a = 0, b = 0, c = 0;  // the three symbols before, c the last
  for (int i = 0; i <= nCodes; ++i) {
    size_t d = i < nCodes ? static_cast<size_t>(pCodes[i] & 0x1F) : kS - 1;
    size_t nKontext = m == 3 ? (a * kS + b) * kS + c : m == 2 ? b * kS + c : m == 1 ? c : 0;
    f *= modell.rgp[nKontext * kS + d];
    a = b;
    b = c;
    c = d;
  }
  return std::log(f);
}

double BuchstabenWert(void *pModell, const unsigned char *pCodes, int nCodes) {
  return WortWert(*static_cast<const BuchstabenModell *>(pModell), pCodes, nCodes);
}
