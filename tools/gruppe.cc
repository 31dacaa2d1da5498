#include "gruppe.h"

#include <algorithm>
#include <cstring>

#include "gruppe_testing.h"
#include "wortform.h"

namespace {

// A record is at most 31 bytes (a Flag and up to 30 letters, as the prefix
// is at least 2 and a word at most 32 codes), so a state is made at most 31
// positions ahead of the one followed: 32 slots by position hold them all.
constexpr int kSlots = 32;

// Where a slot holds more states than this, they are found again by a hash
// table; below, by comparing (most positions have one or two).
constexpr size_t kOhneTabelle = 8;

// Steps made: the plain tails of flag-like letters make 22 a byte, those
// behind eight letters a 77 (34 for the counts alone).
GruppenGrenzen gGrenzen = {
    size_t{1} << 21, size_t{1} << 23, size_t{1} << 27, size_t{1} << 26, 64, size_t{1} << 23, true};

// A search is compacted each time this many steps, states or cells have
// been made since the last compaction (wholly when it has doubled, see
// SetzeVerdichtungsschwellen), and at its end from nAmEnde steps on, so
// that later passes and a kept copy hold only what leads to the end: on
// ngerman that drops two states in five, and the read-back takes a quarter
// less memory.
GruppenVerdichtung gVerdichtung = {size_t{1} << 20, 0};

// A search kept from this many bytes on is handed over rather than copied.
size_t gUebernehmenAb = size_t{8} << 20;

constexpr bool IstFlagForm(unsigned char b) {
  return (b & 0x04) != 0 && (b & 0x02) == 0 && b >= 0x14;
}

constexpr bool IstBuchstabe(unsigned char b) {
  return b >= 0x01 && b <= 0x1F;
}

// Per byte, for the pass over a group's bytes: 0xFF where it is a letter,
// and all ones where it can be a Flag, with capitals ([1]) and without ([0]).
struct Bytearten {
  uint8_t rgBuchstabe[256];
  uint32_t rgFlag[2][256];
};

constexpr Bytearten BaueBytearten() {
  Bytearten a{};
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    a.rgBuchstabe[b] = IstBuchstabe(c) ? 0xFF : 0;
    a.rgFlag[1][b] = IstFlagForm(c) ? ~uint32_t{0} : 0;
    a.rgFlag[0][b] = IstFlagForm(c) && (c & 1) == 0 ? ~uint32_t{0} : 0;
  }
  return a;
}

constexpr Bytearten kBytearten = BaueBytearten();

// A state: a position where a record starts (or the group's end) and what
// the readings that reach it leave for the rest. The word before the
// record there matters only up to the record's prefix p: the next word is
// its first p codes and the Wortrest, and whether that word is greater
// than the one before is decided by the Wortrest's first codes against the
// old word's from p on, which the state keeps as the least Wortrest length
// that makes it greater (with the whole prefix always 1: the first letter
// must be the greater). So ways that differ only behind p are one state.
struct Knoten {
  int32_t nPos;
  uint8_t nLen;      // codes of the word before that the record keeps (its prefix)
  uint8_t nMinRest;  // the least Wortrest the record may have
  uint8_t fLebt;     // followed: some step of it leads to a state not followed yet
  // How many steps out it has: at most one to each of the 32 positions
  // after it (which is also what keeps a state to 32 bytes).
  uint8_t nAus;
  uint32_t iWort;      // those codes, in GruppenSuche::woerter
  int32_t iErsterEin;  // the last step made into it (they are chained back)
  int32_t iErsterAus;  // its steps out, made together
  // Its counts: from the start to here, nMin .. nMin + nSpanne - 1.
  int32_t nMin, nSpanne;
  uint32_t iZelle;
};

// What the later passes over the states find out about one, kept apart
// from the states so that the search itself moves less memory.
struct Bewertung {
  // Words from here to the end, at least and at most; -1: the end cannot be reached.
  int32_t nRestMin, nRestMax;
  // With values: the counts valued here, their cells.
  int32_t nWertMin, nWertSpanne;
  uint32_t iWertZelle;
  // Its one step in, where it shares the cells of the state that step
  // comes from (else -1).
  int32_t iKette;
  // Live steps over the position after it: where it is 1, the one step
  // from it is taken by every reading.
  int32_t nUeber;
};

// A record: from the state at its start to the state at its end.
struct Schritt {
  int32_t iVon, iZu;
  int32_t iNaechsterEin;  // the step made into iZu before this one
};

}  // namespace

struct GruppenSuche {
  const unsigned char *g = nullptr;
  size_t cb = 0;
  unsigned char c0 = 0, c1 = 0;
  bool fGanzesPraefix = true;
  bool fNurKlein = false;   // the group's first letter has no capital: no capital bit
  bool fPaarAA = false;     // the pair a, a: the builder never takes the word aa itself
  bool fNurZahlen = false;  // states keep only the codes a later record can read
  GruppenAntwort nAntwort = kGruppeUnlesbar;
  std::vector<Knoten> knoten;
  std::vector<Schritt> schritte;
  // The states' codes, nWoerter of them; past them room for 32 more, so
  // that a state's codes are copied in as one block of 32.
  std::vector<uint8_t> woerter;
  size_t nWoerter = 0;
  std::vector<int32_t> reihenfolge;  // the states in the order followed
  size_t nGezaehlt = 0;              // of them, the first this many have their counts
  size_t nArbeit = 0;                // steps made, those dropped since included
  size_t nArbeitMax = 0;             // and how many it may make
  // How many states, steps and cells it may keep at once.
  size_t nZustaendeMax = 0, nSchritteMax = 0, nZellenMax = 0;
  // What the last compaction left: it looks at what was made since.
  size_t nAltKnoten = 0, nAltSchritte = 0, nAltFolge = 0, nAltZellen = 0, nAltWoerter = 0;
  // Past these sizes the states that lead nowhere are dropped: of what was
  // made since the last compaction, or wholly.
  size_t nJungSchritte = 0, nJungKnoten = 0, nJungZellen = 0;
  size_t nGanzSchritte = 0, nGanzKnoten = 0, nGanzZellen = 0, nGanzSpeicher = 0;
  // Before these many states or steps none of those sizes can be reached
  // (see PruefeVerdichtung): the search asks only then.
  size_t nPruefKnoten = 0, nPruefSchritte = 0;
  std::vector<int32_t> neuerIndex;  // scratch of the compaction
  std::vector<uint8_t> buchstaben;  // per position: letters from there on, at most 32
  // Per position: the first from there on where a record can start (a byte
  // that can be a Flag, with a letter after it for the Wortrest), or the
  // end; most letters can be none.
  std::vector<uint32_t> naechste;
  // The places where a record can start whose Flag byte can also be a
  // letter, from the last to the first (StreicheSackgassen goes over them).
  std::vector<uint32_t> anfangsorte;
  size_t nAnfangsorte = 0;
  // With fNurZahlen, per position: as bits, the prefixes of the records
  // that can start there or later.
  std::vector<uint32_t> lesbar;
  std::vector<int32_t> rgSlot[kSlots];
  std::vector<int32_t> rgTabelle[kSlots];
  int32_t iEnde = -1;
  std::vector<uint8_t> zellen;
  std::vector<Bewertung> bewertung;  // per state
  bool fRest = false;                // its nRestMin, nRestMax known
  // Values: per state a window of cells; per step its word's value.
  std::vector<uint8_t> wertWege;
  std::vector<float> werte;
  std::vector<int32_t> wahl;
  std::vector<float> laufWerte;  // scratch: a run's values, record by record
  // Scratch of the passes after the search: per step the last record of a
  // run (Verkette), per state the rank of its place (MarkiereAbdeckung).
  std::vector<int32_t> hilfe;
  // Where a run of records every reading takes was made one step
  // (Verkette): per step, the starts of its records after the first, in
  // kettenPos from kettenAnfang[s] to before kettenAnfang[s + 1]. Empty:
  // every step is one record.
  std::vector<uint32_t> kettenAnfang;
  std::vector<uint32_t> kettenPos;
  size_t nWeitestePos = 0;
};

