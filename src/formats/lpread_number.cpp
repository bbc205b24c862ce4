// The LP reader's number converter. Digits are accumulated in extended
// precision and rounded to double once at the end, so that a coefficient
// reads the same on every platform with an 80-bit long double; a value the
// double range cannot hold is refused rather than read as infinity.
#include <math.h>
#include <string.h>

#include "formats/fieldparse.h"
#include "formats/lpread.h"
#include "runtime/env.h"
#include "runtime/mem.h"

int lpread_number(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                  double* value) {
  const auto ll = static_cast<long long>(line);
  const char* p = text;
  long double sign = 1.0L;
  if (*p == '+' || *p == '-') {
    if (*p == '-') sign = -1.0L;
    ++p;
    if (*p == '\0') {
      *value = static_cast<double>(sign);
      return 0;
    }
  }
  if (*p == 'e' || *p == 'E') {
    *value = 0.0;
    return lpread_error(env, 1618, ll, text, "started");
  }
  long double mant = 0.0L;
  for (; classes[static_cast<unsigned char>(*p)] & kLpDigit; ++p) mant = mant * 10.0L + (*p - '0');
  if (*p == '.') {
    ++p;
    long double frac = 0.0L;
    int digits = 0;
    for (; classes[static_cast<unsigned char>(*p)] & kLpDigit; ++p) {
      // Digits beyond the extended precision no longer change the value.
      if (digits < 40) {
        frac = frac * 10.0L + (*p - '0');
        ++digits;
      }
    }
    mant += frac / reader_power_of_ten(digits);
  }
  long double result = sign * mant;
  if (*p == 'e' || *p == 'E') {
    ++p;
    int esign = 1;
    if (*p == '+' || *p == '-') {
      if (*p == '-') esign = -1;
      ++p;
    }
    if (!(classes[static_cast<unsigned char>(*p)] & kLpDigit)) {
      *value = static_cast<double>(result);
      return lpread_error(env, 1618, ll, text, "ended");
    }
    // An exponent with more digits than it can hold is beyond every limit.
    long exponent = 0;
    for (; classes[static_cast<unsigned char>(*p)] & kLpDigit; ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    if (*p != '\0') {
      *value = static_cast<double>(result);
      return lpread_error(env, 1434, ll, text);
    }
    if (esign > 0 && exponent > 308) {
      *value = static_cast<double>(result);
      return lpread_error(env, 1435, ll, text);
    }
    if (esign < 0 && exponent > 307) {
      *value = 0.0;
      return 0;
    }
    const long double scale = reader_power_of_ten(static_cast<int>(exponent));
    result = esign > 0 ? result * scale : result / scale;
  }
  if (*p != '\0') {
    *value = static_cast<double>(result);
    return lpread_error(env, 1434, ll, text);
  }
  const double d = static_cast<double>(result);
  if (!isfinite(d)) {
    *value = 0.0;
    return lpread_error(env, 1435, ll, text);
  }
  *value = d;
  return 0;
}

int lpread_number_span(vrnenv* env, const char* text, int64_t len, int64_t line,
                       const uint32_t* classes, double* value) {
  char small[64];
  char* run = small;
  if (len >= static_cast<int64_t>(sizeof small)) {
    run = static_cast<char*>(mem_malloc(env->allocator, static_cast<size_t>(len) + 1));
    if (run == nullptr) return 1001;
  }
  memcpy(run, text, static_cast<size_t>(len));
  run[len] = '\0';
  const int rc = lpread_number(env, run, line, classes, value);
  if (run != small) mem_free(env->allocator, run);
  return rc;
}

int lpread_word_is(const char* text, int64_t len, const char* upper_word) {
  if (static_cast<int64_t>(strlen(upper_word)) != len) return 0;
  for (int64_t i = 0; i < len; ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper_word[i]) return 0;
  }
  return 1;
}
