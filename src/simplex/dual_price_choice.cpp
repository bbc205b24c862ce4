// The leaving-row choice of the dual simplex with either record, and the
// records' incremental refresh after basic values moved. Both records share
// the order of a choice: a cost-shifted basic variable away from its target
// leaves first; then the best key (direct scan up to 200 rows, the
// candidate structure above); in phase 1 a large infeasibility wins at
// once, otherwise a boxed dual-infeasible column may be preferred.
#include "problem/lp_parts.h"
#include "runtime/ticks.h"
#include "simplex/dual_price.h"
#include "simplex/simplex.h"

namespace {

constexpr int32_t kDirectScanRows = 200;
constexpr int32_t kModeScan = 1;   // candidate modes (vrnpricecand)
constexpr int32_t kModeIdle = 2;

// The record's values recomputed for every position.
template <class Value>
void rebuild(const vrnlp* lp, int32_t rows, double* out, vrnpricecand* cand, const Value& value) {
  const int phase = lp->dual->phase;
  for (int32_t i = 0; i < rows; ++i) out[i] = value(dual_price_infeas(lp, i, phase));
  price_cand_reset(cand);
  cand->mode = kModeScan;
}

// A cost-shifted basic variable farther than tol from where its shift
// points (phase 2: the bound, phase 1: zero) leaves before any other row.
int32_t shifted_position(vrnlp* lp, const int32_t* flags, double tol, detclock* ticks) {
  const vrnspxsoln* s = lp->sol;
  if (s->dsb.length == 0) return -1;
  int32_t slot;
  if (lp->dual->phase == 1) {
    slot = mapvec_argmax_abs_unmarked(&s->dsb, s->xb, flags, ticks, tol);
  } else {
    // The kit measures from its fourth argument for a negative value: a
    // negative shift points to the upper bound, a positive one to the lower.
    slot = mapvec_argmax_gap_unmarked(&s->dsb, s->xb, s->lbb, s->ubb, flags, ticks, tol);
  }
  return slot >= 0 ? s->dsb.indices[slot] : -1;
}

// Smallest key below limit among positions without a flag (lowest position
// on ties); flags NULL scans all.
template <class Key>
int32_t direct_scan(int32_t rows, const int32_t* flags, double limit, const Key& key) {
  int32_t best = -1;
  double best_key = limit;
  for (int32_t i = 0; i < rows; ++i) {
    if (flags != nullptr && flags[i] != 0) continue;
    const double k = key(i);
    if (k < best_key) {
      best_key = k;
      best = i;
    }
  }
  return best;
}

// The phase-1 column search: the boxed structural at its box's upper end
// with the most negative reduced cost below minus the threshold, then the
// superbasic list in its order. Returns the column (or -1) and its measure.
int32_t phase1_column(vrnenv* env, vrnlp* lp, double* measure, int units_per_entry) {
  vrndualstate* ds = lp->dual;
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  if (ds->cand.mode == kModeIdle) {
    ds->cand.mode = kModeScan;
    price_cand_reset(&ds->cand);
  }
  int32_t col = price_cand_select_bounded(env, &ds->cand, s->dj, ds->box_upper, d->lb, d->ub,
                                          ds->p1_threshold);
  double m = col >= 0 ? s->dj[col] : -ds->p1_threshold;
  const vrnmapvec* sb = &s->psb;
  for (int32_t k = 0; k < sb->length; ++k) {
    const int32_t j = sb->indices[k];
    const double dj = s->dj[j];
    if (j >= d->icols) {
      if (m > -dj) {
        col = j;
        m = -dj;
      }
    } else if ((d->ub[j] < kLpInfBound && m > dj) || (d->lb[j] > -kLpInfBound && m > -dj)) {
      col = j;
      m = dj < 0.0 ? dj : -dj;
    }
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(units_per_entry) * sb->length);
  *measure = m;
  return col;
}

// What both records do after their best row: the phase-1 decision between
// the row (value e: v or s) and a column; small is the value below which
// the row's infeasibility counts (-tol or -tol^2). True when final.
bool phase1_decision(vrnenv* env, vrnlp* lp, int32_t* row, int32_t* column, double e,
                     double small, int units_per_entry) {
  if (lp->dual->phase != 1) return false;
  if (*row >= 0 && e <= -1.0) return true;
  double m = 0.0;
  const int32_t col = phase1_column(env, lp, &m, units_per_entry);
  *column = col;
  if (col >= 0 && (*row < 0 || e >= small || m < -10.0 * lp->dual->p1_threshold)) {
    *row = -1;
    return true;
  }
  return false;
}

}  // namespace

double dual_price_infeas(const vrnlp* lp, int32_t i, int phase) {
  const vrnspxsoln* s = lp->sol;
  const double x = s->xb[i], l = s->lbb[i], u = s->ubb[i];
  if (phase == 1) {
    if (u < kLpInfBound && x > 0.0) return -x;
    return l > -kLpInfBound ? x : 0.0;
  }
  if (u < kLpInfBound && x > u) return u - x;
  return l > -kLpInfBound ? x - l : 0.0;
}

