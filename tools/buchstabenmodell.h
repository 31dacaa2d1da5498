// A model of the letters of a dictionary's words, used to choose between
// readings of a Wortgruppe that its bytes and the word count leave open.
// The group search knows nothing of it: it takes WortWert as its scoring
// function through BuchstabenWert.
#ifndef QUILLO_TOOLS_BUCHSTABENMODELL_H_
#define QUILLO_TOOLS_BUCHSTABENMODELL_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Where readings of a group differ, the one whose words look most like the
// rest of the dictionary is the likeliest: a model of which symbol follows
// the nGedaechtnis before it (one to three), counted from the words
// themselves, backing off to fewer where a context was seldom seen
// (Witten-Bell). Symbol 0 stands for the start of a word (and the places
// before it), 1 to 31 for the letter codes, 32 for its end.
inline constexpr int kModellZeichen = 33;
inline constexpr int kModellGedaechtnisMax = 3;
inline constexpr int kModellWortMax = 32;       // codes of the longest word
inline constexpr int kModellGemerktBits = 12;   // probabilities kept: 4,096
inline constexpr int kModellGemerktStand = 22;  // the bits of a key, below the state's
inline constexpr uint32_t kModellStaende = uint32_t{1} << (32 - kModellGemerktStand);
inline constexpr size_t kModellKontexte =
    static_cast<size_t>(kModellZeichen) * kModellZeichen * kModellZeichen;  // of three symbols
// Three symbols before a letter say nothing of where in the word it stands:
// atom and ator look alike to them, though words begin with atom and end
// with ator. So the symbol after a word's first three letters (its fourth
// letter, or the end of a word of three) is valued once more, by how often
// it followed those three as a word's beginning. Such a symbol, as a
// context * kModellZeichen + symbol of the lists below, carries this bit.
inline constexpr int kModellAnfangStelle = 3;
inline constexpr uint32_t kModellAnfangBit = uint32_t{1} << 21;
static_assert(kModellKontexte * kModellZeichen < kModellAnfangBit, "the bit is above every key");
static_assert(kModellAnfangBit < uint32_t{1} << kModellGemerktStand, "a key is below the state");
// Where those counts stand behind the counts by context of three: few of
// the 1.2 million pairs of three letters and a symbol begin words, so they
// are kept in a table of kModellAnfangPlaetze places of two numbers each,
// the pair's key plus one (0 for a free place) and its count, found from
// the key's hash onwards. A key finding no place once the table is full is
// never counted, in or out.
inline constexpr size_t kModellAnfangVersatz = kModellKontexte * kModellZeichen;
inline constexpr size_t kModellAnfangPlaetze = size_t{1} << 17;
// The counts after the first three letters in pZ, by key, ascending.
struct BuchstabenZaehlung;
void GibAnfangszahlen(const BuchstabenZaehlung &z, std::vector<std::pair<uint32_t, uint32_t>> *p);

// How often each symbol followed each context of nGedaechtnis symbols, by
// context * kModellZeichen + symbol (empty before the first word). A context
// of three letters needs a large dictionary to learn from.
// With a context of three, the table of the counts of the symbols after
// the first three letters follows, from kModellAnfangVersatz on, their keys
// those three * kModellZeichen + symbol.
struct BuchstabenZaehlung {
  int nGedaechtnis = 1;
  std::vector<uint32_t> rgn;
};
void ZaehleBuchstaben(BuchstabenZaehlung *pZ, const unsigned char *pCodes, int nCodes);
// The words' symbols one by one, each with its context of three as
// context * kModellZeichen + symbol (with kModellAnfangBit after the first
// three letters).
void SammleBuchstaben(std::vector<uint32_t> *pEreignisse, const unsigned char *pCodes, int nCodes);
void ZaehleEreignisse(BuchstabenZaehlung *pZ, const std::vector<uint32_t> &ereignisse);

// Of the symbols after one context: how often they followed it, and how
// many different ones they are.
struct KontextZahlen {
  uint32_t nSumme = 0;
  uint32_t nVerschieden = 0;
  bool operator==(const KontextZahlen &) const = default;
};

