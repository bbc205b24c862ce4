// The dual crash: a basis aimed at dual feasibility. Duals are zero except
// on unit rows (equality rows whose coefficients are all +1): for each, a
// dual value and a basic column of the row are chosen so that the row's
// columns stay dual feasible and, where flips of boxed columns allow, its
// activity meets the right-hand side. Only columns left with a zero reduced
// cost may then join the basis by the triangular selection.
#include <math.h>

#include "params/params.h"
#include "problem/lp.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"
#include "simplex/crash.h"
#include "simplex/simplex.h"

namespace {

constexpr double kBig = 1e75;

bool taken_out_crash_dual(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

bool boxed(const vrnlpdata* d, int32_t j) {
  return d->lb[j] > -kLpInfBound && d->ub[j] < kLpInfBound;
}

// The unit rows of the problem: per row its number of +1 entries, -1 for
// a row that is none; returns their number.
int32_t find_unit_rows(const vrnlp* lp, int32_t* unit, uint64_t* units) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  int32_t open = 0;
  for (int32_t i = 0; i < m; ++i) {
    unit[i] = d->sense[i] == 'E' ? 0 : -1;
    if (unit[i] == 0) ++open;
  }
  for (int32_t j = 0; j < d->icols && open > 0; ++j) {
    if (taken_out_crash_dual(lp, j)) continue;
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      int32_t& u = unit[d->matind[p]];
      if (u < 0) continue;
      if (fabs(d->matval[p] - 1.0) <= 1e-10) {
        ++u;
      } else {
        u = -1;
        --open;
      }
    }
    *units += 2 * static_cast<uint64_t>(d->matcnt[j]) + 1;
  }
  int32_t found = 0;
  for (int32_t i = 0; i < m; ++i) {
    if (unit[i] == 0) unit[i] = -1;
    if (unit[i] > 0) ++found;
  }
  return found;
}

// What one unit row is made of, at dual value 0.
struct RowSummary {
  double activity = 0.0;          // sum of the bounds the columns sit at
  double kmin = kBig, kmax = -kBig;  // d over the columns at the lower bound
  double umin = kBig, umax = -kBig;  // d over the columns at the upper bound
  double neg_sum = 0.0;           // infeasible columns at the lower bound: sum of d
  double neg_max = -kBig;         //   and their largest d
  double pos_sum = 0.0;           // infeasible columns at the upper bound: sum of d
  double pos_min = kBig;          //   and their smallest d
  int32_t at_lower = 0, at_upper = 0;
  int32_t free_best = -1;         // free column of largest |d|
};

class DualCrash {
 public:
  // cols: the unit rows' column lists; flipped: room for n columns.
  DualCrash(vrnenv* env, const vrnlp* lp, int32_t* status, const int32_t* cols, double* dj,
            int32_t* flipped)
      : d_(lp->data), status_(status), cols_(cols), dj_(dj), flipped_(flipped),
        eopt_(env->params->epopt), erhs_(env->params->eprhs) {}

  // The basic column of the unit row whose columns are cols[b .. e), or -1.
  int32_t choose(int32_t b, int32_t e, double rhs) {
    b_ = b;
    e_ = e;
    const RowSummary s = summarise();
    const bool bounded = s.at_lower + s.at_upper > 0;
    if (bounded && s.kmin >= -eopt_ && s.umax <= eopt_) return balance(s, rhs);
    if (s.at_lower > 0 && s.at_upper > 0) return split(s);
    return one_side(s);
  }
  uint64_t units() const { return units_; }

 private:
  RowSummary summarise() {
    RowSummary s;
    for (int32_t k = b_; k < e_; ++k) {
      const int32_t j = cols_[k];
      const double v = dj_[j];
      if (status_[j] == 0) {
        ++s.at_lower;
        s.activity += d_->lb[j];
        s.kmin = fmin(s.kmin, v);
        s.kmax = fmax(s.kmax, v);
        if (v < -eopt_) {
          s.neg_sum += v;
          s.neg_max = fmax(s.neg_max, v);
        }
      } else if (status_[j] == 2) {
        ++s.at_upper;
        s.activity += d_->ub[j];
        s.umin = fmin(s.umin, v);
        s.umax = fmax(s.umax, v);
        if (v > eopt_) {
          s.pos_sum += v;
          s.pos_min = fmin(s.pos_min, v);
        }
      } else if (status_[j] == 3 && (s.free_best < 0 || fabs(v) > fabs(dj_[s.free_best]))) {
        s.free_best = j;
      }
    }
    units_ += 4 * static_cast<uint64_t>(e_ - b_);
    return s;
  }

