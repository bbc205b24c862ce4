// The steps every crash shares: nonbasic statuses from bounds, the
// preference order of candidates, the triangular selection, the completion
// and the final factor check.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"
#include "simplex/crash.h"
#include "simplex/simplex.h"

namespace {

bool finite_lower(double l) { return l > -kLpInfBound; }
bool finite_upper(double u) { return u < kLpInfBound; }

bool taken_out(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

// Segment (0 free, 1 one-sided away from zero, 2 other one-sided and
// slacks, 3 boxed) and bound key of variable j.
int segment_of(const vrnlpdata* d, int32_t j, double* key) {
  *key = 0.0;
  if (j >= d->icols) return 2;
  const double l = d->lb[j], u = d->ub[j];
  const bool lo = finite_lower(l), up = finite_upper(u);
  if (!lo && !up) return 0;
  if (lo && up) {
    *key = l - u;
    return 3;
  }
  *key = lo ? l : -u;
  return (lo && l < 0.0) || (up && u > 0.0) ? 1 : 2;
}

}  // namespace

void crash_bound_status(const vrnlpdata* d, int32_t j, int32_t* status) {
  const double l = d->lb[j], u = d->ub[j];
  if (!finite_lower(l)) {
    status[j] = finite_upper(u) ? 2 : 3;
  } else if (!finite_upper(u)) {
    status[j] = 0;
  } else if (l == 0.0) {
    status[j] = 0;
  } else if (u == 0.0) {
    status[j] = 2;
  } else {
    status[j] = fabs(u) > fabs(l) ? 0 : 2;
  }
}

void crash_dual_bound_status(const vrnlpdata* d, int32_t j, int32_t* status, const double* dj) {
  const double l = d->lb[j], u = d->ub[j];
  if (!finite_lower(l)) {
    status[j] = finite_upper(u) ? 2 : 3;
  } else if (!finite_upper(u)) {
    status[j] = 0;
  } else {
    status[j] = dj[j] < 0.0 ? 2 : 0;
  }
}

int32_t crash_order_candidates(vrnenv* env, const vrnlp* lp, const CrashOrder& how,
                               int32_t* list, double* keys, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t c = d->cols, n = d->icols, N = d->slack_end;
  uint64_t units = 0;
  double scale = 0.0;
  if (how.objective && env->params->craind != 0) {
    double cmax = 0.0;
    for (int32_t j = 0; j < n; ++j) cmax = fmax(cmax, fabs(d->obj[j]));
    units += static_cast<uint64_t>(n);
    const double s = env->params->craind == 1 ? d->objsen : -d->objsen;
    if (cmax > 1e-10) scale = s / (100.0 * cmax);
  }
  auto member = [&](int32_t j) { return how.skip == nullptr || how.skip[j] != 1; };
  auto classify = [&](int32_t j) {
    double key;
    int seg = segment_of(d, j, &key);
    if (how.dense_limit >= 0 && j < c && d->matcnt[j] > how.dense_limit) {
      seg = 3;
      key = 0.0;
    }
    if (how.count_base) key += j < n ? d->matcnt[j] : 1.0;
    if (j < n) key += d->obj[j] * scale;
    keys[j] = key;
    return seg;
  };
  int32_t begin[5] = {0, 0, 0, 0, 0};
  for (int32_t j = 0; j < N; ++j) {
    if (member(j)) ++begin[classify(j) + 1];
  }
  for (int s = 1; s < 5; ++s) begin[s] += begin[s - 1];
  int32_t at[4] = {begin[0], begin[1], begin[2], begin[3]};
  for (int32_t j = 0; j < N; ++j) {
    if (member(j)) list[at[classify(j)]++] = j;
  }
  units += 6 * static_cast<uint64_t>(N);
  for (int s = 0; s < 4; ++s) {
    sort_idx_by_dbl_asc(begin[s + 1] - begin[s], keys, list + begin[s], ticks);
  }
  ticks_charge(ticks, units);
  return begin[4];
}

void crash_triangular_pass(const vrnlp* lp, int32_t* status, int32_t* head, int32_t* placed,
                           const int32_t* list, int32_t count, crash_row* rows,
                           const int32_t* exclude, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, n = d->icols;
  uint64_t units = 0;
  for (int32_t k = 0; k < count && *placed < m; ++k) {
    const int32_t j = list[k];
    units += 5;
    if (status[j] == 1 || taken_out(lp, j) || (exclude != nullptr && exclude[j] != 0)) continue;
    vrnworkcol col;
    lp_get_work_column(lp, j, &col);
    int32_t pivot = -1;
    double size = 0.0;
    if (j < n) {
      // First try: the largest entry near 1 in an untouched row.
      double best = 0.99;
      for (int32_t e = 0; e < col.count; ++e) {
        const crash_row& r = rows[col.rows[e]];
        const double a = fabs(col.values[e]);
        if (r.count == 0 && r.taken == 0 && a > best) {
          best = a;
          pivot = col.rows[e];
        }
      }
      units += 3 * static_cast<uint64_t>(col.count);
      if (pivot < 0) {
        // Second try: no entry too large beside a chosen pivot, then the
        // largest entry in a row not taken.
        best = 1e-10;
        bool rejected = false;
        for (int32_t e = 0; e < col.count && !rejected; ++e) {
          const crash_row& r = rows[col.rows[e]];
          const double a = fabs(col.values[e]);
          units += 3;
          if (r.taken != 0) {
            rejected = a > r.threshold;
          } else if (a > best) {
            best = a;
            pivot = col.rows[e];
          }
        }
        if (rejected) pivot = -1;
      }
      size = best;
    } else if (rows[col.rows[0]].taken == 0) {
      pivot = col.rows[0];
      size = 1e75;
    }
    if (pivot < 0) continue;
    status[j] = 1;
    rows[pivot].taken = 1;
    rows[pivot].threshold = 0.01 * size;
    head[(*placed)++] = j;
    for (int32_t e = 0; e < col.count; ++e) ++rows[col.rows[e]].count;
    units += 2 * static_cast<uint64_t>(col.count);
  }
  ticks_charge(ticks, units);
}

int32_t crash_complete(vrnlp* lp, int32_t* status, int32_t* head, int32_t placed,
                       crash_row* rows, bool drop_artificials, detclock* ticks) {
  vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  if (drop_artificials) spx_drop_artificials(lp);
  if (placed >= m || d->slack_end - d->icols >= m) return placed;
  uint64_t units = 0;
  for (int32_t j = d->cols; j < d->icols && placed < m; ++j) {
    units += 2;
    if (status[j] == 1 || taken_out(lp, j)) continue;
    const int64_t p = d->matbeg[j];
    const int32_t r = d->matind[p];
    const double a = fabs(d->matval[p]);
    if (rows[r].taken != 0 || a < 0.01 || a > 100.0) continue;
    rows[r].taken = 1;
    status[j] = 1;
    head[placed++] = j;
  }
  for (int32_t i = 0; i < m && placed < m; ++i) {
    units += 1;
    if (rows[i].taken != 0) continue;
    const int32_t a = spx_add_artificial(lp, i);
    if (a < 0) break;
    rows[i].taken = 1;
    status[a] = 1;
    head[placed++] = a;
  }
  ticks_charge(ticks, units);
  return placed;
}

int32_t crash_keep_factored(const vrnlp* lp, int32_t* status, int32_t* head, int32_t placed,
                            const int32_t* keep, const int32_t* cover, crash_row* rows,
                            double threshold, double slack_threshold, int32_t* exclude,
                            bool* rejected, detclock* ticks) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  for (int32_t i = 0; i < m; ++i) rows[i] = {threshold, 0, cover[i] != 0 ? 1 : 0};
  uint64_t units = 2 * static_cast<uint64_t>(m);
  int32_t kept = 0;
  *rejected = false;
  for (int32_t k = 0; k < placed; ++k) {
    const int32_t j = head[k];
    units += 3;
    if (keep[k] == 0) {
      if (j < d->icols) {
        crash_bound_status(d, j, status);
      } else {
        status[j] = 0;
      }
      exclude[j] = 1;
      *rejected = true;
      continue;
    }
    head[kept++] = j;
    vrnworkcol col;
    lp_get_work_column(lp, j, &col);
    for (int32_t e = 0; e < col.count; ++e) ++rows[col.rows[e]].count;
    units += 2 * static_cast<uint64_t>(col.count);
    if (j >= d->icols && j < d->slack_end) rows[col.rows[0]].threshold = slack_threshold;
  }
  ticks_charge(ticks, units);
  return kept;
}

int crash_final_check(vrnenv* env, vrnlp* lp) {
  const vrnspxwork* w = lp->work;
  double threshold = w != nullptr ? w->markowitz : 0.01;
  const double tol = w != nullptr ? w->tiny : 1e-8;
  double ratio = 0.0;
  const int rc = factor_lu(env, lp, &threshold, 0, &ratio, tol);
  if (rc != 0 || !(ratio <= 1000.0)) {
    factor_invalidate(lp);
    return 1;
  }
  double estimate = -1.0;
  if (quality_basis_kappa(env, lp, &estimate) != 0 || !(estimate <= 1e10)) {
    factor_invalidate(lp);
    return 2;
  }
  return 0;
}
