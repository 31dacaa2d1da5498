#include "gruppe.h"

#include <algorithm>
#include <cstring>

#include "wortform.h"

namespace {

constexpr int kSlots = 32;

// For the few small helpers every record of the search goes through, more
// than once: called, they cost the search a twentieth of its instructions.
#define IMMER_EINGEBETTET __attribute__((always_inline)) inline

bool IstFlagForm(unsigned char b) {
  return (b & 0x04) != 0 && (b & 0x02) == 0 && b >= 0x14;
}

uint32_t Saettige(uint32_t n) {
  return n > 2 ? 2 : n;
}

// Four multiplications a word rather than one a letter: the hash is taken
// for every record end the search meets. Every word the search keeps is
// filled up with zeros to 32 codes, so the whole 32 bytes are hashed.
uint64_t WortHash(const uint8_t *pCodes, int nLen) {
  uint64_t w[4];
  memcpy(w, pCodes, sizeof w);
  uint64_t h = (w[0] * 0x9E3779B97F4A7C15ull) ^ (w[1] * 0xC2B2AE3D27D4EB4Full) ^
               (w[2] * 0x165667B19E3779F9ull) ^ (w[3] * 0xD6E8FEB86659FD93ull) ^
               static_cast<uint64_t>(nLen);
  h ^= h >> 32;
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

bool GleichesWort(const uint8_t *a, const uint8_t *b) {
  uint64_t x[4], y[4];
  memcpy(x, a, sizeof x);
  memcpy(y, b, sizeof y);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

// kMasken[n] keeps the first n of 32 codes and clears the others.
struct Masken {
  uint8_t rg[33][32];
};
constexpr Masken BaueMasken() {
  Masken m{};
  for (int n = 0; n <= 32; ++n) {
    for (int k = 0; k < 32; ++k) m.rg[n][k] = k < n ? 0xFF : 0;
  }
  return m;
}
constexpr Masken kMasken = BaueMasken();

IMMER_EINGEBETTET void Maskiere(const uint8_t *pWort, int n, uint8_t *pZiel) {
  for (int k = 0; k < 32; ++k) pZiel[k] = pWort[k] & kMasken.rg[n][k];
}

// The first p codes of the word pVor followed by the group's bytes from
// nStart + 1 on, as far as they go before nEnde and into 32 codes; what
// stands behind is undefined. pZiel may be pVor. Put together in registers
// where the group allows a load of 32 bytes from where code 0 of the word
// would stand: bytes stored one by one and then read as a block cost a
// stall each.
IMMER_EINGEBETTET void FuegeZusammen(const uint8_t *pVor, int p, const unsigned char *g,
                                     size_t nStart, size_t nEnde, uint8_t *pZiel) {
  const size_t nWortAnfang = nStart + 1 - static_cast<size_t>(p);
  if (nStart + 1 >= static_cast<size_t>(p) && nWortAnfang + 32 <= nEnde) {
    uint8_t rgRest[32];
    memcpy(rgRest, g + nWortAnfang, sizeof rgRest);
    const uint8_t *pMaske = kMasken.rg[p];
    for (int k = 0; k < 32; ++k)
      pZiel[k] = static_cast<uint8_t>((pVor[k] & pMaske[k]) | (rgRest[k] & ~pMaske[k]));
    return;
  }
  if (pZiel != pVor)
    memcpy(pZiel, pVor, static_cast<size_t>(p));
  const size_t nRest = std::min(nEnde - nStart - 1, static_cast<size_t>(32 - p));
  for (size_t i = 0; i < nRest; ++i) pZiel[p + i] = g[nStart + 1 + i];
}

struct Suche {
  GruppenLeser *pLeser;
  const unsigned char *g;
  size_t cb;        // where the readings end
  size_t cbGruppe;  // where the group ends
  size_t nBasis;    // the position of bit 0 of the bitmaps below
  // Per position from nBasis to cb: where a record may start (or the
  // readings end), and where a Wortrest cannot go on (a byte that is no
  // letter, or the end).
  const uint64_t *pFlag;
  const uint64_t *pSchluss;
  // With the whole prefix: per position from nBasis to cb, after which
  // words a reading can go on from there to cb; else null.
  const Schranke *pSchranken;
  bool fGanzesPraefix;
  bool fNurKlein;  // the group's first letter has no capital: no capital bit
  bool fPaarAA;    // the pair a, a: the builder never takes the word aa itself
  GruppenErgebnis *pErg;
  // The word of the one state at cb where the readings end (filled with
  // zeros); nLenEnde -1: any state there.
  int nLenEnde;
  uint8_t rgWortEnde[32];
};

// Whether the waiting state z at cb is where the readings end.
bool IstEnde(const Suche &s, const OffenerZustand &z) {
  return s.nLenEnde < 0 || (z.nLen == s.nLenEnde && GleichesWort(z.rgCodes, s.rgWortEnde));
}

constexpr uint64_t k80 = 0x8080808080808080ull, k01 = 0x0101010101010101ull;

// Of eight codes w, each below 128, the bits 7 of those not below their
// bound in u: per byte 127 + u - w has bit 7 set exactly where u > w, and no
// borrow runs from byte to byte.
IMMER_EINGEBETTET uint64_t NichtDarunter(uint64_t w, uint64_t u) {
  return ~((u | k80) - (w + k01)) & k80;
}

// Whether the word pWort of n codes (what stands behind them is not looked
// at) passes the bound s.
IMMER_EINGEBETTET bool Besteht(const Schranke &s, const uint8_t *pWort, int n) {
  uint64_t w;
  memcpy(&w, pWort, sizeof w);
  if (n < 8)
    w &= (uint64_t{1} << (8 * n)) - 1;
  return ((s.nLaengen >> n) & 1) != 0 && NichtDarunter(w, s.nUnter) == 0;
}

// Whether a record of this group may start with byte b.
bool KannFlagSein(const Suche &s, unsigned char b) {
  return IstFlagForm(b) && !(s.fNurKlein && (b & 1) != 0);
}

// Up to this many states of a slot are found again by comparing their
// words; the table of a slot is used from one more on.
constexpr size_t kOhneTabelle = 4;

// Enters the states of the slot into its table, made nGroesse large.
void TrageEin(GruppenLeser *pL, int nSlot, size_t nGroesse) {
  std::vector<int16_t> &tabelle = pL->rgTabelle[nSlot];
  if (tabelle.size() != nGroesse)
    tabelle.assign(nGroesse, -1);
  const size_t nMaske = nGroesse - 1;
  std::vector<OffenerZustand> &offen = pL->rgOffen[nSlot];
  for (size_t k = 0; k < offen.size(); ++k) {
    OffenerZustand &z = offen[k];
    size_t m = static_cast<size_t>(WortHash(z.rgCodes, z.nLen)) & nMaske;
    while (tabelle[m] >= 0) m = (m + 1) & nMaske;
    tabelle[m] = static_cast<int16_t>(k);
    z.iTabelle = static_cast<uint16_t>(m);
  }
  pL->rgfTabelle[nSlot] = true;
}

// Empties a slot, and its table where it has one in use.
void LeereSlot(GruppenLeser *pL, int nSlot) {
  std::vector<OffenerZustand> &offen = pL->rgOffen[nSlot];
  if (pL->rgfTabelle[nSlot]) {
    std::vector<int16_t> &tabelle = pL->rgTabelle[nSlot];
    for (const OffenerZustand &z : offen) tabelle[z.iTabelle] = -1;
    pL->rgfTabelle[nSlot] = false;
  }
  pL->nOffen -= offen.size();
  offen.clear();
}

// The waiting state at nPos after the given word, made if new, as its place
// in the slot; -1 past the limits.
int32_t Zustand(Suche *pS, size_t nPos, const uint8_t *pCodes, int nLen) {
  GruppenLeser *pL = pS->pLeser;
  const int nSlot = static_cast<int>(nPos % kSlots);
  std::vector<int16_t> &tabelle = pL->rgTabelle[nSlot];
  std::vector<OffenerZustand> &offen = pL->rgOffen[nSlot];
  size_t h = 0;
  if (!pL->rgfTabelle[nSlot]) {
    for (size_t k = 0; k < offen.size(); ++k) {
      if (offen[k].nLen == nLen && GleichesWort(offen[k].rgCodes, pCodes))
        return static_cast<int32_t>(k);
    }
    if (offen.size() >= kOhneTabelle)
      TrageEin(pL, nSlot, tabelle.size());
  }
  if (pL->rgfTabelle[nSlot]) {
    const size_t nMaske = tabelle.size() - 1;
    const uint64_t nHash = WortHash(pCodes, nLen);
    h = static_cast<size_t>(nHash) & nMaske;
    while (tabelle[h] >= 0) {
      const OffenerZustand &z = offen[static_cast<size_t>(tabelle[h])];
      if (z.nLen == nLen && GleichesWort(z.rgCodes, pCodes))
        return tabelle[h];
      h = (h + 1) & nMaske;
    }
    if (offen.size() < static_cast<size_t>(kMaxZustaendeJePosition) &&
        2 * (offen.size() + 1) > tabelle.size()) {
      // Twice as large, the states of the position entered anew.
      TrageEin(pL, nSlot, 2 * tabelle.size());
      const size_t nNeueMaske = tabelle.size() - 1;
      h = static_cast<size_t>(nHash) & nNeueMaske;
      while (tabelle[h] >= 0) h = (h + 1) & nNeueMaske;
    }
  }
  if (offen.size() >= static_cast<size_t>(kMaxZustaendeJePosition) ||
      pL->knoten.size() >= kMaxKnoten) {
    return -1;
  }
  const int32_t i = static_cast<int32_t>(offen.size());
  offen.emplace_back();
  OffenerZustand &z = offen.back();
  memcpy(z.rgCodes, pCodes, sizeof z.rgCodes);
  z.nLen = static_cast<uint8_t>(nLen);
  z.iTabelle = static_cast<uint16_t>(h);
  z.iKnoten = static_cast<int32_t>(pL->knoten.size());
  if (pL->fSchritteMerken)
    pL->woerter.push_back(z);  // its word, for valuing it later
  pL->knoten.push_back(LeseKnoten{static_cast<int32_t>(nPos), 0, 0, 0});
  if (pL->rgfTabelle[nSlot])
    tabelle[h] = static_cast<int16_t>(i);
  ++pL->nOffen;
  return i;
}

// Adds the readings of state iVon, one word more, to state iZiel.
bool Verbinde(GruppenLeser *pL, int32_t iVon, int32_t iZiel, float fWortWert) {
  const LeseKnoten von = pL->knoten[static_cast<size_t>(iVon)];
  LeseKnoten &ziel = pL->knoten[static_cast<size_t>(iZiel)];
  const uint32_t nVonMin = von.nMin + 1;
  const uint32_t nVor = static_cast<uint32_t>(iVon + 1) << 2;
  if (ziel.nSpanne == 0) {
    // The first way into the state, nearly always the only one: its cells
    // are those of the state before, one word on.
    if (pL->zellen.size() + von.nSpanne > kMaxZellen)
      return false;
    ziel.iZelle = static_cast<uint32_t>(pL->zellen.size());
    ziel.nMin = nVonMin;
    ziel.nSpanne = von.nSpanne;
    for (uint32_t k = 0; k < von.nSpanne; ++k) {
      const LeseZelle a = pL->zellen[von.iZelle + k];
      const uint32_t nWege = ZellenWege(a);
      pL->zellen.push_back(nWege == 0 ? LeseZelle{0, 0.0f}
                                      : LeseZelle{nVor | nWege, a.fWert + fWortWert});
    }
    return true;
  }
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
    pL->zellen.resize(iNeu + (nEnde - nMin));  // zero: no ways
    for (uint32_t k = 0; k < ziel.nSpanne; ++k)
      pL->zellen[iNeu + (ziel.nMin - nMin) + k] = pL->zellen[ziel.iZelle + k];
    ziel.iZelle = static_cast<uint32_t>(iNeu);
    ziel.nMin = nMin;
    ziel.nSpanne = nEnde - nMin;
  }
  const LeseZelle *pVon = pL->zellen.data() + von.iZelle;
  LeseZelle *pZiel = pL->zellen.data() + ziel.iZelle + (nVonMin - ziel.nMin);
  for (uint32_t k = 0; k < von.nSpanne; ++k) {
    const LeseZelle a = pVon[k];
    const uint32_t nWege = ZellenWege(a);
    if (nWege == 0)
      continue;
    LeseZelle &z = pZiel[k];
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

// Whether a state at j after the word pWort of n codes (what stands behind
// them is not looked at) can be followed at all: the record there needs a
// prefix no longer than the word, a Wortrest, and with the whole prefix a
// first letter above the word's letter there. A state that cannot is never
// made, so that it neither costs its keep nor stands between two readings
// where the group could be cut.
IMMER_EINGEBETTET bool KannWeiter(const Suche &s, size_t j, const uint8_t *pWort, int n) {
  if (j + 1 >= s.cbGruppe)
    return false;
  const int p = s.g[j] >> 3;
  const unsigned char b = s.g[j + 1];
  if (p > n || b < 0x01 || b > 0x1F)
    return false;
  return !(s.fGanzesPraefix && p < n && b <= pWort[p]);
}

// The bits of a bitmap from position nAb on, for at most 33 positions.
IMMER_EINGEBETTET uint64_t Bits(const uint64_t *pBits, size_t nAb) {
  const size_t w = nAb / 64;
  const unsigned s = static_cast<unsigned>(nAb % 64);
  return s == 0 ? pBits[w] : (pBits[w] >> s) | (pBits[w + 1] << (64 - s));
}

// Where the record at i (of prefix p) can end, bit r after r bytes of
// Wortrest: where the next may start, at the latest where its Wortrest
// cannot go on and where the word would pass 32 codes.
IMMER_EINGEBETTET uint64_t MoeglicheEnden(const Suche &s, size_t i, int p) {
  const size_t nAb = i + 1 - s.nBasis;
  const int nMax = std::min(32 - p, static_cast<int>(s.cb - i - 1));  // bytes of Wortrest
  uint64_t nSchluss = Bits(s.pSchluss, nAb) & ((uint64_t{2} << nMax) - 1);
  if (nSchluss == 0)
    nSchluss = uint64_t{1} << nMax;  // past the longest word: no end behind
  const int nBis = __builtin_ctzll(nSchluss);
  uint64_t nEnden = Bits(s.pFlag, nAb) & ((uint64_t{2} << nBis) - 1);
  if (i != 0)
    nEnden &= ~uint64_t{1};  // a later record needs a Wortrest
  return nEnden;
}

// One way a record can end: where the next starts, and the word it gives
// (filled with zeros to 32 codes).
struct Ende {
  size_t j;
  int n;
  uint8_t rgWort[32];
};

// Every way the record that starts at position i after the word pAlt (of
// nAltLen codes) can end and keep the rules, at most 32; their number.
int Enden(Suche *pS, size_t i, const uint8_t *pAlt, int nAltLen, Ende *pEnden) {
  const unsigned char *g = pS->g;
  const size_t cb = pS->cb;
  const bool fStart = i == 0;
  const unsigned char f = g[i];
  if (!KannFlagSein(*pS, f))
    return 0;
  const int p = f >> 3;
  if (fStart ? p != 2 : p > nAltLen)
    return 0;
  // A later record needs a Wortrest; with the whole prefix its first letter
  // differs from the old word's letter there and must be the greater, and a
  // longer Wortrest starts the same way.
  if (!fStart && (i + 1 >= cb || (pS->fGanzesPraefix && p < nAltLen && g[i + 1] <= pAlt[p])))
    return 0;
  // The record ends where the next may start, at the latest where its
  // Wortrest cannot go on and where the word would pass 32 codes.
  uint64_t nEnden =
      pS->pSchranken != nullptr ? pS->pSchranken[i - pS->nBasis].nEnden : MoeglicheEnden(*pS, i, p);
  if (nEnden == 0)
    return 0;
  // The word with every byte of Wortrest the record can have; each end
  // keeps as much of it as it takes.
  uint8_t rgVoll[32];
  FuegeZusammen(pAlt, p, g, i, cb, rgVoll);
  int m = 0;
  for (; nEnden != 0; nEnden &= nEnden - 1) {
    const int r = __builtin_ctzll(nEnden);  // bytes of Wortrest
    const size_t j = i + 1 + static_cast<size_t>(r);
    const int n = p + r;
    // The new word is rgVoll's first n codes: what the rules look at of it
    // lies there, so it is cut out only for an end that is kept.
    if (fStart) {
      if (pS->fPaarAA && n == 2)
        continue;
    } else if (p < nAltLen && !pS->fGanzesPraefix) {
      int c = memcmp(rgVoll + p, pAlt + p, static_cast<size_t>(std::min(n, nAltLen) - p));
      if (c < 0)
        break;
      if (c == 0 && n <= nAltLen)
        continue;
    }
    if (j > pS->pErg->nWeitestePos)
      pS->pErg->nWeitestePos = j;
    // A reading of part of the group ends where one of the whole group
    // may go on: the same states as there.
    if ((pS->pSchranken == nullptr || Besteht(pS->pSchranken[j - pS->nBasis], rgVoll, n)) &&
        (j == pS->cbGruppe || KannWeiter(*pS, j, rgVoll, n))) {
      Ende &e = pEnden[m];
      Maskiere(rgVoll, n, e.rgWort);
      e.j = j;
      e.n = n;
      ++m;
    }
  }
  return m;
}

// Follows every way of reading the record that starts at position i after
// the waiting state alt.
bool Erweitere(Suche *pS, size_t i, const OffenerZustand &alt) {
  GruppenLeser *pL = pS->pLeser;
  Ende rgEnden[32];
  const int m = Enden(pS, i, alt.rgCodes, alt.nLen, rgEnden);
  for (int k = 0; k < m; ++k) {
    const Ende &e = rgEnden[k];
    int32_t iZiel = Zustand(pS, e.j, e.rgWort, e.n);
    if (iZiel < 0)
      return false;
    const OffenerZustand &ziel = pL->rgOffen[e.j % kSlots][static_cast<size_t>(iZiel)];
    if (pL->fSchritteMerken || pL->fStuecke)
      pL->schritte.push_back({alt.iKnoten, ziel.iKnoten});
    if (!Verbinde(pL, alt.iKnoten, ziel.iKnoten, 0.0f))
      return false;
  }
  return true;
}

// Of eight bytes, one bit each (byte k to bit k) where the byte's bit 7 is
// set; the other bits are clear.
inline uint32_t Packe(uint64_t x) {
  return static_cast<uint32_t>(((x >> 7) * 0x0102040810204080ull) >> 56);
}

// Marks in the bitmaps of pS the positions nBasis .. cb of the group, eight
// bytes at a time: a byte may start a record where its bits 2 and 1 are 1
// and 0 and it is 0x14 or more (its upper half not zero), unless it has the
// capital bit where the group has no capital; a Wortrest cannot go on at a
// byte of 0x20 or more, nor at a zero byte (which a group of a sound file
// never holds, but the bytes handed in may).
void MarkiereGrenzen(Suche *pS, std::vector<uint64_t> *pFlag, std::vector<uint64_t> *pSchluss) {
  const size_t nBytes = pS->cb - pS->nBasis;    // the end's bit is set apart
  const size_t nWorte = (nBytes + 1) / 64 + 2;  // Bits reads one word beyond
  pFlag->assign(nWorte, 0);
  pSchluss->assign(nWorte, 0);
  const unsigned char *g = pS->g + pS->nBasis;
  const uint64_t nOhneGross = pS->fNurKlein ? k80 : 0;
  for (size_t i = 0; i < nBytes; i += 8) {
    uint64_t v = 0;
    memcpy(&v, g + i, std::min<size_t>(8, nBytes - i));
    const uint64_t z = (v ^ (4 * k01)) & (6 * k01);  // zero where bits 2, 1 are 1, 0
    const uint64_t nMuster = ~((z << 5) | (z << 6)) & k80;
    const uint64_t h = v & (0xF0 * k01);
    const uint64_t nOben = (h | (h << 1) | (h << 2) | (h << 3)) & k80;
    const uint64_t nGross = (v << 7) & nOhneGross;
    const uint64_t r = v & (0xE0 * k01);
    // Zero bytes exactly: no carry crosses from one byte to the next.
    const uint64_t nNull = ~(((v & (0x7F * k01)) + 0x7F * k01) | v | (0x7F * k01));
    const uint64_t nKeinBuchstabe = ((r | (r << 1) | (r << 2)) & k80) | nNull;
    const uint64_t nGueltig = nBytes - i >= 8 ? ~0ull : (1ull << (8 * (nBytes - i))) - 1;
    (*pFlag)[i / 64] |= static_cast<uint64_t>(Packe(nMuster & nOben & ~nGross & nGueltig))
                        << (i % 64);
    (*pSchluss)[i / 64] |= static_cast<uint64_t>(Packe(nKeinBuchstabe & nGueltig)) << (i % 64);
  }
  (*pFlag)[nBytes / 64] |= uint64_t{1} << (nBytes % 64);  // the end
  (*pSchluss)[nBytes / 64] |= uint64_t{1} << (nBytes % 64);
  pS->pFlag = pFlag->data();
  pS->pSchluss = pSchluss->data();
}

// The bounds of Suche::pSchranken, from cb back, where a record may start:
// after the word w the record at i can end where the word it gives passes
// the bound there, both the codes it takes from w (before its prefix p) and
// those of its Wortrest. So w must be at least p long, below the bound of
// one of those ends before p, and (with the whole prefix) below the
// Wortrest's first code at p.
void MarkiereSchranken(Suche *pS, std::vector<Schranke> *pSchranken) {
  const size_t nBytes = pS->cb - pS->nBasis;
  pSchranken->resize(nBytes + 1);
  Schranke *pSch = pSchranken->data();
  pSch[nBytes] = Schranke{0x2020202020202020ull, ~uint64_t{0}, 0};
  const unsigned char *g = pS->g;
  for (size_t w = nBytes / 64 + 1; w-- > 0;) {
    for (uint64_t x = pS->pFlag[w]; x != 0; x &= ~(uint64_t{1} << (63 - __builtin_clzll(x)))) {
      const size_t k = w * 64 + static_cast<size_t>(63 - __builtin_clzll(x));
      if (k >= nBytes)
        continue;
      Schranke &s = pSch[k];
      s.nLaengen = 0;
      const size_t i = pS->nBasis + k;
      const int p = g[i] >> 3;
      const bool fStart = i == 0;
      uint64_t nEnden = MoeglicheEnden(*pS, i, p);
      s.nEnden = static_cast<uint32_t>(nEnden);
      // The Wortrest's first codes at their place in the word, zeros
      // before p (where w's codes stand); what an end does not take is
      // not looked at.
      const uint64_t nVorP = p >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * p)) - 1;
      uint64_t nRest = 0;
      if (p < 8) {
        if (i + 9 <= pS->cbGruppe) {
          memcpy(&nRest, g + i + 1, sizeof nRest);
        } else {
          for (size_t q = 0; i + 1 + q < pS->cbGruppe; ++q)
            nRest |= static_cast<uint64_t>(g[i + 1 + q]) << (8 * q);
        }
        nRest <<= 8 * p;
      }
      uint64_t nUnter = 0;
      bool fGeht = false;
      for (; nEnden != 0; nEnden &= nEnden - 1) {
        const int r = __builtin_ctzll(nEnden);
        const Schranke &t = pSch[k + 1 + static_cast<size_t>(r)];
        if (((t.nLaengen >> (p + r)) & 1) == 0)
          continue;
        const uint64_t nBisEnde = p + r >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * (p + r))) - 1;
        if ((NichtDarunter(nRest, t.nUnter) & nBisEnde & ~nVorP) != 0)
          continue;
        if (!fGeht) {
          nUnter = t.nUnter;
          fGeht = true;
          continue;
        }
        // The greater of each pair of bytes, all below 128.
        const uint64_t m = ((((t.nUnter | k80) - nUnter) & k80) >> 7) * 0xFF;
        nUnter = (t.nUnter & m) | (nUnter & ~m);
      }
      if (!fGeht)
        continue;
      // From p on the bound is no longer the next word's: none, and at p
      // itself the Wortrest's first code.
      nUnter = (nUnter & nVorP) | (0x2020202020202020ull & ~nVorP);
      if (!fStart && p < 8) {
        nUnter &= ~(uint64_t{0xFF} << (8 * p));
        nUnter |= static_cast<uint64_t>(g[i + 1]) << (8 * p);
      }
      s.nUnter = nUnter;
      s.nLaengen = ~uint64_t{0} << p;
    }
  }
  pS->pSchranken = pSch;
}

