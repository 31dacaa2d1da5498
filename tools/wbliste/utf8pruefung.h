// Tells whether a byte stream is well-formed UTF-8 while it is read in
// pieces of any size, a sequence split between two pieces included. The
// same rules as the conversion to code page 437: no overlong forms, no
// surrogates, nothing above U+10FFFF.
#ifndef QUILLO_TOOLS_WBLISTE_UTF8PRUEFUNG_H_
#define QUILLO_TOOLS_WBLISTE_UTF8PRUEFUNG_H_

#include <cstddef>
#include <cstdint>

struct Utf8Pruefung {
  uint32_t nWert;   // the value of the open sequence so far
  uint32_t nMin;    // the least value its length may stand for
  uint8_t nOffen;   // continuation bytes still to come
  bool fUngueltig;  // a malformed sequence was seen
};

void BeginneUtf8Pruefung(Utf8Pruefung *pPruefung);

// Takes the next cb bytes of the stream.
void PruefeUtf8(Utf8Pruefung *pPruefung, const unsigned char *p, size_t cb);

// True when everything taken so far is well-formed UTF-8 and no sequence
// is left open: at the end of the stream, the answer for all of it.
bool IstGanzUtf8(const Utf8Pruefung *pPruefung);

#endif  // QUILLO_TOOLS_WBLISTE_UTF8PRUEFUNG_H_
