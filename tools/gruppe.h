// Reading one Wortgruppe of the dictionary's word area back into words.
//
// The record stream does not mark where a Wortrest ends: the Flag bytes 0x14,
// 0x15, 0x1C and 0x1D are also the letter codes of t, u, ö and ü. A group is
// therefore read as a search over every way of cutting its bytes into records
// that obeys the rules the builder writes by:
//   - the first record has prefix 2 and starts from the group's letter pair;
//   - every later prefix is at most the previous word's length and below the
//     new word's length;
//   - every word is greater than the one before it as a code string;
//   - no word has more than 32 codes, and the group ends at its Endegruppe.
// With fStreng a reading must also take the prefix as the whole shared
// beginning of the two words, as the builder computes it.
//
// The search runs forward over the bytes and merges the ways that arrive at
// the same position with the same previous word, so it stays linear in the
// group's size on real data; fixed limits on the states per position and on
// the word counts a state carries end it on hostile input instead of letting
// it run away.
#ifndef QUILLO_TOOLS_GRUPPE_H_
#define QUILLO_TOOLS_GRUPPE_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

inline constexpr int kMaxZustaendeJePosition = 1024;
inline constexpr size_t kMaxWortzahlenJeZustand = 1024;
inline constexpr size_t kMaxKnoten = 1 << 20;

// Readings of a group with the same number of words.
struct GruppenLesart {
  uint32_t nWoerter;
  uint32_t nWege;  // how many readings, 2 standing for "more than one"
  double fWert;    // the best of them by the letter model (0 without one)
};

// Where readings of a group differ, the one whose words look most like the
// rest of the dictionary is the likeliest: a model of which symbol follows
// the nGedaechtnis before it (one to three), counted from the words
// themselves, backing off to fewer where a context was seldom seen
// (Witten-Bell). Symbol 0 stands for the start of a word (and the places
// before it), 1 to 31 for the letter codes, 32 for its end.
inline constexpr int kModellZeichen = 33;
inline constexpr int kModellGedaechtnisMax = 3;
inline constexpr size_t kModellKontexte =
    static_cast<size_t>(kModellZeichen) * kModellZeichen * kModellZeichen;  // of three symbols

// How often each symbol followed each context of nGedaechtnis symbols, by
// context * kModellZeichen + symbol (empty before the first word). A context
// of three letters needs a large dictionary to learn from.
struct BuchstabenZaehlung {
  int nGedaechtnis = 1;
  std::vector<uint32_t> rgn;
};
void ZaehleBuchstaben(BuchstabenZaehlung *pZ, const unsigned char *pCodes, int nCodes);
// The words' symbols one by one, each with its context of three as
// context * kModellZeichen + symbol.
void SammleBuchstaben(std::vector<uint32_t> *pEreignisse, const unsigned char *pCodes, int nCodes);
void ZaehleEreignisse(BuchstabenZaehlung *pZ, const std::vector<uint32_t> &ereignisse);

struct BuchstabenModell {
  int nGedaechtnis = 1;
  std::vector<float> rgp;  // probability by context of nGedaechtnis and symbol
  // The counts behind it by context length j: of each symbol after each
  // context, their sum and how many different symbols they are.
  std::vector<uint32_t> rgn[kModellGedaechtnisMax + 1];
  std::vector<uint32_t> rgnSumme[kModellGedaechtnisMax + 1];
  std::vector<uint32_t> rgnVerschieden[kModellGedaechtnisMax + 1];
};
void BaueModell(const BuchstabenZaehlung &z, BuchstabenModell *pModell);
double WortWert(const BuchstabenModell &modell, const unsigned char *pCodes, int nCodes);

// A group's readings are valued without its own words: otherwise a long
// context learnt from a wrong reading would vouch for itself. NimmHeraus
// takes the symbols ereignisse, which the model must have counted, out of
// its counts and computes anew the contexts of full length they stand in,
// keeping what they were in *pGesichert (sorted symbols save it a sort);
// LegeZurueck puts both back, so the model is as it was.
struct ModellSicherung {
  std::vector<uint32_t> kontexte;
  std::vector<float> rgp;
};
void NimmHeraus(BuchstabenModell *pModell, const std::vector<uint32_t> &ereignisse,
                ModellSicherung *pGesichert);
void LegeZurueck(BuchstabenModell *pModell, const std::vector<uint32_t> &ereignisse,
                 const ModellSicherung &gesichert);

struct LeseKnoten {
  int32_t nPos;  // where the next record starts
  uint8_t nLen;
  bool fStart;  // before the first record: the word is the group's pair
  uint8_t rgCodes[32];
  // Readings that reach this state, by their word count so far: wege[k]
  // counts those with nMin + k words (2 standing for more than one), vor[k]
  // names a state they come from. The counts of one state lie close together.
  uint32_t nMin;
  std::vector<uint32_t> wege;
  std::vector<int32_t> vor;
  std::vector<double> wert;  // the model's value of the best way, which vor names
};

struct GruppenLeser {
  // With a model, of several ways into a state the best is kept, else the
  // first the search met.
  const BuchstabenModell *pModell = nullptr;
  // The states of the search, the first nKnoten in use: the rest are kept
  // from earlier groups so that their storage is used again.
  std::vector<LeseKnoten> knoten;
  size_t nKnoten = 0;
  std::vector<int32_t> rgOffen[64];  // states waiting at position p, slot p % 64
  // The same states by the hash of their word, sorted by it.
  std::vector<std::pair<uint64_t, int32_t>> rgSuche[64];
  std::vector<int32_t> ende;   // states that reached the Endegruppe
  std::vector<int32_t> kette;  // scratch for handing out a reading
  // Every step of the search, from state to state, in the order made: a step
  // out of a state always comes after every step into it.
  std::vector<std::pair<int32_t, int32_t>> schritte;
};

struct GruppenErgebnis {
  bool fAbgebrochen;                    // the limits were hit: no answer
  std::vector<GruppenLesart> lesarten;  // every word count that has a reading
  size_t nWeitestePos;                  // how far any reading got, for messages
};

// Reads the cb bytes of a group (without its Endegruppe) whose first two
// letter codes are c0 and c1. pLeser is working storage, reused from call to
// call; it keeps the search for GibLesart.
void LiesGruppe(const unsigned char *pGruppe, size_t cb, unsigned char c0, unsigned char c1,
                bool fStreng, GruppenLeser *pLeser, GruppenErgebnis *pErg);

// Number of readings in pErg, 2 standing for more than one.
uint32_t ZaehleLesarten(const GruppenErgebnis &erg);

// Hands out the words of a reading with nWoerter words, in order, through
// pfnWort (codes, their number, the capital bit, the offset of the record in
// the group). Where several readings have that many words, the best by the
// model, or without one the one the search met first. False, and nothing
// handed out, when there is none.
typedef void (*PfnGruppenWort)(void *pKontext, const unsigned char *pCodes, int nCodes, int fGross,
                               size_t nOffset);
bool GibLesart(GruppenLeser *pLeser, const unsigned char *pGruppe, uint32_t nWoerter,
               PfnGruppenWort pfnWort, void *pKontext);

enum WortVorkommen {
  kInKeinerLesart,
  kInManchenLesarten,
  kInAllenLesarten,
};

// Whether the word of nCodes codes stands in the readings LiesGruppe found.
// *pfNurGross: every record of it that a reading uses has the capital bit.
WortVorkommen SucheInLesarten(const GruppenLeser &leser, const unsigned char *pGruppe,
                              const unsigned char *pCodes, int nCodes, bool *pfNurGross);

#endif  // QUILLO_TOOLS_GRUPPE_H_
