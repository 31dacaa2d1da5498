// vorlex-host on Windows: stands in for the word processor's macro. Loads
// vorlex.dll by path, binds VORLEX by its export name and calls it with a
// 201-byte buffer on the main thread. A second thread plays the user: it
// waits for the dialog to appear and carries out the actions of the command
// line on it, with real mouse clicks (SendInput) on list items and buttons,
// each one taken and handled by the dialog before the next. Where the
// desktop takes no input, or VORLEX_INPUT=messages is set, it sends the
// messages that Windows sends for those clicks instead. Like the user of the
// Linux host, it clicks Cancel when it has nothing more to do.
// VORLEX_HOLD_MS=N keeps the dialog open N ms after the last step.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "dialogwindow.h"
#include "hostscript.h"

namespace {

typedef int(WINAPI *VORLEXPROC)(LPSTR lpTemplate);

// How long the driver waits for the dialog, or for a click to be handled,
// before it gives up on the run.
constexpr DWORD cmsPatience = 20000;

const HostScript *pScript;
DWORD idMainThread;
HHOOK hHook;
volatile LONG cButtonUps;  // left-button releases the main thread has taken
volatile LONG fReturned;   // VORLEX has returned
bool fMessages;            // send the messages instead of real input
volatile LONG fStuck;      // the driver gave up: the run has failed

void GiveUp(const char *szWhat) {
  fprintf(stderr, "vorlex-host: %s\n", szWhat);
  InterlockedExchange(&fStuck, 1);
}

// Counts the releases of the left button as the dialog's loop takes them
// out of the queue; the click is handled by the time the loop next waits.
LRESULT CALLBACK CountButtonUps(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HC_ACTION && wParam == PM_REMOVE &&
      reinterpret_cast<const MSG *>(lParam)->message == WM_LBUTTONUP) {
    InterlockedIncrement(&cButtonUps);
  }
  return CallNextHookEx(hHook, nCode, wParam, lParam);
}

// This desktop takes no input: the messages from now on, and the user of the
// host should know.
void FallBackToMessages() {
  fprintf(stderr, "vorlex-host: the desktop takes no input; sending the clicks' messages\n");
  fMessages = true;
}

// Returns once the main thread has handled everything that reached it
// before, or at once when the dialog is gone.
void Settle(HWND hDlg) {
  DWORD_PTR dwIgnored;
  if (IsWindow(hDlg))
    SendMessageTimeoutA(hDlg, WM_NULL, 0, 0, SMTO_NORMAL, cmsPatience, &dwIgnored);
}

// The dialog of the main thread once it is shown and its modal loop runs;
// NULL when VORLEX returns without one.
HWND WaitForDialog() {
  for (DWORD cms = 0; cms < cmsPatience; cms += 10) {
    if (fReturned)
      return nullptr;
    HWND hDlg = nullptr;
    EnumThreadWindows(idMainThread, TakeDialog, reinterpret_cast<LPARAM>(&hDlg));
    if (hDlg) {
      Settle(hDlg);
      return hDlg;
    }
    Sleep(10);
  }
  GiveUp("no dialog appeared");
  return nullptr;
}

