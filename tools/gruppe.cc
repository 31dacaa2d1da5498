#include "gruppe.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

static bool IstFlagForm(unsigned char b) {
  return (b & 0x04) != 0 && (b & 0x02) == 0 && b >= 0x14;
}

static uint32_t Saettige(uint32_t n) {
  return n > 2 ? 2 : n;
}

// A state at nPos after the word of nLen codes, reached by no reading yet.
static int32_t NeuerKnoten(GruppenLeser *pLeser, size_t nPos, const uint8_t *pCodes, int nLen) {
  if (pLeser->nKnoten == pLeser->knoten.size())
    pLeser->knoten.emplace_back();
  LeseKnoten &k = pLeser->knoten[pLeser->nKnoten];
  k.nPos = static_cast<int32_t>(nPos);
  k.nLen = static_cast<uint8_t>(nLen);
  k.fStart = false;
  memcpy(k.rgCodes, pCodes, static_cast<size_t>(nLen));
  k.nMin = 0;
  k.wege.clear();
  k.vor.clear();
  k.wert.clear();
  return static_cast<int32_t>(pLeser->nKnoten++);
}

// Adds the readings of state iVon, one word more, to the state (nPos, word), made if new.
static bool Erreiche(GruppenLeser *pLeser, int32_t iVon, size_t nPos, const uint8_t *pCodes,
                     int nLen, double fWortWert) {
  std::vector<int32_t> &offen = pLeser->rgOffen[nPos % 64];
  std::vector<std::pair<uint64_t, int32_t>> &suche = pLeser->rgSuche[nPos % 64];
  uint64_t nHash = 14695981039346656037ull;  // FNV-1a over the codes
  for (int i = 0; i < nLen; ++i) nHash = (nHash ^ pCodes[i]) * 1099511628211ull;
  int32_t iZiel = -1;
  auto itSuche = std::lower_bound(suche.begin(), suche.end(), std::make_pair(nHash, INT32_MIN));
  for (auto it = itSuche; it != suche.end() && it->first == nHash; ++it) {
    const LeseKnoten &k = pLeser->knoten[it->second];
    if (k.nLen == nLen && memcmp(k.rgCodes, pCodes, nLen) == 0) {
      iZiel = it->second;
      break;
    }
  }
  if (iZiel < 0) {
    if (offen.size() >= static_cast<size_t>(kMaxZustaendeJePosition) ||
        pLeser->nKnoten >= kMaxKnoten) {
      return false;
    }
    iZiel = NeuerKnoten(pLeser, nPos, pCodes, nLen);
    offen.push_back(iZiel);
    suche.insert(itSuche, std::make_pair(nHash, iZiel));
  }
  pLeser->schritte.push_back({iVon, iZiel});
  const LeseKnoten &von = pLeser->knoten[iVon];
  LeseKnoten &ziel = pLeser->knoten[iZiel];
  uint32_t nVonMin = von.nMin + 1;
  uint32_t nVonEnde = nVonMin + static_cast<uint32_t>(von.wege.size());
  if (ziel.wege.empty())
    ziel.nMin = nVonMin;
  uint32_t nMin = std::min(ziel.nMin, nVonMin);
  uint32_t nEnde = std::max(ziel.nMin + static_cast<uint32_t>(ziel.wege.size()), nVonEnde);
  if (nEnde - nMin > kMaxWortzahlenJeZustand)
    return false;
  if (nMin < ziel.nMin) {
    ziel.wege.insert(ziel.wege.begin(), ziel.nMin - nMin, 0);
    ziel.vor.insert(ziel.vor.begin(), ziel.nMin - nMin, -1);
    ziel.wert.insert(ziel.wert.begin(), ziel.nMin - nMin, 0.0);
    ziel.nMin = nMin;
  }
  ziel.wege.resize(nEnde - nMin, 0);
  ziel.vor.resize(nEnde - nMin, -1);
  ziel.wert.resize(nEnde - nMin, 0.0);
  for (size_t k = 0; k < von.wege.size(); ++k) {
    if (von.wege[k] == 0)
      continue;
    size_t y = nVonMin + k - nMin;
    double fWert = von.wert[k] + fWortWert;
    if (ziel.wege[y] == 0 || fWert > ziel.wert[y]) {
      ziel.vor[y] = iVon;
      ziel.wert[y] = fWert;
    }
    ziel.wege[y] = Saettige(ziel.wege[y] + von.wege[k]);
  }
  return true;
}

