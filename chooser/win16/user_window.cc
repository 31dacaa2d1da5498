// A headless window manager: one modal dialog at a time, built from a
// module's dialog statement, with list boxes that keep their items and a
// selection, push buttons, and a scripted user in place of mouse and keys.
//
// Nothing is drawn. Redraw switches and invalidations are accepted and
// checked for a valid window, so that calls on a wrong handle still fail.
#include <cstdio>
#include <cstring>

#include "win16.h"
#include "win16_internal.h"

namespace {

// What a 16-bit list box could hold: 64 KB of text in its own segment.
constexpr size_t cbListTextMax = 65536;
constexpr int cListItemsMax = 8192;

}  // namespace

struct Win16Window {
  BOOL fLive;
  BOOL fDialog;
  Win16ControlKind nKind;
  int nId;
  DWORD dwStyle;
  BOOL fRedraw;
  // List boxes only: where each item's text starts in rgchText.
  int cItems;
  int iSelection;
  size_t cbText;
  size_t rgibItem[cListItemsMax];
  char rgchText[cbListTextMax];
};

namespace {

// Slot 0 is the dialog, the others its controls.
Win16Window rgWindow[1 + cDialogControlsMax];

struct DialogRun {
  BOOL fOpen;
  BOOL fEnded;
  INT_PTR nResult;
  DLGPROC pfnDialog;
};
DialogRun run;

WIN16USERPROC pfnUserProc;
void *pUserContext;

BOOL IsLive(HWND hWnd) {
  return hWnd >= rgWindow && hWnd < rgWindow + (1 + cDialogControlsMax) && hWnd->fLive;
}

BOOL IsOpenDialog(HWND hDlg) {
  return run.fOpen && !run.fEnded && hDlg == &rgWindow[0];
}

void ResetList(Win16Window *pList) {
  pList->cItems = 0;
  pList->cbText = 0;
  pList->iSelection = LB_ERR;
}

LRESULT ListBoxMessage(Win16Window *pList, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // An index arrives as an unsigned WPARAM; -1 and other bad values all
  // end up out of range here.
  int iItem = wParam < (WPARAM)pList->cItems ? (int)wParam : LB_ERR;
  switch (uMsg) {
    case LB_RESETCONTENT:
      ResetList(pList);
      return 0;
    case LB_ADDSTRING: {
      const char *szText = (const char *)lParam;
      if (!szText)
        return LB_ERR;
      size_t cb = strlen(szText) + 1;
      if (pList->cItems == cListItemsMax || cb > cbListTextMax - pList->cbText)
        return LB_ERRSPACE;
      memcpy(pList->rgchText + pList->cbText, szText, cb);
      pList->rgibItem[pList->cItems] = pList->cbText;
      pList->cbText += cb;
      return pList->cItems++;
    }
    case LB_GETCOUNT:
      return pList->cItems;
    case LB_GETCURSEL:
      return pList->iSelection;
    case LB_SETCURSEL:
      pList->iSelection = iItem;
      return iItem;
    case LB_GETTEXTLEN:
      if (iItem == LB_ERR)
        return LB_ERR;
      return (LRESULT)strlen(pList->rgchText + pList->rgibItem[iItem]);
    case LB_GETTEXT: {
      if (iItem == LB_ERR || !lParam)
        return LB_ERR;
      const char *szItem = pList->rgchText + pList->rgibItem[iItem];
      strcpy((char *)lParam, szItem);
      return (LRESULT)strlen(szItem);
    }
    case WM_SETREDRAW:
      pList->fRedraw = wParam != 0;
      return 0;
    default:
      return 0;
  }
}

LRESULT NotifyDialog(HWND hCtl, WORD wCode) {
  return run.pfnDialog(&rgWindow[0], WM_COMMAND, (WPARAM)hCtl->nId,
                       MAKELPARAM(hCtl - rgWindow, wCode));
}

HWND ListItem(HWND hDlg, int nIDDlgItem, int nIndex) {
  HWND hCtl = IsOpenDialog(hDlg) ? GetDlgItem(hDlg, nIDDlgItem) : nullptr;
  if (!hCtl || hCtl->nKind != kControlListBox || nIndex < 0 || nIndex >= hCtl->cItems) {
    return nullptr;
  }
  return hCtl;
}

}  // namespace

HWND WINAPI GetActiveWindow(void) {
  return IsOpenDialog(&rgWindow[0]) ? &rgWindow[0] : nullptr;
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
  if (!IsLive(hDlg) || !hDlg->fDialog)
    return nullptr;
  for (int i = 1; i <= cDialogControlsMax; i++) {
    if (rgWindow[i].fLive && rgWindow[i].nId == nIDDlgItem)
      return &rgWindow[i];
  }
  return nullptr;
}

