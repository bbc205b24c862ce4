// Dynamic rows: the record, the start rule, hiding at refactorisations,
// the phase test, restoring everything and the end of a run.
#include <string.h>

#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"
#include "simplex/dynrows.h"
#include "simplex/dynrows_internal.h"
#include "simplex/hidden_rows.h"
#include "simplex/simplex.h"

namespace {

vrndynrows* create(vrnenv* env, int32_t m) {
  const uint64_t rows = static_cast<uint64_t>(m > 0 ? m : 1);
  const uint64_t sizes[] = {4, rows, 4, rows, 8, rows, 4, rows, 8, rows, 8, rows};
  uint64_t total = 0;
  if (!mem_size_add(&total, 1, sizeof(vrndynrows), 1) || !mem_size_add_array(&total, 6, sizes)) {
    return nullptr;
  }
  char* block = static_cast<char*>(mem_calloc(env->allocator, 1, total));
  if (block == nullptr) return nullptr;
  uint64_t at = 0;
  mem_size_add(&at, 1, sizeof(vrndynrows), 1);
  char* arrays[6];
  for (int k = 0; k < 6; ++k) {
    arrays[k] = block + at;
    mem_size_add_array(&at, 1, sizes + 2 * k);
  }
  auto* r = reinterpret_cast<vrndynrows*>(block);
  r->state = reinterpret_cast<int32_t*>(arrays[0]);
  r->list = reinterpret_cast<int32_t*>(arrays[1]);
  r->keys = reinterpret_cast<double*>(arrays[2]);
  r->length = reinterpret_cast<int32_t*>(arrays[3]);
  r->score = reinterpret_cast<double*>(arrays[4]);
  r->value = reinterpret_cast<double*>(arrays[5]);
  r->rows = m;
  r->mode = kDynrowsIdle;
  return r;
}

// The binding or non-binding group's first k positions (by score, highest
// first) hidden; their rows leave the visible count.
int hide_group(vrnenv* env, vrnlp* lp, vrndynrows* r, int32_t* group, double* keys, int32_t size,
               int32_t k, bool sort) {
  if (k <= 0) return 0;
  if (sort) sort_dbl_desc_with_int(size, keys, group, lp_ticks(env));
  r->busy = -1;
  const int rc = lp_hide_rows_at_positions(env, lp, k, group);
  r->busy = 0;
  if (rc != 0) return rc;
  const vrnlpdata* d = lp->data;
  for (int32_t q = 0; q < k; ++q) {
    r->state[dynrows_logical_row(d, lp->sol->head[group[q]])] = -1;
  }
  r->hidden += k;
  r->visible -= k;
  return 0;
}

}  // namespace

vrndynrows* dynrows_of(const vrnlp* lp) {
  return lp->dual != nullptr ? static_cast<vrndynrows*>(lp->dual->extra) : nullptr;
}

double dynrows_tolerance(const vrnlp* lp) {
  const vrndualstate* ds = lp->dual;
  return ds->phase == 1 ? ds->tol_p1_feas : ds->tol_feas;
}

int32_t dynrows_logical_row(const vrnlpdata* d, int32_t j) {
  if (j < d->cols) return -1;
  if (j < d->icols) return d->matind[d->matbeg[j]];
  return d->slack_row[j - d->icols];
}

double dynrows_slack(double x, double lo, double up) {
  if (!(up < kLpInfBound)) return x - lo;
  if (!(lo > -kLpInfBound)) return up - x;
  return x - lo < up - x ? x - lo : up - x;
}

int dynrows_alloc(vrnenv* env, vrnlp* lp) {
  if (dynrows_of(lp) != nullptr) return 0;
  vrndynrows* r = create(env, lp->data->rows);
  if (r == nullptr) return 1001;
  lp->dual->extra = r;
  return 0;
}

