// Thin wrappers of the C library's file calls.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/file.h"

namespace {
constexpr int kCannotWrite = 1422;
}  // namespace

int file_mkstemp(char* path, int* status) {
  const int fd = mkstemp(path);
  if (status != nullptr) *status = fd == -1 ? kCannotWrite : 0;
  return fd;
}

int file_unlink(const char* path) { return unlink(path); }

int file_rmdir(const char* path) { return path == nullptr ? 0 : rmdir(path); }

int file_chmod_private(const char* path) { return chmod(path, S_IRUSR | S_IWUSR); }

char* file_ctime(const time_t* t, char* buffer) { return ctime_r(t, buffer); }
