// The DOS build's formatting and its one floating-point operation, in plain
// integer arithmetic: no 387 is needed. Host-independent, so that the host's
// tests hold them against the host's C library and its FPU.
#ifndef QUILLO_DOS_FORMATIERE_H_
#define QUILLO_DOS_FORMATIERE_H_

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// vsnprintf for the conversions the builder's texts use: d i u x X c s f %,
// the flags - 0 + and blank, a width and a precision (also as *), and the
// lengths hh h l ll z. %f is exact: the decimal rounding of the double's
// binary value, a tie to the even digit, as the host's C library prints it.
int FormatiereListe(char *pZiel, size_t cb, const char *szFormat, va_list args);

// IEEE 754 double precision, as bit patterns: a / b rounded to nearest, a
// tie to even; and the double of a 32-bit integer.
uint64_t TeileDouble(uint64_t a, uint64_t b);
uint64_t DoubleAusGanzzahl(int32_t n);

#endif  // QUILLO_DOS_FORMATIERE_H_
