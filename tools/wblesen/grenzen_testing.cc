// Linked only into wblesen_grenzen, the program as it is with the bounds of
// the group search lowered, so that a process test reaches them with a
// small file: a dense group of 900 words makes about 1,300 states, the
// test's sound small file below 20. Nothing is read from the environment;
// the program itself never contains this.
#include "gruppe_testing.h"

namespace {

// Set before main runs: the bounds themselves are constant-initialised.
const GruppenGrenzen kVorher =
    SetzeGruppenGrenzen(GruppenGrenzen{256, 4096, 65536, 16384, 1, 65536, false});

}  // namespace