namespace {

// Room for n in a vector of the search's working storage, which is kept
// from group to group: it only grows, as a vector cut back and grown again
// fills what it grows by with zeros, for every group.
template <typename T>
T *Platz(std::vector<T> *pV, size_t n) {
  if (pV->size() < n)
    pV->resize(n);
  return pV->data();
}

uint32_t Hash(const uint8_t *p, int n, int nMinRest) {
  uint32_t h = (2166136261u ^ static_cast<uint32_t>(nMinRest)) * 16777619u;
  h = (h ^ static_cast<uint32_t>(n)) * 16777619u;
  for (int i = 2; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h ^ (h >> 15);
}

bool KannFlagSein(const GruppenSuche &s, unsigned char b) {
  return IstFlagForm(b) && !(s.fNurKlein && (b & 1) != 0);
}

// Per number of codes n, 0xFF for each of the first n of 32 bytes.
struct Codemasken {
  uint8_t rg[33][32];
};

constexpr Codemasken BaueCodemasken() {
  Codemasken m{};
  for (int n = 0; n <= 32; ++n) {
    for (int i = 0; i < n; ++i) m.rg[n][i] = 0xFF;
  }
  return m;
}

constexpr Codemasken kCodemasken = BaueCodemasken();

// Two states' codes are compared as blocks of 32 bytes, of which the
// first n count: the codes of woerter and the word a state is looked for
// with both have 32 bytes to read. Without a branch a code: where the
// codes part is as good as random. (Every word of a group begins with its
// pair, so the first two are equal anyway.)
bool Gleich(const GruppenSuche &s, const Knoten &k, const uint8_t *pWort, int n, int nMinRest) {
  if (k.nLen != n || k.nMinRest != nMinRest)
    return false;
  const uint8_t *pK = s.woerter.data() + k.iWort;
  const uint8_t *pMaske = kCodemasken.rg[n];
  uint64_t nUnterschied = 0;
  for (int w = 0; w < 32; w += 8) {
    uint64_t a, b, m;
    memcpy(&a, pK + w, 8);
    memcpy(&b, pWort + w, 8);
    memcpy(&m, pMaske + w, 8);
    nUnterschied |= (a ^ b) & m;
  }
  return nUnterschied == 0;
}

void TrageInTabelle(GruppenSuche *pS, int nSlot, int32_t iKnoten) {
  std::vector<int32_t> &t = pS->rgTabelle[nSlot];
  const Knoten &k = pS->knoten[static_cast<size_t>(iKnoten)];
  size_t h = Hash(pS->woerter.data() + k.iWort, k.nLen, k.nMinRest) & (t.size() - 1);
  while (t[h] >= 0) h = (h + 1) & (t.size() - 1);
  t[h] = iKnoten;
}

void BaueTabelle(GruppenSuche *pS, int nSlot, size_t nGroesse) {
  pS->rgTabelle[nSlot].assign(nGroesse, -1);
  for (int32_t i : pS->rgSlot[nSlot]) TrageInTabelle(pS, nSlot, i);
}

// The state at nPos whose record keeps pWort (n codes) and needs nMinRest,
// made if new; -1 past the bounds.
inline int32_t Zustand(GruppenSuche *pS, size_t nPos, const uint8_t *pWort, int n, int nMinRest) {
  const int nSlot = static_cast<int>(nPos % kSlots);
  std::vector<int32_t> &slot = pS->rgSlot[nSlot];
  std::vector<int32_t> &tabelle = pS->rgTabelle[nSlot];
  const size_t nImSlot = slot.size();
  if (nImSlot <= kOhneTabelle) {
    const int32_t *const pSlot = slot.data();
    for (size_t x = 0; x < nImSlot; ++x) {
      if (Gleich(*pS, pS->knoten[static_cast<size_t>(pSlot[x])], pWort, n, nMinRest))
        return pSlot[x];
    }
  } else {
    const size_t nMaske = tabelle.size() - 1;
    size_t h = Hash(pWort, n, nMinRest) & nMaske;
    while (tabelle[h] >= 0) {
      if (Gleich(*pS, pS->knoten[static_cast<size_t>(tabelle[h])], pWort, n, nMinRest))
        return tabelle[h];
      h = (h + 1) & nMaske;
    }
  }
  const size_t nKnoten = pS->knoten.size();
  if (nKnoten >= pS->nZustaendeMax)
    return -1;
  const int32_t i = static_cast<int32_t>(nKnoten);
  // Written in place: a state put together on the stack and copied whole
  // would be read back before its parts are stored.
  Knoten &k = pS->knoten.emplace_back();
  k.nPos = static_cast<int32_t>(nPos);
  k.nLen = static_cast<uint8_t>(n);
  k.nMinRest = static_cast<uint8_t>(nMinRest);
  k.iWort = static_cast<uint32_t>(pS->nWoerter);
  k.iErsterEin = -1;
  k.iErsterAus = -1;
  // Grown a little at a time: the vector's room grows as it does, but the
  // bytes past the codes are written (and their pages taken) only as needed.
  if (pS->nWoerter + 64 > pS->woerter.size())
    pS->woerter.resize(pS->nWoerter + 256);
  memcpy(pS->woerter.data() + pS->nWoerter, pWort, 32);
  pS->nWoerter += static_cast<size_t>(n);
  slot.push_back(i);
  if (nImSlot < kOhneTabelle) {
    // Most positions have one or two: found by comparing.
  } else if (nImSlot == kOhneTabelle) {
    BaueTabelle(pS, nSlot, 4 * kOhneTabelle);
  } else {
    if (2 * slot.size() > tabelle.size()) {
      BaueTabelle(pS, nSlot, 2 * tabelle.size());
    } else {
      TrageInTabelle(pS, nSlot, i);
    }
  }
  if (nPos > pS->nWeitestePos)
    pS->nWeitestePos = nPos;
  return i;
}

// A step from iVon to iZu; *pnSchritte is how many steps there are (Folge
// counts them as it makes them).
inline bool NeuerSchritt(GruppenSuche *pS, int32_t iVon, int32_t iZu, int32_t *pnSchritte) {
  // The steps kept are never more than those made.
  const int32_t nSchritte = *pnSchritte;
  if (++pS->nArbeit > pS->nArbeitMax || static_cast<size_t>(nSchritte) >= pS->nSchritteMax)
    return false;
  Knoten &zu = pS->knoten[static_cast<size_t>(iZu)];
  pS->schritte.push_back(Schritt{iVon, iZu, zu.iErsterEin});
  zu.iErsterEin = nSchritte;
  *pnSchritte = nSchritte + 1;
  return true;
}

// The records (words) of a step.
int32_t WoerterDes(const GruppenSuche &s, size_t iSchritt) {
  if (s.kettenAnfang.empty())
    return 1;
  return 1 + static_cast<int32_t>(s.kettenAnfang[iSchritt + 1] - s.kettenAnfang[iSchritt]);
}

// The start of the r-th record of a step.
uint32_t RecordAnfang(const GruppenSuche &s, size_t iSchritt, int32_t r) {
  if (r == 0)
    return static_cast<uint32_t>(s.knoten[static_cast<size_t>(s.schritte[iSchritt].iVon)].nPos);
  return s.kettenPos[s.kettenAnfang[iSchritt] + static_cast<uint32_t>(r - 1)];
}

// The counts of a state, from those of the states its steps come from
// (all followed before it, as they stand at earlier positions).
bool Zaehle(GruppenSuche *pS, int32_t iKnoten) {
  Knoten &k = pS->knoten[static_cast<size_t>(iKnoten)];
  if (k.iErsterEin < 0) {
    // The start: no word yet, one way.
    k.nMin = 0;
    k.nSpanne = 1;
    k.iZelle = static_cast<uint32_t>(pS->zellen.size());
    pS->zellen.push_back(1);
    return true;
  }
  const Schritt &erster = pS->schritte[static_cast<size_t>(k.iErsterEin)];
  if (erster.iNaechsterEin < 0) {
    // One way in: the counts of the state before, as many words on as the
    // step has. Cells are never written once made, so the two states share
    // them.
    const Knoten &v = pS->knoten[static_cast<size_t>(erster.iVon)];
    k.nMin = v.nMin + WoerterDes(*pS, static_cast<size_t>(k.iErsterEin));
    k.nSpanne = v.nSpanne;
    k.iZelle = v.iZelle;
    return true;
  }
  int32_t nMin = INT32_MAX, nMax = INT32_MIN;
  for (int32_t s = k.iErsterEin; s >= 0; s = pS->schritte[static_cast<size_t>(s)].iNaechsterEin) {
    const Knoten &v = pS->knoten[static_cast<size_t>(pS->schritte[static_cast<size_t>(s)].iVon)];
    const int32_t nW = WoerterDes(*pS, static_cast<size_t>(s));
    nMin = std::min(nMin, v.nMin + nW);
    nMax = std::max(nMax, v.nMin + v.nSpanne - 1 + nW);
  }
  const size_t nNeu = static_cast<size_t>(nMax - nMin + 1);
  if (pS->zellen.size() + nNeu > pS->nZellenMax)
    return false;
  k.nMin = nMin;
  k.nSpanne = static_cast<int32_t>(nNeu);
  k.iZelle = static_cast<uint32_t>(pS->zellen.size());
  pS->zellen.resize(pS->zellen.size() + nNeu, 0);
  Zahlensicht ziel{k.nMin, k.nSpanne, pS->zellen.data() + k.iZelle, nullptr, nullptr};
  for (int32_t s = k.iErsterEin; s >= 0; s = pS->schritte[static_cast<size_t>(s)].iNaechsterEin) {
    const Knoten &v = pS->knoten[static_cast<size_t>(pS->schritte[static_cast<size_t>(s)].iVon)];
    const Zahlensicht von{v.nMin, v.nSpanne, pS->zellen.data() + v.iZelle, nullptr, nullptr};
    FalteEin(&ziel, von, WoerterDes(*pS, static_cast<size_t>(s)), 1, 0.0f, s);
  }
  return true;
}

// Every record that can start at the state's position after its word and
// keep the rules, each as a step to the state where it ends.
bool Folge(GruppenSuche *pS, int32_t iKnoten) {
  const unsigned char *g = pS->g;
  const size_t cb = pS->cb;
  // Through plain pointers: what Zustand and NeuerSchritt store could be
  // any vector's for all the compiler knows, and none of these grows.
  const uint8_t *const pBuchstaben = pS->buchstaben.data();
  const uint32_t *const pNaechste = pS->naechste.data();
  const uint32_t *const pLesbar = pS->fNurZahlen ? pS->lesbar.data() : nullptr;
  Knoten &kv = pS->knoten[static_cast<size_t>(iKnoten)];
  const size_t i = static_cast<size_t>(kv.nPos);
  const int p = kv.nLen;
  const int nMinRest = kv.nMinRest;
  const uint32_t iWort = kv.iWort;
  const int32_t iErsterAus = static_cast<int32_t>(pS->schritte.size());
  int32_t nSchritte = iErsterAus;
  kv.iErsterAus = iErsterAus;
  const int nRestMax = std::min(32 - p, static_cast<int>(pBuchstaben[i + 1]));
  // The word and the letters after: copied 32 bytes at a time where as
  // many stand there, which is a few moves instead of a copy of any length.
  // The state followed is mostly one of the last made, its word at the end
  // of woerter: so the 32 bytes that end with the word are copied.
  uint8_t rgPuffer[96];
  uint8_t *const rgWort = rgPuffer + 32 - p;
  if (iWort + static_cast<uint32_t>(p) >= 32)
    memcpy(rgPuffer, pS->woerter.data() + iWort + p - 32, 32);
  else
    memcpy(rgWort, pS->woerter.data() + iWort, static_cast<size_t>(p));
  // At the group's end the bytes past it read as 0: the next word's first
  // letter below is then rgWort[n + 1] wherever it stands.
  if (i + 1 + 32 <= cb) {
    memcpy(rgWort + p, g + i + 1, 32);
  } else {
    memset(rgWort + p, 0, 32);
    memcpy(rgWort + p, g + i + 1, cb - i - 1);
  }
  const bool fGanzesPraefix = pS->fGanzesPraefix;
  const size_t jBis = i + 1 + static_cast<size_t>(nRestMax);
  for (size_t j = i + 1 + static_cast<size_t>(nMinRest) <= jBis
                      ? pNaechste[i + 1 + static_cast<size_t>(nMinRest)]
                      : jBis + 1;
       j <= jBis; j = pNaechste[j + 1]) {
    const int n = p + static_cast<int>(j - i - 1);  // the new word: rgWort's first n codes
    if (j == cb) {
      if (pS->iEnde < 0) {
        pS->iEnde = Zustand(pS, cb, rgWort, 0, 0);
        if (pS->iEnde < 0)
          return false;
      }
      if (!NeuerSchritt(pS, iKnoten, pS->iEnde, &nSchritte))
        return false;
      continue;
    }
    const int q = g[j] >> 3;                // the next record's prefix
    const int nFolge = pBuchstaben[j + 1];  // letters the next Wortrest may take
    int nMin = 1;
    if (fGanzesPraefix) {
      // The next word must be greater: with the whole prefix, its first
      // letter than this word's code at q. Decided in one branch, as the
      // letters make every part of it a toss-up.
      const unsigned w0 = rgWort[n + 1];
      if ((q > n) | (nFolge == 0) | ((q < n) & (w0 <= rgWort[q])))
        continue;
    } else if (q > n || nFolge == 0) {
      continue;
    } else if (q < n) {
      // The next word must be greater: its Wortrest against this word from q on.
      const uint8_t *t = rgWort + q;
      const int nT = n - q;
      const unsigned char *w = g + j + 1;
      int m = 0;
      while (m < nT && m < nFolge && w[m] == t[m]) ++m;
      if (m < nT && (m >= nFolge || w[m] < t[m]))
        continue;
      nMin = m + 1;
      if (nMin > 32 - q || nMin > nFolge)
        continue;
    }
    const uint8_t *pBehalten = rgWort;
    uint8_t rgBehalten[32];
    // A code whose place no later record has as its prefix is never read
    // again: every record reads the word before only there.
    const uint32_t nUngelesen =
        pLesbar != nullptr ? ~pLesbar[j + 1] & ((uint32_t{1} << q) - 1) & ~uint32_t{3} : 0;
    if (nUngelesen != 0) {
      for (int x = 0; x < q; ++x) rgBehalten[x] = ((nUngelesen >> x) & 1) ? 0 : rgWort[x];
      pBehalten = rgBehalten;
    }
    const int32_t iZu = Zustand(pS, j, pBehalten, q, nMin);
    if (iZu < 0 || !NeuerSchritt(pS, iKnoten, iZu, &nSchritte))
      return false;
  }
  pS->knoten[static_cast<size_t>(iKnoten)].nAus = static_cast<uint8_t>(nSchritte - iErsterAus);
  return true;
}

// Marks which states followed, reihenfolge[nVon] to before [nBis], can
// still go on (those after them marked already):
// those with a step to a state not followed yet (that includes the end) or
// to one that can. The others lead nowhere, whatever the bytes after.
void MarkiereLebende(GruppenSuche *pS, size_t nVon, size_t nBis) {
  for (size_t x = nBis; x-- > nVon;) {
    Knoten &k = pS->knoten[static_cast<size_t>(pS->reihenfolge[x])];
    uint8_t f = 0;
    for (int32_t s = k.iErsterAus; s < k.iErsterAus + k.nAus; ++s) {
      const Knoten &z = pS->knoten[static_cast<size_t>(pS->schritte[static_cast<size_t>(s)].iZu)];
      if (z.iErsterAus < 0 || z.fLebt) {
        f = 1;
        break;
      }
    }
    k.fLebt = f;
  }
}

// The counts of the states followed since the last call, of those that can
// go on; the others get none. Counting waits for this: most states that a
// run of flag-like letters makes die before the next byte that can only be
// a Flag, and their cells would be the search's largest cost.
bool ZaehleFolgende(GruppenSuche *pS) {
  MarkiereLebende(pS, pS->nGezaehlt, pS->reihenfolge.size());
  for (size_t x = pS->nGezaehlt; x < pS->reihenfolge.size(); ++x) {
    const int32_t i = pS->reihenfolge[x];
    Knoten &k = pS->knoten[static_cast<size_t>(i)];
    if (!k.fLebt) {
      k.nMin = 0;
      k.nSpanne = 0;
      k.iZelle = 0;
    } else if (!Zaehle(pS, i)) {
      return false;
    }
  }
  pS->nGezaehlt = pS->reihenfolge.size();
  return true;
}

// The bytes the states, steps, words and counts of a search take.
size_t Speicher(const GruppenSuche &s) {
  return s.knoten.size() * sizeof(Knoten) + s.schritte.size() * sizeof(Schritt) + s.nWoerter +
         s.zellen.size() + s.reihenfolge.size() * sizeof(int32_t);
}

// When to compact next: once as much again has been made as the least
// size for a compaction (or half a bound) — then only what was made since
// the last one is looked at, which is why the states before stay numbered
// as they are — and wholly once the search has grown to twice what was left
// after the last whole compaction.
void SetzeVerdichtungsschwellen(GruppenSuche *pS, bool fGanz) {
  const size_t nAb = gVerdichtung.nAb;
  auto jung = [nAb](size_t nGrenze) { return std::min(nAb, nGrenze / 2); };
  pS->nJungSchritte = pS->nAltSchritte + jung(pS->nSchritteMax);
  pS->nJungKnoten = pS->nAltKnoten + jung(pS->nZustaendeMax);
  pS->nJungZellen = pS->nAltZellen + jung(pS->nZellenMax);
  if (fGanz) {
    // What it takes decides, not how many cells (a byte each) it has: a
    // whole compaction costs its states and steps.
    pS->nGanzSpeicher = std::max(2 * Speicher(*pS), nAb > SIZE_MAX / 16 ? SIZE_MAX : 16 * nAb);
    pS->nGanzSchritte = std::max(2 * pS->schritte.size(), pS->nSchritteMax / 2);
    pS->nGanzKnoten = std::max(2 * pS->knoten.size(), pS->nZustaendeMax / 2);
    pS->nGanzZellen = std::max(2 * pS->zellen.size(), pS->nZellenMax / 2);
  }
}

bool MussGanzVerdichten(const GruppenSuche &s) {
  return Speicher(s) >= s.nGanzSpeicher || s.schritte.size() >= s.nGanzSchritte ||
         s.knoten.size() >= s.nGanzKnoten || s.zellen.size() >= s.nGanzZellen;
}

bool MussVerdichten(const GruppenSuche &s) {
  return s.schritte.size() >= s.nJungSchritte || s.knoten.size() >= s.nJungKnoten ||
         s.zellen.size() >= s.nJungZellen || MussGanzVerdichten(s);
}

// How far the search may grow before it must ask MussVerdichten again
// (asked at every position, it cost more than following most states):
// cells are made only when it compacts, a state takes at most its own
// bytes, a word of 32 and its place in the order, a step its own. So it
// compacts where it did when it asked at every position.
void PruefeVerdichtung(GruppenSuche *pS) {
  // The states made but not yet followed take their place in the order
  // without a new state.
  const size_t nSpeicher =
      Speicher(*pS) + (pS->knoten.size() - pS->reihenfolge.size()) * sizeof(int32_t);
  const size_t nRest = nSpeicher < pS->nGanzSpeicher ? pS->nGanzSpeicher - nSpeicher : 0;
  const size_t nJe = nRest / (sizeof(Knoten) + 32 + sizeof(int32_t) + sizeof(Schritt));
  auto bis = [](size_t nJetzt, size_t a, size_t b) {
    const size_t n = std::min(a, b);
    return n > nJetzt ? n - nJetzt : 0;
  };
  const size_t k = pS->knoten.size(), st = pS->schritte.size();
  if (pS->zellen.size() >= std::min(pS->nJungZellen, pS->nGanzZellen)) {
    pS->nPruefKnoten = pS->nPruefSchritte = 0;  // asked at every position
    return;
  }
  pS->nPruefKnoten = k + std::min(bis(k, pS->nJungKnoten, pS->nGanzKnoten), nJe);
  pS->nPruefSchritte = st + std::min(bis(st, pS->nJungSchritte, pS->nGanzSchritte), nJe);
}

// Drops the states followed that lead nowhere, with their steps, words and
// cells, and numbers the rest anew in the same order; the steps into a
// state keep their order, so every later pass finds what it found before.
// All states followed have their counts (ZaehleFolgende ran just before,
// and marked those followed since the last compaction). With fGanz every
// state is looked at; else only those made or followed since the last
// compaction: the states before keep their numbers, their steps and their
// cells, and one that has died since stays until a whole compaction.
void Verdichte(GruppenSuche *pS, bool fGanz) {
  if (fGanz) {
    // Those followed since the last compaction are marked; the ones before
    // may have died since.
    MarkiereLebende(pS, 0, pS->nAltFolge);
    pS->nAltKnoten = pS->nAltSchritte = pS->nAltFolge = pS->nAltZellen = pS->nAltWoerter = 0;
  }
  const size_t k0 = pS->nAltKnoten, s0 = pS->nAltSchritte;
  std::vector<int32_t> &neu = pS->neuerIndex;
  neu.assign(pS->knoten.size() - k0, -1);
  auto neuer = [&neu, k0](int32_t i) {
    return static_cast<size_t>(i) < k0 ? i : neu[static_cast<size_t>(i) - k0];
  };
  // A state made before keeps the steps into it made before: its chain of
  // them begins past those made since. (A whole compaction has none.)
  for (size_t s = k0 == 0 ? pS->schritte.size() : s0; s < pS->schritte.size(); ++s) {
    const size_t z = static_cast<size_t>(pS->schritte[s].iZu);
    if (z >= k0)
      continue;
    int32_t h = pS->knoten[z].iErsterEin;
    while (h >= static_cast<int32_t>(s0)) h = pS->schritte[static_cast<size_t>(h)].iNaechsterEin;
    pS->knoten[z].iErsterEin = h;
  }
  size_t nKnoten = k0, nWort = pS->nAltWoerter;
  Knoten *const pKnoten = pS->knoten.data();
  uint8_t *const pWoerter = pS->woerter.data();
  const size_t nAlleKnoten = pS->knoten.size(), nAlleWoerter = pS->nWoerter;
  for (size_t i = k0; i < nAlleKnoten; ++i) {
    if (pKnoten[i].iErsterAus >= 0 && !pKnoten[i].fLebt)
      continue;
    neu[i - k0] = static_cast<int32_t>(nKnoten);
    // Moved whole before it is changed: a state read whole just after
    // parts of it were written waits for those writes.
    if (nKnoten != i)
      pKnoten[nKnoten] = pKnoten[i];
    Knoten &k = pKnoten[nKnoten];
    // The words move down in their order. Once 32 bytes have been dropped
    // before one, 32 bytes from its start can be moved at once: what they
    // overwrite past it is where the next words go, not yet moved.
    const size_t nVon = k.iWort;
    if (nVon != nWort) {
      if (nVon - nWort >= 32 && nVon + 32 <= nAlleWoerter) {
        uint8_t rgZwischen[32];
        memcpy(rgZwischen, pWoerter + nVon, 32);
        memcpy(pWoerter + nWort, rgZwischen, 32);
      } else {
        memmove(pWoerter + nWort, pWoerter + nVon, k.nLen);
      }
      k.iWort = static_cast<uint32_t>(nWort);
    }
    nWort += k.nLen;
    k.iErsterEin = -1;
    ++nKnoten;
  }
  pS->knoten.resize(nKnoten);
  pS->nWoerter = nWort;
  // The steps were made in the order the states were followed, each
  // state's together: so they move down in place, and are chained into
  // their states in that order as they move. Cells were made in the same
  // order (and the end's, once counted, after them all), so they move down
  // in the same pass: the steps into a state all come from states followed
  // before it, so its chain is whole when it is reached. A state with one
  // step in shares the cells of the state it comes from, as Zaehle left
  // them.
  size_t nSchritte = s0, nFolge = pS->nAltFolge, nZellen = pS->nAltZellen;
  Schritt *const pSchritte = pS->schritte.data();
  uint8_t *const pZellen = pS->zellen.data();
  auto verschiebe = [pKnoten, pSchritte, pZellen, &nZellen](Knoten &k) {
    if (k.iErsterEin >= 0 && pSchritte[k.iErsterEin].iNaechsterEin < 0) {
      k.iZelle = pKnoten[pSchritte[k.iErsterEin].iVon].iZelle;
      return;
    }
    if (k.iZelle != nZellen)
      memmove(pZellen + nZellen, pZellen + k.iZelle, static_cast<size_t>(k.nSpanne));
    k.iZelle = static_cast<uint32_t>(nZellen);
    nZellen += static_cast<size_t>(k.nSpanne);
  };
  const size_t nAlleFolge = pS->reihenfolge.size();
  int32_t *const pFolge = pS->reihenfolge.data();
  for (size_t x = pS->nAltFolge; x < nAlleFolge; ++x) {
    const int32_t i = neuer(pFolge[x]);
    if (i < 0)
      continue;
    pFolge[nFolge++] = i;
    Knoten &k = pKnoten[i];
    verschiebe(k);
    const int32_t a = k.iErsterAus, e = k.iErsterAus + k.nAus;
    k.iErsterAus = static_cast<int32_t>(nSchritte);
    for (int32_t s = a; s < e; ++s) {
      const int32_t z = neuer(pSchritte[s].iZu);
      if (z < 0)
        continue;
      Knoten &kz = pKnoten[z];
      pSchritte[nSchritte] = Schritt{i, z, kz.iErsterEin};
      kz.iErsterEin = static_cast<int32_t>(nSchritte++);
    }
    k.nAus = static_cast<uint8_t>(static_cast<int32_t>(nSchritte) - k.iErsterAus);
  }
  pS->schritte.resize(nSchritte);
  pS->reihenfolge.resize(nFolge);
  pS->nGezaehlt = nFolge;
  if (pS->iEnde >= 0)
    pS->iEnde = neuer(pS->iEnde);
  if (pS->iEnde >= 0 && pKnoten[pS->iEnde].nSpanne > 0)
    verschiebe(pKnoten[pS->iEnde]);
  pS->zellen.resize(nZellen);
  for (int nSlot = 0; nSlot < kSlots; ++nSlot) {
    for (int32_t &i : pS->rgSlot[nSlot]) i = neuer(i);
    if (pS->rgSlot[nSlot].size() > kOhneTabelle)
      BaueTabelle(pS, nSlot, pS->rgTabelle[nSlot].size());
  }
  pS->nAltKnoten = pS->knoten.size();
  pS->nAltSchritte = pS->schritte.size();
  pS->nAltFolge = pS->reihenfolge.size();
  pS->nAltZellen = pS->zellen.size();
  pS->nAltWoerter = pS->nWoerter;
  SetzeVerdichtungsschwellen(pS, fGanz);
}

// Drops every state that leads nowhere and makes every run of records
// through states of one step in and one step out (of those that lead to
// the end) one step of as many words: of ngerman's 400,000 states all but
// 6,600 stand in such runs, and what comes after the search (counting the
// states not yet counted, keeping it, valuing it, the way back) then goes
// over the places where the readings part and meet. The words of a run's
// states follow from its first state's word and the bytes; its records are
// taken by every reading or by the same readings as its first. At the end
// of the search, where every state but the end has been followed; it marks
// the states that lead to the end as MarkiereLebende does, in the same pass
// that finds the runs. The states counted already keep their cells, and the
// steps into a state keep their order (that of the last record of each).
// False where few states stand in runs: then nothing else is changed.
bool Verkette(GruppenSuche *pS) {
  // Per state its new number; -1 for one dropped as leading nowhere, and
  // -2 - z for one inside a run, z where its one step out leads (so that
  // following a run reads one number a record). From the back, as
  // MarkiereLebende: the states a state's steps lead to are marked before
  // it; the end is marked by being the end. Those kept get 0 here and
  // their numbers after, in the order they were made.
  std::vector<int32_t> &neu = pS->neuerIndex;
  neu.assign(pS->knoten.size(), -1);
  Knoten *const pKnoten = pS->knoten.data();
  const Schritt *const pSchritte = pS->schritte.data();
  const int32_t *const pFolge = pS->reihenfolge.data();
  int32_t *const pNeu = neu.data();
  const int32_t iEnde = pS->iEnde;
  // A state leads to the end where it is the end or marked so; all the
  // steps into such a state come from such states.
  auto lebt = [pKnoten, iEnde](int32_t i) { return i == iEnde || pKnoten[i].fLebt != 0; };
  size_t nKnoten = 0, nWort = 0, nInLaeufen = 0;
  for (size_t x = pS->reihenfolge.size(); x-- > 0;) {
    const int32_t iKnoten = pFolge[x];
    Knoten &k = pKnoten[iKnoten];
    // Its steps out that lead to the end: how many, and where the last goes.
    int32_t nLebend = 0, zLebend = -1;
    for (int32_t s = k.iErsterAus; s < k.iErsterAus + k.nAus; ++s) {
      const int32_t z = pSchritte[s].iZu;
      if (lebt(z)) {
        ++nLebend;
        zLebend = z;
      }
    }
    k.fLebt = nLebend > 0 ? 1 : 0;
    if (nLebend == 0)
      continue;
    if (nLebend == 1 && k.iErsterEin >= 0 && pSchritte[k.iErsterEin].iNaechsterEin < 0) {
      ++nInLaeufen;
      pNeu[iKnoten] = -2 - zLebend;
    } else {
      pNeu[iKnoten] = 0;
    }
  }
  pNeu[iEnde] = 0;
  for (size_t i = 0; i < neu.size(); ++i) {
    if (pNeu[i] >= 0)
      pNeu[i] = static_cast<int32_t>(nKnoten++);
  }
  // Where few states stand in runs (the hardest tails: none or a few in a
  // million), the table of runs would take more than the states it saves.
  const size_t nSchritteAlt = pS->schritte.size();
  if (nInLaeufen * 16 < nSchritteAlt)
    return false;
  // The steps out of each state kept that lead to the end, in the order
  // followed; a run's states stand after its first, so their steps are
  // read before they are overwritten. Per step a step of the state its
  // last record comes from, for the order of the steps into a state.
  std::vector<int32_t> &letzter = pS->hilfe;
  letzter.clear();
  pS->kettenAnfang.clear();
  pS->kettenPos.clear();
  size_t nSchritte = 0, nFolge = 0, nGezaehlt = 0;
  for (size_t x = 0; x < pS->reihenfolge.size(); ++x) {
    const int32_t iAlt = pS->reihenfolge[x];
    const int32_t i = neu[static_cast<size_t>(iAlt)];
    if (i < 0)
      continue;
    nGezaehlt += x < pS->nGezaehlt ? 1 : 0;
    pS->reihenfolge[nFolge++] = i;
    Knoten &k = pS->knoten[static_cast<size_t>(iAlt)];
    const int32_t b = k.iErsterAus, e = k.iErsterAus + k.nAus;
    k.iErsterAus = static_cast<int32_t>(nSchritte);
    for (int32_t s = b; s < e; ++s) {
      int32_t t = s;
      int32_t z = pS->schritte[static_cast<size_t>(s)].iZu;
      if (!lebt(z))
        continue;
      pS->kettenAnfang.push_back(static_cast<uint32_t>(pS->kettenPos.size()));
      int32_t zVor = -1;
      while (neu[static_cast<size_t>(z)] < 0) {
        pS->kettenPos.push_back(static_cast<uint32_t>(pS->knoten[static_cast<size_t>(z)].nPos));
        zVor = z;
        z = -2 - neu[static_cast<size_t>(z)];
      }
      // The run's last record is a step of its last state: the steps of a
      // state stand together, apart from every other state's, and no two
      // steps into a state come from one state, so any of them orders the
      // steps into z as that one does.
      if (zVor >= 0)
        t = pS->knoten[static_cast<size_t>(zVor)].iErsterAus;
      letzter.push_back(t);
      pS->schritte[nSchritte++] = Schritt{i, neu[static_cast<size_t>(z)], -1};
    }
    k.nAus = static_cast<uint8_t>(static_cast<int32_t>(nSchritte) - k.iErsterAus);
  }
  pS->kettenAnfang.push_back(static_cast<uint32_t>(pS->kettenPos.size()));
  pS->schritte.resize(nSchritte);
  pS->reihenfolge.resize(nFolge);
  for (size_t i = 0; i < pS->knoten.size(); ++i) {
    if (neu[i] < 0)
      continue;
    Knoten k = pS->knoten[i];
    memmove(pS->woerter.data() + nWort, pS->woerter.data() + k.iWort, k.nLen);
    k.iWort = static_cast<uint32_t>(nWort);
    nWort += k.nLen;
    k.iErsterEin = -1;
    pS->knoten[static_cast<size_t>(neu[i])] = k;
  }
  pS->knoten.resize(nKnoten);
  pS->nWoerter = nWort;
  pS->iEnde = neu[static_cast<size_t>(pS->iEnde)];
  // Chained as the steps of their last records were, the last first: the
  // steps left, in the order of their last records (few, so sorted).
  std::vector<int32_t> &nachLetztem = neu;
  nachLetztem.resize(nSchritte);
  for (size_t s = 0; s < nSchritte; ++s) nachLetztem[s] = static_cast<int32_t>(s);
  std::sort(nachLetztem.begin(), nachLetztem.end(), [&letzter](int32_t a, int32_t b) {
    return letzter[static_cast<size_t>(a)] < letzter[static_cast<size_t>(b)];
  });
  for (const int32_t s : nachLetztem) {
    Knoten &z = pS->knoten[static_cast<size_t>(pS->schritte[static_cast<size_t>(s)].iZu)];
    pS->schritte[static_cast<size_t>(s)].iNaechsterEin = z.iErsterEin;
    z.iErsterEin = s;
  }
  pS->nGezaehlt = nGezaehlt;
  return true;
}

// The words of a step's records, one after the other, to f (their codes,
// their number, the record's start): the first is the state's kept codes
// and the bytes, each later one keeps its record's prefix of the one before.
template <class F>
void FuerWoerterDes(const GruppenSuche &s, size_t iSchritt, F f) {
  const Schritt &st = s.schritte[iSchritt];
  const Knoten &v = s.knoten[static_cast<size_t>(st.iVon)];
  uint8_t rgWort[32];
  memcpy(rgWort, s.woerter.data() + v.iWort, v.nLen);
  const int32_t nW = WoerterDes(s, iSchritt);
  for (int32_t r = 0; r < nW; ++r) {
    const uint32_t nAnfang = RecordAnfang(s, iSchritt, r);
    const uint32_t nBis = r + 1 < nW
                              ? RecordAnfang(s, iSchritt, r + 1)
                              : static_cast<uint32_t>(s.knoten[static_cast<size_t>(st.iZu)].nPos);
    const int p = s.g[nAnfang] >> 3;
    const int n = p + static_cast<int>(nBis - nAnfang - 1);
    memcpy(rgWort + p, s.g + nAnfang + 1, static_cast<size_t>(n - p));
    f(rgWort, n, nAnfang);
  }
}

// Words from each state to the end, least and most: the steps out of a
// state are made together, and the states followed later stand later.
void MarkiereRest(GruppenSuche *pS) {
  if (pS->fRest)
    return;
  pS->fRest = true;
  if (pS->iEnde < 0)
    return;
  pS->bewertung.assign(pS->knoten.size(), Bewertung{-1, -1, 0, 0, 0, -1, 0});
  Bewertung &e = pS->bewertung[static_cast<size_t>(pS->iEnde)];
  e.nRestMin = e.nRestMax = 0;
  for (size_t k = pS->reihenfolge.size(); k-- > 0;) {
    const Knoten &kk = pS->knoten[static_cast<size_t>(pS->reihenfolge[k])];
    Bewertung &kn = pS->bewertung[static_cast<size_t>(pS->reihenfolge[k])];
    for (int32_t s = kk.iErsterAus; s < kk.iErsterAus + kk.nAus; ++s) {
      const Bewertung &z =
          pS->bewertung[static_cast<size_t>(pS->schritte[static_cast<size_t>(s)].iZu)];
      if (z.nRestMin < 0)
        continue;
      const int32_t w = WoerterDes(*pS, static_cast<size_t>(s));
      kn.nRestMin = kn.nRestMin < 0 ? z.nRestMin + w : std::min(kn.nRestMin, z.nRestMin + w);
      kn.nRestMax = std::max(kn.nRestMax, z.nRestMax + w);
    }
  }
}

bool Lebt(const GruppenSuche &s, int32_t iKnoten) {
  return s.bewertung[static_cast<size_t>(iKnoten)].nRestMin >= 0;
}

// Per state, the live steps over the position after it (a step from it
// that is the only one there is taken by every reading). Counted over the
// places where states stand, in the order followed, not byte by byte: a
// kept search holds a few states over a long group.
void MarkiereAbdeckung(GruppenSuche *pS) {
  // The rank of each state's place among those places; the end's is the last.
  std::vector<int32_t> &stelle = pS->hilfe;
  stelle.assign(pS->knoten.size(), 0);
  int32_t nStellen = 0, nPosVorher = -1;
  for (const int32_t i : pS->reihenfolge) {
    const int32_t nPos = pS->knoten[static_cast<size_t>(i)].nPos;
    nStellen += nPos != nPosVorher ? 1 : 0;
    nPosVorher = nPos;
    stelle[static_cast<size_t>(i)] = nStellen - 1;
  }
  stelle[static_cast<size_t>(pS->iEnde)] = nStellen;
  std::vector<int32_t> &ueber = pS->neuerIndex;
  ueber.assign(static_cast<size_t>(nStellen) + 1, 0);
  for (const Schritt &st : pS->schritte) {
    if (!Lebt(*pS, st.iVon) || !Lebt(*pS, st.iZu))
      continue;
    ++ueber[static_cast<size_t>(stelle[static_cast<size_t>(st.iVon)])];
    --ueber[static_cast<size_t>(stelle[static_cast<size_t>(st.iZu)])];
  }
  for (size_t r = 1; r < ueber.size(); ++r) ueber[r] += ueber[r - 1];
  for (size_t i = 0; i < pS->knoten.size(); ++i)
    pS->bewertung[i].nUeber = ueber[static_cast<size_t>(stelle[i])];
}

// Takes out of naechste every place whose byte is a Flag or a letter
// where no record that starts there reaches the group's end, judged by
// what the bytes alone decide (with the whole prefix): that its word is
// long enough for the next record's prefix, and, where that prefix reaches
// past its own, that the next Wortrest's first letter is greater than the
// letter of its Wortrest at that place. What only the state decides (the
// codes of a kept prefix, the least Wortrest length) is taken as possible,
// and a byte that can only be a Flag as the start of a record every
// reading has: so a place taken out is one no reading has a record at. In
// tails of flag-like letters most cuttings end so; the search then makes
// neither the states that lead nowhere there nor the steps into them.
// From the back: a place reads only the places after it, done by then.
void StreicheSackgassen(GruppenSuche *pS) {
  const unsigned char *g = pS->g;
  const size_t cb = pS->cb;
  const uint8_t *const pBuchstaben = pS->buchstaben.data();
  uint32_t *const pNaechste = pS->naechste.data();
  const uint32_t *const pOrte = pS->anfangsorte.data();
  const size_t nOrte = pS->nAnfangsorte;
  for (size_t x = 0; x < nOrte; ++x) {
    const size_t j = pOrte[x];
    const int p = g[j] >> 3;
    const size_t kBis = j + 1 + static_cast<size_t>(std::min(32 - p, int{pBuchstaben[j + 1]}));
    bool fWeiter = false;
    for (size_t k = pNaechste[j + 1]; k <= kBis; k = pNaechste[k + 1]) {
      if (k == cb) {
        fWeiter = true;
        break;
      }
      const int q = g[k] >> 3;
      const int n = p + static_cast<int>(k - j - 1);
      if (q < p || q == n || (q < n && g[j + 1 + static_cast<size_t>(q - p)] < g[k + 1])) {
        fWeiter = true;
        break;
      }
    }
    if (fWeiter)
      continue;
    // It and the places before it back to the place before it where a
    // record can start had it as theirs.
    for (size_t i = j + 1; i-- > 0 && pNaechste[i] == j;) pNaechste[i] = pNaechste[j + 1];
  }
}

}  // namespace

size_t SetzeUebernahme(size_t cbAb) {
  const size_t cbVorher = gUebernehmenAb;
  gUebernehmenAb = cbAb;
  return cbVorher;
}

GruppenVerdichtung SetzeGruppenVerdichtung(const GruppenVerdichtung &verdichtung) {
  const GruppenVerdichtung vorher = gVerdichtung;
  gVerdichtung = verdichtung;
  return vorher;
}

GruppenGrenzen SetzeGruppenGrenzen(const GruppenGrenzen &grenzen) {
  GruppenGrenzen vorher = gGrenzen;
  gGrenzen = grenzen;
  return vorher;
}

size_t GruppenZustaende(const GruppenSuche *pSuche) {
  return pSuche->knoten.size();
}

size_t GruppenSpeicher(const GruppenSuche *pS) {
  return Speicher(*pS) + (pS->kettenAnfang.size() + pS->kettenPos.size()) * sizeof(uint32_t);
}

std::vector<uint32_t> GruppenOrte(const GruppenSuche *pSuche) {
  std::vector<uint32_t> orte;
  for (size_t i = 0; i < pSuche->cb; i = pSuche->naechste[i + 1])
    orte.push_back(static_cast<uint32_t>(i));
  return orte;
}

size_t GruppenSchritte(const GruppenSuche *pSuche) {
  return pSuche->schritte.size();
}

GruppenSuche *NeueGruppenSuche() {
  return new GruppenSuche;
}

void LoescheGruppenSuche(GruppenSuche *pSuche) {
  delete pSuche;
}

GruppenSuche *BehalteGruppenSuche(GruppenSuche *pS) {
  GruppenSuche *p = new GruppenSuche;
  if (GruppenSpeicher(pS) >= gUebernehmenAb) {
    // Too large to hold twice: the kept one takes the storage over, and the
    // next search starts without. The search's scratch goes first, then
    // each vector is cut to what it holds (a search that dropped most of
    // its states still has the room they took): the groups valued after
    // this one find the memory free. A group this large costs its own
    // search, so the next one growing its scratch anew costs little.
    pS->neuerIndex = {};
    pS->hilfe = {};
    pS->buchstaben = {};
    pS->naechste = {};
    pS->anfangsorte = {};
    pS->lesbar = {};
    pS->knoten.shrink_to_fit();
    pS->schritte.shrink_to_fit();
    pS->woerter.resize(pS->nWoerter);
    pS->woerter.shrink_to_fit();
    pS->reihenfolge.shrink_to_fit();
    pS->zellen.shrink_to_fit();
    p->knoten = std::move(pS->knoten);
    p->schritte = std::move(pS->schritte);
    p->woerter = std::move(pS->woerter);
    p->nWoerter = pS->nWoerter;
    pS->nWoerter = 0;
    p->reihenfolge = std::move(pS->reihenfolge);
    p->zellen = std::move(pS->zellen);
    p->kettenAnfang = std::move(pS->kettenAnfang);
    p->kettenPos = std::move(pS->kettenPos);
    pS->kettenAnfang = {};
    pS->kettenPos = {};
    pS->knoten = {};
    pS->schritte = {};
    pS->woerter = {};
    pS->reihenfolge = {};
    pS->zellen = {};
  } else {
    p->knoten = pS->knoten;
    p->schritte = pS->schritte;
    p->woerter.assign(pS->woerter.begin(),
                      pS->woerter.begin() + static_cast<std::ptrdiff_t>(pS->nWoerter));
    p->nWoerter = pS->nWoerter;
    p->reihenfolge = pS->reihenfolge;
    p->zellen = pS->zellen;
    p->kettenAnfang = pS->kettenAnfang;
    p->kettenPos = pS->kettenPos;
  }
  p->g = pS->g;
  p->cb = pS->cb;
  p->c0 = pS->c0;
  p->c1 = pS->c1;
  p->fGanzesPraefix = pS->fGanzesPraefix;
  p->fNurKlein = pS->fNurKlein;
  p->fPaarAA = pS->fPaarAA;
  p->fNurZahlen = pS->fNurZahlen;
  p->nAntwort = pS->nAntwort;
  p->iEnde = pS->iEnde;
  p->nWeitestePos = pS->nWeitestePos;
  if (pS->knoten.empty()) {
    // What it held is the kept one's now.
    pS->nAntwort = kGruppeUnlesbar;
    pS->g = nullptr;
  }
  return p;
}

GruppenAntwort LiesGruppe(const unsigned char *pGruppe, size_t cb, unsigned char c0,
                          unsigned char c1, const GruppenRegeln &regeln, GruppenSuche *pS,
                          GruppenErgebnis *pErg) {
  pS->g = pGruppe;
  pS->cb = cb;
  pS->c0 = c0;
  pS->c1 = c1;
  pS->fGanzesPraefix = regeln.fGanzesPraefix;
  pS->fNurKlein = regeln.fGrossbit && kCodeZeichen[c0 & 0x1F].chGross == 0;
  pS->fPaarAA = c0 == 1 && c1 == 1;
  pS->fNurZahlen = regeln.fNurZahlen && regeln.fGanzesPraefix;
  pS->knoten.clear();
  pS->schritte.clear();
  pS->nWoerter = 0;
  pS->reihenfolge.clear();
  pS->zellen.clear();
  pS->kettenAnfang.clear();
  pS->kettenPos.clear();
  for (int k = 0; k < kSlots; ++k) pS->rgSlot[k].clear();
  pS->iEnde = -1;
  pS->fRest = false;
  pS->nWeitestePos = 0;
  pS->nGezaehlt = 0;
  pS->nArbeit = 0;
  pS->nArbeitMax = std::max(gGrenzen.nArbeit, gGrenzen.nArbeitJeByte * cb);
  // A group of more than a megabyte may keep 2 states, 4 steps and 64
  // cells a byte (about 200 MB a megabyte at most).
  pS->nZustaendeMax = std::max(gGrenzen.nZustaende, gGrenzen.fJeByte ? 2 * cb : 0);
  pS->nSchritteMax = std::max(gGrenzen.nSchritte, gGrenzen.fJeByte ? 4 * cb : 0);
  pS->nZellenMax = std::max(gGrenzen.nZellen, gGrenzen.fJeByte ? 64 * cb : 0);
  pS->nAltKnoten = pS->nAltSchritte = pS->nAltFolge = pS->nAltZellen = pS->nAltWoerter = 0;
  SetzeVerdichtungsschwellen(pS, true);
  pS->nPruefKnoten = pS->nPruefSchritte = 0;
  pS->nAntwort = kGruppeUnlesbar;
  pErg->nAntwort = kGruppeUnlesbar;
  pErg->zahlen = Wortzahlen{};
  pErg->anfaenge.clear();
  pErg->nWeitestePos = 0;
  pErg->pGruppe = pGruppe;
  pErg->cbGruppe = cb;
  pErg->nRueckEnde = 0;
  if (cb == 0 || !KannFlagSein(*pS, pGruppe[0]) || (pGruppe[0] >> 3) != 2)
    return kGruppeUnlesbar;
  // Letters from each position on, as far as a Wortrest can take them.
  // (Through plain pointers: stores into one vector must not make the
  // compiler load the others' anew, and this runs over every byte.)
  uint8_t *pBuchstaben = Platz(&pS->buchstaben, cb + 2);
  uint32_t *pNaechste = Platz(&pS->naechste, cb + 2);
  pBuchstaben[cb + 1] = pBuchstaben[cb] = 0;
  pNaechste[cb + 1] = static_cast<uint32_t>(cb + 1);
  pNaechste[cb] = static_cast<uint32_t>(cb);
  // A byte is a Flag where it has the form of one and, without capitals, no capital bit.
  const uint32_t *const pFlag = kBytearten.rgFlag[pS->fNurKlein ? 0 : 1];
  uint32_t *const pOrte = Platz(&pS->anfangsorte, cb + 1);
  size_t nOrte = 0;
  uint8_t nBuchstaben = 0;
  uint32_t nNaechste = static_cast<uint32_t>(cb);
  for (size_t i = cb; i-- > 0;) {
    // Without branches: letters and Flags follow each other as the words
    // have them, which no prediction gets right.
    const unsigned char b = pGruppe[i];
    // A Flag with no letter after it starts no record: skipped here, it is
    // never looked at by the search.
    const uint32_t nMitRest = nBuchstaben != 0 ? ~uint32_t{0} : 0;
    nBuchstaben =
        static_cast<uint8_t>((nBuchstaben + (nBuchstaben < 32)) & kBytearten.rgBuchstabe[b]);
    pBuchstaben[i] = nBuchstaben;
    const uint32_t nOrt = pFlag[b] & nMitRest;
    nNaechste ^= (nNaechste ^ static_cast<uint32_t>(i)) & nOrt;
    pNaechste[i] = nNaechste;
    pOrte[nOrte] = static_cast<uint32_t>(i);
    nOrte += nOrt & (b < 0x20);
  }
  pS->nAnfangsorte = nOrte;
  if (pS->fGanzesPraefix)
    StreicheSackgassen(pS);
  if (pS->fNurZahlen) {
    uint32_t *pLesbar = Platz(&pS->lesbar, cb + 2);
    pLesbar[cb + 1] = pLesbar[cb] = 0;
    uint32_t nLesbar = 0;
    for (size_t i = cb; i-- > 0;) {
      nLesbar |= (pFlag[pGruppe[i]] & 1) << (pGruppe[i] >> 3);
      pLesbar[i] = nLesbar;
    }
  }
  const uint8_t rgPaar[32] = {c0, c1};
  Zustand(pS, 0, rgPaar, 2, pS->fPaarAA ? 1 : 0);
  bool fGut = true;
  // States stand only where a record can start: from one such place to the next.
  for (size_t i = 0; i < cb && fGut; i = pS->naechste[i + 1]) {
    std::vector<int32_t> &slot = pS->rgSlot[i % kSlots];
    if (slot.empty())
      continue;
    if (pS->knoten.size() >= pS->nPruefKnoten || pS->schritte.size() >= pS->nPruefSchritte) {
      if (MussVerdichten(*pS)) {
        fGut = ZaehleFolgende(pS);
        if (fGut)
          Verdichte(pS, MussGanzVerdichten(*pS));
      }
      PruefeVerdichtung(pS);
    }
    // States made while following these land at i + 1 .. i + 31, never here.
    for (size_t k = 0; k < slot.size() && fGut; ++k) {
      const int32_t iKnoten = slot[k];
      pS->reihenfolge.push_back(iKnoten);
      fGut = Folge(pS, iKnoten);
    }
    slot.clear();
  }
  // For the counts alone nothing goes over the states again but to take
  // one reading. Else the states that lead nowhere are dropped and the runs
  // made one step before the counting, which then counts only the states
  // where the readings part and meet.
  const bool fAmEnde =
      fGut && pS->iEnde >= 0 && !pS->fNurZahlen && pS->schritte.size() >= gVerdichtung.nAmEnde;
  bool fLaeufe = false;
  if (fAmEnde)
    fLaeufe = Verkette(pS);
  if (fLaeufe) {
    for (size_t x = pS->nGezaehlt; x < pS->reihenfolge.size() && fGut; ++x)
      fGut = Zaehle(pS, pS->reihenfolge[x]);
    pS->nGezaehlt = pS->reihenfolge.size();
  } else if (fGut) {
    fGut = ZaehleFolgende(pS);
  }
  if (fGut && pS->iEnde >= 0) {
    fGut = Zaehle(pS, pS->iEnde);
    if (fGut && fAmEnde && !fLaeufe)
      Verdichte(pS, true);
  }
  pS->rgSlot[cb % kSlots].clear();
  pErg->nWeitestePos = pS->nWeitestePos;
  if (!fGut) {
    pS->nAntwort = pErg->nAntwort = kGruppeGrenze;
    return kGruppeGrenze;
  }
  if (pS->iEnde < 0)
    return kGruppeUnlesbar;
  const Knoten &e = pS->knoten[static_cast<size_t>(pS->iEnde)];
  pErg->zahlen.nMin = e.nMin;
  pErg->zahlen.wege.assign(pS->zellen.begin() + e.iZelle,
                           pS->zellen.begin() + e.iZelle + static_cast<uint32_t>(e.nSpanne));
  pS->nAntwort = pErg->nAntwort = kGruppeGelesen;
  return kGruppeGelesen;
}

GruppenAntwort BewerteGruppe(GruppenSuche *pS, int64_t nVon, int64_t nBis, PfnWortWert pfnWert,
                             void *pKontext, GruppenErgebnis *pErg) {
  pErg->nRueckEnde = 0;
  if (pS->nAntwort != kGruppeGelesen)
    return pS->nAntwort;
  if (pS->fNurZahlen)
    return kGruppeGrenze;  // its states do not know their words
  MarkiereRest(pS);
  MarkiereAbdeckung(pS);
  // The states in the order followed, the end last.
  const size_t nFolge = pS->reihenfolge.size() + 1;
  auto folge = [pS](size_t x) {
    return x < pS->reihenfolge.size() ? pS->reihenfolge[x] : pS->iEnde;
  };
  // Each state values the counts from which a reading can still end in
  // nVon .. nBis (the end: those counts themselves); the cells of all of
  // them made at once.
  // A state whose one step in is a record every reading takes, from a
  // state whose counts are its own one word less, has that state's cells
  // one word on: it shares them, and the way back goes over that step.
  size_t nZellen = 0;
  for (size_t x = 0; x < nFolge; ++x) {
    const Knoten &k = pS->knoten[static_cast<size_t>(folge(x))];
    Bewertung &w = pS->bewertung[static_cast<size_t>(folge(x))];
    w.nWertMin = 0;
    w.nWertSpanne = 0;
    w.iKette = -1;
    if (w.nRestMin < 0)
      continue;
    const int64_t a = std::max<int64_t>(k.nMin, nVon - w.nRestMax);
    const int64_t b = std::min<int64_t>(k.nMin + k.nSpanne - 1, nBis - w.nRestMin);
    if (a > b)
      continue;
    w.nWertMin = static_cast<int32_t>(a);
    w.nWertSpanne = static_cast<int32_t>(b - a + 1);
    const int32_t s = k.iErsterEin;
    if (x + 1 < nFolge && s >= 0 && pS->schritte[static_cast<size_t>(s)].iNaechsterEin < 0) {
      const int32_t iVon = pS->schritte[static_cast<size_t>(s)].iVon;
      const Bewertung &v = pS->bewertung[static_cast<size_t>(iVon)];
      if (v.nWertSpanne == w.nWertSpanne &&
          v.nWertMin + WoerterDes(*pS, static_cast<size_t>(s)) == w.nWertMin &&
          (pfnWert == nullptr || v.nUeber == 1)) {
        w.iKette = s;
        w.iWertZelle = v.iWertZelle;
        continue;
      }
    }
    // (Cells are numbered in 31 bits, as the counts are: the way back
    // keeps a cell less a count per step in 4 bytes.)
    if (nZellen + static_cast<size_t>(w.nWertSpanne) >
        std::min<size_t>(gGrenzen.nWertZellen, INT32_MAX))
      return kGruppeGrenze;
    w.iWertZelle = static_cast<uint32_t>(nZellen);
    nZellen += static_cast<size_t>(w.nWertSpanne);
  }
  pS->werte.assign(nZellen, kKeinWert);
  pS->wahl.assign(nZellen, -1);
  pS->wertWege.assign(nZellen, 0);
  // The ways back: each cell's best way came over the step in wahl from
  // the cell of one word less at the state the step comes from; written
  // for the steps folded (no other is on a way back) as they are folded,
  // while their states are at hand.
  pErg->rueckLaenge.assign(pS->schritte.size(), 0);
  pErg->rueckKettenSchritt.clear();
  pErg->rueckKettenAnfang.clear();
  pErg->rueckKettenPos.clear();
  for (size_t s = 0; s < pS->schritte.size() && !pS->kettenAnfang.empty(); ++s) {
    const int32_t nW = WoerterDes(*pS, s);
    if (nW == 1)
      continue;
    pErg->rueckKettenSchritt.push_back(static_cast<uint32_t>(s));
    pErg->rueckKettenAnfang.push_back(static_cast<uint32_t>(pErg->rueckKettenPos.size()));
    for (int32_t r = 0; r < nW; ++r) pErg->rueckKettenPos.push_back(RecordAnfang(*pS, s, r));
  }
  pErg->rueckKettenAnfang.push_back(static_cast<uint32_t>(pErg->rueckKettenPos.size()));
  pErg->rueckBasis.assign(pS->schritte.size(), 0);
  pErg->rueckKette.assign(pS->schritte.size(), -1);
  const Bewertung &e = pS->bewertung[static_cast<size_t>(pS->iEnde)];
  auto sicht = [pS](const Bewertung &k) {
    return Zahlensicht{k.nWertMin, k.nWertSpanne, pS->wertWege.data() + k.iWertZelle,
                       pS->werte.data() + k.iWertZelle, pS->wahl.data() + k.iWertZelle};
  };
  for (size_t x = 0; x < nFolge; ++x) {
    const Knoten &k = pS->knoten[static_cast<size_t>(folge(x))];
    const Bewertung &kw = pS->bewertung[static_cast<size_t>(folge(x))];
    if (kw.nWertSpanne == 0)
      continue;
    Zahlensicht ziel = sicht(kw);
    if (k.iErsterEin < 0) {
      // The start.
      ziel.pWege[0] = 1;
      ziel.pWerte[0] = 0.0f;
      continue;
    }
    if (kw.iKette >= 0) {
      const Schritt &st = pS->schritte[static_cast<size_t>(kw.iKette)];
      const Bewertung &vw = pS->bewertung[static_cast<size_t>(st.iVon)];
      const size_t s = static_cast<size_t>(kw.iKette);
      if (WoerterDes(*pS, s) == 1)
        pErg->rueckLaenge[s] =
            static_cast<uint8_t>(k.nPos - pS->knoten[static_cast<size_t>(st.iVon)].nPos);
      pErg->rueckBasis[s] = static_cast<int32_t>(static_cast<int64_t>(vw.iWertZelle) - vw.nWertMin -
                                                 WoerterDes(*pS, s));
      pErg->rueckKette[s] = vw.iKette;
      continue;
    }
    for (int32_t s = k.iErsterEin; s >= 0; s = pS->schritte[static_cast<size_t>(s)].iNaechsterEin) {
      const Schritt &st = pS->schritte[static_cast<size_t>(s)];
      const Knoten &v = pS->knoten[static_cast<size_t>(st.iVon)];
      const Bewertung &vw = pS->bewertung[static_cast<size_t>(st.iVon)];
      const int32_t nW = WoerterDes(*pS, static_cast<size_t>(s));
      if (vw.nWertSpanne == 0 || vw.nWertMin + nW > kw.nWertMin + kw.nWertSpanne - 1 ||
          vw.nWertMin + vw.nWertSpanne - 1 + nW < kw.nWertMin)
        continue;
      // A record every reading takes adds the same to every count; so
      // does a run whose first record is such (the same readings take all
      // its records).
      float fWert = 0.0f;
      Zahlensicht von = sicht(vw);
      if (vw.nUeber != 1 && pfnWert != nullptr) {
        // The values of a run's records are added one by one to the cells
        // it comes from, as its states would have had them, the last as
        // it is folded.
        float *pLauf = nullptr;
        int32_t r = 0;
        FuerWoerterDes(*pS, static_cast<size_t>(s),
                       [&](const uint8_t *pCodes, int nCodes, uint32_t) {
                         const float f = static_cast<float>(pfnWert(pKontext, pCodes, nCodes));
                         if (++r == nW) {
                           fWert = f;
                           return;
                         }
                         if (pLauf == nullptr) {
                           pS->laufWerte.assign(von.pWerte, von.pWerte + von.n);
                           pLauf = pS->laufWerte.data();
                         }
                         for (int64_t c = 0; c < von.n; ++c) pLauf[c] += f;
                       });
        if (pLauf != nullptr)
          von.pWerte = pLauf;
      }
      if (nW == 1)
        pErg->rueckLaenge[static_cast<size_t>(s)] = static_cast<uint8_t>(k.nPos - v.nPos);
      pErg->rueckBasis[static_cast<size_t>(s)] =
          static_cast<int32_t>(static_cast<int64_t>(vw.iWertZelle) - vw.nWertMin - nW);
      pErg->rueckKette[static_cast<size_t>(s)] = vw.iKette;
      FalteEin(&ziel, von, nW, 1, fWert, s);
    }
  }
  pErg->zahlen.werte.assign(pErg->zahlen.wege.size(), kKeinWert);
  for (int32_t n = 0; n < e.nWertSpanne; ++n) {
    const size_t z = e.iWertZelle + static_cast<uint32_t>(n);
    if (pS->wertWege[z] != 0)
      pErg->zahlen.werte[static_cast<size_t>(e.nWertMin + n - pErg->zahlen.nMin)] = pS->werte[z];
  }
  pErg->rueckWahl.swap(pS->wahl);
  pErg->nRueckMin = e.nWertMin;
  pErg->iRueckEnde = e.iWertZelle;
  pErg->nRueckEnde = static_cast<uint32_t>(e.nWertSpanne);
  return kGruppeGelesen;
}

bool WaehleLesart(GruppenSuche *pS, int64_t nWoerter, GruppenErgebnis *pErg) {
  pErg->anfaenge.clear();
  if (HatRueckweg(*pErg, nWoerter)) {
    int64_t z = pErg->iRueckEnde + (nWoerter - pErg->nRueckMin);
    pErg->anfaenge.resize(static_cast<size_t>(nWoerter));
    int32_t s = pErg->rueckWahl[static_cast<size_t>(z)];
    uint32_t nPos = static_cast<uint32_t>(pErg->cbGruppe);
    for (int64_t n = nWoerter;;) {
      int64_t nW = 1;
      if (pErg->rueckLaenge[static_cast<size_t>(s)] != 0) {
        nPos -= pErg->rueckLaenge[static_cast<size_t>(s)];
        pErg->anfaenge[static_cast<size_t>(n - 1)] = nPos;
      } else {
        // A run: its records' starts, kept by the number of its step.
        const auto &v = pErg->rueckKettenSchritt;
        const size_t k = static_cast<size_t>(
            std::lower_bound(v.begin(), v.end(), static_cast<uint32_t>(s)) - v.begin());
        const uint32_t a = pErg->rueckKettenAnfang[k], e = pErg->rueckKettenAnfang[k + 1];
        nW = e - a;
        std::copy(pErg->rueckKettenPos.begin() + a, pErg->rueckKettenPos.begin() + e,
                  pErg->anfaenge.begin() + (n - nW));
        nPos = pErg->rueckKettenPos[a];
      }
      if (n == nW)
        break;
      // The state before: over its one step in where it shares the cells
      // of the state before it, else as its cell of those words less says.
      const int32_t t = pErg->rueckKette[static_cast<size_t>(s)];
      z = pErg->rueckBasis[static_cast<size_t>(s)] + n;
      n -= nW;
      s = t >= 0 ? t : pErg->rueckWahl[static_cast<size_t>(z)];
    }
    return true;
  }
  if (pS->nAntwort != kGruppeGelesen || pS->g != pErg->pGruppe)
    return false;
  int32_t i = pS->iEnde;
  {
    const Knoten &e = pS->knoten[static_cast<size_t>(i)];
    const Zahlensicht z{e.nMin, e.nSpanne, pS->zellen.data() + e.iZelle, nullptr, nullptr};
    if (Wege(z, nWoerter) == 0)
      return false;
  }
  // Found from the end: filled in from the back.
  pErg->anfaenge.resize(static_cast<size_t>(nWoerter));
  int64_t n = nWoerter;
  while (n > 0) {
    const Knoten &k = pS->knoten[static_cast<size_t>(i)];
    int32_t iSchritt = -1, nW = 1;
    for (int32_t s = k.iErsterEin; s >= 0; s = pS->schritte[static_cast<size_t>(s)].iNaechsterEin) {
      const Knoten &v = pS->knoten[static_cast<size_t>(pS->schritte[static_cast<size_t>(s)].iVon)];
      const Zahlensicht z{v.nMin, v.nSpanne, pS->zellen.data() + v.iZelle, nullptr, nullptr};
      nW = WoerterDes(*pS, static_cast<size_t>(s));
      if (Wege(z, n - nW) != 0) {
        iSchritt = s;
        break;
      }
    }
    i = pS->schritte[static_cast<size_t>(iSchritt)].iVon;
    for (int32_t r = 0; r < nW; ++r)
      pErg->anfaenge[static_cast<size_t>(n - nW + r)] =
          RecordAnfang(*pS, static_cast<size_t>(iSchritt), r);
    n -= nW;
  }
  return true;
}

void GibWoerter(const unsigned char *pGruppe, size_t cb, unsigned char c0, unsigned char c1,
                const uint32_t *pAnfaenge, size_t nAnfaenge, PfnGruppenWort pfnWort,
                void *pKontext) {
  uint8_t rgWort[kLesartWortPlatz] = {c0, c1};
  for (size_t k = 0; k < nAnfaenge; ++k) {
    const int n = WortDerLesart(pGruppe, cb, pAnfaenge, nAnfaenge, k, rgWort);
    pfnWort(pKontext, rgWort, n, pGruppe[pAnfaenge[k]] & 1, pAnfaenge[k]);
  }
}

namespace {

// Numbers of readings, counted modulo two primes near 2^31 at once (the
// product of 64-bit halves fits on every platform): two different numbers of
// readings agree modulo both only by a coincidence of one in 2^62.
constexpr uint64_t kPrim1 = 2147483647, kPrim2 = 2147483629;

struct Anzahl {
  uint64_t a, b;
  bool operator!=(const Anzahl &o) const { return a != o.a || b != o.b; }
};

Anzahl Plus(Anzahl x, Anzahl y) {
  return Anzahl{(x.a + y.a) % kPrim1, (x.b + y.b) % kPrim2};
}

Anzahl Mal(Anzahl x, Anzahl y) {
  return Anzahl{(x.a * y.a) % kPrim1, (x.b * y.b) % kPrim2};
}

struct LesartWort {
  uint8_t rgCodes[32];
  uint8_t nCodes;
  uint8_t fGross;
  Anzahl nLesarten;  // readings that hold it
};

}  // namespace

GruppenAntwort SammleLesartWoerter(GruppenSuche *pS, PfnLesartWort pfnWort, void *pKontext) {
  if (pS->nAntwort != kGruppeGelesen)
    return pS->nAntwort;
  if (pS->fNurZahlen)
    return kGruppeGrenze;
  MarkiereRest(pS);
  // Readings from the start to each state and from each to the end.
  std::vector<Anzahl> vor(pS->knoten.size(), Anzahl{0, 0}), nach(pS->knoten.size(), Anzahl{0, 0});
  std::vector<int32_t> folge = pS->reihenfolge;
  folge.push_back(pS->iEnde);
  for (int32_t iKnoten : folge) {
    const Knoten &k = pS->knoten[static_cast<size_t>(iKnoten)];
    Anzahl n = k.iErsterEin < 0 ? Anzahl{1, 1} : Anzahl{0, 0};
    for (int32_t s = k.iErsterEin; s >= 0; s = pS->schritte[static_cast<size_t>(s)].iNaechsterEin)
      n = Plus(n, vor[static_cast<size_t>(pS->schritte[static_cast<size_t>(s)].iVon)]);
    vor[static_cast<size_t>(iKnoten)] = n;
  }
  nach[static_cast<size_t>(pS->iEnde)] = Anzahl{1, 1};
  for (size_t k = pS->reihenfolge.size(); k-- > 0;) {
    const Knoten &kn = pS->knoten[static_cast<size_t>(pS->reihenfolge[k])];
    Anzahl n{0, 0};
    for (int32_t s = kn.iErsterAus; s < kn.iErsterAus + kn.nAus; ++s)
      n = Plus(n, nach[static_cast<size_t>(pS->schritte[static_cast<size_t>(s)].iZu)]);
    nach[static_cast<size_t>(pS->reihenfolge[k])] = n;
  }
  const Anzahl nAlle = vor[static_cast<size_t>(pS->iEnde)];
  // A word stands at most once in a reading (the words ascend), so the
  // readings that hold it are those through its steps, added up.
  std::vector<LesartWort> woerter;
  for (size_t s = 0; s < pS->schritte.size(); ++s) {
    const Schritt &st = pS->schritte[s];
    if (!Lebt(*pS, st.iZu))
      continue;
    const Anzahl n = Mal(vor[static_cast<size_t>(st.iVon)], nach[static_cast<size_t>(st.iZu)]);
    FuerWoerterDes(*pS, s, [pS, n, &woerter](const uint8_t *pCodes, int nCodes, uint32_t nAnfang) {
      LesartWort w{};
      memcpy(w.rgCodes, pCodes, static_cast<size_t>(nCodes));
      w.nCodes = static_cast<uint8_t>(nCodes);
      w.fGross = pS->g[nAnfang] & 1;
      w.nLesarten = n;
      woerter.push_back(w);
    });
  }
  auto kleiner = [](const LesartWort &a, const LesartWort &b) {
    const int c = memcmp(a.rgCodes, b.rgCodes, std::min(a.nCodes, b.nCodes));
    return c != 0 ? c < 0 : a.nCodes < b.nCodes;
  };
  std::stable_sort(woerter.begin(), woerter.end(), kleiner);
  for (size_t k = 0; k < woerter.size();) {
    size_t e = k + 1;
    Anzahl n = woerter[k].nLesarten;
    // Where readings hold it with a capital and without, without: a word
    // in lower case also stands at the start of a sentence.
    bool fGrossGleich = true;
    int fGross = woerter[k].fGross;
    while (e < woerter.size() && !kleiner(woerter[k], woerter[e])) {
      n = Plus(n, woerter[e].nLesarten);
      fGrossGleich = fGrossGleich && woerter[e].fGross == woerter[k].fGross;
      fGross &= woerter[e].fGross;
      ++e;
    }
    pfnWort(pKontext, woerter[k].rgCodes, woerter[k].nCodes, fGross, n != nAlle || !fGrossGleich);
    k = e;
  }
  return kGruppeGelesen;
}
