/*
 * Converts text between UTF-8 and code page 437 through one table, kCp437Oben, which gives the
 * Unicode values of the bytes from 0x80 up; lower bytes stand for themselves. On the way in, each
 * UTF-8 sequence is decoded and checked for its form first, and only then is its value searched
 * for in the table. On the way out, the table is indexed directly and the value split into one to
 * three bytes.
 */
#include "cp437.h"

#include "cp437_unicode.h"

uint32_t Cp437NachUnicode(unsigned char ch) {
  return ch < 0x80 ? ch : kCp437Oben[ch - 0x80];
}

int UnicodeNachCp437(uint32_t nZeichen) {
  if (nZeichen < 0x80)
    return static_cast<int>(nZeichen);
  // 128 entries: a linear search is cheap next to reading the file.
  for (int ch = 0x80; ch < 256; ++ch) {
    if (kCp437Oben[ch - 0x80] == nZeichen)
      return ch;
  }
  return -1;
}

// Decodes one UTF-8 sequence at p (n bytes available). Returns its length,
// or 0 when it is not well formed (overlong forms, surrogates and values above
// U+10FFFF included).
static size_t LeseUtf8Zeichen(const unsigned char *p, size_t n, uint32_t *pnZeichen) {
  // Reads p[0] unasked, so n must be at least 1; the loop condition i < cb in Utf8NachCp437 sees
  // to that.
  unsigned char b = p[0];
  size_t cb;
  uint32_t nMin;
  uint32_t nWert;
  if (b < 0x80) {
    *pnZeichen = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    cb = 2, nMin = 0x80, nWert = b & 0x1Fu;
  } else if ((b & 0xF0) == 0xE0) {
    cb = 3, nMin = 0x800, nWert = b & 0x0Fu;
  } else if ((b & 0xF8) == 0xF0) {
    cb = 4, nMin = 0x10000, nWert = b & 0x07u;
  } else {
    return 0;
  }
  if (cb > n)
    return 0;
  for (size_t i = 1; i < cb; ++i) {
    if ((p[i] & 0xC0) != 0x80)
      return 0;
    // Each continuation byte adds six bits: for C3 9F (ß) the value starts as 3 and becomes 3 * 64
    // + 31 = 0xDF.
    nWert = (nWert << 6) | (p[i] & 0x3Fu);
  }
  // nMin is the smallest value that needs this length: C0 80 decodes to 0, which is below 0x80,
  // and is refused.
  if (nWert < nMin || nWert > 0x10FFFF || (nWert >= 0xD800 && nWert <= 0xDFFF))
    return 0;
  *pnZeichen = nWert;
  return cb;
}

Utf8Ergebnis Utf8NachCp437(const char *pUtf8, size_t cb, char *pZiel, size_t cchMax, size_t *pcch) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(pUtf8);
  size_t cch = 0;
  Utf8Ergebnis erg = kUtf8Gut;
  size_t i = 0;
  while (i < cb) {
    uint32_t nZeichen = 0;
    size_t n = LeseUtf8Zeichen(p + i, cb - i, &nZeichen);
    if (n == 0) {
      erg = kUtf8Ungueltig;
      break;
    }
    i += n;
    int ch = UnicodeNachCp437(nZeichen);
    if (ch < 0) {
      // Keep scanning: a later malformed sequence is the graver fault.
      erg = kUtf8NichtCp437;
      continue;
    }
    // After the first fault nothing more is stored, so pZiel keeps just the text before it.
    if (erg != kUtf8Gut)
      continue;
    if (cch >= cchMax) {
      erg = kUtf8ZuLang;
      continue;
    }
    pZiel[cch++] = static_cast<char>(ch);
  }
  pZiel[cch] = 0;
  *pcch = cch;
  return erg;
}

long Cp437NachUtf8(const char *szCp437, char *pZiel, size_t cbMax) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(szCp437);
  size_t cb = 0;
  for (; *p != 0; ++p) {
    uint32_t n = Cp437NachUnicode(*p);
    unsigned char rgb[3];
    size_t cbZeichen;
    if (n < 0x80) {
      rgb[0] = static_cast<unsigned char>(n);
      cbZeichen = 1;
    } else if (n < 0x800) {
      rgb[0] = static_cast<unsigned char>(0xC0 | (n >> 6));
      rgb[1] = static_cast<unsigned char>(0x80 | (n & 0x3F));
      cbZeichen = 2;
    } else {
      rgb[0] = static_cast<unsigned char>(0xE0 | (n >> 12));
      rgb[1] = static_cast<unsigned char>(0x80 | ((n >> 6) & 0x3F));
      rgb[2] = static_cast<unsigned char>(0x80 | (n & 0x3F));
      cbZeichen = 3;
    }
    // Checked for the whole character before any of its bytes is written, so the output never ends
    // inside a sequence.
    if (cb + cbZeichen > cbMax) {
      pZiel[cb] = 0;
      return -1;
    }
    for (size_t i = 0; i < cbZeichen; ++i) pZiel[cb++] = static_cast<char>(rgb[i]);
  }
  pZiel[cb] = 0;
  return static_cast<long>(cb);
}
