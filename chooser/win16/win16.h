// Our own stand-in for the parts of 16-bit Windows KERNEL and USER that the
// template chooser calls, so that the chooser builds and runs on Linux.
//
// The Windows names keep their Windows meaning. Everything that Windows does
// not have (module registration and the scripted user here, and the hooks
// for tests in win16_testing.h) carries the prefix Win16.
//
// Handles are pointers to opaque structures so that the compiler catches a
// window handle passed where a memory handle belongs. Message parameters are
// pointer-sized because LB_ADDSTRING and LB_GETTEXT carry addresses in lParam.
#ifndef VORLEX_WIN16_H_
#define VORLEX_WIN16_H_

#include <cstddef>  // NULL, as windows.h gives it
#include <cstdint>

#define WINAPI
#define CALLBACK

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef void *LPVOID;
typedef int HFILE;

typedef struct Win16Window *HWND;
typedef struct Win16Module *HINSTANCE;
typedef struct Win16Block *HGLOBAL;

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT;
typedef const RECT *LPCRECT;

#define FALSE 0
#define TRUE 1

#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | (((DWORD)((WORD)(b))) << 16)))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEINTRESOURCE(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))

// ---- KERNEL: files --------------------------------------------------------

#define HFILE_ERROR ((HFILE)-1)

#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_EXIST 0x4000

#define OFS_MAXPATHNAME 128

typedef struct tagOFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  WORD Reserved1;
  WORD Reserved2;
  char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;

HFILE WINAPI _lopen(LPCSTR lpPathName, int iReadWrite);
LONG WINAPI _llseek(HFILE hFile, LONG lOffset, int iOrigin);
UINT WINAPI _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes);
HFILE WINAPI _lclose(HFILE hFile);
HFILE WINAPI OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle);

// ---- KERNEL: global memory and strings ------------------------------------

#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, DWORD dwBytes);
LPVOID WINAPI GlobalLock(HGLOBAL hMem);
BOOL WINAPI GlobalUnlock(HGLOBAL hMem);
HGLOBAL WINAPI GlobalFree(HGLOBAL hMem);
LPSTR WINAPI lstrcpy(LPSTR lpString1, LPCSTR lpString2);

// ---- USER: windows, dialogs and list boxes --------------------------------

#define WM_SETREDRAW 0x000B
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111

#define IDOK 1
#define IDCANCEL 2

#define BN_CLICKED 0

#define LB_ADDSTRING 0x0180
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

#define LBS_NOTIFY 0x0001

#define WEP_FREE_DLL 0

typedef INT_PTR(CALLBACK *DLGPROC)(HWND, UINT, WPARAM, LPARAM);

HWND WINAPI GetActiveWindow(void);
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
LRESULT WINAPI SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                  LPARAM lParam);
BOOL WINAPI InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL bErase);
INT_PTR WINAPI DialogBox(HINSTANCE hInstance, LPCSTR lpTemplate, HWND hWndParent,
                         DLGPROC lpDialogFunc);
BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult);

// ---- Layer only -------------------------------------------------------------

// Registers a loaded library as a module with the text of its resource
// script, in which DialogBox looks up dialog statements by name. Returns 0
// when the module table is full.
HINSTANCE Win16LoadModule(const char *szModuleName, const char *szResourceScript);
void Win16FreeModule(HINSTANCE hModule);

// The scripted user. While a dialog runs, DialogBox calls the user procedure
// once a turn; it acts through the Win16User* calls below and returns FALSE
// when it has nothing more to do, and the user then clicks Cancel. A dialog
// that has not ended after WIN16_MAX_TURNS turns is ended with -1, so a
// dialog procedure that never ends its dialog cannot hang a test.
typedef BOOL (*WIN16USERPROC)(HWND hDlg, void *pContext);
#define WIN16_MAX_TURNS 10000
void Win16SetUser(WIN16USERPROC pfnUser, void *pContext);

// A click on item nIndex of a list box: the selection moves there and a list
// box with LBS_NOTIFY sends LBN_SELCHANGE to its dialog. The double click
// then also sends LBN_DBLCLK. FALSE when there is no such list box or item.
BOOL Win16UserClickItem(HWND hDlg, int nIDDlgItem, int nIndex);
BOOL Win16UserDoubleClickItem(HWND hDlg, int nIDDlgItem, int nIndex);
// A click on a push button: BN_CLICKED to the dialog. FALSE when there is no
// such button.
BOOL Win16UserClickButton(HWND hDlg, int nIDDlgItem);

#endif  // VORLEX_WIN16_H_
