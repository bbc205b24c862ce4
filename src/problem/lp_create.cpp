// Construction of problem objects: the constructor that takes over a model's
// arrays, and the empty problem behind VRNcreateprob.
#include <string.h>

#include "params/params.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// Takes the caller's array: the caller's pointer is cleared whatever happens
// next, so ownership is never in doubt after a failure.
template <class T>
T* take(T** p) {
  if (p == nullptr) return nullptr;
  T* value = *p;
  *p = nullptr;
  return value;
}

double param_dbl_or(vrnenv* env, int id, double fallback) {
  double v = fallback;
  if (param_get_dbl(env, id, &v) != 0) return fallback;
  return v;
}

}  // namespace

detclock* lp_ticks(vrnenv* env) {
  if (env != nullptr && env->tickctx != nullptr && env->tickctx->current != nullptr) {
    return env->tickctx->current;
  }
  return default_tick_counter();
}

vrnlp* lp_create_from_arrays(vrnenv* env, int* status, char** name, int32_t cols, int32_t rows,
                             int32_t objsen, double** obj, double** rhs, char** sense,
                             int64_t** matbeg, int32_t** matcnt, int32_t** matind,
                             double** matval, double** lb, double** ub, double** rngval,
                             vrnnames** colnames, vrnnames** rownames, int32_t col_cap,
                             int32_t row_cap, int64_t nz_cap, char** ctype) {
  int dummy = 0;
  if (status == nullptr) status = &dummy;
  vrnallocator* alloc = env->allocator;
  // Everything passed in belongs to the problem from here on; a failure below
  // frees it with the partly built object.
  char* name_v = take(name);
  double* obj_v = take(obj);
  double* rhs_v = take(rhs);
  char* sense_v = take(sense);
  int64_t* beg_v = take(matbeg);
  int32_t* cnt_v = take(matcnt);
  int32_t* ind_v = take(matind);
  double* val_v = take(matval);
  double* lb_v = take(lb);
  double* ub_v = take(ub);
  double* rng_v = take(rngval);
  vrnnames* cn_v = take(colnames);
  vrnnames* rn_v = take(rownames);
  char* ct_v = take(ctype);

  int rc = 0;
  if (name == nullptr || name_v == nullptr) {
    rc = 1004;
  } else if (col_cap <= 0 || row_cap <= 0 || nz_cap <= 0) {
    rc = 9021;
  }
  vrnlp* lp = nullptr;
  if (rc == 0) {
    lp = static_cast<vrnlp*>(mem_calloc(alloc, 1, sizeof(vrnlp)));
    if (lp == nullptr) rc = 1001;
  }
  if (lp != nullptr) {
    lp->self = lp;
    lp->owner = env_root(env, nullptr);
    lp->link.object = lp;
    lp->link.kind = VRN_OBJ_PROBLEM;
    lp->self_links[0] = lp->self_links[1] = lp;
    lp->type = VRN_PROB_LP;
    lp->cb_in_force = &lp->generic_cb;
    lp->data = static_cast<vrnlpdata*>(mem_calloc(alloc, 1, sizeof(vrnlpdata)));
    if (lp->data == nullptr) {
      rc = 1001;
      mem_free_null(alloc, &lp);
    }
  }
  if (lp == nullptr) {
    // Nothing was built: free what was taken over.
    mem_free_null(alloc, &name_v);
    mem_free_null(alloc, &obj_v);
    mem_free_null(alloc, &rhs_v);
    mem_free_null(alloc, &sense_v);
    mem_free_null(alloc, &beg_v);
    mem_free_null(alloc, &cnt_v);
    mem_free_null(alloc, &ind_v);
    mem_free_null(alloc, &val_v);
    mem_free_null(alloc, &lb_v);
    mem_free_null(alloc, &ub_v);
    mem_free_null(alloc, &rng_v);
    mem_free_null(alloc, &ct_v);
    lp_free_name_store(env, &cn_v);
    lp_free_name_store(env, &rn_v);
    *status = rc;
    return nullptr;
  }

  vrnlpdata* d = lp->data;
  d->name = name_v;
  d->rows = rows;
  d->cols = cols;
  d->row_cap = row_cap;
  d->col_cap = col_cap;
  d->nz_cap = nz_cap;
  d->objsen = objsen;
  d->obj = obj_v;
  d->rhs = rhs_v;
  d->sense = sense_v;
  d->matbeg = beg_v;
  d->matcnt = cnt_v;
  d->matind = ind_v;
  d->matval = val_v;
  d->lb = lb_v;
  d->ub = ub_v;
  d->rngval = rng_v;
  d->colnames = cn_v;
  d->rownames = rn_v;
  d->icols = d->slack_end = d->nvars = cols;
  d->structure = -1;
  d->scale_mode = -1;
  d->lu_growth_row = param_dbl_or(env, VRN_PARAM_RFILEMUL, 1.1);
  d->lu_growth_col = param_dbl_or(env, VRN_PARAM_CFILEMUL, 1.1);
  d->runmax[0] = d->runmax[1] = 1;
  d->run_int = 1;
  d->tol[0] = d->tol[2] = param_dbl_or(env, 1050, 1e-6);
  d->tol[1] = d->tol[3] = param_dbl_or(env, 1049, 1e-6);
  if (ct_v != nullptr) {
    d->ctype = ct_v;
    lp_set_probtype_from_data(lp);
  }

  if (obj_v == nullptr || rhs_v == nullptr || sense_v == nullptr || beg_v == nullptr ||
      cnt_v == nullptr || ind_v == nullptr || val_v == nullptr || lb_v == nullptr ||
      ub_v == nullptr) {
    rc = 1004;
  }
  if (rc == 0) rc = lp_build_range_columns(env, lp);
  if (rc == 0 && d->matend == nullptr) rc = lp_rebuild_matend(env, lp);
  if (rc == 0) rc = lp_build_slack_list(env, lp);
  if (rc != 0) {
    lp_destroy(env, &lp, 1);
    *status = rc;
    return nullptr;
  }
  env_list_attach(lp->owner, &lp->link);
  *status = 0;
  return lp;
}

