#include "buchstabenmodell.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "buchstabentabelle.h"

namespace {

constexpr size_t kS = kModellZeichen;

// Each count of the built-in table counts as this many of the file's: the
// file learns up to 65,536 words, the table 48,089, and the file's own
// misreadings must not outvote it (see docs/wblesen.md for the figures).
constexpr uint32_t kTabellenGewicht = 16;

// A dictionary holds its words in runs that share their beginning: a
// reading that gives a run a wrong beginning (the one of a word nearby)
// changes all of the run's words alike, and valued word by word the
// beginning would count once for every word of the run, where it is one
// choice. So a word's first kAnfangLaenge symbols count only for 1 -
// kAnfangAbschlag of their weight.
constexpr int kAnfangLaenge = 7;
constexpr double kAnfangAbschlag = 0.7;

// How many symbols ahead a count to be changed is asked for.
constexpr size_t kVorausZaehlen = 16;

// How many contexts of j symbols there are.
constexpr size_t kKontexte[kModellGedaechtnisMax + 1] = {1, kS, kS *kS, kS *kS *kS};
inline size_t Kontexte(int j) {
  return kKontexte[j];
}

// How many of the first nMax codes of a word the kModellWortMax codes at
// rgd (letter codes) and the nMax or more at pCodes share from the first,
// eight compared at a time, read eight at a time: the codes of a word
// written byte by byte and read back eight at once would wait for the
// bytes.
inline int GleicheCodes(const unsigned char *rgd, const unsigned char *pCodes, int nMax) {
  for (int n = 0; n < nMax; n += 8) {
    uint64_t nKept, nWort = 0;
    memcpy(&nKept, rgd + n, sizeof nKept);
    if (nMax >= 8) {
      // Where fewer than eight are left, the last eight, those before
      // shifted out.
      const int nAb = std::min(n, nMax - 8);
      memcpy(&nWort, pCodes + nAb, sizeof nWort);
      nWort >>= 8 * (n - nAb);
    } else {
      for (int q = 0; q < nMax; ++q) nWort |= static_cast<uint64_t>(pCodes[q]) << 8 * q;
    }
    const uint64_t nAnders = (nKept ^ nWort) & 0x1F1F1F1F1F1F1F1Full;
    if (nAnders != 0)
      return std::min(n + __builtin_ctzll(nAnders) / 8, nMax);
  }
  return nMax;
}

// The context nKontext (of three symbols) cut to its last j symbols, for
// every j at once: constant divisors, where a divisor looked up per length
// costs a division each time a letter is counted or valued.
static_assert(kModellGedaechtnisMax == 3, "KuerzeKontext cuts to 0 .. 3 symbols");
inline void KuerzeKontext(size_t nKontext, size_t rgk[kModellGedaechtnisMax + 1]) {
  rgk[0] = 0;
  rgk[1] = nKontext % kS;
  rgk[2] = nKontext % (kS * kS);
  rgk[3] = nKontext % (kS * kS * kS);
}

// The contexts of 0 to 3 symbols before a letter, carried on from letter to
// letter: each longer one is the shorter one before and the new symbol, so
// no division is needed on the way through a word.
struct Kontexte3 {
  size_t rgk[kModellGedaechtnisMax + 1];
};
inline Kontexte3 AusKontext(size_t nKontext) {
  Kontexte3 k;
  KuerzeKontext(nKontext, k.rgk);
  return k;
}
inline void Weiter(Kontexte3 *pK, size_t d) {
  pK->rgk[3] = pK->rgk[2] * kS + d;
  pK->rgk[2] = pK->rgk[1] * kS + d;
  pK->rgk[1] = d;
}

// The count of key nSchluessel in the table of counts after the first three
// letters at pTabelle; with fAnlegen a free place is taken for it. Null
// where it has none.
inline uint32_t *AnfangsZelle(uint32_t *pTabelle, uint32_t nSchluessel, bool fAnlegen) {
  constexpr size_t nMaske = kModellAnfangPlaetze - 1;
  size_t i = (nSchluessel * 0x9E3779B1u) >> (32 - 17);
  static_assert(kModellAnfangPlaetze == size_t{1} << 17, "the hash gives 17 bits");
  for (size_t n = 0; n < kModellAnfangPlaetze; ++n, i = (i + 1) & nMaske) {
    uint32_t *p = pTabelle + 2 * i;
    if (p[0] == nSchluessel + 1)
      return p + 1;
    if (p[0] == 0) {
      if (!fAnlegen)
        return nullptr;
      p[0] = nSchluessel + 1;
      return p + 1;
    }
  }
  return nullptr;
}
inline const uint32_t *AnfangsZelle(const uint32_t *pTabelle, uint32_t nSchluessel) {
  return AnfangsZelle(const_cast<uint32_t *>(pTabelle), nSchluessel, false);
}

// The probability of symbol d after the contexts k (of up to three
// symbols), from no context up to the model's length: the counts after a
// context are mixed with the shorter context's probability by how many
// different symbols followed it (Witten-Bell); a context never seen leaves
// the shorter one's. Computed from the counts when asked, so that taking a
// group's words out of the counts is all it takes to value it without them.
double Wahrscheinlichkeit(const BuchstabenModell &m, const Kontexte3 &kontexte, size_t d,
                          bool fAnfang) {
  // No context: one more for every symbol, so none is impossible.
  double p = (m.rgn[0][d] + 1.0) / (m.rgKontext[0][0].nSumme + static_cast<double>(kS));
  for (int j = 1; j <= m.nGedaechtnis; ++j) {
    size_t k = kontexte.rgk[j];
    const KontextZahlen z = m.rgKontext[j][k];
    double nSumme = z.nSumme;
    if (nSumme == 0)
      continue;
    double nVerschieden = z.nVerschieden;
    p = (m.rgn[j][k * kS + d] + nVerschieden * p) / (nSumme + nVerschieden);
  }
  // After the first three letters, the three as a word's beginning.
  if (fAnfang && !m.rgAnfang.empty()) {
    size_t k = kontexte.rgk[kModellGedaechtnisMax];
    const KontextZahlen z = m.rgAnfang[k];
    double nSumme = z.nSumme;
    if (nSumme != 0) {
      double nVerschieden = z.nVerschieden;
      const uint32_t *pn = AnfangsZelle(m.rgn[kModellGedaechtnisMax].data() + kModellAnfangVersatz,
                                        static_cast<uint32_t>(k * kS + d));
      p = ((pn != nullptr ? *pn : 0) + nVerschieden * p) / (nSumme + nVerschieden);
    }
  }
  return p;
}

// Wahrscheinlichkeit as the scoring function asks it: the readings of an
// open section are words alike, which ask the same symbols in the same
// contexts again and again, so the last answers are kept (by context and
// symbol, in a table of fixed size) as long as the counts stay as they are.
double GemerkteWahrscheinlichkeit(BuchstabenModell *pM, const Kontexte3 &k, size_t d,
                                  bool fAnfang) {
  const uint32_t nSchluessel =
      static_cast<uint32_t>(k.rgk[3] * kS + d) | (fAnfang ? kModellAnfangBit : 0);
  const uint32_t nMarke = nSchluessel | pM->nStand << kModellGemerktStand;
  const size_t i = (nSchluessel * 0x9E3779B1u) >> (32 - kModellGemerktBits);
  if (pM->rgnGemerkt[i] == nMarke)
    return pM->rgfGemerkt[i];
  pM->rgnGemerkt[i] = nMarke;
  pM->rgfGemerkt[i] = Wahrscheinlichkeit(*pM, k, d, fAnfang);
  return pM->rgfGemerkt[i];
}

// The counts change: no product or probability kept holds any longer.
void Veraendere(BuchstabenModell *pM) {
  pM->zwischen.nLen = 0;
  if (++pM->nStand == kModellStaende) {
    pM->nStand = 1;
    for (uint32_t &n : pM->rgnGemerkt) n = 0;
  }
}

// Counts symbol nEreignis n times in (nRichtung 1) or out (-1): the same
// counts as n calls of Zaehle, as a symbol is never taken out more often
// than it was counted.
// Counts a count up or down, and the number of different symbols after its
// context with it.
[[gnu::always_inline]] inline void Zaehle1(uint32_t *pnZahl, KontextZahlen *pKontext, uint32_t n,
                                           int nRichtung) {
  // Without branches: whether a count was or becomes 0 cannot be foretold.
  if (nRichtung > 0) {
    pKontext->nVerschieden += *pnZahl == 0 ? 1 : 0;
    *pnZahl += n;
    pKontext->nSumme += n;
  } else {
    *pnZahl -= n;
    pKontext->nVerschieden -= *pnZahl == 0 ? 1 : 0;
    pKontext->nSumme -= n;
  }
}

void ZaehleMehrfach(BuchstabenModell *pM, uint32_t nEreignis, uint32_t n, int nRichtung) {
  const bool fAnfang = (nEreignis & kModellAnfangBit) != 0;
  nEreignis &= ~kModellAnfangBit;
  size_t nKontext = nEreignis / kS;
  size_t d = nEreignis % kS;
  size_t rgk[kModellGedaechtnisMax + 1];
  KuerzeKontext(nKontext, rgk);
  for (int j = 0; j <= pM->nGedaechtnis; ++j) {
    size_t k = rgk[j];
    Zaehle1(&pM->rgn[j][k * kS + d], &pM->rgKontext[j][k], n, nRichtung);
  }
  if (fAnfang && !pM->rgAnfang.empty()) {
    uint32_t *pn = AnfangsZelle(pM->rgn[kModellGedaechtnisMax].data() + kModellAnfangVersatz,
                                nEreignis, false);
    if (pn != nullptr)
      Zaehle1(pn, &pM->rgAnfang[nKontext], n, nRichtung);
  }
}

// The symbol at place i of a word, d after the contexts k, as the lists
// of symbols hold it.
inline uint32_t Ereignis(const Kontexte3 &k, size_t d, int i) {
  return static_cast<uint32_t>(k.rgk[3] * kS + d) |
         (i == kModellAnfangStelle ? kModellAnfangBit : 0);
}

// Counts one symbol in (nRichtung 1) or out (-1) at every context length.
void Zaehle(BuchstabenModell *pM, uint32_t nEreignis, int nRichtung) {
  ZaehleMehrfach(pM, nEreignis, 1, nRichtung);
}

void Schreibe(BuchstabenSammlung *pS, uint32_t nEreignis, uint32_t n) {
  pS->ereignisse.push_back(nEreignis);
  pS->anzahlen.push_back(n);
}

// Writes out the open symbols from place nAb on: the words since they were
// opened had them.
void SchliesseAb(BuchstabenSammlung *pS, int nAb) {
  for (int i = nAb; i < pS->nOffen; ++i) Schreibe(pS, pS->rgnOffen[i], pS->nWort - pS->rgnSeit[i]);
  pS->nOffen = std::min(pS->nOffen, nAb);
}

}  // namespace

