// The quadratic-constraint set of a problem: normal form of a constraint's
// terms, appending, copying, installing, deleting and freeing. New sets and
// records are complete before they replace anything, so a failure leaves the
// problem's constraints as they were.
#include <math.h>
#include <string.h>

#include "model/annot.h"
#include "problem/lp.h"
#include "problem/lp_util.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/sort.h"

namespace {

// Terms of one constraint being brought into normal form; owns its arrays.
struct Terms {
  vrnenv* env;
  int32_t linnz = 0;
  int32_t quadnz = 0;
  int32_t* linind = nullptr;
  double* linval = nullptr;
  int32_t* qrow = nullptr;
  int32_t* qcol = nullptr;
  double* qval = nullptr;
  int64_t* keys = nullptr;

  explicit Terms(vrnenv* e) : env(e) {}
  ~Terms() {
    mem_free_null(env->allocator, &linind);
    mem_free_null(env->allocator, &linval);
    mem_free_null(env->allocator, &qrow);
    mem_free_null(env->allocator, &qcol);
    mem_free_null(env->allocator, &qval);
    mem_free_null(env->allocator, &keys);
  }
};

template <class T>
bool copy_in(vrnenv* env, T** out, const T* src, int64_t n) {
  *out =
      static_cast<T*>(mem_malloc(env->allocator, sizeof(T) * static_cast<size_t>(n > 0 ? n : 1)));
  if (*out == nullptr) return false;
  if (n > 0) memcpy(*out, src, sizeof(T) * static_cast<size_t>(n));
  return true;
}

int64_t position_key(int32_t row, int32_t col) {
  return (static_cast<int64_t>(col) << 32) | static_cast<int64_t>(static_cast<uint32_t>(row));
}

// Lower triangle, ordered by column then row, repeats merged. With symcheck
// every off-diagonal term must be directly followed by its mirror of equal
// value (a full symmetric matrix), which then merges into one term.
int normalize_quadratic(Terms* t, int symcheck, detclock* ticks) {
  const int32_t n = t->quadnz;
  for (int32_t k = 0; k < n; ++k) {
    if (t->qrow[k] < t->qcol[k]) {
      const int32_t r = t->qrow[k];
      t->qrow[k] = t->qcol[k];
      t->qcol[k] = r;
    }
    t->keys[k] = position_key(t->qrow[k], t->qcol[k]);
  }
  // The key holds row and column; the values travel with it.
  sort_long_asc_with_8(n, t->keys, t->qval, ticks);
  if (symcheck) {
    for (int32_t k = 0; k < n; ++k) {
      const int32_t col = static_cast<int32_t>(t->keys[k] >> 32);
      const int32_t row = static_cast<int32_t>(t->keys[k] & 0xffffffff);
      const bool same_next = k + 1 < n && t->keys[k + 1] == t->keys[k];
      if (row == col) {
        if (same_next) return 5012;
        continue;
      }
      if (!same_next || isnan(t->qval[k]) || t->qval[k] != t->qval[k + 1]) return 5012;
      ++k;
    }
  }
  int32_t out = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (out > 0 && t->keys[out - 1] == t->keys[k]) {
      t->qval[out - 1] += t->qval[k];
      continue;
    }
    t->keys[out] = t->keys[k];
    t->qval[out] = t->qval[k];
    ++out;
  }
  for (int32_t k = 0; k < out; ++k) {
    t->qcol[k] = static_cast<int32_t>(t->keys[k] >> 32);
    t->qrow[k] = static_cast<int32_t>(t->keys[k] & 0xffffffff);
  }
  t->quadnz = out;
  return 0;
}

// Repeated linear indices add into their first occurrence; order is kept.
int normalize_linear(Terms* t) {
  int32_t top = -1;
  for (int32_t k = 0; k < t->linnz; ++k) {
    if (t->linind[k] > top) top = t->linind[k];
  }
  if (t->linnz == 0 || top < 0) return 0;
  int32_t* first = static_cast<int32_t*>(
      mem_malloc(t->env->allocator, sizeof(int32_t) * (static_cast<size_t>(top) + 1)));
  if (first == nullptr) return 1001;
  for (int32_t k = 0; k < t->linnz; ++k) {
    if (t->linind[k] >= 0) first[t->linind[k]] = -1;
  }
  int32_t out = 0;
  for (int32_t k = 0; k < t->linnz; ++k) {
    const int32_t j = t->linind[k];
    if (j >= 0 && first[j] >= 0) {
      t->linval[first[j]] += t->linval[k];
      continue;
    }
    if (j >= 0) first[j] = out;
    t->linind[out] = j;
    t->linval[out] = t->linval[k];
    ++out;
  }
  t->linnz = out;
  mem_free_null(t->env->allocator, &first);
  return 0;
}

// Creates the name store with default names for the constraints present.
int ensure_names(vrnenv* env, vrnqconstrset* set) {
  if (set->names != nullptr) return 0;
  int rc = 0;
  vrnnames* names =
      names_create(env, set->count, 19 * static_cast<int64_t>(set->count), 'q', 1, &rc);
  if (names == nullptr) return rc != 0 ? rc : 1001;
  if (set->count > 0) rc = names_add(env, names, set->count, nullptr);
  if (rc != 0) {
    names_free(env, &names);
    return rc;
  }
  set->names = names;
  return 0;
}

vrnqconstrset* new_set(vrnenv* env) {
  return static_cast<vrnqconstrset*>(mem_calloc(env->allocator, 1, sizeof(vrnqconstrset)));
}


}  // namespace

