// Row slacks of a given column vector, for vectors that are not the
// problem's current LP solution (solution checks, pool quantities). In
// user units: while the problem is scaled the stored data are scaled, so x
// enters times the column factors and each slack leaves times its row
// factor. A ranged row reports activity - rhs (the value of its range
// column), not a distance to the nearer end.
#include <math.h>
#include <stdlib.h>

#include "mip/incumbent/incumbent.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

int sol_row_slacks(vrnenv* env, vrnlp* problem, const double* x, double** out) {
  if (out == nullptr) return 1004;
  *out = nullptr;
  if (!lp_is_valid(problem)) return 1009;
  if (problem->data->rows < 0) return 1001;
  if (int rc = lp_flush_pending(env, problem)) return rc;
  const vrnlpdata* d = problem->data;
  const int32_t m = d->rows;
  if (d->cols > 0 && x == nullptr) return 1004;
  auto* act = static_cast<double*>(mem_calloc(env->allocator, m > 0 ? m : 1, sizeof(double)));
  if (act == nullptr) return 1001;
  const double* cs =
      d->colscale_act != nullptr && d->rowscale_act != nullptr ? d->colscale_act : nullptr;
  const double* rs = cs != nullptr ? d->rowscale_act : nullptr;
  uint64_t units = static_cast<uint64_t>(m);
  for (int32_t j = 0; j < d->cols; ++j) {
    const double v = cs != nullptr ? x[j] * cs[j] : x[j];
    units += 3;
    // Only an exact zero is skipped: a NaN must reach the rows it touches.
    if (v == 0.0) continue;
    const int64_t first = d->matbeg[j];
    const int64_t last = first + d->matcnt[j];
    for (int64_t k = first; k < last; ++k) act[d->matind[k]] += d->matval[k] * v;
    units += 3 * static_cast<uint64_t>(last - first);
  }
  for (int32_t i = 0; i < m; ++i) {
    double slack;
    switch (d->sense[i]) {
      case 'E':
      case 'G':
      case 'L':
        slack = d->rhs[i] - act[i];
        break;
      case 'R':
        slack = act[i] - d->rhs[i];
        break;
      default:
        continue;
    }
    act[i] = rs != nullptr ? slack * rs[i] : slack;
  }
  units += 3 * static_cast<uint64_t>(m);
  ticks_charge(lp_ticks(env), units);
  *out = act;
  return 0;
}
