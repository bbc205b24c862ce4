// Number writers of the streams. The decimal text comes from
// textstream_number_text, which keeps the formatting in one place so that the
// runtime's own correctly rounded conversion can take its place.
#include <string.h>

#include <charconv>
#include <cmath>

#include "io/textstream.h"
#include "io/textstream_internal.h"
#include "params/params.h"
#include "runtime/env.h"

namespace {

constexpr int kDataCheckParam = 1056;
constexpr size_t kNumberBytes = 400;

}  // namespace

// Formats value by a printf-like format without '%': an optional '-'
// (left alignment), a width, optionally '.' and a precision (6 when absent),
// and one of e, E, f, g, G; correctly rounded, exponents of at least two
// digits. An infinite or NaN value gives "Infinity" or "NaN" after any sign,
// and 1650 when datacheck is not 0. -1 for any other format or a text
// that does not fit in size bytes. *len (may be NULL) gets the length.
int textstream_number_text(char* buf, size_t size, const char* format, int datacheck, int64_t* len,
                           double value) {
  const char* p = format;
  const bool left = *p == '-';
  if (left) ++p;
  size_t width = 0;
  for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + static_cast<size_t>(*p - '0');
  int precision = 6;
  if (*p == '.') {
    precision = 0;
    for (++p; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + (*p - '0');
  }
  const char letter = *p;
  std::chars_format fmt;
  if (letter == 'e' || letter == 'E') {
    fmt = std::chars_format::scientific;
  } else if (letter == 'f') {
    fmt = std::chars_format::fixed;
  } else if (letter == 'g' || letter == 'G') {
    fmt = std::chars_format::general;
  } else {
    return -1;
  }
  if (p[1] != '\0' || width >= size || precision > 1000) return -1;

  char text[kNumberBytes];
  size_t n = 0;
  int rc = 0;
  if (std::isfinite(value)) {
    const auto res = std::to_chars(text, text + sizeof text, value, fmt, precision);
    if (res.ec != std::errc()) return -1;
    n = static_cast<size_t>(res.ptr - text);
    if (letter == 'E' || letter == 'G') {
      for (size_t i = 0; i < n; ++i) {
        if (text[i] == 'e') text[i] = 'E';
      }
    }
  } else {
    const char* word = std::isnan(value) ? "NaN" : std::signbit(value) ? "-Infinity" : "Infinity";
    n = strlen(word);
    memcpy(text, word, n);
    if (datacheck != 0) rc = VRNERR_NO_EXP_NOTATION;
  }
  const size_t total = n > width ? n : width;
  if (total >= size) return -1;
  const size_t pad = total - n;
  if (left) {
    memcpy(buf, text, n);
    memset(buf + n, ' ', pad);
  } else {
    memset(buf, ' ', pad);
    memcpy(buf + pad, text, n);
  }
  buf[total] = '\0';
  if (len != nullptr) *len = static_cast<int64_t>(total);
  return rc;
}

namespace {

int write_number(vrnenv* env, vrntextstream* s, const char* format, int datacheck, double value) {
  char text[kNumberBytes];
  const int fmt_rc = textstream_number_text(text, sizeof text, format, datacheck, nullptr, value);
  textstream_set_error(s, fmt_rc);
  if (fmt_rc == -1) return fmt_rc;  // nothing to write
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