// Clicks the left button cClicks times at pt of hwnd's client area and waits
// until the main thread has handled every release. The pointer is moved
// there first and the buttons follow once it is there; every event carries
// the point as well.
// False when the desktop takes no input.
bool Click(HWND hDlg, HWND hwnd, POINT pt, int cClicks) {
  ClientToScreen(hwnd, &pt);
  SetForegroundWindow(hDlg);
  int cxScreen = GetSystemMetrics(SM_CXSCREEN);
  int cyScreen = GetSystemMetrics(SM_CYSCREEN);
  if (cxScreen < 2 || cyScreen < 2)
    return false;
  INPUT rgInput[5];
  memset(rgInput, 0, sizeof rgInput);
  UINT cInputs = static_cast<UINT>(2 * cClicks + 1);
  for (UINT i = 0; i < cInputs; i++) {
    rgInput[i].type = INPUT_MOUSE;
    rgInput[i].mi.dx = MulDiv(pt.x, 65535, cxScreen - 1);
    rgInput[i].mi.dy = MulDiv(pt.y, 65535, cyScreen - 1);
    rgInput[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    if (i > 0)
      rgInput[i].mi.dwFlags |= i % 2 == 1 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  }
  // The pointer first, and the buttons only once it is there: on a busy
  // machine the press can otherwise be taken where the pointer still was.
  if (SendInput(1, rgInput, sizeof(INPUT)) != 1)
    return false;
  for (DWORD cms = 0;; cms += 5) {
    POINT ptNow;
    if (GetCursorPos(&ptNow) && abs(ptNow.x - pt.x) <= 1 && abs(ptNow.y - pt.y) <= 1)
      break;
    if (cms >= cmsPatience) {
      GiveUp("the pointer did not reach the point to click");
      return true;
    }
    Sleep(5);
  }
  LONG cBefore = cButtonUps;
  if (SendInput(cInputs - 1, rgInput + 1, sizeof(INPUT)) != cInputs - 1)
    return false;
  for (DWORD cms = 0; cButtonUps - cBefore < cClicks; cms += 5) {
    if (fReturned)
      return true;
    if (cms >= cmsPatience) {
      GiveUp("a click was not taken by the dialog");
      return true;
    }
    Sleep(5);
  }
  Settle(hDlg);
  return true;
}

// A click, or a double click, on item nIndex of list nControl. The item is
// scrolled into view first, as the user would scroll to it; scrolling
// notifies nobody. False when there is no such list or item.
bool ClickItem(HWND hDlg, int nControl, int nIndex, int cClicks) {
  HWND hList = GetDlgItem(hDlg, nControl);
  if (!hList || nIndex >= SendMessageA(hList, LB_GETCOUNT, 0, 0))
    return false;
  WPARAM wIndex = static_cast<WPARAM>(nIndex);
  if (!fMessages) {
    SendMessageA(hList, LB_SETTOPINDEX, wIndex, 0);
    RECT rc;
    SendMessageA(hList, LB_GETITEMRECT, wIndex, reinterpret_cast<LPARAM>(&rc));
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (Click(hDlg, hList, pt, cClicks)) {
      if (!fReturned && IsWindow(hDlg) && SendMessageA(hList, LB_GETCURSEL, 0, 0) != nIndex)
        GiveUp("a click missed its list item");
      return true;
    }
    FallBackToMessages();
  }
  // What a list box with LBS_NOTIFY does on a click: it selects the item and
  // tells its dialog; the second click of a double click adds LBN_DBLCLK.
  LPARAM lList = reinterpret_cast<LPARAM>(hList);
  SendMessageA(hList, LB_SETCURSEL, wIndex, 0);
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nControl, LBN_SELCHANGE), lList);
  if (cClicks == 2 && IsWindow(hDlg))
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nControl, LBN_DBLCLK), lList);
  return true;
}

// A click on push button nControl. False when there is no such button.
bool ClickButton(HWND hDlg, int nControl) {
  HWND hButton = GetDlgItem(hDlg, nControl);
  if (!hButton)
    return false;
  if (!fMessages) {
    RECT rc;
    GetClientRect(hButton, &rc);
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (Click(hDlg, hButton, pt, 1))
      return true;
    FallBackToMessages();
  }
  // A button tells its dialog of a click with BN_CLICKED.
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nControl, BN_CLICKED),
               reinterpret_cast<LPARAM>(hButton));
  return true;
}

// With VORLEX_HOLD_MS=N the dialog stays as the steps left it for N more
// milliseconds, so that a picture can be taken of it; where it lies on the
// screen goes to stderr first.
void HoldForALook(HWND hDlg) {
  const char *szHold = getenv("VORLEX_HOLD_MS");
  if (!szHold)
    return;
  RECT rc;
  GetWindowRect(hDlg, &rc);
  fprintf(stderr, "vorlex-host: holding the dialog at %ldx%ld+%ld+%ld\n", rc.right - rc.left,
          rc.bottom - rc.top, rc.left, rc.top);
  fflush(stderr);
  Sleep(static_cast<DWORD>(strtoul(szHold, nullptr, 10)));
}

