// Pending columns and rows: growth of the column and row parts, defaults for
// absent arrays, and the name stores of pending entries. A count is raised
// only once everything of the batch is in place, so a failure leaves the
// cache as it was.
#include <string.h>

#include "params/params.h"
#include "problem/lp_cache.h"
#include "problem/names.h"
#include "runtime/mem.h"

namespace {

constexpr int64_t kPartLimit = 2100000000;

// Room for n more entries of a part of three arrays (and an optional fourth
// of letters); a failed first allocation frees what it obtained.
template <class A, class B, class C>
int grow_part(vrnenv* env, int param, int32_t held, int32_t* cap, int64_t n, A** a, B** b, C** c,
              char** letters) {
  if (int64_t{held} + n <= *cap) return 0;
  int32_t step = -1;
  param_get_int(env, param, &step);
  if (step < 0) step = 100;
  const int64_t want = cache_grown_cap(*cap, n, step, 100, kPartLimit);
  if (want > kPartLimit) return 1001;
  const bool first = *cap == 0;
  int rc = cache_resize(env, a, want);
  if (rc == 0) rc = cache_resize(env, b, want);
  if (rc == 0) rc = cache_resize(env, c, want);
  if (rc == 0 && letters != nullptr && *letters != nullptr) rc = cache_resize(env, letters, want);
  if (rc != 0) {
    if (first) {
      mem_free_null(env->allocator, a);
      mem_free_null(env->allocator, b);
      mem_free_null(env->allocator, c);
    }
    return rc;
  }
  *cap = static_cast<int32_t>(want);
  return 0;
}

bool any_name(const char* const* names, int64_t n) {
  return ptr_array_any(names, n) != 0;
}

// Adds the names of a batch: to the cache's store when it exists; else a
// store is made when the problem keeps names of this kind or names are
// given, numbered on from the stored count, with default names for the
// entries already pending. A failure removes what the batch added.
int add_names(vrnenv* env, vrnnames** store, bool problem_has, int32_t cap, int letter,
              int32_t snapshot, int32_t pending, int32_t count, const char* const* names) {
  const bool given = any_name(names, count);
  bool made = false;
  if (*store == nullptr) {
    if (!problem_has && !given) return 0;
    int status = 0;
    *store = names_create(env, cap, int64_t{19} * cap, letter, 0, &status);
    if (*store == nullptr) return status;
    names_set_growth_mode(*store, 0);
    names_set_default_start(*store, snapshot);
    made = true;
    if (pending > 0) status = names_add(env, *store, pending, nullptr);
    if (status != 0) {
      names_free(env, store);
      return status;
    }
  }
  const int before = names_count(*store);
  const int rc = names_add(env, *store, count, given ? names : nullptr);
  if (rc != 0) {
    if (made) {
      names_free(env, store);
    } else {
      names_truncate(*store, before);
    }
  }
  return rc;
}

}  // namespace

int cache_new_cols(vrnenv* env, vrnlp* lp, int32_t count, const double* obj, const double* lb,
                   const double* ub, const char* ctype, const char* const* names) {
  if (count <= 0) return 0;
  vrnlpcache* c = cache_get(env, lp);
  if (c == nullptr) return 1001;
  const int32_t was_empty = c->empty;
  cache_begin(lp, c);
  int rc = grow_part(env, 1047, c->ncols, &c->col_cap, count, &c->obj, &c->lb, &c->ub, &c->ctype);
  if (rc == 0 && ctype != nullptr && c->ctype == nullptr) {
    // Types come with this batch: the columns already pending are continuous.
    c->ctype = static_cast<char*>(mem_malloc(env->allocator, static_cast<size_t>(c->col_cap)));
    if (c->ctype == nullptr) {
      rc = 1001;
    } else if (c->ncols > 0) {
      memset(c->ctype, 'C', static_cast<size_t>(c->ncols));
    }
  }
  if (rc == 0) {
    rc = add_names(env, &c->colnames, lp->data->colnames != nullptr, c->col_cap, 'x',
                   c->snap_cols, c->ncols, count, names);
  }
  if (rc != 0) {
    c->empty = was_empty;
    return rc;
  }
  const int32_t at = c->ncols;
  for (int32_t k = 0; k < count; ++k) {
    c->obj[at + k] = obj != nullptr ? obj[k] : 0.0;
    c->lb[at + k] = lb != nullptr ? lb[k] : 0.0;
    c->ub[at + k] =
        ub != nullptr ? ub[k] : (ctype != nullptr && ctype[k] == 'B' ? 1.0 : kLpInfBound);
    if (c->ctype != nullptr) c->ctype[at + k] = ctype != nullptr ? ctype[k] : 'C';
  }
  c->ncols += count;
  return 0;
}

int cache_new_rows(vrnenv* env, vrnlp* lp, int32_t count, const double* rhs, const char* sense,
                   const double* rngval, const char* const* names) {
  if (count <= 0) return 0;
  vrnlpcache* c = cache_get(env, lp);
  if (c == nullptr) return 1001;
  const int32_t was_empty = c->empty;
  cache_begin(lp, c);
  int rc = grow_part(env, 1046, c->nrows, &c->row_cap, count, &c->rhs, &c->rngval, &c->sense,
                     static_cast<char**>(nullptr));
  if (rc == 0) {
    rc = add_names(env, &c->rownames, lp->data->rownames != nullptr, c->row_cap, 'c',
                   c->snap_rows, c->nrows, count, names);
  }
  if (rc != 0) {
    c->empty = was_empty;
    return rc;
  }
  const int32_t at = c->nrows;
  for (int32_t k = 0; k < count; ++k) {
    c->rhs[at + k] = rhs != nullptr ? rhs[k] : 0.0;
    c->sense[at + k] = sense != nullptr ? sense[k] : 'E';
    c->rngval[at + k] = rngval != nullptr ? rngval[k] : 0.0;
  }
  c->nrows += count;
  return 0;
}
