// The argument work shared by wrappers that take n lists given by a begin
// array and an optional name per list (rows, sets, indicator constraints):
// the int and S families' begin array widened to 64 bits, the names
// converted to UTF-8 and checked for control characters (1236). The body
// runs with the 64-bit begins (NULL when none were given) and the converted
// names (NULL when none were given); the temporaries go on every path.
#pragma once

#include <stdint.h>

#include "io/encoding.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/mem.h"

template <class Nnz, class Body>
int api_with_lists(vrnenv* env, int n, const Nnz* beg, char** names, Body&& body) {
  int64_t* wide = nullptr;
  const int64_t* beg64 = nullptr;
  vrnencstrings conv = {};
  const char* const* utf8 = nullptr;
  int rc = 0;
  if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
    beg64 = reinterpret_cast<const int64_t*>(beg);
  } else if (beg != nullptr && n > 0) {
    rc = api_widen_int_array(env, &wide, beg, n);
    beg64 = wide;
  }
  if (rc == 0 && names != nullptr && n > 0) {
    rc = enc_api_strings_to_utf8(env, names, n, &conv);
    if (rc == 0) rc = str_check_ctrl_array(names, n);
    utf8 = conv.strings;
  }
  if (rc == 0) rc = body(beg64, utf8);
  enc_free_converted_strings(env, &conv);
  api_free_widened_array(env, &wide);
  return rc;
}
