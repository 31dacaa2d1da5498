#include "abbild.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Reads fd to its end in blocks into a buffer that grows as it fills, to at
// most cbMax + 1 bytes: one byte more than may be taken tells that there is
// more.
Abbildergebnis LiesBis(int fd, size_t cbMax, Dateiabbild *pA) {
  size_t cbPlatz = 0;
  size_t cb = 0;
  unsigned char *p = nullptr;
  for (;;) {
    if (cb == cbPlatz) {
      if (cbPlatz > cbMax) {
        free(p);
        return kAbbildStromZuLang;
      }
      size_t cbNeu = cbPlatz == 0 ? size_t{1} << 16 : cbPlatz * 2;
      if (cbNeu > cbMax || cbNeu < cbPlatz)
        cbNeu = cbMax + 1;
      auto *pNeu = static_cast<unsigned char *>(realloc(p, cbNeu));
      if (pNeu == nullptr) {
        free(p);
        errno = ENOMEM;
        return kAbbildFehler;
      }
      p = pNeu;
      cbPlatz = cbNeu;
    }
    ssize_t n = read(fd, p + cb, cbPlatz - cb);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      int nErrno = errno;
      free(p);
      errno = nErrno;
      return kAbbildFehler;
    }
    if (n == 0)
      break;
    cb += static_cast<size_t>(n);
  }
  if (cb > cbMax) {
    free(p);
    return kAbbildStromZuLang;
  }
  pA->pKopie = p;
  pA->p = p;
  pA->cb = cb;
  return kAbbildOffen;
}

}  // namespace

Abbildergebnis OeffneAbbild(const char *szName, uint64_t cbMaxDatei, size_t cbMaxStrom,
                            Dateiabbild *pA) {
  *pA = Dateiabbild{};
  int fd = open(szName, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return kAbbildFehler;
  struct stat st;
  Abbildergebnis e = kAbbildOffen;
  if (fstat(fd, &st) != 0) {
    e = kAbbildFehler;
  } else if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    e = kAbbildFehler;
  } else if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > cbMaxDatei) {
    e = kAbbildZuGross;
  } else if (S_ISREG(st.st_mode) && st.st_size > 0) {
    auto cb = static_cast<size_t>(st.st_size);
    void *p = mmap(nullptr, cb, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      madvise(p, cb, MADV_SEQUENTIAL);
      pA->pAbbild = p;
      pA->p = static_cast<const unsigned char *>(p);
      pA->cb = cb;
    } else {
      // A file system that cannot map it: read, as far as its size allows.
      e = LiesBis(fd, cbMaxDatei < SIZE_MAX ? static_cast<size_t>(cbMaxDatei) : SIZE_MAX - 1, pA);
      if (e == kAbbildStromZuLang)
        e = kAbbildZuGross;
    }
  } else {
    // A pipe, a device, or a file that tells no size (an empty one, or one
    // of /proc): only what it gives counts.
    e = LiesBis(fd, cbMaxStrom < cbMaxDatei ? cbMaxStrom : static_cast<size_t>(cbMaxDatei), pA);
  }
  int nErrno = errno;
  close(fd);
  errno = nErrno;
  return e;
}

void SchliesseAbbild(Dateiabbild *pA) {
  if (pA->pAbbild != nullptr)
    munmap(pA->pAbbild, pA->cb);
  free(pA->pKopie);
  *pA = Dateiabbild{};
}
