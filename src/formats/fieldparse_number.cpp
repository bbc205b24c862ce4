// Number and integer fields. Numbers are accumulated in extended precision
// (digits times ten plus digit, the fraction as an integer over a power of
// ten, the exponent as a product of 1e8 and 10 factors), so a field reads
// to the same double on every platform and run; no locale is involved.
#include <math.h>
#include <stdint.h>

#include "formats/fieldparse.h"
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "varno.h"

using namespace varno;

namespace {

constexpr int64_t kExponentCap = 100000;  // beyond every limit below; stops the count growing

}  // namespace

long double reader_power_of_ten(int64_t e) {
  long double p = 1.0L;
  for (; e >= 8; e -= 8) p *= 1e8L;
  for (; e > 0; --e) p *= 10.0L;
  return p;
}

int file_parse_number(vrnenv* env, const char* text, const unsigned char* classes, int64_t lineno,
                      double* out) {
  const char* p = text;
  long double sign = 1.0L;
  if (*p == '+' || *p == '-') {
    if (*p == '-') sign = -1.0L;
    ++p;
    if (*p == '\0') {
      *out = static_cast<double>(sign);
      ticks_charge(lp_ticks(env), 1);
      return 0;
    }
  }
  long double value = 0.0L;
  while ((classes[static_cast<unsigned char>(*p)] & kClassDigit) != 0) {
    value = value * 10.0L + static_cast<long double>(*p - '0');
    ++p;
  }
  if (*p == '.') {
    ++p;
    long double frac = 0.0L;
    long double div = 1.0L;
    while ((classes[static_cast<unsigned char>(*p)] & kClassDigit) != 0) {
      frac = frac * 10.0L + static_cast<long double>(*p - '0');
      div *= 10.0L;
      ++p;
    }
    value += frac / div;
  }
  value *= sign;
  int status = 0;
  if ((classes[static_cast<unsigned char>(*p)] & kClassExponent) != 0) {
    ++p;
    int esign = 1;
    if (*p == '+' || *p == '-') {
      if (*p == '-') esign = -1;
      ++p;
    }
    int64_t e = 0;
    while ((classes[static_cast<unsigned char>(*p)] & kClassDigit) != 0) {
      if (e < kExponentCap) e = e * 10 + (*p - '0');
      ++p;
    }
    if (esign > 0 && e > 308) {
      status = VRNERR_BAD_EXPONENT;
    } else if (esign < 0 && e > 307) {
      value = 0.0L;
    } else if (esign > 0) {
      value *= reader_power_of_ten(e);
    } else {
      value /= reader_power_of_ten(e);
    }
  }
  if (status == 0 && *p != '\0') status = VRNERR_BAD_NUMBER;
  double result = static_cast<double>(value);
  if (status == 0 && !isfinite(result)) {
    // A mantissa of hundreds of digits, or 9e308, overflows the double: an
    // infinity must not enter the model as if it had been written.
    status = VRNERR_BAD_EXPONENT;
  }
  if (status == VRNERR_BAD_EXPONENT) result = 0.0;
  *out = result;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(p - text));
  if (status != 0) return reader_error(env, status, static_cast<long long>(lineno), text);
  return 0;
}

namespace {

// Plain integer: optional sign, then "0" or digits not starting with 0,
// within 64 bits. 1 and *out, or 0 when the text is anything else.
int parse_plain(const char* text, int64_t* out, bool* sign_only) {
  const char* p = text;
  bool neg = false;
  *sign_only = false;
  if (*p == '+' || *p == '-') {
    neg = *p == '-';
    ++p;
    if (*p == '\0') {
      *sign_only = true;
      *out = neg ? -1 : 1;
      return 1;
    }
  }
  if (*p < '0' || *p > '9') return 0;
  if (*p == '0') {
    if (p[1] != '\0') return 0;
    *out = 0;
    return 1;
  }
  uint64_t v = 0;
  const uint64_t limit = neg ? (static_cast<uint64_t>(INT64_MAX) + 1) : INT64_MAX;
  for (; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 0;
    const uint64_t d = static_cast<uint64_t>(*p - '0');
    if (v > (limit - d) / 10) return 0;
    v = v * 10 + d;
  }
  *out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return 1;
}

int parse_integer(vrnenv* env, const char* text, const unsigned char* classes, int64_t lineno,
                  int allow_real, int64_t* out) {
  if (*text == '\0') {
    *out = 0;
    return 0;
  }
  bool sign_only = false;
  if (parse_plain(text, out, &sign_only)) {
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(__builtin_strlen(text)));
    return 0;
  }
  if (!allow_real) return reader_error(env, VRNERR_BAD_NUMBER, static_cast<long long>(lineno), text);
  double v = 0.0;
  if (const int rc = file_parse_number(env, text, classes, lineno, &v); rc != 0) return rc;
  const double t = trunc(v);
  if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) {
    return reader_error(env, VRNERR_BAD_NUMBER, static_cast<long long>(lineno), text);
  }
  *out = static_cast<int64_t>(t);
  return 0;
}

}  // namespace

int file_parse_long(vrnenv* env, const char* text, const unsigned char* classes, int64_t lineno,
                    int allow_real, int64_t* out) {
  int64_t v = 0;
  const int rc = parse_integer(env, text, classes, lineno, allow_real, &v);
  if (rc == 0) *out = v;
  return rc;
}

int file_parse_int(vrnenv* env, const char* text, const unsigned char* classes, int64_t lineno,
                   int allow_real, int* out) {
  int64_t v = 0;
  const int rc = parse_integer(env, text, classes, lineno, allow_real, &v);
  if (rc != 0) return rc;
  if (v < INT32_MIN || v > INT32_MAX) {
    return reader_error(env, VRNERR_BAD_NUMBER, static_cast<long long>(lineno), text);
  }
  *out = static_cast<int>(v);
  return 0;
}
