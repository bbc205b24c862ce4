// Private temporary directories for node files, out-of-core factors and
// recordings.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/file.h"

namespace {
constexpr int kFileTempCannotWrite = 1422;
constexpr int kAttempts = 1000;
}  // namespace

int file_make_temp_dir(vrnenv* env, const char* directory, const char* prefix, int64_t size,
                       char* path) {
  const int64_t needed =
      static_cast<int64_t>(strlen(directory)) + 1 + static_cast<int64_t>(strlen(prefix)) + 6;
  if (needed >= size) return kFileTempCannotWrite;
  // mkdtemp picks the name and creates the directory (mode 0700) in one step:
  // reserving a name with a file, deleting it and then making the directory
  // would leave a window in which another process could take the name.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    snprintf(path, static_cast<size_t>(size), "%s/%sXXXXXX", directory, prefix);
    if (mkdtemp(path) != nullptr) return 0;
    if (errno != EEXIST) break;  // only a name collision is worth another try
  }
  // The message names the template, not whatever the last attempt left in it.
  snprintf(path, static_cast<size_t>(size), "%s/%sXXXXXX", directory, prefix);
  chan_printf(env, env->chan_error, err_message_text(env, kFileTempCannotWrite), path);
  path[0] = '\0';
  return -kFileTempCannotWrite;
}
