// Basis choice of the superbasis crashes: the candidate-list factorisation
// assembles a basis from the required and optional lists; while its
// condition estimate exceeds a limit set by the start's quality, the
// worst-scored columns leave the required list and the basis is factored
// again with tighter pivoting.
#include <math.h>

#include <algorithm>

#include "factor/factor.h"
#include "problem/lp.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"
#include "simplex/crash.h"
#include "simplex/spx_records.h"

namespace {

constexpr double kDropped = 1e75;

// Nonbasic status of a variable the caller handed over as basic.
void unset_basic(const vrnlp* lp, int32_t j, int32_t* status) {
  const vrnlpdata* d = lp->data;
  if (j >= d->icols) {
    status[j] = 0;
    return;
  }
  const bool primal = lp->primal != nullptr && lp->primal->lb != nullptr;
  const double l = primal ? lp->primal->lb[j] : d->lb[j];
  const double u = primal ? lp->primal->ub[j] : d->ub[j];
  const bool lo = l > -kLpInfBound, up = u < kLpInfBound;
  status[j] = !lo && up ? 2 : !lo && !up ? 3 : 0;
}

// Per-pass state of the drop rounds.
struct SelectPass {
  const vrnlpdata* d;
  int32_t m, c, n;
  double* score;
  double* weight;
  int32_t* optional_mark;
  int32_t* member;
  double* rowref;
};

// Score of the variable at one header position (larger: leaves first).
double position_score(const SelectPass& s, int32_t j, double wmax, double kmax,
                      const double* col_keys) {
  if (j < s.c && s.optional_mark[j] != 0) {
    return s.weight[j] >= kDropped ? 2 * kDropped : s.weight[j] + kDropped;
  }
  const double base = s.weight[j] / wmax + (1.0 - col_keys[j] / kmax);
  if (j >= s.n) return base + 1.0;
  const vrnlpdata* d = s.d;
  double amax = 1e-10, amin = 1e75, rmin = 1.0;
  const int64_t beg = d->matbeg[j];
  for (int64_t p = beg; p < beg + d->matcnt[j]; ++p) {
    const double a = fabs(d->matval[p]);
    amax = std::max(amax, a);
    amin = std::min(amin, a);
    rmin = std::min(rmin, a / s.rowref[d->matind[p]]);
  }
  return base + (1.0 - amin / amax) + (1.0 - rmin) + static_cast<double>(d->matcnt[j]);
}

// Drops marked columns of position p; true when the target is met.
bool drop_at(const SelectPass& s, const int32_t* head, int32_t p, int32_t target,
             int32_t* basic_cols) {
  const int32_t j = head[p];
  if (j >= s.c || s.member[j] == 0) return false;
  s.member[j] = 0;
  s.weight[j] = kDropped;
  --*basic_cols;
  const double bound = s.score[p] >= kDropped ? 1.2 * *basic_cols : *basic_cols;
  return target >= bound;
}

}  // namespace

