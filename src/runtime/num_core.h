/* Core of the decimal conversions, written in C so that its failure exit
 * (longjmp to the recovery point of the caller's conversion frame) never
 * skips a destructor. Every block the core takes comes from the calling
 * thread's current allocator through num_core_alloc; when that allocator
 * refuses, num_core_fail jumps to the recovery point of the conversion frame
 * installed as the thread-current allocator, whose release frees whatever the
 * abandoned conversion still held. The C++ side (num_frame.cpp) installs the
 * frame, provides the three bridge functions below and turns the jump into a
 * status. Nothing is kept from one call to the next. */
#ifndef VARNO_RUNTIME_NUM_CORE_H
#define VARNO_RUNTIME_NUM_CORE_H

#include <setjmp.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Bridges supplied by num_frame.cpp. num_core_alloc returns NULL when the
 * thread-current allocator refuses; num_core_recovery returns the recovery
 * point of the conversion frame installed on the calling thread. */
void* num_core_alloc(size_t size);
void num_core_free(void* p);
jmp_buf* num_core_recovery(void);

/* Text to double, correctly rounded in the rounding mode fegetround reports.
 * *end (may be NULL) gets the first character not used, or s when the text
 * holds no number (the result is then 0). Sets errno to ERANGE on overflow and
 * underflow, never clears it. Must run inside a conversion frame: an
 * allocation failure does not return. */
double num_core_strtod(const char* s, char** end);

/* Digit generator. mode 2: at most max(1, ndigits) significant digits;
 * mode 3: digits up to ndigits places after the decimal point (any other
 * mode acts as mode 2). Correctly rounded in the current rounding mode,
 * trailing zeros removed. The value is 0.d1d2... times 10^*decpt; *decpt is
 * 9999 for an infinite or NaN value (text "Infinity" or "NaN"), zero gives
 * "0" with *decpt 1, and a value that rounds to nothing in mode 3 gives ""
 * with *decpt -ndigits. *sign is 1 when the sign bit is set. The digits are
 * written to buf (blen bytes including the NUL); NULL when they do not fit.
 * *rve (may be NULL) gets the end of the string. Must run inside a
 * conversion frame. */
char* num_core_dtoa(double d, int mode, int ndigits, int* decpt, int* sign, char** rve, char* buf,
                    size_t blen);

/* The two conversions behind the recovery point jb (the frame's own): 0 after
 * a conversion, -1 after an allocation failure (outputs untouched). */
int num_core_guarded_strtod(jmp_buf* jb, const char* s, char** end, double* out);
int num_core_guarded_dtoa(jmp_buf* jb, double d, int mode, int ndigits, int* decpt, int* sign,
                          char** rve, char* buf, size_t blen, char** out);

#ifdef __cplusplus
}
#endif

#endif