void LeereSammlung(BuchstabenSammlung *pS) {
  pS->ereignisse.clear();
  pS->anzahlen.clear();
  pS->nWort = 0;
  pS->nOffen = 0;
}

void SammleGruppenwort(BuchstabenSammlung *pS, const unsigned char *pCodes, int nCodes) {
  if (nCodes > kModellWortMax) {
    // Longer than any word: every symbol on its own.
    SchliesseAb(pS, 0);
    Kontexte3 k = AusKontext(0);
    for (int i = 0; i <= nCodes; ++i) {
      size_t c = i < nCodes ? static_cast<size_t>(pCodes[i] & 0x1F) : kS - 1;
      Schreibe(pS, Ereignis(k, c, i), 1);
      Weiter(&k, c);
    }
    ++pS->nWort;
    return;
  }
  // The open symbols are the last word's beginning, each in its context:
  // those this word shares stay open.
  const int nGleich = GleicheCodes(pS->rgdOffen, pCodes, std::min(pS->nOffen, nCodes));
  SchliesseAb(pS, nGleich);
  Kontexte3 k = AusKontext(
      nGleich == 0 ? 0 : (pS->rgnOffen[nGleich - 1] & ~kModellAnfangBit) % kModellKontexte);
  for (int i = nGleich; i < nCodes; ++i) {
    size_t c = static_cast<size_t>(pCodes[i] & 0x1F);
    pS->rgnOffen[i] = Ereignis(k, c, i);
    pS->rgdOffen[i] = static_cast<unsigned char>(c);
    pS->rgnSeit[i] = pS->nWort;
    Weiter(&k, c);
  }
  pS->nOffen = nCodes;
  // The end of a word is never shared: the next word is another.
  Schreibe(pS, Ereignis(k, kS - 1, nCodes), 1);
  ++pS->nWort;
}

