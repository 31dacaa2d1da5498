// KERNEL file calls on top of POSIX descriptors.
//
// Windows file names are not case-sensitive, list files are written by hand
// and name their files in whatever case the author typed, so a name that does
// not exist as spelt is looked up again in its directory with ASCII case
// folded, as a FAT disk would find it.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "win16.h"
#include "win16_internal.h"
#include "win16_testing.h"

namespace {

constexpr int cFilesMax = 64;
constexpr int cSearchDirsMax = 16;
constexpr size_t cchPathMax = 1024;

// Descriptors that _lopen and OpenFile handed out and _lclose has not taken
// back; -1 marks a free slot.
int rgfdOpen[cFilesMax] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
char rgszSearchDir[cSearchDirsMax][cchPathMax];
int cSearchDirs;
UINT fFileFaults;
UINT cbReadLimit;

int FindSlot(int fd) {
  for (int i = 0; i < cFilesMax; i++) {
    if (rgfdOpen[i] == fd)
      return i;
  }
  return -1;
}

// Windows paths may use backslashes; the layer's disk uses slashes.
BOOL CopyPath(char *szDest, const char *szSrc) {
  size_t cch = strlen(szSrc);
  if (cch >= cchPathMax)
    return FALSE;
  for (size_t i = 0; i <= cch; i++) szDest[i] = szSrc[i] == '\\' ? '/' : szSrc[i];
  return TRUE;
}

// Opens szPath for reading if it is a regular file. A FIFO would block the
// open until some writer came, and a device or a directory is no file that
// Windows would open either: these count as files that cannot be opened.
// The open does not wait and the type is taken from the descriptor itself,
// so nothing can be put in the file's place between the test and the open.
int OpenRegular(const char *szPath) {
  int fd = open(szPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  struct stat st;
  int fFlags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fFlags < 0 ||
      fcntl(fd, F_SETFL, fFlags & ~O_NONBLOCK) != 0) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

// Opens szPath, or the one entry of its directory whose name matches the
// last part of szPath with case folded. Writes the path that was opened to
// szFound. Returns the descriptor or -1.
int OpenFolded(const char *szPath, char *szFound) {
  int fd = OpenRegular(szPath);
  if (fd >= 0) {
    strcpy(szFound, szPath);
    return fd;
  }
  if (errno != ENOENT)
    return -1;
  const char *pSlash = strrchr(szPath, '/');
  char szDir[cchPathMax];
  const char *szName = szPath;
  if (pSlash) {
    size_t cchDir = (size_t)(pSlash - szPath);
    if (cchDir == 0) {
      strcpy(szDir, "/");
    } else {
      memcpy(szDir, szPath, cchDir);
      szDir[cchDir] = 0;
    }
    szName = pSlash + 1;
  } else {
    strcpy(szDir, ".");
  }
  DIR *pDir = opendir(szDir);
  if (!pDir)
    return -1;
  fd = -1;
  while (const dirent *pEntry = readdir(pDir)) {
    if (strcasecmp(pEntry->d_name, szName) != 0)
      continue;
    char szCandidate[cchPathMax];
    size_t cchDir = strlen(szDir);
    if (cchDir + 1 + strlen(pEntry->d_name) >= cchPathMax)
      continue;
    strcpy(szCandidate, szDir);
    if (cchDir > 0 && szDir[cchDir - 1] != '/')
      strcat(szCandidate, "/");
    strcat(szCandidate, pEntry->d_name);
    fd = OpenRegular(szCandidate);
    if (fd >= 0) {
      strcpy(szFound, pSlash ? szCandidate : pEntry->d_name);
      break;
    }
  }
  closedir(pDir);
  return fd;
}

HFILE Track(int fd) {
  int iSlot = FindSlot(-1);
  if (iSlot < 0) {
    close(fd);
    return HFILE_ERROR;
  }
  rgfdOpen[iSlot] = fd;
  return fd;
}

int OpenInDir(const char *szDir, const char *szName, char *szFound) {
  char szPath[cchPathMax];
  size_t cchDir = strlen(szDir);
  if (cchDir == 0 || cchDir + 1 + strlen(szName) >= cchPathMax)
    return -1;
  strcpy(szPath, szDir);
  if (szDir[cchDir - 1] != '/')
    strcat(szPath, "/");
  strcat(szPath, szName);
  return OpenFolded(szPath, szFound);
}

// The search of OpenFile for a name without a directory: the current
// directory, the directories the layer was told about, then PATH.
int SearchFile(const char *szName, char *szFound) {
  if (strchr(szName, '/'))
    return OpenFolded(szName, szFound);
  int fd = OpenFolded(szName, szFound);
  for (int i = 0; fd < 0 && i < cSearchDirs; i++) fd = OpenInDir(rgszSearchDir[i], szName, szFound);
  const char *szPathVar = getenv("PATH");
  while (fd < 0 && szPathVar && *szPathVar) {
    const char *pEnd = strchr(szPathVar, ':');
    size_t cch = pEnd ? (size_t)(pEnd - szPathVar) : strlen(szPathVar);
    if (cch > 0 && cch < cchPathMax) {
      char szDir[cchPathMax];
      memcpy(szDir, szPathVar, cch);
      szDir[cch] = 0;
      fd = OpenInDir(szDir, szName, szFound);
    }
    szPathVar = pEnd ? pEnd + 1 : nullptr;
  }
  return fd;
}

}  // namespace

HFILE WINAPI _lopen(LPCSTR lpPathName, int iReadWrite) {
  char szPath[cchPathMax];
  char szFound[cchPathMax];
  // Only reading is needed by anything built on this layer; refusing the
  // other modes keeps a caller from believing it wrote something.
  if (!lpPathName || iReadWrite != OF_READ || !CopyPath(szPath, lpPathName))
    return HFILE_ERROR;
  int fd = OpenFolded(szPath, szFound);
  return fd < 0 ? HFILE_ERROR : Track(fd);
}

LONG WINAPI _llseek(HFILE hFile, LONG lOffset, int iOrigin) {
  if (hFile < 0 || FindSlot(hFile) < 0 || iOrigin < 0 || iOrigin > 2)
    return HFILE_ERROR;
  static const int rgWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t lPos = lseek(hFile, lOffset, rgWhence[iOrigin]);
  // A position that does not fit the 32-bit result cannot be reported.
  if (lPos < 0 || lPos > INT32_MAX)
    return HFILE_ERROR;
  return (LONG)lPos;
}

UINT WINAPI _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes) {
  if (hFile < 0 || FindSlot(hFile) < 0 || (fFileFaults & WIN16_FAIL_READ))
    return (UINT)HFILE_ERROR;
  if (cbReadLimit != 0 && uBytes > cbReadLimit)
    uBytes = cbReadLimit;
  UINT cbDone = 0;
  while (cbDone < uBytes) {
    ssize_t cb = read(hFile, (char *)lpBuffer + cbDone, uBytes - cbDone);
    if (cb < 0 && errno == EINTR)
      continue;
    if (cb < 0)
      return (UINT)HFILE_ERROR;
    if (cb == 0)
      break;
    cbDone += (UINT)cb;
  }
  return cbDone;
}

