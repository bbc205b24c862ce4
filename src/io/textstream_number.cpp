// Number writers of the streams: the decimal text comes from the runtime's
// correctly rounded formatter, with the environment's allocator for its
// working memory.
#include <string.h>

#include "io/textstream.h"
#include "io/textstream_internal.h"
#include "params/params.h"
#include "runtime/env.h"
#include "runtime/numconv.h"

namespace {

constexpr int kDataCheckParam = 1056;
constexpr size_t kNumberBytes = 400;

}  // namespace

// Formats value by a printf-like format without '%' (num_format_by_spec):
// an optional '-', a width, optionally '.' and a precision (6 when absent),
// and one of e, E, f, g, G. An infinite or NaN value gives "Infinity" or
// "NaN" after any sign, and 1650 when datacheck is not 0. -1 for any other
// format or a text that does not fit in size bytes; 1001 when the
// conversion ran out of memory. *len (may be NULL) gets the length.
int textstream_number_text(vrnallocator* base, char* buf, size_t size, const char* format,
                           int datacheck, int64_t* len, double value) {
  const size_t room = num_format_room(format);
  if (room == 0) return -1;
  int n = 0;
  int rc;
  if (room <= size) {
    rc = num_format_by_spec(base, buf, format, datacheck, &n, value);
  } else {
    // The worst case of the format does not fit, but this value's text may.
    vrnallocator* rec = base != nullptr ? base : mem_default_allocator;
    char* tmp = static_cast<char*>(mem_malloc(rec, room));
    if (tmp == nullptr) return VRNERR_NO_MEMORY;
    rc = num_format_by_spec(base, tmp, format, datacheck, &n, value);
    if (rc != VRNERR_NO_MEMORY) {
      if (static_cast<size_t>(n) < size) {
        memcpy(buf, tmp, static_cast<size_t>(n) + 1);
      } else {
        rc = -1;
      }
    }
    mem_free(rec, tmp);
  }
  if (rc != 0 && rc != VRNERR_NO_EXP_NOTATION) return rc;
  if (len != nullptr) *len = n;
  return rc;
}

namespace {

int write_number(vrnenv* env, vrntextstream* s, const char* format, int datacheck, double value) {
  char text[kNumberBytes];
  const int fmt_rc =
      textstream_number_text(env->allocator, text, sizeof text, format, datacheck, nullptr, value);
  textstream_set_error(s, fmt_rc);
  if (fmt_rc == -1 || fmt_rc == VRNERR_NO_MEMORY) return fmt_rc;  // nothing to write
  const int rc = textstream_puts(env->allocator, text, s);
  return fmt_rc != 0 ? fmt_rc : rc;
}

}  // namespace

int textstream_write_double(vrnenv* env, vrntextstream* s, const char* format, double value) {
  int32_t datacheck = 0;
  if (const int rc = param_get_int(env, kDataCheckParam, &datacheck); rc != 0) {
    return textstream_offer(s, rc);
  }
  return write_number(env, s, format, datacheck, value);
}

int textstream_write_number(vrnenv* env, vrntextstream* s, const char* format, double value) {
  return write_number(env, s, format, 0, value);
}
