// Reader statuses and messages, the key sort with carried values, the
// indicator-variable check every model reader runs at its end, and the name
// padding of the writers.
#include <math.h>
#include <stdarg.h>
#include <string.h>

#include "formats/fieldparse.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "varno.h"

using namespace varno;

int reader_error(vrnenv* env, int code, ...) {
  if (env_is_valid(env)) {
    va_list args;
    va_start(args, code);
    chan_vprintf(env, env->chan_error, err_message_text(env, code), args);
    va_end(args);
  }
  return -code;
}

int reader_report_status(vrnenv* env, int code, const char* text, int64_t lineno) {
  const long long line = static_cast<long long>(lineno);
  if (code == 1448 || code == 1449) return reader_error(env, code, line, text);
  if ((code >= 1454 && code <= 1456) || code == 1458 || code == 1459) {
    return reader_error(env, code, line);
  }
  return -code;
}

void sort_ints_with_values(int64_t n, int* keys, void* values, detclock* clock) {
  auto* vals = static_cast<uint64_t*>(values);
  uint64_t work = 0;
  for (int64_t gap = n / 2; gap > 0; gap /= 2) {
    for (int64_t i = 0; i + gap < n; ++i) {
      for (int64_t j = i + gap; j >= gap && keys[j - gap] > keys[j]; j -= gap) {
        const int k = keys[j];
        keys[j] = keys[j - gap];
        keys[j - gap] = k;
        const uint64_t v = vals[j];
        vals[j] = vals[j - gap];
        vals[j - gap] = v;
        work += 3;
      }
      work += 3;
    }
  }
  ticks_charge(clock != nullptr ? clock : default_tick_counter(), work);
}

int reader_check_indicator_vars(vrnenv* env, char* const* colnames, const int* indcols,
                                int64_t count, char* ctype, double* lb, double* ub) {
  if (count <= 0) return 0;
  int* order = static_cast<int*>(mem_malloc(env->allocator, sizeof(int) * static_cast<size_t>(count)));
  if (order == nullptr) return VRNERR_NO_MEMORY;
  int64_t n = 0;
  for (int64_t i = 0; i < count; ++i) {
    if (indcols[i] >= 0) order[n++] = indcols[i];
  }
  // Only the keys matter; a zero value array keeps the sort's contract.
  uint64_t* dummy = static_cast<uint64_t*>(mem_calloc(env->allocator, static_cast<size_t>(n) + 1, 8));
  if (dummy == nullptr) {
    mem_free_null(env->allocator, &order);
    return VRNERR_NO_MEMORY;
  }
  sort_ints_with_values(n, order, dummy, lp_ticks(env));
  mem_free_null(env->allocator, &dummy);
  int64_t warnings = 0;
  auto warn = [&](const char* fmt, int j) {
    if (warnings < kReaderWarnLimit) {
      char fallback[24];
      const char* name = colnames != nullptr ? colnames[j] : nullptr;
      if (name == nullptr) {
        snprintf(fallback, sizeof fallback, "x%d", j + 1);
        name = fallback;
      }
      chan_printf(env, env->chan_warning, fmt, name);
    }
    ++warnings;
  };
  for (int64_t k = 0; k < n; ++k) {
    const int j = order[k];
    if (k > 0 && order[k - 1] == j) continue;
    if (ctype[j] == 'B') continue;
    if (fabs(ub[j] - lb[j]) <= 1e-10) {
      if (fabs(lb[j]) > 1e-10 && fabs(lb[j] - 1.0) > 1e-10) {
        warn("Warning: indicator variable '%.255s' is fixed to other than 0.0 or 1.0.\n", j);
      }
      continue;
    }
    if (ub[j] >= 1e20) {
      ub[j] = 1.0;
    } else if (fabs(ub[j] - 1.0) > 1e-10) {
      warn("Warning: indicator variable '%.255s' has upper bound other than 1.0.\n", j);
    }
    if ((ctype[j] == 'S' || ctype[j] == 'N') && lb[j] <= 1.0000000001) {
      lb[j] = 0.0;
    } else if (fabs(lb[j]) > 1e-10) {
      warn("Warning: indicator variable '%.255s' has lower bound other than 0.0.\n", j);
    }
    ctype[j] = 'B';
  }
  if (warnings > kReaderWarnLimit) {
    chan_printf(env, env->chan_warning, "%lld indicator variable warnings not printed.\n",
                static_cast<long long>(warnings - kReaderWarnLimit));
  }
  mem_free_null(env->allocator, &order);
  return 0;
}

void name_pad_field(const char* name, int width, char* dest, detclock* clock) {
  if (width < 0) width = 0;
  const size_t len = name != nullptr ? strlen(name) : 0;
  size_t keep = len < static_cast<size_t>(width) ? len : static_cast<size_t>(width);
  if (len >= static_cast<size_t>(width)) {
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  }
  if (keep > 0) memcpy(dest, name, keep);
  memset(dest + keep, ' ', static_cast<size_t>(width) - keep);
  dest[width] = '\0';
  ticks_charge(clock != nullptr ? clock : default_tick_counter(), static_cast<uint64_t>(width));
}

int name_field_width(int64_t count, char* const* names, detclock* clock) {
  if (names == nullptr) {
    int digits = 1;
    for (int64_t c = count; c >= 10; c /= 10) ++digits;
    return digits > 7 ? digits + 1 : 8;
  }
  size_t width = 8;
  for (int64_t i = 0; i < count; ++i) {
    if (names[i] != nullptr) {
      const size_t len = strlen(names[i]);
      if (len > width) width = len;
    }
  }
  ticks_charge(clock != nullptr ? clock : default_tick_counter(),
               static_cast<uint64_t>(count) * width);
  return static_cast<int>(width);
}
