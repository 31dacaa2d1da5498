#include "abbild.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "datei.h"

bool OeffneAbbild(const char *szName, Dateiabbild *pA) {
  *pA = Dateiabbild{};
  int fd = open(szName, O_RDONLY);
  if (fd < 0)
    return false;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int nErrno = errno;
    close(fd);
    errno = nErrno;
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    return false;
  }
  if (S_ISREG(st.st_mode) && st.st_size > 0) {
    void *p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      close(fd);
      madvise(p, static_cast<size_t>(st.st_size), MADV_SEQUENTIAL);
      pA->pAbbild = p;
      pA->p = static_cast<const unsigned char *>(p);
      pA->cb = static_cast<size_t>(st.st_size);
      return true;
    }
  }
  close(fd);
  // A pipe, an empty file or a system that cannot map it: read it whole.
  if (!LeseGanzeDatei(szName, &pA->kopie))
    return false;
  pA->p = pA->kopie.data();
  pA->cb = pA->kopie.size();
  return true;
}

void SchliesseAbbild(Dateiabbild *pA) {
  if (pA->pAbbild != nullptr)
    munmap(pA->pAbbild, pA->cb);
  *pA = Dateiabbild{};
}