// Follows every way of reading the record that starts at the state's position.
static bool Erweitere(GruppenLeser *pLeser, int32_t iKnoten, const unsigned char *g, size_t cb,
                      bool fStreng, GruppenErgebnis *pErg) {
  // Copies: push_back may move the states.
  const int32_t nPos = pLeser->knoten[iKnoten].nPos;
  const bool fStart = pLeser->knoten[iKnoten].fStart;
  const int nAltLen = pLeser->knoten[iKnoten].nLen;
  uint8_t rgAlt[32];
  memcpy(rgAlt, pLeser->knoten[iKnoten].rgCodes, sizeof rgAlt);
  size_t i = static_cast<size_t>(nPos);
  unsigned char f = g[i];
  if (!IstFlagForm(f))
    return true;
  int p = f >> 3;
  if (fStart ? p != 2 : p > nAltLen)
    return true;
  uint8_t rgNeu[32];
  memcpy(rgNeu, rgAlt, p);
  for (size_t j = i + 1;; ++j) {
    int r = static_cast<int>(j - i - 1);  // bytes of Wortrest so far
    int n = p + r;
    if (r > 0) {
      unsigned char b = g[j - 1];
      if (b < 0x01 || b > 0x1F)
        break;
      if (n > 32)
        break;
      rgNeu[n - 1] = b;
    }
    if (j < cb && !IstFlagForm(g[j]))
      continue;
    bool fGut = true;
    if (!fStart) {
      if (n <= p) {
        fGut = false;  // a later record needs a Wortrest
      } else if (p < nAltLen) {
        int c = memcmp(rgNeu + p, rgAlt + p, static_cast<size_t>(std::min(n, nAltLen) - p));
        if (c < 0)
          break;  // every longer Wortrest starts the same way
        if (c == 0 && n <= nAltLen)
          fGut = false;
        if (fStreng && rgNeu[p] == rgAlt[p])
          fGut = false;
      }
    }
    if (fGut) {
      if (j > pErg->nWeitestePos)
        pErg->nWeitestePos = j;
      double fWortWert = pLeser->pModell != nullptr ? WortWert(*pLeser->pModell, rgNeu, n) : 0.0;
      if (!Erreiche(pLeser, iKnoten, j, rgNeu, n, fWortWert))
        return false;
    }
    if (j >= cb)
      break;
  }
  return true;
}

void LiesGruppe(const unsigned char *pGruppe, size_t cb, unsigned char c0, unsigned char c1,
                bool fStreng, GruppenLeser *pLeser, GruppenErgebnis *pErg) {
  pLeser->nKnoten = 0;
  for (std::vector<int32_t> &v : pLeser->rgOffen) v.clear();
  for (auto &v : pLeser->rgSuche) v.clear();
  pLeser->ende.clear();
  pLeser->schritte.clear();
  pErg->fAbgebrochen = false;
  pErg->lesarten.clear();
  pErg->nWeitestePos = 0;
  if (cb == 0)
    return;  // a group holds at least one record

  const uint8_t rgPaar[2] = {c0, c1};
  int32_t iStart = NeuerKnoten(pLeser, 0, rgPaar, 2);
  LeseKnoten &start = pLeser->knoten[iStart];
  start.fStart = true;
  start.wege.push_back(1);
  start.vor.push_back(-1);
  start.wert.push_back(0.0);
  pLeser->rgOffen[0].push_back(iStart);

  for (size_t i = 0; i < cb; ++i) {
    std::vector<int32_t> &offen = pLeser->rgOffen[i % 64];
    // States reached from here land at i + 1 .. i + 31, never in this slot.
    for (size_t k = 0; k < offen.size(); ++k) {
      if (!Erweitere(pLeser, offen[k], pGruppe, cb, fStreng, pErg)) {
        pErg->fAbgebrochen = true;
        pErg->lesarten.clear();
        return;
      }
    }
    offen.clear();
    pLeser->rgSuche[i % 64].clear();
  }
  pLeser->ende = pLeser->rgOffen[cb % 64];
  for (int32_t iEnde : pLeser->ende) {
    const LeseKnoten &k = pLeser->knoten[iEnde];
    for (size_t z = 0; z < k.wege.size(); ++z) {
      if (k.wege[z] == 0)
        continue;
      uint32_t nWoerter = k.nMin + static_cast<uint32_t>(z);
      bool fNeu = true;
      for (GruppenLesart &l : pErg->lesarten) {
        if (l.nWoerter == nWoerter) {
          l.nWege = Saettige(l.nWege + k.wege[z]);
          l.fWert = std::max(l.fWert, k.wert[z]);
          fNeu = false;
        }
      }
      if (fNeu)
        pErg->lesarten.push_back(GruppenLesart{nWoerter, k.wege[z], k.wert[z]});
    }
  }
}