void SchliesseSammlung(BuchstabenSammlung *pS) {
  SchliesseAb(pS, 0);
}

void VerdichteSammlung(BuchstabenSammlung *pS, std::vector<uint32_t> *pPlaetze) {
  const size_t n = pS->ereignisse.size();
  // At least half as many places again as symbols, so that the table is
  // at most two thirds full where every symbol is another: most are not
  // (on ngerman 57 in 100 are), and a smaller table is written less and
  // misses the cache less.
  int nBits = 4;
  while ((size_t{1} << nBits) < n + n / 2) ++nBits;
  const size_t nMaske = (size_t{1} << nBits) - 1;
  // One number a place, found from the key's hash on: where in the list
  // the key stands, plus one (0 for a free place); the key is read there.
  // A group of long words collects millions of symbols.
  pPlaetze->assign(nMaske + 1, 0);
  uint32_t *pPlatz = pPlaetze->data();
  uint32_t *pe = pS->ereignisse.data();
  uint32_t *pn = pS->anzahlen.data();
  size_t nNeu = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t e = pe[i];
    size_t h = (e * 0x9E3779B1u) >> (32 - nBits);
    while (pPlatz[h] != 0 && pe[pPlatz[h] - 1] != e) h = (h + 1) & nMaske;
    if (pPlatz[h] != 0) {
      pn[pPlatz[h] - 1] += pn[i];
      continue;
    }
    pPlatz[h] = static_cast<uint32_t>(nNeu + 1);
    pe[nNeu] = e;
    pn[nNeu] = pn[i];
    ++nNeu;
  }
  pS->ereignisse.resize(nNeu);
  pS->anzahlen.resize(nNeu);
}

