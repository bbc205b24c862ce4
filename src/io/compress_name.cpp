// Compression kind from a file name's suffix. A suffix counts only when at
// least one character precedes it, so a file named ".gz" is plain.
#include <string.h>

#include "io/compress.h"

namespace {

bool ends_with_nocase(const char* name, size_t len, const char* suffix, size_t slen) {
  const auto* tail = reinterpret_cast<const unsigned char*>(name + len - slen);
  for (size_t i = 0; i < slen; ++i) {
    const unsigned char c = tail[i];
    const int lower = c < 0x80 ? VRNtolowerlookup[c] : c;
    if (lower != suffix[i]) return false;
  }
  return true;
}

}  // namespace

int file_compression_from_name(const char* name, size_t* name_len, size_t* suffix_len) {
  const size_t len = name == nullptr ? 0 : strlen(name);
  int kind = VRN_TEXT_NO_COMPRESSION;
  size_t suffix = 0;
  if (len > 4 && ends_with_nocase(name, len, ".bz2", 4)) {
    kind = VRN_TEXT_BZIP2;
    suffix = 4;
  } else if (len >= 4 && ends_with_nocase(name, len, ".gz", 3)) {
    kind = VRN_TEXT_GZIP;
    suffix = 3;
  } else if (len >= 3 && ends_with_nocase(name, len, ".z", 2)) {
    kind = VRN_TEXT_GZIP;
    suffix = 2;
  }
  if (name_len != nullptr) *name_len = len;
  if (suffix_len != nullptr) *suffix_len = suffix;
  return kind;
}
