// Capacity growth of the model arrays and of a start record. Every array that
// was reallocated is stored back at once, so a later failure leaves a model
// whose arrays are all valid (some merely larger than the capacities say).
#include "problem/lp.h"
#include "runtime/mem.h"

namespace {

// Reallocates *p to n elements when it exists; 1001 keeps the old block.
template <class T>
int grow(vrnallocator* alloc, T** p, int64_t n) {
  if (*p == nullptr) return 0;
  void* q = mem_realloc(alloc, *p, sizeof(T) * static_cast<size_t>(n));
  if (q == nullptr) return 1001;
  *p = static_cast<T*>(q);
  return 0;
}

// Rows and columns added to a scaled problem come in with factor 1: the
// factors past the old capacity must not be whatever the block held.
void fill_ones(double* factors, int32_t from, int32_t to) {
  if (factors == nullptr) return;
  for (int32_t k = from; k < to; ++k) factors[k] = 1.0;
}

// The caller's copy must be the model's own pointer.
template <class T>
int same(T* const* caller, T* own, bool required) {
  if (caller == nullptr || *caller == nullptr) return required ? 1004 : 0;
  return *caller == own ? 0 : 9020;
}

}  // namespace

int start_grow(vrnenv* env, vrnstart* s, int32_t old_cols, int32_t old_rows, int32_t new_cols,
               int32_t new_rows) {
  if (s == nullptr) return 0;
  vrnallocator* a = env->allocator;
  int rc = 0;
  if (new_cols > old_cols) {
    rc |= grow(a, &s->cstat, new_cols);
    rc |= grow(a, &s->cprim, new_cols);
    rc |= grow(a, &s->cdual, new_cols);
    rc |= grow(a, &s->cpnorm, new_cols);
  }
  if (new_rows > old_rows) {
    rc |= grow(a, &s->rstat, new_rows);
    rc |= grow(a, &s->rprim, new_rows);
    rc |= grow(a, &s->rdual, new_rows);
    rc |= grow(a, &s->rpnorm, new_rows);
    rc |= grow(a, &s->dnorm, new_rows);
    rc |= grow(a, &s->dnorm_head, new_rows);
  }
  return rc != 0 ? 1001 : 0;
}

int lp_grow_capacity(vrnenv* env, vrnlp* lp, double** obj, double** rhs, char** sense,
                     int64_t** matbeg, int32_t** matcnt, int32_t** matind, double** matval,
                     double** lb, double** ub, double** rngval, char** ctype, int32_t col_cap,
                     int32_t row_cap, int64_t nz_cap, int32_t quad_hint) {
  (void)quad_hint;  // the quadratic objective grows with its own code
  if (col_cap <= 0 || row_cap <= 0 || nz_cap <= 0) return 9021;
  vrnlpdata* d = lp->data;
  vrnallocator* a = env->allocator;
  const bool cols_grow = col_cap > d->col_cap;
  const bool rows_grow = row_cap > d->row_cap;
  const bool nz_grow = nz_cap > d->nz_cap;
  if (cols_grow) {
    lp_invalidate(env, lp, 2);
  } else if (nz_grow) {
    lp_invalidate(env, lp, 1);
  }
  if (int rc = start_grow(env, lp->start, d->col_cap, d->row_cap, col_cap, row_cap)) return rc;
  if (cols_grow) {
    for (int rc : {same(obj, d->obj, true), same(matbeg, d->matbeg, true),
                   same(matcnt, d->matcnt, true), same(lb, d->lb, true), same(ub, d->ub, true),
                   same(ctype, d->ctype, false)}) {
      if (rc != 0) return rc;
    }
    int rc = grow(a, &d->obj, col_cap) | grow(a, &d->matbeg, col_cap) |
             grow(a, &d->matcnt, col_cap) | grow(a, &d->lb, col_cap) | grow(a, &d->ub, col_cap) |
             grow(a, &d->matend, col_cap) | grow(a, &d->ctype, col_cap) |
             grow(a, &d->lb2, col_cap) | grow(a, &d->ub2, col_cap) |
             grow(a, &d->colmap, col_cap);
    const bool col_active = d->colscale_act != nullptr;
    if (grow(a, &d->colscale, col_cap) == 0) {
      fill_ones(d->colscale, d->col_cap, col_cap);
    } else {
      rc = 1001;
    }
    if (col_active) d->colscale_act = d->colscale;
    *obj = d->obj;
    *matbeg = d->matbeg;
    *matcnt = d->matcnt;
    *lb = d->lb;
    *ub = d->ub;
    if (ctype != nullptr) *ctype = d->ctype;
    if (rc != 0) return 1001;
  }
  if (rows_grow) {
    for (int rc : {same(rhs, d->rhs, true), same(sense, d->sense, true),
                   same(rngval, d->rngval, false)}) {
      if (rc != 0) return rc;
    }
    int rc = grow(a, &d->rhs, row_cap) | grow(a, &d->sense, row_cap) |
             grow(a, &d->slack_row, row_cap) | grow(a, &d->slack_sign, row_cap) |
             grow(a, &d->rngval, row_cap) | grow(a, &d->rowmap, row_cap);
    const bool row_active = d->rowscale_act != nullptr;
    if (grow(a, &d->rowscale, row_cap) == 0) {
      fill_ones(d->rowscale, d->row_cap, row_cap);
    } else {
      rc = 1001;
    }
    if (row_active) d->rowscale_act = d->rowscale;
    *rhs = d->rhs;
    *sense = d->sense;
    if (rngval != nullptr) *rngval = d->rngval;
    if (rc != 0) return 1001;
  }
  if (nz_grow) {
    for (int rc : {same(matind, d->matind, true), same(matval, d->matval, true)}) {
      if (rc != 0) return rc;
    }
    int rc = grow(a, &d->matind, nz_cap) | grow(a, &d->matval, nz_cap);
    *matind = d->matind;
    *matval = d->matval;
    if (rc != 0) return 1001;
  }
  if (col_cap > d->col_cap) d->col_cap = col_cap;
  if (row_cap > d->row_cap) d->row_cap = row_cap;
  if (nz_cap > d->nz_cap) d->nz_cap = nz_cap;
  return 0;
}
