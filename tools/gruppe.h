// Reading one Wortgruppe of the dictionary's word area back into words.
//
// The record stream does not mark where a Wortrest ends: the Flag bytes 0x14,
// 0x15, 0x1C and 0x1D are also the letter codes of t, u, ö and ü. A group is
// read as every way of cutting its bytes into records that keeps the rules
// the builder writes by (GruppenRegeln), and the answer is the set of word
// counts those readings have, with how many readings each.
//
// The search is a dynamic programme over record boundaries: a state is a
// position in the group together with the word whose record ends there,
// since that word is all the next record's rules look at (its length for the
// prefix, its letters for the order and the whole prefix). Every way into a
// state is merged there, so the work grows with the number of states, about
// two per record on real data, and never with the number of readings, which
// can double with every ambiguous byte. Each state carries, per word count,
// how many readings reach it (0, 1 or 2 for "more than one"), the best value
// of the scoring function among them and the state that best way came from.
//
// Where only one state is left and no record reaches past it, every reading
// goes through it: the group is cut there into sections that read
// independently. From such a state on, as long as each record can end one
// way only, the search makes no states at all and keeps the record starts
// as a run: that is most of any real group. A state's counts are then those
// since the last cut, on real lists a few wide, and the group's counts are
// those of its sections added up, one small sum per cut. So the work stays
// linear in the group's length even where the readings' word counts spread
// over thousands. A state whose word cannot go on, as far as the bytes
// ahead tell (Schranke), is never made, so that fewer dead ways stand
// beside the one every reading passes.
//
// Fixed limits on states and counts end the search on a hostile file.
#ifndef QUILLO_TOOLS_GRUPPE_H_
#define QUILLO_TOOLS_GRUPPE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

inline constexpr int kMaxZustaendeJePosition = 1024;
inline constexpr uint32_t kMaxWortzahlSpanne = 4096;  // counts one state may carry
inline constexpr size_t kMaxKnoten = 1 << 22;
inline constexpr size_t kMaxZellen = 1 << 24;

// The rules a reading must keep. The builder keeps all of them; the checker
// drops one at a time only to say which one a broken group breaks.
struct GruppenRegeln {
  // The prefix is the whole shared beginning of the word and the one before.
  bool fGanzesPraefix = true;
  // The capital bit is set only where the group's first letter has a capital.
  bool fGrossbit = true;
};

// The readings of a group that have one word count.
struct GruppenLesart {
  uint32_t nWoerter;
  uint32_t nWege;  // how many readings, 2 standing for "more than one"
  double fWert;    // the best sum of the scoring function among them
};

// Values a word of nCodes codes; the search keeps, per state and count, the
// way with the greatest sum.
typedef double (*PfnWortWert)(void *pKontext, const unsigned char *pCodes, int nCodes);

// A state once made: what handing out a reading needs of it. Its word is
// kept only while the state waits to be followed (OffenerZustand).
struct LeseKnoten {
  int32_t nPos;      // where the next record starts
  uint32_t nMin;     // the least word count of the readings that reach it
  uint32_t nSpanne;  // counts nMin .. nMin + nSpanne - 1 have cells
  uint32_t iZelle;   // the first of them in GruppenLeser::zellen
};

// A state not yet followed, in the slot of its position.
struct OffenerZustand {
  uint8_t rgCodes[32];  // its word, zero behind nLen
  uint8_t nLen;
  uint16_t iTabelle;  // its place in the table of its position
  int32_t iKnoten;
};

// Eight bytes, since a state has one for each count its readings have.
struct LeseZelle {
  uint32_t nVorUndWege;  // the state the best way came from, plus 1, times 4; plus 0, 1 or 2 ways
  float fWert;
};
inline uint32_t ZellenWege(const LeseZelle &z) {
  return z.nVorUndWege & 3;
}
inline int32_t ZellenVor(const LeseZelle &z) {
  return static_cast<int32_t>(z.nVorUndWege >> 2) - 1;
}

// A table of a position starts small and grows with its states.
inline constexpr int kTabelleAnfang = 64;
inline constexpr uint32_t kMaxSummenspanne = 1 << 20;  // counts a group's sum may spread over

// One way a section can be read, by its count: the state it ends in and that
// state's cells as they stood at the cut.
struct AbschnittsLesart {
  uint32_t nWoerter;  // since the cut before
  uint32_t nWege;     // 2 standing for more than one
  int32_t iKnoten;
  uint32_t iZelle;
  uint32_t nMin;
};

