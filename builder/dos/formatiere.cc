#include "formatiere.h"

#include <cstring>

namespace {

constexpr uint64_t kMantisseBits = (uint64_t{1} << 52) - 1;
constexpr uint64_t kVerborgen = uint64_t{1} << 52;
constexpr uint64_t kVorzeichen = uint64_t{1} << 63;
constexpr uint64_t kUnendlich = uint64_t{0x7FF} << 52;
constexpr uint64_t kKeineZahl = uint64_t{0x7FF8} << 48;

// Splits a finite non-zero double into m * 2^e with m normalised to 53 bits.
void Zerlege(uint64_t d, uint64_t *pm, int *pe) {
  int e = static_cast<int>((d >> 52) & 0x7FF);
  uint64_t m = d & kMantisseBits;
  if (e == 0) {
    // Subnormal: shifted up until the hidden bit's place is reached.
    e = 1;
    while ((m & kVerborgen) == 0) {
      m <<= 1;
      --e;
    }
  } else {
    m |= kVerborgen;
  }
  *pm = m;
  *pe = e - 1075;
}

// Rounds m * 2^e (m of 55 bits with guard and round bit, fSticky for any
// bit below) to a double.
uint64_t Runde(uint64_t nVorzeichen, uint64_t m, int e, bool fSticky) {
  // The biased exponent of the result if m's top bit (54) stays in place.
  int nExp = e + 54 + 1023;
  if (nExp <= 0) {
    // Subnormal: the bits below the smallest exponent go into the sticky bit.
    int nSchieben = 1 - nExp;
    if (nSchieben > 56)
      nSchieben = 56;
    fSticky = fSticky || (m & ((uint64_t{1} << nSchieben) - 1)) != 0;
    m >>= nSchieben;
    nExp = 0;
  }
  uint64_t nRest = m & 3;
  m >>= 2;
  if (nRest > 2 || (nRest == 2 && (fSticky || (m & 1) != 0)))
    ++m;
  if (nExp == 0)
    // A carry into the hidden bit makes it the smallest normal number.
    return nVorzeichen | m;
  if (m >= (kVerborgen << 1)) {
    m >>= 1;
    ++nExp;
  }
  if (nExp >= 0x7FF)
    return nVorzeichen | kUnendlich;
  return nVorzeichen | static_cast<uint64_t>(nExp) << 52 | (m & kMantisseBits);
}

bool IstKeineZahl(uint64_t d) {
  return (d & ~kVorzeichen) > kUnendlich;
}
bool IstUnendlich(uint64_t d) {
  return (d & ~kVorzeichen) == kUnendlich;
}
bool IstNull(uint64_t d) {
  return (d & ~kVorzeichen) == 0;
}

}  // namespace

uint64_t TeileDouble(uint64_t a, uint64_t b) {
  uint64_t nVorzeichen = (a ^ b) & kVorzeichen;
  if (IstKeineZahl(a) || IstKeineZahl(b))
    return kKeineZahl;
  if (IstUnendlich(a))
    return IstUnendlich(b) ? kKeineZahl : nVorzeichen | kUnendlich;
  if (IstUnendlich(b))
    return nVorzeichen;
  if (IstNull(b))
    return IstNull(a) ? kKeineZahl : nVorzeichen | kUnendlich;
  if (IstNull(a))
    return nVorzeichen;
  uint64_t ma, mb;
  int ea, eb;
  Zerlege(a, &ma, &ea);
  Zerlege(b, &mb, &eb);
  int e = ea - eb;
  if (ma < mb) {
    ma <<= 1;
    --e;
  }
  // ma / mb lies in [1, 2): 55 quotient bits, one at a time, the remainder
  // kept below 2 * mb < 2^54.
  uint64_t q = 0;
  uint64_t r = ma;
  for (int i = 0; i < 55; ++i) {
    q <<= 1;
    if (r >= mb) {
      r -= mb;
      q |= 1;
    }
    r <<= 1;
  }
  return Runde(nVorzeichen, q, e - 54, r != 0);
}

uint64_t DoubleAusGanzzahl(int32_t n) {
  if (n == 0)
    return 0;
  uint64_t nVorzeichen = n < 0 ? kVorzeichen : 0;
  uint64_t m = n < 0 ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(n))
                     : static_cast<uint64_t>(n);
  int e = 0;
  while ((m & (kVerborgen << 2)) == 0) {
    m <<= 1;
    --e;
  }
  return Runde(nVorzeichen, m, e, false);
}

