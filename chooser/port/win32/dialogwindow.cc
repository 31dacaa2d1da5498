/*
 * Picks a dialog out of enumerated windows by visibility and class name, and later rechecks its
 * handle.
 */
#include "dialogwindow.h"

#include <string.h>

BOOL CALLBACK TakeDialog(HWND hwnd, LPARAM lParam) {
  // A longer class name arrives cut to 15 characters, which still cannot equal "#32770".
  char szClass[16];
  if (IsWindowVisible(hwnd) && GetClassNameA(hwnd, szClass, sizeof szClass) &&
      strcmp(szClass, "#32770") == 0) {
    *reinterpret_cast<HWND *>(lParam) = hwnd;
    return FALSE;
  }
  return TRUE;
}

bool IsDialogShown(HWND hDlg) {
  return IsWindow(hDlg) && IsWindowVisible(hDlg);
}
