// Console seam for POSIX hosts. Code page 437 text is shown as UTF-8 so that
// umlauts read correctly on today's terminals.
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "konsole.h"

namespace {

// Unicode code points of the code page 437 characters 0x80..0xFF.
constexpr unsigned short kCp437Oben[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Appends the UTF-8 form of one code page 437 byte; returns the bytes used.
int NachUtf8(unsigned char ch, char *pZiel) {
  if (ch < 0x80) {
    pZiel[0] = static_cast<char>(ch);
    return 1;
  }
  unsigned int u = kCp437Oben[ch - 0x80];
  if (u < 0x800) {
    pZiel[0] = static_cast<char>(0xC0 | (u >> 6));
    pZiel[1] = static_cast<char>(0x80 | (u & 0x3F));
    return 2;
  }
  pZiel[0] = static_cast<char>(0xE0 | (u >> 12));
  pZiel[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  pZiel[2] = static_cast<char>(0x80 | (u & 0x3F));
  return 3;
}

// Whether standard output is a terminal; asked at the first text. The
// builder runs in one thread.
int fTerminal = -1;

}  // namespace

void KonsoleSchreibe(const char *pText, int cch) {
  char rgchUtf8[1024];
  int n = 0;
  for (int i = 0; i < cch; ++i) {
    if (n > static_cast<int>(sizeof rgchUtf8) - 3) {
      fwrite(rgchUtf8, 1, static_cast<size_t>(n), stdout);
      n = 0;
    }
    n += NachUtf8(static_cast<unsigned char>(pText[i]), rgchUtf8 + n);
  }
  if (n > 0)
    fwrite(rgchUtf8, 1, static_cast<size_t>(n), stdout);
  // A progress line ends in CR, which a line-buffered terminal would hold
  // back. Files and pipes need no flush per line; the bytes are the same.
  if (fTerminal < 0)
    fTerminal = isatty(STDOUT_FILENO);
  if (fTerminal && cch > 0 && pText[cch - 1] == '\r')
    fflush(stdout);
}

void KonsoleSchreibeHost(const char *szText) {
  fputs(szText, stdout);
}

void KonsoleLeere() {
  fflush(stdout);
}

int KonsoleLiesTaste() {
  fflush(stdout);
  unsigned char ch = 0;
  if (isatty(STDIN_FILENO)) {
    // Out of line mode for this one read, so the key answers at once; the
    // terminal itself echoes it.
    termios alt;
    if (tcgetattr(STDIN_FILENO, &alt) == 0) {
      termios roh = alt;
      roh.c_lflag &= static_cast<tcflag_t>(~ICANON);
      roh.c_lflag |= ECHO;
      roh.c_cc[VMIN] = 1;
      roh.c_cc[VTIME] = 0;
      tcsetattr(STDIN_FILENO, TCSANOW, &roh);
      ssize_t n = read(STDIN_FILENO, &ch, 1);
      tcsetattr(STDIN_FILENO, TCSANOW, &alt);
      return n == 1 ? ch : -1;
    }
  }
  ssize_t n = read(STDIN_FILENO, &ch, 1);
  if (n != 1)
    return -1;
  // Nobody else shows a key that came from a file or a pipe.
  fwrite(&ch, 1, 1, stdout);
  fflush(stdout);
  return ch;
}

int DateiExistiert(const char *szName) {
  struct stat st;
  return stat(szName, &st) == 0 || lstat(szName, &st) == 0 ? 1 : 0;
}

int IstVerzeichnis(const char *szName) {
  struct stat st;
  return stat(szName, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

void HoleOrtszeit(Ortszeit *pZeit) {
  time_t t = time(nullptr);
  tm ortszeit;
  memset(&ortszeit, 0, sizeof ortszeit);
  localtime_r(&t, &ortszeit);
  pZeit->nTag = ortszeit.tm_mday;
  pZeit->nMonat = ortszeit.tm_mon + 1;
  pZeit->nJahr = ortszeit.tm_year + 1900;
  pZeit->nStunde = ortszeit.tm_hour;
  pZeit->nMinute = ortszeit.tm_min;
}
