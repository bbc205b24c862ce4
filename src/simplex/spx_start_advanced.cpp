// The advanced basis from a start's statuses: statuses that contradict the
// bounds are corrected, too many basic variables are cut to the first m, too
// few are completed by the triangular selection, and the basis is factored.
// With primal start values (primal simplex) nonbasic variables strictly
// inside their bounds become superbasic at their values.
#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"
#include "simplex/crash.h"
#include "simplex/simplex.h"

namespace {

constexpr double kInside = 1e-13;
constexpr double kHuge = 1e17;

bool finite_lower_start_advanced(double l) { return l > -kLpInfBound; }
bool finite_upper_start_advanced(double u) { return u < kLpInfBound; }

bool taken_out_start_advanced(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

// The row of range column j.
int32_t range_row_start_advanced(const vrnlpdata* d, int32_t j) { return d->matind[d->matbeg[j]]; }

// The start's wish s for variable j where its bounds allow it; a basic wish
// beyond m basic variables is refused (and reported through *over).
void apply_start_status(const vrnlpdata* d, int32_t j, int32_t s, int32_t* status,
                        int32_t* basic, bool* over) {
  const bool lo = finite_lower_start_advanced(d->lb[j]), up = finite_upper_start_advanced(d->ub[j]);
  switch (s) {
    case 0:
      if (lo) status[j] = 0;
      break;
    case 1:
      if (*basic < d->rows) {
        status[j] = 1;
        ++*basic;
      } else {
        *over = true;
      }
      break;
    case 2:
      if (up) status[j] = 2;
      break;
    case 3:
      if (!lo && !up) status[j] = 3;
      break;
    default:
      break;
  }
}

// A nonbasic column back at the bound side the start gave it.
void restore_bound_side(const vrnlpdata* d, int32_t j, int32_t s, int32_t* status) {
  if (status[j] == 1 || status[j] == s) return;
  if ((s == 0 && finite_lower_start_advanced(d->lb[j])) ||
      (s == 2 && finite_upper_start_advanced(d->ub[j])))
    status[j] = s;
}

// A nonbasic column (value x from the start) placed as the start had it:
// inside its bounds it becomes superbasic.
void place_by_value(const vrnlpdata* d, int32_t j, int32_t s, double x, int32_t* status) {
  if (status[j] == 1 || status[j] == s) return;
  const double l = d->lb[j], u = d->ub[j];
  switch (s) {
    case 1:
      if (l + kInside < x && x < u - kInside) {
        status[j] = 3;
      } else {
        status[j] = x - l < u - x ? 0 : 2;
      }
      break;
    case 0:
      if (finite_lower_start_advanced(l)) {
        status[j] = 0;
      } else if (x < u - kInside) {
        status[j] = 3;
      }
      break;
    case 2:
      if (finite_upper_start_advanced(u)) {
        status[j] = 2;
      } else if (x > l + kInside) {
        status[j] = 3;
      }
      break;
    case 3:
      status[j] = 3;
      break;
    default:
      break;
  }
}

}  // namespace

int crash_record_superbasics(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  vrnspxsoln* sol = lp->sol;
  const vrnstart* st = lp->start;
  const int32_t* status = sol->stat;
  detclock* ticks = lp_ticks(env);
  const double erhs = env->params->eprhs;
  mapvec_clear(&sol->psb, ticks);
  uint64_t units = 0;
  int rc = 0;
  for (int32_t j = 0; j < d->cols && rc == 0; ++j) {
    units += 2;
    if (status[j] != 3) continue;
    const double x = st->cprim[j];
    const bool bounded =
        finite_lower_start_advanced(d->lb[j]) || finite_upper_start_advanced(d->ub[j]);
    if (!bounded && !(fabs(x) > erhs)) continue;
    if (fabs(x) > kHuge) {
      if (d->lb[j] >= 0.0) {
        sol->stat[j] = 0;
      } else if (d->ub[j] <= 0.0) {
        sol->stat[j] = 2;
      } else {
        rc = mapvec_set(env, &sol->psb, j, 0.0);
      }
      continue;
    }
    rc = mapvec_set(env, &sol->psb, j, x);
  }
  for (int32_t j = d->cols; j < d->slack_end && rc == 0; ++j) {
    units += 2;
    if (status[j] != 3) continue;
    const int32_t r = j < d->icols ? range_row_start_advanced(d, j) : d->slack_row[j - d->icols];
    const double x = st->rprim[r];
    if (!(fabs(x) > kHuge)) rc = mapvec_set(env, &sol->psb, j, x);
  }
  ticks_charge(ticks, units);
  return rc;
}

namespace {

class AdvancedStart {
 public:
  AdvancedStart(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head)
      : env_(env), lp_(lp), d_(lp->data), st_(lp->start), status_(status), head_(head),
        ticks_(lp_ticks(env)) {
    const vrnspxwork* w = lp->work;
    thr_ = w != nullptr ? w->markowitz : 0.01;
    tol_ = w != nullptr ? w->tiny : 1e-8;
  }

