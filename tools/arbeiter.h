// Independent pieces of work shared out over the machine's cores: the
// groups of a dictionary read independently of each other, and their first
// search is most of what checking or reading back a file costs. The one
// place the tools start threads.
#ifndef QUILLO_TOOLS_ARBEITER_H_
#define QUILLO_TOOLS_ARBEITER_H_

#include <cstddef>

// Calls pfnArbeit(pKontext, iArbeiter, k) once for every k from 0 to n - 1,
// on up to nArbeiter threads at once, the calling one among them; iArbeiter
// (0 .. nArbeiter - 1) names the thread, so that each can have storage of
// its own. The ks are taken in ascending order as threads become free, so
// put the longest first. Returns once all are done. Where a thread cannot be
// started, those that run take over its share.
void VerteileArbeit(size_t n, int nArbeiter,
                    void (*pfnArbeit)(void *pKontext, int iArbeiter, size_t k), void *pKontext);

// How many threads the machine runs at once, at least 1, at most nMax.
int Arbeiterzahl(int nMax);

#endif  // QUILLO_TOOLS_ARBEITER_H_
