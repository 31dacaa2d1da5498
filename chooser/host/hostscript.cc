#include "hostscript.h"

#include <cstring>

namespace {

// A decimal number 0..nMax made of digits only, the whole of sz up to chEnd.
bool ReadNumber(const char *sz, char chEnd, int nMax, int *pn, const char **ppEnd) {
  long l = 0;
  const char *p = sz;
  if (*p < '0' || *p > '9')
    return false;
  while (*p >= '0' && *p <= '9') {
    l = l * 10 + (*p - '0');
    if (l > nMax)
      return false;
    p++;
  }
  if (*p != chEnd)
    return false;
  *pn = (int)l;
  *ppEnd = p;
  return true;
}

bool ParseAction(const char *sz, HostAction *pAction) {
  *pAction = HostAction{kActionOk, 0, 0, sz};
  const char *pEnd = nullptr;
  if (strcmp(sz, "ok") == 0)
    return true;
  if (strcmp(sz, "cancel") == 0) {
    pAction->nKind = kActionCancel;
    return true;
  }
  if (strncmp(sz, "show:", 5) == 0) {
    pAction->nKind = kActionShow;
    return ReadNumber(sz + 5, 0, 65535, &pAction->nControl, &pEnd);
  }
  const char *szRest = nullptr;
  if (strncmp(sz, "select:", 7) == 0) {
    pAction->nKind = kActionSelect;
    szRest = sz + 7;
  } else if (strncmp(sz, "dblclk:", 7) == 0) {
    pAction->nKind = kActionDoubleClick;
    szRest = sz + 7;
  } else {
    return false;
  }
  return ReadNumber(szRest, ':', 65535, &pAction->nControl, &pEnd) &&
         ReadNumber(pEnd + 1, 0, 32767, &pAction->nIndex, &pEnd);
}

}  // namespace

bool ParseHostArgs(int argc, char **argv, HostScript *pScript, char *szError, size_t cchError) {
  if (argc < 2 || argv[1][0] == 0) {
    snprintf(szError, cchError,
             "usage: vorlex-host LIBRARY [select:ID:INDEX | dblclk:ID:INDEX | ok | cancel | "
             "show:ID]...");
    return false;
  }
  if (argc - 2 > cHostActionsMax) {
    snprintf(szError, cchError, "vorlex-host: more than %d actions", cHostActionsMax);
    return false;
  }
  pScript->szLibrary = argv[1];
  pScript->cActions = 0;
  for (int i = 2; i < argc; i++) {
    if (!ParseAction(argv[i], &pScript->rgAction[pScript->cActions])) {
      snprintf(szError, cchError, "vorlex-host: unknown action '%s'", argv[i]);
      return false;
    }
    pScript->cActions++;
  }
  return true;
}

void PrintListItems(FILE *pf, HWND hDlg, int nControl) {
  LRESULT cItems = SendDlgItemMessage(hDlg, nControl, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < cItems; i++) {
    char szItem[256];  // list items hold at most 200 characters
    LRESULT nLen = SendDlgItemMessage(hDlg, nControl, LB_GETTEXTLEN, (WPARAM)i, 0);
    if (nLen < 0 || nLen >= (LRESULT)sizeof szItem)
      continue;
    SendDlgItemMessage(hDlg, nControl, LB_GETTEXT, (WPARAM)i, (LPARAM)szItem);
    fprintf(pf, "%d[%ld]: %s\n", nControl, (long)i, szItem);
  }
}

void PrintHostResult(FILE *pf, int nResult, const char *szBuffer) {
  fprintf(pf, "result: %d\nbuffer: %s\n", nResult, szBuffer);
}
