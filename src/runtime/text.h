// Small text helpers shared across the library: case-insensitive prefixes,
// wildcard matching, default names, decimal digits, lengths, copies and
// whole-line reading. ASCII letters are folded through the exported tables;
// bytes from 128 up are compared exactly and belong to no character class.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrntextstream;
struct vrnallocator;

// 1 when prefix starts text, ASCII letters compared without case; "" matches.
int str_prefix_nocase(const char* prefix, const char* text);

// 1 when text matches pattern: "*" any run (shortest first), "?" one
// character, anything else itself (case-sensitive). A pattern that ends, or
// reaches a line feed, where the text ends matches. A NULL pattern matches all.
int str_wildcard_match(const char* text, const char* pattern);

// Writes length blanks (none when length <= 0) and a terminator.
void str_fill_blanks(char* buffer, int64_t length);

// Name i of n: names[i] when an array is given, else "x" (columns) or "c"
// (rows) followed by i + 1, written into buffer (at least 22 bytes). An index
// outside [0, n) gives "".
const char* names_col_or_default(char* const* names, int64_t n, int64_t i, char* buffer);
const char* names_row_or_default(char* const* names, int64_t n, int64_t i, char* buffer);

// Leading white space / non-white-space bytes; bytes from 128 up are not space.
int64_t str_span_space(const char* text);
int64_t str_span_nonspace(const char* text);

// Lengths in bytes. str_len_null accepts NULL (0); the wide forms stop at the
// first zero 16-bit or 32-bit unit.
int64_t str_len(const char* text);
int64_t str_len_null(const char* text);
int64_t str_utf16_bytes(const void* text);
int64_t str_utf32_bytes(const void* text);

// Copy of text (terminator included) from rec's block layer; NULL when the
// size overflows or the allocation fails (callers report 1001).
char* str_dup_alloc(vrnallocator* rec, const char* text);

// 1 when text ends with suffix; "" matches; NULL for either gives 0.
int str_has_suffix(const char* text, const char* suffix);

// Decimal digits of value, terminated; buffer of at least 21 bytes. Returns
// the number of characters written (terminator not counted).
int str_from_ulong(char* buffer, uint64_t value);
int str_from_long(char* buffer, int64_t value);

// Copies text with its terminator to destination; *end (when given) receives
// the position just past the copied terminator. Returns destination.
char* str_copy_end(char* destination, const char* text, char** end);

// Reads one whole line (of any length) from stream into *buffer, grown through
// env's allocator; *capacity and *length describe it afterwards. 0 at the end
// of input with length 0; 1810 when the length would overflow; 1001 when the
// buffer cannot grow; a read error's status. On every failure *buffer stays
// valid (or NULL) and belongs to the caller.
int str_read_line(vrnenv* env, vrntextstream* stream, char** buffer, int64_t* capacity,
                  int64_t* length);

// Identity functions installed as default callbacks.
void* util_pass_through(void* value);
int64_t util_identity(int64_t value);
