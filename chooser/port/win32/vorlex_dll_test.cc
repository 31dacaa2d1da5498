// vorlex.dll as a program that loads it meets it on Windows: the entry
// points by name and by ordinal and nothing else, their answers to what
// they do not handle with WM_COMMAND packed the 32-bit way, and several
// calls of VORLEX in one process, each starting afresh although the
// library's state lives on between them; on 32-bit Windows, VORLEX called
// the way the word processor's macro calls it, with the stack checked after
// the call. A second thread works each dialog with the messages Windows
// sends for the user's clicks.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "dialogwindow.h"
#include "vorlexport.h"

namespace {

typedef int(WINAPI *VORLEXPROC)(LPSTR lpTemplate);
typedef INT_PTR(CALLBACK *FNNEWPROC)(HWND, UINT, WPARAM, LPARAM);
typedef int(WINAPI *WEPPROC)(int bSystemExit);

constexpr int idTemplates = 1001;
constexpr int idCategories = 1002;

int cFailures = 0;

void Check(bool f, const char *szWhat) {
  if (!f) {
    fprintf(stderr, "FAIL: %s\n", szWhat);
    cFailures++;
  }
}

enum Kind { kSelect, kDoubleClick, kOk, kCancel, kLook };

struct Step {
  Kind nKind;
  int nControl;
  int nIndex;
};

Step Select(int nControl, int nIndex) {
  return {kSelect, nControl, nIndex};
}
Step DoubleClick(int nControl, int nIndex) {
  return {kDoubleClick, nControl, nIndex};
}
Step LookAt(int nControl) {
  return {kLook, nControl, 0};
}
const Step Ok{kOk, 0, 0};

struct Look {
  std::vector<std::string> items;
  LRESULT lSelection;
};

struct Play {
  const std::vector<Step> *pSteps;
  DWORD idThread;  // the thread that runs the dialog
  std::vector<Look> looks;
  bool fShownAfterSteps;  // the dialog still counted as shown after the last step
};

void Command(HWND hDlg, int nControl, WORD wNotification) {
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nControl, wNotification),
               reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nControl)));
}

DWORD WINAPI PlaySteps(LPVOID pv) {
  Play *pPlay = static_cast<Play *>(pv);
  HWND hDlg = nullptr;
  for (int i = 0; i < 2000 && !hDlg; i++) {
    EnumThreadWindows(pPlay->idThread, TakeDialog, reinterpret_cast<LPARAM>(&hDlg));
    if (!hDlg)
      Sleep(10);
  }
  if (!hDlg)
    return 0;
  for (const Step &step : *pPlay->pSteps) {
    if (!IsDialogShown(hDlg))
      return 0;
    HWND hList = GetDlgItem(hDlg, step.nControl);
    switch (step.nKind) {
      case kSelect:
      case kDoubleClick:
        SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(step.nIndex), 0);
        Command(hDlg, step.nControl, LBN_SELCHANGE);
        if (step.nKind == kDoubleClick)
          Command(hDlg, step.nControl, LBN_DBLCLK);
        break;
      case kOk:
        Command(hDlg, IDOK, BN_CLICKED);
        break;
      case kCancel:
        Command(hDlg, IDCANCEL, BN_CLICKED);
        break;
      case kLook: {
        Look look{{}, SendMessageA(hList, LB_GETCURSEL, 0, 0)};
        LRESULT cItems = SendMessageA(hList, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < cItems; i++) {
          char szItem[256];
          SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szItem));
          look.items.push_back(szItem);
        }
        pPlay->looks.push_back(look);
        break;
      }
    }
  }
  // A dialog still open after the last step is cancelled. One that a step
  // has ended must not count as open, although its window is still there
  // until the modal loop comes round: a Cancel then would replace its result.
  pPlay->fShownAfterSteps = IsDialogShown(hDlg);
  if (pPlay->fShownAfterSteps)
    Command(hDlg, IDCANCEL, BN_CLICKED);
  return 0;
}

