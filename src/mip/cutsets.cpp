// User-cut and lazy-constraint sets: appending rows, freeing, copying and
// counting. Arrays are sized exactly to their contents; new rows are written
// behind the rows held and only counted once everything is in place, so a
// failed append leaves the set reading as before.
#include "mip/cutsets.h"

#include <string.h>

#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

template <class T>
int resize(vrnenv* env, T** p, int64_t n) {
  if (n < 0 || static_cast<uint64_t>(n) > SIZE_MAX / sizeof(T)) return 1001;
  const size_t bytes = n > 0 ? static_cast<size_t>(n) * sizeof(T) : 1;
  void* q = *p == nullptr ? mem_malloc(env->allocator, bytes)
                          : mem_realloc(env->allocator, *p, bytes);
  if (q == nullptr) return 1001;
  *p = static_cast<T*>(q);
  return 0;
}

int check_rows(vrnenv* env, int32_t ncols, int32_t rcnt, int64_t nzcnt, const double* rhs,
               const char* sense, const int64_t* rmatbeg, const int32_t* rmatind,
               const double* rmatval) {
  if (!param_datacheck_on(env)) {
    // The begins and indices decide what is read and what is renumbered
    // later: they are checked even when the data are not.
    return api_check_sparse_shape(env, 'c', ncols, rcnt, nzcnt, rmatbeg, rmatind);
  }
  if (int rc = api_check_senses(env, rcnt, sense)) return rc;
  if (int rc = api_check_finite(env, rcnt, rhs)) return rc;
  if (int rc = api_check_sparse(env, 'c', ncols, rcnt, nzcnt, rmatbeg, rmatind, rmatval)) {
    return rc;
  }
  for (int32_t i = 0; i < rcnt; ++i) {
    if (sense[i] == 'R') {
      chan_printf(env, env->chan_error, err_message_text(env, 1215), static_cast<long long>(i));
      return -1215;
    }
  }
  return 0;
}

// Names of the new rows c0 .. c0+rcnt-1; the store is made (with default
// names for the earlier rows) when the first name arrives. On failure the
// names are as before.
int add_names(vrnenv* env, vrnrowset* set, int32_t rcnt, const char* const* rowname, int letter) {
  bool any = false;
  for (int32_t i = 0; rowname != nullptr && i < rcnt && !any; ++i) any = rowname[i] != nullptr;
  if (!any && set->names == nullptr) return 0;
  const int32_t c0 = set->count;
  const int64_t c1 = int64_t{c0} + rcnt;
  bool created = false;
  int rc = 0;
  if (set->names == nullptr) {
    set->names = names_create(env, static_cast<int>(c1), 19 * c1, letter, 0, &rc);
    if (set->names == nullptr) return rc;
    created = true;
    rc = names_add(env, set->names, c0, nullptr);
  }
  if (rc == 0) rc = names_add(env, set->names, rcnt, any ? rowname : nullptr);
  if (rc != 0) {
    if (created) names_free(env, &set->names);
    else names_truncate(set->names, c0);
  }
  return rc;
}

int append(vrnenv* env, vrnrowset* set, int32_t rcnt, int64_t nzcnt, const double* rhs,
           const char* sense, const int64_t* rmatbeg, const int32_t* rmatind,
           const double* rmatval, const char* const* rowname, int letter) {
  const int32_t c0 = set->count;
  const int64_t z0 = c0 > 0 ? set->beg[c0] : 0;
  const int64_t c1 = int64_t{c0} + rcnt;
  const int64_t n = nzcnt - rmatbeg[0];
  if (c1 > 2147483647) return 1001;
  const int64_t z1 = z0 + n;
  int rc = resize(env, &set->rhs, c1);
  if (rc == 0) rc = resize(env, &set->sense, c1);
  if (rc == 0) rc = resize(env, &set->beg, c1 + 1);
  if (rc == 0) rc = resize(env, &set->ind, z1);
  if (rc == 0) rc = resize(env, &set->val, z1);
  if (rc != 0) return rc;
  if (c0 == 0) set->beg[0] = 0;
  memcpy(set->rhs + c0, rhs, static_cast<size_t>(rcnt) * sizeof(double));
  memcpy(set->sense + c0, sense, static_cast<size_t>(rcnt));
  if (n > 0) {
    memcpy(set->ind + z0, rmatind + rmatbeg[0], static_cast<size_t>(n) * sizeof(int32_t));
    memcpy(set->val + z0, rmatval + rmatbeg[0], static_cast<size_t>(n) * sizeof(double));
  }
  // beg[c0] stays z0 until the rows count: the set reads as before.
  for (int32_t i = 1; i < rcnt; ++i) set->beg[c0 + i] = z0 + rmatbeg[i] - rmatbeg[0];
  if (int nrc = add_names(env, set, rcnt, rowname, letter)) return nrc;
  set->count = static_cast<int32_t>(c1);
  set->beg[c1] = z1;
  const uint64_t bytes = static_cast<uint64_t>(n) * 12 + static_cast<uint64_t>(rcnt) * 17;
  ticks_charge(lp_ticks(env), bytes / 4 + 2 * static_cast<uint64_t>(rcnt));
  return 0;
}