namespace {

// A number of up to kWorte * 32 bits, least significant word first.
constexpr int kWorte = 36;
struct Gross {
  uint32_t rgw[kWorte];
};

// Divides by 10 in place and returns the remainder; halves of a word at a
// time, so no 64-bit division is needed.
int TeileDurchZehn(Gross *p) {
  uint32_t nRest = 0;
  for (int i = kWorte - 1; i >= 0; --i) {
    uint32_t nHoch = nRest << 16 | p->rgw[i] >> 16;
    uint32_t qHoch = nHoch / 10;
    nRest = nHoch % 10;
    uint32_t nTief = nRest << 16 | (p->rgw[i] & 0xFFFF);
    uint32_t qTief = nTief / 10;
    nRest = nTief % 10;
    p->rgw[i] = qHoch << 16 | qTief;
  }
  return static_cast<int>(nRest);
}

bool IstLeer(const Gross *p) {
  for (uint32_t w : p->rgw)
    if (w != 0)
      return false;
  return true;
}

// Multiplies by 10 in place and returns what carries out at the top.
int MalZehn(Gross *p) {
  uint32_t nUebertrag = 0;
  for (uint32_t &w : p->rgw) {
    uint64_t n = uint64_t{w} * 10 + nUebertrag;
    w = static_cast<uint32_t>(n);
    nUebertrag = static_cast<uint32_t>(n >> 32);
  }
  return static_cast<int>(nUebertrag);
}

// Puts m * 2^nSchieben into *p (m of 53 bits, the result within kWorte).
void Setze(Gross *p, uint64_t m, int nSchieben) {
  memset(p, 0, sizeof *p);
  int w = nSchieben / 32;
  int b = nSchieben % 32;
  uint64_t nTief = m << b;
  // Words past the top get nothing: the bits there are zero.
  p->rgw[w] = static_cast<uint32_t>(nTief);
  if (w + 1 < kWorte)
    p->rgw[w + 1] = static_cast<uint32_t>(nTief >> 32);
  if (b != 0 && w + 2 < kWorte)
    p->rgw[w + 2] = static_cast<uint32_t>(m >> (64 - b));
}

// The decimal digits of a finite non-negative double with nStellen digits
// behind the point, rounded exactly; returns their count. The integer part
// comes first, at least one digit of it.
int Dezimal(uint64_t d, int nStellen, char *pZiffern) {
  Gross ganz;
  Gross bruch;  // the fraction, its binary point above the top word
  memset(&ganz, 0, sizeof ganz);
  memset(&bruch, 0, sizeof bruch);
  if (!IstNull(d)) {
    uint64_t m;
    int e;
    Zerlege(d, &m, &e);
    if (e >= 0) {
      Setze(&ganz, m, e);
    } else if (e > -53) {
      Setze(&ganz, m >> -e, 0);
      uint64_t nBruch = m & ((uint64_t{1} << -e) - 1);
      Setze(&bruch, nBruch, kWorte * 32 + e);
    } else {
      // Every bit lies in the fraction: bit 52 of m stands at 2^(e + 52).
      Setze(&bruch, m, kWorte * 32 + e);
    }
  }
  char rgchGanz[330];
  int nGanz = 0;
  do {
    rgchGanz[nGanz++] = static_cast<char>('0' + TeileDurchZehn(&ganz));
  } while (!IstLeer(&ganz));
  int n = 0;
  while (nGanz > 0) pZiffern[n++] = rgchGanz[--nGanz];
  for (int i = 0; i < nStellen; ++i) pZiffern[n++] = static_cast<char>('0' + MalZehn(&bruch));
  // What is left decides: above one half up, below down, exactly one half
  // to the even digit.
  uint32_t wOben = bruch.rgw[kWorte - 1];
  bool fAuf = false;
  if (wOben > 0x80000000u) {
    fAuf = true;
  } else if (wOben == 0x80000000u) {
    bool fMehr = false;
    for (int i = 0; i < kWorte - 1; ++i)
      if (bruch.rgw[i] != 0)
        fMehr = true;
    fAuf = fMehr || ((pZiffern[n - 1] - '0') & 1) != 0;
  }
  if (fAuf) {
    int i = n - 1;
    while (i >= 0 && pZiffern[i] == '9') pZiffern[i--] = '0';
    if (i >= 0) {
      ++pZiffern[i];
    } else {
      memmove(pZiffern + 1, pZiffern, static_cast<size_t>(n));
      pZiffern[0] = '1';
      ++n;
    }
  }
  return n;
}

struct Ziel {
  char *p;
  size_t cb;
  size_t n;  // characters of the whole text, also those that did not fit
};

void Zeichen(Ziel *pZiel, char ch) {
  if (pZiel->n + 1 < pZiel->cb)
    pZiel->p[pZiel->n] = ch;
  ++pZiel->n;
}

struct Angabe {
  bool fLinks, fNull, fPlus, fBlank;
  int nBreite;
  int nGenauigkeit;  // -1: none given
};

// A field: sign or prefix, then zeros up to nZiffernMin, then the text,
// padded to the width.
void Feld(Ziel *pZiel, const Angabe &a, const char *szVor, const char *pText, int cch,
          int nZiffernMin, bool fNullErlaubt) {
  int cchVor = static_cast<int>(strlen(szVor));
  int nNullen = nZiffernMin > cch ? nZiffernMin - cch : 0;
  int nFuell = a.nBreite - cchVor - nNullen - cch;
  if (nFuell < 0)
    nFuell = 0;
  bool fMitNullen = a.fNull && !a.fLinks && fNullErlaubt;
  if (!a.fLinks && !fMitNullen)
    for (int i = 0; i < nFuell; ++i) Zeichen(pZiel, ' ');
  for (int i = 0; i < cchVor; ++i) Zeichen(pZiel, szVor[i]);
  if (fMitNullen)
    nNullen += nFuell;
  for (int i = 0; i < nNullen; ++i) Zeichen(pZiel, '0');
  for (int i = 0; i < cch; ++i) Zeichen(pZiel, pText[i]);
  if (a.fLinks)
    for (int i = 0; i < nFuell; ++i) Zeichen(pZiel, ' ');
}

void Ganzzahl(Ziel *pZiel, const Angabe &a, uint64_t n, bool fNegativ, int nBasis, bool fGross) {
  char rgch[24];
  int cch = 0;
  const char *szZiffern = fGross ? "0123456789ABCDEF" : "0123456789abcdef";
  while (n != 0) {
    // Divisions of 32 bits where the number allows, as a 386 has them.
    uint32_t nTeil;
    if (n <= 0xFFFFFFFFu) {
      uint32_t n32 = static_cast<uint32_t>(n);
      nTeil = n32 % static_cast<uint32_t>(nBasis);
      n = n32 / static_cast<uint32_t>(nBasis);
    } else {
      Gross g;
      memset(&g, 0, sizeof g);
      g.rgw[0] = static_cast<uint32_t>(n);
      g.rgw[1] = static_cast<uint32_t>(n >> 32);
      if (nBasis == 10) {
        nTeil = static_cast<uint32_t>(TeileDurchZehn(&g));
        n = uint64_t{g.rgw[1]} << 32 | g.rgw[0];
      } else {
        nTeil = static_cast<uint32_t>(n & 15);
        n >>= 4;
      }
    }
    rgch[sizeof rgch - 1 - cch++] = szZiffern[nTeil];
  }
  // No digit at all only for zero with precision 0.
  if (cch == 0 && a.nGenauigkeit != 0)
    rgch[sizeof rgch - 1 - cch++] = '0';
  const char *szVor = fNegativ ? "-" : a.fPlus ? "+" : a.fBlank ? " " : "";
  if (nBasis == 16)
    szVor = "";
  Feld(pZiel, a, szVor, rgch + sizeof rgch - cch, cch, a.nGenauigkeit, a.nGenauigkeit < 0);
}

void Gleitkomma(Ziel *pZiel, const Angabe &a, uint64_t d) {
  bool fNegativ = (d & kVorzeichen) != 0;
  const char *szVor = fNegativ ? "-" : a.fPlus ? "+" : a.fBlank ? " " : "";
  d &= ~kVorzeichen;
  if (d >= kUnendlich) {
    const char *sz = d == kUnendlich ? "inf" : "nan";
    Feld(pZiel, a, szVor, sz, 3, 0, false);
    return;
  }
  int nStellen = a.nGenauigkeit < 0 ? 6 : a.nGenauigkeit;
  if (nStellen > 60)
    nStellen = 60;
  char rgchZiffern[400];
  int n = Dezimal(d, nStellen, rgchZiffern);
  char rgchText[402];
  int nGanz = n - nStellen;
  memcpy(rgchText, rgchZiffern, static_cast<size_t>(nGanz));
  int cch = nGanz;
  if (nStellen > 0) {
    rgchText[cch++] = '.';
    memcpy(rgchText + cch, rgchZiffern + nGanz, static_cast<size_t>(nStellen));
    cch += nStellen;
  }
  Feld(pZiel, a, szVor, rgchText, cch, 0, true);
}

}  // namespace