// No section yet, the group's counts none but 0, no cells.
void LeereAbschnitte(GruppenLeser *pL) {
  pL->zellen.clear();
  pL->abschnitte.clear();
  pL->abschnittsLesarten.clear();
  pL->laufAnfaenge.clear();
  pL->wahl.clear();
  pL->summe.assign(1, Summenzelle{1, 0.0});
  pL->nSummeMin = 0;
}

// Marks in lebt (by state, from state a on) the states from which one of
// the states pEnden can be reached, back over the steps in the order made.
void MarkiereLebende(const std::vector<std::pair<int32_t, int32_t>> &schritte,
                     const int32_t *pEnden, size_t nEnden, size_t a, size_t nZustaende,
                     std::vector<uint8_t> *pLebt) {
  std::vector<uint8_t> &lebt = *pLebt;
  lebt.assign(nZustaende, 0);
  for (size_t k = 0; k < nEnden; ++k) lebt[static_cast<size_t>(pEnden[k]) - a] = 1;
  for (size_t k = schritte.size(); k-- > 0;) {
    const auto &[iVon, iZu] = schritte[k];
    if (lebt[static_cast<size_t>(iZu) - a] != 0)
      lebt[static_cast<size_t>(iVon) - a] = 1;
  }
}

// Empties the slots and their tables, which the states of the last search
// may still name.
void Raeume(GruppenLeser *pL) {
  for (int s = 0; s < kSlots; ++s) {
    if (pL->rgTabelle[s].empty())
      pL->rgTabelle[s].assign(kTabelleAnfang, -1);
    LeereSlot(pL, s);
  }
  pL->nOffen = 0;
  pL->knoten.clear();
  pL->stuecke.clear();
  LeereAbschnitte(pL);
}

