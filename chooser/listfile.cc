#include "listfile.h"

#include <cstring>

namespace {

bool IsLineEnd(char ch) {
  return ch == '\r' || ch == '\n';
}

bool IsLetterOrDigit(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

}  // namespace

void SplitListItems(char *pData, unsigned cch, LISTITEMPROC pfnAddItem, void *pContext) {
  // An editor's end-of-file mark is not part of the last line; a 0x1A
  // anywhere else is text.
  if (cch != 0 && pData[cch - 1] == 0x1A)
    cch--;
  pData[cch] = 0;
  unsigned iStart = 0;
  for (unsigned i = 0; pData[iStart] != 0; i++) {
    if (!IsLineEnd(pData[i]) && pData[i] != 0)
      continue;
    char chEnd = pData[i];
    // A line longer than the list keeps is cut; the byte that stands at the
    // cut is put back like the line end, so the data stay intact.
    unsigned iCut = i - iStart > (unsigned)cchLineMax ? iStart + cchLineMax : i;
    char chCut = pData[iCut];
    pData[iCut] = 0;
    pfnAddItem(pData + iStart, pContext);
    pData[iCut] = chCut;
    if (chEnd == 0)
      break;
    // A run of line ends of any mix is one line end: empty lines give no
    // items, only a leading line end gives the one empty first item.
    while (IsLineEnd(pData[i])) i++;
    iStart = i;
  }
}

int LastWord(char *szString) {
  char *p = szString;
  while (*p != 0 && !(p[0] == ' ' && p[1] == ' ')) p++;
  while (*p == ' ') p++;
  char *q = p;
  while (IsLetterOrDigit(*q)) q++;
  *q = 0;
  memmove(szString, p, (size_t)(q - p) + 1);
  return (int)(q - p);
}

void AppendExtension(char *szName, const char *szExtension) {
  if (strlen(szName) + strlen(szExtension) > (size_t)cchLineMax)
    szName[0] = 0;
  strcat(szName, szExtension);
}
