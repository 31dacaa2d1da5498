// The pipe protocol of ispell -a, which editors speak to their spell checker
// (Emacs' ispell.el and flyspell among them), and ispell -l's list of the
// words a text gets wrong. Both ask a Pruefdienst, after the user's own
// word list and the words accepted for the session.
#ifndef QUILLO_TOOLS_WBLESEN_ISPELL_H_
#define QUILLO_TOOLS_WBLESEN_ISPELL_H_

#include <cstdio>

#include "eigene.h"
#include "pruefdienst.h"

// The first line of the protocol and the answer to -v and -vv: the form an
// editor reads as ispell's, then the truth.
extern const char kIspellKennung[];

// Writes kIspellKennung, then answers each line of fpEin on fpAus until the
// input ends:
//   TEXT, ^TEXT   each word: "*" (right; not in terse mode), "& WORT N OFFSET:
//                 V1, V2, ..." (N suggestions) or "# WORT OFFSET" (none);
//                 then an empty line. OFFSET counts characters from the
//                 line's start, the ^ included.
//   *WORT, &WORT  add WORT, or WORT in lower case, to the own word list
//   @WORT         accept WORT for this session
//   #             save the own word list (a list without a file keeps its
//                 words for the session)
//   !, %          terse mode on, off
//   ~..., +..., -...  ispell's formatter settings: taken, no effect
// Every answer is flushed at once: the editor waits for it. Returns 0 at the
// end of the input, 2 when it cannot be read or the answers not written.
// pEigene: the own word list, one without a file when the user has none.
int FuehreIspellDurch(FILE *fpEin, FILE *fpAus, const Pruefdienst &dienst, EigeneListe *pEigene,
                      const char *szProgramm);

// -l: writes each word of fpEin the check does not accept, as it stands, one
// a line, every time it occurs. Returns 0, or 2 on a read or write error.
int ListeFalscheWoerter(FILE *fpEin, FILE *fpAus, const Pruefdienst &dienst,
                        const EigeneListe *pEigene);

#endif  // QUILLO_TOOLS_WBLESEN_ISPELL_H_