struct Kandidat {
  AbschnittsLesart lesart;
  double fWert;
};

// Ends a section with the given ways of reading it: adds them to the
// group's sums, keeping for each new sum which of them its best way took.
bool SchliesseAbschnitt(GruppenLeser *pL, const std::vector<Kandidat> &kandidaten,
                        double *pfWertBasis) {
  Abschnitt a;
  a.nVon = pL->nAbschnittVon;
  a.nWortLen = pL->nAbschnittWortLen;
  memcpy(a.rgWort, pL->rgAbschnittWort, sizeof a.rgWort);
  a.iLesarten = static_cast<uint32_t>(pL->abschnittsLesarten.size());
  a.nLesarten = static_cast<uint32_t>(kandidaten.size());
  for (const Kandidat &k : kandidaten) pL->abschnittsLesarten.push_back(k.lesart);
  if (kandidaten.size() == 1 && kandidaten[0].lesart.nWege == 1) {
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
        n.nWege = Saettige(n.nWege + z.nWege * k.lesart.nWege);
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
      pK->push_back(Kandidat{AbschnittsLesart{k.nMin + z, ZellenWege(c), iKnoten, k.iZelle, k.nMin},
                             static_cast<double>(c.fWert)});
  }
}

// Begins a section at state iKnoten (at nPos after the word pWort of nLen
// codes): every reading from there on counts from 0, one way.
void BeginneAbschnitt(GruppenLeser *pL, int32_t iKnoten, size_t nPos, const uint8_t *pWort,
                      int nLen) {
  LeseKnoten &k = pL->knoten[static_cast<size_t>(iKnoten)];
  k.iZelle = static_cast<uint32_t>(pL->zellen.size());
  k.nMin = 0;
  k.nSpanne = 1;
  pL->zellen.push_back(LeseZelle{1, 0.0f});
  pL->nAbschnittVon = static_cast<uint32_t>(nPos);
  pL->nAbschnittWortLen = static_cast<uint8_t>(nLen);
  memcpy(pL->rgAbschnittWort, pWort, sizeof pL->rgAbschnittWort);
}

