// Creating, resetting and copying the solution record, and creating the
// simplex work record. The arrays of a solution kind share one block:
//   basic kinds 1, 2, 8, 9, 10: duals (m), reduced costs (t), per basis
//     position the phase-1 cost (zeroed), basic value, lower and upper
//     bound in force and basic cost (m each), basis header (m), statuses (t);
//   kind 4: values (c), slacks (m), duals (m), reduced costs (t);
//   kind 14: duals (m), reduced costs (t), values (c), slacks (m);
//   kinds 11, 13, 15: values (c), slacks (m);
// with m rows, c the column capacity and t = c + 3m.
#include <stdint.h>
#include <string.h>

#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "sparse/sparse.h"

namespace {

bool basic_kind(int32_t kind) {
  return kind == 1 || kind == 2 || kind == 8 || kind == 9 || kind == 10;
}

bool keeps_record(const vrnlp* lp, int32_t kind) {
  const vrnspxsoln* s = lp->sol;
  if (s == nullptr) return false;
  const bool qp = lp_is_qp(lp);
  if (basic_kind(kind) && basic_kind(s->kind) && !qp) return true;
  if ((kind == 1 || kind == 2) && qp && (s->kind == 1 || s->kind == 2)) return true;
  return (kind == 4 || kind == 11 || kind == 14 || kind == 15) && s->kind == kind;
}

void reset_words(vrnspxsoln* s, int32_t kind) {
  s->kind = kind;
  s->word4 = 0;
  s->mode[0] = s->mode[1] = 0;
  memset(s->counters, 0, sizeof s->counters);
  memset(s->cross, 0, sizeof s->cross);
  s->primal_feasible = 0;
  s->dual_feasible = 0;
  s->deciding_var = -1;
  s->objective = 0.0;
  memset(s->infeas, 0, sizeof s->infeas);
}

// Both superbasic lists empty over the record's index spaces: working
// variables (t) and basis positions (m).
void reset_lists(vrnenv* env, vrnspxsoln* s, int64_t m, int64_t c) {
  mapvec_free(env, &s->psb);
  mapvec_free(env, &s->dsb);
  mapvec_init(&s->psb, static_cast<int32_t>(c + 3 * m));
  mapvec_init(&s->dsb, static_cast<int32_t>(m));
}

// Lays the kind's arrays out in one block; 1001 when it cannot be had.
int alloc_arrays(vrnenv* env, vrnspxsoln* s, int32_t kind, int64_t m, int64_t c) {
  const int64_t t = c + 3 * m;
  struct Slot {
    void** p;
    size_t size;
    int64_t count;
  };
  Slot slots[11];
  int n = 0;
  auto add = [&](auto** p, int64_t count) {
    slots[n++] = {reinterpret_cast<void**>(p), sizeof(**p), count};
  };
  if (basic_kind(kind)) {
    add(&s->pi, m);
    add(&s->dj, t);
    add(&s->p1cost, m);
    add(&s->xb, m);
    add(&s->lbb, m);
    add(&s->ubb, m);
    add(&s->cb, m);
    add(&s->head, m);
    add(&s->stat, t);
  } else if (kind == 4) {
    add(&s->x, c);
    add(&s->slack, m);
    add(&s->pi, m);
    add(&s->dj, t);
  } else if (kind == 14) {
    add(&s->pi, m);
    add(&s->dj, t);
    add(&s->x, c);
    add(&s->slack, m);
  } else {
    add(&s->x, c);
    add(&s->slack, m);
  }
  uint64_t total = 0;
  for (int i = 0; i < n; ++i) {
    if (!mem_size_add(&total, 1, slots[i].size, slots[i].count)) return 1001;
  }
  char* block = static_cast<char*>(mem_malloc(env->allocator, total == 0 ? 1 : total));
  if (block == nullptr) return 1001;
  s->block = block;
  uint64_t at = 0;
  for (int i = 0; i < n; ++i) {
    *slots[i].p = block + at;
    mem_size_add(&at, 1, slots[i].size, slots[i].count);
  }
  if (s->p1cost != nullptr) memset(s->p1cost, 0, sizeof(double) * static_cast<size_t>(m));
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(m));
  return 0;
}

// The artificial columns of the source's basis behind the target's slack
// list, in the source's order and with its rows, so that the copied header
// and statuses name the same columns: the target's own are dropped first.
void replay_artificials(vrnlpdata* target, const vrnlpdata* source) {
  target->nvars = target->slack_end;
  if (target->slack_row == nullptr || source->slack_row == nullptr) return;
  for (int32_t j = source->slack_end; j < source->nvars; ++j) {
    const int32_t k = target->nvars - target->icols;
    if (k >= target->rows) return;  // every row holds one logical column at most
    target->slack_row[k] = source->slack_row[j - source->icols];
    target->slack_sign[k] = 1.0;
    ++target->nvars;
  }
}

template <class T>
void copy_if(T* dst, const T* src, int64_t n) {
  if (dst != nullptr && src != nullptr && n > 0) memcpy(dst, src, sizeof(T) * static_cast<size_t>(n));
}

}  // namespace

void lp_sol_copy_valid(vrnlp* lp, const vrnspxsoln* other) {
  if (lp->sol != nullptr) lp->sol->valid = other != nullptr && other->valid != 0 ? 1 : 0;
}

