#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "gtest/gtest.h"
#include "konsole.h"
#include "test_hilfe.h"

namespace {

// Texts longer than one piece of the conversion buffer, with characters of
// one, two and three UTF-8 bytes falling on every piece boundary.
TEST(KonsolePosix, LongTextsComeOutWholeAsUtf8) {
  for (size_t cch : {1u, 340u, 341u, 342u, 1023u, 1024u, 1025u, 5000u}) {
    SCOPED_TRACE(cch);
    std::string text;
    for (size_t i = 0; i < cch; ++i) text.push_back(static_cast<char>(0x20 + (i * 37) % 0xE0));
    testing::internal::CaptureStdout();
    KonsoleSchreibe(text.data(), static_cast<int>(text.size()));
    KonsoleLeere();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), AlsUtf8(text));
  }
}

bool InZeilenmodus(int fd) {
  termios tio;
  return tcgetattr(fd, &tio) == 0 && (tio.c_lflag & ICANON) != 0;
}

// Ctrl-C, or any signal that ends the program, while the prompt waits for
// its key: the terminal is back in line mode afterwards. The program runs on
// a pseudo-terminal of its own; the key is typed only once the prompt has
// taken the terminal out of line mode, which is what it waits for.
TEST(KonsolePosix, SignalAtThePromptRestoresLineMode) {
  if (FremdesProgramm())
    GTEST_SKIP() << "runs the program on a pseudo-terminal";
  struct Fall {
    const char *name;
    bool fTaste;  // typed as Ctrl-C, else sent with kill()
    int nSignal;
  };
  const Fall faelle[] = {
      {"Ctrl-C", true, SIGINT}, {"SIGTERM", false, SIGTERM}, {"SIGHUP", false, SIGHUP}};
  for (const Fall &fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::string verzeichnis = NeuesVerzeichnis();
    SchreibeDatei(verzeichnis + "/deutsch.wb", "alt");
    SchreibeDatei(verzeichnis + "/liste.txt", "Zebra\n");
    int fdMaster = -1;
    int fdSlave = -1;
    ASSERT_EQ(openpty(&fdMaster, &fdSlave, nullptr, nullptr, nullptr), 0);
    ASSERT_TRUE(InZeilenmodus(fdSlave));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setsid();
      ioctl(fdSlave, TIOCSCTTY, 0);
      dup2(fdSlave, 0);
      dup2(fdSlave, 1);
      dup2(fdSlave, 2);
      close(fdMaster);
      if (chdir(verzeichnis.c_str()) == 0)
        execl(QUILLO_BINARY, "quillo", "liste.txt", static_cast<char *>(nullptr));
      _exit(127);
    }
    // Up to a minute for a loaded machine; normally a few milliseconds.
    bool fRoh = false;
    for (int i = 0; i < 60000 && !fRoh; ++i) {
      fRoh = !InZeilenmodus(fdSlave);
      if (!fRoh)
        usleep(1000);
    }
    EXPECT_TRUE(fRoh) << "the prompt never left line mode";
    if (fall.fTaste)
      ASSERT_EQ(write(fdMaster, "\x03", 1), 1);
    else
      kill(pid, fall.nSignal);
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == fall.nSignal) << nStatus;
    EXPECT_TRUE(InZeilenmodus(fdSlave));
    EXPECT_EQ(LiesDatei(verzeichnis + "/deutsch.wb"), "alt");
    close(fdSlave);
    close(fdMaster);
  }
}

}  // namespace
