// The C library of the DOS build, as far as the builder uses it: memory and
// text functions, the command line, the end of the program, formatted text
// and the double arithmetic that -msoft-float hands to library calls.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos.h"
#include "formatiere.h"

extern "C" {

// The string instructions with 32-bit addresses (ESI, EDI, ECX): the data
// segment reaches past 64 KB. ES is DS throughout.
void *memcpy(void *pZiel, const void *pQuelle, size_t cb) {
  void *z = pZiel;
  __asm__ volatile("addr32 rep movsb" : "+D"(z), "+S"(pQuelle), "+c"(cb) : : "memory");
  return pZiel;
}

void *memmove(void *pZiel, const void *pQuelle, size_t cb) {
  if (pZiel <= pQuelle || cb == 0)
    return memcpy(pZiel, pQuelle, cb);
  // Overlapping from above: backwards, from the last byte.
  unsigned char *z = static_cast<unsigned char *>(pZiel) + cb - 1;
  const unsigned char *q = static_cast<const unsigned char *>(pQuelle) + cb - 1;
  __asm__ volatile("std\n\taddr32 rep movsb\n\tcld" : "+D"(z), "+S"(q), "+c"(cb) : : "memory");
  return pZiel;
}

void *memset(void *pZiel, int n, size_t cb) {
  void *z = pZiel;
  __asm__ volatile("addr32 rep stosb" : "+D"(z), "+c"(cb) : "a"(n) : "memory");
  return pZiel;
}

int memcmp(const void *p1, const void *p2, size_t cb) {
  const unsigned char *a = static_cast<const unsigned char *>(p1);
  const unsigned char *b = static_cast<const unsigned char *>(p2);
  for (size_t i = 0; i < cb; ++i)
    if (a[i] != b[i])
      return a[i] < b[i] ? -1 : 1;
  return 0;
}

size_t strlen(const char *sz) {
  size_t n = 0;
  while (sz[n] != 0) ++n;
  return n;
}

int strcmp(const char *sz1, const char *sz2) {
  while (*sz1 != 0 && *sz1 == *sz2) {
    ++sz1;
    ++sz2;
  }
  return static_cast<unsigned char>(*sz1) - static_cast<unsigned char>(*sz2);
}

char *strstr(const char *sz, const char *szTeil) {
  size_t cch = strlen(szTeil);
  for (; *sz != 0 || cch == 0; ++sz) {
    if (memcmp(sz, szTeil, cch) == 0)
      return const_cast<char *>(sz);
    if (*sz == 0)
      break;
  }
  return nullptr;
}

long strtol(const char *sz, char **ppEnde, int nBasis) {
  const char *p = sz;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool fNegativ = false;
  if (*p == '+' || *p == '-')
    fNegativ = *p++ == '-';
  if (nBasis == 0)
    nBasis = 10;
  const char *pZiffern = p;
  unsigned long n = 0;
  for (;; ++p) {
    int nZiffer;
    if (*p >= '0' && *p <= '9')
      nZiffer = *p - '0';
    else if (*p >= 'a' && *p <= 'z')
      nZiffer = *p - 'a' + 10;
    else if (*p >= 'A' && *p <= 'Z')
      nZiffer = *p - 'A' + 10;
    else
      break;
    if (nZiffer >= nBasis)
      break;
    // Saturated at the bounds of long, as the C library does.
    if (n >
        (0x80000000ul - static_cast<unsigned long>(nZiffer)) / static_cast<unsigned long>(nBasis))
      n = 0x80000000ul;
    else
      n = n * static_cast<unsigned long>(nBasis) + static_cast<unsigned long>(nZiffer);
  }
  if (ppEnde != nullptr)
    *ppEnde = const_cast<char *>(p == pZiffern ? sz : p);
  if (fNegativ)
    return n >= 0x80000000ul ? static_cast<long>(-0x7FFFFFFFl - 1) : -static_cast<long>(n);
  return n >= 0x80000000ul ? 0x7FFFFFFFl : static_cast<long>(n);
}

int vsnprintf(char *p, size_t cb, const char *szFormat, va_list args) {
  return FormatiereListe(p, cb, szFormat, args);
}

int snprintf(char *p, size_t cb, const char *szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  int n = FormatiereListe(p, cb, szFormat, args);
  va_end(args);
  return n;
}

// -msoft-float: the report's one division, and the conversion before it.
double __divdf3(double a, double b) {
  uint64_t na, nb;
  memcpy(&na, &a, sizeof na);
  memcpy(&nb, &b, sizeof nb);
  uint64_t n = TeileDouble(na, nb);
  double d;
  memcpy(&d, &n, sizeof d);
  return d;
}

double __floatsidf(int n) {
  uint64_t nBits = DoubleAusGanzzahl(n);
  double d;
  memcpy(&d, &nBits, sizeof d);
  return d;
}

}  // extern "C"

namespace {

constexpr int kMaxAbmelder = 8;
void (*rgpfnAbmelder[kMaxAbmelder])();
int nAbmelder = 0;

// argv: the program's name and the words of the command tail, which DOS
// gives as one text (its length first, ended by CR) without quoting.
constexpr int kMaxArgumente = 16;
char szProgramm[] = "QUILLO";
char rgchArgumente[130];
char *rgszArgumente[kMaxArgumente + 1];

}  // namespace

extern "C" {

extern char rgchDosKommando[128];

int DosArgumente(char ***pArgv) {
  int cch = static_cast<unsigned char>(rgchDosKommando[0]);
  if (cch > 126)
    cch = 126;
  memcpy(rgchArgumente, rgchDosKommando + 1, static_cast<size_t>(cch));
  rgchArgumente[cch] = 0;
  int argc = 0;
  rgszArgumente[argc++] = szProgramm;
  char *p = rgchArgumente;
  for (;;) {
    while (*p == ' ' || *p == '\t') *p++ = 0;
    if (*p == 0 || *p == '\r' || argc == kMaxArgumente)
      break;
    rgszArgumente[argc++] = p;
    while (*p != 0 && *p != ' ' && *p != '\t' && *p != '\r') ++p;
    if (*p == '\r')
      *p = 0;
  }
  rgszArgumente[argc] = nullptr;
  *pArgv = rgszArgumente;
  return argc;
}

int atexit(void (*pfn)()) {
  if (nAbmelder == kMaxAbmelder)
    return -1;
  rgpfnAbmelder[nAbmelder++] = pfn;
  return 0;
}

void exit(int nStatus) {
  while (nAbmelder > 0) rgpfnAbmelder[--nAbmelder]();
  DosRegister r = {};
  r.ax = static_cast<uint16_t>(0x4C00 | (nStatus & 0xFF));
  DosInt21(&r);
  for (;;) {
  }
}

void abort() {
  exit(3);
}

}  // extern "C"
