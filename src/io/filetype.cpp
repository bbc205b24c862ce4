// Format choice by type argument or file name (see io/filetype.h).
#include "io/filetype.h"

#include <string.h>

#include "io/textstream.h"
#include "runtime/text.h"

namespace {

struct ReadRow {
  const char* type;       // prefix of a type argument
  const char* ext[2];     // extensions, without the dot; NULL when unused
  vrnfiletype result;
};

constexpr ReadRow kReadRows[] = {
    {"LP", {"LP", nullptr}, {VRN_FILE_LP, 1, ".lp"}},
    {"MPS", {"MPS", "QPS"}, {VRN_FILE_MPS, 1, ".mps"}},
    {"SAV", {"SAV", nullptr}, {VRN_FILE_SAV, 0, ".sav"}},
    {"MIN", {"NET", "MIN"}, {VRN_FILE_NET, 1, ".net"}},
    {"NET", {nullptr, nullptr}, {VRN_FILE_NET, 1, ".net"}},
};

constexpr vrnfiletype kUnknown = {VRN_FILE_UNKNOWN, 0, nullptr};

// The first len characters of name end with "." ext, in any case.
bool ends_with_ext(const char* name, size_t len, const char* ext) {
  const size_t n = strlen(ext);
  if (len < n + 1) return false;
  const char* dot = name + len - n - 1;
  return *dot == '.' && str_prefix_nocase(ext, dot + 1) != 0;
}

struct WriteRow {
  const char* type;
  vrnwritekind kind;
};

constexpr WriteRow kWriteRows[] = {
    {"MPS", VRN_WRITE_MPS}, {"RMP", VRN_WRITE_RMPS}, {"REW", VRN_WRITE_RMPS},
    {"LP", VRN_WRITE_LP},   {"RLP", VRN_WRITE_RLP},  {"ALP", VRN_WRITE_ALP},
    {"SAV", VRN_WRITE_SAV},
};

constexpr size_t kMaxWriteType = 3;

}  // namespace

vrnfiletype file_type_from_name(const char* name, const char* type) {
  if (type != nullptr) {
    for (const ReadRow& row : kReadRows) {
      if (str_prefix_nocase(row.type, type)) return row.result;
    }
    return kUnknown;
  }
  if (name == nullptr) return kUnknown;
  size_t len = 0, suffix = 0;
  file_compression_from_name(name, &len, &suffix);
  len -= suffix;
  for (const ReadRow& row : kReadRows) {
    for (const char* ext : row.ext) {
      if (ext != nullptr && ends_with_ext(name, len, ext)) return row.result;
    }
  }
  return kUnknown;
}

int file_write_kind(const char* name, const char* type, vrnwritekind* kind) {
  char ext[kMaxWriteType + 1] = {};
  if (type != nullptr) {
    if (strlen(type) > kMaxWriteType) return 1424;
    memcpy(ext, type, strlen(type));
  } else {
    size_t len = 0, suffix = 0;
    file_compression_from_name(name, &len, &suffix);
    // The extension ends where the compression suffix begins; it starts
    // after the last dot in front of that.
    const size_t end = len - suffix;
    size_t dot = end;
    while (dot > 0 && name[dot - 1] != '.') --dot;
    if (dot == 0) return 1424;
    const size_t n = end - dot;
    if (n > kMaxWriteType) return 1424;
    memcpy(ext, name + dot, n);
  }
  for (const WriteRow& row : kWriteRows) {
    if (str_prefix_nocase(row.type, ext)) {
      *kind = row.kind;
      return 0;
    }
  }
  return 1424;
}
