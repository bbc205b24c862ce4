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
    auto* list = static_cast<vrnmultiobj*>(mem_calloc(env->allocator, 1, sizeof(vrnmultiobj)));
    auto* objs = static_cast<vrnobjective*>(mem_malloc(env->allocator, sizeof(vrnobjective)));
    if (list == nullptr || objs == nullptr) {
      mem_free_null(env->allocator, &list);
      mem_free_null(env->allocator, &objs);
      return 1001;
    }
    objs[0] = default_objective();
    list->count = 1;
    list->capacity = 1;
    list->objs = objs;
    d->objlist = list;
  }
  *out = d->objlist;
  return 0;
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

}  // namespace

void multiobj_list_free(vrnenv* env, vrnmultiobj** list) {
  if (list == nullptr || *list == nullptr) return;
  for (int32_t k = 0; k < (*list)->count; ++k) free_objective(env, &(*list)->objs[k]);
  mem_free_null(env->allocator, &(*list)->objs);
  mem_free_null(env->allocator, list);
}

void multiobj_free_problem_list(vrnenv* env, vrnlp* lp) {
  multiobj_list_free(env, &lp->data->objlist);
}

int multiobj_set_count(vrnenv* env, vrnlp* lp, int n) {
  if (n < 1) return 1003;
  vrnmultiobj* list = nullptr;
  if (int rc = ensure_list(env, lp, &list)) return rc;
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
  vrnmultiobj* list = nullptr;
  if (int rc = ensure_list(env, lp, &list)) return rc;
  char* name_copy = nullptr;
  if (int rc = copy_name(env, name, &name_copy)) return rc;

  int32_t* new_ind = nullptr;
  double* new_val = nullptr;
  int kept = 0;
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
  } else if (nz > 0) {
    new_ind = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * size_t(nz)));
    new_val = static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * size_t(nz)));
    if (new_ind == nullptr || new_val == nullptr) rc = 1001;
    for (int k = 0; rc == 0 && k < nz; ++k) {
      if (val[k] == 0.0) continue;
      new_ind[kept] = ind[k];
      new_val[kept] = val[k];
      ++kept;
    }
  }
  if (rc != 0) {
    mem_free_null(env->allocator, &new_ind);
    mem_free_null(env->allocator, &new_val);
    mem_free_null(env->allocator, &name_copy);
    return rc;
  }
  lp_invalidate(env, lp, kInvalidateObjective);
  if (index > 0) {
    vrnobjective& o = list->objs[index];
    mem_free_null(env->allocator, &o.ind);
    mem_free_null(env->allocator, &o.val);
    o.ind = new_ind;
    o.val = new_val;
    o.nz = kept;
  }
  store_attribs(list, index, priority, name_copy, offset, weight, abstol, reltol, env);
  return 0;
}

int multiobj_chg_attribs(vrnenv* env, vrnlp* lp, int index, int priority, const char* name,
                         double offset, double weight, double abstol, double reltol) {
  if (int rc = check_attribs(env, lp, index, priority, abstol, reltol)) return rc;
  vrnmultiobj* list = nullptr;
  if (int rc = ensure_list(env, lp, &list)) return rc;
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
}
