// The seam between the spell checker and what talks to a user or an editor
// (--text, the ispell pipe): one word in, an answer and suggestions out. The
// front ends see only these function pointers, so they are tested with a
// checker of their own and run unchanged on the real one.
#ifndef QUILLO_TOOLS_WBLESEN_PRUEFDIENST_H_
#define QUILLO_TOOLS_WBLESEN_PRUEFDIENST_H_

#include <cstddef>

// Suggestions a flagged word gets at most.
inline constexpr int kMaxVorschlaege = 10;

// One suggestion, UTF-8 (NFC), zero-terminated.
typedef void (*PfnVorschlag)(void *pKontext, const char *szVorschlag);

struct Pruefdienst {
  // pWort: cb bytes of one word of a text, UTF-8 in NFC, as the splitting
  // of lines gave it. True when the dictionary holds it: its case rules,
  // compounds and the words of any reading of its group.
  bool (*pfnIstRichtig)(void *pKontext, const char *pWort, size_t cb);
  // Up to kMaxVorschlaege suggestions for a flagged word, best first, each
  // one pfnIstRichtig accepts; returns how many were given.
  int (*pfnVorschlaege)(void *pKontext, const char *pWort, size_t cb, PfnVorschlag pfnVorschlag,
                        void *pVorschlagKontext);
  void *pKontext;
};

#endif  // QUILLO_TOOLS_WBLESEN_PRUEFDIENST_H_
