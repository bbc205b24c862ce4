// Printing of the faults the argument checks tie to one entry, and the scans
// over a stretch of an array that several checks share.
#include <limits.h>
#include <math.h>

#include "problem/argcheck_internal.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/ticks.h"

namespace varno::argcheck {

namespace {

constexpr int kNodeIndexRange = 1230;  // its text takes an int ("%d")
constexpr int kNotAscending = 1226;
constexpr int kNanEntry = 1225;
constexpr int kInfiniteEntry = 1233;
constexpr double kLargestFinite = 1.7976931348623157e308;

}  // namespace

int report_position(vrnenv* env, int code, int64_t pos) {
  if (env_is_valid(env)) {
    // Reporting is bookkeeping: it must not move the deterministic clock.
    ticks_suspend(env);
    const char* line = err_message_text(env, code);
    if (code == kNodeIndexRange) {
      const int narrow = pos > INT_MAX ? INT_MAX : static_cast<int>(pos);
      chan_printf(env, env->chan_error, line, narrow);
    } else {
      chan_printf(env, env->chan_error, line, static_cast<long long>(pos));
    }
    ticks_resume(env);
  }
  return -code;
}

int report_plain(vrnenv* env, int code) {
  if (env_is_valid(env)) {
    ticks_suspend(env);
    chan_printf(env, env->chan_error, "%s", err_message_text(env, code));
    ticks_resume(env);
  }
  return -code;
}

int index_code(char kind) {
  switch (kind) {
    case 'c':
      return 1201;
    case 'r':
      return 1203;
    case 'n':
      return kNodeIndexRange;
    case 'a':
      return 1231;
    default:
      return 0;
  }
}

int report_index(vrnenv* env, char kind, int64_t pos) {
  const int code = index_code(kind);
  return code == 0 ? kIndexRange : report_position(env, code, pos);
}

int scan_indices(vrnenv* env, char kind, int bound, const int* idx, int64_t from, int64_t to) {
  for (int64_t i = from; i < to; ++i) {
    if (idx[i] < 0 || idx[i] >= bound) return report_index(env, kind, i);
  }
  return 0;
}

int scan_ascending(vrnenv* env, int n, const int64_t* beg) {
  for (int k = 0; k + 1 < n; ++k) {
    if (beg[k] > beg[k + 1]) return report_position(env, kNotAscending, k + 1);
  }
  return 0;
}

int scan_nan(vrnenv* env, const double* x, int64_t from, int64_t to) {
  for (int64_t i = from; i < to; ++i) {
    if (isnan(x[i])) return report_plain(env, kNanEntry);
  }
  return 0;
}

int scan_inf(vrnenv* env, const double* x, int64_t from, int64_t to) {
  for (int64_t i = from; i < to; ++i) {
    // NaN compares false on both sides and passes: it has its own test.
    if (x[i] > kLargestFinite || x[i] < -kLargestFinite) {
      if (env_is_valid(env)) {
        ticks_suspend(env);
        chan_printf(env, env->chan_error, err_message_text(env, kInfiniteEntry),
                    x[i] < 0 ? "\"-inf\"" : "\"inf\"");
        ticks_resume(env);
      }
      return -kInfiniteEntry;
    }
  }
  return 0;
}

}  // namespace varno::argcheck
