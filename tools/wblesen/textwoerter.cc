#include "textwoerter.h"

#include <cstring>

#include "cp437.h"
#include "zeichensatz.h"

namespace {

constexpr uint32_t kApostroph = 0x27;
constexpr uint32_t kApostrophTypografisch = 0x2019;

// The character at p, its length in *pn; 0xFFFFFFFF for a byte that starts
// no well-formed character.
uint32_t LiesZeichen(const unsigned char *p, size_t cb, size_t *pn) {
  unsigned char b = p[0];
  *pn = 1;
  if (b < 0x80)
    return b;
  size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
  if (n == 0 || n > cb || b > 0xF4)
    return 0xFFFFFFFF;
  uint32_t c = b & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80)
      return 0xFFFFFFFF;
    c = (c << 6) | (p[i] & 0x3F);
  }
  static const uint32_t kKleinstes[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kKleinstes[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return 0xFFFFFFFF;
  *pn = n;
  return c;
}

bool IstBuchstabe(uint32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
    return true;
  // Latin-1 and the Latin extensions, without the signs × and ÷.
  return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

struct Wort {
  char szUtf8[kMaxTextwort + 1];
  size_t cb;
  size_t nZeichen;
  bool fAbgeschnitten;
};

void GibAus(Wort *pW, int64_t lZeile, PfnTextwort pfnWort, void *pKontext) {
  // Apostrophes at the ends are quotation marks, not part of the word.
  size_t nVon = 0;
  size_t nBis = pW->cb;
  size_t nZeichen = pW->nZeichen;
  for (;;) {
    if (nBis - nVon >= 1 && pW->szUtf8[nVon] == '\'') {
      ++nVon, --nZeichen;
    } else if (nBis - nVon >= 3 && memcmp(pW->szUtf8 + nVon, "\xE2\x80\x99", 3) == 0) {
      nVon += 3, --nZeichen;
    } else {
      break;
    }
  }
  for (;;) {
    if (nBis > nVon && pW->szUtf8[nBis - 1] == '\'') {
      --nBis, --nZeichen;
    } else if (nBis - nVon >= 3 && memcmp(pW->szUtf8 + nBis - 3, "\xE2\x80\x99", 3) == 0) {
      nBis -= 3, --nZeichen;
    } else {
      break;
    }
  }
  if (nZeichen >= 2) {
    char szUtf8[kMaxTextwort + 1];
    memcpy(szUtf8, pW->szUtf8 + nVon, nBis - nVon);
    szUtf8[nBis - nVon] = 0;
    // The typographic apostrophe is the dictionary's '.
    char szGerade[kMaxTextwort + 1];
    size_t n = 0;
    for (size_t i = 0; szUtf8[i] != 0;) {
      if (memcmp(szUtf8 + i, "\xE2\x80\x99", 3) == 0) {
        szGerade[n++] = '\'';
        i += 3;
      } else {
        szGerade[n++] = szUtf8[i++];
      }
    }
    szGerade[n] = 0;
    char szCp437[kMaxCodes + 1] = "";
    size_t cch = 0;
    if (pW->fAbgeschnitten || nZeichen > static_cast<size_t>(kMaxCodes) ||
        Utf8NachCp437(szGerade, n, szCp437, kMaxCodes, &cch) != kUtf8Gut) {
      szCp437[0] = 0;
    }
    pfnWort(pKontext, lZeile, szUtf8, szCp437);
  }
  pW->cb = 0;
  pW->nZeichen = 0;
  pW->fAbgeschnitten = false;
}

}  // namespace

void ZerlegeText(const unsigned char *p, size_t cb, PfnTextwort pfnWort, void *pKontext) {
  Wort w{};
  int64_t lZeile = 1;
  for (size_t i = 0; i < cb;) {
    size_t n = 1;
    uint32_t c = LiesZeichen(p + i, cb - i, &n);
    if (IstBuchstabe(c) || c == kApostroph || c == kApostrophTypografisch) {
      if (w.cb + n <= kMaxTextwort) {
        memcpy(w.szUtf8 + w.cb, p + i, n);
        w.cb += n;
      } else {
        w.fAbgeschnitten = true;
      }
      ++w.nZeichen;
    } else {
      if (w.cb != 0)
        GibAus(&w, lZeile, pfnWort, pKontext);
      if (c == '\n')
        ++lZeile;
    }
    i += n;
  }
  if (w.cb != 0)
    GibAus(&w, lZeile, pfnWort, pKontext);
}
