// Creating, resetting and copying the solution record, and creating the
// simplex work record. The arrays of a solution kind share one block:
//   basic kinds 1, 2, 8, 9, 10: duals (m), reduced costs (t), four work
//     vectors (m each, the first zeroed), basis header (m), statuses (t);
//   kind 4: values (c), slacks (m), duals (m), reduced costs (t);
//   kind 14: duals (m), reduced costs (t), values (c), slacks (m);
//   kinds 11, 13, 15: values (c), slacks (m);
// with m rows, c the column capacity and t = c + 3m.
#include <string.h>

#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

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
  s->word_m1 = -1;
  memset(s->dvals, 0, sizeof s->dvals);
}

// Lays the kind's arrays out in one block; 1001 when it cannot be had.
int alloc_arrays(vrnenv* env, vrnspxsoln* s, int32_t kind, int64_t m, int64_t c) {
  const int64_t t = c + 3 * m;
  struct Slot {
    void** p;
    size_t size;
    int64_t count;
  };
  Slot slots[9];
  int n = 0;
  auto add = [&](auto** p, int64_t count) {
    slots[n++] = {reinterpret_cast<void**>(p), sizeof(**p), count};
  };
  if (basic_kind(kind)) {
    add(&s->pi, m);
    add(&s->dj, t);
    for (double*& w : s->work) add(&w, m);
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
  if (s->work[0] != nullptr) memset(s->work[0], 0, sizeof(double) * static_cast<size_t>(m));
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(m));
  return 0;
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
    return 0;
  }
  lp_sol_free(env, lp);
  vrnspxsoln* s = static_cast<vrnspxsoln*>(mem_calloc(env->allocator, 1, sizeof(vrnspxsoln)));
  if (s == nullptr) return 1001;
  reset_words(s, kind);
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
  dst->flag2 = src->flag2;
  dst->valid = src->valid;
  dst->word4 = src->word4;
  dst->kind = src->kind;
  dst->mode[0] = src->mode[0];
  dst->mode[1] = src->mode[1];
  memcpy(dst->counters, src->counters, sizeof dst->counters);
  memcpy(dst->cross, src->cross, sizeof dst->cross);
  dst->word_m1 = src->word_m1;
  memcpy(dst->dvals, src->dvals, sizeof dst->dvals);
  dst->word11 = 0;
  const int64_t vars = source->data->slack_end;
  const int64_t m = source->data->rows;
  copy_if(dst->stat, src->stat, vars);
  copy_if(dst->dj, src->dj, vars);
  copy_if(dst->x, src->x, vars < target->data->col_cap ? vars : target->data->col_cap);
  copy_if(dst->pi, src->pi, m);
  copy_if(dst->slack, src->slack, m);
  copy_if(dst->head, src->head, m);
  for (int k = 0; k < 4; ++k) copy_if(dst->work[k], src->work[k], m);
  dst->nsvecs = src->nsvecs;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(vars + m));
  // The artificial columns the source's simplex had behind its slack list.
  target->data->nvars = target->data->slack_end + (source->data->nvars - source->data->slack_end);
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
    w->idx = static_cast<int32_t*>(mem_calloc(a, rows, sizeof(int32_t)));
    bool ok = w->flags != nullptr && w->vec != nullptr && w->idx != nullptr;
    for (int32_t*& p : w->cand_i) ok = (p = static_cast<int32_t*>(mem_calloc(a, nn, 4))) && ok;
    for (double*& p : w->cand_d) ok = (p = static_cast<double*>(mem_calloc(a, nn, 8))) && ok;
    ok = (w->cand_i2 = static_cast<int32_t*>(mem_calloc(a, nn, 4))) && ok;
    if (!ok) {
      lp_work_free(env, lp);
      return 1001;
    }
  }
  w->n = n;
  memset(w->words5, 0, sizeof w->words5);
  w->word7 = 0;
  w->idx_word2 = -1;
  for (int32_t& v : w->ints9) v = -1;
  w->int11b = -1;
  w->caller_value = value;
  w->tiny = 1e-8;
  return 0;
}

void lp_drop_presolve_and_start(vrnenv* env, vrnlp* lp) {
  presolve_free(env, lp);
  lp_start_free(env, lp);
}