LRESULT WINAPI SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!IsLive(hWnd))
    return 0;
  if (hWnd->fDialog)
    return run.pfnDialog(hWnd, Msg, wParam, lParam);
  if (hWnd->nKind == kControlListBox)
    return ListBoxMessage(hWnd, Msg, wParam, lParam);
  if (Msg == WM_SETREDRAW)
    hWnd->fRedraw = wParam != 0;
  return 0;
}

LRESULT WINAPI SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                  LPARAM lParam) {
  HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
  return hCtl ? SendMessage(hCtl, Msg, wParam, lParam) : 0;
}

BOOL WINAPI InvalidateRect(HWND hWnd, LPCRECT, BOOL) {
  return IsLive(hWnd);
}

INT_PTR WINAPI DialogBox(HINSTANCE hInstance, LPCSTR lpTemplate, HWND, DLGPROC lpDialogFunc) {
  static Win16DialogTemplate dlgTemplate;
  if (run.fOpen || !lpDialogFunc)
    return -1;
  char szError[128];
  if (!Win16FindDialog(Win16ModuleScript(hInstance), lpTemplate, &dlgTemplate, szError,
                       sizeof szError)) {
    // A script that cannot be read is a fault of the build, not of the user:
    // say where it lies instead of leaving only the -1 of a missing dialog.
    if (szError[0])
      fprintf(stderr, "win16: resource script, %s\n", szError);
    return -1;
  }
  rgWindow[0].fLive = TRUE;
  rgWindow[0].fDialog = TRUE;
  rgWindow[0].fRedraw = TRUE;
  for (int i = 0; i < dlgTemplate.cControls; i++) {
    Win16Window &wnd = rgWindow[1 + i];
    const Win16Control &ctl = dlgTemplate.rgControl[i];
    wnd.fLive = TRUE;
    wnd.fDialog = FALSE;
    wnd.nKind = ctl.nKind;
    wnd.nId = ctl.nId;
    wnd.dwStyle = ctl.dwStyle;
    wnd.fRedraw = TRUE;
    ResetList(&wnd);
  }
  run = DialogRun{TRUE, FALSE, 0, lpDialogFunc};
  HWND hFocus = dlgTemplate.cControls > 0 ? &rgWindow[1] : nullptr;
  lpDialogFunc(&rgWindow[0], WM_INITDIALOG, (WPARAM)hFocus, 0);
  for (int nTurn = 0; !run.fEnded && nTurn < WIN16_MAX_TURNS; nTurn++) {
    BOOL fMore = pfnUserProc ? pfnUserProc(&rgWindow[0], pUserContext) : FALSE;
    // Out of actions, the user presses Escape: IDCANCEL, with or without a
    // Cancel button, as Windows sends it.
    if (!run.fEnded && !fMore)
      lpDialogFunc(&rgWindow[0], WM_COMMAND, IDCANCEL, 0);
  }
  INT_PTR nResult = run.fEnded ? run.nResult : -1;
  for (Win16Window &wnd : rgWindow) wnd.fLive = FALSE;
  run = DialogRun{};
  return nResult;
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
  if (!IsOpenDialog(hDlg))
    return FALSE;
  run.fEnded = TRUE;
  run.nResult = nResult;
  return TRUE;
}

void Win16SetUser(WIN16USERPROC pfnUser, void *pContext) {
  pfnUserProc = pfnUser;
  pUserContext = pContext;
}

BOOL Win16UserClickItem(HWND hDlg, int nIDDlgItem, int nIndex) {
  HWND hCtl = ListItem(hDlg, nIDDlgItem, nIndex);
  if (!hCtl)
    return FALSE;
  hCtl->iSelection = nIndex;
  if (hCtl->dwStyle & LBS_NOTIFY)
    NotifyDialog(hCtl, LBN_SELCHANGE);
  return TRUE;
}

BOOL Win16UserDoubleClickItem(HWND hDlg, int nIDDlgItem, int nIndex) {
  HWND hCtl = ListItem(hDlg, nIDDlgItem, nIndex);
  if (!hCtl)
    return FALSE;
  hCtl->iSelection = nIndex;
  if (hCtl->dwStyle & LBS_NOTIFY) {
    NotifyDialog(hCtl, LBN_SELCHANGE);
    // The first click may already have ended the dialog.
    if (IsOpenDialog(hDlg))
      NotifyDialog(hCtl, LBN_DBLCLK);
  }
  return TRUE;
}

BOOL Win16UserClickButton(HWND hDlg, int nIDDlgItem) {
  HWND hCtl = IsOpenDialog(hDlg) ? GetDlgItem(hDlg, nIDDlgItem) : nullptr;
  if (!hCtl || hCtl->nKind != kControlButton)
    return FALSE;
  NotifyDialog(hCtl, BN_CLICKED);
  return TRUE;
}
