// Checking and reading back a whole dictionary file (deutsch.wb) in memory.
#ifndef QUILLO_TOOLS_WBDATEI_H_
#define QUILLO_TOOLS_WBDATEI_H_

#include <cstddef>
#include <cstdint>

// The file's layout, as the builder writes it.
#include "dateiformat.h"

// Where the findings go. Any pointer may be null. Texts are UTF-8 with the
// words converted; offsets count from the start of the file.
struct WbMelder {
  void (*pfnVerstoss)(void *pKontext, long lOffset, const char *szText);  // layout violated
  void (*pfnHinweis)(void *pKontext, long lOffset, const char *szText);   // e.g. ambiguity
  // Every word, in file order, as code page 437 text; only for a sound file.
  void (*pfnWort)(void *pKontext, const char *szWort);
  void *pKontext;
  // A search past its bounds: the file is neither found sound nor broken.
  void (*pfnUnentschieden)(void *pKontext, long lOffset, const char *szText);
};

struct WbBefund {
  int64_t lBytes;
  int64_t lWortzahlFeld;  // the header's word count, -1 when it holds no number
  int64_t lWoerter;       // words in the chosen reading of the records
  int64_t nGruppen;       // Wortgruppen with an Index entry
  int64_t nVerstoesse;    // layout violations; never wraps, so a broken file stays broken
  int64_t nMehrdeutig;    // groups whose bytes allow more than one reading
  // Searches that passed their bounds: without a violation the file could
  // not be decided, and is not called sound.
  int64_t nUnentschieden;
  // The records read one way only, with the word count. When they do not,
  // the words handed out are one reading of them: it rebuilds the same file,
  // but need not be the list it was built from.
  bool fEindeutig;
};

// One word as the reader hands it out.
// A word has at most 32 letters; the text of one is handed out in a buffer
// of this many bytes and its terminating zero.
inline constexpr size_t kWortPlatz = 32;

struct WbWort {
  // Code page 437, the first letter a capital where the bit is set; the
  // buffer holds kWortPlatz + 1 bytes whatever the word's length.
  const char *szWort;
  const unsigned char *pCodes;
  int nCodes;
  bool fGross;
  // Its group reads more than one way, and the word count does not decide
  // which: the word stands in the reading chosen for it.
  bool fUnsicher;
};
typedef void (*PfnWbWort)(void *pKontext, const WbWort &wort);

// Checks the cb bytes of a dictionary file and, where the file is sound,
// hands out its words through pMelder->pfnWort. Returns true for a sound file.
bool PruefeWoerterbuch(const unsigned char *pDatei, size_t cb, const WbMelder *pMelder,
                       WbBefund *pBefund);

// The same, the words going to pfnWort (may be null) with what the reader
// knows of each. Every tool that answers for a word goes through here, so the
// read-back and the lookups agree.
bool LiesWoerterbuch(const unsigned char *pDatei, size_t cb, const WbMelder *pMelder,
                     PfnWbWort pfnWort, void *pKontext, WbBefund *pBefund);

#endif  // QUILLO_TOOLS_WBDATEI_H_
