// Temporary files and directories for node files, out-of-core factors and
// recordings, and thin wrappers of the C library's file calls.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <time.h>

struct vrnenv;

// Creates a private directory (mode 0700) named from "%s/%sXXXXXX" with
// directory and prefix in path (size bytes). 0 with the name in path; 1422
// without a message when the template does not fit; -1422 (printed on env's
// error channel with the path, path emptied) when no directory can be made.
int file_make_temp_dir(vrnenv* env, const char* directory, const char* prefix, int64_t size,
                       char* path);

// mkstemp on a path ending in "XXXXXX": the descriptor or -1; *status (when
// given) is 1422 for -1, else 0.
int file_mkstemp(char* path, int* status);

int file_unlink(const char* path);
int file_rmdir(const char* path);          // NULL does nothing (0)
int file_chmod_private(const char* path);  // mode 0600
// ctime_r into buffer (at least 26 bytes); NULL when the time cannot be shown.
char* file_ctime(const time_t* t, char* buffer);
