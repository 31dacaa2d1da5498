// Console seam for POSIX hosts. Code page 437 text is shown as UTF-8 so that
// umlauts read correctly on today's terminals.
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "cp437_unicode.h"
#include "konsole.h"

namespace {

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
  // A character takes at most 3 bytes: each piece fits the buffer whole, so
  // the copy loop needs no test for room.
  constexpr int kStueck = static_cast<int>(sizeof rgchUtf8) / 3;
  for (int i = 0; i < cch;) {
    int nEnde = cch - i > kStueck ? i + kStueck : cch;
    int n = 0;
    for (; i < nEnde; ++i) {
      unsigned char ch = static_cast<unsigned char>(pText[i]);
      if (ch < 0x80)
        rgchUtf8[n++] = static_cast<char>(ch);
      else
        n += NachUtf8(ch, rgchUtf8 + n);
    }
    fwrite(rgchUtf8, 1, static_cast<size_t>(n), stdout);
  }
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
