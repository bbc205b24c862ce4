// Decimal text <-> double conversion for every reader and writer of the
// library: correctly rounded in the rounding mode in force, working memory
// from the library's allocators only, and a clean recovery when an
// allocation fails. The arithmetic lives in a C core (num_core.h); this
// header holds the entry points the rest of the library calls.
#pragma once

#include <setjmp.h>
#include <stdint.h>
#include <stdio.h>

#include "runtime/mem.h"

// Conversion frame: a frame allocator (every block of one conversion chained,
// all freed by one release) with the recovery point the core jumps to when an
// allocation fails. It lives on the stack of the converting entry point and
// is the thread-current allocator while the core runs.
struct vrnconvframe {
  vrnallocframe frame;  // first member: installed as the thread-current allocator
  jmp_buf recover;      // set by the core's guarded entry
};

// Text to double: the longest prefix of text that forms a number, correctly
// rounded in the current rounding mode. Leading white space, a sign,
// decimal digits with an optional point and exponent, "0x" hexadecimal
// significands with a binary 'p' exponent, "inf", "infinity" and "nan" with
// an optional "(hex payload)". *end (may be NULL) gets the first character
// not used, or text when there is no number (result 0). Overflow and
// underflow set errno to ERANGE; errno is never cleared. Working memory comes
// from the thread-current allocator (the default one when none is
// installed); when it refuses, the conversion stops and the call returns 0
// with *end = text and errno = ENOMEM, with nothing leaked.
double num_strtod(const char* text, char** end);

// Digit generator (modes 2 and 3, see num_core_dtoa) over the thread-current
// allocator; NULL when an allocation failed or the digits do not fit in blen.
char* num_dtoa(double value, int mode, int ndigits, int* decpt, int* sign, char** rve, char* buf,
               size_t blen);

// Digits of value (num_core_dtoa) into buf behind a conversion frame over
// base: 0, or 1001 when an allocation failed.
int num_digits_framed(vrnallocator* base, double value, int mode, int ndigits, int* decpt,
                      int* sign, char* buf, size_t blen);

// num_strtod with all working memory from base (NULL: the default
// allocator). 1 when at least one character was converted (*out stored, also
// after overflow or underflow); 0 when text holds no number (*out = 0); -1
// when an allocation failed (*out untouched). Trailing characters and errno
// are not looked at.
int num_text_to_double(vrnallocator* base, const char* text, double* out);

// Formats value into out (the caller provides num_text_room(...) bytes).
// fixed / exponential force a notation; with neither the general style
// writes exponential notation when the decimal-point position is above
// upper or below lower. precision: places after the point (fixed,
// exponential) or significant digits (general). exp_letter goes before the
// exponent; short_exp writes it with as few digits as it needs (else at
// least two). width pads with spaces, after the text when left is set.
// sign: write '-' for a set sign bit (0: the caller writes signs). An
// infinite or NaN value is written "Infinity" / "NaN", or "?" when
// mark_nonfinite is set, and gives 1650 when report_nonfinite is set.
// *len (may be NULL) gets the length without the NUL. Returns 0, 1650, or
// 1001 when an allocation failed, in which case nothing is written.
int num_double_to_text(vrnallocator* base, char* out, int fixed, int exponential, char exp_letter,
                       int short_exp, double value, int left, int width, int precision, int upper,
                       int lower, int sign, int mark_nonfinite, int report_nonfinite, int* len);

// Bytes that num_double_to_text may write for these settings, NUL included.
size_t num_text_room(int fixed, int exponential, int width, int precision, int upper, int lower);

// Printf-like format without '%': optional '-', width digits, optional '.'
// and precision digits (6 when absent or empty), then e, E, f, g or G, and
// nothing after. Formats as the C library's %e, %f and %g do for finite
// values (precision >= 1); returns num_double_to_text's status, or -1 for
// any other format (nothing written).
int num_format_by_spec(vrnallocator* base, char* out, const char* format, int report_nonfinite,
                       int* len, double value);
// Room that num_format_by_spec needs for format, NUL included; 0 for a bad format.
size_t num_format_room(const char* format);

// Formats by format and writes the text to stream. *status (may be NULL) gets
// the formatting status or -1 for a bad format. Returns the number of
// characters formatted, or 1426 when the stream write fails.
int num_fprint_by_spec(vrnallocator* base, FILE* stream, const char* format, int report_nonfinite,
                       int* status, double value);

// The process-wide conversion lock (index 0 or 1); statically initialised.
void num_lock(int index);
void num_unlock(int index);

void num_set_errno(int code);
int num_get_errno(void);

// Library initialisation and finalisation hooks: the module keeps no state
// between calls, so both do nothing.
void num_init(void);
void num_fini(void);