// A section between two cuts (the last one ends at the Endegruppe). After
// it, the group's readings so far have the counts nSummeMin ..
// nSummeMin + nSummeSpanne - 1; for each of them the lesart of this section
// that the best way took is wahl[iWahl + count - nSummeMin], or, where the
// section reads one way only, its one lesart.
//
// A run of records each of which can end one way only is one section of one
// lesart, kept as its record starts (GruppenLeser::laufAnfaenge from iLauf
// on, nLauf of them) without states: most of a group is such runs.
struct Abschnitt {
  uint32_t nVon;  // where its first record starts
  uint8_t nWortLen;
  uint8_t rgWort[32];  // the word before its first record
  uint32_t iLesarten;  // its first lesart in GruppenLeser::abschnittsLesarten
  uint32_t nLesarten;
  uint32_t nSummeMin;
  uint32_t nSummeSpanne;
  uint32_t iWahl;  // UINT32_MAX: one lesart
  uint32_t iLauf = 0;
  uint32_t nLauf = 0;  // 0: not a run
};

// Within a section that reads more than one way, the part between two
// places every reading passes (each a state that can reach the section's
// end, alone at its position, with no record of such a way reaching past it)
// that itself reads more than one way. Sections are cut only where one
// state of any kind waits, so ways that die out later keep them long; the
// readings differ only in these parts, on ngerman a third of the sections'
// bytes.
//
// It keeps the words of its start state and (where it ends before the
// group does) of its end state, which read it again from the bytes with
// LiesGruppenstueck; and, while the search may keep more (pZustaendeFrei),
// what reading it again without a search takes (LiesStueck): the states on
// its readings (those from which the end can be reached), the first its
// start and those at nBis its ends, by position, and the steps between them
// in the order made. On ngerman these are 86,000 states, a seventh of those
// the search made in the open sections; on lists whose every record
// boundary is ambiguous there can be millions.
struct OffenesStueck {
  uint32_t nVon, nBis;          // where its first record starts, where the next begins
  OffenerZustand anfang, ende;  // the words; ende only where fEnde
  bool fEnde = false;
  bool fBehalten = false;  // states and steps kept
  std::vector<int32_t> positionen;
  std::vector<std::pair<int32_t, int32_t>> schritte;
};

struct Summenzelle {
  uint32_t nWege;
  double fWert;
};

// What a word must be for a reading to go on after it from a position to
// the end, as far as the bytes from there tell: at least as long as the
// record's prefix (bit n of nLaengen for n codes) and, code by code for its
// first eight, below a bound (in the bytes of nUnter, 32 for none). A state
// whose word is not is never made: readings that die out later keep the
// group from being cut, and cost a state each record until they do; most
// of them copy a wrong beginning through long prefixes until the order of
// the words ends them. Where a record can end several ways the bounds are
// the loosest of theirs, so a word that passes may still die; one that
// fails cannot go on. Where the record can end is kept beside, as the
// search asks it again for every state there.
struct Schranke {
  uint64_t nUnter;
  uint64_t nLaengen;
  uint32_t nEnden;  // where the record there can end, bit r after r bytes of Wortrest
};

struct GruppenLeser {
  PfnWortWert pfnWert = nullptr;  // none: of several ways the first met is kept
  void *pWertKontext = nullptr;
  // Storage of the search, kept from group to group so that it is used again.
  std::vector<LeseKnoten> knoten;
  std::vector<LeseZelle> zellen;
  // States waiting at a position, by position % 32: a record is at most 31
  // bytes, so a state is made at most 31 positions ahead of the one read.
  std::vector<OffenerZustand> rgOffen[32];
  size_t nOffen = 0;  // in all slots together
  // Per slot, the states by the hash of their word (open addressing, -1
  // free), once the slot holds more than a few (rgfTabelle): most positions
  // have one state, found again by comparing words.
  std::vector<int16_t> rgTabelle[32];
  bool rgfTabelle[32] = {};
  // Per position of the group, where a record may start and where a
  // Wortrest ends.
  std::vector<uint64_t> flag, schluss;
  std::vector<Schranke> schranken;  // per position, with the whole prefix
  // With a scoring function the search keeps every step and every state's
  // word, and values them afterwards along the steps that reach the end
  // (no other state's value can take part in a reading). Without, it keeps
  // the steps of the section it is in, for the OffenesStueck parts; finding
  // those and reading one again use woerter, lebt and bewertet the same way
  // (the words put together, which states reach the end, which words are
  // there).
  bool fSchritteMerken = false;
  std::vector<std::pair<int32_t, int32_t>> schritte;
  std::vector<OffenerZustand> woerter;  // per state
  std::vector<int32_t> schnitte;        // the states the search cut at
  std::vector<uint8_t> lebt, bewertet;  // per state
  std::vector<float> werte;             // per state, its word's value
  // The sections in order; the one being read starts at nAbschnittVon after
  // the word rgAbschnittWort.
  std::vector<Abschnitt> abschnitte;
  uint32_t nAbschnittVon = 0;
  uint8_t nAbschnittWortLen = 0;
  uint8_t rgAbschnittWort[32] = {};
  std::vector<AbschnittsLesart> abschnittsLesarten;
  std::vector<uint32_t> laufAnfaenge;  // the record starts of the runs
  std::vector<uint32_t> wahl;
  // A search without values finds these in the sections that read more than
  // one way, in order, where fStuecke asks for them (a read-back does, a
  // check does not). Its steps are kept for this, one section at a time.
  bool fStuecke = false;
  // The states of them the searches may still keep, shared by the readers
  // that search the groups of one file side by side; null: none kept.
  std::atomic<size_t> *pZustaendeFrei = nullptr;
  std::vector<OffenesStueck> stuecke;
  std::vector<int32_t> lebende, schrittzahl, ueber;  // per position of a section
  std::vector<int32_t> lokal, platz;                 // per state of a section
  std::vector<Summenzelle> summe, summeNeu;          // the group's counts so far
  uint32_t nSummeMin = 0;
  std::vector<uint32_t> kette;  // scratch for handing out a reading
  std::vector<int32_t> enden;   // the states where the last search's readings end
};