// From the one state waiting at i, after the word pWort (of *pnLen codes,
// filled with zeros), follows the records as long as each can end one way
// only and that is not where the readings end: every reading takes each of
// them, so they need no states, only a run of their starts, one section of
// one lesart. Returns where the run stops, with the word there in pWort.
size_t FolgeLauf(Suche *pS, size_t i, uint8_t *pWort, int *pnLen) {
  GruppenLeser *pL = pS->pLeser;
  const size_t iLauf = pL->laufAnfaenge.size();
  const size_t nVon = i;
  uint8_t rgVor[32];
  memcpy(rgVor, pWort, sizeof rgVor);
  const int nLenVor = *pnLen;
  Ende rgEnden[32];
  while (Enden(pS, i, pWort, *pnLen, rgEnden) == 1 && rgEnden[0].j != pS->cb) {
    pL->laufAnfaenge.push_back(static_cast<uint32_t>(i));
    i = rgEnden[0].j;
    memcpy(pWort, rgEnden[0].rgWort, 32);
    *pnLen = rgEnden[0].n;
  }
  const uint32_t nLauf = static_cast<uint32_t>(pL->laufAnfaenge.size() - iLauf);
  if (nLauf == 0)
    return i;
  Abschnitt a;
  a.nVon = static_cast<uint32_t>(nVon);
  a.nWortLen = static_cast<uint8_t>(nLenVor);
  memcpy(a.rgWort, rgVor, sizeof a.rgWort);
  a.iLesarten = static_cast<uint32_t>(pL->abschnittsLesarten.size());
  a.nLesarten = 1;
  pL->abschnittsLesarten.push_back(AbschnittsLesart{nLauf, 1, -1, 0, 0});
  pL->nSummeMin += nLauf;
  a.nSummeMin = pL->nSummeMin;
  a.nSummeSpanne = static_cast<uint32_t>(pL->summe.size());
  a.iWahl = UINT32_MAX;
  a.iLauf = static_cast<uint32_t>(iLauf);
  a.nLauf = nLauf;
  pL->abschnitte.push_back(a);
  return i;
}

