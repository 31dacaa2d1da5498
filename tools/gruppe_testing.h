// What the group search offers its tests and nobody else.
#ifndef QUILLO_TOOLS_GRUPPE_TESTING_H_
#define QUILLO_TOOLS_GRUPPE_TESTING_H_

#include <cstddef>

// The bounds of one group's search: states, steps between them, and cells
// of counts (bytes); a search that would pass one answers kGruppeGrenze.
struct GruppenGrenzen {
  size_t nZustaende;
  size_t nSchritte;
  size_t nZellen;
};

// Sets the bounds and returns those before; small ones let a test reach
// them on small groups.
GruppenGrenzen SetzeGruppenGrenzen(const GruppenGrenzen &grenzen);

// How many steps the last search made.
size_t GruppenSchritte(const struct GruppenSuche *pSuche);

#endif  // QUILLO_TOOLS_GRUPPE_TESTING_H_
