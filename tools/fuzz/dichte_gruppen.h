// Word lists whose dictionaries are the hardest to read back. The bytes
// 0x14, 0x15, 0x1C and 0x1D are the Flag bytes of prefix 2 and 3 and also
// the letter codes of t, u, ö and ü; a group is hard where most of its
// records have prefix 2 or 3, where their Wortreste are made of those four
// letters, and where the letters behind the pair are small (a later record
// then keeps the order after many more cuttings). The round-trip test reads
// these lists back through the programs, and the fuzzers start from them.
#ifndef QUILLO_TOOLS_FUZZ_DICHTE_GRUPPEN_H_
#define QUILLO_TOOLS_FUZZ_DICHTE_GRUPPEN_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One word: its letter codes and whether its first letter is a capital.
struct DichtesWort {
  std::vector<unsigned char> codes;
  bool fGross;
};

// A list in the builder's order (ascending codes, each word once), with a
// name fit for a file.
struct DichteListe {
  std::string sName;
  std::vector<DichtesWort> woerter;
};

// The codes that are also Flag bytes: t, u, ö, ü.
inline constexpr unsigned char kFlagBuchstaben[4] = {20, 21, 28, 29};

// The pair c0, c1 with every two letters of the codes 1 to 30 behind: 900
// words, readings of every count from 60 to 900. nGross 0: all in lower
// case; 1: every word with a capital (where the pair's first letter has
// one: the Flag bytes are then 0x15 and 0x1D, u and ü); 2: every second.
DichteListe DichtesPaar(unsigned char c0, unsigned char c1, int nGross);

// Every word of exactly nLaenge codes over the given codes (its groups are
// every pair of them).
DichteListe AlleWoerterUeber(const std::vector<unsigned char> &codes, int nLaenge);

// nKetten words of 32 letters made of t, u, ö and ü, each with every
// beginning of it from two letters on: a ladder of records of one letter
// whose every Flag but the long ones could be a letter.
DichteListe Praefixketten(int nKetten, uint32_t nSaat);

// The pair c0, c1, then every nStufen letters of the codes 1 to
// nBuchstaben, then a tail of nSchwanz letters of t, u, ö and ü drawn from
// nSaat (2 + nStufen + nSchwanz at most 32). Per byte the hardest found:
// with 11 letters, 4 steps and a tail of 26 (14,641 words, 415,681 bytes)
// the search makes nine million steps, nearly all into states that lead
// nowhere.
DichteListe Schwaenze(unsigned char c0, unsigned char c1, unsigned char nBuchstaben, int nStufen,
                      int nSchwanz, uint32_t nSaat);

// Schwaenze behind nVorlauf letters a after the pair (2 + nVorlauf +
// nStufen + nSchwanz at most 32): every wrong reading of a Flag byte as
// prefix 2 or 3 then keeps a word whose letters behind the pair are the
// least there are, so that nearly every later record keeps the order. With
// three letters a, 14 letters, 4 steps and a tail of 23 (38,416 words,
// 967,627 bytes) the check takes more than twice as long per byte as the
// Schwaenze above; with 17 letters (2,097,517 bytes) the search passes its
// bounds. nVorlauf 0 gives Schwaenze.
DichteListe SchwaenzeHinterA(unsigned char c0, unsigned char c1, int nVorlauf,
                             unsigned char nBuchstaben, int nStufen, int nSchwanz, uint32_t nSaat);

// One group that reads with a wide spread of counts before and after a long
// run of records whose Flags can be no letter: the pair c0, c1 with every
// two letters of the codes 1 to 30 behind, except that in place of those
// beginning with nMitte stand the pair, nMitte, a and every nLaenge letters
// of the first nBuchstaben codes that are no Flag byte (of 27). Every state
// of the run carries the counts the dense words before it leave, so that
// valuing the group with the header's count between its least and greatest
// costs its states times hundreds of counts.
DichteListe Mittelstueck(unsigned char c0, unsigned char c1, unsigned char nMitte, int nLaenge,
                         int nBuchstaben);

// The families for the round-trip test and the fuzz seeds: each list of at
// most 8,192 bytes, so that fuzz_quillo takes it whole.
std::vector<DichteListe> DichteFamilien();

// The list as the builder reads it: code page 437, one word a line.
std::string ListenText(const DichteListe &liste);

// The least and greatest word count some reading of the dictionary's
// groups reaches, and one reached between them (each group's count nearest
// the middle of its own), as the group search finds them; false where a
// group reads no way or the search passes its bounds.
bool Wortzahlspanne(const unsigned char *pDatei, size_t cb, int64_t *pnMin, int64_t *pnMitte,
                    int64_t *pnMax);

#endif  // QUILLO_TOOLS_FUZZ_DICHTE_GRUPPEN_H_
