// Field helpers of the line-oriented readers (MPS, basis, priority-order and
// filter files): the character classes, the reader of significant lines, the
// field readers with their truncation warnings, the number and integer
// conversions, a key sort that carries values, the reporter of reader
// statuses, the indicator-variable bound check and the writers' name padding.
// Every buffer belongs to the caller; only the indicator check allocates.
// Errors are printed once, where they are found, and returned negated.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrntextstream;
struct detclock;

namespace varno {
constexpr int kReaderLineSize = 40040;   // line buffer: 40039 bytes read and a terminator
constexpr int kReaderLineLimit = 40039;  // a line with its newline
constexpr int kReaderNameSize = 256;     // name field: 255 bytes and a terminator
constexpr int kReaderNumberSize = 26;    // number field: 25 bytes and a terminator
constexpr int kReaderShortSize = 3;      // bound, SOS and indicator type codes
constexpr int kReaderWarnLimit = 20;     // warnings of one kind printed per reading

// Bits of the character-class table.
constexpr unsigned char kClassExponent = 0x01;  // e E d D
constexpr unsigned char kClassDigit = 0x02;     // 0 .. 9
constexpr unsigned char kClassComment = 0x04;   // '*' and control bytes that are no white space
constexpr unsigned char kClassField = 0x08;     // printable ASCII but blank, and 0x80 .. 0xFF
constexpr unsigned char kClassSense = 0x10;     // E L G N in either case
}  // namespace varno

// Fills the 256-byte class table.
void reader_char_classes_init(unsigned char* table);

// 1 for white space (tab .. carriage return, blank); bytes from 0x80 never are.
int reader_is_space(unsigned char c);
// Pointer to the first byte of text that is no white space.
const char* reader_skip_space(const char* text);

// Reads the next significant line (comments and blank lines are counted in
// *lineno and skipped) into line (kReaderLineSize bytes). 1 when a line is
// there; 0 at the end of the input, on a stream error (*stream_status holds
// the stream's status) or on a line longer than 40039 bytes with its newline
// (message 1465 printed, *stream_status -1465); the buffer is emptied then.
int reader_next_line(vrnenv* env, vrntextstream* stream, char* line, const unsigned char* classes,
                     int64_t* lineno, int* stream_status);

// Field readers: skip white space, copy one field into dest and return the
// position after it. A longer field is cut (a name never inside a UTF-8
// character), the rest skipped, *truncations counted and the first 20 cuts
// of the reading warned about. An empty dest means no field was there.
const char* reader_get_name(vrnenv* env, const char* pos, char* dest, const unsigned char* classes,
                            int64_t lineno, int64_t* truncations);
const char* reader_get_number_field(vrnenv* env, const char* pos, char* dest,
                                    const unsigned char* classes, int64_t lineno,
                                    int64_t* truncations);
const char* reader_get_short_field(vrnenv* env, const char* pos, char* dest,
                                   const unsigned char* classes, int64_t lineno,
                                   int64_t* truncations);
// 1 with the upper-case sense letter and the position right after it, or 0
// when the first byte that is no white space is no sense letter.
int reader_get_sense(const char* pos, const unsigned char* classes, char* letter,
                     const char** after);

// 10^e in extended precision for e >= 0, built by multiplication so that
// both readers scale their numbers identically.
long double reader_power_of_ten(int64_t e);

// Number text (sign, digits, fraction, exponent e/E/d/D) accumulated in
// extended precision. 0; -1434 for a stray byte; -1435 for an exponent above
// 308 or a value beyond the range of a double. *out holds the value read up
// to a stray byte, and 0 for a value out of range.
int file_parse_number(vrnenv* env, const char* text, const unsigned char* classes, int64_t lineno,
                      double* out);
// Integers: a plain integer directly; other text (leading zero, point,
// exponent, overflow) as a number truncated toward zero when allow_real is
// set, else -1434. Out of range of the result type: -1434.
int file_parse_int(vrnenv* env, const char* text, const unsigned char* classes, int64_t lineno,
                   int allow_real, int* out);
int file_parse_long(vrnenv* env, const char* text, const unsigned char* classes, int64_t lineno,
                    int allow_real, int64_t* out);

// Sorts n int keys ascending, moving the 8-byte value of each key with it.
void sort_ints_with_values(int64_t n, int* keys, void* values, detclock* clock);

// Prints the message of code on the error channel: 1448 and 1449 with line
// and text, the bound-type codes 1454 .. 1456 and 1458 .. 1459 with the line,
// nothing for any other code. Returns -code.
int reader_report_status(vrnenv* env, int code, const char* text, int64_t lineno);

// Prints the table message of code, filled with the arguments given, on env's
// error channel and returns -code.
int reader_error(vrnenv* env, int code, ...);

// After a whole model is read: every indicator column not yet binary becomes
// binary, with its bounds mended or warned about (first 20 warnings, then a
// count). 0, or 1001 before any change.
int reader_check_indicator_vars(vrnenv* env, char* const* colnames, const int* indcols,
                                int64_t count, char* ctype, double* lb, double* ub);

// Writers: dest gets exactly width bytes (name cut at a UTF-8 character
// boundary, blanks after it) and a terminator.
void name_pad_field(const char* name, int width, char* dest, detclock* clock);
// Width of a name column: the longest name and at least 8; without names 8,
// or the digits of count plus 1 beyond seven digits.
int name_field_width(int64_t count, char* const* names, detclock* clock);

int char_upper(int c);                             // ASCII upper case; 0x80 .. 0xFF unchanged
int64_t str_copy_len(char* dest, const char* src);  // NULL src copies ""
