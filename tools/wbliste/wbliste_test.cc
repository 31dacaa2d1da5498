// The wbliste program as users call it: its answers to right and wrong
// calls, the files it refuses to write, the memory it needs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Lauf {
  int nStatus;
  std::string sAus;
  std::string sFehler;
};

std::string Lies(const std::string &sName) {
  std::ifstream f(sName, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class Wbliste : public testing::Test {
 protected:
  void SetUp() override {
    char szVorlage[] = "/tmp/wbliste-test.XXXXXX";
    ASSERT_NE(mkdtemp(szVorlage), nullptr);
    sVerzeichnis = szVorlage;
  }
  void TearDown() override {
    std::string s = "rm -rf '" + sVerzeichnis + "'";
    EXPECT_EQ(std::system(s.c_str()), 0);
  }
  std::string Pfad(const char *sz) const { return sVerzeichnis + "/" + sz; }
  // Runs the shell command line in the directory; WBLISTE stands for the
  // program.
  Lauf Fuehre(const std::string &sBefehl) const {
    std::string s =
        "cd '" + sVerzeichnis + "' && WBLISTE='" WBLISTE "'; " + sBefehl + " >aus.txt 2>fehler.txt";
    int n = std::system(s.c_str());
    return {WIFEXITED(n) ? WEXITSTATUS(n) : -1, Lies(Pfad("aus.txt")), Lies(Pfad("fehler.txt"))};
  }
  void Schreibe(const char *szName, const std::string &s) const {
    std::ofstream(Pfad(szName), std::ios::binary) << s;
  }
  std::string sVerzeichnis;
};

TEST_F(Wbliste, HelpAndVersionOnStandardOutputWrongCallsUsageAndTwo) {
  Schreibe("ein.txt", "Haus\n");
  Schreibe("-ein.txt", "Haus\n");
  struct Fall {
    const char *szArgumente;
    int nStatus;
    const char *szAus;     // starts standard output
    const char *szFehler;  // starts standard error
  } faelle[] = {
      {"--help", 0, "Aufruf: wbliste [--utf8 | --cp437]", ""},
      {"--version", 0, "wbliste " QV_VERSION "\n", ""},
      {"", 2, "", "Aufruf: wbliste"},
      {"ein.txt", 2, "", "Aufruf: wbliste"},
      {"ein.txt a.txt b.txt", 2, "", "Aufruf: wbliste"},
      {"--gibtsnicht ein.txt a.txt", 2, "", "Aufruf: wbliste"},
      {"--utf8 --cp437 ein.txt a.txt", 2, "", "Aufruf: wbliste"},
      {"ein.txt a.txt --verworfen", 2, "", "Aufruf: wbliste"},
      {"fehlt.txt a.txt", 1, "",
       "wbliste: Die Eingabedatei kann nicht gelesen werden: fehlt.txt (Datei oder Verzeichnis "
       "nicht gefunden)\n"},
      {". a.txt", 1, "", "wbliste: Die Eingabedatei kann nicht gelesen werden: . (ist ein"},
      {"--utf8 --utf8 ein.txt a.txt", 0, "Kodierung: UTF-8\nGelesen: 1 Zeilen\n", ""},
      // After "--" every argument is a file, one that begins with "-" too.
      {"--utf8 -- -ein.txt a.txt", 0, "Kodierung: UTF-8\nGelesen: 1 Zeilen\n", ""},
      {"-- --help a.txt", 1, "", "wbliste: Die Eingabedatei kann nicht gelesen werden: --help"},
      {"-- ein.txt a.txt b.txt", 2, "", "Aufruf: wbliste"},
      {"-ein.txt a.txt", 2, "", "Aufruf: wbliste"},
  };
  for (const Fall &f : faelle) {
    Lauf l = Fuehre(std::string("\"$WBLISTE\" ") + f.szArgumente);
    EXPECT_EQ(l.nStatus, f.nStatus) << f.szArgumente << "\n" << l.sFehler;
    EXPECT_EQ(l.sAus.rfind(f.szAus, 0), 0u) << f.szArgumente << "\n" << l.sAus;
    EXPECT_EQ(l.sFehler.rfind(f.szFehler, 0), 0u) << f.szArgumente << "\n" << l.sFehler;
    if (f.nStatus == 0) {
      EXPECT_EQ(l.sFehler, "") << f.szArgumente;
    }
  }
  EXPECT_EQ(Fuehre("\"$WBLISTE\" --help").sAus, Fuehre("\"$WBLISTE\"").sFehler);
}

TEST_F(Wbliste, RefusesToWriteOverItsInputOrOneOutputWithTheOther) {
  const std::string sListe = "Haus\nBaum\nx\n";
  Schreibe("ein.txt", sListe);
  ASSERT_EQ(link(Pfad("ein.txt").c_str(), Pfad("hart.txt").c_str()), 0);
  ASSERT_EQ(symlink("ein.txt", Pfad("weich.txt").c_str()), 0);
  Schreibe("alt.txt", "alt\n");
  struct Fall {
    const char *szArgumente;
    const char *szFehler;
  } faelle[] = {
      {"ein.txt ein.txt", "Die Ausgabedatei ist die Eingabedatei: ein.txt"},
      {"ein.txt ./ein.txt", "Die Ausgabedatei ist die Eingabedatei: ./ein.txt"},
      {"ein.txt hart.txt", "Die Ausgabedatei ist die Eingabedatei: hart.txt"},
      {"weich.txt ein.txt", "Die Ausgabedatei ist die Eingabedatei: ein.txt"},
      {"--verworfen ein.txt ein.txt neu.txt",
       "Die Datei für verworfene Zeilen ist die Eingabedatei: ein.txt"},
      {"--verworfen neu.txt ein.txt neu.txt",
       "Die Datei für verworfene Zeilen ist die Ausgabedatei: neu.txt"},
      {"--verworfen alt.txt ein.txt alt.txt",
       "Die Datei für verworfene Zeilen ist die Ausgabedatei: alt.txt"},
  };
  for (const Fall &f : faelle) {
    Lauf l = Fuehre(std::string("\"$WBLISTE\" ") + f.szArgumente);
    EXPECT_EQ(l.nStatus, 1) << f.szArgumente;
    EXPECT_EQ(l.sFehler, std::string("wbliste: ") + f.szFehler + "\n") << f.szArgumente;
    EXPECT_EQ(l.sAus, "") << f.szArgumente;
    // Nothing written, nothing left behind.
    EXPECT_EQ(Lies(Pfad("ein.txt")), sListe) << f.szArgumente;
    EXPECT_EQ(Lies(Pfad("alt.txt")), "alt\n") << f.szArgumente;
    struct stat st;
    EXPECT_NE(stat(Pfad("neu.txt").c_str(), &st), 0) << f.szArgumente;
  }
  // Devices may serve twice: nothing in them is lost.
  Lauf l0 = Fuehre("\"$WBLISTE\" --verworfen /dev/null ein.txt /dev/null");
  EXPECT_EQ(l0.nStatus, 0) << l0.sFehler;
  // Two different files are fine, and an existing output is replaced.
  Lauf l = Fuehre("\"$WBLISTE\" --verworfen weg.txt ein.txt alt.txt");
  EXPECT_EQ(l.nStatus, 0) << l.sFehler;
  EXPECT_EQ(Lies(Pfad("alt.txt")), "Baum\nHaus\n");
  EXPECT_EQ(Lies(Pfad("weg.txt")), "x\n");
}

TEST_F(Wbliste, ReportsWhatItKeptAndDroppedAndHowItReadTheList) {
  Schreibe("utf8.txt", "\xEF\xBB\xBFHaus\r\nhaus\r\n\xC3\x84pfel\r\nx\r\n");
  Schreibe("cp437.txt", "Haus\nhaus\n\x8Epfel\nx\n");
  struct Fall {
    const char *szArgumente;
    const char *szAus;
  } faelle[] = {
      {"utf8.txt a.txt", "Kodierung: UTF-8 (erkannt)\n"},
      {"cp437.txt a.txt", "Kodierung: Codepage 437 (erkannt)\n"},
      {"--cp437 cp437.txt a.txt", "Kodierung: Codepage 437\n"},
  };
  for (const Fall &f : faelle) {
    Lauf l = Fuehre(std::string("\"$WBLISTE\" ") + f.szArgumente);
    EXPECT_EQ(l.nStatus, 0) << l.sFehler;
    EXPECT_EQ(l.sAus, std::string(f.szAus) +
                          "Gelesen: 4 Zeilen\n"
                          "Übernommen: 2 Wörter\n"
                          "Verworfen: 2 Zeilen\n"
                          "  kürzer als 2 Zeichen: 1\n"
                          "  doppelt (auch bis auf Groß-/Kleinschreibung): 1\n")
        << f.szArgumente;
    EXPECT_EQ(Lies(Pfad("a.txt")), "haus\n\x8Epfel\n") << f.szArgumente;
  }
  // Standard input from a file can be read again; code page 437 in a pipe
  // cannot: the program says so and how to tell it, and writes nothing.
  Lauf l = Fuehre("\"$WBLISTE\" /dev/stdin a.txt <cp437.txt");
  EXPECT_EQ(l.nStatus, 0) << l.sFehler;
  EXPECT_EQ(Lies(Pfad("a.txt")), "haus\n\x8Epfel\n");
  l = Fuehre("cat cp437.txt | \"$WBLISTE\" /dev/stdin b.txt");
  EXPECT_EQ(l.nStatus, 1);
  EXPECT_NE(l.sFehler.find("--utf8 oder --cp437"), std::string::npos) << l.sFehler;
  struct stat st;
  EXPECT_NE(stat(Pfad("b.txt").c_str(), &st), 0);
}

// A list whose prepared form is larger than 64 KiB: 20,000 words of five
// letters, 120,000 bytes.
std::string GrosseListe() {
  std::string s;
  for (int i = 0; i < 20000; ++i) {
    char rgch[7] = {'b', 0, 0, 0, 0, '\n', 0};
    for (int k = 4, n = i; k > 0; --k, n /= 26) rgch[k] = static_cast<char>('a' + n % 26);
    s += rgch;
  }
  return s;
}

// The names in the directory, sorted, one a line.
std::string Inhalt(const std::string &sVerzeichnis) {
  std::string s = "ls -A '" + sVerzeichnis + "' >'" + sVerzeichnis + ".ls'";
  EXPECT_EQ(std::system(s.c_str()), 0);
  std::string sListe = Lies(sVerzeichnis + ".ls");
  std::remove((sVerzeichnis + ".ls").c_str());
  return sListe;
}

// A replaced output is the file the name led to, with its permissions: a
// symbolic link stays a link.
TEST_F(Wbliste, ReplacedOutputKeepsItsPermissionsAndLinks) {
  Schreibe("ein.txt", "Haus\nBaum\n");
  Schreibe("alt.txt", "alt\n");
  ASSERT_EQ(chmod(Pfad("alt.txt").c_str(), 0640), 0);
  ASSERT_EQ(symlink("alt.txt", Pfad("verweis.txt").c_str()), 0);
  Lauf l = Fuehre("\"$WBLISTE\" ein.txt verweis.txt");
  EXPECT_EQ(l.nStatus, 0) << l.sFehler;
  struct stat st;
  ASSERT_EQ(lstat(Pfad("verweis.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(Pfad("alt.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Lies(Pfad("alt.txt")), "Baum\nHaus\n");
  EXPECT_EQ(Inhalt(sVerzeichnis), "alt.txt\naus.txt\nein.txt\nfehler.txt\nverweis.txt\n");
}

// Past the limit on a file's size the write fails like a full disk: the
// program says so and ends with 1, and the output is as it was before, or
// absent, with nothing half written beside it.
TEST_F(Wbliste, WriteBeyondTheFileSizeLimitLeavesTheOldOutput) {
  Schreibe("ein.txt", GrosseListe());
  struct Fall {
    const char *szArgumente;
    const char *szFehler;
  } faelle[] = {
      {"ein.txt alt.txt", "wbliste: Fehler beim Schreiben von alt.txt (Datei zu groß)\n"},
      {"ein.txt neu.txt", "wbliste: Fehler beim Schreiben von neu.txt (Datei zu groß)\n"},
      // The dropped lines are not written either.
      {"--verworfen weg.txt ein.txt alt.txt",
       "wbliste: Fehler beim Schreiben von alt.txt (Datei zu groß)\n"},
  };
  for (const Fall &f : faelle) {
    Schreibe("alt.txt", "alt\n");
    Schreibe("aus.txt", "");
    Schreibe("fehler.txt", "");
    std::string sVorher = Inhalt(sVerzeichnis);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      struct rlimit rl = {65536, 65536};
      setrlimit(RLIMIT_FSIZE, &rl);
      std::string s =
          "cd '" + sVerzeichnis + "' && '" WBLISTE "' " + f.szArgumente + " >aus.txt 2>fehler.txt";
      execl("/bin/sh", "sh", "-c", s.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    int n = 0;
    ASSERT_EQ(waitpid(pid, &n, 0), pid);
    ASSERT_TRUE(WIFEXITED(n)) << f.szArgumente << ": signal " << WTERMSIG(n);
    EXPECT_EQ(WEXITSTATUS(n), 1) << f.szArgumente;
    EXPECT_EQ(Lies(Pfad("fehler.txt")), f.szFehler) << f.szArgumente;
    std::string sAlt = Lies(Pfad("alt.txt"));
    EXPECT_TRUE(sAlt == "alt\n") << f.szArgumente << ": " << sAlt.size() << " bytes";
    EXPECT_EQ(Inhalt(sVerzeichnis), sVorher) << f.szArgumente;
  }
}

// A disk that fills up: a small file system of its own, mounted where only
// this test sees it (in a mount namespace of its own, as root).
TEST_F(Wbliste, FullDiskLeavesTheOldOutput) {
  ASSERT_EQ(mkdir(Pfad("voll").c_str(), 0755), 0);
  if (Fuehre("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs voll'").nStatus != 0)
    GTEST_SKIP() << "no file system mounted of its own (needs root, unshare and tmpfs)";
  Schreibe("ein.txt", GrosseListe());
  // Inside: the old output, then two runs that fill the disk, one onto it and
  // one onto a new name; what is left is copied out.
  Lauf l = Fuehre(
      "export WBLISTE; unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs voll && echo alt "
      ">voll/alt.txt && "
      "{ \"$WBLISTE\" ein.txt voll/alt.txt; echo $? >status1.txt; "
      "\"$WBLISTE\" ein.txt voll/neu.txt; echo $? >status2.txt; "
      "cp voll/alt.txt danach.txt; ls -A voll >liste.txt; }'");
  EXPECT_EQ(l.nStatus, 0) << l.sFehler;
  EXPECT_EQ(l.sFehler,
            "wbliste: Fehler beim Schreiben von voll/alt.txt (kein Platz mehr auf dem Gerät)\n"
            "wbliste: Fehler beim Schreiben von voll/neu.txt (kein Platz mehr auf dem Gerät)\n");
  EXPECT_EQ(Lies(Pfad("status1.txt")), "1\n");
  EXPECT_EQ(Lies(Pfad("status2.txt")), "1\n");
  std::string sDanach = Lies(Pfad("danach.txt"));
  EXPECT_TRUE(sDanach == "alt\n") << sDanach.size() << " bytes";
  EXPECT_EQ(Lies(Pfad("liste.txt")), "alt.txt\n");
}

// The most memory any child of this process has used so far, in KiB.
long SpitzeKinder() {
  struct rusage ru;
  getrusage(RUSAGE_CHILDREN, &ru);
  return ru.ru_maxrss;
}

TEST_F(Wbliste, MemoryDoesNotGrowWithLinesItDropsNorWithALongLine) {
  // Baseline: the program on a short list, sanitizers and all.
  Schreibe("kurz.txt", "Haus\n");
  ASSERT_EQ(Fuehre("\"$WBLISTE\" --verworfen w.txt kurz.txt a.txt").nStatus, 0);
  long lBasis = SpitzeKinder();
  struct Fall {
    const char *szName;
    const char *szBefehl;
    const char *szAus;
  } faelle[] = {
      // 4,000,000 dropped lines, 8 MB.
      {"dropped lines", "yes x | head -n 4000000 | \"$WBLISTE\" --verworfen w.txt /dev/stdin a.txt",
       "Gelesen: 4000000 Zeilen\n"},
      // A line of 256 MB, zero bytes, as /dev/zero would give without end.
      {"one long line",
       "head -c 268435456 /dev/zero | \"$WBLISTE\" --verworfen /dev/null /dev/stdin a.txt",
       "Gelesen: 1 Zeilen\n"},
  };
  for (const Fall &f : faelle) {
    Lauf l = Fuehre(f.szBefehl);
    EXPECT_EQ(l.nStatus, 0) << f.szName << "\n" << l.sFehler;
    EXPECT_NE(l.sAus.find(f.szAus), std::string::npos) << f.szName << "\n" << l.sAus;
    // Either input held in memory would need far more than 32 MB.
    EXPECT_LT(SpitzeKinder(), lBasis + 32 * 1024) << f.szName;
  }
  EXPECT_EQ(std::system(("test \"$(wc -l <'" + Pfad("w.txt") + "')\" -eq 4000000").c_str()), 0);
}

}  // namespace