uint32_t ZaehleLesarten(const GruppenErgebnis &erg) {
  uint32_t n = 0;
  for (const GruppenLesart &l : erg.lesarten) n = Saettige(n + l.nWege);
  return n;
}

bool GibLesart(GruppenLeser *pLeser, const unsigned char *pGruppe, uint32_t nWoerter,
               PfnGruppenWort pfnWort, void *pKontext) {
  uint32_t nWege = 0;
  int32_t iEnde = -1;
  for (int32_t i : pLeser->ende) {
    const LeseKnoten &k = pLeser->knoten[i];
    if (nWoerter >= k.nMin && nWoerter - k.nMin < k.wege.size() && k.wege[nWoerter - k.nMin] != 0) {
      nWege = Saettige(nWege + k.wege[nWoerter - k.nMin]);
      if (iEnde < 0 || k.wert[nWoerter - k.nMin] >
                           pLeser->knoten[iEnde].wert[nWoerter - pLeser->knoten[iEnde].nMin]) {
        iEnde = i;
      }
    }
  }
  if (nWege == 0)
    return false;
  pLeser->kette.clear();
  int32_t i = iEnde;
  uint32_t n = nWoerter;
  while (i >= 0 && n > 0) {
    pLeser->kette.push_back(i);
    const LeseKnoten &k = pLeser->knoten[i];
    i = k.vor[n - k.nMin];
    --n;
  }
  for (size_t m = pLeser->kette.size(); m-- > 0;) {
    const LeseKnoten &k = pLeser->knoten[pLeser->kette[m]];
    // The record of this word starts where the state before it stood.
    size_t nFlag = m + 1 < pLeser->kette.size()
                       ? static_cast<size_t>(pLeser->knoten[pLeser->kette[m + 1]].nPos)
                       : 0;
    pfnWort(pKontext, k.rgCodes, k.nLen, pGruppe[nFlag] & 1, nFlag);
  }
  return true;
}

WortVorkommen SucheInLesarten(const GruppenLeser &leser, const unsigned char *pGruppe,
                              const unsigned char *pCodes, int nCodes, bool *pfNurGross) {
  const std::vector<LeseKnoten> &knoten = leser.knoten;
  auto istWort = [&](int32_t i) {
    return knoten[i].nLen == nCodes && !knoten[i].fStart &&
           memcmp(knoten[i].rgCodes, pCodes, static_cast<size_t>(nCodes)) == 0;
  };
  // States from which the end of the group can still be reached.
  std::vector<bool> zumEnde(leser.nKnoten, false);
  for (int32_t i : leser.ende) zumEnde[i] = true;
  for (size_t s = leser.schritte.size(); s-- > 0;) {
    if (zumEnde[leser.schritte[s].second])
      zumEnde[leser.schritte[s].first] = true;
  }
  bool fGefunden = false;
  bool fKlein = false;
  for (const auto &[iVon, iZu] : leser.schritte) {
    if (zumEnde[iZu] && istWort(iZu)) {
      fGefunden = true;
      if ((pGruppe[knoten[iVon].nPos] & 1) == 0)
        fKlein = true;
    }
  }
  *pfNurGross = fGefunden && !fKlein;
  if (!fGefunden)
    return kInKeinerLesart;
  // A reading without the word: the end reached from the start around it.
  std::vector<bool> erreicht(leser.nKnoten, false);
  if (leser.nKnoten > 0)
    erreicht[0] = true;
  for (const auto &[iVon, iZu] : leser.schritte) {
    if (erreicht[iVon] && !istWort(iZu))
      erreicht[iZu] = true;
  }
  for (int32_t i : leser.ende) {
    if (erreicht[i])
      return kInManchenLesarten;
  }
  return kInAllenLesarten;
}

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
  for (uint32_t e : ereignisse) kontexte.push_back(static_cast<uint32_t>((e / kS) % nKontexte));
  // Symbols sorted once by their caller come with their contexts in order.
  if (!std::is_sorted(kontexte.begin(), kontexte.end()))
    std::sort(kontexte.begin(), kontexte.end());
  kontexte.erase(std::unique(kontexte.begin(), kontexte.end()), kontexte.end());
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
