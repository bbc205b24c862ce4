// Dual pricing weights of rows the caller supplies, against the current
// factored basis, in the scaled space the dual simplex works in: the weight
// each row would carry with its own slack basic.
#include <math.h>

#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/binv.h"
#include "simplex/spx_dispatch.h"

namespace {

// Bounds closer than this make a column fixed: it leaves the tableau row.
constexpr double kBinvWeightFixedGap = 1e-10;

struct WeightWork {
  vrnenv* env;
  int32_t* posmap = nullptr;  // working column -> basis position, -1 nonbasic
  double* w = nullptr;        // by row / basis position
  double* t = nullptr;        // by working column (tableau row)
  explicit WeightWork(vrnenv* e) : env(e) {}
  ~WeightWork() {
    mem_free_null(env->allocator, &posmap);
    mem_free_null(env->allocator, &w);
    mem_free_null(env->allocator, &t);
  }
};

template <class T>
int zeroed(vrnenv* env, T** out, int64_t n) {
  *out = static_cast<T*>(mem_calloc(env->allocator, static_cast<size_t>(n > 0 ? n : 1), sizeof(T)));
  return *out == nullptr ? 1001 : 0;
}

double input_value(const vrnlp* lp, int32_t j, double v) {
  return lp_is_scaled(lp) ? v / lp->data->colscale_act[j] : v;
}

bool fixed_column(const vrnlpdata* d, int32_t j) {
  return fabs(d->ub[j] - d->lb[j]) < kBinvWeightFixedGap;
}

// sum of w_k^2 over the nonzero entries, each reset to 0 on the way.
double take_sumsq(double* w, int32_t m) {
  double sum = 0.0;
  for (int32_t k = 0; k < m; ++k) {
    if (w[k] == 0.0) continue;
    sum += w[k] * w[k];
    w[k] = 0.0;
  }
  return sum;
}

}  // namespace

int binv_get_weight(vrnenv* env, vrnlp* lp, int32_t count, const int64_t* beg, const int32_t* ind,
                    const double* val, double* weight, int indicator) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (count == 0) {
    chan_printf(env, env->chan_warning, "%s", "Warning:  No weights computed.\n");
    return 0;
  }
  if (indicator != 2 && indicator != 3) return 1257;
  if (!lp_has_factor(lp)) return 1258;
  if (beg == nullptr || ind == nullptr || val == nullptr || weight == nullptr) return 1004;
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  const int32_t ns = d->slack_end;
  for (int64_t e = beg[0]; e < beg[count]; ++e) {
    if (ind[e] < 0 || ind[e] >= d->cols) return 1200;
  }
  detclock* ticks = lp_ticks(env);
  WeightWork work(env);
  if (int rc = zeroed(env, &work.posmap, d->nvars)) return rc;
  if (int rc = zeroed(env, &work.w, m)) return rc;
  if (indicator == 3) {
    if (int rc = zeroed(env, &work.t, ns)) return rc;
  }
  for (int32_t j = 0; j < d->nvars; ++j) work.posmap[j] = -1;
  for (int32_t k = 0; k < m; ++k) work.posmap[lp->sol->head[k]] = k;
  int64_t units = d->nvars + m;
  for (int32_t r = 0; r < count; ++r) {
    // a_B by basis position (a later entry of a column replaces an earlier
    // one); a_N stays in t for the tableau row.
    for (int64_t e = beg[r]; e < beg[r + 1]; ++e) {
      const int32_t j = ind[e];
      const double a = input_value(lp, j, val[e]);
      const int32_t pos = work.posmap[j];
      if (pos >= 0) {
        work.w[pos] = a;
      } else if (work.t != nullptr) {
        work.t[j] = a;
      }
    }
    units += 3 * (beg[r + 1] - beg[r]) + 3;
    if (int rc = spx_btran(lp, work.w, work.w, ticks)) return rc;
    if (indicator == 2) {
      weight[r] = 1.0 + take_sumsq(work.w, m);
      units += m;
      continue;
    }
    // t := a_N - w' N over the nonbasic, non-fixed stored columns and the
    // nonbasic slacks; then 2 + |w|^2 + |t|^2.
    for (int32_t j = 0; j < ns; ++j) {
      if (work.posmap[j] >= 0 || (j < d->icols && fixed_column(d, j))) continue;
      vrnworkcol col;
      lp_get_work_column(lp, j, &col);
      double dot = 0.0;
      for (int32_t e = 0; e < col.count; ++e) dot += work.w[col.rows[e]] * col.values[e];
      work.t[j] -= dot;
      units += 3 * int64_t{col.count};
    }
    const double wsum = take_sumsq(work.w, m);
    weight[r] = 2.0 + wsum + take_sumsq(work.t, ns);
    units += 2 * int64_t{m} + ns;
  }
  ticks_charge(ticks, static_cast<uint64_t>(units));
  return 0;
}