void dual_price_row_plain(vrnenv* env, vrndualrowprice* rec, vrnlp* lp, const int32_t* flags,
                          double tol, int32_t* row, int32_t* column) {
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  const int32_t m = rec->rows;
  *row = *column = -1;
  if (rec->stale) {
    rebuild(lp, m, rec->values, &rec->cand, [](double v) { return v; });
    rec->stale = 0;
    ticks_charge(ticks, 2 * static_cast<uint64_t>(m));
  }
  if (ds->phase == 2) ds->cand.mode = kModeIdle;
  if ((*row = shifted_position(lp, flags, tol, ticks)) >= 0) return;

  const double* v = rec->values;
  auto key = [v](int32_t i) { return v[i]; };
  int32_t r;
  if (m > kDirectScanRows) {
    r = price_cand_select(env, &rec->cand, v);
    if (r >= 0 && flags != nullptr && flags[r] != 0) {
      r = direct_scan(m, flags, -tol, key);
      ticks_charge(ticks, static_cast<uint64_t>(m));
    }
    // The structure's threshold is zero; the choice's is -tol.
    if (r >= 0 && !(v[r] < -tol)) r = -1;
  } else {
    r = direct_scan(m, nullptr, -tol, key);
    if (r >= 0 && flags != nullptr && flags[r] != 0) r = direct_scan(m, flags, -tol, key);
    ticks_charge(ticks, static_cast<uint64_t>(m));
  }
  *row = r;
  phase1_decision(env, lp, row, column, r >= 0 ? v[r] : 0.0, -tol, 3);
  if (*row < 0) price_cand_reset(&rec->cand);
}

void dual_price_row_weighted(vrnenv* env, vrndualsteep* rec, vrnlp* lp, const int32_t* flags,
                             double tol, int32_t* row, int32_t* column) {
  detclock* ticks = lp_ticks(env);
  vrndualstate* ds = lp->dual;
  const int32_t m = rec->rows;
  *row = *column = -1;
  if (rec->stale) {
    rebuild(lp, m, rec->sq, &rec->cand, dual_price_signed_square);
    rec->stale = 0;
    ticks_charge(ticks, 3 * static_cast<uint64_t>(m));
  }
  if (ds->phase == 2) ds->cand.mode = kModeIdle;
  if ((*row = shifted_position(lp, flags, tol, ticks)) >= 0) return;

  const double* sq = rec->sq;
  const double* w = rec->weights;
  auto key = [sq, w](int32_t i) { return sq[i] / w[i]; };
  int32_t r;
  if (m > kDirectScanRows) {
    r = price_cand_select_ratio(env, &rec->cand, sq, w);
  } else {
    r = direct_scan(m, nullptr, 0.0, key);
    ticks_charge(ticks, 2 * static_cast<uint64_t>(m));
  }
  if (r >= 0 && flags != nullptr && flags[r] != 0) {
    r = direct_scan(m, flags, 0.0, key);
    ticks_charge(ticks, 2 * static_cast<uint64_t>(m));
  }
  *row = r;
  const double small = -tol * tol;
  if (phase1_decision(env, lp, row, column, r >= 0 ? sq[r] : 0.0, small, 2)) return;
  if (*row < 0 || !(sq[*row] < small)) {
    // The weights may hide a plain infeasibility: take the worst one.
    *row = direct_scan(m, flags, small, [sq](int32_t i) { return sq[i]; });
    ticks_charge(ticks, static_cast<uint64_t>(m));
    price_cand_reset(&rec->cand);
  }
  if (ds->phase == 2) *column = -1;
}

void dual_price_update_plain(vrnenv* env, vrndualrowprice* rec, vrnlp* lp, int32_t count,
                             const int32_t* positions) {
  if (rec == nullptr || rec->stale || count <= 0) return;
  const int phase = lp->dual->phase;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = positions[k];
    rec->values[i] = dual_price_infeas(lp, i, phase);
  }
  ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(count));
  if (rec->rows > kDirectScanRows) price_cand_update(env, &rec->cand, rec->values, count, positions);
}

void dual_price_update_weighted(vrnenv* env, vrndualsteep* rec, vrnlp* lp, int32_t count,
                                const int32_t* positions) {
  if (rec == nullptr || rec->stale || count <= 0) return;
  const int phase = lp->dual->phase;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = positions[k];
    rec->sq[i] = dual_price_signed_square(dual_price_infeas(lp, i, phase));
  }
  ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(count));
  if (rec->rows > kDirectScanRows) {
    price_cand_update_ratio(env, &rec->cand, rec->sq, rec->weights, count, positions);
  }
}

void dual_price_mark_plain_stale(vrndualrowprice* rec) {
  if (rec != nullptr) rec->stale = 1;
}

void dual_price_mark_weighted_stale(vrndualsteep* rec) {
  if (rec != nullptr) rec->stale = 1;
}
