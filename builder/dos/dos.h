// The one way into DOS: int 21h with the registers in memory. The program's
// data lie in one segment whose offsets may pass 64 KB (the start-up puts
// the 386 in big real mode); DOS takes a 16-bit segment and offset, which
// DosAdresse makes of any address of the data segment.
#ifndef QUILLO_DOS_DOS_H_
#define QUILLO_DOS_DOS_H_

#include <cstdint>

struct DosRegister {
  uint16_t ax, bx, cx, dx, si, di, ds, es;
  uint16_t flags;  // after the call; bit 0 is the carry, set on an error
};

extern "C" {
void DosInt21(DosRegister *pRegister);
extern uint16_t nDosDatenSegment;  // the segment of the program's data
}

inline constexpr uint16_t kCarry = 1;

// Segment and offset of an address in the data segment; the offset below 16.
inline void DosAdresse(const void *p, uint16_t *pSegment, uint16_t *pOffset) {
  uint32_t l = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
  *pSegment = static_cast<uint16_t>(nDosDatenSegment + (l >> 4));
  *pOffset = static_cast<uint16_t>(l & 15);
}

// Calls int 21h with AX and a buffer or name in DS:DX; the rest as given.
// Returns true when DOS reports no error.
inline bool DosRufe(DosRegister *pRegister) {
  DosInt21(pRegister);
  return (pRegister->flags & kCarry) == 0;
}
inline void DosZeigerInDsDx(DosRegister *pRegister, const void *p) {
  DosAdresse(p, &pRegister->ds, &pRegister->dx);
}

#endif  // QUILLO_DOS_DOS_H_
