// What the group search offers its tests and nobody else.
#ifndef QUILLO_TOOLS_GRUPPE_TESTING_H_
#define QUILLO_TOOLS_GRUPPE_TESTING_H_

#include <cstddef>
#include <cstdint>
#include <vector>

// The bounds of one group's search: states, steps between them, and cells
// of counts (bytes) kept at once, and steps made in all (the search's time,
// linear in the group: nArbeit or nArbeitJeByte a byte, whichever is more);
// a search that would pass one answers kGruppeGrenze.
struct GruppenGrenzen {
  size_t nZustaende;
  size_t nSchritte;
  size_t nZellen;
  size_t nArbeit;
  size_t nArbeitJeByte;
  // Cells of a valuation (BewerteGruppe), 9 bytes each; past them the
  // group is not valued.
  size_t nWertZellen;
  // A large group may keep 2 states, 4 steps and 64 cells a byte, where
  // that is more than the bounds above.
  bool fJeByte;
};

// Sets the bounds and returns those before; small ones let a test reach
// them on small groups.
GruppenGrenzen SetzeGruppenGrenzen(const GruppenGrenzen &grenzen);

// When the search drops the states that lead nowhere: from nAb steps,
// states or cells on, then each time it has doubled (0: before every
// position), and at its end from nAmEnde steps on (0: always). SIZE_MAX
// for both: never. Returns the setting before.
struct GruppenVerdichtung {
  size_t nAb;
  size_t nAmEnde;
};
GruppenVerdichtung SetzeGruppenVerdichtung(const GruppenVerdichtung &verdichtung);

// From how many bytes on a search kept is taken over rather than copied
// (0: always); returns the setting before.
size_t SetzeUebernahme(size_t cbAb);

// How many steps the last search made.
size_t GruppenSchritte(const struct GruppenSuche *pSuche);

// The places of the last group read at which its search looked for
// records, in order (the group's end not among them).
std::vector<uint32_t> GruppenOrte(const struct GruppenSuche *pSuche);

#endif  // QUILLO_TOOLS_GRUPPE_TESTING_H_
