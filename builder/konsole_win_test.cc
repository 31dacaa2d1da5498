// The console seam on a real Windows console: text reaches the screen as
// the right characters whatever the console's code page, and the prompt
// takes one key from the console and shows it. The program makes a console
// of its own, writes and types into it, and reads the screen back.
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

#include "konsole.h"

namespace {

int cFehler = 0;

// Screen text as code points, readable in any log.
void DruckeZeichen(const wchar_t *wsz) {
  for (; *wsz; wsz++) fprintf(stderr, " U+%04X", static_cast<unsigned>(*wsz));
}

void Fehler(const char *szWas, const wchar_t *wszIst, const wchar_t *wszSoll) {
  fprintf(stderr, "FAIL: %s: the screen shows", szWas);
  DruckeZeichen(wszIst);
  fprintf(stderr, "\n  expected");
  DruckeZeichen(wszSoll);
  fprintf(stderr, "\n");
  cFehler++;
}

HANDLE hBildschirm;

// Clears the console and puts the cursor home.
void Leere() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(hBildschirm, &info);
  DWORD cZellen = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD dwGeschrieben;
  COORD ursprung = {0, 0};
  FillConsoleOutputCharacterW(hBildschirm, L' ', cZellen, ursprung, &dwGeschrieben);
  SetConsoleCursorPosition(hBildschirm, ursprung);
}

// The first cwch characters of the console's top line.
void LiesZeile(wchar_t *wsz, DWORD cwch) {
  DWORD dwGelesen = 0;
  COORD ursprung = {0, 0};
  ReadConsoleOutputCharacterW(hBildschirm, wsz, cwch, ursprung, &dwGelesen);
  wsz[dwGelesen] = 0;
}

void PruefeZeile(const char *szWas, const wchar_t *wszSoll) {
  wchar_t wsz[128];
  DWORD cwch = static_cast<DWORD>(wcslen(wszSoll));
  LiesZeile(wsz, cwch);
  if (wcscmp(wsz, wszSoll) != 0)
    Fehler(szWas, wsz, wszSoll);
}

// Puts one key press (down and up) into the console's input.
void Tippe(wchar_t wch, WORD wVirtuell) {
  INPUT_RECORD rgEreignis[2];
  memset(rgEreignis, 0, sizeof rgEreignis);
  for (int i = 0; i < 2; i++) {
    rgEreignis[i].EventType = KEY_EVENT;
    rgEreignis[i].Event.KeyEvent.bKeyDown = i == 0;
    rgEreignis[i].Event.KeyEvent.wRepeatCount = 1;
    rgEreignis[i].Event.KeyEvent.wVirtualKeyCode = wVirtuell;
    rgEreignis[i].Event.KeyEvent.uChar.UnicodeChar = wch;
  }
  DWORD dwGeschrieben;
  WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), rgEreignis, 2, &dwGeschrieben);
}

}  // namespace

int main() {
  // A console of this program's own, whatever it was started from.
  FreeConsole();
  if (!AllocConsole()) {
    fprintf(stderr, "FAIL: no console can be made (error %lu)\n", GetLastError());
    return 1;
  }
  hBildschirm = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE hTastatur =
      CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD dwModus;
  if (!GetConsoleMode(hBildschirm, &dwModus) || !GetConsoleMode(hTastatur, &dwModus)) {
    fprintf(stderr, "FAIL: the new console has no screen or no keyboard (error %lu)\n",
            GetLastError());
    return 1;
  }
  SetStdHandle(STD_OUTPUT_HANDLE, hBildschirm);
  SetStdHandle(STD_INPUT_HANDLE, hTastatur);

  // Code page 437 text: umlauts, sharp s, a box-drawing line.
  const char szText[] = "\x84\x94\x81\x8e\x99\x9a\xe1 \xc4\xc4 W\x94rterbuch";
  const wchar_t wszText[] =
      L"\x00e4\x00f6\x00fc\x00c4\x00d6\x00dc\x00df "
      L"\x2500\x2500 W\x00f6rterbuch";
  const UINT rgnCodepage[] = {437, 850, 1252, 65001};
  for (UINT nCodepage : rgnCodepage) {
    char szWas[64];
    snprintf(szWas, sizeof szWas, "text on a console in code page %u", nCodepage);
    if (!SetConsoleOutputCP(nCodepage)) {
      fprintf(stderr, "FAIL: %s: the console does not take the code page\n", szWas);
      cFehler++;
      continue;
    }
    Leere();
    KonsoleSchreibe(szText, static_cast<int>(strlen(szText)));
    PruefeZeile(szWas, wszText);
  }

  // One key answers the prompt and shows where the cursor stood.
  struct Taste {
    wchar_t wch;
    WORD wVirtuell;
    int nSoll;
    const wchar_t *wszBild;
  };
  const Taste rgTaste[] = {
      {L'j', 'J', 'j', L"? j"},
      {L'J', 'J', 'J', L"? J"},
      {L'n', 'N', 'n', L"? n"},
  };
  for (const Taste &taste : rgTaste) {
    Leere();
    KonsoleSchreibe("? ", 2);
    FlushConsoleInputBuffer(hTastatur);
    Tippe(taste.wch, taste.wVirtuell);
    int n = KonsoleLiesTaste();
    if (n != taste.nSoll) {
      fprintf(stderr, "FAIL: key '%lc' read as %d, expected %d\n", taste.wch, n, taste.nSoll);
      cFehler++;
    }
    PruefeZeile("the echo of a key", taste.wszBild);
  }

  FreeConsole();
  if (cFehler == 0)
    printf("console seam: text and keys as expected\n");
  return cFehler == 0 ? 0 : 1;
}
