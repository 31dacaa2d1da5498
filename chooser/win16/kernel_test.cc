// The KERNEL half of the layer: files, the file search, global memory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win16_testing.h"

namespace {

namespace fs = std::filesystem;

class Kernel : public testing::Test {
 protected:
  void SetUp() override {
    char szTemplate[] = "/tmp/win16_test.XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    dir = szTemplate;
    previous = fs::current_path();
    fs::current_path(dir);
    fs::create_directory("extra");
    fs::create_directory("bin");
    std::ofstream("Hier.DOT") << "hier";
    std::ofstream("extra/EXTRA.DOT") << "extra";
    std::ofstream("extra/Hier.DOT") << "extra";
    std::ofstream("bin/PFAD.DOT") << "pfad";
    szOldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (dir / "bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", szOldPath.c_str(), 1);
    Win16ClearSearchDirs();
    Win16SetFaults(0);
    Win16SetReadLimit(0);
    EXPECT_EQ(Win16CountOpenFiles(), 0);
    EXPECT_EQ(Win16CountGlobalBlocks(), 0);
    fs::current_path(previous);
    fs::remove_all(dir);
  }

  // What the file opened by name holds, or "-" when it cannot be opened.
  std::string Found(const char *szName, UINT uStyle = OF_READ) {
    OFSTRUCT of;
    HFILE hFile = OpenFile(szName, &of, uStyle);
    if (hFile == HFILE_ERROR) {
      EXPECT_EQ(of.nErrCode, 2) << szName;
      return "-";
    }
    if (uStyle & OF_EXIST)
      return "exists";
    char rgch[16] = {};
    UINT cb = _lread(hFile, rgch, sizeof rgch - 1);
    EXPECT_EQ(_lclose(hFile), 0);
    return std::string(rgch, cb);
  }

