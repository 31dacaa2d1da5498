// The chooser's list files: cutting arbitrary data into items and a line
// down to its name word. Items never hold a line end or more than 200
// bytes; a name word is letters and digits only.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "listfile.h"

static void PruefeEintrag(const char *szItem, void *) {
  size_t n = strlen(szItem);
  if (n > static_cast<size_t>(cchLineMax))
    abort();
  if (strchr(szItem, '\r') != nullptr || strchr(szItem, '\n') != nullptr)
    abort();
  char rgchZeile[cchLineMax + 1];
  memcpy(rgchZeile, szItem, n + 1);
  int nWort = LastWord(rgchZeile);
  if (nWort < 0 || static_cast<size_t>(nWort) != strlen(rgchZeile))
    abort();
  for (int i = 0; i < nWort; ++i) {
    unsigned char ch = static_cast<unsigned char>(rgchZeile[i]);
    if (ch >= 0x80 || !isalnum(ch))
      abort();
  }
  AppendExtension(rgchZeile, ".DOT");
  if (strlen(rgchZeile) > static_cast<size_t>(cchLineMax))
    abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t cb) {
  // Only the low 16 bits of a file's length count.
  unsigned cch = static_cast<unsigned>(cb & 0xFFFF);
  std::vector<char> daten(pData, pData + cch);
  daten.push_back(0x55);  // the room for the terminator
  SplitListItems(daten.data(), cch, PruefeEintrag, nullptr);
  return 0;
}
