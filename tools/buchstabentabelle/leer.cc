// The generator is built without the table it makes: whatever the committed
// table holds (or however it was written before), it can be made anew.
#include "buchstabentabelle.h"

const char *const kBuchstabenTabelle[] = {
    nullptr,
};
