// A whole file in memory for reading: mapped where the system can, so that
// a large dictionary costs no copy, else read. What a file may hold is
// bounded, so that endless input (/dev/zero, a pipe that never ends) is
// refused instead of filling the memory.
#ifndef QUILLO_TOOLS_WBLESEN_ABBILD_H_
#define QUILLO_TOOLS_WBLESEN_ABBILD_H_

#include <cstddef>
#include <cstdint>

#include "dateiformat.h"
#include "eintragen.h"

// The largest file quillo can write: the header, the zero byte before the
// first group and after each of at most 961 groups, and its most words,
// each a Flag byte and at most 30 letters after the two of the group's
// pair. A larger file is no dictionary, whatever it holds.
inline constexpr uint64_t kMaxWoerterbuch =
    kDateiheaderGroesse + 1 + 961 + uint64_t{kMaxWoerter} * (1 + kMaxWort - 2);

// The most that is read from a pipe or a device, which has no size to be
// told beforehand.
inline constexpr size_t kMaxStrom = size_t{64} << 20;

struct Dateiabbild {
  const unsigned char *p = nullptr;
  size_t cb = 0;
  void *pAbbild = nullptr;          // the mapping, or null
  unsigned char *pKopie = nullptr;  // what was read, or null
};

enum Abbildergebnis {
  kAbbildOffen,
  kAbbildFehler,       // cannot be opened or read; errno tells why
  kAbbildZuGross,      // a regular file of more than cbMaxDatei bytes
  kAbbildStromZuLang,  // a pipe or device that gave more than cbMaxStrom bytes
};

// Opens the file whole. A regular file larger than cbMaxDatei is refused by
// its size, before anything of it is read; a pipe, a device or a file that
// tells no size is read in blocks and refused as soon as it gives more than
// cbMaxStrom bytes. Memory stays within what is taken.
Abbildergebnis OeffneAbbild(const char *szName, uint64_t cbMaxDatei, size_t cbMaxStrom,
                            Dateiabbild *pA);
void SchliesseAbbild(Dateiabbild *pA);

#endif  // QUILLO_TOOLS_WBLESEN_ABBILD_H_