void SammleBuchstaben(std::vector<uint32_t> *pEreignisse, const unsigned char *pCodes, int nCodes) {
  Kontexte3 k = AusKontext(0);  // three starts
  for (int i = 0; i <= nCodes; ++i) {
    size_t c = i < nCodes ? static_cast<size_t>(pCodes[i] & 0x1F) : kS - 1;
    pEreignisse->push_back(Ereignis(k, c, i));
    Weiter(&k, c);
  }
}

// How many counts a context of m symbols has: with three, those after a
// word's first three letters behind.
static size_t Groesse(int m) {
  return Kontexte(m) * kS + (m == kModellGedaechtnisMax ? 2 * kModellAnfangPlaetze : 0);
}

static void BereiteVor(BuchstabenZaehlung *pZ) {
  if (pZ->rgn.empty()) {
    pZ->nGedaechtnis = std::clamp(pZ->nGedaechtnis, 0, kModellGedaechtnisMax);
    pZ->rgn.assign(Groesse(pZ->nGedaechtnis), 0);
  }
}

void ZaehleBuchstaben(BuchstabenZaehlung *pZ, const unsigned char *pCodes, int nCodes) {
  BereiteVor(pZ);
  // Neighbouring words share their beginning, so most of these counts were
  // touched a word before and are at hand.
  uint32_t *pn = pZ->rgn.data();
  const int m = pZ->nGedaechtnis;
  Kontexte3 k = AusKontext(0);
  // The symbol after the first three letters is counted twice, outside the
  // loops: every word learnt comes by here.
  const int nAnfang = m == kModellGedaechtnisMax && nCodes >= kModellAnfangStelle
                          ? kModellAnfangStelle
                          : nCodes + 1;
  int i = 0;
  for (; i < nAnfang; ++i) {
    size_t c = i < nCodes ? static_cast<size_t>(pCodes[i] & 0x1F) : kS - 1;
    ++pn[k.rgk[m] * kS + c];
    Weiter(&k, c);
  }
  if (i <= nCodes) {
    size_t c = i < nCodes ? static_cast<size_t>(pCodes[i] & 0x1F) : kS - 1;
    ++pn[k.rgk[m] * kS + c];
    if (uint32_t *p =
            AnfangsZelle(pn + kModellAnfangVersatz, static_cast<uint32_t>(k.rgk[m] * kS + c), true))
      ++*p;
    Weiter(&k, c);
    ++i;
  }
  for (; i <= nCodes; ++i) {
    size_t c = i < nCodes ? static_cast<size_t>(pCodes[i] & 0x1F) : kS - 1;
    ++pn[k.rgk[m] * kS + c];
    Weiter(&k, c);
  }
}

