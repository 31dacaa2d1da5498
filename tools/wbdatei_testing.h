// What the dictionary reader offers its tests and nobody else: the bounds
// of one group's search are set through gruppe_testing.h.
#ifndef QUILLO_TOOLS_WBDATEI_TESTING_H_
#define QUILLO_TOOLS_WBDATEI_TESTING_H_

#include "gruppe_testing.h"

#endif  // QUILLO_TOOLS_WBDATEI_TESTING_H_
