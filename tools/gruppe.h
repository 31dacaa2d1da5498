// Reading one Wortgruppe of the dictionary's word area back into words.
//
// The record stream does not mark where a Wortrest ends: the Flag bytes 0x14,
// 0x15, 0x1C and 0x1D are also the letter codes of t, u, ö and ü. A group is
// read as every way of cutting its bytes into records that keeps the rules
// the builder writes by (GruppenRegeln). The search hands out one result,
// GruppenErgebnis: the word counts those readings have with how many
// readings each, and on request the best value of each count under a
// scoring function and the record starts of the best reading of a count.
// How it finds them is its own business (docs/wblesen.md tells it).
#ifndef QUILLO_TOOLS_GRUPPE_H_
#define QUILLO_TOOLS_GRUPPE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "wortzahlen.h"

// The rules a reading must keep. The builder keeps all of them; the checker
// drops one at a time only to say which one a broken group breaks.
struct GruppenRegeln {
  // The prefix is the whole shared beginning of the word and the one before.
  bool fGanzesPraefix = true;
  // The capital bit is set only where the group's first letter has a capital.
  bool fGrossbit = true;
  // Only the counts and the record starts of the readings are asked for:
  // with the whole prefix, the codes of a kept prefix that no later record
  // can read (no Flag byte after it has their place as its prefix) are not
  // kept, so that ways which differ only there are one state. Such a search
  // can be neither valued nor give every reading's words.
  bool fNurZahlen = false;
};

// Values a word of nCodes codes; of several readings with the same count,
// the one with the greatest sum is the best.
typedef double (*PfnWortWert)(void *pKontext, const unsigned char *pCodes, int nCodes);

enum GruppenAntwort {
  kGruppeGelesen,   // some reading keeps the rules
  kGruppeUnlesbar,  // none does
  kGruppeGrenze,    // the search passed its bounds: no answer either way
};

struct GruppenErgebnis {
  GruppenAntwort nAntwort = kGruppeUnlesbar;
  // The counts of the readings, with their ways; after BewerteGruppe also
  // the best values of the counts it was asked for.
  Wortzahlen zahlen;
  // After WaehleLesart: the offsets in the group of the records of the
  // chosen reading, in order (as many as it has words).
  std::vector<uint32_t> anfaenge;
  size_t nWeitestePos = 0;  // how far any reading got, for messages
  // After BewerteGruppe: the way back of the best reading of every count it
  // valued, so that WaehleLesart needs no search for them. Per cell (a
  // count at a state) the step its best way came over (-1: none); per step
  // the bytes of its record, plus a count the cell of as many words less
  // at the state it comes from as the step has, and where that state has
  // one step in and shares the cells of the state before, that step (else
  // -1). A run of records every reading takes is one step: its length is
  // 0, and the starts of its records are in rueckKettenPos, from
  // rueckKettenAnfang[k] to before [k + 1] for the k-th such step in
  // rueckKettenSchritt. The end's cells hold the counts nRueckMin on.
  // VergissRueckwege drops them.
  const unsigned char *pGruppe = nullptr;  // the group read, whose search pSuche may hold
  size_t cbGruppe = 0;
  int64_t nRueckMin = 0;
  uint32_t iRueckEnde = 0, nRueckEnde = 0;
  std::vector<int32_t> rueckWahl;
  std::vector<uint8_t> rueckLaenge;
  std::vector<int32_t> rueckBasis;  // a cell less a count: both below 2^31
  std::vector<int32_t> rueckKette;
  std::vector<uint32_t> rueckKettenSchritt, rueckKettenAnfang, rueckKettenPos;
};

inline bool HatRueckweg(const GruppenErgebnis &erg, int64_t nWoerter) {
  return nWoerter >= erg.nRueckMin && nWoerter < erg.nRueckMin + erg.nRueckEnde &&
         erg.rueckWahl[erg.iRueckEnde + static_cast<size_t>(nWoerter - erg.nRueckMin)] >= 0;
}

inline void VergissRueckwege(GruppenErgebnis *pErg) {
  pErg->nRueckEnde = 0;
  pErg->rueckWahl = {};
  pErg->rueckLaenge = {};
  pErg->rueckBasis = {};
  pErg->rueckKette = {};
  pErg->rueckKettenSchritt = {};
  pErg->rueckKettenAnfang = {};
  pErg->rueckKettenPos = {};
}