  // A boxed column on the side whose flips move the activity toward the
  // right-hand side (at the upper bound when it is too high).
  bool correcting(int32_t j) const {
    return boxed(d_, j) && status_[j] == (high_ ? 2 : 0);
  }
  // The change of activity when j flips.
  double gain(int32_t j) const { return high_ ? d_->lb[j] - d_->ub[j] : d_->ub[j] - d_->lb[j]; }
  // j lies beyond t, on the side that flips first.
  bool beyond(int32_t j, double t) const { return high_ ? dj_[j] >= t : dj_[j] <= t; }
  bool passes(double a) const { return high_ ? a < rhs_ - erhs_ : a > rhs_ + erhs_; }
  bool closed(double a) const { return fabs(a - rhs_) <= erhs_; }

  void flip(int32_t j) {
    activity_ += gain(j);
    status_[j] = high_ ? 0 : 2;
    flipped_[nflipped_++] = j;
  }

  // Case A: the row is dual feasible at 0; flips of boxed columns bring its
  // activity to the right-hand side.
  int32_t balance(const RowSummary& s, double rhs) {
    rhs_ = rhs;
    activity_ = s.activity;
    if (closed(activity_)) return -1;
    high_ = activity_ > rhs;
    nflipped_ = 0;
    int32_t closer = -1;
    if (s.free_best < 0) bisect();
    // Sequential passes, each flipping what lies within eopt of the nearest
    // remaining reduced cost; a free column allows only the first.
    for (int pass = 0; !closed(activity_) && (pass == 0 || s.free_best < 0); ++pass) {
      double t = high_ ? -kBig : kBig;
      for (int32_t k = b_; k < e_; ++k) {
        const int32_t j = cols_[k];
        if (correcting(j)) t = high_ ? fmax(t, dj_[j]) : fmin(t, dj_[j]);
      }
      units_ += 2 * static_cast<uint64_t>(e_ - b_);
      if (!(fabs(t) < 1e20)) break;
      t = high_ ? t - eopt_ : t + eopt_;
      for (int32_t k = b_; k < e_ && !closed(activity_); ++k) {
        const int32_t j = cols_[k];
        if (!correcting(j) || !beyond(j, t)) continue;
        flip(j);
        closer = j;
      }
    }
    if (s.free_best >= 0) return s.free_best;
    if (nflipped_ == 0) return -1;
    int32_t best = flipped_[0];
    for (int32_t f = 1; f < nflipped_; ++f) {
      if (d_->matcnt[flipped_[f]] < d_->matcnt[best]) best = flipped_[f];
    }
    if (closer >= 0 && d_->ub[closer] - d_->lb[closer] > d_->ub[best] - d_->lb[best]) {
      best = closer;
    }
    return best;
  }

  // Bisection over the reduced costs of the correcting columns: a group
  // beyond the midpoint flips when it does not pass the right-hand side,
  // else the search narrows to the group.
  void bisect() {
    double lo = kBig, hi = -kBig;
    for (int32_t k = b_; k < e_; ++k) {
      const int32_t j = cols_[k];
      if (!correcting(j)) continue;
      lo = fmin(lo, dj_[j]);
      hi = fmax(hi, dj_[j]);
    }
    units_ += 2 * static_cast<uint64_t>(e_ - b_);
    // For a high activity the columns of large d flip first.
    while (lo <= hi && !closed(activity_)) {
      const double mid = 0.5 * (lo + hi);
      double move = 0.0;
      for (int32_t k = b_; k < e_; ++k) {
        const int32_t j = cols_[k];
        if (correcting(j) && dj_[j] >= lo && dj_[j] <= hi && beyond(j, mid)) move += gain(j);
      }
      units_ += 2 * static_cast<uint64_t>(e_ - b_);
      const bool fits = !passes(activity_ + move);
      if (fits) {
        for (int32_t k = b_; k < e_; ++k) {
          const int32_t j = cols_[k];
          if (correcting(j) && dj_[j] >= lo && dj_[j] <= hi && beyond(j, mid)) flip(j);
        }
      }
      // The interval left: the remaining columns after a flip, the group
      // itself otherwise.
      if (fits == high_) {
        hi = mid;
      } else {
        lo = mid;
      }
      if (hi - lo < eopt_) break;
    }
  }

