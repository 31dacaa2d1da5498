// Conversion between UTF-8 and code page 437, the character set of the word
// lists and of the dictionary's text. The tools take UTF-8 from today's files
// and terminals and hand the builder code page 437 bytes.
#ifndef QUILLO_TOOLS_CP437_H_
#define QUILLO_TOOLS_CP437_H_

#include <cstddef>
#include <cstdint>

// Unicode scalar value of a code page 437 byte: below 0x80 ASCII, control
// characters included, since they stand in text; above, the builder's table.
uint32_t Cp437NachUnicode(unsigned char ch);

// Code page 437 byte of a Unicode scalar value, or -1 when the code page has none.
int UnicodeNachCp437(uint32_t nZeichen);

enum Utf8Ergebnis {
  kUtf8Gut = 0,
  kUtf8Ungueltig = 1,   // not well-formed UTF-8
  kUtf8NichtCp437 = 2,  // a character the code page does not hold
  kUtf8ZuLang = 3,      // the result does not fit the caller's buffer
};

// Converts cb bytes of UTF-8 at pUtf8 into code page 437 at pZiel (room for
// cchMax bytes and a zero). *pcch receives the number of bytes written.
Utf8Ergebnis Utf8NachCp437(const char *pUtf8, size_t cb, char *pZiel, size_t cchMax, size_t *pcch);

// Converts zero-terminated code page 437 text into UTF-8 at pZiel (room for
// cbMax bytes and a zero; at most 3 bytes a character). Returns the number of
// bytes written, or -1 when the result does not fit (pZiel then holds as much
// as fits, zero-terminated).
long Cp437NachUtf8(const char *szCp437, char *pZiel, size_t cbMax);

#endif  // QUILLO_TOOLS_CP437_H_
