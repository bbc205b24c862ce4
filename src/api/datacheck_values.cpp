// The value checks: every objective coefficient, bound, right-hand side and
// matrix coefficient against the infinity bound 1e20, the tiny-value bound
// 1e-13 and, where a tolerance applies, that tolerance. Quadratic, indicator,
// lazy and user-cut data are stores this library does not hold yet; without
// them there is nothing of theirs to check.
#include <math.h>

#include "api/datacheck_scans.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"

namespace {
constexpr double kInfBound = 1e20;
constexpr double kMinBound = 1e-13;
}  // namespace

int datacheck_value(vrnenv* env, int owner, int first, int second, int code_high,
                    int code_low, double v, double t, int code_small) {
  const double a = fabs(v);
  // A bound stored as exactly infinite on its own side means "no bound".
  const bool high = a >= kInfBound && !(code_high == 1003 && v == -kInfBound) &&
                    !(code_high == 1005 && v == kInfBound);
  const bool low = v != 0 && a <= kMinBound;
  if (high || low) {
    const wp_value w{owner, first, second, high ? kInfBound : kMinBound, v};
    if (const int rc = datacheck_warn(env, high ? code_high : code_low, &w); rc != 0) return rc;
  }
  if (code_small != 0 && v != 0 && a <= t) {
    const wp_value w{owner, first, second, t, v};
    return datacheck_warn(env, code_small, &w);
  }
  return 0;
}

int datacheck_values(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const double epopt = env->params->epopt;
  const double eprhs = env->params->eprhs;
  int rc = 0;
  for (int32_t j = 0; j < d->cols && rc == 0; ++j) {
    rc = datacheck_value(env, -1, -1, j, 1001, 1002, d->obj[j], epopt, 1044);
  }
  for (int32_t j = 0; j < d->cols && rc == 0; ++j) {
    rc = datacheck_value(env, -1, -1, j, 1003, 1004, d->lb[j], 0, 0);
  }
  for (int32_t j = 0; j < d->cols && rc == 0; ++j) {
    rc = datacheck_value(env, -1, -1, j, 1005, 1006, d->ub[j], 0, 0);
  }
  for (int32_t i = 0; i < d->rows && rc == 0; ++i) {
    rc = datacheck_value(env, -1, i, -1, 1007, 1008, d->rhs[i], eprhs, 1043);
  }
  if (rc != 0) return rc;
  int64_t nz = 0;
  for (int32_t j = 0; j < d->cols; ++j) nz += d->matcnt[j];
  if (nz == 0) return 0;
  dc_rowwise rw{};
  if ((rc = dc_rowwise_make(env, lp, false, &rw)) != 0) return rc;
  const double tol = eprhs > epopt ? eprhs : epopt;
  for (int32_t i = 0; i < rw.rows && rc == 0; ++i) {
    for (int64_t k = rw.start[i]; k < rw.start[i + 1] && rc == 0; ++k) {
      rc = datacheck_value(env, -1, i, rw.index[k], 1009, 1010, rw.value[k], tol, 1045);
    }
  }
  dc_rowwise_free(env, &rw);
  return rc;
}
