// Dynamic rows: the values of hidden rows' logicals, the scores, and the
// restores of violated rows by the progress check and after a pricing that
// found nothing.
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/ticks.h"
#include "simplex/dynrows.h"
#include "simplex/dynrows_internal.h"
#include "simplex/hidden_rows.h"
#include "simplex/simplex.h"

namespace {

constexpr double kNoEntries = 1e75;

// w[row] -= u a over the hidden tail of structural column j.
uint64_t subtract_hidden_tail(const vrnlpdata* d, const int32_t* own, int32_t j, double u,
                              double* w) {
  const int64_t beg = d->matbeg[j];
  for (int64_t e = beg + d->matcnt[j]; e < beg + own[j]; ++e) w[d->matind[e]] -= u * d->matval[e];
  return 3 * static_cast<uint64_t>(own[j] - d->matcnt[j]);
}

// Value of every basic logical: visible rows from the basic values, hidden
// rows from b - A x over their hidden entries (w, the work vector, is zero
// at hidden rows between uses). store(p, row, rest, coef) takes each hidden
// one's remainder; returns false when nothing can be computed.
template <class Store>
bool logical_values(vrnenv* env, vrnlp* lp, double* values, const Store& store) {
  if (lp->work == nullptr || lp->sol == nullptr || !lp_has_factor(lp)) return false;
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const vrnhiddenrows* h = d->hidden;
  const int32_t* own = hidden_rows_own_counts(lp);
  double* w = lp->work->vec;
  const bool phase1 = lp->dual != nullptr && lp->dual->phase == 1;
  uint64_t units = 0;
  // Hidden rows exist only inside a period; the work block's scratch then
  // lists their positions.
  const bool hiding = h != nullptr && h->nesting > 0;
  int32_t* collected = hiding ? reinterpret_cast<int32_t*>(h->scratch) : nullptr;
  if (hiding) {
    for (int32_t j = 0; j < d->icols; ++j) {
      const int32_t st = s->stat[j];
      if (st == 1 || (st == 3 && !phase1)) continue;
      const double u = phase1 ? lp->dual->values[j] : st == 0 ? d->lb[j] : d->ub[j];
      if (u != 0.0) units += subtract_hidden_tail(d, own, j, u, w);
      units += 4;
    }
    if (!phase1) {
      for (int32_t k = 0; k < s->psb.length; ++k) {
        const int32_t j = s->psb.indices[k];
        if (j < d->icols) units += subtract_hidden_tail(d, own, j, s->psb.values[k], w);
      }
    }
  }
  int32_t count = 0;
  for (int32_t p = 0; p < d->rows; ++p) {
    const int32_t j = s->head[p];
    if (j < d->cols) {
      if (hiding) units += subtract_hidden_tail(d, own, j, s->xb[p], w);
      continue;
    }
    const int32_t row = dynrows_logical_row(d, j);
    if (hiding && lp_row_is_hidden(lp, row)) {
      collected[count++] = p;
    } else {
      values[row] = s->xb[p];
    }
  }
  for (int32_t k = 0; k < count; ++k) {
    const int32_t p = collected[k];
    const int32_t j = s->head[p];
    const int32_t row = dynrows_logical_row(d, j);
    const double rest = phase1 ? w[row] : h->saved_rhs[row] + w[row];
    w[row] = 0.0;
    const bool stored = j < d->icols;
    store(p, row, rest, stored ? d->matval[d->matbeg[j]] : d->slack_sign[j - d->icols], stored);
  }
  ticks_charge(lp_ticks(env), units + 5 * static_cast<uint64_t>(count));
  return true;
}

// The q entries of the smallest keys to the front of list (keys parallel),
// in no particular order; 2 units per partition step.
void select_smallest(int32_t* list, double* keys, int32_t n, int32_t q, detclock* ticks) {
  int32_t lo = 0, hi = n - 1;
  uint64_t steps = 0;
  while (lo < hi) {
    const double pivot = keys[lo + (hi - lo) / 2];
    int32_t i = lo, j = hi;
    while (i <= j) {
      while (keys[i] < pivot) ++i;
      while (keys[j] > pivot) --j;
      if (i <= j) {
        const double tk = keys[i];
        keys[i] = keys[j];
        keys[j] = tk;
        const int32_t tl = list[i];
        list[i] = list[j];
        list[j] = tl;
        ++i;
        --j;
      }
      ++steps;
    }
    if (q - 1 <= j) {
      hi = j;
    } else if (q - 1 >= i) {
      lo = i;
    } else {
      break;
    }
  }
  ticks_charge(ticks, 2 * steps);
}

}  // namespace

void hidden_rows_logical_values(vrnenv* env, vrnlp* lp, double* values) {
  logical_values(env, lp, values, [values](int32_t, int32_t row, double rest, double c, bool stored) {
    values[row] = stored ? rest / c : rest * c;
  });
}

void hidden_rows_refresh_xb(vrnenv* env, vrnlp* lp) {
  vrndynrows* r = dynrows_of(lp);
  if (r == nullptr) return;
  const char* sense = lp->data->sense;
  double* xb = lp->sol != nullptr ? lp->sol->xb : nullptr;
  logical_values(env, lp, r->value, [xb, sense](int32_t p, int32_t row, double rest, double, bool) {
    xb[p] = sense[row] == 'G' ? -rest : rest;
  });
}