struct Outcome {
  int nResult;
  std::string sBuffer;
  std::vector<Look> looks;
  bool fShownAfterSteps;
};

// Calls pfnVorlex(rgchBuffer) while a second thread works the dialog.
// pfnCall, where given, makes the call in its own way.
typedef int (*CALLPROC)(VORLEXPROC pfnVorlex, char *rgchBuffer);

Outcome Run(VORLEXPROC pfnVorlex, const std::vector<Step> &steps, CALLPROC pfnCall = nullptr) {
  Play play{&steps, GetCurrentThreadId(), {}, false};
  HANDLE hThread = CreateThread(nullptr, 0, PlaySteps, &play, 0, nullptr);
  char rgchBuffer[201];
  snprintf(rgchBuffer, sizeof rgchBuffer, "left over from before");
  int nResult = pfnCall ? pfnCall(pfnVorlex, rgchBuffer) : pfnVorlex(rgchBuffer);
  WaitForSingleObject(hThread, INFINITE);
  CloseHandle(hThread);
  return Outcome{nResult, rgchBuffer, play.looks, play.fShownAfterSteps};
}

#if defined(__i386__)
// The word processor's macro declares VORLEX as a Pascal function of one far
// string, which is stdcall on 32-bit Windows: it pushes the pointer, calls,
// and counts on the callee to take the argument off the stack. A cdecl
// export would return with the 4 bytes still there and the macro's stack
// would be off by 4 after every call.
typedef int(__stdcall *MACROPROC)(char *psz);

long cbLeftByLastCall;  // argument bytes the last CallAsMacro found left

// Calls pfn(psz) exactly as a caller of a stdcall function does, with no
// stack adjustment after the call, and notes in cbLeftByLastCall how many
// bytes the callee left on the stack; the stack is set right afterwards
// either way.
int CallAsMacro(MACROPROC pfn, char *psz) {
  int nResult;
  long cbLeft;
  __asm__ volatile(
      "movl %%esp, %%edi\n\t"
      "pushl %[psz]\n\t"
      "call *%[pfn]\n\t"
      "movl %%edi, %%ecx\n\t"
      "subl %%esp, %%ecx\n\t"
      "movl %%edi, %%esp\n\t"
      : "=a"(nResult), "=c"(cbLeft)
      : [pfn] "S"(pfn), [psz] "b"(psz)
      : "edx", "edi", "memory", "cc");
  cbLeftByLastCall = cbLeft;
  return nResult;
}

int CallVorlexAsMacro(VORLEXPROC pfnVorlex, char *rgchBuffer) {
  return CallAsMacro(reinterpret_cast<MACROPROC>(pfnVorlex), rgchBuffer);
}

// What the stack check tells apart: a function that takes its argument off
// the stack and one that leaves it to the caller.
int __stdcall LengthStdcall(char *psz) {
  return static_cast<int>(strlen(psz));
}
extern "C" int __cdecl LengthCdecl(char *psz) {
  return static_cast<int>(strlen(psz));
}

