// Row activities and the infeasibility of rows and columns at given primal
// values or at the current solution. Violations are signed: positive when a
// value lies above what its row or bounds allow, negative below.
//
// Row slacks follow the getters: rhs - Ax for 'L', 'E' and 'G' rows, and
// for a ranged row the value of its range column, Ax - rhs, which must lie
// between 0 and the range value v (between v and 0 for a negative v).
#include "problem/lp.h"
#include "runtime/ticks.h"
#include "solution/solution.h"
#include "solution/solution_internal.h"

namespace {

double row_violation(char sense, double slack, double range) {
  switch (sense) {
    case 'E':
      return -slack;
    case 'L':
      return slack > 0.0 ? 0.0 : -slack;
    case 'G':
      return slack < 0.0 ? 0.0 : -slack;
    case 'R':
      if (range > 0.0) {
        if (slack > range) return slack - range;
        return slack < 0.0 ? slack : 0.0;
      }
      if (slack < range) return slack - range;
      return slack > 0.0 ? slack : 0.0;
    default:
      return slack;
  }
}

}  // namespace

int sol_get_ax(vrnenv* env, vrnlp* lp, double* out, int32_t begin, int32_t end) {
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (lp_is_mip(lp)) return sol_from_incumbent(lp);
  if (!lp_has_solution(lp)) return 1217;
  if (end < begin) return 0;
  if (int rc = sol_get_core(env, lp, nullptr, nullptr, nullptr, nullptr, out, nullptr, begin, end,
                            0, -1)) {
    return rc;
  }
  const vrnlpdata* d = lp->data;
  for (int32_t i = begin; i <= end; ++i) {
    const double b = sol_user_rhs(d, i);
    out[i - begin] = d->sense[i] == 'R' ? b + out[i - begin] : b - out[i - begin];
  }
  ticks_charge(lp_ticks(env), 4 * static_cast<uint64_t>(end - begin + 1));
  return 0;
}

int sol_get_rowinfeas(vrnenv* env, vrnlp* lp, const double* x, double* out, int32_t begin,
                      int32_t end) {
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  uint64_t units = 0;
  if (x != nullptr) {
    SolArray<double> slack(env, d->rows);
    if (!slack.ok()) return 1001;
    if (int rc = sol_slack_from_x(env, lp, x, slack.data(), 0)) return rc;
    for (int32_t i = begin; i <= end; ++i) out[i - begin] = slack[i];
    units += end >= begin ? 2 * static_cast<uint64_t>(end - begin + 1) : 0;
  } else if (int rc = sol_get_slack(env, lp, out, begin, end)) {
    return rc;
  }
  for (int32_t i = begin; i <= end; ++i) {
    out[i - begin] = row_violation(d->sense[i], out[i - begin], sol_range_value(d, i));
  }
  units += end >= begin ? 5 * static_cast<uint64_t>(end - begin + 1) : 0;
  ticks_charge(lp_ticks(env), units);
  return 0;
}

int sol_get_colinfeas(vrnenv* env, vrnlp* lp, const double* x, double* out, int32_t begin,
                      int32_t end) {
  if (out == nullptr) return 1004;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (end < begin) return 0;
  const int64_t count = static_cast<int64_t>(end) - begin + 1;
  SolArray<double> value(env, count);
  if (!value.ok()) return 1001;
  if (x != nullptr) {
    for (int32_t j = begin; j <= end; ++j) value[j - begin] = x[j];
  } else if (int rc = sol_get_x(env, lp, value.data(), begin, end)) {
    return rc;
  }
  const vrnlpdata* d = lp->data;
  for (int32_t j = begin; j <= end; ++j) {
    const double lo = sol_user_lb(d, j), up = sol_user_ub(d, j);
    const double v = value[j - begin];
    double viol = 0.0;
    if (sol_semi_column(d, j) && v <= 0.0) {
      viol = 0.0;  // a semi-continuous column may also sit at 0 or below
    } else if (v > up) {
      viol = v - up;
    } else if (v < lo) {
      viol = v - lo;
    }
    out[j - begin] = viol;
  }
  ticks_charge(lp_ticks(env), 7 * static_cast<uint64_t>(count) +
                                  (x != nullptr ? 2 * static_cast<uint64_t>(count) : 0));
  return 0;
}
