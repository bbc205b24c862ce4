// Shared by the two XML solution-file readers: the parse driver over raw
// stream blocks, warning counting, and the matching of an entry to a column
// or row by name or index.
#pragma once

#include <stdint.h>

#include "formats/fieldparse.h"

struct vrnenv;
struct vrnnames;
struct vrntextstream;
typedef struct XML_ParserStruct* XML_Parser;

// State every reader keeps for one call, beside the reader's own record.
struct SolXmlCommon {
  vrnenv* env = nullptr;
  int status = 0;                   // first failure of a handler; the read's result
  unsigned char classes[256] = {};  // character classes of the number conversions
  int64_t warnings = 0;             // counted; only the first kReaderWarnLimit printed
  XML_Parser parser = nullptr;      // set by the driver for the call
};

using SolXmlStart = void (*)(void* user, const char* name, const char** attrs);
using SolXmlEnd = void (*)(void* user, const char* name);

// Feeds the stream to a parser (own encoding detection, env's allocator) in
// raw blocks of 10000 bytes; the handlers receive user. Ends after the block in which a handler
// set common->status. Returns that status, a stream status, 1001, or -1425
// after printing the parser's error with its line. Prints the count of
// warnings beyond the first 20.
int solxml_drive(SolXmlCommon* common, vrntextstream* stream, void* user, SolXmlStart start,
                 SolXmlEnd end);

// Current line of the parse, for messages.
int64_t solxml_line(const SolXmlCommon* common);
// Counts a warning and prints it on the warning channel while fewer than
// kReaderWarnLimit were printed.
void solxml_warn(SolXmlCommon* common, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Keeps the first non-zero status.
void solxml_fail(SolXmlCommon* common, int status);

// Value of attribute name, or NULL.
const char* solxml_attr(const char** attrs, const char* name);

// One side (columns or rows) of a problem as entries are matched to it.
struct SolXmlSide {
  int32_t n = 0;                     // objects
  const vrnnames* names = nullptr;   // NULL: matched by index only
  int* perm = nullptr;               // names sorted (names_sort_index); NULL without names
  const char* noun = "";             // "variable" / "constraint" in the unknown-name warning
  const char* index_noun = "";       // "Variable" / "Constraint" in the range warning
};
// Sorted index of the side's names; 1001.
int solxml_side_init(vrnenv* env, SolXmlSide* side, int32_t n, const vrnnames* names,
                     const char* noun, const char* index_noun);
void solxml_side_free(vrnenv* env, SolXmlSide* side);
// Object an entry names: by name when it has one and the side has names
// (unknown: warning, -1), else by index (converted: a failure is the
// entry's, returned through common; out of range: warning, -1). -1 without
// a warning when neither is there.
int32_t solxml_match(SolXmlCommon* common, const SolXmlSide* side, const char* name,
                     const char* index, int64_t line);