int FormatiereListe(char *pZiel, size_t cb, const char *szFormat, va_list args) {
  Ziel ziel = {pZiel, cb, 0};
  for (const char *p = szFormat; *p != 0; ++p) {
    if (*p != '%') {
      Zeichen(&ziel, *p);
      continue;
    }
    ++p;
    Angabe a = {false, false, false, false, 0, -1};
    for (;; ++p) {
      if (*p == '-')
        a.fLinks = true;
      else if (*p == '0')
        a.fNull = true;
      else if (*p == '+')
        a.fPlus = true;
      else if (*p == ' ')
        a.fBlank = true;
      else if (*p != '#')
        break;
    }
    if (*p == '*') {
      a.nBreite = va_arg(args, int);
      if (a.nBreite < 0) {
        a.fLinks = true;
        a.nBreite = -a.nBreite;
      }
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') a.nBreite = a.nBreite * 10 + (*p++ - '0');
    }
    if (*p == '.') {
      ++p;
      a.nGenauigkeit = 0;
      if (*p == '*') {
        a.nGenauigkeit = va_arg(args, int);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') a.nGenauigkeit = a.nGenauigkeit * 10 + (*p++ - '0');
      }
    }
    int nLaenge = 0;  // 1 long, 2 long long, -1 short, -2 char, 3 size_t
    for (;; ++p) {
      if (*p == 'l')
        nLaenge = nLaenge == 1 ? 2 : 1;
      else if (*p == 'h')
        nLaenge = nLaenge == -1 ? -2 : -1;
      else if (*p == 'z')
        nLaenge = 3;
      else
        break;
    }
    char ch = *p;
    if (ch == 0)
      break;
    switch (ch) {
      case 'd':
      case 'i': {
        int64_t n;
        if (nLaenge == 2)
          n = va_arg(args, long long);
        else if (nLaenge == 1)
          n = va_arg(args, long);
        else if (nLaenge == 3)
          n = static_cast<int64_t>(va_arg(args, size_t));
        else
          n = va_arg(args, int);
        if (nLaenge == -1)
          n = static_cast<short>(n);
        else if (nLaenge == -2)
          n = static_cast<signed char>(n);
        uint64_t nBetrag =
            n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
        Ganzzahl(&ziel, a, nBetrag, n < 0, 10, false);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        uint64_t n;
        if (nLaenge == 2)
          n = va_arg(args, unsigned long long);
        else if (nLaenge == 1)
          n = va_arg(args, unsigned long);
        else if (nLaenge == 3)
          n = va_arg(args, size_t);
        else
          n = va_arg(args, unsigned);
        if (nLaenge == -1)
          n = static_cast<unsigned short>(n);
        else if (nLaenge == -2)
          n = static_cast<unsigned char>(n);
        a.fPlus = a.fBlank = false;
        Ganzzahl(&ziel, a, n, false, ch == 'u' ? 10 : 16, ch == 'X');
        break;
      }
      case 'c': {
        char c = static_cast<char>(va_arg(args, int));
        Feld(&ziel, a, "", &c, 1, 0, false);
        break;
      }
      case 's': {
        const char *sz = va_arg(args, const char *);
        if (sz == nullptr)
          sz = "(null)";
        int cch = 0;
        while (sz[cch] != 0 && (a.nGenauigkeit < 0 || cch < a.nGenauigkeit)) ++cch;
        Feld(&ziel, a, "", sz, cch, 0, false);
        break;
      }
      case 'f':
      case 'F': {
        double d = va_arg(args, double);
        uint64_t nBits;
        memcpy(&nBits, &d, sizeof nBits);
        Gleitkomma(&ziel, a, nBits);
        break;
      }
      case '%':
        Zeichen(&ziel, '%');
        break;
      default:
        // Unknown: shown as it stands.
        Zeichen(&ziel, '%');
        Zeichen(&ziel, ch);
        break;
    }
  }
  if (cb > 0)
    pZiel[ziel.n < cb ? ziel.n : cb - 1] = 0;
  return static_cast<int>(ziel.n);
}