  // Case B: both sides present and infeasible at 0: the dual value moves
  // through the infeasible reduced costs while their signed sum keeps the
  // sign it started with.
  int32_t split(const RowSummary& s) {
    const bool negative = s.neg_sum + s.pos_sum < 0.0;
    double y = negative ? s.neg_max : s.pos_min;
    for (int32_t round = 0; round <= e_ - b_; ++round) {
      double sum = 0.0, next = negative ? -kBig : kBig;
      for (int32_t k = b_; k < e_; ++k) {
        const int32_t j = cols_[k];
        const double v = dj_[j] - y;
        const bool low_bad = (status_[j] == 0 || status_[j] == 3) && v < -eopt_;
        const bool up_bad = (status_[j] == 2 || status_[j] == 3) && v > eopt_;
        if (low_bad || up_bad) sum += v;
        if (negative && status_[j] == 0 && low_bad) next = fmax(next, dj_[j]);
        if (!negative && status_[j] == 2 && up_bad) next = fmin(next, dj_[j]);
      }
      units_ += 3 * static_cast<uint64_t>(e_ - b_);
      if (!(fabs(sum) > eopt_) || (sum < 0.0) != negative || !(fabs(next) < kBig)) break;
      y = next;
    }
    int32_t best = -1;
    for (int32_t k = b_; k < e_; ++k) {
      const int32_t j = cols_[k];
      if (fabs(dj_[j] - y) > eopt_) continue;
      if (best < 0 || d_->matcnt[j] < d_->matcnt[best]) best = j;
    }
    return best;
  }

  // Case C: one side empty; the columns nearest the far end of the other
  // side are candidates, the shortest (then the widest) wins.
  int32_t one_side(const RowSummary& s) {
    int32_t best = -1;
    for (int32_t k = b_; k < e_; ++k) {
      const int32_t j = cols_[k];
      const double v = dj_[j];
      bool candidate = true;
      if (s.at_upper == 0 && s.at_lower > 0) candidate = v <= s.kmin + eopt_;
      if (s.at_lower == 0 && s.at_upper > 0) candidate = v >= s.umax - eopt_;
      if (!candidate) continue;
      if (best < 0 || d_->matcnt[j] < d_->matcnt[best] ||
          (d_->matcnt[j] == d_->matcnt[best] &&
           d_->ub[j] - d_->lb[j] > d_->ub[best] - d_->lb[best])) {
        best = j;
      }
    }
    units_ += 3 * static_cast<uint64_t>(e_ - b_);
    return best;
  }

 private:
  const vrnlpdata* d_;
  int32_t* status_;
  const int32_t* cols_;
  double* dj_;
  int32_t* flipped_;
  double eopt_, erhs_;
  int32_t b_ = 0, e_ = 0;
  double rhs_ = 0.0, activity_ = 0.0;
  bool high_ = false;
  int32_t nflipped_ = 0;
  uint64_t units_ = 0;
};

}  // namespace