int crash_select_basis(vrnenv* env, vrnlp* lp, int32_t* nreq, int32_t* req, int32_t nopt,
                       int32_t* opt, double quality, const double* row_keys, double* col_keys) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, c = d->cols, n = d->icols, N = d->slack_end;
  vrnspxwork* w = lp->work;
  vrnspxsoln* sol = lp->sol;
  detclock* ticks = lp_ticks(env);
  CrashScratch scratch(env);
  SelectPass s{d, m, c, n, nullptr, nullptr, nullptr, nullptr, nullptr};
  s.score = scratch.take<double>(m);
  s.weight = scratch.take<double>(static_cast<int64_t>(N) + m);
  s.optional_mark = scratch.take<int32_t>(static_cast<int64_t>(N) + m);
  s.member = scratch.take<int32_t>(static_cast<int64_t>(N) + m);
  s.rowref = scratch.take<double>(m);
  if (scratch.failed()) return 1001;
  for (int32_t j = 0; j < N + m; ++j) s.weight[j] = 1.0;
  for (int32_t k = 0; k < nopt; ++k) {
    if (opt[k] < c) s.optional_mark[opt[k]] = 1;
  }
  for (int32_t j = 0; j < N; ++j) {
    if (sol->stat[j] == 1) unset_basic(lp, j, sol->stat);
  }
  const double limit = std::max(1e8, 1e10 / std::max(quality, 1e-6));
  double singtol = std::max(1e-4, w->tiny);
  double threshold = std::max(0.01, w->markowitz);
  int32_t left = *nreq + nopt;
  int first = 1;
  uint64_t units = 3 * static_cast<uint64_t>(N + m);
  int rc = 0;
  for (int32_t pass = 1;; ++pass) {
    for (int32_t j = 0; j < N + m; ++j) s.member[j] = 0;
    for (int32_t k = 0; k < *nreq; ++k) s.member[req[k]] = 1;
    int32_t kept = 0;
    for (int32_t k = 0; k < nopt; ++k) {
      if (s.member[opt[k]] != 0) continue;
      s.member[opt[k]] = 2;
      opt[kept++] = opt[k];
    }
    nopt = kept;
    int32_t count = 0;
    rc = factor_lu_candidates(env, lp, nreq, req, &nopt, opt, 1.5, singtol, 0.0, 0, nullptr,
                              s.weight, &count, row_keys, col_keys, &threshold, 0, nullptr, first,
                              -1);
    if (rc != 0) break;
    int32_t basic_cols = 0;
    for (int32_t p = 0; p < m; ++p) {
      sol->head[p] = req[p];
      if (req[p] < c) ++basic_cols;
    }
    double kappa = 0.0;
    rc = factor_condition_estimate(env, lp, &kappa, 1e16);
    if (rc != 0 || kappa <= limit || left < 1) break;
    const int32_t target = static_cast<int32_t>((pass <= 2 ? 0.8 : 0.6) * basic_cols);
    double wmax = 1.0, kmax = 1e-6;
    for (int32_t j = 0; j < N + m; ++j) s.member[j] = 0;
    for (int32_t i = 0; i < m; ++i) s.rowref[i] = 1e-10;
    for (int32_t p = 0; p < m; ++p) {
      const int32_t j = req[p];
      wmax = std::max(wmax, s.weight[j]);
      kmax = std::max(kmax, col_keys[j]);
      s.member[j] = 1;
      if (j >= n) continue;
      for (int64_t e = d->matbeg[j]; e < d->matbeg[j] + d->matcnt[j]; ++e) {
        s.rowref[d->matind[e]] = std::max(s.rowref[d->matind[e]], fabs(d->matval[e]));
      }
    }
    double smax = 0.0, smin = 1e75;
    for (int32_t p = 0; p < m; ++p) {
      const int32_t j = req[p];
      s.score[p] = position_score(s, j, wmax, kmax, col_keys);
      if (j < c && s.optional_mark[j] != 0) continue;
      smax = std::max(smax, s.score[p]);
      smin = std::min(smin, s.score[p]);
    }
    // Part of the triangular section stays: its pivots are cheap and sound.
    const int32_t tri = factor_get_triangular_count(lp->factor);
    for (int32_t p = 0; p < tri && p < m; ++p) {
      if (s.score[p] < smax / 2 || s.score[p] < 2 * smin) s.score[p] = -s.score[p];
    }
    sort_dbl_desc_with_int(m, s.score, req, ticks);
    bool met = false;
    for (int32_t p = 0; p < m && s.score[p] > 0.0 && !met; ++p) {
      met = drop_at(s, req, p, target, &basic_cols);
    }
    for (int32_t p = m - 1; p >= 0 && s.score[p] < 0.0 && target < basic_cols; --p) {
      drop_at(s, req, p, target, &basic_cols);
    }
    int32_t rebuilt = 0;
    left = 0;
    for (int32_t p = 0; p < m; ++p) {
      if (s.member[req[p]] == 0) continue;
      if (req[p] < c) ++left;
      req[rebuilt++] = req[p];
    }
    *nreq = rebuilt;
    singtol = std::min(0.01, 10 * singtol);
    threshold = std::min(0.4, 1.5 * threshold);
    nopt = 0;
    first = 0;
    units += 8 * static_cast<uint64_t>(m);
  }
  w->markowitz = threshold;
  ticks_charge(ticks, units);
  return rc;
}
