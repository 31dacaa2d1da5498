/*
 * Holds the builder's shared streams, both null until opened elsewhere.
 */
#include "dateien.h"

FILE *fpEingabe = nullptr;
FILE *fpAusgabe = nullptr;
DosText dtEingabe;
