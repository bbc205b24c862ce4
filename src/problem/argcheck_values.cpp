// Checks of single values and numeric arrays: the objective sense, NaN and
// infinity, and the range values of ranged rows.
#include <math.h>

#include "problem/argcheck_internal.h"

using namespace varno::argcheck;

namespace {
constexpr int kArgcheckValuesBadArgument = 1003;
constexpr int kValuesNanEntry = 1225;
}  // namespace

int api_check_objsense(int sense) {
  return sense == 1 || sense == -1 ? 0 : kArgcheckValuesBadArgument;
}

int api_check_none(vrnenv* env, int64_t n, const char* const* names) { return 0; }

int api_check_nan(vrnenv* env, int64_t n, const double* x) {
  if (x == nullptr) return 0;
  return scan_nan(env, x, 0, n);
}

int api_check_no_inf(vrnenv* env, int64_t n, const double* x) {
  if (x == nullptr) return 0;
  return scan_inf(env, x, 0, n);
}

int api_check_finite(vrnenv* env, int64_t n, const double* x) {
  if (x == nullptr) return 0;
  if (const int rc = scan_nan(env, x, 0, n); rc != 0) return rc;
  return scan_inf(env, x, 0, n);
}

int api_check_ranges(vrnenv* env, int64_t n, const char* sense, const double* range) {
  if (sense == nullptr || range == nullptr) return 0;
  for (int64_t i = 0; i < n; ++i) {
    if (sense[i] != 'R') continue;
    if (isnan(range[i])) return report_plain(env, kValuesNanEntry);
    if (const int rc = scan_inf(env, range, i, i + 1); rc != 0) return rc;
  }
  return 0;
}
