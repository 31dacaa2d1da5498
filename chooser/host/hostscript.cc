/*
 * Turns the host's command line into a list of user actions and prints what the dialog and the
 * call give back. TakeHostCommandLine answers a lone --help or --version itself and hands
 * everything else to ParseHostArgs, which reads each argument through ParseAction and ReadNumber.
 * The script keeps pointers into argv instead of copies, so argv must outlive it. PrintListItems
 * needs a live dialog, while PrintHostResult only formats values it is given.
 */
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
    // Checked after every digit, so l is at most nMax before the next multiplication and cannot
    // overflow on a long argument. With nMax 65535, "65536" goes from 6553 to 65536 and is
    // refused.
    if (l > nMax)
      return false;
    p++;
  }
  // With chEnd 0 the number must end the string, so "0:1" fails as an index; with ':' a missing
  // index fails here.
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
  // The order matters: the first call leaves pEnd on the colon, and the second starts just behind
  // it. "select:1002:3" gives control 1002, then index 3.
  return ReadNumber(szRest, ':', 65535, &pAction->nControl, &pEnd) &&
         ReadNumber(pEnd + 1, 0, 32767, &pAction->nIndex, &pEnd);
}

// German without umlauts: the Windows host writes these bytes to a console
// of whatever code page.
const char szUsage[] =
    "Aufruf: vorlex-host BIBLIOTHEK [AKTION...]\n"
    "        vorlex-host --help | --version\n"
    "Ruft VORLEX der Vorlagenauswahl BIBLIOTHEK auf, wie es das Makro der\n"
    "Textverarbeitung tut, und spielt die Aktionen der Reihe nach im Dialog ab.\n"
    "Aktionen:\n"
    "  select:ID:INDEX  klickt auf Eintrag INDEX (ab 0) der Liste ID\n"
    "                   (1002 Kategorien, 1001 Vorlagen)\n"
    "  dblclk:ID:INDEX  doppelklickt auf diesen Eintrag\n"
    "  ok               klickt auf OK\n"
    "  cancel           klickt auf Abbrechen\n"
    "  show:ID          zeigt die Eintraege der Liste ID\n"
    "Bleibt der Dialog danach offen, klickt der Benutzer auf Abbrechen.\n";

// The chooser fills its list of categories from TEMPLATE.LB by the same
// file search; without it there is nothing to choose.
void WarnIfNoCategoryList() {
  OFSTRUCT of;
  if (OpenFile("TEMPLATE.LB", &of, OF_EXIST) == HFILE_ERROR) {
    fprintf(stderr,
            "vorlex-host: TEMPLATE.LB ist weder im aktuellen Verzeichnis noch im Suchpfad; "
            "die Liste der Kategorien bleibt leer\n");
  }
}

// A list box answers LB_GETTEXTLEN for an index it does not have with
// LB_ERR; any other control leaves the message to its default, which gives 0.
bool IsListBox(HWND hDlg, int nControl) {
  HWND hCtl = GetDlgItem(hDlg, nControl);
  return hCtl && SendMessage(hCtl, LB_GETTEXTLEN, (WPARAM)-1, 0) == LB_ERR;
}

}  // namespace

bool ParseHostArgs(int argc, char **argv, HostScript *pScript, char *szError, size_t cchError) {
  szError[0] = 0;
  if (argc < 2 || argv[1][0] == 0)
    return false;
  // --help or --version with further arguments also ends up here, since TakeHostCommandLine takes
  // them only alone.
  if (argv[1][0] == '-') {
    snprintf(szError, cchError, "unbekannte Option '%s'", argv[1]);
    return false;
  }
  // Tested before the loop, which writes to rgAction without a bound of its own; 256 actions still
  // fit.
  if (argc - 2 > cHostActionsMax) {
    snprintf(szError, cchError, "mehr als %d Aktionen", cHostActionsMax);
    return false;
  }
  pScript->szLibrary = argv[1];
  pScript->cActions = 0;
  for (int i = 2; i < argc; i++) {
    if (!ParseAction(argv[i], &pScript->rgAction[pScript->cActions])) {
      snprintf(szError, cchError, "unbekannte Aktion '%s'", argv[i]);
      return false;
    }
    // Counted only once parsed, so after a failure cActions covers just the good actions before
    // it.
    pScript->cActions++;
  }
  return true;
}

bool TakeHostCommandLine(int argc, char **argv, HostScript *pScript, int *pnExit) {
  *pnExit = 0;
  if (argc == 2 && strcmp(argv[1], "--help") == 0) {
    fputs(szUsage, stdout);
    return false;
  }
  if (argc == 2 && strcmp(argv[1], "--version") == 0) {
    printf("vorlex-host %s\n", QV_VERSION);
    return false;
  }
  char szError[256];
  if (!ParseHostArgs(argc, argv, pScript, szError, sizeof szError)) {
    if (szError[0])
      fprintf(stderr, "vorlex-host: %s\n", szError);
    fputs(szUsage, stderr);
    *pnExit = 2;
    return false;
  }
  // Reached only by a well-formed call; the warning does not stop the run.
  WarnIfNoCategoryList();
  return true;
}

void PrintListItems(FILE *pf, HWND hDlg, int nControl) {
  if (!IsListBox(hDlg, nControl)) {
    fprintf(stderr, "vorlex-host: der Dialog hat keine Liste %d\n", nControl);
    return;
  }
  LRESULT cItems = SendDlgItemMessage(hDlg, nControl, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < cItems; i++) {
    char szItem[256];  // list items hold at most 200 characters
    LRESULT nLen = SendDlgItemMessage(hDlg, nControl, LB_GETTEXTLEN, (WPARAM)i, 0);
    // Skips an item on LB_ERR, which is negative, or when text and terminating zero would not fit:
    // 255 characters pass, 256 do not. Later items keep their own index.
    if (nLen < 0 || nLen >= (LRESULT)sizeof szItem)
      continue;
    SendDlgItemMessage(hDlg, nControl, LB_GETTEXT, (WPARAM)i, (LPARAM)szItem);
    fprintf(pf, "%d[%ld]: %s\n", nControl, (long)i, szItem);
  }
}

// The buffer is printed whatever nResult is, so a cancelled run still shows what was left in it.
void PrintHostResult(FILE *pf, int nResult, const char *szBuffer) {
  fprintf(pf, "result: %d\nbuffer: %s\n", nResult, szBuffer);
}
