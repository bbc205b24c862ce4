// The generic callback context record an environment carries inline. Its
// contents arrive with generic callbacks; until then only the double result
// field exists, which starts as NaN.
#pragma once

#include <stdint.h>

struct vrncallbackcontext {
  void* env;                 // environment the context belongs to
  int64_t context_mask;      // contexts a callback is registered for; 0 for none
  void* func;                // registered generic callback
  void* handle;              // its user handle
  double double_result;      // NaN until set
};