// VORLEX bound by name and by ordinal and called the macro's way chooses
// its template and leaves the stack as it found it.
void CheckCalledAsMacro(HMODULE hLibrary) {
  char szProbe[] = "Vorlage";
  Check(CallAsMacro(LengthStdcall, szProbe) == 7 && cbLeftByLastCall == 0,
        "the stack check finds a stdcall function balanced");
  Check(
      CallAsMacro(reinterpret_cast<MACROPROC>(LengthCdecl), szProbe) == 7 && cbLeftByLastCall == 4,
      "the stack check finds the argument a cdecl function leaves");

  struct Binding {
    const char *szWhat;
    LPCSTR szProc;
  };
  const Binding rgBinding[] = {{"VORLEX by name", "VORLEX"},
                               {"VORLEX by ordinal 1", MAKEINTRESOURCEA(1)}};
  for (const Binding &b : rgBinding) {
    MACROPROC pfn = reinterpret_cast<MACROPROC>(
        reinterpret_cast<void (*)()>(GetProcAddress(hLibrary, b.szProc)));
    Check(pfn != nullptr, b.szWhat);
    if (!pfn)
      continue;
    cbLeftByLastCall = -1;
    Outcome outcome =
        Run(reinterpret_cast<VORLEXPROC>(pfn),
            {Select(idCategories, 1), DoubleClick(idTemplates, 0)}, CallVorlexAsMacro);
    char szWhat[128];
    snprintf(szWhat, sizeof szWhat, "%s, called as the macro does, chooses MONAT.DOT", b.szWhat);
    Check(outcome.nResult == 1 && outcome.sBuffer == "MONAT.DOT", szWhat);
    snprintf(szWhat, sizeof szWhat, "%s leaves the macro's stack balanced (%ld bytes left)",
             b.szWhat, cbLeftByLastCall);
    Check(cbLeftByLastCall == 0, szWhat);
  }
}
#endif