// Counts symbol e (of a list of symbols) n times into pZ.
static void ZaehleEreignis(BuchstabenZaehlung *pZ, uint32_t e, uint32_t n) {
  const uint32_t nOhne = e & ~kModellAnfangBit;
  pZ->rgn[((nOhne / kS) % Kontexte(pZ->nGedaechtnis)) * kS + nOhne % kS] += n;
  if (nOhne != e && pZ->nGedaechtnis == kModellGedaechtnisMax)
    if (uint32_t *p = AnfangsZelle(pZ->rgn.data() + kModellAnfangVersatz, nOhne, true))
      *p += n;
}

void ZaehleEreignisse(BuchstabenZaehlung *pZ, const std::vector<uint32_t> &ereignisse) {
  BereiteVor(pZ);
  for (uint32_t e : ereignisse) ZaehleEreignis(pZ, e, 1);
}

void ZaehleSammlung(BuchstabenZaehlung *pZ, const BuchstabenSammlung &s) {
  BereiteVor(pZ);
  const size_t n = s.ereignisse.size();
  if (pZ->nGedaechtnis != kModellGedaechtnisMax) {
    for (size_t i = 0; i < n; ++i) ZaehleEreignis(pZ, s.ereignisse[i], s.anzahlen[i]);
    return;
  }
  // With a context of three a symbol's key is its place: the counts lie
  // anywhere in megabytes, so each is asked for some symbols ahead.
  uint32_t *pn = pZ->rgn.data();
  const uint32_t *pe = s.ereignisse.data();
  for (size_t i = 0; i < n; ++i) {
    if (i + kVorausZaehlen < n)
      __builtin_prefetch(pn + (pe[i + kVorausZaehlen] & ~kModellAnfangBit), 1);
    const uint32_t e = pe[i];
    const uint32_t nOhne = e & ~kModellAnfangBit;
    if (nOhne >= kModellAnfangVersatz) {
      ZaehleEreignis(pZ, e, s.anzahlen[i]);
      continue;
    }
    pn[nOhne] += s.anzahlen[i];
    if (nOhne != e)
      if (uint32_t *p = AnfangsZelle(pn + kModellAnfangVersatz, nOhne, true))
        *p += s.anzahlen[i];
  }
}

void GibAnfangszahlen(const BuchstabenZaehlung &z, std::vector<std::pair<uint32_t, uint32_t>> *p) {
  p->clear();
  if (z.nGedaechtnis != kModellGedaechtnisMax || z.rgn.size() != Groesse(z.nGedaechtnis))
    return;
  for (size_t i = kModellAnfangVersatz; i < z.rgn.size(); i += 2)
    if (z.rgn[i + 1] != 0)
      p->push_back({z.rgn[i] - 1, z.rgn[i + 1]});
  std::sort(p->begin(), p->end());
}

