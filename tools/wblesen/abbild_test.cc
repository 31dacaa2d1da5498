// Opening a file whole within bounds: a regular file by its size, a pipe by
// what it gives, each refused one byte past its bound.
#include "abbild.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

class Abbild : public testing::Test {
 protected:
  void SetUp() override {
    char szVorlage[] = "/tmp/abbild-test.XXXXXX";
    ASSERT_NE(mkdtemp(szVorlage), nullptr);
    sVerzeichnis = szVorlage;
  }
  void TearDown() override {
    std::string s = "rm -rf '" + sVerzeichnis + "'";
    EXPECT_EQ(std::system(s.c_str()), 0);
  }
  std::string Datei(const char *szName, const std::string &sInhalt) const {
    std::string sPfad = sVerzeichnis + "/" + szName;
    int fd = open(sPfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, sInhalt.data(), sInhalt.size()), static_cast<ssize_t>(sInhalt.size()));
    close(fd);
    return sPfad;
  }
  std::string sVerzeichnis;
};

// Bytes that tell their place: a cut or a doubled block shows.
std::string Muster(size_t cb) {
  std::string s(cb, 0);
  for (size_t i = 0; i < cb; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
  return s;
}

TEST_F(Abbild, RegularFileUpToItsBoundIsTakenWholeOneByteMoreIsRefused) {
  const std::string s = Muster(300000);
  std::string sPfad = Datei("datei", s);
  struct Fall {
    uint64_t cbMax;
    Abbildergebnis e;
  } faelle[] = {{300000, kAbbildOffen}, {299999, kAbbildZuGross}, {UINT64_MAX, kAbbildOffen}};
  for (const Fall &f : faelle) {
    Dateiabbild a;
    // The bound for pipes plays no part for a file that tells its size.
    ASSERT_EQ(OeffneAbbild(sPfad.c_str(), f.cbMax, 10, &a), f.e) << f.cbMax;
    if (f.e == kAbbildOffen) {
      EXPECT_EQ(std::string(reinterpret_cast<const char *>(a.p), a.cb), s) << f.cbMax;
    } else {
      EXPECT_EQ(a.p, nullptr);
      EXPECT_EQ(a.cb, 0u);
    }
    SchliesseAbbild(&a);
  }
  Dateiabbild a;
  ASSERT_EQ(OeffneAbbild(Datei("leer", "").c_str(), 0, 0, &a), kAbbildOffen);
  EXPECT_EQ(a.cb, 0u);
  SchliesseAbbild(&a);
}

TEST_F(Abbild, PipeIsReadInBlocksUpToItsBound) {
  signal(SIGPIPE, SIG_IGN);  // the writer learns of a refusal by EPIPE
  const std::string s = Muster(200001);
  struct Fall {
    size_t cbGeschrieben;
    size_t cbMaxStrom;
    uint64_t cbMaxDatei;
    Abbildergebnis e;
  } faelle[] = {
      {0, 0, 0, kAbbildOffen},
      {200000, 200000, UINT64_MAX, kAbbildOffen},
      {200001, 200000, UINT64_MAX, kAbbildStromZuLang},
      {65536, 65536, UINT64_MAX, kAbbildOffen},
      {65537, 65536, UINT64_MAX, kAbbildStromZuLang},
      // The smaller of the two bounds holds.
      {1001, 200000, 1000, kAbbildStromZuLang},
  };
  for (const Fall &f : faelle) {
    SCOPED_TRACE(f.cbGeschrieben);
    int rgfd[2];
    ASSERT_EQ(pipe(rgfd), 0);
    std::thread schreiber([&] {
      size_t cb = 0;
      while (cb < f.cbGeschrieben) {
        ssize_t n = write(rgfd[1], s.data() + cb, f.cbGeschrieben - cb);
        if (n <= 0)
          break;
        cb += static_cast<size_t>(n);
      }
      close(rgfd[1]);
    });
    std::string sName = "/dev/fd/" + std::to_string(rgfd[0]);
    Dateiabbild a;
    Abbildergebnis e = OeffneAbbild(sName.c_str(), f.cbMaxDatei, f.cbMaxStrom, &a);
    close(rgfd[0]);
    schreiber.join();
    EXPECT_EQ(e, f.e);
    if (e == kAbbildOffen) {
      EXPECT_EQ(std::string(reinterpret_cast<const char *>(a.p), a.cb),
                s.substr(0, f.cbGeschrieben));
    }
    SchliesseAbbild(&a);
  }
}

TEST_F(Abbild, DirectoryAndMissingFileAreFailuresWithTheirReason) {
  struct Fall {
    std::string sName;
    int nErrno;
  } faelle[] = {{sVerzeichnis, EISDIR}, {sVerzeichnis + "/fehlt", ENOENT}};
  for (const Fall &f : faelle) {
    Dateiabbild a;
    errno = 0;
    EXPECT_EQ(OeffneAbbild(f.sName.c_str(), UINT64_MAX, kMaxStrom, &a), kAbbildFehler) << f.sName;
    EXPECT_EQ(errno, f.nErrno) << f.sName;
  }
}

// A file past the largest dictionary is refused by its size alone: a sparse
// one, so that reading it would cost time and a mapping its size.
TEST_F(Abbild, FilePastTheLargestDictionaryIsRefusedUnread) {
  std::string sPfad = Datei("gross.wb", "");
  ASSERT_EQ(truncate(sPfad.c_str(), static_cast<off_t>(kMaxWoerterbuch + 1)), 0);
  Dateiabbild a;
  EXPECT_EQ(OeffneAbbild(sPfad.c_str(), kMaxWoerterbuch, kMaxStrom, &a), kAbbildZuGross);
  EXPECT_EQ(a.pAbbild, nullptr);
  EXPECT_EQ(a.pKopie, nullptr);
}

}  // namespace
