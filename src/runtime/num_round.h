/* Rounding shared by both directions of the conversion core: which way the
 * current rounding mode sends a magnitude, and the carry of a rounded-up
 * digit string. */
#ifndef VARNO_RUNTIME_NUM_ROUND_H
#define VARNO_RUNTIME_NUM_ROUND_H

#include <stdint.h>

enum { kRoundNearest, kRoundToZero, kRoundAway };

/* How the mode fegetround reports rounds the magnitude of a number of that
 * sign: the upward and downward modes swap roles for a negative number. */
int num_magnitude_mode(int negative);

/* Whether a remainder rounds the last kept digit up: above / tie compare it
 * with half a unit, nonzero says whether there is any; last_odd is the
 * parity of the last digit (ties go to even). */
int num_round_up(int mode, int above, int tie, int nonzero, int last_odd);

/* Adds one unit to the last of the n digits in buf ('9's carry; all nines
 * become "1" with *decpt one higher), then drops trailing zeros. Returns the
 * new length. */
int64_t num_digits_finish(char* buf, int64_t n, int up, int* decpt);

#endif