void BaueModell(BuchstabenZaehlung *pZ, BuchstabenModell *pModell) {
  int m = std::clamp(pZ->nGedaechtnis, 0, kModellGedaechtnisMax);
  pModell->nGedaechtnis = m;
  Veraendere(pModell);
  for (int j = 0; j <= kModellGedaechtnisMax; ++j) {
    size_t n = j <= m ? Kontexte(j) : 0;
    if (j != m)
      pModell->rgn[j].assign(n * kS, 0);
    pModell->rgKontext[j].assign(n, KontextZahlen{});
  }
  // The counts by the longest context are the model's as they stand (taken
  // over, not copied: on a large list they are megabytes); those by shorter
  // ones are summed from them by dropping the oldest symbol of the context.
  std::vector<uint32_t> &voll = pModell->rgn[m];
  if (pZ->rgn.size() == Groesse(m))
    voll = std::move(pZ->rgn);
  else
    voll.assign(Groesse(m), 0);
  pZ->rgn.clear();
  pModell->rgAnfang.clear();
  if (m == kModellGedaechtnisMax) {
    uint32_t *pAnfang = voll.data() + kModellAnfangVersatz;
    constexpr size_t nAnfang = 2 * kModellAnfangPlaetze;
    // The built-in table, each count as kTabellenGewicht of the file's.
    std::vector<TabellenEintrag> tabelle;
    LiesBuchstabenTabelle(EingebauteTabelle().c_str(), &tabelle);
    for (const TabellenEintrag &e : tabelle) {
      const uint32_t n = e.nAnzahl * kTabellenGewicht;
      if ((e.nEreignis & kModellAnfangBit) == 0)
        voll[e.nEreignis] += n;
      else if (uint32_t *p = AnfangsZelle(pAnfang, e.nEreignis & ~kModellAnfangBit, true))
        *p += n;
    }
    pModell->rgAnfang.assign(kModellKontexte, KontextZahlen{});
    // Their sums from the places of the table in use.
    for (size_t i = 0; i < nAnfang; i += 2) {
      if (pAnfang[i + 1] == 0)
        continue;
      const size_t k = (pAnfang[i] - 1) / kS;
      pModell->rgAnfang[k].nSumme += pAnfang[i + 1];
      ++pModell->rgAnfang[k].nVerschieden;
    }
  }
  // One pass over the longest contexts' counts, most of them 0 (eight at a
  // time passed over), gives their sums too. With a context of three a row
  // of counts at a time: its shorter contexts are found once for the row,
  // by constant divisors.
  if (m == kModellGedaechtnisMax) {
    uint32_t *pn0 = pModell->rgn[0].data(), *pn1 = pModell->rgn[1].data(),
             *pn2 = pModell->rgn[2].data();
    KontextZahlen *pKontext = pModell->rgKontext[m].data();
    for (size_t k = 0; k < kModellKontexte; ++k) {
      const uint32_t *pZeile = voll.data() + k * kS;
      uint32_t nOder = 0;
      for (size_t d = 0; d < kS; ++d) nOder |= pZeile[d];
      if (nOder == 0)
        continue;
      uint32_t *pZeile1 = pn1 + (k % kS) * kS, *pZeile2 = pn2 + (k % (kS * kS)) * kS;
      uint32_t nSumme = 0, nVerschieden = 0;
      for (size_t d = 0; d < kS; ++d) {
        const uint32_t n = pZeile[d];
        pn0[d] += n;
        pZeile1[d] += n;
        pZeile2[d] += n;
        nSumme += n;
        nVerschieden += n != 0 ? 1 : 0;
      }
      pKontext[k] = KontextZahlen{nSumme, nVerschieden};
    }
  }
  const size_t nVoll = m == kModellGedaechtnisMax ? 0 : Kontexte(m) * kS;
  for (size_t i = 0; i < nVoll; ++i) {
    if (i % 8 == 0 && i + 8 <= nVoll) {
      uint32_t nOder = 0;
      for (size_t q = 0; q < 8; ++q) nOder |= voll[i + q];
      if (nOder == 0) {
        i += 7;
        continue;
      }
    }
    if (voll[i] == 0)
      continue;
    size_t nKontext = i / kS;
    size_t d = i % kS;
    for (int j = 0; j < m; ++j) pModell->rgn[j][(nKontext % Kontexte(j)) * kS + d] += voll[i];
    pModell->rgKontext[m][nKontext].nSumme += voll[i];
    ++pModell->rgKontext[m][nKontext].nVerschieden;
  }
  for (int j = 0; j < m; ++j) {
    for (size_t k = 0; k < Kontexte(j); ++k) {
      for (size_t d = 0; d < kS; ++d) {
        uint32_t n = pModell->rgn[j][k * kS + d];
        pModell->rgKontext[j][k].nSumme += n;
        pModell->rgKontext[j][k].nVerschieden += n != 0 ? 1 : 0;
      }
    }
  }
}

