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

// The arrays of a model on their way into a problem; release() frees what a
// failure leaves behind.
struct ModelArrays {
  char* name;
  double* obj;
  double* rhs;
  char* sense;
  int64_t* beg;
  int32_t* cnt;
  int32_t* ind;
  double* val;
  double* lb;
  double* ub;
  double* rng;
  vrnnames* colnames;
  vrnnames* rownames;
  char* ctype;

  void release(vrnenv* env) {
    vrnallocator* a = env->allocator;
    mem_free_null(a, &name);
    mem_free_null(a, &obj);
    mem_free_null(a, &rhs);
    mem_free_null(a, &sense);
    mem_free_null(a, &beg);
    mem_free_null(a, &cnt);
    mem_free_null(a, &ind);
    mem_free_null(a, &val);
    mem_free_null(a, &lb);
    mem_free_null(a, &ub);
    mem_free_null(a, &rng);
    mem_free_null(a, &ctype);
    lp_free_name_store(env, &colnames);
    lp_free_name_store(env, &rownames);
  }
};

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
  ModelArrays m{take(name),   take(obj),    take(rhs),    take(sense),    take(matbeg),
                take(matcnt), take(matind), take(matval), take(lb),       take(ub),
                take(rngval), take(colnames), take(rownames), take(ctype)};
  int rc = 0;
  if (name == nullptr || m.name == nullptr) {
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
    m.release(env);
    *status = rc;
    return nullptr;
  }

  vrnlpdata* d = lp->data;
  d->name = m.name;
  d->rows = rows;
  d->cols = cols;
  d->row_cap = row_cap;
  d->col_cap = col_cap;
  d->nz_cap = nz_cap;
  d->objsen = objsen;
  d->obj = m.obj;
  d->rhs = m.rhs;
  d->sense = m.sense;
  d->matbeg = m.beg;
  d->matcnt = m.cnt;
  d->matind = m.ind;
  d->matval = m.val;
  d->lb = m.lb;
  d->ub = m.ub;
  d->rngval = m.rng;
  d->colnames = m.colnames;
  d->rownames = m.rownames;
  d->icols = d->slack_end = d->nvars = cols;
  d->structure = -1;
  d->scale_mode = -1;
  d->lu_growth_row = param_dbl_or(env, VRN_PARAM_RFILEMUL, 1.1);
  d->lu_growth_col = param_dbl_or(env, VRN_PARAM_CFILEMUL, 1.1);
  d->runmax[0] = d->runmax[1] = 1;
  d->tol_tighten = 1;
  d->tol_cap_primal = d->tol_seen_primal = param_dbl_or(env, 1050, 1e-6);
  d->tol_cap_dual = d->tol_seen_dual = param_dbl_or(env, 1049, 1e-6);
  if (m.ctype != nullptr) {
    d->ctype = m.ctype;
    lp_set_probtype_from_data(lp);
  }

  if (m.obj == nullptr || m.rhs == nullptr || m.sense == nullptr || m.beg == nullptr ||
      m.cnt == nullptr || m.ind == nullptr || m.val == nullptr || m.lb == nullptr ||
      m.ub == nullptr) {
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
  auto one = [&](size_t size) { return mem_calloc(alloc, 1, size); };
  ModelArrays m{static_cast<char*>(mem_malloc(alloc, len + 1)),
                static_cast<double*>(one(sizeof(double))),
                static_cast<double*>(one(sizeof(double))),
                static_cast<char*>(one(1)),
                static_cast<int64_t*>(one(sizeof(int64_t))),
                static_cast<int32_t*>(one(sizeof(int32_t))),
                static_cast<int32_t*>(one(sizeof(int32_t))),
                static_cast<double*>(one(sizeof(double))),
                static_cast<double*>(one(sizeof(double))),
                static_cast<double*>(one(sizeof(double))),
                nullptr, nullptr, nullptr, nullptr};
  if (m.name == nullptr || m.obj == nullptr || m.rhs == nullptr || m.sense == nullptr ||
      m.beg == nullptr || m.cnt == nullptr || m.ind == nullptr || m.val == nullptr ||
      m.lb == nullptr || m.ub == nullptr) {
    m.release(env);
    *status = 1001;
    return nullptr;
  }
  memcpy(m.name, name, len + 1);
  return lp_create_from_arrays(env, status, &m.name, 0, 0, 1, &m.obj, &m.rhs, &m.sense, &m.beg,
                               &m.cnt, &m.ind, &m.val, &m.lb, &m.ub, nullptr, nullptr, nullptr,
                               1, 1, 1, nullptr);
}