HFILE WINAPI _lclose(HFILE hFile) {
  int iSlot = hFile < 0 ? -1 : FindSlot(hFile);
  if (iSlot < 0)
    return HFILE_ERROR;
  rgfdOpen[iSlot] = -1;
  return close(hFile) == 0 ? 0 : HFILE_ERROR;
}

HFILE WINAPI OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle) {
  if (!lpReOpenBuff)
    return HFILE_ERROR;
  memset(lpReOpenBuff, 0, sizeof *lpReOpenBuff);
  lpReOpenBuff->cBytes = (BYTE)sizeof *lpReOpenBuff;
  lpReOpenBuff->fFixedDisk = 1;
  char szName[cchPathMax];
  char szFound[cchPathMax];
  // OF_READ and OF_EXIST are all this layer offers; creating, deleting or
  // writing would need more of DOS than anything here uses.
  if (!lpFileName || (uStyle & ~(UINT)OF_EXIST) != OF_READ || !CopyPath(szName, lpFileName)) {
    lpReOpenBuff->nErrCode = 1;
    return HFILE_ERROR;
  }
  int fd = SearchFile(szName, szFound);
  if (fd < 0) {
    lpReOpenBuff->nErrCode = 2;  // DOS: file not found
    return HFILE_ERROR;
  }
  char szFull[cchPathMax];
  if (!realpath(szFound, szFull))
    strcpy(szFull, szFound);
  // A path longer than the structure holds is cut; nothing relies on it.
  size_t cchFull = strlen(szFull);
  if (cchFull >= OFS_MAXPATHNAME)
    cchFull = OFS_MAXPATHNAME - 1;
  memcpy(lpReOpenBuff->szPathName, szFull, cchFull);
  if (uStyle & OF_EXIST) {
    close(fd);
    // Windows hands back the handle the file had while it was open.
    return fd;
  }
  return Track(fd);
}

BOOL Win16AddSearchDir(const char *szDir) {
  if (!szDir || cSearchDirs == cSearchDirsMax || !CopyPath(rgszSearchDir[cSearchDirs], szDir)) {
    return FALSE;
  }
  cSearchDirs++;
  return TRUE;
}

void Win16ClearSearchDirs(void) {
  cSearchDirs = 0;
}

int Win16CountOpenFiles(void) {
  int c = 0;
  for (int i = 0; i < cFilesMax; i++) c += rgfdOpen[i] >= 0;
  return c;
}

void Win16SetFileFaults(UINT fFaults) {
  fFileFaults = fFaults;
}

void Win16SetReadLimit(UINT cbMax) {
  cbReadLimit = cbMax;
}
