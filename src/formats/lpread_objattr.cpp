// Attributes of one objective of a multi-objective list: priority, weight and
// the two tolerances, written run together after the objective's name.
#include <string.h>

#include "formats/lpread.h"
#include "formats/lpread_rows.h"
#include "params/params.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "varno.h"

namespace {

bool word_at(const char* text, const char* upper_word) {
  const size_t n = strlen(upper_word);
  return strnlen(text, n) == n && lpread_word_is(text, static_cast<int64_t>(n), upper_word);
}

// A number run (a sign ends it unless it follows an exponent letter).
int read_value(vrnenv* env, int64_t line, const char* text, const uint32_t* classes, int64_t* len,
               double* value) {
  const auto number = [&](char c) { return (classes[static_cast<unsigned char>(c)] & kLpNumber); };
  int64_t n = 0;
  if (text[0] == '+' || text[0] == '-') ++n;
  for (; number(text[n]); ++n)
    if ((text[n] == '+' || text[n] == '-') &&
        !(classes[static_cast<unsigned char>(text[n - 1])] & kLpExponent))
      break;
  const int64_t sign = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (n == sign)
    return lpread_error(env, 1615, static_cast<long long>(line), static_cast<int>(text[n]));
  const int rc = lpread_number_span(env, text, n, line, classes, value);
  *len = n;
  return rc;
}

bool in_range(vrnenv* env, int param, double v) {
  double def = 0, lo = 0, hi = 0;
  if (param_info_dbl(env, param, &def, &lo, &hi) != 0) return false;
  return v >= lo && v <= hi;
}

}  // namespace

int lpread_objective_attrs(vrnenv* env, int64_t line, const char* text, const uint32_t* classes,
                           int* priority, double* weight, double* abstol, double* reltol) {
  const auto ll = static_cast<long long>(line);
  int64_t p = 0;
  while (text[p] != '\0') {
    const char* at = text + p;
    if (word_at(at, "PRIORITY=")) {
      p += 9;
      int sign = 1;
      if (text[p] == '+' || text[p] == '-') {
        if (text[p] == '-') sign = -1;
        ++p;
      }
      if (!(classes[static_cast<unsigned char>(text[p])] & kLpDigit))
        return lpread_error(env, 1615, ll, static_cast<int>(text[p]));
      int value = 0;
      for (; classes[static_cast<unsigned char>(text[p])] & kLpDigit; ++p) {
        const int d = text[p] - '0';
        if (value >= (2147483647 - d) / 10) return lpread_error(env, 1810);
        value = value * 10 + d;
      }
      *priority = sign * value;
      continue;
    }
    double* target = nullptr;
    int param = 0;
    const char* bad = nullptr;
    if (word_at(at, "WEIGHT=")) {
      target = weight;
      p += 7;
    } else if (word_at(at, "ABSTOL=")) {
      target = abstol;
      param = VRN_PARAM_EPAGAP;
      bad = "invalid AbsTol value";
      p += 7;
    } else if (word_at(at, "RELTOL=")) {
      target = reltol;
      param = VRN_PARAM_EPGAP;
      bad = "invalid RelTol value";
      p += 7;
    } else {
      return lpread_error(env, 1488, ll, at);
    }
    int64_t len = 0;
    double value = 0.0;
    if (const int rc = read_value(env, line, text + p, classes, &len, &value)) return rc;
    if (param != 0 && !in_range(env, param, value)) return lpread_error(env, 1488, ll, bad);
    *target = value;
    p += len;
  }
  return 0;
}
