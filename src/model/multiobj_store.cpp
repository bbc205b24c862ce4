// Changes of the objective list. Every change is checked whole before the
// list or the problem is touched, and allocations come first, so a refused
// or failed call leaves the objectives as they were.
#include <math.h>
#include <string.h>

#include "model/multiobj.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_chg.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "varno.h"

namespace {

constexpr int kInvalidateObjective = 17;

vrnobjective default_objective() {
  vrnobjective o = {};
  o.weight = 1.0;
  return o;
}

void free_objective(vrnenv* env, vrnobjective* o) {
  mem_free_null(env->allocator, &o->ind);
  mem_free_null(env->allocator, &o->val);
  mem_free_null(env->allocator, &o->name);
  *o = default_objective();
}

// The list, made with objective 0 on first use.
int ensure_list(vrnenv* env, vrnlp* lp, vrnmultiobj** out) {
  vrnlpdata* d = lp->data;
  if (d->objlist == nullptr) {
    if (int rc = multiobj_list_create(env, 1, &d->objlist)) return rc;
  }
  *out = d->objlist;
  return 0;
}

// Runs a change on the list, made first when the problem has none. A list
// made for a change that then fails is dropped again: a failed change leaves
// the problem exactly as it was.
template <class Body>
int with_list(vrnenv* env, vrnlp* lp, Body&& body) {
  const bool had = lp->data->objlist != nullptr;
  vrnmultiobj* list = nullptr;
  int rc = ensure_list(env, lp, &list);
  if (rc == 0) rc = body(list);
  if (rc != 0 && !had) multiobj_list_free(env, &lp->data->objlist);
  return rc;
}

bool in_bounds(vrnenv* env, int param, double value, int* status) {
  double def = 0, lo = 0, hi = 0;
  if (int rc = param_info_dbl(env, param, &def, &lo, &hi)) {
    *status = rc;
    return false;
  }
  if (value < lo) *status = 1014;
  if (value > hi) *status = 1015;
  return *status == 0;
}

// The checks shared by both changes, in their order.
int check_attribs(vrnenv* env, vrnlp* lp, int index, int priority, double abstol,
                  double reltol) {
  if (index < 0 || index >= multiobj_count(lp)) return 1200;
  int rc = 0;
  if (!isnan(abstol) && !in_bounds(env, VRN_PARAM_EPAGAP, abstol, &rc)) return rc;
  if (!isnan(reltol) && !in_bounds(env, VRN_PARAM_EPGAP, reltol, &rc)) return rc;
  if (priority < -1) return 3006;
  return 0;
}

// A copy of name, made before anything changes; NULL name: nothing.
int copy_name(vrnenv* env, const char* name, char** out) {
  *out = nullptr;
  if (name == nullptr) return 0;
  const size_t n = strlen(name) + 1;
  *out = static_cast<char*>(mem_malloc(env->allocator, n));
  if (*out == nullptr) return 1001;
  memcpy(*out, name, n);
  return 0;
}

// Copies of the nonzero coefficients of ind/val (an exact zero is no
// coefficient), made before anything changes; nz 0: nothing.
int copy_coefs(vrnenv* env, int64_t nz, const int32_t* ind, const double* val, int32_t** out_ind,
               double** out_val, int32_t* kept) {
  *out_ind = nullptr;
  *out_val = nullptr;
  *kept = 0;
  if (nz <= 0) return 0;
  auto* i2 = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * size_t(nz)));
  auto* v2 = static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * size_t(nz)));
  if (i2 == nullptr || v2 == nullptr) {
    mem_free_null(env->allocator, &i2);
    mem_free_null(env->allocator, &v2);
    return 1001;
  }
  int32_t n = 0;
  for (int64_t k = 0; k < nz; ++k) {
    if (val[k] == 0.0) continue;
    i2[n] = ind[k];
    v2[n] = val[k];
    ++n;
  }
  *out_ind = i2;
  *out_val = v2;
  *kept = n;
  return 0;
}