int qcp_set_append(vrnenv* env, vrnqconstrset* set, int symcheck, int32_t linnz, int32_t quadnz,
                   char sense, double rhs, const int32_t* linind, const double* linval,
                   const int32_t* quadrow, const int32_t* quadcol, const double* quadval,
                   const char* name) {
  Terms t(env);
  t.linnz = linnz;
  t.quadnz = quadnz;
  t.keys = static_cast<int64_t*>(
      mem_malloc(env->allocator, sizeof(int64_t) * static_cast<size_t>(quadnz > 0 ? quadnz : 1)));
  if (t.keys == nullptr || !copy_in(env, &t.linind, linind, linnz) ||
      !copy_in(env, &t.linval, linval, linnz) || !copy_in(env, &t.qrow, quadrow, quadnz) ||
      !copy_in(env, &t.qcol, quadcol, quadnz) || !copy_in(env, &t.qval, quadval, quadnz)) {
    return 1001;
  }
  if (int rc = normalize_quadratic(&t, symcheck, lp_ticks(env))) return rc;
  if (int rc = normalize_linear(&t)) return rc;
  const bool had_names = set->names != nullptr;
  if (name != nullptr) {
    if (int rc = ensure_names(env, set)) return rc;
  }
  const int rc = qcp_list_add(env, set, 0, t.linnz, t.quadnz, sense, rhs, t.linind, t.linval,
                              t.qrow, t.qcol, t.qval, name);
  if (rc != 0 && !had_names) names_free(env, &set->names);
  return rc;
}

int qcp_set_copy(vrnenv* env, vrnqconstrset** out, const vrnqconstrset* source, int symcheck) {
  *out = nullptr;
  if (source == nullptr) return 0;
  vrnqconstrset* set = new_set(env);
  if (set == nullptr) return 1001;
  int rc = 0;
  if (source->names != nullptr && source->count > 0) rc = ensure_names(env, set);
  for (int32_t i = 0; rc == 0 && i < source->count; ++i) {
    const vrnqconstr& q = source->items[i];
    const char* name = source->names != nullptr ? names_get(source->names, i) : nullptr;
    if (name == nullptr && set->names != nullptr) name = "";
    rc = qcp_set_append(env, set, symcheck, q.linnz, q.quadnz, q.sense, q.rhs, q.linind, q.linval,
                        q.quadrow, q.quadcol, q.quadval, name);
  }
  if (rc != 0) {
    qcp_set_free(env, &set);
    return rc;
  }
  *out = set;
  return 0;
}

void qcp_free_qconstrs(vrnenv* env, vrnlp* lp) {
  if (lp != nullptr) qcp_set_free(env, &lp->qconstrs);
}

void qcp_attach(vrnenv* env, vrnlp* lp, vrnqconstrset** set) {
  qcp_free_qconstrs(env, lp);
  if (set != nullptr) {
    lp->qconstrs = *set;
    *set = nullptr;
  }
  lp_invalidate(env, lp, 64);
  lp_set_probtype(lp);
}

int qcset_install(vrnenv* env, vrnlp* lp, const vrnqconstrset* source, int flag) {
  vrnqconstrset* set = nullptr;
  if (int rc = qcp_set_copy(env, &set, source, flag)) return rc;
  qcp_attach(env, lp, &set);
  return 0;
}

int qcp_copy_qconstrs(vrnenv* env, vrnlp* target, const vrnlp* source) {
  vrnqconstrset* set = nullptr;
  const int rc = qcp_set_copy(env, &set, source->qconstrs, 0);
  if (rc == 0) qcp_attach(env, target, &set);
  return rc;
}

int qcp_add_qconstr(vrnenv* env, vrnlp* lp, int32_t linnz, int32_t quadnz, double rhs, char sense,
                    const int32_t* linind, const double* linval, const int32_t* quadrow,
                    const int32_t* quadcol, const double* quadval, const char* name) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnqconstrset* created = nullptr;
  vrnqconstrset* set = lp->qconstrs;
  if (set == nullptr) {
    set = created = new_set(env);
    if (set == nullptr) return 1001;
  }
  const int rc = qcp_set_append(env, set, 0, linnz, quadnz, sense, rhs, linind, linval, quadrow,
                                quadcol, quadval, name);
  if (rc != 0) {
    qcp_set_free(env, &created);
  } else {
    if (created != nullptr) lp->qconstrs = created;
    lp_invalidate(env, lp, 64);
  }
  lp_set_probtype(lp);
  return rc;
}

int qcp_del_qconstrs(vrnenv* env, vrnlp* lp, int32_t first, int32_t last) {
  int rc = lp_flush_pending(env, lp);
  vrnqconstrset* set = lp->qconstrs;
  const int32_t n = set != nullptr ? set->count : 0;
  if (rc == 0 && (first < 0 || last < first || last >= n)) rc = 1200;
  if (rc != 0) {
    lp_set_probtype(lp);
    return rc;
  }
  names_delete_range(env, set->names, first, last);
  for (int32_t i = first; i <= last; ++i) qcp_record_free(env, &set->items[i]);
  const int32_t k = last - first + 1;
  for (int32_t i = last + 1; i < n; ++i) set->items[i - k] = set->items[i];
  set->count = n - k;
  if (set->count == 0) qcp_set_free(env, &lp->qconstrs);
  lp_invalidate(env, lp, 64);
  annot_delete_range(lp->annot_dbl, kAnnotQconstrs, first, last);
  annot_delete_range(lp->annot_long, kAnnotQconstrs, first, last);
  lp_set_probtype(lp);
  return 0;
}