// The words of states from the word of the first and the steps between
// them in the order made (every step into a state before any out of it),
// as far as they are wanted: each one's from the first step into it, the
// word before with the bytes of the record. The word of state i goes to
// place nPlatz(i) of nPlaetze (-1: not wanted; the first's is 0), nPos(i)
// is its position in the group g, whose records end at cb at the latest.
template <typename Platz, typename Position>
void SetzeWoerter(const unsigned char *g, size_t cb, const OffenerZustand &anfang,
                  const std::vector<std::pair<int32_t, int32_t>> &schritte, int32_t iErster,
                  size_t nPlaetze, Platz nPlatz, Position nPos,
                  std::vector<OffenerZustand> *pWoerter, std::vector<uint8_t> *pBekannt) {
  std::vector<OffenerZustand> &woerter = *pWoerter;
  woerter.resize(nPlaetze);
  woerter[0] = anfang;
  std::vector<uint8_t> &bekannt = *pBekannt;
  bekannt.assign(nPlaetze, 0);
  bekannt[0] = 1;
  for (const auto &[iVon, iZu] : schritte) {
    const size_t v = static_cast<size_t>(iVon - iErster), z = static_cast<size_t>(iZu - iErster);
    const int32_t nZiel = nPlatz(z);
    if (nZiel < 0 || bekannt[static_cast<size_t>(nZiel)] != 0)
      continue;
    bekannt[static_cast<size_t>(nZiel)] = 1;
    const size_t nVor = nPos(v), nNach = nPos(z);
    const int p = g[nVor] >> 3;
    uint8_t rgVoll[32];
    OffenerZustand &w = woerter[static_cast<size_t>(nZiel)];
    FuegeZusammen(woerter[static_cast<size_t>(nPlatz(v))].rgCodes, p, g, nVor, cb, rgVoll);
    const int n = p + static_cast<int>(nNach - nVor - 1);
    Maskiere(rgVoll, n, w.rgCodes);
    w.nLen = static_cast<uint8_t>(n);
  }
}

// Takes n of the states the searches may still keep, where so many are left.
bool NimmVorrat(std::atomic<size_t> *pFrei, size_t n) {
  if (pFrei == nullptr)
    return false;
  size_t nFrei = pFrei->load(std::memory_order_relaxed);
  while (n <= nFrei) {
    if (pFrei->compare_exchange_weak(nFrei, nFrei - n, std::memory_order_relaxed))
      return true;
  }
  return false;
}

