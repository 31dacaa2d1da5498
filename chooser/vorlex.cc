// Vorlex: a two-level template chooser in place of the word processor's
// File New dialog. The categories come from TEMPLATE.LB, the templates of a
// category from that category's list file; the chosen template's file name
// goes back to the caller.
//
// All state lies in the library's one data segment and exists once for all
// callers; one chooser is open at a time.
#include "listfile.h"
#include "vorlexport.h"

namespace {

// Control ids of the dialog GET_TEMPLATE in vorlex.rc.
constexpr int idTemplateList = 1001;
constexpr int idCategoryList = 1002;

constexpr int cchText = cchLineMax + 1;

void AddListItem(const char *szItem, void *pContext) {
  // A line the list box has no room for is left out; the rest still shows.
  SendMessage(static_cast<HWND>(pContext), LB_ADDSTRING, 0, (LPARAM)szItem);
}

}  // namespace

extern "C" {

HINSTANCE hInstance;
char rgchTemplate[cchText];
char rgchBuffer[cchText];

// Empties list box nControl of dialog hwnd and fills it with the lines of
// the list file szFileName. FALSE when the file cannot be opened or read or
// no memory can be had for it; the list box is then empty.
BOOL WINAPI FillListBox(HWND hwnd, int nControl, LPCSTR szFileName) {
  HWND hCtl = GetDlgItem(hwnd, nControl);
  // Emptied before the file is tried, so an unreadable file shows as an
  // empty list and not as the previous category's templates.
  SendMessage(hCtl, LB_RESETCONTENT, 0, 0);
  InvalidateRect(hCtl, NULL, TRUE);

  OFSTRUCT rgbOpen;
  HFILE hFile = _lopen(szFileName, OF_READ);
  if (hFile == HFILE_ERROR)
    hFile = OpenFile(szFileName, &rgbOpen, OF_READ);
  if (hFile == HFILE_ERROR)
    return FALSE;

  LONG lcch = _llseek(hFile, 0, 2);
  if (lcch == HFILE_ERROR || _llseek(hFile, 0, 0) != 0) {
    _lclose(hFile);
    return FALSE;
  }
  // One block of at most 64 KB: a longer file is read as far as it fits.
  // Taking only the low 16 bits of the length would turn a file of 64 KB
  // into an empty list and a longer one into a few stray lines.
  UINT cch = lcch > 65535 ? 65535 : (UINT)lcch;

  HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE, (DWORD)cch + 1);
  if (!hData) {
    _lclose(hFile);
    return FALSE;
  }
  LPSTR lpData = (LPSTR)GlobalLock(hData);
  if (!lpData) {
    _lclose(hFile);
    GlobalFree(hData);
    return FALSE;
  }
  UINT cchRead = _lread(hFile, lpData, cch);
  _lclose(hFile);
  if (cchRead == (UINT)HFILE_ERROR) {
    GlobalUnlock(hData);
    GlobalFree(hData);
    return FALSE;
  }

  SendMessage(hCtl, WM_SETREDRAW, FALSE, 0);
  // A short read leaves the rest of the block undefined: the file holds
  // only what was read.
  SplitListItems(lpData, cchRead, AddListItem, hCtl);
  SendMessage(hCtl, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hCtl, NULL, TRUE);

  GlobalUnlock(hData);
  GlobalFree(hData);
  return TRUE;
}

// Turns the template line in rgchTemplate into the template's file name and
// tells whether the file search finds that file. rgchTemplate keeps the
// tested name either way.
BOOL WINAPI ExtractTemplate(void) {
  OFSTRUCT rgbOpen;
  LastWord(rgchTemplate);
  AppendExtension(rgchTemplate, ".DOT");
  return OpenFile(rgchTemplate, &rgbOpen, OF_EXIST) != HFILE_ERROR;
}

}  // extern "C"

namespace {

// Copies the selected line of list nControl into szLine, or leaves szLine
// as it was when no line can be read or it is too long for the buffer.
void GetSelectedLine(HWND hwnd, int nControl, LPSTR szLine) {
  LRESULT lSel = SendDlgItemMessage(hwnd, nControl, LB_GETCURSEL, 0, 0);
  LRESULT nLen = SendDlgItemMessage(hwnd, nControl, LB_GETTEXTLEN, (WPARAM)lSel, 0);
  if (nLen >= 0 && nLen < cchText) {
    SendDlgItemMessage(hwnd, nControl, LB_GETTEXT, (WPARAM)lSel, (LPARAM)szLine);
  }
}

void TakeTemplateLine(HWND hwnd) {
  rgchTemplate[0] = 0;
  GetSelectedLine(hwnd, idTemplateList, rgchTemplate);
}

void TakeCategoryLine(HWND hwnd) {
  // Without a readable line rgchBuffer keeps its last content, a list-file
  // name or nothing, which has no name word: the list file is then ".LB".
  GetSelectedLine(hwnd, idCategoryList, rgchBuffer);
  LastWord(rgchBuffer);
  AppendExtension(rgchBuffer, ".LB");
  // A category choice discards any template chosen before it.
  lstrcpy(rgchTemplate, rgchBuffer);
  FillListBox(hwnd, idTemplateList, rgchTemplate);
}

}  // namespace

extern "C" {

INT_PTR CALLBACK fnNew(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // A missing TEMPLATE.LB leaves the category list empty; the user can
      // still cancel.
      FillListBox(hwnd, idCategoryList, "TEMPLATE.LB");
      rgchTemplate[0] = 0;
      return TRUE;
    case WM_COMMAND:
      switch (GET_WM_COMMAND_ID(wParam, lParam)) {
        case IDOK:
          if (ExtractTemplate())
            EndDialog(hwnd, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(hwnd, 2);
          return TRUE;
        case idTemplateList:
          if (GET_WM_COMMAND_CMD(wParam, lParam) == LBN_SELCHANGE ||
              GET_WM_COMMAND_CMD(wParam, lParam) == LBN_DBLCLK) {
            TakeTemplateLine(hwnd);
            if (GET_WM_COMMAND_CMD(wParam, lParam) == LBN_DBLCLK && ExtractTemplate()) {
              EndDialog(hwnd, 1);
            }
          }
          return TRUE;
        case idCategoryList:
          if (GET_WM_COMMAND_CMD(wParam, lParam) != LBN_SELCHANGE)
            return FALSE;
          TakeCategoryLine(hwnd);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// The one entry point for the word processor's macro. lpTemplate is the
// caller's buffer of at least 201 bytes; it receives the dialog's working
// text whatever the result, and names a template only for result 1.
int WINAPI Vorlex(LPSTR lpTemplate) {
  rgchTemplate[0] = 0;
  lpTemplate[0] = 0;
  INT_PTR nResult = DialogBox(hInstance, "GET_TEMPLATE", GetActiveWindow(), fnNew);
  lstrcpy(lpTemplate, rgchTemplate);
  return (int)nResult;
}

int WINAPI LibMain(HINSTANCE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine) {
  (void)wDataSeg;
  (void)cbHeapSize;
  (void)lpszCmdLine;
  hInstance = hModule;
  return 1;
}

// Nothing to release at unload: the library holds no file or block between
// calls.
int WINAPI WEP(int bSystemExit) {
  (void)bSystemExit;
  return 1;
}

}  // extern "C"
