// The choice of a problem file's format: for reading from a type argument or
// the file name's extension, for writing from a type argument of at most
// three characters or the extension in front of a compression suffix. One
// place decides, so that every reader and writer entry point agrees.
#pragma once

#include <stddef.h>

// Formats a problem file is read in.
enum vrnfilekind : char {
  VRN_FILE_LP = 'l',
  VRN_FILE_MPS = 'm',
  VRN_FILE_SAV = 's',
  VRN_FILE_NET = 'n',
  VRN_FILE_UNKNOWN = '?',
};

// What reading needs to know of a format.
struct vrnfiletype {
  vrnfilekind kind;
  int encoded;         // 1: read in the file encoding (LP, MPS, network)
  const char* defext;  // ".lp", ".mps", ".sav", ".net"; NULL when unknown
};

// With a type: a case-insensitive prefix test against "LP", "MPS", "SAV",
// "MIN" and "NET" (nothing is read). Without: the name, its compression
// suffix removed, ends in ".LP", ".MPS", ".QPS", ".SAV", ".NET" or ".MIN" in
// any case. Otherwise the kind is unknown (the content must tell).
vrnfiletype file_type_from_name(const char* name, const char* type);

// Writers of a problem file, in the order the type is matched.
enum vrnwritekind {
  VRN_WRITE_MPS,   // own names
  VRN_WRITE_RMPS,  // generated names
  VRN_WRITE_LP,    // own names
  VRN_WRITE_RLP,   // generated names
  VRN_WRITE_ALP,   // generated names carrying type, number and bounds
  VRN_WRITE_SAV,
};

// The writer for a name and an optional type: 0 and *kind set, or 1424 when
// the type (or, without one, the extension) has more than three characters,
// the name has no extension, or it names no writer.
int file_write_kind(const char* name, const char* type, vrnwritekind* kind);