// Finds the OffenesStueck parts of the section just read, from its start
// state iAnfang (the first state made in it, at nVon) to the states pEnden
// (at nBis), from the section's steps: which states can reach its end (back
// over the steps), where one of them stands alone with no step between two
// of them reaching past, and between two such places whether there are more
// steps than states, which is more than one way.
void FindeStuecke(Suche *pS, int32_t iAnfang, const int32_t *pEnden, size_t nEnden, size_t nVon,
                  size_t nBis) {
  GruppenLeser *pL = pS->pLeser;
  const size_t a = static_cast<size_t>(iAnfang);
  std::vector<uint8_t> &lebt = pL->lebt;
  MarkiereLebende(pL->schritte, pEnden, nEnden, a, pL->knoten.size() - a, &lebt);
  const size_t nLaenge = nBis - nVon + 1;
  pL->lebende.assign(nLaenge, 0);
  pL->schrittzahl.assign(nLaenge, 0);
  pL->ueber.assign(nLaenge + 1, 0);
  auto stelle = [&](int32_t i) {
    return static_cast<size_t>(pL->knoten[static_cast<size_t>(i)].nPos) - nVon;
  };
  // The states that can reach the end, numbered: their words are kept.
  std::vector<int32_t> &platz = pL->platz;
  platz.assign(lebt.size(), -1);
  int32_t nLebende = 0;
  for (size_t k = 0; k < lebt.size(); ++k) {
    if (lebt[k] != 0) {
      ++pL->lebende[stelle(static_cast<int32_t>(a + k))];
      platz[k] = nLebende++;
    }
  }
  for (const auto &[iVon, iZu] : pL->schritte) {
    if (lebt[static_cast<size_t>(iZu) - a] == 0)
      continue;
    const size_t v = stelle(iVon), z = stelle(iZu);
    ++pL->schrittzahl[v];
    ++pL->ueber[v + 1];
    --pL->ueber[z];
  }
  const size_t nErstes = pL->stuecke.size();
  int32_t nUeber = 0;
  size_t nZustaende = 0, nSchritte = 0, nStueckVon = 0;
  for (size_t i = 0; i < nLaenge; ++i) {
    nUeber += pL->ueber[i];
    if (i > 0 && (i + 1 == nLaenge || (pL->lebende[i] == 1 && nUeber == 0))) {
      if (nSchritte > nZustaende) {
        pL->stuecke.emplace_back();
        pL->stuecke.back().nVon = static_cast<uint32_t>(nVon + nStueckVon);
        pL->stuecke.back().nBis = static_cast<uint32_t>(nVon + i);
      }
      nStueckVon = i;
      nZustaende = 0;
      nSchritte = 0;
    }
    nZustaende += static_cast<size_t>(pL->lebende[i]);
    nSchritte += static_cast<size_t>(pL->schrittzahl[i]);
  }
  if (pL->stuecke.size() == nErstes)
    return;

  // The words of the states on the readings, the section's start's as it
  // began.
  OffenerZustand anfang{};
  memcpy(anfang.rgCodes, pL->rgAbschnittWort, sizeof anfang.rgCodes);
  anfang.nLen = pL->nAbschnittWortLen;
  std::vector<OffenerZustand> &woerter = pL->woerter;
  SetzeWoerter(
      pS->g, pS->cb, anfang, pL->schritte, iAnfang, static_cast<size_t>(nLebende),
      [&](size_t k) { return platz[k]; },
      [&](size_t k) { return static_cast<size_t>(pL->knoten[a + k].nPos); }, &woerter,
      &pL->bewertet);

  // Each part keeps the states on its readings with their positions and
  // words, and the steps between them in the order made. Its start is the
  // first of them: every state on a reading of it is reached through the
  // start, so made after it. A state where one part ends and the next
  // begins is in both.
  std::vector<int32_t> &innen = pL->lebende;       // per position: the part it begins or lies in
  std::vector<int32_t> &amEnde = pL->schrittzahl;  // per position: the part that ends there
  std::fill(innen.begin(), innen.end(), -1);
  std::fill(amEnde.begin(), amEnde.end(), -1);
  for (size_t k = nErstes; k < pL->stuecke.size(); ++k) {
    const OffenesStueck &st = pL->stuecke[k];
    for (size_t i = st.nVon; i < st.nBis; ++i) innen[i - nVon] = static_cast<int32_t>(k);
    amEnde[st.nBis - nVon] = static_cast<int32_t>(k);
  }
  // Kept while the search may keep more; the words of the ends always.
  std::vector<int32_t> &lokal = pL->lokal;  // per state: its place in the part it is in, at its end
  lokal.assign(2 * lebt.size(), -1);
  auto nimm = [&](int32_t iStueck, size_t k, size_t nPos) {
    OffenesStueck &st = pL->stuecke[static_cast<size_t>(iStueck)];
    if (st.positionen.empty())
      st.anfang = woerter[static_cast<size_t>(platz[k])];
    if (nPos + nVon == st.nBis && st.nBis < pS->cbGruppe) {
      st.fEnde = true;
      st.ende = woerter[static_cast<size_t>(platz[k])];
    }
    st.positionen.push_back(static_cast<int32_t>(nPos + nVon));
    return static_cast<int32_t>(st.positionen.size() - 1);
  };
  for (size_t k = 0; k < lebt.size(); ++k) {
    if (lebt[k] == 0)
      continue;
    const size_t nPos = stelle(static_cast<int32_t>(a + k));
    if (innen[nPos] >= 0)
      lokal[2 * k] = nimm(innen[nPos], k, nPos);
    if (amEnde[nPos] >= 0)
      lokal[2 * k + 1] = nimm(amEnde[nPos], k, nPos);
  }
  for (const auto &[iVon, iZu] : pL->schritte) {
    const size_t v = static_cast<size_t>(iVon) - a, z = static_cast<size_t>(iZu) - a;
    if (lebt[z] == 0)
      continue;
    const int32_t iStueck = innen[stelle(iVon)];
    if (iStueck < 0)
      continue;
    const int32_t nZu = amEnde[stelle(iZu)] == iStueck ? lokal[2 * z + 1] : lokal[2 * z];
    pL->stuecke[static_cast<size_t>(iStueck)].schritte.push_back({lokal[2 * v], nZu});
  }
  for (size_t k = nErstes; k < pL->stuecke.size(); ++k) {
    OffenesStueck &st = pL->stuecke[k];
    st.fBehalten = NimmVorrat(pL->pZustaendeFrei, st.positionen.size());
    if (!st.fBehalten) {
      std::vector<int32_t>().swap(st.positionen);
      std::vector<std::pair<int32_t, int32_t>>().swap(st.schritte);
    }
  }
}