void NimmHeraus(BuchstabenModell *pModell, const std::vector<uint32_t> &ereignisse) {
  Veraendere(pModell);
  for (uint32_t e : ereignisse) Zaehle(pModell, e, -1);
}

void LegeZurueck(BuchstabenModell *pModell, const std::vector<uint32_t> &ereignisse) {
  Veraendere(pModell);
  for (uint32_t e : ereignisse) Zaehle(pModell, e, 1);
}

// The collected symbols counted in or out. Their counts by the longest
// context lie anywhere in megabytes and are seldom in the cache, so each is
// asked for some symbols ahead, with the sums beside and, after a word's
// first three letters, the place in the table of those counts. The
// direction is a constant where this is called: one loop for each.
[[gnu::always_inline]] static inline void ZaehleSammlungDrei(BuchstabenModell *pM,
                                                             const BuchstabenSammlung &s,
                                                             int nRichtung) {
  const size_t n = s.ereignisse.size();
  const uint32_t *pe = s.ereignisse.data();
  const uint32_t *pnAnzahlen = s.anzahlen.data();
  // A symbol's key is its place by the context of three, and it cut to the
  // last j symbols (the key modulo kS^(j+1)) its place by a context of j.
  uint32_t *rgpn[kModellGedaechtnisMax + 1];
  KontextZahlen *rgpKontext[kModellGedaechtnisMax + 1];
  for (int j = 0; j <= kModellGedaechtnisMax; ++j) {
    rgpn[j] = pM->rgn[j].data();
    rgpKontext[j] = pM->rgKontext[j].data();
  }
  uint32_t *pAnfang = rgpn[kModellGedaechtnisMax] + kModellAnfangVersatz;
  KontextZahlen *pAnfangKontext = pM->rgAnfang.data();
  // Every symbol changes the numbers of the empty context: counted on
  // here and written once at the end, where each symbol would otherwise
  // wait for the one before to have written them.
  KontextZahlen leer = rgpKontext[0][0];
  for (size_t i = 0; i < n; ++i) {
    if (i + kVorausZaehlen < n) {
      const uint32_t e = pe[i + kVorausZaehlen];
      const uint32_t nOhne = e & ~kModellAnfangBit;
      const uint32_t k = nOhne / kS;
      __builtin_prefetch(rgpn[3] + nOhne, 1);
      __builtin_prefetch(rgpKontext[3] + k, 1);
      if (e != nOhne) {
        __builtin_prefetch(pAnfang + 2 * ((nOhne * 0x9E3779B1u) >> (32 - 17)), 1);
        __builtin_prefetch(pAnfangKontext + k, 1);
      }
    }
    const uint32_t e = pe[i];
    const uint32_t nOhne = e & ~kModellAnfangBit;
    if (nOhne >= kModellAnfangVersatz) {
      rgpKontext[0][0] = leer;
      ZaehleMehrfach(pM, e, pnAnzahlen[i], nRichtung);
      leer = rgpKontext[0][0];
      continue;
    }
    const uint32_t nAnzahl = pnAnzahlen[i];
    // The context of three, of two and of one and the symbol: three
    // divisions by constants.
    constexpr uint32_t nS = kModellZeichen;
    const uint32_t k = nOhne / nS;
    const uint32_t d = nOhne - k * nS;
    const uint32_t k2 = k % (nS * nS);
    const uint32_t k1 = k2 % nS;
    Zaehle1(&rgpn[0][d], &leer, nAnzahl, nRichtung);
    Zaehle1(&rgpn[1][k1 * kS + d], &rgpKontext[1][k1], nAnzahl, nRichtung);
    Zaehle1(&rgpn[2][k2 * kS + d], &rgpKontext[2][k2], nAnzahl, nRichtung);
    Zaehle1(&rgpn[3][nOhne], &rgpKontext[3][k], nAnzahl, nRichtung);
    if (e != nOhne) {
      if (uint32_t *pn = AnfangsZelle(pAnfang, nOhne, false))
        Zaehle1(pn, &pAnfangKontext[k], nAnzahl, nRichtung);
    }
  }
  rgpKontext[0][0] = leer;
}