// Replaces the coefficients of an objective other than 0 by the copies.
void store_coefs(vrnenv* env, vrnobjective* o, int32_t* ind, double* val, int32_t kept) {
  mem_free_null(env->allocator, &o->ind);
  mem_free_null(env->allocator, &o->val);
  o->ind = ind;
  o->val = val;
  o->nz = kept;
}

// Stores the attributes that are given; takes the name copy.
void store_attribs(vrnmultiobj* list, int index, int priority, char* name, double offset,
                   double weight, double abstol, double reltol, vrnenv* env) {
  vrnobjective& o = list->objs[index];
  if (!isnan(offset)) o.offset = offset;
  if (!isnan(weight)) o.weight = weight;
  if (!isnan(abstol)) o.abstol = abstol;
  if (!isnan(reltol)) o.reltol = reltol;
  if (priority != -1) o.priority = priority;
  if (name != nullptr) {
    mem_free_null(env->allocator, &o.name);
    o.name = name;
    list->named = 1;
  }
}

// The change of multiobj_set_obj once its arguments are checked.
int set_obj(vrnenv* env, vrnlp* lp, vrnmultiobj* list, int index, int nz, const int* ind,
            const double* val, double offset, double weight, int priority, double abstol,
            double reltol, const char* name) {
  const int32_t cols = lp->data->cols;
  char* name_copy = nullptr;
  if (int rc = copy_name(env, name, &name_copy)) return rc;

  int32_t* new_ind = nullptr;
  double* new_val = nullptr;
  int32_t kept = 0;
  int rc = 0;
  if (index == 0) {
    // The problem's whole objective is replaced: columns not given get 0.
    double* dense = static_cast<double*>(mem_calloc(env->allocator, size_t(cols) + 1, sizeof(double)));
    int32_t* all = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * (size_t(cols) + 1)));
    if (dense == nullptr || all == nullptr) {
      rc = 1001;
    } else {
      for (int k = 0; k < nz; ++k) dense[ind[k]] = val[k];
      for (int32_t j = 0; j < cols; ++j) all[j] = j;
      rc = lp_chgobj(env, lp, cols, all, dense);
    }
    mem_free_null(env->allocator, &dense);
    mem_free_null(env->allocator, &all);
    if (rc == 0 && !isnan(offset)) rc = lp_chgobjoffset(env, lp, offset);
  } else {
    rc = copy_coefs(env, nz, ind, val, &new_ind, &new_val, &kept);
  }
  if (rc != 0) {
    mem_free_null(env->allocator, &name_copy);
    return rc;
  }
  lp_invalidate(env, lp, kInvalidateObjective);
  if (index > 0) store_coefs(env, &list->objs[index], new_ind, new_val, kept);
  store_attribs(list, index, priority, name_copy, offset, weight, abstol, reltol, env);
  return 0;
}

}  // namespace

void multiobj_list_free(vrnenv* env, vrnmultiobj** list) {
  if (list == nullptr || *list == nullptr) return;
  for (int32_t k = 0; k < (*list)->count; ++k) free_objective(env, &(*list)->objs[k]);
  mem_free_null(env->allocator, &(*list)->objs);
  mem_free_null(env->allocator, list);
}

int multiobj_list_create(vrnenv* env, int count, vrnmultiobj** out) {
  *out = nullptr;
  if (count < 1) return 1003;
  auto* list = static_cast<vrnmultiobj*>(mem_calloc(env->allocator, 1, sizeof(vrnmultiobj)));
  auto* objs =
      static_cast<vrnobjective*>(mem_malloc(env->allocator, sizeof(vrnobjective) * size_t(count)));
  if (list == nullptr || objs == nullptr) {
    mem_free_null(env->allocator, &list);
    mem_free_null(env->allocator, &objs);
    return 1001;
  }
  for (int k = 0; k < count; ++k) objs[k] = default_objective();
  list->count = count;
  list->capacity = count;
  list->objs = objs;
  *out = list;
  return 0;
}