// Whether the ways into the given states are more than one.
bool MehrAlsEinWeg(const GruppenLeser &l, const int32_t *pKnoten, size_t n) {
  uint32_t nWege = 0;
  for (size_t k = 0; k < n; ++k) {
    const LeseKnoten &kn = l.knoten[static_cast<size_t>(pKnoten[k])];
    for (uint32_t z = 0; z < kn.nSpanne; ++z)
      nWege = Saettige(nWege + ZellenWege(l.zellen[kn.iZelle + z]));
  }
  return nWege > 1;
}

// Ends the last section in the states at the end and gives the group's
// counts; false past the limits.
bool SchliesseLetzten(GruppenLeser *pL, double fWertBasis, GruppenErgebnis *pErg) {
  std::vector<Kandidat> kandidaten;
  for (int32_t i : pL->enden) SammleKandidaten(*pL, i, &kandidaten);
  if (!SchliesseAbschnitt(pL, kandidaten, &fWertBasis))
    return false;
  pErg->lesarten.clear();
  for (uint32_t t = 0; t < pL->summe.size(); ++t) {
    const Summenzelle &z = pL->summe[t];
    if (z.nWege != 0)
      pErg->lesarten.push_back(GruppenLesart{pL->nSummeMin + t, z.nWege, z.fWert + fWertBasis});
  }
  return true;
}

void Lies(Suche *pS, size_t nVon, const uint8_t *pWortVor, int nLenVor) {
  GruppenLeser *pLeser = pS->pLeser;
  GruppenErgebnis *pErg = pS->pErg;
  Raeume(pLeser);
  pErg->fAbgebrochen = false;
  pErg->lesarten.clear();
  pErg->nWeitestePos = 0;
  const size_t cb = pS->cb;
  if (cb <= nVon)
    return;  // a group holds at least one record
  pS->nBasis = nVon & ~size_t{63};
  MarkiereGrenzen(pS, &pLeser->flag, &pLeser->schluss);
  if (pS->fGanzesPraefix)
    MarkiereSchranken(pS, &pLeser->schranken);

  // The start: before the first record, with the word before (the pair at
  // the group's start).
  uint8_t rgWort[32] = {};  // room for a hash of 32
  memcpy(rgWort, pWortVor, static_cast<size_t>(nLenVor));
  int nLen = nLenVor;
  // With a scoring function every state is kept for the valuing, runs too.
  const bool fLaeufe = !pLeser->fSchritteMerken;
  double fWertBasis = 0;
  std::vector<Kandidat> kandidaten;
  size_t i = nVon;  // where the one waiting state stands, after rgWort
  for (;;) {
    if (fLaeufe) {
      i = FolgeLauf(pS, i, rgWort, &nLen);
      // Steps are kept for the section only, from its start on.
      pLeser->schritte.clear();
    }
    const int32_t iZustand = Zustand(pS, i, rgWort, nLen);
    if (iZustand < 0) {
      pErg->fAbgebrochen = true;
      return;
    }
    const int32_t iAnfang = pLeser->rgOffen[i % kSlots][static_cast<size_t>(iZustand)].iKnoten;
    BeginneAbschnitt(pLeser, iAnfang, i, rgWort, nLen);

    // Position by position, every waiting state is followed. Where only one
    // state waits, every reading passes it: the group is cut there, and
    // counts on from it afresh (from a run, where there is one). Ways that
    // die out later only make the cuts fewer.
    const size_t nAnfang = i;
    bool fSchnitt = false;
    for (; i < cb; ++i) {
      const int nSlot = static_cast<int>(i % kSlots);
      std::vector<OffenerZustand> &offen = pLeser->rgOffen[nSlot];
      if (offen.empty())
        continue;
      if (pLeser->nOffen == 1 && i != nAnfang) {
        const OffenerZustand &z = offen[0];
        if (pLeser->fSchritteMerken)
          pLeser->schnitte.push_back(z.iKnoten);
        kandidaten.clear();
        SammleKandidaten(*pLeser, z.iKnoten, &kandidaten);
        if (!SchliesseAbschnitt(pLeser, kandidaten, &fWertBasis)) {
          pErg->fAbgebrochen = true;
          return;
        }
        if (fLaeufe) {
          if (pLeser->fStuecke && (kandidaten.size() > 1 || kandidaten[0].lesart.nWege > 1))
            FindeStuecke(pS, iAnfang, &z.iKnoten, 1, nAnfang, i);
          memcpy(rgWort, z.rgCodes, sizeof rgWort);
          nLen = z.nLen;
          LeereSlot(pLeser, nSlot);
          fSchnitt = true;
          break;
        }
        BeginneAbschnitt(pLeser, z.iKnoten, i, z.rgCodes, z.nLen);
      }
      // States reached from here land at i + 1 .. i + 31, never in this slot.
      for (size_t k = 0; k < offen.size(); ++k) {
        if (!Erweitere(pS, i, offen[k])) {
          pErg->fAbgebrochen = true;
          return;
        }
      }
      LeereSlot(pLeser, nSlot);
    }
    if (!fSchnitt) {
      // The last section ends in the states at the end.
      std::vector<int32_t> &enden = pLeser->enden;
      enden.clear();
      for (const OffenerZustand &z : pLeser->rgOffen[cb % kSlots]) {
        if (IstEnde(*pS, z))
          enden.push_back(z.iKnoten);
      }
      if (enden.empty()) {
        pLeser->stuecke.clear();  // parts of no reading
        return;
      }
      if (fLaeufe && pLeser->fStuecke && MehrAlsEinWeg(*pLeser, enden.data(), enden.size()))
        FindeStuecke(pS, iAnfang, enden.data(), enden.size(), nAnfang, cb);
      if (!SchliesseLetzten(pLeser, fWertBasis, pErg))
        pErg->fAbgebrochen = true;
      return;
    }
  }
}