void dynrows_update_scores(vrnenv* env, vrnlp* lp, const double* values) {
  vrndynrows* r = dynrows_of(lp);
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const int64_t it = s->counters[VRN_SOLCNT_SIMPLEX];
  double w = 1.0;
  if (r->score_updates > 0) {
    const int64_t passed = it - r->last_score_iter;
    w = passed >= 1 ? 1.0 - 100.0 / (static_cast<double>(passed) + 100.0) : 0.0;
  }
  const double tol = dynrows_tolerance(lp);
  int32_t all = 0, visible = 0;
  for (int32_t p = 0; p < d->rows; ++p) {
    const int32_t row = dynrows_logical_row(d, s->head[p]);
    if (row < 0) continue;
    const double slack = dynrows_slack(values[row], s->lbb[p], s->ubb[p]);
    r->score[row] = r->score[row] * (1.0 - w) - slack * w;
    if (slack < -tol) {
      ++all;
      if (r->state[row] == 1) ++visible;
    }
  }
  r->violated_all = all;
  r->violated_visible = visible;
  ++r->score_updates;
  r->last_score_iter = it;
  ticks_charge(lp_ticks(env), 5 * static_cast<uint64_t>(d->rows));
}

int dynrows_restore_violated(vrnenv* env, vrnlp* lp, const double* values, int32_t quota,
                             int32_t* restored, int32_t* found) {
  vrndynrows* r = dynrows_of(lp);
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const double tol = dynrows_tolerance(lp);
  int32_t n = 0;
  for (int32_t p = 0; p < d->rows; ++p) {
    const int32_t row = dynrows_logical_row(d, s->head[p]);
    if (row < 0 || r->state[row] != -1) continue;
    double gap = values[row] - s->lbb[p];
    if (!(gap < -tol)) gap = s->ubb[p] - values[row];
    if (!(gap < -tol)) continue;
    const double len = r->length[row];
    const double score = r->score[row];
    r->keys[n] = len == 0.0 ? kNoEntries
                 : score > 0.0 ? (score + 1.0) * gap / len
                               : gap / (1.0 - score) / len;
    r->list[n++] = p;
  }
  if (found != nullptr) *found = n;
  int32_t keep = n;
  if (n > quota) {
    keep = quota > 0 ? quota : 0;
    if (keep > 0) select_smallest(r->list, r->keys, n, keep, lp_ticks(env));
  }
  ticks_charge(lp_ticks(env), 4 * static_cast<uint64_t>(d->rows));
  if (restored != nullptr) *restored = keep;
  if (keep == 0) return 0;
  for (int32_t k = 0; k < keep; ++k) r->state[dynrows_logical_row(d, s->head[r->list[k]])] = 1;
  r->hidden -= keep;
  r->visible += keep;
  r->busy = 1;
  const int rc = lp_unhide_rows_at_positions(env, lp, keep, r->list, values);
  r->busy = 0;
  return rc;
}

void dynrows_note_restored(vrnlp* lp) {
  vrndynrows* r = dynrows_of(lp);
  if (r != nullptr) ++r->score_updates;
}

int dynrows_check(vrnenv* env, vrnlp* lp) {
  vrndynrows* r = dynrows_of(lp);
  if (r == nullptr || r->mode != kDynrowsActive || r->busy != 0) return 0;
  const int rc = dynrows_check_body(env, lp);
  r->phase_seen = lp->dual->phase;
  return rc;
}

int dynrows_check_body(vrnenv* env, vrnlp* lp) {
  vrndynrows* r = dynrows_of(lp);
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const double tol = dynrows_tolerance(lp);
  int32_t count = 0;
  for (int32_t p = 0; p < d->rows; ++p) {
    const int32_t row = dynrows_logical_row(d, s->head[p]);
    if (row < 0 || r->state[row] != 1) continue;
    if (dynrows_slack(s->xb[p], s->lbb[p], s->ubb[p]) < -tol) ++count;
  }
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(d->rows));
  r->strike = 0;
  const int64_t it = s->counters[VRN_SOLCNT_SIMPLEX];
  const int64_t e = it - r->last_check;
  if (e < 10 || (count >= r->min_group && count <= r->last_violated - e / 16)) {
    r->last_violated = count;
    r->last_check = it;
    return 0;
  }
  hidden_rows_logical_values(env, lp, r->value);
  dynrows_update_scores(env, lp, r->value);
  r->last_violated = r->violated_visible;
  r->last_check = it;
  if (r->violated_all < r->target) {
    const int32_t t = r->target - (r->target - r->violated_all) / 8 - 1;
    r->target = t > 16 ? t : 16;
  }
  if (r->violated_all == 0 && lp->dual->phase == 2) return dynrows_restore_all(env, lp, false);
  int32_t quota = r->quota;
  if (r->last_violated < r->min_group && r->min_group - r->last_violated < quota) {
    quota = r->min_group - r->last_violated;
  }
  int32_t restored = 0;
  const int rc = dynrows_restore_violated(env, lp, r->value, quota, &restored, nullptr);
  r->last_violated += restored;
  return rc;
}

int dynrows_after_pricing(vrnenv* env, vrnlp* lp, int* count, int) {
  if (count != nullptr) *count = 0;
  vrndynrows* r = dynrows_of(lp);
  if (r == nullptr || r->hidden <= 0 || r->mode != kDynrowsActive) return 0;
  hidden_rows_logical_values(env, lp, r->value);
  dynrows_update_scores(env, lp, r->value);
  const int32_t gap = r->target - r->visible;
  const int32_t quota = r->quota > gap ? r->quota : gap;
  int32_t restored = 0, found = 0;
  const int rc = dynrows_restore_violated(env, lp, r->value, quota, &restored, &found);
  if (rc != 0) return rc;
  if (r->strike == 0) {
    r->strike = 1;
  } else if (found > quota) {
    r->strike = 0;
    const int32_t t = r->target + quota / 2;
    r->target = t < r->ceiling ? t : r->ceiling;
  }
  if (count != nullptr) *count = restored;
  return 0;
}
