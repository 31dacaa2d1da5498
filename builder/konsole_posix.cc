// Console seam for POSIX hosts. Code page 437 text is shown as UTF-8 so that
// umlauts read correctly on today's terminals.
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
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

// The terminal's own mode while the prompt has it out of line mode. A signal
// that ends the program then must not leave the terminal without line mode:
// its handler puts the mode back and lets the signal take its course.
termios tioVorher;
constexpr int kEndSignale[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
struct sigaction rgsaVorher[sizeof kEndSignale / sizeof kEndSignale[0]];

void StelleTerminalWieder(int nSignal) {
  tcsetattr(STDIN_FILENO, TCSANOW, &tioVorher);
  for (size_t i = 0; i < sizeof kEndSignale / sizeof kEndSignale[0]; ++i)
    if (kEndSignale[i] == nSignal)
      sigaction(nSignal, &rgsaVorher[i], nullptr);
  // Blocked while the handler runs: delivered as the handler returns.
  raise(nSignal);
}

void FangeEndSignale() {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = StelleTerminalWieder;
  sigemptyset(&sa.sa_mask);
  for (int nSignal : kEndSignale) sigaddset(&sa.sa_mask, nSignal);
  for (size_t i = 0; i < sizeof kEndSignale / sizeof kEndSignale[0]; ++i)
    sigaction(kEndSignale[i], &sa, &rgsaVorher[i]);
}

void LasseEndSignale() {
  for (size_t i = 0; i < sizeof kEndSignale / sizeof kEndSignale[0]; ++i)
    sigaction(kEndSignale[i], &rgsaVorher[i], nullptr);
}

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
    if (tcgetattr(STDIN_FILENO, &tioVorher) == 0) {
      termios roh = tioVorher;
      roh.c_lflag &= static_cast<tcflag_t>(~ICANON);
      roh.c_lflag |= ECHO;
      roh.c_cc[VMIN] = 1;
      roh.c_cc[VTIME] = 0;
      // The handlers come first: from the change on, every way out restores.
      FangeEndSignale();
      tcsetattr(STDIN_FILENO, TCSANOW, &roh);
      ssize_t n = read(STDIN_FILENO, &ch, 1);
      tcsetattr(STDIN_FILENO, TCSANOW, &tioVorher);
      LasseEndSignale();
      return n == 1 ? ch : -1;
    }
  }
  ssize_t n = read(STDIN_FILENO, &ch, 1);
  if (n != 1)
    return -1;
  // Nobody else shows a key that came from a file or a pipe; it is shown
  // like every other text, as UTF-8.
  KonsoleSchreibe(reinterpret_cast<const char *>(&ch), 1);
  fflush(stdout);
  return ch;
}

int IstDieselbeDatei(FILE *fp, const char *szName) {
  struct stat stOffen;
  struct stat stName;
  // Only a regular file loses what it held when it is written: a device
  // such as /dev/null may well be both.
  if (fstat(fileno(fp), &stOffen) != 0 || !S_ISREG(stOffen.st_mode) || stat(szName, &stName) != 0)
    return 0;
  return stOffen.st_dev == stName.st_dev && stOffen.st_ino == stName.st_ino ? 1 : 0;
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