// The search's working storage, kept from group to group; it also holds the
// last group read, which BewerteGruppe, WaehleLesart and SammleLesartWoerter
// go on with.
struct GruppenSuche;
GruppenSuche *NeueGruppenSuche();
void LoescheGruppenSuche(GruppenSuche *pSuche);
// A copy of the last search, to go on with later (BewerteGruppe,
// WaehleLesart, SammleLesartWoerter) without searching again: only what
// those need, without room to spare; a large one is not copied but taken
// over, and pSuche then holds no group.
GruppenSuche *BehalteGruppenSuche(GruppenSuche *pSuche);
// How many states the last search made: what valuing its group costs per count.
size_t GruppenZustaende(const GruppenSuche *pSuche);
// The bytes the last search's states, steps and counts take.
size_t GruppenSpeicher(const GruppenSuche *pSuche);

// Reads the cb bytes of a group (without its Endegruppe) whose first two
// letter codes are c0 and c1: every reading's word count with its ways.
GruppenAntwort LiesGruppe(const unsigned char *pGruppe, size_t cb, unsigned char c0,
                          unsigned char c1, const GruppenRegeln &regeln, GruppenSuche *pSuche,
                          GruppenErgebnis *pErg);

// Values the readings of the group last read whose counts lie in nVon ..
// nBis: pErg->zahlen gets their best values (the others none). Records that
// every reading of the group holds are not valued: they add the same to
// every count. kGruppeGrenze past the bounds.
GruppenAntwort BewerteGruppe(GruppenSuche *pSuche, int64_t nVon, int64_t nBis, PfnWortWert pfnWert,
                             void *pKontext, GruppenErgebnis *pErg);

// The record starts of a reading of nWoerter words into pErg->anfaenge: the
// best one where BewerteGruppe valued that count (from pErg alone), else the
// first found (from the search of pErg's group, which pSuche must still
// hold). False when no reading has that many words.
bool WaehleLesart(GruppenSuche *pSuche, int64_t nWoerter, GruppenErgebnis *pErg);

// The codes of the k-th word of a reading of a group (its records at
// pAnfaenge) into pWort, which holds the word before (for the first, the
// pair: its prefix is 2); their number. Where the group goes on for 32
// bytes more, the Wortrest is moved as one block of 32: a record's prefix
// never passes the word before, so the codes past a word are never read.
// pWort has room for kLesartWortPlatz codes.
constexpr int kLesartWortPlatz = 64;
inline int WortDerLesart(const unsigned char *pGruppe, size_t cb, const uint32_t *pAnfaenge,
                         size_t nAnfaenge, size_t k, unsigned char *pWort) {
  const size_t nStart = pAnfaenge[k];
  const size_t nBis = k + 1 < nAnfaenge ? pAnfaenge[k + 1] : cb;
  const int p = pGruppe[nStart] >> 3;
  const int n =
      p + static_cast<int>(nBis - nStart - 1) < 32 ? p + static_cast<int>(nBis - nStart - 1) : 32;
  if (nStart + 1 + 32 <= cb) {
    memcpy(pWort + p, pGruppe + nStart + 1, 32);
  } else {
    for (int i = p; i < n; ++i) pWort[i] = pGruppe[nStart + 1 + static_cast<size_t>(i - p)];
  }
  return n;
}

// Hands out the words of a group cut at the given record offsets, in order,
// through pfnWort (codes, their number, the capital bit, the record's offset).
typedef void (*PfnGruppenWort)(void *pKontext, const unsigned char *pCodes, int nCodes, int fGross,
                               size_t nOffset);
void GibWoerter(const unsigned char *pGruppe, size_t cb, unsigned char c0, unsigned char c1,
                const uint32_t *pAnfaenge, size_t nAnfaenge, PfnGruppenWort pfnWort,
                void *pKontext);

// Every word some reading of the group last read holds, each once, in
// ascending code order: its codes, their number, its capital bit (clear
// where some reading holds it without) and whether some reading lacks it
// in this form. kGruppeGrenze past the bounds.
typedef void (*PfnLesartWort)(void *pKontext, const unsigned char *pCodes, int nCodes, int fGross,
                              bool fUnsicher);
GruppenAntwort SammleLesartWoerter(GruppenSuche *pSuche, PfnLesartWort pfnWort, void *pKontext);

#endif  // QUILLO_TOOLS_GRUPPE_H_