// Gives readings their values: the states of a search (from nVon on, the
// start state 0), their words pWoerter, and the steps between them in the
// order made, every step out of a state after every step into it; the
// readings end in the states pL->enden. Only states from which the end can
// be reached count. The part is cut where the search cut it (pL->schnitte),
// where one state of any kind waited: a cut beside a state that dies later
// would leave a section that, read alone, counts that state too. Without a
// scoring function every value is 0.
bool Bewerte(GruppenLeser *pL, const OffenerZustand *pWoerter,
             const std::vector<std::pair<int32_t, int32_t>> &schritte, size_t nVon,
             GruppenErgebnis *pErg) {
  const size_t nKnoten = pL->knoten.size();
  std::vector<uint8_t> &lebt = pL->lebt;
  MarkiereLebende(schritte, pL->enden.data(), pL->enden.size(), 0, nKnoten, &lebt);
  // Every cell afresh; the start as the search began.
  LeereAbschnitte(pL);
  for (LeseKnoten &k : pL->knoten) k.nSpanne = 0;
  BeginneAbschnitt(pL, 0, nVon, pWoerter[0].rgCodes, pWoerter[0].nLen);
  // Each word is valued once, where its state is first reached, and kept as
  // the float the cells add.
  std::vector<uint8_t> &bewertet = pL->bewertet;
  bewertet.assign(nKnoten, 0);
  std::vector<float> &werte = pL->werte;
  werte.resize(nKnoten);
  size_t iSchnitt = 0;  // the next of the search's cuts
  int32_t iVorher = -1;
  double fWertBasis = 0;
  std::vector<Kandidat> kandidaten;
  for (const auto &[iVon, iZu] : schritte) {
    const size_t v = static_cast<size_t>(iVon), z = static_cast<size_t>(iZu);
    if (lebt[v] == 0 || lebt[z] == 0)
      continue;
    if (iVon != iVorher) {
      iVorher = iVon;
      if (iSchnitt < pL->schnitte.size() && iVon == pL->schnitte[iSchnitt]) {
        ++iSchnitt;
        kandidaten.clear();
        SammleKandidaten(*pL, iVon, &kandidaten);
        if (!SchliesseAbschnitt(pL, kandidaten, &fWertBasis))
          return false;
        BeginneAbschnitt(pL, iVon, static_cast<size_t>(pL->knoten[v].nPos), pWoerter[v].rgCodes,
                         pWoerter[v].nLen);
      }
    }
    if (bewertet[z] == 0) {
      bewertet[z] = 1;
      const OffenerZustand &w = pWoerter[z];
      werte[z] = pL->pfnWert == nullptr
                     ? 0.0f
                     : static_cast<float>(pL->pfnWert(pL->pWertKontext, w.rgCodes, w.nLen));
    }
    if (!Verbinde(pL, iVon, iZu, werte[z]))
      return false;
  }
  return SchliesseLetzten(pL, fWertBasis, pErg);
}

}  // namespace

void LiesGruppe(const unsigned char *pGruppe, size_t cb, unsigned char c0, unsigned char c1,
                const GruppenRegeln &regeln, GruppenLeser *pLeser, GruppenErgebnis *pErg) {
  const uint8_t rgPaar[2] = {c0, c1};
  LiesGruppenstueck(pGruppe, cb, 0, cb, c0, c1, rgPaar, 2, nullptr, 0, regeln, pLeser, pErg);
}

void LiesGruppenstueck(const unsigned char *pGruppe, size_t cb, size_t nVon, size_t nBis,
                       unsigned char c0, unsigned char c1, const unsigned char *pWortVor,
                       int nLenVor, const unsigned char *pWortEnde, int nLenEnde,
                       const GruppenRegeln &regeln, GruppenLeser *pLeser, GruppenErgebnis *pErg) {
  const uint8_t rgPaar[2] = {c0, c1};
  Suche s{pLeser,
          pGruppe,
          std::min(nBis, cb),
          cb,
          0,
          nullptr,
          nullptr,
          nullptr,
          regeln.fGanzesPraefix,
          regeln.fGrossbit && kCodeZeichen[c0 & 0x1F].chGross == 0,
          c0 == 1 && c1 == 1,
          pErg,
          -1,
          {}};
  if (pWortEnde != nullptr) {
    s.nLenEnde = std::clamp(nLenEnde, 0, 32);
    memcpy(s.rgWortEnde, pWortEnde, static_cast<size_t>(s.nLenEnde));
  }
  const uint8_t *pStart = nVon == 0 ? rgPaar : pWortVor;
  const int nStartLen = nVon == 0 ? 2 : std::clamp(nLenVor, 0, 32);
  if (pLeser->pfnWert == nullptr) {
    Lies(&s, nVon, pStart, nStartLen);
    return;
  }
  // The search without values, every step kept; then the values along the
  // steps between states that reach the end, as only those take part in a
  // reading: a word is valued once, where its state is first reached.
  pLeser->fSchritteMerken = true;
  pLeser->schritte.clear();
  pLeser->woerter.clear();
  pLeser->schnitte.clear();
  Lies(&s, nVon, pStart, nStartLen);
  pLeser->fSchritteMerken = false;
  if (pErg->fAbgebrochen || pErg->lesarten.empty())
    return;
  if (!Bewerte(pLeser, pLeser->woerter.data(), pLeser->schritte, nVon, pErg)) {
    pErg->fAbgebrochen = true;
    pErg->lesarten.clear();
  }
}

void LiesStueck(const unsigned char *pGruppe, size_t cb, const OffenesStueck &stueck,
                GruppenLeser *pLeser, GruppenErgebnis *pErg) {
  Raeume(pLeser);
  pErg->fAbgebrochen = false;
  pErg->lesarten.clear();
  pErg->nWeitestePos = stueck.nBis;
  if (!stueck.fBehalten || stueck.positionen.empty())
    return;
  SetzeWoerter(
      pGruppe, cb, stueck.anfang, stueck.schritte, 0, stueck.positionen.size(),
      [](size_t k) { return static_cast<int32_t>(k); },
      [&](size_t k) { return static_cast<size_t>(stueck.positionen[k]); }, &pLeser->woerter,
      &pLeser->bewertet);
  pLeser->enden.clear();
  for (size_t k = 0; k < stueck.positionen.size(); ++k) {
    pLeser->knoten.push_back(LeseKnoten{stueck.positionen[k], 0, 0, 0});
    if (static_cast<uint32_t>(stueck.positionen[k]) == stueck.nBis)
      pLeser->enden.push_back(static_cast<int32_t>(k));
  }
  pLeser->schnitte.clear();
  if (!Bewerte(pLeser, pLeser->woerter.data(), stueck.schritte, stueck.nVon, pErg)) {
    pErg->fAbgebrochen = true;
    pErg->lesarten.clear();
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
    if (ab.nLauf != 0) {
      for (uint32_t k = ab.nLauf; k-- > 0;)
        pAnfaenge->push_back(pLeser->laufAnfaenge[ab.iLauf + k]);
      t -= ab.nLauf;
      continue;
    }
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
  uint8_t rgWort[32] = {c0, c1};  // the pair: the first record's prefix is 2
  for (size_t k = 0; k < nAnfaenge; ++k) {
    size_t nStart = pAnfaenge[k];
    size_t nBis = k + 1 < nAnfaenge ? pAnfaenge[k + 1] : cb;
    int p = pGruppe[nStart] >> 3;
    int n = p + static_cast<int>(nBis - nStart - 1);
    FuegeZusammen(rgWort, p, pGruppe, nStart, cb, rgWort);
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