int dynrows_start(vrnenv* env, vrnlp* lp) {
  const vrnparams* p = env->params;
  const vrnlpdata* d = lp->data;
  if (p->dynamicrows == 0) return 0;
  if (p->dynamicrows == -1 && !(d->rows >= 256 && d->icols < 0.5 * d->rows)) return 0;
  if (p->advind != 0 && (lp_has_basis(lp) || lp_has_primal_start(lp) || lp_has_dual_start(lp))) {
    return 0;
  }
  vrndynrows* r = dynrows_of(lp);
  if (r != nullptr && r->rows != d->rows) {
    // Made for another shape of the problem.
    if (r->mode != kDynrowsIdle) return 0;
    dynrows_free(env, lp);
    r = nullptr;
  }
  if (r == nullptr) {
    if (int rc = dynrows_alloc(env, lp)) return rc;
    r = dynrows_of(lp);
  }
  if (r->mode == kDynrowsIdle) {
    if (int rc = lp_hide_rows_begin(env, lp)) return rc;
    r->mode = kDynrowsFinished;
  }
  const int32_t m = d->rows;
  r->score_updates = r->last_score_iter = 0;
  r->phase_seen = 0;
  for (int32_t i = 0; i < m; ++i) r->state[i] = 1;
  int32_t pre = 0;
  const int32_t* hidden = lp_get_hidden_rows(lp, &pre);
  for (int32_t k = 0; k < pre; ++k) r->state[hidden[k]] = 0;
  r->prehidden = pre;
  memset(r->length, 0, sizeof(int32_t) * static_cast<size_t>(m));
  uint64_t units = static_cast<uint64_t>(4.5 * m) + 2 * static_cast<uint64_t>(pre);
  for (int32_t j = 0; j < d->icols; ++j) {
    const int64_t beg = d->matbeg[j];
    for (int64_t e = beg; e < beg + d->matcnt[j]; ++e) ++r->length[d->matind[e]];
    units += static_cast<uint64_t>(d->matcnt[j]) + 2;
  }
  ticks_charge(lp_ticks(env), units);
  r->mode = kDynrowsActive;
  memset(r->score, 0, sizeof(double) * static_cast<size_t>(m));
  const int32_t n = d->icols;
  r->min_group = n / 8 > 16 ? n / 8 : 16;
  r->target = n + 1 > 128 ? n + 1 : 128;
  r->ceiling = 2 * n + 2 > 256 ? 2 * n + 2 : 256;
  r->quota = r->target / 16;
  r->strike = 0;
  r->last_violated = 0;
  r->last_check = 0;
  if (p->dpriind == 0) lp->dual->pricing = 5;
  r->hidden = 0;
  r->visible = m - pre;
  return 0;
}

int dynrows_mode(const vrnlp* lp) {
  const vrndynrows* r = dynrows_of(lp);
  return r != nullptr ? r->mode : 0;
}

void dynrows_free(vrnenv* env, vrnlp* lp) {
  if (lp->dual != nullptr) mem_free_null(env->allocator, &lp->dual->extra);
}