  int run() {
    const int32_t m = d_->rows;
    statuses();
    int32_t placed = header();
    bool completed = false;
    if (placed < m) {
      const int rc = complete(&placed);
      if (rc != 0) return rc;
      completed = true;
    }
    // A header the artificials could not fill is never factored.
    if (placed < m) return 9001;
    int rc = factor_lu(env_, lp_, &thr_, 0, nullptr, tol_);
    if (rc != 0) trouble_ = true;
    if (!mismatch_ && !completed && lp_->work != nullptr) lp_->work->markowitz = thr_;
    if (rc == 1256 || (rc == 9002 && !mismatch_)) {
      if (thr_ < 0.1 || tol_ < 0.01) {
        thr_ = fmax(thr_, 0.1);
        tol_ = fmax(tol_, 0.01);
        rc = factor_lu(env_, lp_, &thr_, 0, nullptr, tol_);
      }
    }
    return rc == 0 ? finish() : rc;
  }

 private:
  // Steps 1 to 4: bound statuses corrected by the start's wishes.
  void statuses() {
    const int32_t m = d_->rows, c = d_->cols, n = d_->icols;
    int32_t basic = 0;
    for (int32_t j = 0; j < c; ++j) {
      crash_bound_status(d_, j, status_);
      apply_start_status(d_, j, st_->cstat[j], status_, &basic, &mismatch_);
    }
    if (!mismatch_) {
      int32_t rows_basic = 0;
      for (int32_t i = 0; i < m; ++i) rows_basic += st_->rstat[i] == 1 ? 1 : 0;
      mismatch_ = rows_basic + basic != m;
    }
    if (mismatch_) {
      thr_ = fmax(thr_, 0.1);
      tol_ = fmax(tol_, 0.01);
    }
    bool ignored = false;
    for (int32_t j = c; j < n; ++j) {
      crash_bound_status(d_, j, status_);
      apply_start_status(d_, j, st_->rstat[range_row_start_advanced(d_, j)], status_, &basic,
                         &ignored);
    }
    for (int32_t j = n; j < d_->nvars; ++j) status_[j] = 0;
    for (int32_t j = n; j < d_->slack_end && basic < m; ++j) {
      if (st_->rstat[d_->slack_row[j - n]] != 1) continue;
      status_[j] = 1;
      ++basic;
    }
    ticks_charge(ticks_, 3 * static_cast<uint64_t>(d_->nvars) + static_cast<uint64_t>(m));
  }

  // Step 5: the basic variables in index order, then an artificial for every
  // equality row the start marks basic. These are the only artificials:
  // every later completion keeps them.
  int32_t header() {
    const int32_t m = d_->rows;
    int32_t placed = 0;
    for (int32_t j = 0; j < d_->slack_end && placed < m; ++j) {
      if (status_[j] == 1) head_[placed++] = j;
    }
    spx_drop_artificials(lp_);
    for (int32_t i = 0; i < m && placed < m; ++i) {
      if (d_->sense[i] != 'E' || st_->rstat[i] != 1) continue;
      const int32_t a = spx_add_artificial(lp_, i);
      if (a < 0) break;
      status_[a] = 1;
      head_[placed++] = a;
    }
    ticks_charge(ticks_, static_cast<uint64_t>(d_->slack_end) + static_cast<uint64_t>(m));
    return placed;
  }

