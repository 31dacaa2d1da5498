// What the dictionary reader offers its tests and nobody else.
#ifndef QUILLO_TOOLS_WBDATEI_TESTING_H_
#define QUILLO_TOOLS_WBDATEI_TESTING_H_

#include <cstddef>

// How many record starts of the readings of open sections the read-back
// keeps, beyond which it reads such a section again to hand out its words
// (a file whose sections read hundreds of ways each); returns the limit
// before. Small limits let a test take the second way on small files.
size_t WbSetzeGemerkteAnfaenge(size_t nMax);

// How many states of open parts the first search keeps, beyond which such
// a part is searched again to value it; returns the limit before.
size_t WbSetzeBehalteneZustaende(size_t nMax);

// On how many threads at most the groups' first searches run (the
// machine's cores permitting); returns the number before.
int WbSetzeSuchende(int nMax);

#endif  // QUILLO_TOOLS_WBDATEI_TESTING_H_