  fs::path dir;
  fs::path previous;
  std::string szOldPath;
};

TEST_F(Kernel, OpenFileSearchesCurrentThenGivenDirectoriesThenPath) {
  EXPECT_EQ(Found("Hier.DOT"), "hier");
  EXPECT_EQ(Found("EXTRA.DOT"), "-");
  EXPECT_EQ(Found("PFAD.DOT"), "pfad");
  ASSERT_TRUE(Win16AddSearchDir((dir / "extra").c_str()));
  EXPECT_EQ(Found("Hier.DOT"), "hier");  // the current directory comes first
  EXPECT_EQ(Found("EXTRA.DOT"), "extra");
  EXPECT_EQ(Found("EXTRA.DOT", OF_EXIST), "exists");
  EXPECT_EQ(Found("NIRGENDS.DOT", OF_EXIST), "-");
  // A name with a directory is not searched for.
  EXPECT_EQ(Found("extra/EXTRA.DOT"), "extra");
  EXPECT_EQ(Found("bin/EXTRA.DOT"), "-");
  // Directories are no files.
  EXPECT_EQ(Found("extra"), "-");
}

// A FIFO would block an open until a writer came; it, a device and a
// directory are refused at once, like a file that cannot be read, in the
// current directory as in the search. The alarm only ends a test that
// hangs.
TEST_F(Kernel, OnlyRegularFilesOpen) {
  ASSERT_EQ(mkfifo("ROHR.LB", 0600), 0);
  fs::create_symlink("/dev/zero", "NULLEN.LB");
  fs::create_directory("ORDNER.LB");
  ASSERT_EQ(mkfifo("bin/ROHR.DOT", 0600), 0);
  ASSERT_EQ(mkfifo("bin/rohr2.dot", 0600), 0);
  alarm(60);
  for (const char *szName :
       {"ROHR.LB", "rohr.lb", "NULLEN.LB", "ORDNER.LB", "ROHR.DOT", "ROHR2.DOT", "bin/ROHR2.DOT"}) {
    EXPECT_EQ(_lopen(szName, OF_READ), HFILE_ERROR) << szName;
    EXPECT_EQ(Found(szName), "-") << szName;
    EXPECT_EQ(Found(szName, OF_EXIST), "-") << szName;
  }
  alarm(0);
  // A regular file of the same name further along the search is found.
  std::ofstream("bin/ORDNER.LB") << "pfad";
  EXPECT_EQ(Found("ORDNER.LB"), "pfad");
}

TEST_F(Kernel, FileNamesIgnoreLetterCase) {
  EXPECT_EQ(Found("hier.dot"), "hier");
  EXPECT_EQ(Found("HIER.DOT"), "hier");
  EXPECT_EQ(Found("extra\\extra.dot"), "extra");
  HFILE hFile = _lopen("hIeR.DoT", OF_READ);
  ASSERT_NE(hFile, HFILE_ERROR);
  EXPECT_EQ(_lclose(hFile), 0);
  // _lopen does not search.
  EXPECT_EQ(_lopen("PFAD.DOT", OF_READ), HFILE_ERROR);
}

TEST_F(Kernel, FileCallsOnAnOpenFile) {
  std::ofstream("data.txt") << "0123456789";
  HFILE hFile = _lopen("data.txt", OF_READ);
  ASSERT_NE(hFile, HFILE_ERROR);
  EXPECT_EQ(Win16CountOpenFiles(), 1);
  EXPECT_EQ(_llseek(hFile, 0, 2), 10);
  EXPECT_EQ(_llseek(hFile, 3, 0), 3);
  EXPECT_EQ(_llseek(hFile, 2, 1), 5);
  char rgch[8];
  EXPECT_EQ(_lread(hFile, rgch, 8), 5u);
  EXPECT_EQ(std::string(rgch, 5), "56789");
  Win16SetReadLimit(2);
  EXPECT_EQ(_llseek(hFile, 0, 0), 0);
  EXPECT_EQ(_lread(hFile, rgch, 8), 2u);
  Win16SetFaults(WIN16_FAIL_READ);
  EXPECT_EQ(_lread(hFile, rgch, 8), (UINT)HFILE_ERROR);
  EXPECT_EQ(_llseek(hFile, 0, 3), HFILE_ERROR);
  EXPECT_EQ(_lclose(hFile), 0);
  EXPECT_EQ(Win16CountOpenFiles(), 0);
  // A closed handle is no handle.
  EXPECT_EQ(_lclose(hFile), HFILE_ERROR);
  EXPECT_EQ(_lread(hFile, rgch, 8), (UINT)HFILE_ERROR);
  EXPECT_EQ(_llseek(hFile, 0, 0), HFILE_ERROR);
  // Only reading is offered.
  EXPECT_EQ(_lopen("data.txt", OF_WRITE), HFILE_ERROR);
  OFSTRUCT of;
  EXPECT_EQ(OpenFile("data.txt", &of, OF_READWRITE), HFILE_ERROR);
}

TEST_F(Kernel, GlobalBlocksCountTheirLocks) {
  HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, 100);
  ASSERT_NE(hMem, nullptr);
  EXPECT_EQ(Win16CountGlobalBlocks(), 1);
  char *p = static_cast<char *>(GlobalLock(hMem));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(GlobalLock(hMem), p);
  EXPECT_TRUE(GlobalUnlock(hMem));    // still locked once
  EXPECT_EQ(GlobalFree(hMem), hMem);  // a locked block stays
  EXPECT_FALSE(GlobalUnlock(hMem));
  EXPECT_FALSE(GlobalUnlock(hMem));  // was not locked
  EXPECT_EQ(GlobalFree(hMem), nullptr);
  EXPECT_EQ(Win16CountGlobalBlocks(), 0);
  EXPECT_EQ(GlobalLock(hMem), nullptr);
  EXPECT_EQ(GlobalFree(hMem), hMem);

  HGLOBAL hZero = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
  ASSERT_NE(hZero, nullptr);
  EXPECT_EQ(memcmp(GlobalLock(hZero), "\0\0\0\0", 4), 0);
  GlobalUnlock(hZero);
  GlobalFree(hZero);

  Win16SetFaults(WIN16_FAIL_ALLOC);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 1), nullptr);
  Win16SetFaults(WIN16_FAIL_LOCK);
  hMem = GlobalAlloc(GMEM_MOVEABLE, 1);
  ASSERT_NE(hMem, nullptr);
  EXPECT_EQ(GlobalLock(hMem), nullptr);
  EXPECT_EQ(GlobalFree(hMem), nullptr);
}

TEST(Kernel_lstrcpy, CopiesWithItsZero) {
  char rgch[8] = "xxxxxxx";
  EXPECT_EQ(lstrcpy(rgch, "abc"), rgch);
  EXPECT_EQ(memcmp(rgch, "abc\0xxx", 8), 0);
}

}  // namespace