vrnlp* lp_create(vrnenv* env, int* status, const char* name) {
  int dummy = 0;
  if (status == nullptr) status = &dummy;
  vrnallocator* alloc = env->allocator;
  if (name == nullptr) name = "";
  const size_t len = strlen(name);
  char* name_v = static_cast<char*>(mem_malloc(alloc, len + 1));
  double* obj = static_cast<double*>(mem_calloc(alloc, 1, sizeof(double)));
  double* rhs = static_cast<double*>(mem_calloc(alloc, 1, sizeof(double)));
  char* sense = static_cast<char*>(mem_calloc(alloc, 1, 1));
  int64_t* beg = static_cast<int64_t*>(mem_calloc(alloc, 1, sizeof(int64_t)));
  int32_t* cnt = static_cast<int32_t*>(mem_calloc(alloc, 1, sizeof(int32_t)));
  int32_t* ind = static_cast<int32_t*>(mem_calloc(alloc, 1, sizeof(int32_t)));
  double* val = static_cast<double*>(mem_calloc(alloc, 1, sizeof(double)));
  double* lb = static_cast<double*>(mem_calloc(alloc, 1, sizeof(double)));
  double* ub = static_cast<double*>(mem_calloc(alloc, 1, sizeof(double)));
  if (name_v == nullptr || obj == nullptr || rhs == nullptr || sense == nullptr ||
      beg == nullptr || cnt == nullptr || ind == nullptr || val == nullptr || lb == nullptr ||
      ub == nullptr) {
    mem_free_null(alloc, &name_v);
    mem_free_null(alloc, &obj);
    mem_free_null(alloc, &rhs);
    mem_free_null(alloc, &sense);
    mem_free_null(alloc, &beg);
    mem_free_null(alloc, &cnt);
    mem_free_null(alloc, &ind);
    mem_free_null(alloc, &val);
    mem_free_null(alloc, &lb);
    mem_free_null(alloc, &ub);
    *status = 1001;
    return nullptr;
  }
  memcpy(name_v, name, len + 1);
  return lp_create_from_arrays(env, status, &name_v, 0, 0, 1, &obj, &rhs, &sense, &beg, &cnt,
                               &ind, &val, &lb, &ub, nullptr, nullptr, nullptr, 1, 1, 1, nullptr);
}