int dynrows_hide_candidates(vrnenv* env, vrnlp* lp, int* out) {
  if (out != nullptr) *out = 0;
  vrndynrows* r = dynrows_of(lp);
  if (lp->sol == nullptr || r == nullptr || r->busy == 1 || r->mode != kDynrowsActive ||
      r->visible <= r->target) {
    return 0;
  }
  const vrnlpdata* d = lp->data;
  const vrnspxsoln* s = lp->sol;
  const int32_t m = d->rows;
  const size_t rows = static_cast<size_t>(m > 0 ? m : 1);
  int32_t* group = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * rows));
  double* keys = static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * rows));
  if (group == nullptr || keys == nullptr) {
    mem_free_null(env->allocator, &group);
    mem_free_null(env->allocator, &keys);
    return 1001;
  }
  const double tol = dynrows_tolerance(lp);
  int32_t front = 0, back = m;
  for (int32_t p = 0; p < m; ++p) {
    const int32_t j = s->head[p];
    // A range column is the stored logical of its row: hiding the row
    // would empty a basic column.
    if (j < d->icols) continue;
    const int32_t row = dynrows_logical_row(d, j);
    if (r->state[row] != 1) continue;
    const double x = s->xb[p];
    const double gap = x - s->lbb[p] < s->ubb[p] - x ? x - s->lbb[p] : s->ubb[p] - x;
    const int32_t at = gap >= tol ? front++ : --back;
    group[at] = p;
    keys[at] = r->score[row];
  }
  const int32_t binding = m - back;
  r->last_violated = binding;
  r->last_check = s->counters[VRN_SOLCNT_SIMPLEX];
  const int32_t want = r->visible - r->target;
  int rc = hide_group(env, lp, r, group, keys, front, front >= want ? want : front, front >= want);
  if (rc == 0) {
    int32_t k = r->visible - r->ceiling;
    if (k > 0 && binding - k < r->min_group) k = binding - r->min_group;
    if (k > 0) {
      rc = hide_group(env, lp, r, group + back, keys + back, binding, k, true);
      if (rc == 0) r->last_violated = binding - k;
    }
  }
  ticks_charge(lp_ticks(env), 3 * static_cast<uint64_t>(m) + 6 * static_cast<uint64_t>(front + binding));
  mem_free_null(env->allocator, &group);
  mem_free_null(env->allocator, &keys);
  return rc;
}

int dynrows_phase_change(vrnenv* env, vrnlp* lp) {
  vrndynrows* r = dynrows_of(lp);
  if (r == nullptr || r->mode == 0) return 0;
  const int phase = lp->dual->phase;
  int rc = 0;
  if (phase < r->phase_seen) rc = dynrows_restore_all(env, lp, false);
  if (rc == 0 && phase != r->phase_seen) {
    if (r->mode == kDynrowsActive && r->busy == 0) rc = dynrows_check_body(env, lp);
    r->phase_seen = phase;
  }
  return rc;
}

int dynrows_restore_all(vrnenv* env, vrnlp* lp, bool end) {
  vrndynrows* r = dynrows_of(lp);
  int rc = 0;
  if (r->mode == kDynrowsActive) {
    const vrnlpdata* d = lp->data;
    const vrnspxsoln* s = lp->sol;
    hidden_rows_logical_values(env, lp, r->value);
    int32_t found = 0;
    int32_t p = 0;
    for (; p < d->rows && found < r->hidden; ++p) {
      const int32_t row = dynrows_logical_row(d, s->head[p]);
      if (row >= 0 && r->state[row] == -1) r->list[found++] = p;
    }
    r->mode = kDynrowsFinished;
    if (found > 0) {
      for (int32_t k = 0; k < found; ++k) r->state[dynrows_logical_row(d, s->head[r->list[k]])] = 1;
      r->hidden -= found;
      r->visible += found;
      r->busy = 1;
      rc = lp_unhide_rows_at_positions(env, lp, found, r->list, r->value);
      r->busy = 0;
    }
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(p) + 6 * static_cast<uint64_t>(found));
  }
  if (end && r->mode != kDynrowsIdle) {
    lp_hide_rows_end(env, lp);
    r->mode = kDynrowsIdle;
  }
  return rc;
}

int dynrows_restore_all_count(vrnenv* env, vrnlp* lp, int* status) {
  if (status != nullptr) *status = 0;
  vrndynrows* r = dynrows_of(lp);
  if (r == nullptr || r->hidden <= 0) return 0;
  const int32_t found = r->hidden;
  const int rc = dynrows_restore_all(env, lp, false);
  if (status != nullptr) *status = rc;
  return found;
}

int dynrows_end(vrnenv* env, vrnlp* lp) {
  if (dynrows_of(lp) == nullptr) return 0;
  return dynrows_restore_all(env, lp, true);
}