  // Step 6: the placed columns factored alone; those the LU keeps seed the
  // triangular selection, which the completion finishes.
  int complete(int32_t* placed) {
    const int32_t m = d_->rows, N = d_->slack_end;
    CrashScratch scratch(env_);
    int32_t* list = scratch.take<int32_t>(N);
    double* keys = scratch.take<double>(N);
    int32_t* exclude = scratch.take<int32_t>(N);
    crash_row* rows = scratch.take<crash_row>(m);
    int32_t* keep = scratch.take<int32_t>(m);
    int32_t* cover = scratch.take<int32_t>(m);
    if (scratch.failed()) return 1001;
    CrashOrder how;
    how.objective = true;
    how.skip = status_;
    const int32_t count = crash_order_candidates(env_, lp_, how, list, keys, ticks_);
    const int rc = factor_lu_columns(env_, lp_, *placed, head_, keep, cover, thr_, tol_, nullptr);
    if (rc != 0 && rc != 9002) return 9001;
    bool rejected = false;
    *placed = crash_keep_factored(lp_, status_, head_, *placed, keep, cover, rows, 1.0, 1e75,
                                  exclude, &rejected, ticks_);
    if (rejected) trouble_ = true;
    crash_triangular_pass(lp_, status_, head_, placed, list, count, rows, exclude, ticks_);
    *placed = crash_complete(lp_, status_, head_, *placed, rows, false, ticks_);
    return 0;
  }

  // Step 10: what the start holds beyond statuses.
  int finish() {
    const int32_t c = d_->cols, n = d_->icols;
    const bool values = lp_->sol->kind == VRN_SOL_PRIMAL && lp_has_primal_start(lp_);
    if (!values) {
      if (trouble_) {
        double estimate = -1.0;
        if (int rc = quality_basis_kappa(env_, lp_, &estimate)) return rc;
        if (estimate > 1e16) return 9009;
      }
      for (int32_t j = 0; j < c; ++j) {
        if (!taken_out_start_advanced(lp_, j)) restore_bound_side(d_, j, st_->cstat[j], status_);
      }
      for (int32_t j = c; j < n; ++j)
        restore_bound_side(d_, j, st_->rstat[range_row_start_advanced(d_, j)], status_);
      ticks_charge(ticks_, 2 * static_cast<uint64_t>(n));
      return 0;
    }
    for (int32_t j = 0; j < c; ++j) {
      if (!taken_out_start_advanced(lp_, j))
        place_by_value(d_, j, st_->cstat[j], st_->cprim[j], status_);
    }
    for (int32_t j = c; j < n; ++j) {
      const int32_t r = range_row_start_advanced(d_, j);
      place_by_value(d_, j, st_->rstat[r], st_->rprim[r], status_);
    }
    for (int32_t j = n; j < d_->slack_end; ++j) {
      const int32_t r = d_->slack_row[j - n];
      const int32_t s = st_->rstat[r];
      if (status_[j] == 1 || status_[j] == s) continue;
      if (s == 3 || st_->rprim[r] > kInside) status_[j] = 3;
    }
    ticks_charge(ticks_, 3 * static_cast<uint64_t>(d_->slack_end));
    if (crash_record_superbasics(env_, lp_) != 0) {
      // The list could not grow: every superbasic goes back to a bound.
      mapvec_clear(&lp_->sol->psb, ticks_);
      for (int32_t j = 0; j < d_->slack_end; ++j) {
        if (status_[j] != 3) continue;
        if (j < n) {
          crash_bound_status(d_, j, status_);
        } else {
          status_[j] = 0;
        }
      }
    }
    return 0;
  }

  vrnenv* env_;
  vrnlp* lp_;
  const vrnlpdata* d_;
  const vrnstart* st_;
  int32_t* status_;
  int32_t* head_;
  detclock* ticks_;
  double thr_, tol_;
  bool mismatch_ = false;
  bool trouble_ = false;
};

}  // namespace

int spx_crash_from_start(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head) {
  AdvancedStart start(env, lp, status, head);
  const int rc = start.run();
  if (rc != 0) chan_printf(env, env->chan_warning, "Advanced basis not built.\n");
  return rc;
}
