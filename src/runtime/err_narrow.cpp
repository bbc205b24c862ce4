// Saturating narrowing of a 64-bit count for the int interface families.
#include <limits.h>
#include <stdint.h>

#include "runtime/err.h"
#include "runtime/mem.h"

int api_narrow_count(vrnenv* env, int64_t value) {
  if (value > INT_MAX) {
    err_print_status_line(env, VRNERR_INT_OVERFLOW);
    return INT_MAX;
  }
  if (value < INT_MIN) {
    err_print_status_line(env, VRNERR_INT_OVERFLOW);
    return INT_MIN;
  }
  return static_cast<int>(value);
}