int lp_sol_alloc(vrnenv* env, vrnlp* lp, int32_t kind) {
  if (keeps_record(lp, kind)) {
    reset_words(lp->sol, kind);
    reset_lists(env, lp->sol, lp->data->rows, lp->data->col_cap);
    return 0;
  }
  lp_sol_free(env, lp);
  vrnspxsoln* s = static_cast<vrnspxsoln*>(mem_calloc(env->allocator, 1, sizeof(vrnspxsoln)));
  if (s == nullptr) return 1001;
  reset_words(s, kind);
  reset_lists(env, s, lp->data->rows, lp->data->col_cap);
  if (alloc_arrays(env, s, kind, lp->data->rows, lp->data->col_cap) != 0) {
    mem_free_null(env->allocator, &s);
    return 1001;
  }
  lp->sol = s;
  return 0;
}

int lp_sol_copy(vrnenv* env, vrnlp* target, const vrnlp* source) {
  lp_sol_free(env, target);
  const vrnspxsoln* src = source->sol;
  if (src == nullptr) return 0;
  if (int rc = lp_sol_alloc(env, target, src->head != nullptr ? src->kind : 4)) return rc;
  vrnspxsoln* dst = target->sol;
  dst->cb_loaded = src->cb_loaded;
  dst->valid = src->valid;
  dst->word4 = src->word4;
  dst->kind = src->kind;
  dst->mode[0] = src->mode[0];
  dst->mode[1] = src->mode[1];
  memcpy(dst->counters, src->counters, sizeof dst->counters);
  memcpy(dst->cross, src->cross, sizeof dst->cross);
  dst->primal_feasible = src->primal_feasible;
  dst->dual_feasible = src->dual_feasible;
  dst->deciding_var = src->deciding_var;
  dst->objective = src->objective;
  memcpy(dst->infeas, src->infeas, sizeof dst->infeas);
  dst->word11 = 0;
  const int64_t vars = source->data->slack_end;
  const int64_t m = source->data->rows;
  copy_if(dst->stat, src->stat, vars);
  copy_if(dst->dj, src->dj, vars);
  copy_if(dst->x, src->x, vars < target->data->col_cap ? vars : target->data->col_cap);
  copy_if(dst->pi, src->pi, m);
  copy_if(dst->slack, src->slack, m);
  copy_if(dst->head, src->head, m);
  copy_if(dst->p1cost, src->p1cost, m);
  copy_if(dst->xb, src->xb, m);
  copy_if(dst->lbb, src->lbb, m);
  copy_if(dst->ubb, src->ubb, m);
  copy_if(dst->cb, src->cb, m);
  dst->nsvecs = src->nsvecs;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(vars + m));
  replay_artificials(target->data, source->data);
  if (mapvec_copy(env, &dst->psb, &src->psb) != 0 ||
      mapvec_copy(env, &dst->dsb, &src->dsb) != 0) {
    lp_sol_free(env, target);
    return 1001;
  }
  return 0;
}

int lp_work_init(vrnenv* env, vrnlp* lp, int32_t n, double value) {
  vrnspxwork* w = lp->work;
  if (w != nullptr && w->n == n) {
    int32_t advind = 0;
    param_get_int(env, VRN_PARAM_ADVIND, &advind);
    if (advind <= 0) w->tol = 1e-7;
  } else {
    lp_work_free(env, lp);
    vrnallocator* a = env->allocator;
    w = static_cast<vrnspxwork*>(mem_calloc(a, 1, sizeof(vrnspxwork)));
    if (w == nullptr) return 1001;
    lp->work = w;
    const size_t vars = static_cast<size_t>(lp->data->slack_end > 0 ? lp->data->slack_end : 1);
    const size_t rows = static_cast<size_t>(lp->data->rows > 0 ? lp->data->rows : 1);
    const size_t nn = static_cast<size_t>(n > 0 ? n : 1);
    w->tol = 1e-7;
    w->flags = static_cast<int32_t*>(mem_calloc(a, vars, sizeof(int32_t)));
    w->vec = static_cast<double*>(mem_calloc(a, rows, sizeof(double)));
    w->row_scratch = static_cast<double*>(mem_calloc(a, rows, sizeof(double)));
    w->idx = static_cast<int32_t*>(mem_calloc(a, rows, sizeof(int32_t)));
    w->tiny_pivots = static_cast<int32_t*>(mem_calloc(a, rows, sizeof(int32_t)));
    bool ok = w->flags != nullptr && w->vec != nullptr && w->row_scratch != nullptr &&
              w->idx != nullptr && w->tiny_pivots != nullptr;
    for (int32_t*& p : w->cand_i) ok = (p = static_cast<int32_t*>(mem_calloc(a, nn, 4))) && ok;
    for (double*& p : w->cand_d) ok = (p = static_cast<double*>(mem_calloc(a, nn, 8))) && ok;
    ok = (w->cand_i2 = static_cast<int32_t*>(mem_calloc(a, nn, 4))) && ok;
    if (!ok) {
      lp_work_free(env, lp);
      return 1001;
    }
    w->tiny_room = static_cast<int32_t>(rows);
  }
  w->n = n;
  memset(w->words5, 0, sizeof w->words5);
  w->word7 = 0;
  w->idx_word2 = -1;
  w->last_enter = w->last_leave = w->last_pos = -1;
  w->xover_choice = w->xover_pos = w->xover_var = -1;
  w->sparse_marker = -1;
  w->itlim = INT64_MAX;
  w->int11b = -1;
  w->markowitz = value;
  w->tiny = 1e-8;
  w->leave_threshold = 0.0;
  w->tiny_count = 0;
  w->refit_dual = w->refit_primal = 0;
  w->phase_drop_mark = 0;
  return 0;
}

void lp_drop_presolve_and_start(vrnenv* env, vrnlp* lp) {
  presolve_free(env, lp);
  lp_start_free(env, lp);
}