struct GruppenErgebnis {
  bool fAbgebrochen = false;            // the limits were hit: no answer
  std::vector<GruppenLesart> lesarten;  // every word count that has a reading, ascending
  size_t nWeitestePos = 0;              // how far any reading got, for messages
};

// Reads the cb bytes of a group (without its Endegruppe) whose first two
// letter codes are c0 and c1. pLeser is working storage, reused from call to
// call; it keeps the search for GibLesart, and its sections.
void LiesGruppe(const unsigned char *pGruppe, size_t cb, unsigned char c0, unsigned char c1,
                const GruppenRegeln &regeln, GruppenLeser *pLeser, GruppenErgebnis *pErg);

// Reads only the bytes nVon .. nBis of the group of cb bytes, from a section's start
// (nVon, after the word pWortVor of nLenVor codes; at 0 the pair) to the
// start of a later section (or of an OffenesStueck to its end), to the state
// there whose word pWortEnde (of nLenEnde codes) is given, or to the group's
// end (pWortEnde null), as a reading of the whole group found them. Other
// states may stand where it ends that no reading of the whole group goes on
// from. Every
// reading of the whole group passes both, so what this finds between them
// is what that found; a scoring function given only here values only the
// words whose reading is open.
void LiesGruppenstueck(const unsigned char *pGruppe, size_t cb, size_t nVon, size_t nBis,
                       unsigned char c0, unsigned char c1, const unsigned char *pWortVor,
                       int nLenVor, const unsigned char *pWortEnde, int nLenEnde,
                       const GruppenRegeln &regeln, GruppenLeser *pLeser, GruppenErgebnis *pErg);

// Reads an OffenesStueck of the group pGruppe (of cb bytes) again from the states and
// steps it keeps (fBehalten), without searching: its counts, and with
// pLeser's scoring function their values, as LiesGruppenstueck reading it
// alone would find them; pLeser keeps them for GibSatzanfaenge. stueck must
// not be one of pLeser's own.
void LiesStueck(const unsigned char *pGruppe, size_t cb, const OffenesStueck &stueck,
                GruppenLeser *pLeser, GruppenErgebnis *pErg);

// Number of readings in pErg, 2 standing for more than one.
uint32_t ZaehleLesarten(const GruppenErgebnis &erg);

// The offsets in the group of the records of the best reading with nWoerter
// words, in order. False, and *pAnfaenge empty, when there is none.
bool GibSatzanfaenge(GruppenLeser *pLeser, const GruppenErgebnis &erg, uint32_t nWoerter,
                     std::vector<uint32_t> *pAnfaenge);

// Hands out the words of a group cut at the given record offsets, in order,
// through pfnWort (codes, their number, the capital bit, the record's offset).
typedef void (*PfnGruppenWort)(void *pKontext, const unsigned char *pCodes, int nCodes, int fGross,
                               size_t nOffset);
void GibWoerter(const unsigned char *pGruppe, size_t cb, unsigned char c0, unsigned char c1,
                const uint32_t *pAnfaenge, size_t nAnfaenge, PfnGruppenWort pfnWort,
                void *pKontext);

// GibSatzanfaenge and GibWoerter in one: false when no reading has nWoerter words.
bool GibLesart(GruppenLeser *pLeser, const GruppenErgebnis &erg, const unsigned char *pGruppe,
               size_t cb, unsigned char c0, unsigned char c1, uint32_t nWoerter,
               PfnGruppenWort pfnWort, void *pKontext);

#endif  // QUILLO_TOOLS_GRUPPE_H_