struct BuchstabenModell {
  int nGedaechtnis = 1;
  // The counts behind it by context length j: of each symbol after each
  // context, and by context their sum and how many different symbols they
  // are (side by side: a probability asks for both, mostly from a context
  // of three not in the cache).
  std::vector<uint32_t> rgn[kModellGedaechtnisMax + 1];
  std::vector<KontextZahlen> rgKontext[kModellGedaechtnisMax + 1];
  // With a context of three, rgn[3] holds the table of the counts of the
  // symbols after a word's first three letters too (from
  // kModellAnfangVersatz on); their sums and numbers of different symbols
  // by those three letters.
  std::vector<KontextZahlen> rgAnfang;
  // BuchstabenWert's last word: its symbols, and before each of them the
  // product of the probabilities so far and the context. The group search
  // asks for words that share their beginning with a word asked shortly
  // before (the word its state came from, or one beside it); that
  // beginning's product is the same multiplications in the same order, so
  // it is taken over as far as the word shares it. One word: more, each
  // compared with every word asked and copied where a word parts from it,
  // cost more than the probabilities kept (below) leave to save. Valid for
  // nLen symbols, as long as the counts stay as they are.
  struct Zwischen {
    int nLen = 0;
    unsigned char rgd[kModellWortMax];
    // Before symbol i the product and the context.
    struct Stelle {
      double f;
      uint32_t nKontext;
    };
    Stelle rgStelle[kModellWortMax + 1];
    double fAnfangLog = 0;  // of rgStelle's f at the end of the beginning, once nLen reaches it
  };
  Zwischen zwischen;
  // Probabilities asked since the counts last changed (nStand counts the
  // changes, 1 to kModellStaende - 1 and from 1 again, when all are
  // forgotten), by context of three and symbol: where each stands, its key
  // and nStand << kModellGemerktStand (0 for none), and apart from them the
  // probabilities, so that the keys looked at lie close together.
  uint32_t nStand = 1;
  uint32_t rgnGemerkt[1 << kModellGemerktBits] = {};
  double rgfGemerkt[1 << kModellGemerktBits];
};
// Builds the model from the counts, which it takes over: *pZ is left empty.
// With a context of three, the counts of the built-in table of German
// words (buchstabentabelle.h) are added: what a small file cannot teach,
// and what no misreading in the file can outvote. They are never taken
// out.
void BaueModell(BuchstabenZaehlung *pZ, BuchstabenModell *pModell);
double WortWert(const BuchstabenModell &modell, const unsigned char *pCodes, int nCodes);
// WortWert as the group search calls a scoring function: pModell is the
// BuchstabenModell.
double BuchstabenWert(void *pModell, const unsigned char *pCodes, int nCodes);

// A group's readings are valued without its own words: otherwise a long
// context learnt from a wrong reading would vouch for itself. NimmHeraus
// takes the symbols ereignisse, which the model must have counted, out of
// its counts, LegeZurueck puts them back; the model computes its
// probabilities from the counts when asked, so in between it values every
// word exactly as a model that never saw them.
void NimmHeraus(BuchstabenModell *pModell, const std::vector<uint32_t> &ereignisse);
void LegeZurueck(BuchstabenModell *pModell, const std::vector<uint32_t> &ereignisse);

// A group's words, one after another, as the symbols NimmHeraus takes out:
// neighbouring words of a group share their beginning, and its symbols are
// the same symbols in the same contexts again, so each is kept once with how
// many words had it. A symbol stays open while the words go on sharing it,
// with the word number it was opened at. What is written out (ereignisse and
// anzahlen) may be counted and emptied at any time; the open symbols stay.
struct BuchstabenSammlung {
  std::vector<uint32_t> ereignisse;
  std::vector<uint32_t> anzahlen;  // how often each of ereignisse
  uint32_t nWort = 0;              // words collected
  int nOffen = 0;                  // the last word's symbols still open
  uint32_t rgnOffen[kModellWortMax];
  unsigned char rgdOffen[kModellWortMax];  // their letters
  uint32_t rgnSeit[kModellWortMax];
};
void LeereSammlung(BuchstabenSammlung *pS);
void SammleGruppenwort(BuchstabenSammlung *pS, const unsigned char *pCodes, int nCodes);
// Writes the open symbols out; before the collection is taken out.
void SchliesseSammlung(BuchstabenSammlung *pS);
// Each symbol written out once, with the sum of its counts, in the order
// they came first: the same counts, but many of a group's words end alike
// (on ngerman 215,000 symbols of 379,000 are left to count, take out and
// put back). pPlaetze is room for a table of their places.
void VerdichteSammlung(BuchstabenSammlung *pS, std::vector<uint32_t> *pPlaetze);
// Counts the collected symbols into pZ, as ZaehleBuchstaben would each word.
void ZaehleSammlung(BuchstabenZaehlung *pZ, const BuchstabenSammlung &s);
void NimmHeraus(BuchstabenModell *pModell, const BuchstabenSammlung &s);
void LegeZurueck(BuchstabenModell *pModell, const BuchstabenSammlung &s);

#endif  // QUILLO_TOOLS_BUCHSTABENMODELL_H_