int multiobj_list_set(vrnenv* env, vrnmultiobj* list, int index, int64_t nz, const int32_t* ind,
                      const double* val, double offset, double weight, int priority,
                      double abstol, double reltol, const char* name) {
  int32_t* new_ind = nullptr;
  double* new_val = nullptr;
  int32_t kept = 0;
  char* name_copy = nullptr;
  if (int rc = copy_name(env, name, &name_copy)) return rc;
  if (index > 0) {
    if (int rc = copy_coefs(env, nz, ind, val, &new_ind, &new_val, &kept)) {
      mem_free_null(env->allocator, &name_copy);
      return rc;
    }
    store_coefs(env, &list->objs[index], new_ind, new_val, kept);
  }
  store_attribs(list, index, priority, name_copy, offset, weight, abstol, reltol, env);
  return 0;
}

void multiobj_free_problem_list(vrnenv* env, vrnlp* lp) {
  multiobj_list_free(env, &lp->data->objlist);
}

int multiobj_set_count(vrnenv* env, vrnlp* lp, int n) {
  if (n < 1) return 1003;
  return with_list(env, lp, [&](vrnmultiobj* list) {
    if (n > list->capacity) {
      void* grown = mem_realloc(env->allocator, list->objs, sizeof(vrnobjective) * size_t(n));
      if (grown == nullptr) return 1001;
      list->objs = static_cast<vrnobjective*>(grown);
      list->capacity = n;
    }
    for (int32_t k = n; k < list->count; ++k) free_objective(env, &list->objs[k]);
    for (int32_t k = list->count; k < n; ++k) list->objs[k] = default_objective();
    list->count = n;
    lp_invalidate(env, lp, kInvalidateObjective);
    return 0;
  });
}

int multiobj_set_obj(vrnenv* env, vrnlp* lp, int index, int nz, const int* ind,
                     const double* val, double offset, double weight, int priority,
                     double abstol, double reltol, const char* name) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (int rc = check_attribs(env, lp, index, priority, abstol, reltol)) return rc;
  // Columns are checked here, not only where they are used: a stored index
  // outside the problem would be read at every later evaluation.
  const int32_t cols = lp->data->cols;
  for (int k = 0; k < nz; ++k) {
    if (ind[k] < 0 || ind[k] >= cols) return 1200;
  }
  return with_list(env, lp, [&](vrnmultiobj* list) {
    return set_obj(env, lp, list, index, nz, ind, val, offset, weight, priority, abstol, reltol,
                   name);
  });
}

int multiobj_chg_attribs(vrnenv* env, vrnlp* lp, int index, int priority, const char* name,
                         double offset, double weight, double abstol, double reltol) {
  if (int rc = check_attribs(env, lp, index, priority, abstol, reltol)) return rc;
  return with_list(env, lp, [&](vrnmultiobj* list) {
    char* name_copy = nullptr;
    if (int rc = copy_name(env, name, &name_copy)) return rc;
    lp_invalidate(env, lp, kInvalidateObjective);
    if (index == 0 && !isnan(offset)) {
      if (int rc = lp_chgobjoffset(env, lp, offset)) {
        mem_free_null(env->allocator, &name_copy);
        return rc;
      }
    }
    store_attribs(list, index, priority, name_copy, offset, weight, abstol, reltol, env);
    return 0;
  });
}

int lp_copy_objname(vrnenv* env, vrnlp* lp, const char* name) {
  vrnmultiobj* list = lp->data->objlist;
  if (name == nullptr) {
    if (list == nullptr || list->objs[0].name == nullptr) return 0;
    mem_free_null(env->allocator, &list->objs[0].name);
    // Without any name left the list answers as one without names (1219).
    list->named = 0;
    for (int32_t k = 1; k < list->count; ++k) list->named |= list->objs[k].name != nullptr;
    return 0;
  }
  return with_list(env, lp, [&](vrnmultiobj* made) {
    char* name_copy = nullptr;
    if (int rc = copy_name(env, name, &name_copy)) return rc;
    store_attribs(made, 0, -1, name_copy, NAN, NAN, NAN, NAN, env);
    return 0;
  });
}
