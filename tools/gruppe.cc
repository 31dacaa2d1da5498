#include "gruppe.h"

#include <algorithm>
#include <cstring>

#include "wortform.h"

namespace {

constexpr int kSlots = 32;

bool IstFlagForm(unsigned char b) {
  return (b & 0x04) != 0 && (b & 0x02) == 0 && b >= 0x14;
}

uint32_t Saettige(uint32_t n) {
  return n > 2 ? 2 : n;
}

// Four multiplications a word rather than one a letter: the hash is taken
// for every record end the search meets. pCodes has room for 32 codes; those
// behind the word are masked off.
uint64_t WortHash(const uint8_t *pCodes, int nLen) {
  uint64_t w[4];
  memcpy(w, pCodes, sizeof w);
  for (int i = 0; i < 4; ++i) {
    int nGueltig = std::clamp(nLen - 8 * i, 0, 8);
    w[i] &= nGueltig == 8 ? ~0ull : (1ull << (8 * nGueltig)) - 1;
  }
  uint64_t h = (w[0] * 0x9E3779B97F4A7C15ull) ^ (w[1] * 0xC2B2AE3D27D4EB4Full) ^
               (w[2] * 0x165667B19E3779F9ull) ^ (w[3] * 0xD6E8FEB86659FD93ull) ^
               static_cast<uint64_t>(nLen);
  h ^= h >> 32;
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

struct Suche {
  GruppenLeser *pLeser;
  const unsigned char *g;
  size_t cb;
  bool fGanzesPraefix;
  bool fNurKlein;  // the group's first letter has no capital: no capital bit
  bool fPaarAA;    // the pair a, a: the builder never takes the word aa itself
  GruppenErgebnis *pErg;
};

// Whether a record of this group may start with byte b.
bool KannFlagSein(const Suche &s, unsigned char b) {
  return IstFlagForm(b) && !(s.fNurKlein && (b & 1) != 0);
}

// The state at nPos after the given word, made if new; -1 past the limits.
int32_t Knoten(Suche *pS, size_t nPos, const uint8_t *pCodes, int nLen) {
  GruppenLeser *pL = pS->pLeser;
  const int nSlot = static_cast<int>(nPos % kSlots);
  std::vector<int32_t> &tabelle = pL->rgTabelle[nSlot];
  const size_t nMaske = tabelle.size() - 1;
  size_t h = static_cast<size_t>(WortHash(pCodes, nLen)) & nMaske;
  while (tabelle[h] >= 0) {
    const LeseKnoten &k = pL->knoten[static_cast<size_t>(tabelle[h])];
    if (k.nLen == nLen && memcmp(k.rgCodes, pCodes, static_cast<size_t>(nLen)) == 0)
      return tabelle[h];
    h = (h + 1) & nMaske;
  }
  std::vector<int32_t> &offen = pL->rgOffen[nSlot];
  if (offen.size() >= static_cast<size_t>(kMaxZustaendeJePosition) ||
      pL->knoten.size() >= kMaxKnoten) {
    return -1;
  }
  if (2 * (offen.size() + 1) > tabelle.size()) {
    // Twice as large, the states of the position entered anew.
    tabelle.assign(2 * tabelle.size(), -1);
    const size_t nNeueMaske = tabelle.size() - 1;
    for (int32_t k : offen) {
      LeseKnoten &kn = pL->knoten[static_cast<size_t>(k)];
      size_t m = static_cast<size_t>(WortHash(kn.rgCodes, kn.nLen)) & nNeueMaske;
      while (tabelle[m] >= 0) m = (m + 1) & nNeueMaske;
      tabelle[m] = k;
      kn.iTabelle = static_cast<int32_t>(m);
    }
    h = static_cast<size_t>(WortHash(pCodes, nLen)) & nNeueMaske;
    while (tabelle[h] >= 0) h = (h + 1) & nNeueMaske;
  }
  int32_t i = static_cast<int32_t>(pL->knoten.size());
  pL->knoten.emplace_back();
  LeseKnoten &k = pL->knoten.back();
  k.nPos = static_cast<int32_t>(nPos);
  k.nLen = static_cast<uint8_t>(nLen);
  memcpy(k.rgCodes, pCodes, static_cast<size_t>(nLen));
  k.nMin = 0;
  k.nSpanne = 0;
  k.iZelle = 0;
  k.iTabelle = static_cast<int32_t>(h);
  k.fBewertet = false;
  k.fWortWert = 0.0f;
  tabelle[h] = i;
  offen.push_back(i);
  ++pL->nOffen;
  return i;
}

// Adds the readings of state iVon, one word more, to state iZiel.
bool Verbinde(GruppenLeser *pL, int32_t iVon, int32_t iZiel, float fWortWert) {
  const LeseKnoten von = pL->knoten[static_cast<size_t>(iVon)];
  LeseKnoten &ziel = pL->knoten[static_cast<size_t>(iZiel)];
  const uint32_t nVonMin = von.nMin + 1;
  uint32_t nMin = nVonMin;
  uint32_t nEnde = nVonMin + von.nSpanne;
  if (ziel.nSpanne != 0) {
    nMin = std::min(nMin, ziel.nMin);
    nEnde = std::max(nEnde, ziel.nMin + ziel.nSpanne);
  }
  if (nEnde - nMin > kMaxWortzahlSpanne)
    return false;
  if (ziel.nSpanne == 0 || nMin < ziel.nMin || nEnde > ziel.nMin + ziel.nSpanne) {
    // A new block of cells for the wider range; the old one is left unused.
    size_t iNeu = pL->zellen.size();
    if (iNeu + (nEnde - nMin) > kMaxZellen)
      return false;
    pL->zellen.resize(iNeu + (nEnde - nMin), LeseZelle{0, 0.0f});
    for (uint32_t k = 0; k < ziel.nSpanne; ++k)
      pL->zellen[iNeu + (ziel.nMin - nMin) + k] = pL->zellen[ziel.iZelle + k];
    ziel.iZelle = static_cast<uint32_t>(iNeu);
    ziel.nMin = nMin;
    ziel.nSpanne = nEnde - nMin;
  }
  const uint32_t nVor = static_cast<uint32_t>(iVon + 1) << 2;
  for (uint32_t k = 0; k < von.nSpanne; ++k) {
    const LeseZelle a = pL->zellen[von.iZelle + k];
    const uint32_t nWege = ZellenWege(a);
    if (nWege == 0)
      continue;
    LeseZelle &z = pL->zellen[ziel.iZelle + (nVonMin + k - ziel.nMin)];
    const uint32_t nZielWege = ZellenWege(z);
    float fWert = a.fWert + fWortWert;
    uint32_t nNeu = Saettige(nZielWege + nWege);
    if (nZielWege == 0 || fWert > z.fWert) {
      z.nVorUndWege = nVor | nNeu;
      z.fWert = fWert;
    } else {
      z.nVorUndWege = (z.nVorUndWege & ~3u) | nNeu;
    }
  }
  return true;
}

// Follows every way of reading the record that starts at the state's position.
bool Erweitere(Suche *pS, int32_t iKnoten) {
  GruppenLeser *pL = pS->pLeser;
  const unsigned char *g = pS->g;
  const size_t cb = pS->cb;
  // Copies: a new state may move the vector.
  const LeseKnoten alt = pL->knoten[static_cast<size_t>(iKnoten)];
  const bool fStart = iKnoten == 0;
  const int nAltLen = alt.nLen;
  const size_t i = static_cast<size_t>(alt.nPos);
  unsigned char f = g[i];
  if (!KannFlagSein(*pS, f))
    return true;
  int p = f >> 3;
  if (fStart ? p != 2 : p > nAltLen)
    return true;
  uint8_t rgNeu[32] = {};
  memcpy(rgNeu, alt.rgCodes, static_cast<size_t>(p));
  for (size_t j = i + 1;; ++j) {
    int r = static_cast<int>(j - i - 1);  // bytes of Wortrest so far
    int n = p + r;
    if (r > 0) {
      unsigned char b = g[j - 1];
      if (b < 0x01 || b > 0x1F || n > 32)
        break;
      rgNeu[n - 1] = b;
      // With the whole prefix the first letter of the Wortrest differs from
      // the old word's letter there and must be the greater; a longer
      // Wortrest starts the same way.
      if (!fStart && r == 1 && p < nAltLen && pS->fGanzesPraefix && b <= alt.rgCodes[p])
        break;
    }
    if (j < cb && !KannFlagSein(*pS, g[j]))
      continue;
    bool fGut = true;
    if (fStart) {
      fGut = !(pS->fPaarAA && n == 2);
    } else if (n <= p) {
      fGut = false;  // a later record needs a Wortrest
    } else if (p < nAltLen && !pS->fGanzesPraefix) {
      int c = memcmp(rgNeu + p, alt.rgCodes + p, static_cast<size_t>(std::min(n, nAltLen) - p));
      if (c < 0)
        break;
      if (c == 0 && n <= nAltLen)
        fGut = false;
    }
    if (fGut) {
      if (j > pS->pErg->nWeitestePos)
        pS->pErg->nWeitestePos = j;
      int32_t iZiel = Knoten(pS, j, rgNeu, n);
      if (iZiel < 0 || pL->kanten.size() >= kMaxKanten)
        return false;
      pL->kanten.push_back({iKnoten, iZiel});
    }
    if (j >= cb)
      break;
  }
  return true;
}

// Empties the slots and their tables, which the states of the last search
// still name.
void Raeume(GruppenLeser *pL) {
  for (int s = 0; s < kSlots; ++s) {
    std::vector<int32_t> &tabelle = pL->rgTabelle[s];
    if (tabelle.empty()) {
      tabelle.assign(kTabelleAnfang, -1);
    } else {
      for (int32_t k : pL->rgOffen[s]) tabelle[static_cast<size_t>(pL->knoten[k].iTabelle)] = -1;
    }
    pL->rgOffen[s].clear();
  }
  pL->nOffen = 0;
  pL->knoten.clear();
  pL->zellen.clear();
  pL->kanten.clear();
  pL->abschnitte.clear();
  pL->abschnittsLesarten.clear();
  pL->wahl.clear();
  pL->summe.assign(1, Summenzelle{1, 0.0});
  pL->nSummeMin = 0;
}

struct Kandidat {
  AbschnittsLesart lesart;
  uint32_t nWege;
  double fWert;
};

// Ends a section with the given ways of reading it: adds them to the
// group's sums, keeping for each new sum which of them its best way took.
bool SchliesseAbschnitt(GruppenLeser *pL, const std::vector<Kandidat> &kandidaten,
                        double *pfWertBasis) {
  Abschnitt a;
  a.iLesarten = static_cast<uint32_t>(pL->abschnittsLesarten.size());
  a.nLesarten = static_cast<uint32_t>(kandidaten.size());
  for (const Kandidat &k : kandidaten) pL->abschnittsLesarten.push_back(k.lesart);
  if (kandidaten.size() == 1 && kandidaten[0].nWege == 1) {
    // The common case: one way through, which moves every sum alike.
    pL->nSummeMin += kandidaten[0].lesart.nWoerter;
    *pfWertBasis += kandidaten[0].fWert;
    a.iWahl = UINT32_MAX;
  } else {
    uint32_t nMin = UINT32_MAX, nMax = 0;
    for (const Kandidat &k : kandidaten) {
      nMin = std::min(nMin, k.lesart.nWoerter);
      nMax = std::max(nMax, k.lesart.nWoerter);
    }
    const size_t nAlt = pL->summe.size();
    const size_t nNeu = nAlt + (nMax - nMin);
    if (nNeu > kMaxSummenspanne || pL->wahl.size() + nNeu > kMaxZellen)
      return false;
    pL->summeNeu.assign(nNeu, Summenzelle{0, 0.0});
    a.iWahl = static_cast<uint32_t>(pL->wahl.size());
    pL->wahl.resize(pL->wahl.size() + nNeu, 0);
    for (size_t t = 0; t < nAlt; ++t) {
      const Summenzelle z = pL->summe[t];
      if (z.nWege == 0)
        continue;
      for (uint32_t o = 0; o < kandidaten.size(); ++o) {
        const Kandidat &k = kandidaten[o];
        size_t u = t + (k.lesart.nWoerter - nMin);
        Summenzelle &n = pL->summeNeu[u];
        double fWert = z.fWert + k.fWert;
        if (n.nWege == 0 || fWert > n.fWert) {
          n.fWert = fWert;
          pL->wahl[a.iWahl + u] = o;
        }
        n.nWege = Saettige(n.nWege + z.nWege * k.nWege);
      }
    }
    pL->summe.swap(pL->summeNeu);
    pL->nSummeMin += nMin;
  }
  a.nSummeMin = pL->nSummeMin;
  a.nSummeSpanne = static_cast<uint32_t>(pL->summe.size());
  pL->abschnitte.push_back(a);
  return true;
}

// The ways of reading the section up to state iKnoten, by their counts.
void SammleKandidaten(const GruppenLeser &l, int32_t iKnoten, std::vector<Kandidat> *pK) {
  const LeseKnoten &k = l.knoten[static_cast<size_t>(iKnoten)];
  for (uint32_t z = 0; z < k.nSpanne; ++z) {
    const LeseZelle &c = l.zellen[k.iZelle + z];
    if (ZellenWege(c) != 0)
      pK->push_back(Kandidat{AbschnittsLesart{k.nMin + z, iKnoten, k.iZelle, k.nMin}, ZellenWege(c),
                             static_cast<double>(c.fWert)});
  }
}

}  // namespace

void LiesGruppe(const unsigned char *pGruppe, size_t cb, unsigned char c0, unsigned char c1,
                const GruppenRegeln &regeln, GruppenLeser *pLeser, GruppenErgebnis *pErg) {
  Raeume(pLeser);
  pErg->fAbgebrochen = false;
  pErg->lesarten.clear();
  pErg->nWeitestePos = 0;
  if (cb == 0)
    return;  // a group holds at least one record
  Suche s{pLeser,
          pGruppe,
          cb,
          regeln.fGanzesPraefix,
          regeln.fGrossbit && kCodeZeichen[c0 & 0x1F].chGross == 0,
          c0 == 1 && c1 == 1,
          pErg};

  // The start: before the first record, with the pair as the word before.
  const uint8_t rgPaar[32] = {c0, c1};  // room for a hash of 32
  Knoten(&s, 0, rgPaar, 2);

  // First every state and every step between them, position by position.
  for (size_t i = 0; i < cb; ++i) {
    const int nSlot = static_cast<int>(i % kSlots);
    std::vector<int32_t> &offen = pLeser->rgOffen[nSlot];
    // States reached from here land at i + 1 .. i + 31, never in this slot.
    for (size_t k = 0; k < offen.size(); ++k) {
      if (!Erweitere(&s, offen[k])) {
        pErg->fAbgebrochen = true;
        return;
      }
    }
    std::vector<int32_t> &tabelle = pLeser->rgTabelle[nSlot];
    for (int32_t k : offen) tabelle[static_cast<size_t>(pLeser->knoten[k].iTabelle)] = -1;
    pLeser->nOffen -= offen.size();
    offen.clear();
  }
  const std::vector<int32_t> &ende = pLeser->rgOffen[cb % kSlots];
  if (ende.empty())
    return;

  // Only states from which the end can be reached count: the steps are in
  // the order made, every step out of a state after every step into it.
  std::vector<uint8_t> &lebt = pLeser->lebt;
  lebt.assign(pLeser->knoten.size(), 0);
  for (int32_t i : ende) lebt[static_cast<size_t>(i)] = 1;
  for (size_t k = pLeser->kanten.size(); k-- > 0;) {
    const auto &[iVon, iZu] = pLeser->kanten[k];
    if (lebt[static_cast<size_t>(iZu)] != 0)
      lebt[static_cast<size_t>(iVon)] = 1;
  }

  // Then the counts along the steps between living states, in the same
  // order. Where a state is the only living one not yet left behind, every
  // reading passes it: the group is cut there, and counts on from it afresh.
  // A first sweep finds the cuts and the range of counts of every state, so
  // that each gets its cells once, as many as it needs.
  std::vector<uint8_t> &erreicht = pLeser->erreicht;
  std::vector<uint32_t> &unten = pLeser->unten, &oben = pLeser->oben;
  const size_t nKnoten = pLeser->knoten.size();
  unten.assign(nKnoten, UINT32_MAX);
  oben.assign(nKnoten, 0);
  unten[0] = 0;
  auto gibZellen = [&](int32_t i) {
    LeseKnoten &k = pLeser->knoten[static_cast<size_t>(i)];
    k.iZelle = static_cast<uint32_t>(pLeser->zellen.size());
    k.nMin = unten[static_cast<size_t>(i)];
    k.nSpanne = oben[static_cast<size_t>(i)] - k.nMin + 1;
    pLeser->zellen.resize(pLeser->zellen.size() + k.nSpanne, LeseZelle{0, 0.0f});
  };
  erreicht.assign(nKnoten, 0);
  erreicht[0] = 1;
  size_t nWartend = 1;  // living states reached and not yet left
  int32_t iVorher = -1;
  for (const auto &[iVon, iZu] : pLeser->kanten) {
    const size_t v = static_cast<size_t>(iVon), z = static_cast<size_t>(iZu);
    if (lebt[v] == 0 || lebt[z] == 0)
      continue;
    if (iVon != iVorher) {
      iVorher = iVon;
      if (nWartend == 1 && iVon != 0) {
        gibZellen(iVon);  // its counts up to the cut
        unten[v] = 0;
        oben[v] = 0;
      }
      --nWartend;
    }
    if (erreicht[z] == 0) {
      erreicht[z] = 1;
      ++nWartend;
    }
    unten[z] = std::min(unten[z], unten[v] + 1);
    oben[z] = std::max(oben[z], oben[v] + 1);
    if (oben[z] - unten[z] >= kMaxWortzahlSpanne) {
      pErg->fAbgebrochen = true;
      return;
    }
  }
  // Every other living state gets its cells now, the start too.
  for (size_t i = 0; i < nKnoten; ++i) {
    if (lebt[i] != 0 && erreicht[i] != 0 && pLeser->knoten[i].nSpanne == 0) {
      if (pLeser->zellen.size() + (oben[i] - unten[i] + 1) > kMaxZellen) {
        pErg->fAbgebrochen = true;
        return;
      }
      gibZellen(static_cast<int32_t>(i));
    }
  }
  pLeser->zellen[pLeser->knoten[0].iZelle] = LeseZelle{1, 0.0f};
  erreicht.assign(nKnoten, 0);
  erreicht[0] = 1;
  nWartend = 1;
  iVorher = -1;
  double fWertBasis = 0;
  std::vector<Kandidat> kandidaten;
  for (const auto &[iVon, iZu] : pLeser->kanten) {
    if (lebt[static_cast<size_t>(iVon)] == 0 || lebt[static_cast<size_t>(iZu)] == 0)
      continue;
    if (iVon != iVorher) {
      iVorher = iVon;
      if (nWartend == 1 && iVon != 0) {
        kandidaten.clear();
        SammleKandidaten(*pLeser, iVon, &kandidaten);
        if (!SchliesseAbschnitt(pLeser, kandidaten, &fWertBasis)) {
          pErg->fAbgebrochen = true;
          return;
        }
        LeseKnoten &k = pLeser->knoten[static_cast<size_t>(iVon)];
        k.iZelle = static_cast<uint32_t>(pLeser->zellen.size());
        k.nMin = 0;
        k.nSpanne = 1;
        pLeser->zellen.push_back(LeseZelle{1, 0.0f});
      }
      --nWartend;
    }
    if (erreicht[static_cast<size_t>(iZu)] == 0) {
      erreicht[static_cast<size_t>(iZu)] = 1;
      ++nWartend;
    }
    LeseKnoten &z = pLeser->knoten[static_cast<size_t>(iZu)];
    if (!z.fBewertet) {
      z.fBewertet = true;
      if (pLeser->pfnWert != nullptr)
        z.fWortWert = static_cast<float>(pLeser->pfnWert(pLeser->pWertKontext, z.rgCodes, z.nLen));
    }
    if (!Verbinde(pLeser, iVon, iZu, z.fWortWert)) {
      pErg->fAbgebrochen = true;
      return;
    }
  }

  // The last section ends in any state at the Endegruppe.
  kandidaten.clear();
  for (int32_t iEnde : ende) SammleKandidaten(*pLeser, iEnde, &kandidaten);
  if (!SchliesseAbschnitt(pLeser, kandidaten, &fWertBasis)) {
    pErg->fAbgebrochen = true;
    return;
  }
  for (uint32_t t = 0; t < pLeser->summe.size(); ++t) {
    const Summenzelle &z = pLeser->summe[t];
    if (z.nWege != 0)
      pErg->lesarten.push_back(GruppenLesart{pLeser->nSummeMin + t, z.nWege, z.fWert + fWertBasis});
  }
}

uint32_t ZaehleLesarten(const GruppenErgebnis &erg) {
  uint32_t n = 0;
  for (const GruppenLesart &l : erg.lesarten) n = Saettige(n + l.nWege);
  return n;
}

bool GibSatzanfaenge(GruppenLeser *pLeser, const GruppenErgebnis &erg, uint32_t nWoerter,
                     std::vector<uint32_t> *pAnfaenge) {
  pAnfaenge->clear();
  bool fDa = false;
  for (const GruppenLesart &l : erg.lesarten) fDa = fDa || l.nWoerter == nWoerter;
  if (!fDa || erg.fAbgebrochen)
    return false;
  // Back through the sections, from the end: each names the lesart its part
  // of the best way took; within it, back from state to state, the record
  // of each state's word starting where the state its best way came from
  // stands.
  uint32_t t = nWoerter;
  for (size_t a = pLeser->abschnitte.size(); a-- > 0;) {
    const Abschnitt &ab = pLeser->abschnitte[a];
    uint32_t o = ab.iWahl == UINT32_MAX ? 0 : pLeser->wahl[ab.iWahl + (t - ab.nSummeMin)];
    const AbschnittsLesart &l = pLeser->abschnittsLesarten[ab.iLesarten + o];
    uint32_t n = l.nWoerter;
    t -= n;
    int32_t i = l.iKnoten;
    uint32_t iZelle = l.iZelle;
    uint32_t nMin = l.nMin;
    while (n > 0) {
      i = ZellenVor(pLeser->zellen[iZelle + (n - nMin)]);
      --n;
      const LeseKnoten &k = pLeser->knoten[static_cast<size_t>(i)];
      pAnfaenge->push_back(static_cast<uint32_t>(k.nPos));
      iZelle = k.iZelle;
      nMin = k.nMin;
    }
  }
  std::reverse(pAnfaenge->begin(), pAnfaenge->end());
  return true;
}

void GibWoerter(const unsigned char *pGruppe, size_t cb, unsigned char c0, unsigned char c1,
                const uint32_t *pAnfaenge, size_t nAnfaenge, PfnGruppenWort pfnWort,
                void *pKontext) {
  uint8_t rgWort[32] = {c0, c1};
  for (size_t k = 0; k < nAnfaenge; ++k) {
    size_t nStart = pAnfaenge[k];
    size_t nEnde = k + 1 < nAnfaenge ? pAnfaenge[k + 1] : cb;
    int p = pGruppe[nStart] >> 3;
    int n = p + static_cast<int>(nEnde - nStart - 1);
    memcpy(rgWort + p, pGruppe + nStart + 1, nEnde - nStart - 1);
    pfnWort(pKontext, rgWort, n, pGruppe[nStart] & 1, nStart);
  }
}

bool GibLesart(GruppenLeser *pLeser, const GruppenErgebnis &erg, const unsigned char *pGruppe,
               size_t cb, unsigned char c0, unsigned char c1, uint32_t nWoerter,
               PfnGruppenWort pfnWort, void *pKontext) {
  if (!GibSatzanfaenge(pLeser, erg, nWoerter, &pLeser->kette))
    return false;
  GibWoerter(pGruppe, cb, c0, c1, pLeser->kette.data(), pLeser->kette.size(), pfnWort, pKontext);
  return true;
}
