// Console seam for Windows. On a console the code page 437 text is written
// as Unicode, so umlauts read right whatever code page the console is set
// to; redirected to a file or a pipe it stays code page 437 bytes, as a DOS
// program's output did. The one-key prompt reads from the console the way
// DOS getche did.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "konsole.h"

namespace {

constexpr UINT kCodepage437 = 437;

// 1 when standard output is a console window rather than a file or pipe.
int AufKonsole() {
  DWORD dwModus;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &dwModus) ? 1 : 0;
}

// Writes text of the given code page to the console as UTF-16.
void SchreibeUnicode(UINT nCodepage, const char *pText, int cch) {
  HANDLE hAusgabe = GetStdHandle(STD_OUTPUT_HANDLE);
  while (cch > 0) {
    int n = cch < 512 ? cch : 512;
    WCHAR rgwch[512];
    int cwch = MultiByteToWideChar(nCodepage, 0, pText, n, rgwch, 512);
    DWORD dwGeschrieben;
    if (cwch > 0)
      WriteConsoleW(hAusgabe, rgwch, static_cast<DWORD>(cwch), &dwGeschrieben, nullptr);
    pText += n;
    cch -= n;
  }
}

// Redirected output gets the program's bytes: no CR is added before a line
// feed, as the C library's text mode would.
void SchreibeBytes(const char *pText, size_t cch) {
  static int fBinaer = 0;
  if (!fBinaer) {
    fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
    fBinaer = 1;
  }
  fwrite(pText, 1, cch, stdout);
}

}  // namespace

void KonsoleSchreibe(const char *pText, int cch) {
  if (AufKonsole()) {
    SchreibeUnicode(kCodepage437, pText, cch);
    return;
  }
  SchreibeBytes(pText, static_cast<size_t>(cch));
}

void KonsoleSchreibeHost(const char *szText) {
  if (AufKonsole()) {
    // A path as typed came in the ANSI code page of the command line.
    SchreibeUnicode(CP_ACP, szText, static_cast<int>(strlen(szText)));
    return;
  }
  SchreibeBytes(szText, strlen(szText));
}

void KonsoleLeere() {
  fflush(stdout);
}

int KonsoleLiesTaste() {
  fflush(stdout);
  DWORD dwModus;
  if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &dwModus)) {
    // One key press, shown as it is typed, without waiting for Enter.
    int ch = _getche();
    return ch == EOF ? -1 : ch & 0xFF;
  }
  // From a file or a pipe one byte, as it is: no text-mode reading, which
  // would take a Ctrl-Z for the end.
  unsigned char ch = 0;
  DWORD dwGelesen = 0;
  if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), &ch, 1, &dwGelesen, nullptr) || dwGelesen != 1)
    return -1;
  // Nobody else shows a key that came from a file or a pipe.
  KonsoleSchreibe(reinterpret_cast<const char *>(&ch), 1);
  fflush(stdout);
  return ch;
}

namespace {

// Volume and file index of an open handle: together they name a file.
bool HoleDateiKennung(HANDLE h, BY_HANDLE_FILE_INFORMATION *pInfo) {
  return h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, pInfo) != 0;
}

}  // namespace

int IstDieselbeDatei(FILE *fp, const char *szName) {
  BY_HANDLE_FILE_INFORMATION infoOffen;
  HANDLE hOffen = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(fp)));
  // Only a file on a disk loses what it held when it is written: a device
  // such as NUL may well be both.
  if (hOffen == INVALID_HANDLE_VALUE || GetFileType(hOffen) != FILE_TYPE_DISK ||
      !HoleDateiKennung(hOffen, &infoOffen))
    return 0;
  // No access asked for: only the file's identity is wanted.
  HANDLE h = CreateFileA(szName, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION infoName;
  bool fKennung = HoleDateiKennung(h, &infoName);
  if (h != INVALID_HANDLE_VALUE)
    CloseHandle(h);
  if (!fKennung)
    return 0;
  return infoOffen.dwVolumeSerialNumber == infoName.dwVolumeSerialNumber &&
                 infoOffen.nFileIndexHigh == infoName.nFileIndexHigh &&
                 infoOffen.nFileIndexLow == infoName.nFileIndexLow
             ? 1
             : 0;
}

int DateiExistiert(const char *szName) {
  return GetFileAttributesA(szName) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int IstVerzeichnis(const char *szName) {
  DWORD dwAttribute = GetFileAttributesA(szName);
  return dwAttribute != INVALID_FILE_ATTRIBUTES && (dwAttribute & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

void HoleOrtszeit(Ortszeit *pZeit) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  pZeit->nTag = st.wDay;
  pZeit->nMonat = st.wMonth;
  pZeit->nJahr = st.wYear;
  pZeit->nStunde = st.wHour;
  pZeit->nMinute = st.wMinute;
}
