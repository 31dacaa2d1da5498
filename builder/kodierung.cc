#include "kodierung.h"

#include <bit>
#include <cstring>

#include "ende.h"
#include "meldung.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void MeldeZeichenFehlt(unsigned char ch, const char *szWort) {
  Melde(kZeichenFehlt, ch, szWort);
  Beende(1);
}

namespace {

// The bits of up to 64 bytes whose codes are already made: no code.
uint64_t MarkiereEinzeln(const unsigned char *pCodes, int cch) {
  uint64_t mFremd = 0;
  for (int j = 0; j < cch; ++j)
    if (pCodes[j] == 0)
      mFremd |= uint64_t{1} << j;
  return mFremd;
}

#if defined(__SSE2__)
// The letter code of a byte below 0x80 as the vector pass computes it:
// letters keep their low five bits whatever their case, the apostrophe is 31.
constexpr unsigned char AsciiCode(unsigned char ch) {
  unsigned char chKlein = static_cast<unsigned char>(ch | 0x20);
  if (chKlein >= 'a' && chKlein <= 'z')
    return static_cast<unsigned char>(ch & 0x1F);
  return ch == 0x27 ? 31 : 0;
}

constexpr bool AsciiStimmtMitTabelle() {
  for (int ch = 0; ch < 0x80; ++ch)
    if (AsciiCode(static_cast<unsigned char>(ch)) != BuchstabenCode(static_cast<unsigned char>(ch)))
      return false;
  return true;
}
static_assert(AsciiStimmtMitTabelle(), "the vector pass must code ASCII as the table does");

// Sixteen bytes at once for ASCII; a byte from 0x80 on (an umlaut, or no
// letter) gets code 0 here and is put right from the table afterwards.
// Returns the bits of the bytes without a code.
inline unsigned Kodiere16(const unsigned char *p, unsigned char *pCodes) {
  __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  __m128i klein = _mm_or_si128(x, _mm_set1_epi8(0x20));
  // Signed compares: bytes from 0x80 on are negative and fail the first.
  __m128i fBuchstabe = _mm_and_si128(_mm_cmpgt_epi8(klein, _mm_set1_epi8('a' - 1)),
                                     _mm_cmplt_epi8(klein, _mm_set1_epi8('z' + 1)));
  __m128i codes = _mm_and_si128(fBuchstabe, _mm_and_si128(x, _mm_set1_epi8(0x1F)));
  __m128i fApostroph = _mm_cmpeq_epi8(x, _mm_set1_epi8(0x27));
  codes = _mm_or_si128(codes, _mm_and_si128(fApostroph, _mm_set1_epi8(31)));
  _mm_storeu_si128(reinterpret_cast<__m128i *>(pCodes), codes);
  unsigned nFremd =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, _mm_setzero_si128())));
  unsigned nHoch = static_cast<unsigned>(_mm_movemask_epi8(x));
  while (nHoch != 0) {
    int j = std::countr_zero(nHoch);
    unsigned char nCode = BuchstabenCode(p[j]);
    pCodes[j] = nCode;
    if (nCode != 0)
      nFremd &= ~(1u << j);
    nHoch &= nHoch - 1;
  }
  return nFremd;
}
#endif

}  // namespace

void KodiereFuellung(const unsigned char *p, int cch, int cchPuffer, unsigned char *pCodes,
                     uint64_t *pFremd) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 64 <= cch; i += 64) {
    uint64_t mFremd = 0;
    for (int k = 0; k < 64; k += 16) mFremd |= uint64_t{Kodiere16(p + i + k, pCodes + i + k)} << k;
    pFremd[i / 64] = mFremd;
  }
#endif
  // The rest, block by block, through the one coding loop.
  for (; i < cch; i += 64) {
    int n = cch - i < 64 ? cch - i : 64;
    KodiereZeichen(p + i, n, pCodes + i, false);
    pFremd[i / 64] = MarkiereEinzeln(pCodes + i, n);
  }
  // Everything behind the fill counts as a byte without a code.
  int w = cch / 64;
  if (cch % 64 != 0) {
    pFremd[w] |= ~uint64_t{0} << (cch % 64);
    ++w;
  }
  for (; w < BitmapWorte(cchPuffer); ++w) pFremd[w] = ~uint64_t{0};
  memset(pCodes + cch, 0, kFuellungRand);
}