int spx_crash_dual(vrnenv* env, vrnlp* lp, int32_t* status, int32_t* head) {
  const vrnlpdata* d = lp->data;
  const int32_t m = d->rows, n = d->icols, N = d->slack_end;
  detclock* ticks = lp_ticks(env);
  CrashScratch scratch(env);
  int32_t* unit = scratch.take<int32_t>(m);
  int32_t* rbeg = scratch.take<int32_t>(int64_t{m} + 1);
  int32_t* order = scratch.take<int32_t>(m);
  int32_t* mark = scratch.take<int32_t>(n);
  int32_t* flipped = scratch.take<int32_t>(n);
  int32_t* list = scratch.take<int32_t>(N);
  double* keys = scratch.take<double>(N);
  int32_t* exclude = scratch.take<int32_t>(N);
  crash_row* rows = scratch.take<crash_row>(m);
  if (scratch.failed()) return 1001;
  if (lp->work != nullptr) lp->work->flip_request = 1;
  double* dj = lp->sol->dj;
  uint64_t units = 0;
  const int32_t nunit = find_unit_rows(lp, unit, &units);
  // Row-wise lists of the unit rows' columns, by counting.
  int32_t total = 0;
  for (int32_t i = 0; i < m; ++i) {
    rbeg[i] = total;
    if (unit[i] > 0) total += unit[i];
  }
  rbeg[m] = total;
  int32_t* cols = scratch.take<int32_t>(total);
  if (scratch.failed()) return 1001;
  for (int32_t i = 0; i < m; ++i) order[i] = rbeg[i];
  for (int32_t j = 0; j < n && nunit > 0; ++j) {
    if (taken_out_crash_dual(lp, j)) continue;
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      const int32_t i = d->matind[p];
      if (unit[i] > 0) cols[order[i]++] = j;
    }
  }
  units += 2 * static_cast<uint64_t>(total) + 2 * static_cast<uint64_t>(m);

  for (int32_t j = 0; j < n; ++j) {
    dj[j] = d->objsen * d->obj[j];
    crash_dual_bound_status(d, j, status, dj);
  }
  for (int32_t i = 0; i < m; ++i) rows[i] = {0.0, 0, 0};
  int32_t placed = 0;
  for (int32_t j = n; j < N; ++j) {
    status[j] = 1;
    head[placed++] = j;
    rows[d->slack_row[j - n]] = {1e75, 1, 1};
  }
  units += 3 * static_cast<uint64_t>(n) + 3 * static_cast<uint64_t>(N - n);

  if (nunit > 0) {
    int32_t count = 0;
    for (int32_t i = 0; i < m; ++i) {
      if (unit[i] > 0) order[count++] = i;
    }
    sort_idx_by_int_asc(count, unit, order, ticks);
    for (int32_t j = 0; j < n; ++j) mark[j] = taken_out_crash_dual(lp, j) ? 1 : 0;
    DualCrash crash(env, lp, status, cols, dj, flipped);
    for (int32_t k = 0; k < count && placed < m; ++k) {
      const int32_t r = order[k];
      bool shared = false;
      for (int32_t p = rbeg[r]; p < rbeg[r + 1] && !shared; ++p) shared = mark[cols[p]] != 0;
      units += 2 * static_cast<uint64_t>(rbeg[r + 1] - rbeg[r]);
      if (shared) continue;
      const int32_t basic = crash.choose(rbeg[r], rbeg[r + 1], d->rhs[r]);
      if (basic < 0) continue;
      const double y = dj[basic];
      for (int32_t p = rbeg[r]; p < rbeg[r + 1]; ++p) {
        dj[cols[p]] -= y;
        mark[cols[p]] = 1;
      }
      status[basic] = 1;
      head[placed++] = basic;
      rows[r] = {1.0, unit[r], 1};
    }
    units += crash.units();
  }

  for (int32_t j = 0; j < N; ++j)
    exclude[j] = j < n && (fabs(dj[j]) > 1e-10 || taken_out_crash_dual(lp, j));
  units += 2 * static_cast<uint64_t>(N);
  ticks_charge(ticks, units);
  if (placed < m) {
    CrashOrder how;
    how.count_base = true;
    const int32_t count = crash_order_candidates(env, lp, how, list, keys, ticks);
    crash_triangular_pass(lp, status, head, &placed, list, count, rows, exclude, ticks);
  }
  placed = crash_complete(lp, status, head, placed, rows, true, ticks);
  if (placed < m) return 9001;
  return crash_final_check(env, lp) == 0 ? 0 : 9001;
}
