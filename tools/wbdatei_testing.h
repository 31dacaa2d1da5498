// What the dictionary reader offers its tests and nobody else: the bounds
// of one group's search are set through gruppe_testing.h.
#ifndef QUILLO_TOOLS_WBDATEI_TESTING_H_
#define QUILLO_TOOLS_WBDATEI_TESTING_H_

#include <cstddef>

#include "gruppe_testing.h"

// Sets how many cells of ways back the read-back keeps for the valued
// groups (beyond, a group is valued again for its chosen count) and returns
// the number before; 0 keeps none.
size_t SetzeRueckwegGrenze(size_t nZellen);
// Sets how many bytes of the first searches the reader keeps for valuing
// (beyond, a group is searched again) and returns the number before.
size_t SetzeBehalteneSuchen(size_t cb);

#endif  // QUILLO_TOOLS_WBDATEI_TESTING_H_