int add_to_problem(vrnenv* env, vrnlp* lp, vrnrowset** slot, int32_t rcnt, int64_t nzcnt,
                   const double* rhs, const char* sense, const int64_t* rmatbeg,
                   const int32_t* rmatind, const double* rmatval, const char* const* rowname,
                   int letter) {
  return rowset_append(env, slot, lp_num_cols(lp), rcnt, nzcnt, rhs, sense, rmatbeg, rmatind,
                       rmatval, rowname, letter);
}

}  // namespace

int rowset_append(vrnenv* env, vrnrowset** slot, int32_t ncols, int32_t rcnt, int64_t nzcnt,
                  const double* rhs, const char* sense, const int64_t* rmatbeg,
                  const int32_t* rmatind, const double* rmatval, const char* const* rowname,
                  int letter) {
  if (rcnt == 0 || (rmatbeg != nullptr && nzcnt == rmatbeg[0])) return 0;
  if (rhs == nullptr || sense == nullptr || rmatbeg == nullptr || rmatind == nullptr ||
      rmatval == nullptr) {
    return 1004;
  }
  if (rcnt < 0 || nzcnt < rmatbeg[0]) return 1003;
  if (int rc = check_rows(env, ncols, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval)) {
    return rc;
  }
  bool created = false;
  if (*slot == nullptr) {
    *slot = static_cast<vrnrowset*>(mem_calloc(env->allocator, 1, sizeof(vrnrowset)));
    if (*slot == nullptr) return 1001;
    created = true;
  }
  const int rc =
      append(env, *slot, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval, rowname, letter);
  if (rc != 0 && created) rowset_free(env, slot);
  return rc;
}

void rowset_free(vrnenv* env, vrnrowset** set) {
  if (set == nullptr || *set == nullptr) return;
  vrnrowset* s = *set;
  mem_free_null(env->allocator, &s->rhs);
  mem_free_null(env->allocator, &s->sense);
  mem_free_null(env->allocator, &s->beg);
  mem_free_null(env->allocator, &s->ind);
  mem_free_null(env->allocator, &s->val);
  names_free(env, &s->names);
  mem_free_null(env->allocator, set);
}

int rowset_clone(vrnenv* env, const vrnrowset* source, vrnrowset** out) {
  *out = nullptr;
  if (source == nullptr) return 0;
  auto* s = static_cast<vrnrowset*>(mem_calloc(env->allocator, 1, sizeof(vrnrowset)));
  if (s == nullptr) return 1001;
  const int32_t m = source->count;
  const int64_t nz = m > 0 ? source->beg[m] : 0;
  int rc = resize(env, &s->rhs, m);
  if (rc == 0) rc = resize(env, &s->sense, m);
  if (rc == 0) rc = resize(env, &s->beg, int64_t{m} + 1);
  if (rc == 0) rc = resize(env, &s->ind, nz);
  if (rc == 0) rc = resize(env, &s->val, nz);
  if (rc == 0 && source->names != nullptr) s->names = names_copy(env, source->names, -1, &rc);
  if (rc != 0) {
    rowset_free(env, &s);
    return rc;
  }
  s->count = m;
  if (m > 0) {
    memcpy(s->rhs, source->rhs, static_cast<size_t>(m) * sizeof(double));
    memcpy(s->sense, source->sense, static_cast<size_t>(m));
    memcpy(s->beg, source->beg, (static_cast<size_t>(m) + 1) * sizeof(int64_t));
  } else {
    s->beg[0] = 0;
  }
  if (nz > 0) {
    memcpy(s->ind, source->ind, static_cast<size_t>(nz) * sizeof(int32_t));
    memcpy(s->val, source->val, static_cast<size_t>(nz) * sizeof(double));
  }
  *out = s;
  return 0;
}

int usercuts_add(vrnenv* env, vrnlp* lp, int32_t rcnt, int64_t nzcnt, const double* rhs,
                 const char* sense, const int64_t* rmatbeg, const int32_t* rmatind,
                 const double* rmatval, const char* const* rowname) {
  if (!lp_is_valid(lp)) return 1009;
  return add_to_problem(env, lp, &lp->data->usercuts, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind,
                        rmatval, rowname, 'u');
}

int lazycons_add(vrnenv* env, vrnlp* lp, int32_t rcnt, int64_t nzcnt, const double* rhs,
                 const char* sense, const int64_t* rmatbeg, const int32_t* rmatind,
                 const double* rmatval, const char* const* rowname) {
  if (!lp_is_valid(lp)) return 1009;
  lp_invalidate(env, lp, 19);
  return add_to_problem(env, lp, &lp->data->lazycons, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind,
                        rmatval, rowname, 'l');
}

void usercuts_free(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp)) return;
  rowset_free(env, &lp->data->usercuts);
}

void lazycons_free(vrnenv* env, vrnlp* lp) {
  if (!lp_is_valid(lp)) return;
  lp_invalidate(env, lp, 23);
  rowset_free(env, &lp->data->lazycons);
}

int32_t usercuts_num(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->data->usercuts != nullptr ? lp->data->usercuts->count : 0;
}

int32_t lazycons_num(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->data->lazycons != nullptr ? lp->data->lazycons->count : 0;
}

void rowsets_cols_deleted(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d->usercuts != nullptr && d->usercuts->count > 0) {
    chan_printf(env, env->chan_warning, "Warning:  User cuts freed during column deletion.\n");
  }
  if (d->lazycons != nullptr && d->lazycons->count > 0) {
    chan_printf(env, env->chan_warning,
                "Warning:  Lazy constraints freed during column deletion.\n");
  }
  usercuts_free(env, lp);
  lazycons_free(env, lp);
}
