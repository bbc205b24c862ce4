// The lower layer of the hand-written LP reader: the byte-class table, the
// line reader that recognises section keywords, the number converter and the
// readers of names and terms. The section drivers call these line by line;
// everything here reports its own errors (with the line number, on the
// environment's error channel) and returns the status negated, so callers
// pass it on without printing it again. Out of memory is returned as 1001,
// unprinted.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnnames;
struct vrntextstream;

// ---- Byte classes ----

enum : uint32_t {
  kLpNameStart = 0x01,  // may begin a name
  kLpSense = 0x02,      // < > =
  kLpNumber = 0x04,     // digit, '.', sign, exponent letter
  kLpExponent = 0x08,   // e E
  kLpValid = 0x10,      // may appear in the text
  kLpEndLine = 0x20,    // ends the line's content ('\' starts a comment)
  kLpDigit = 0x40,
  kLpSign = 0x80,
  kLpBlank = 0x100,
  kLpDelimiter = 0x200,  // ends a name or a number
  kLpQuadOp = 0x400,     // [ ] ^ * /
  kLpArrow = 0x800,      // - < >
};

// Fills table[256] with the class bits of every byte value; the LP writer
// uses the same table to decide whether a name can be written unchanged.
void lp_charclass_init(uint32_t* table);

// ---- Line buffer and line reader ----

constexpr int64_t kLpLineStart = 40040;  // first capacity of the line buffer

struct lpread_linebuf {
  char* text;        // capacity bytes, NUL-terminated content of the current line
  int64_t capacity;  // doubles when a line does not fit
};

// 0 or 1001; on failure nothing stays allocated and *out is NULL.
int lpread_linebuf_create(vrnenv* env, lpread_linebuf** out);
void lpread_linebuf_free(vrnenv* env, lpread_linebuf** buf);  // NULL accepted

// Keyword and section codes of the line reader.
enum LpSection : int {
  kLpMin = 1,
  kLpMinMulti = 2,
  kLpMax = 4,
  kLpMaxMulti = 5,
  kLpBounds = 7,
  kLpSos = 8,
  kLpPwl = 9,
  kLpEnd = 16,
  kLpContent = 17,
  kLpEndOfText = 18,
  kLpReadError = 19,
  kLpConstraints = 32,
  kLpUserCuts = 33,
  kLpLazy = 34,
  kLpInteger = 65,
  kLpBinary = 66,
  kLpGeneral = 67,
  kLpSemi = 68,
};

// Reads physical lines until one has content and returns its keyword code, or
// kLpContent, or kLpEndOfText. Only keywords allowed after section (the
// current section code; 0 at the start) are recognised, the others read as
// content. The buffer receives the content: after an objective or constraint
// keyword the rest of its line, for a content line the whole line; blanks
// removed (keep_blanks 0) or each turned into one space (keep_blanks 1);
// comments cut; invalid bytes dropped with a warning. *line counts every
// physical line. *status: 0; 1001 when the buffer cannot grow (code
// kLpReadError); a stream failure is printed and given negated (code
// kLpReadError).
int lpread_next_line(vrnenv* env, int section, vrntextstream* stream, lpread_linebuf* buf,
                     int64_t* line, const uint32_t* classes, int keep_blanks, int* status);

// ---- Numbers ----

// Converts text (the whole NUL-terminated string is the number) in extended
// precision. 0, or after printing the message: -1434 (stray byte), -1435
// (exponent above 308, or a value beyond the double range), -1618 (exponent
// marker at the start or with no digits after it). A lone sign reads as +1
// or -1; an exponent below -307 makes the value 0.
int lpread_number(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                  double* value);

// The number written in text[0 .. len) (not NUL-terminated), converted as
// lpread_number does; 1001 when a long text cannot be copied.
int lpread_number_span(vrnenv* env, const char* text, int64_t len, int64_t line,
                       const uint32_t* classes, double* value);

// 1 when text[0 .. len) equals upper_word (given in upper case) ignoring
// ASCII case.
int lpread_word_is(const char* text, int64_t len, const char* upper_word);

// ---- Names and terms ----

constexpr int kLpNameScratch = 256;  // bytes of the caller's name scratch

// Length of the name that begins at text (a byte of class kLpNameStart): up
// to the next delimiter or blank.
int64_t lpread_name_span(const char* text, const uint32_t* classes);

// Copies the name at text into scratch, cut before the first UTF-8
// character that would end at byte limit or later (limit 255 keeps at most
// 254 bytes), printing the truncation warning when it is cut. *consumed gets
// the whole name's length (cut bytes included).
void lpread_copy_name(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                      int limit, char* scratch, int64_t* consumed);

// 1 when name reads as an exponent ("e", "E", or e/E then a digit).
int lpread_name_is_exponent(const char* name);

// Reads one term at text: 'coefficient name', 'name' (coefficient +1), a sign
// then a name, or a lone coefficient that ends the line (*complete 0, the
// coefficient in *pending, *column -1). On success *value is the term's
// coefficient, *column the column (added to columns when new) and *consumed
// the bytes read. Errors (printed, negated): 1615 no number where one must
// be, 1616 no name after the coefficient, 1617 a name that reads as an
// exponent, 1434/1435/1618 from the number; 1001 unprinted.
int lpread_term(vrnenv* env, double* value, int* column, const char* text, int64_t line,
                const uint32_t* classes, vrnnames* columns, char* scratch, int64_t* consumed,
                double* pending, int* complete);

// The name alone, for a line continuing a pending coefficient: 1609 when the
// line does not begin with a name, else as lpread_term.
int lpread_identifier_term(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                           vrnnames* columns, char* scratch, int* column, int64_t* consumed);

// ---- Messages ----

// Prints the message of code (a format from the error table, filled with the
// arguments) on the error channel and returns -code.
int lpread_error(vrnenv* env, int code, ...);
// Prints a warning line on the warning channel.
void lpread_warning(vrnenv* env, const char* format, ...) __attribute__((format(printf, 2, 3)));
