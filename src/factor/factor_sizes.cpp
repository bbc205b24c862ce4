// Pure file-size arithmetic of the LU files, the parameters the engine reads
// and its tick counter.
#include "factor/factor_internal.h"
#include "params/params.h"
#include "problem/lp.h"

namespace varno {

detclock* factor_clock(vrnenv* env) { return lp_ticks(env); }

int64_t factor_size_floor(double x, int64_t start_max) {
  if (!(x >= 0.0)) return -1;
  // (double)INT64_MAX rounds up to 2^63: anything at or above it is out.
  if (x >= static_cast<double>(start_max) + 1.0) return -1;
  const int64_t v = static_cast<int64_t>(x);
  return v > start_max ? -1 : v;
}

int64_t factor_size_bound(double x, int64_t start_max) {
  if (!(x >= 0.0)) return 0;
  const int64_t v = factor_size_floor(x, start_max);
  return v < 0 ? start_max : v;
}

int64_t factor_rowfile_grow_size(int64_t capacity, int64_t need, int64_t grow_limit,
                                 int64_t start_max) {
  if (need < 1) return 0;
  int64_t base = capacity;
  if (capacity <= grow_limit) {
    const int64_t g = factor_size_floor(1.3 * static_cast<double>(capacity), start_max);
    if (g >= 0) base = g;
  }
  if (base > start_max - need) return 0;
  return base + need;
}

int factor_colfile_grow_size(int64_t capacity, int64_t need, int64_t grow_limit,
                             int64_t start_max, int64_t* out) {
  int64_t g = capacity;
  if (capacity <= grow_limit) {
    const int64_t t = factor_size_floor(1.3 * static_cast<double>(capacity), start_max);
    if (t >= 0) g = t;
  }
  if (need > 0 && capacity > start_max - need) return 1001;
  const int64_t a = capacity + (need > 0 ? need : 0);
  const int64_t n = g > a ? g : a;
  if (n > start_max) return 1001;
  *out = n > capacity ? n : capacity;
  return 0;
}

int64_t factor_colfile_gap(int64_t capacity, int64_t used, int64_t columns, int64_t need) {
  const int64_t e = capacity / 2 + used / 2 + (capacity % 2 + used % 2) / 2;
  if (columns > 1 && need < capacity - e) return (e - used) / (columns - 1);
  return 0;
}

bool factor_work_column(const vrnlpdata* d, int32_t v, WorkColumn* out) {
  if (v < 0) return false;
  if (v < d->icols) {
    out->ind = d->matind + d->matbeg[v];
    out->val = d->matval + d->matbeg[v];
    out->cnt = d->matcnt[v];
    return true;
  }
  if (v >= d->nvars || d->slack_row == nullptr || d->slack_sign == nullptr) return false;
  out->row = d->slack_row[v - d->icols];
  out->coef = d->slack_sign[v - d->icols];
  if (out->row < 0 || out->row >= d->rows) return false;
  out->ind = &out->row;
  out->val = &out->coef;
  out->cnt = 1;
  return true;
}

int factor_param_int(vrnenv* env, int id, int fallback) {
  int32_t v = 0;
  if (env == nullptr || param_get_int(env, id, &v) != 0) return fallback;
  return v;
}

void factor_refactor_interval(vrnenv* env, int32_t* interval, int32_t* default_flag) {
  const int reinv = factor_param_int(env, 1031, 0);
  if (reinv > 0) {
    *interval = reinv - 1;
    *default_flag = 0;
  } else {
    *interval = 10000;
    *default_flag = 1;
  }
}

}  // namespace varno