DWORD WINAPI PlayUser(LPVOID) {
  HWND hDlg = WaitForDialog();
  if (!hDlg) {
    // VORLEX has neither shown its dialog nor returned: nothing would end
    // the run.
    if (fStuck && !fReturned)
      ExitProcess(3);
    return 0;
  }
  for (int i = 0; i < pScript->cActions && !fStuck; i++) {
    // Steps left when the dialog has ended have nothing to act on. Ended is
    // hidden: the window itself outlives EndDialog until the modal loop
    // comes round.
    if (fReturned || !IsDialogShown(hDlg))
      return 0;
    const HostAction &action = pScript->rgAction[i];
    bool fDone = true;
    switch (action.nKind) {
      case kActionSelect:
        fDone = ClickItem(hDlg, action.nControl, action.nIndex, 1);
        break;
      case kActionDoubleClick:
        fDone = ClickItem(hDlg, action.nControl, action.nIndex, 2);
        break;
      case kActionOk:
        fDone = ClickButton(hDlg, IDOK);
        break;
      case kActionCancel:
        fDone = ClickButton(hDlg, IDCANCEL);
        break;
      case kActionShow:
        PrintListItems(stdout, hDlg, action.nControl);
        fflush(stdout);
        break;
    }
    if (!fDone)
      fprintf(stderr, "vorlex-host: %s: no such item or button\n", action.sz);
  }
  // Cancel on a dialog that OK has ended would be taken as well and would
  // make its result 2.
  if (fReturned || !IsDialogShown(hDlg))
    return 0;
  if (!fStuck)
    HoldForALook(hDlg);
  if (fStuck) {
    // The run has failed already; end the dialog without a user.
    PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  if (!ClickButton(hDlg, IDCANCEL)) {
    GiveUp("the dialog has no Cancel button");
    PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  // The same bytes as on Linux, LF line ends included, whether the output
  // goes to a console, a file or a pipe.
  _setmode(_fileno(stdout), _O_BINARY);
  static HostScript script;
  int nExit = 0;
  if (!TakeHostCommandLine(argc, argv, &script, &nExit))
    return nExit;
  HMODULE hLibrary = LoadLibraryA(script.szLibrary);
  if (!hLibrary) {
    fprintf(stderr, "vorlex-host: cannot load %s: error %lu\n", script.szLibrary, GetLastError());
    return 1;
  }
  VORLEXPROC pfnVorlex = reinterpret_cast<VORLEXPROC>(
      reinterpret_cast<void (*)()>(GetProcAddress(hLibrary, "VORLEX")));
  if (!pfnVorlex) {
    fprintf(stderr, "vorlex-host: %s exports no VORLEX\n", script.szLibrary);
    FreeLibrary(hLibrary);
    return 1;
  }
  const char *szInput = getenv("VORLEX_INPUT");
  fMessages = szInput != nullptr && strcmp(szInput, "messages") == 0;
  pScript = &script;
  idMainThread = GetCurrentThreadId();
  hHook = SetWindowsHookExA(WH_GETMESSAGE, CountButtonUps, nullptr, idMainThread);
  // Without the hook a click could not be followed to its end.
  if (!hHook && !fMessages)
    FallBackToMessages();
  HANDLE hUser = CreateThread(nullptr, 0, PlayUser, nullptr, 0, nullptr);
  if (!hUser) {
    fprintf(stderr, "vorlex-host: cannot start the user thread\n");
    return 1;
  }
  char rgchTemplate[201] = {};
  int nResult = pfnVorlex(rgchTemplate);
  InterlockedExchange(&fReturned, 1);
  WaitForSingleObject(hUser, INFINITE);
  CloseHandle(hUser);
  if (hHook)
    UnhookWindowsHookEx(hHook);
  fflush(stdout);
  PrintHostResult(stdout, nResult, rgchTemplate);
  FreeLibrary(hLibrary);
  return fStuck ? 3 : 0;
}
