/* Rounding helpers of the conversion core (see num_round.h). */
#include "runtime/num_round.h"

#include <fenv.h>

int num_magnitude_mode(int negative) {
  switch (fegetround()) {
    case FE_TOWARDZERO:
      return kRoundToZero;
    case FE_UPWARD:
      return negative ? kRoundToZero : kRoundAway;
    case FE_DOWNWARD:
      return negative ? kRoundAway : kRoundToZero;
    default:
      return kRoundNearest;
  }
}

int num_round_up(int mode, int above, int tie, int nonzero, int last_odd) {
  if (mode == kRoundAway) return nonzero;
  if (mode == kRoundNearest) return above || (tie && last_odd);
  return 0;
}

int64_t num_digits_finish(char* buf, int64_t n, int up, int* decpt) {
  if (up) {
    int64_t j = n - 1;
    while (j >= 0 && buf[j] == '9') --j;
    if (j < 0) {
      buf[0] = '1';
      n = 1;
      ++*decpt;
    } else {
      ++buf[j];
      n = j + 1;
    }
  }
  while (n > 0 && buf[n - 1] == '0') --n;
  return n;
}
