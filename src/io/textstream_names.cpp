// Names around a text stream: its encoding and the compression a file name asks for.
#include <string.h>

#include "io/encoding.h"
#include "io/textstream.h"

namespace {

// True when name (len bytes) ends in suffix (lower case) and at least one
// character precedes it.
bool ends_with_suffix(const char* name, size_t len, const char* suffix) {
  const size_t n = strlen(suffix);
  if (len <= n) return false;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[len - n + i]);
    if (c >= 128 || VRNtolowerlookup[c] != suffix[i]) return false;
  }
  return true;
}

}  // namespace

const char* textstream_encoding_name(const vrntextstream* s) {
  return s != nullptr ? enc_converter_name(s->converter) : nullptr;
}

int file_compression_from_name(const char* name, size_t* name_len, size_t* suffix_len) {
  const size_t len = name != nullptr ? strlen(name) : 0;
  if (name_len != nullptr) *name_len = len;
  int kind = VRN_TEXT_NO_COMPRESSION;
  size_t suffix = 0;
  if (ends_with_suffix(name, len, ".bz2")) {
    kind = VRN_TEXT_BZIP2;
    suffix = 4;
  } else if (ends_with_suffix(name, len, ".gz")) {
    kind = VRN_TEXT_GZIP;
    suffix = 3;
  } else if (ends_with_suffix(name, len, ".z")) {
    kind = VRN_TEXT_GZIP;
    suffix = 2;
  }
  if (suffix_len != nullptr) *suffix_len = suffix;
  return kind;
}