static void ZaehleSammlungMehrfach(BuchstabenModell *pM, const BuchstabenSammlung &s,
                                   int nRichtung) {
  Veraendere(pM);
  if (pM->nGedaechtnis != kModellGedaechtnisMax || pM->rgAnfang.empty()) {
    for (size_t i = 0; i < s.ereignisse.size(); ++i)
      ZaehleMehrfach(pM, s.ereignisse[i], s.anzahlen[i], nRichtung);
    return;
  }
  if (nRichtung > 0)
    ZaehleSammlungDrei(pM, s, 1);
  else
    ZaehleSammlungDrei(pM, s, -1);
}

void NimmHeraus(BuchstabenModell *pModell, const BuchstabenSammlung &s) {
  ZaehleSammlungMehrfach(pModell, s, -1);
}

void LegeZurueck(BuchstabenModell *pModell, const BuchstabenSammlung &s) {
  ZaehleSammlungMehrfach(pModell, s, 1);
}

// A word's value from the logarithm of the product of its symbols'
// probabilities and that of its first kAnfangLaenge (of all, in a shorter
// word).
static double Wert(double fLog, double fAnfangLog) {
  return fLog - kAnfangAbschlag * fAnfangLog;
}

double WortWert(const BuchstabenModell &modell, const unsigned char *pCodes, int nCodes) {
  // The product of at most 33 probabilities, each above 1e-8, stays far
  // inside a double; one logarithm a word, and one of its beginning.
  double f = 1, fAnfang = 1;
  Kontexte3 k = AusKontext(0);  // the symbols before, the last lowest
  for (int i = 0; i <= nCodes; ++i) {
    size_t d = i < nCodes ? static_cast<size_t>(pCodes[i] & 0x1F) : kS - 1;
    f *= Wahrscheinlichkeit(modell, k, d, i == kModellAnfangStelle);
    if (i + 1 == kAnfangLaenge)
      fAnfang = f;
    Weiter(&k, d);
  }
  const double fLog = std::log(f);
  return Wert(fLog, nCodes < kAnfangLaenge ? fLog : std::log(fAnfang));
}

double BuchstabenWert(void *pModell, const unsigned char *pCodes, int nCodes) {
  BuchstabenModell *pM = static_cast<BuchstabenModell *>(pModell);
  if (nCodes < 0 || nCodes > kModellWortMax)
    return WortWert(*pM, pCodes, nCodes);
  // The beginning shared with the kept word keeps its product; the rest is
  // multiplied on exactly as WortWert does, and kept. Compared eight
  // symbols at a time: every word the search values comes by here.
  BuchstabenModell::Zwischen &z = pM->zwischen;
  int i = GleicheCodes(z.rgd, pCodes, std::min(z.nLen, nCodes));
  if (i == 0) {
    z.rgStelle[0].f = 1;
    z.rgStelle[0].nKontext = 0;
  }
  double f = z.rgStelle[i].f;
  Kontexte3 k = AusKontext(z.rgStelle[i].nKontext);
  if (i < nCodes) {
    // The kept word goes on otherwise (or ends here): this one is kept.
    for (; i < nCodes; ++i) {
      size_t d = static_cast<size_t>(pCodes[i] & 0x1F);
      f *= GemerkteWahrscheinlichkeit(pM, k, d, i == kModellAnfangStelle);
      Weiter(&k, d);
      z.rgd[i] = static_cast<unsigned char>(d);
      z.rgStelle[i + 1].f = f;
      z.rgStelle[i + 1].nKontext = static_cast<uint32_t>(k.rgk[3]);
      if (i + 1 == kAnfangLaenge)
        z.fAnfangLog = std::log(f);
    }
    z.nLen = nCodes;
  }
  f *= GemerkteWahrscheinlichkeit(pM, k, kS - 1, nCodes == kModellAnfangStelle);
  const double fLog = std::log(f);
  return Wert(fLog, nCodes < kAnfangLaenge ? fLog : z.fAnfangLog);
}
