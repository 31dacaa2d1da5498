// The DOS runtime's formatting and division, held against the host's C
// library and FPU: they must print and divide exactly alike.
#include "formatiere.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "gtest/gtest.h"

namespace {

// Formats through FormatiereListe and holds the returned length against the text. A result must
// therefore stay within 511 characters and hold no zero byte, or the check fails.
std::string Dos(const char *szFormat, ...) {
  char rgch[512];
  va_list args;
  va_start(args, szFormat);
  int n = FormatiereListe(rgch, sizeof rgch, szFormat, args);
  va_end(args);
  EXPECT_EQ(n, static_cast<int>(strlen(rgch)));
  return rgch;
}

std::string Host(const char *szFormat, ...) {
  char rgch[512];
  va_list args;
  va_start(args, szFormat);
  vsnprintf(rgch, sizeof rgch, szFormat, args);
  va_end(args);
  return rgch;
}

// Results are compared as bit patterns because == would take 0.0 and -0.0 for equal.
uint64_t Bits(double d) {
  uint64_t n;
  memcpy(&n, &d, sizeof n);
  return n;
}
double AusBits(uint64_t n) {
  double d;
  memcpy(&d, &n, sizeof d);
  return d;
}

TEST(DosFormatiere, IntegersTextsAndCharactersAsTheCLibrary) {
  // Every value fits in 32 bits, so the cast to int for the plain conversions loses nothing.
  for (long n : {0L, 1L, -1L, 7L, 42L, -42L, 99L, 128L, 99999999L, 2147483647L, -2147483647L - 1}) {
    SCOPED_TRACE(n);
    for (const char *sz : {"%d", "%5d", "%-5d|", "%05d", "%02d", "%+d", "% d", "%.3d", "%x"})
      EXPECT_EQ(Dos(sz, static_cast<int>(n)), Host(sz, static_cast<int>(n)));
    for (const char *sz : {"%ld", "%8ld", "%08lu", "%lu", "%lx", "%lX"})
      EXPECT_EQ(Dos(sz, n), Host(sz, n));
  }
  // Values above 32 bits take the path in Ganzzahl that divides through TeileDurchZehn.
  EXPECT_EQ(Dos("%llu %lld", 18446744073709551615ull, -9223372036854775807ll - 1),
            Host("%llu %lld", 18446744073709551615ull, -9223372036854775807ll - 1));
  EXPECT_EQ(Dos("%zu", static_cast<size_t>(20480)), Host("%zu", static_cast<size_t>(20480)));
  for (const char *sz : {"", "a", "Wort", "abcdefghijklmnopqrstuvwxyzabcdefghij"}) {
    SCOPED_TRACE(sz);
    for (const char *szFormat : {"%s", "[%s]", "%-*s|", "%10s", "%.2s"}) {
      // The * takes its width from an int ahead of the text, so this format needs a call of its
      // own.
      if (strcmp(szFormat, "%-*s|") == 0)
        EXPECT_EQ(Dos(szFormat, 32, sz), Host(szFormat, 32, sz));
      else
        EXPECT_EQ(Dos(szFormat, sz), Host(szFormat, sz));
    }
  }
  EXPECT_EQ(Dos("[%c] %d%%", 0x82, 5), Host("[%c] %d%%", 0x82, 5));
  // A text that does not fit is cut, and the whole length returned.
  char rgchDos[8];
  // Dos would not do here: it expects the returned length to equal that of the stored text.
  auto Kurz = [&](const char *szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
    int n = FormatiereListe(rgchDos, sizeof rgchDos, szFormat, args);
    va_end(args);
    return n;
  };
  EXPECT_EQ(Kurz("%s", "abcdefghij"), 10);
  EXPECT_STREQ(rgchDos, "abcdefg");
}

// The report's average: every file length over every word count that a run
// can give prints as the host prints it, ties at the seventh digit included.
TEST(DosFormatiere, AverageOfTheReportAsTheCLibraryPrintsIt) {
  std::mt19937 zufall(20480);
  for (int i = 0; i < 200000; ++i) {
    // The added 1 keeps the divisor from being zero.
    int32_t lWoerter = static_cast<int32_t>(zufall() % (i % 3 == 0 ? 200u : 5000000u)) + 1;
    int32_t lLaenge = 4269 + static_cast<int32_t>(zufall() % 50000000u);
    // For example 4269 / 128 = 33.3515625, exactly halfway at six places; the even digit stays and
    // 33.351562 is printed.
    if (i % 5 == 0)
      lWoerter = 1 << (zufall() % 12);  // exact binary fractions: ties
    double d = AusBits(TeileDouble(DoubleAusGanzzahl(lLaenge), DoubleAusGanzzahl(lWoerter)));
    // The quotient is checked before it is printed, so a failure in the next line lies in the
    // formatting alone.
    ASSERT_EQ(Bits(d), Bits(static_cast<double>(lLaenge) / lWoerter)) << lLaenge << "/" << lWoerter;
    ASSERT_EQ(Dos("%f", d), Host("%f", d)) << lLaenge << "/" << lWoerter;
  }
}

TEST(DosFormatiere, AnyDoubleDividesAndPrintsAsTheHost) {
  std::mt19937_64 zufall(437);
  // The last three are the smallest subnormal, the smallest normal and the largest double; the
  // pairs also reach 0 / 0, division by zero, overflow and underflow.
  const double besondere[] = {0.0,
                              -0.0,
                              1.0,
                              0.5,
                              2.5,
                              0.125,
                              1e300,
                              1e-300,
                              4.9e-324,
                              2.2250738585072014e-308,
                              1.7976931348623157e308};
  for (double a : besondere)
    for (double b : besondere) {
      SCOPED_TRACE(std::to_string(a) + " / " + std::to_string(b));
      double q = a / b;
      uint64_t n = TeileDouble(Bits(a), Bits(b));
      // Only a NaN differs from itself. Its sign and payload may differ from the host's, so just
      // being a NaN is asked for.
      if (q != q)
        EXPECT_NE(AusBits(n), AusBits(n));
      else
        EXPECT_EQ(n, Bits(q));
    }
  for (int i = 0; i < 100000; ++i) {
    double a = AusBits(zufall());
    double b = AusBits(zufall());
    if (a != a || b != b)
      continue;
    double q = a / b;
    uint64_t n = TeileDouble(Bits(a), Bits(b));
    if (q == q) {
      ASSERT_EQ(n, Bits(q)) << a << " / " << b;
    }
    // The bound keeps all six fields within the 512 bytes of the helpers; the largest double alone
    // takes 316 characters with %f.
    if (q == q && q < 1e30 && q > -1e30) {
      ASSERT_EQ(Dos("%f|%.0f|%.10f|%12.3f|%-12.2f|%+f", q, q, q, q, q, q),
                Host("%f|%.0f|%.10f|%12.3f|%-12.2f|%+f", q, q, q, q, q, q));
    }
  }
  EXPECT_EQ(Dos("%f %f", 1e300, -1.0 / 0.0), Host("%f %f", 1e300, -1.0 / 0.0));
  // Zero returns before the normalising loop, which would never end on it; the smallest int has a
  // magnitude that only the 64-bit negation can hold.
  for (int32_t n : {0, 1, -1, 7, 4268, 2147483647, -2147483647 - 1, 16777217, 123456789})
    EXPECT_EQ(DoubleAusGanzzahl(n), Bits(static_cast<double>(n))) << n;
}

}  // namespace