void Write(const char *szName, const char *pData, DWORD cb) {
  HANDLE h = CreateFileA(szName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD cbWritten = 0;
  WriteFile(h, pData, cb, &cbWritten, nullptr);
  CloseHandle(h);
  Check(cbWritten == cb, szName);
}

void Write(const char *szName, const char *sz) {
  Write(szName, sz, static_cast<DWORD>(strlen(sz)));
}

// Two categories; of the first one's templates one exists on disk.
void WriteLibrary() {
  Write("TEMPLATE.LB", "Briefe  BRIEFE\r\nBerichte  BERICHT\r\n");
  Write("BRIEFE.LB", "Geschaeftsbrief  gbrief\r\nPrivatbrief  pbrief.dot\r\n");
  Write("BERICHT.LB", "Monatsbericht  MONAT\r\n");
  Write("PBRIEF.DOT", "");
  Write("MONAT.DOT", "");
}

void CheckExports(HMODULE hLibrary) {
  struct Export {
    const char *szName;
    WORD wOrdinal;
  };
  const Export rgExport[] = {{"VORLEX", 1}, {"FNNEW", 2}, {"WEP", 3}};
  for (const Export &e : rgExport) {
    FARPROC pfnByName = GetProcAddress(hLibrary, e.szName);
    Check(pfnByName != nullptr, e.szName);
    Check(pfnByName == GetProcAddress(hLibrary, MAKEINTRESOURCEA(e.wOrdinal)),
          "an export's ordinal names the same function as its name");
  }
  const char *rgszHidden[] = {"Vorlex",          "fnNew",     "LibMain",      "FillListBox",
                              "ExtractTemplate", "hInstance", "rgchTemplate", "DllMain"};
  for (const char *sz : rgszHidden) {
    Check(GetProcAddress(hLibrary, sz) == nullptr, sz);
  }
  Check(GetProcAddress(hLibrary, MAKEINTRESOURCEA(4)) == nullptr, "no export behind ordinal 3");

  WEPPROC pfnWep =
      reinterpret_cast<WEPPROC>(reinterpret_cast<void (*)()>(GetProcAddress(hLibrary, "WEP")));
  FNNEWPROC pfnFnNew =
      reinterpret_cast<FNNEWPROC>(reinterpret_cast<void (*)()>(GetProcAddress(hLibrary, "FNNEW")));
  if (!pfnWep || !pfnFnNew)
    return;
  Check(pfnWep(WEP_FREE_DLL) == 1, "WEP gives 1");
  // Messages the dialog does not handle go back unhandled; the notification
  // code is in the high word of wParam here.
  Check(pfnFnNew(nullptr, WM_SETREDRAW, 0, 0) == FALSE, "FNNEW leaves other messages");
  Check(pfnFnNew(nullptr, WM_COMMAND, 4711, 0) == FALSE, "FNNEW leaves other controls");
  Check(pfnFnNew(nullptr, WM_COMMAND, MAKEWPARAM(idCategories, LBN_DBLCLK), 0) == FALSE,
        "FNNEW leaves a double click on a category");
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: vorlex_dll_test VORLEX_DLL\n");
    return 2;
  }
  HMODULE hLibrary = LoadLibraryA(argv[1]);
  if (!hLibrary) {
    fprintf(stderr, "FAIL: cannot load %s (error %lu)\n", argv[1], GetLastError());
    return 1;
  }
  CheckExports(hLibrary);
  VORLEXPROC pfnVorlex = reinterpret_cast<VORLEXPROC>(
      reinterpret_cast<void (*)()>(GetProcAddress(hLibrary, "VORLEX")));
  if (!pfnVorlex)
    return 1;

  char szDir[MAX_PATH];
  GetTempPathA(sizeof szDir, szDir);
  snprintf(szDir + strlen(szDir), sizeof szDir - strlen(szDir), "vorlex_dll_test.%lu",
           GetCurrentProcessId());
  CreateDirectoryA(szDir, nullptr);
  Check(SetCurrentDirectoryA(szDir) != 0, "a scratch directory");
  WriteLibrary();

  // Loaded once more, the library is the same one and keeps working.
  HMODULE hAgain = LoadLibraryA(argv[1]);
  Check(hAgain == hLibrary, "a second load gives the same module");

  Outcome first = Run(pfnVorlex, {Select(idCategories, 0), Select(idTemplates, 1), Ok});
  Check(first.nResult == 1 && first.sBuffer == "pbrief.DOT", "the first call chooses pbrief.DOT");
  Check(!first.fShownAfterSteps, "a dialog ended by OK no longer counts as shown");

  // The next call starts with an empty template list and working text,
  // whatever the last one left in the library.
  Outcome second = Run(pfnVorlex, {LookAt(idTemplates), Ok});
  Check(second.looks.size() == 1 && second.looks[0].items.empty(),
        "a second call starts with an empty template list");
  Check(second.nResult == 2 && second.sBuffer == ".DOT",
        "a second call's OK tests .DOT, and Cancel gives it back");
  Check(second.fShownAfterSteps, "a dialog whose OK stays counts as shown");

  Outcome third = Run(pfnVorlex, {Select(idCategories, 1), DoubleClick(idTemplates, 0)});
  Check(third.nResult == 1 && third.sBuffer == "MONAT.DOT", "a third call chooses MONAT.DOT");
  Check(!third.fShownAfterSteps, "a dialog ended by a double click no longer counts as shown");

  // Another category after a template: its lines with none selected, and
  // OK no longer takes the template.
  Outcome fourth = Run(pfnVorlex, {Select(idCategories, 0), Select(idTemplates, 1),
                                   Select(idCategories, 1), LookAt(idTemplates), Ok});
  Check(fourth.looks.size() == 1 &&
            fourth.looks[0].items == std::vector<std::string>{"Monatsbericht  MONAT"} &&
            fourth.looks[0].lSelection == LB_ERR,
        "another category shows its templates with none selected");
  Check(fourth.nResult == 2 && fourth.sBuffer == ".DOT", "OK after another category stays");

#if defined(__i386__)
  CheckCalledAsMacro(hLibrary);
#endif

  FreeLibrary(hAgain);
  FreeLibrary(hLibrary);
  const char *rgszFiles[] = {"TEMPLATE.LB", "BRIEFE.LB", "BERICHT.LB", "PBRIEF.DOT", "MONAT.DOT"};
  for (const char *sz : rgszFiles) DeleteFileA(sz);
  SetCurrentDirectoryA("..");
  RemoveDirectoryA(szDir);

  if (cFailures == 0)
    printf("vorlex.dll: exports and repeated calls as expected\n");
  return cFailures == 0 ? 0 : 1;
}
