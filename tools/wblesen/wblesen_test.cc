// The wblesen program on input without end or past any dictionary's size:
// /dev/zero, a FIFO fed zeros without end, a sparse file of more than 4 GiB.
// Each ends with status 2 and its reason, in bounded memory: the program
// runs with its memory capped, so that a read without bound fails the test
// instead of filling the machine. And on a file its search cannot decide,
// through the program built with the search's bounds lowered.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define WBLESEN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WBLESEN_ASAN 1
#endif
#endif

namespace {

constexpr long kSpeicherMb = 512;

struct Lauf {
  int nStatus;  // the exit status, or -1 after a signal
  std::string sAus;
  std::string sFehler;
  long lSpitzeKb;  // the most memory it used
};

std::string Lies(const std::string &sName) {
  std::ifstream f(sName, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class Wblesen : public testing::Test {
 protected:
  void SetUp() override {
    char szVorlage[] = "/tmp/wblesen-test.XXXXXX";
    ASSERT_NE(mkdtemp(szVorlage), nullptr);
    sVerzeichnis = szVorlage;
    std::ofstream(Pfad("liste.txt"), std::ios::binary) << "Aal\nab\nhaus\nZebra\n";
    std::string s = "cd '" + sVerzeichnis + "' && '" QUILLO "' liste.txt >/dev/null </dev/null";
    ASSERT_EQ(std::system(s.c_str()), 0);
  }
  void TearDown() override {
    if (pidSchreiber > 0) {
      kill(pidSchreiber, SIGKILL);
      waitpid(pidSchreiber, nullptr, 0);
    }
    std::string s = "rm -rf '" + sVerzeichnis + "'";
    EXPECT_EQ(std::system(s.c_str()), 0);
  }
  std::string Pfad(const char *sz) const { return sVerzeichnis + "/" + sz; }

  // Runs the shell command line in the directory, WBLESEN standing for the
  // program, with the memory capped: by the address space where nothing
  // else needs it, under AddressSanitizer (which reserves terabytes of
  // address space) by its own limit on the memory in use.
  Lauf Fuehre(const std::string &sBefehl) const {
    pid_t pid = fork();
    if (pid == 0) {
#ifdef WBLESEN_ASAN
      const char *szAlt = getenv("ASAN_OPTIONS");
      std::string sOptionen = std::string(szAlt != nullptr ? szAlt : "") +
                              ":hard_rss_limit_mb=" + std::to_string(kSpeicherMb);
      setenv("ASAN_OPTIONS", sOptionen.c_str(), 1);
#else
      struct rlimit rl = {kSpeicherMb << 20, kSpeicherMb << 20};
      setrlimit(RLIMIT_AS, &rl);
#endif
      std::string s = "cd '" + sVerzeichnis + "' && WBLESEN='" WBLESEN "'; " + sBefehl +
                      " >aus.txt 2>fehler.txt";
      execl("/bin/sh", "sh", "-c", s.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    int n = 0;
    struct rusage ru = {};
    if (pid < 0 || wait4(pid, &n, 0, &ru) != pid)
      return {-2, "", "", 0};
    return {WIFEXITED(n) ? WEXITSTATUS(n) : -1, Lies(Pfad("aus.txt")), Lies(Pfad("fehler.txt")),
            ru.ru_maxrss};
  }

  // A FIFO that gives zeros without end once it is opened for reading.
  void EndloserFifo(const char *szName) {
    ASSERT_EQ(mkfifo(Pfad(szName).c_str(), 0600), 0);
    std::string sPfad = Pfad(szName);
    pidSchreiber = fork();
    ASSERT_GE(pidSchreiber, 0);
    if (pidSchreiber == 0) {
      static const char rgchNull[65536] = {};
      int fd = open(sPfad.c_str(), O_WRONLY);
      while (fd >= 0 && write(fd, rgchNull, sizeof rgchNull) > 0) {
      }
      _exit(0);
    }
  }

  std::string sVerzeichnis;
  pid_t pidSchreiber = -1;
};

const char kStrom[] = " (aus einer Pipe oder von einem Gerät werden höchstens 64 MiB gelesen)\n";

TEST_F(Wblesen, EndlessDeviceIsRefusedInBoundedMemory) {
  struct Fall {
    const char *szArgumente;
    const char *szFehler;
  } faelle[] = {
      {"/dev/zero", "Das Wörterbuch kann nicht gelesen werden: /dev/zero"},
      {"--pruefen /dev/zero", "Das Wörterbuch kann nicht gelesen werden: /dev/zero"},
      {"--suche Haus /dev/zero", "Das Wörterbuch kann nicht gelesen werden: /dev/zero"},
      {"--text /dev/zero deutsch.wb", "Der Text kann nicht gelesen werden: /dev/zero"},
      {"--text liste.txt /dev/zero", "Das Wörterbuch kann nicht gelesen werden: /dev/zero"},
  };
  for (const Fall &f : faelle) {
    Lauf l = Fuehre(std::string("\"$WBLESEN\" ") + f.szArgumente);
    EXPECT_EQ(l.nStatus, 2) << f.szArgumente << "\n" << l.sFehler;
    EXPECT_EQ(l.sFehler, std::string("wblesen: ") + f.szFehler + kStrom) << f.szArgumente;
    EXPECT_EQ(l.sAus, "") << f.szArgumente;
    EXPECT_LT(l.lSpitzeKb, kSpeicherMb * 1024) << f.szArgumente;
  }
}

TEST_F(Wblesen, EndlessFifoIsRefusedInBoundedMemory) {
  struct Fall {
    const char *szArgumente;
    const char *szFehler;
  } faelle[] = {
      {"--pruefen endlos", "Das Wörterbuch kann nicht gelesen werden: endlos"},
      {"endlos", "Das Wörterbuch kann nicht gelesen werden: endlos"},
      {"--text endlos deutsch.wb", "Der Text kann nicht gelesen werden: endlos"},
  };
  for (const Fall &f : faelle) {
    EndloserFifo("endlos");
    Lauf l = Fuehre(std::string("\"$WBLESEN\" ") + f.szArgumente);
    EXPECT_EQ(l.nStatus, 2) << f.szArgumente << "\n" << l.sFehler;
    EXPECT_EQ(l.sFehler, std::string("wblesen: ") + f.szFehler + kStrom) << f.szArgumente;
    EXPECT_LT(l.lSpitzeKb, kSpeicherMb * 1024) << f.szArgumente;
    kill(pidSchreiber, SIGKILL);
    waitpid(pidSchreiber, nullptr, 0);
    pidSchreiber = -1;
    unlink(Pfad("endlos").c_str());
  }
}

// 4 GiB and 1 MB, sparse: past the largest file quillo can write. Refused by
// its size: mapping it would exceed the memory cap, reading it take long.
TEST_F(Wblesen, FilePastTheLargestDictionaryIsRefusedBySize) {
  int fd = open(Pfad("gross.wb").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, (off_t{4} << 30) + (1 << 20)), 0);
  close(fd);
  for (const char *szArgumente : {"--pruefen gross.wb", "gross.wb", "--suche Haus gross.wb"}) {
    Lauf l = Fuehre(std::string("\"$WBLESEN\" ") + szArgumente);
    EXPECT_EQ(l.nStatus, 2) << szArgumente;
    EXPECT_EQ(l.sFehler,
              "wblesen: Das Wörterbuch kann nicht gelesen werden: gross.wb (größer, als ein "
              "Wörterbuch sein kann)\n")
        << szArgumente;
  }
}

// A dictionary and a text through a pipe are read as from a file.
TEST_F(Wblesen, OrdinaryPipesStillServe) {
  struct Fall {
    const char *szBefehl;
    int nStatus;
    const char *szAus;
  } faelle[] = {
      {"cat deutsch.wb | \"$WBLESEN\" --pruefen /dev/stdin", 0, "Keine Verstöße gefunden."},
      {"cat deutsch.wb | \"$WBLESEN\" --cp437 /dev/stdin", 0, "Aal\nab\nhaus\nZebra\n"},
      {"printf 'Der Aal im Haus\\n\\nZebras\\n' | \"$WBLESEN\" --text /dev/stdin deutsch.wb", 1,
       "Zeile 1: Der\nZeile 1: im\nZeile 3: Zebras -> Zebra\n"},
  };
  for (const Fall &f : faelle) {
    Lauf l = Fuehre(f.szBefehl);
    EXPECT_EQ(l.nStatus, f.nStatus) << f.szBefehl << "\n" << l.sFehler;
    EXPECT_NE(l.sAus.find(f.szAus), std::string::npos) << f.szBefehl << "\n" << l.sAus;
  }
}

// The dense group of the pair a, b (every two letters of a to z, ä, ö, ü
// and ß behind it, 900 words) in dicht/deutsch.wb: a sound file whose
// search makes about 1,300 states, past the bounds of wblesen_grenzen (256
// states); the fixture's small file stays within them. No file of
// reasonable size passes the program's own bounds (the smallest found has
// 415,681 bytes and takes seconds under the sanitizers), so the program
// with the bounds lowered stands in for it.
TEST_F(Wblesen, AFileTheSearchCannotDecideExitsThreeNeverOne) {
  static const char kBuchstaben[] = "abcdefghijklmnopqrstuvwxyz\x84\x94\x81\xE1";
  std::string sListe;
  for (const char *x = kBuchstaben; *x != 0; ++x) {
    for (const char *y = kBuchstaben; *y != 0; ++y) sListe += std::string("ab") + *x + *y + "\n";
  }
  std::ofstream(Pfad("dicht.txt"), std::ios::binary) << sListe;
  std::string s = "cd '" + sVerzeichnis +
                  "' && mkdir dicht && cd dicht && '" QUILLO "' ../dicht.txt >/dev/null </dev/null";
  ASSERT_EQ(std::system(s.c_str()), 0);
  std::string sKaputt = Lies(Pfad("dicht/deutsch.wb"));
  sKaputt[1] = 'Y';
  std::ofstream(Pfad("kaputt.wb"), std::ios::binary) << sKaputt;

  const char kUnentschieden[] =
      "Offset    4269: Wortgruppe \"ab\" hat zu viele mögliche Lesarten: nicht entscheidbar, ob "
      "eine davon die Regeln einhält\n";
  struct Fall {
    const char *szBefehl;
    int nStatus;
    const char *szAus;     // a piece of standard output ("" none expected)
    const char *szFehler;  // a piece of standard error
  } faelle[] = {
      {"\"$GRENZEN\" --pruefen dicht/deutsch.wb", 3, kUnentschieden, ""},
      {"\"$GRENZEN\" --pruefen dicht/deutsch.wb", 3,
       "Nicht entscheidbar: keine Verstöße gefunden, aber die Suche nach den Lesarten "
       "überschritte ihre Grenzen.\n",
       ""},
      {"\"$GRENZEN\" --pruefen --ausfuehrlich dicht/deutsch.wb", 3, kUnentschieden, ""},
      {"\"$GRENZEN\" dicht/deutsch.wb", 3, "",
       "wblesen: dicht/deutsch.wb ist nicht entscheidbar, es werden keine Wörter ausgegeben.\n"},
      {"\"$GRENZEN\" --utf8 dicht/deutsch.wb", 3, "", "ist nicht entscheidbar"},
      {"\"$GRENZEN\" --suche abab dicht/deutsch.wb", 3, "",
       "wblesen: dicht/deutsch.wb ist nicht entscheidbar (wblesen --pruefen nennt die Gründe).\n"},
      // Named up to the first word of a group that cannot be decided (aa has
      // no group here), nothing after it.
      {"\"$GRENZEN\" --text liste.txt dicht/deutsch.wb", 3, "Zeile 1: Aal\n",
       "wblesen: dicht/deutsch.wb ist nicht entscheidbar (wblesen --pruefen nennt die Gründe).\n"},
      // A violation is found all the same: the file is broken, not undecided.
      {"\"$GRENZEN\" --pruefen kaputt.wb", 1, "Offset       0:", ""},
      {"\"$GRENZEN\" kaputt.wb", 1, "", "ist fehlerhaft"},
      // The lowered bounds and nothing else: the small file is decided, and
      // the program itself decides the dense one.
      {"\"$GRENZEN\" --pruefen deutsch.wb", 0, "Keine Verstöße gefunden.", ""},
      {"\"$GRENZEN\" --cp437 deutsch.wb", 0, "Aal\nab\nhaus\nZebra\n", ""},
      {"\"$WBLESEN\" --pruefen dicht/deutsch.wb", 0, "Keine Verstöße gefunden.", ""},
      {"\"$WBLESEN\" --suche abab dicht/deutsch.wb", 0, "abab: enthalten", ""},
  };
  for (const Fall &f : faelle) {
    Lauf l = Fuehre("GRENZEN='" WBLESEN_GRENZEN "'; " + std::string(f.szBefehl));
    EXPECT_EQ(l.nStatus, f.nStatus) << f.szBefehl << "\n" << l.sAus << l.sFehler;
    EXPECT_NE(l.sAus.find(f.szAus), std::string::npos) << f.szBefehl << "\n" << l.sAus;
    EXPECT_NE(l.sFehler.find(f.szFehler), std::string::npos) << f.szBefehl << "\n" << l.sFehler;
    if (f.nStatus != 0 && strstr(f.szBefehl, "--pruefen") == nullptr) {
      // No word of an undecided or broken file beyond what the case names.
      EXPECT_EQ(l.sAus, f.szAus) << f.szBefehl;
    }
  }
}

}  // namespace
