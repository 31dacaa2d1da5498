#include "zeilenvorrat.h"

#include <cstring>

#include "zeichensatz.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

alignas(16) unsigned char rgbVorratCodes[kPufferGroesse + kVorratRand];
uint64_t rgVorratGrenzen[kGrenzWorte];

namespace {

constexpr bool AsciiStimmtMitTabelle() {
  for (int ch = 0; ch < 0x80; ++ch)
    if (AsciiCode(static_cast<unsigned char>(ch)) != BuchstabenCode(static_cast<unsigned char>(ch)))
      return false;
  return true;
}
static_assert(AsciiStimmtMitTabelle(), "the fast pass must code ASCII as the alphabet does");

// Codes and zero bits of the 64 bytes at p, one byte at a time.
uint64_t KodiereBlockEinzeln(const unsigned char *p, unsigned char *pCodes, int cch) {
  uint64_t m = 0;
  for (int j = 0; j < cch; ++j) {
    unsigned char nCode = BuchstabenCode(p[j]);
    pCodes[j] = nCode;
    if (nCode == 0)
      m |= uint64_t{1} << j;
  }
  return m;
}

#if defined(__SSE2__)
// Sixteen bytes at once for ASCII; a byte from 0x80 on (an umlaut, or no
// letter) gets code 0 here and is put right from the table afterwards.
inline uint64_t Kodiere16(const unsigned char *p, unsigned char *pCodes) {
  __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  __m128i klein = _mm_or_si128(x, _mm_set1_epi8(0x20));
  // Signed compares: bytes from 0x80 on are negative and fail the first.
  __m128i fBuchstabe = _mm_and_si128(_mm_cmpgt_epi8(klein, _mm_set1_epi8('a' - 1)),
                                     _mm_cmplt_epi8(klein, _mm_set1_epi8('z' + 1)));
  __m128i codes = _mm_and_si128(fBuchstabe, _mm_and_si128(x, _mm_set1_epi8(0x1F)));
  __m128i fApostroph = _mm_cmpeq_epi8(x, _mm_set1_epi8(0x27));
  codes = _mm_or_si128(codes, _mm_and_si128(fApostroph, _mm_set1_epi8(31)));
  _mm_store_si128(reinterpret_cast<__m128i *>(pCodes), codes);
  unsigned nNull =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, _mm_setzero_si128())));
  unsigned nHoch = static_cast<unsigned>(_mm_movemask_epi8(x));
  while (nHoch != 0) {
    int j = std::countr_zero(nHoch);
    unsigned char nCode = BuchstabenCode(p[j]);
    pCodes[j] = nCode;
    if (nCode != 0)
      nNull &= ~(1u << j);
    nHoch &= nHoch - 1;
  }
  return nNull;
}
#endif

}  // namespace

void KodiereVorrat(const unsigned char *pText, int cch) {
  int i = 0;
  for (; i + 64 <= cch; i += 64) {
    uint64_t m;
#if defined(__SSE2__)
    m = Kodiere16(pText + i, rgbVorratCodes + i);
    m |= Kodiere16(pText + i + 16, rgbVorratCodes + i + 16) << 16;
    m |= Kodiere16(pText + i + 32, rgbVorratCodes + i + 32) << 32;
    m |= Kodiere16(pText + i + 48, rgbVorratCodes + i + 48) << 48;
#else
    m = KodiereBlockEinzeln(pText + i, rgbVorratCodes + i, 64);
#endif
    rgVorratGrenzen[i / 64] = m;
  }
  // The last part block; everything behind the fill counts as a line end.
  int w = i / 64;
  uint64_t m = KodiereBlockEinzeln(pText + i, rgbVorratCodes + i, cch - i);
  if (cch - i < 64)
    m |= ~uint64_t{0} << (cch - i);
  rgVorratGrenzen[w] = m;
  for (++w; w < kGrenzWorte; ++w) rgVorratGrenzen[w] = ~uint64_t{0};
  memset(rgbVorratCodes + cch, 0, kVorratRand);
}
