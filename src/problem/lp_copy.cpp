// Clones of a problem: the model copied into a new problem object, and the
// caller's copy built on it (up to date, unscaled, of a plain type).
#include "problem/lp_copy.h"

#include <string.h>

#include <utility>

#include "mip/cutsets.h"
#include "mip/mipstart.h"
#include "mip/sos.h"
#include "model/gc_store.h"
#include "model/multiobj.h"
#include "params/params.h"
#include "problem/lp_scale.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "qp/qobj.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

// The load sizes the copy's arrays by the growth rule: with the growth
// parameters at 0 they hold exactly the model. The data check is off because
// the source's data were accepted when they were stored; checking them again
// could only refuse a faithful copy. Everything is restored on every path.
class ExactLoad {
 public:
  explicit ExactLoad(vrnenv* env) : p_(env->params) {
    rows_ = p_->p1046;
    cols_ = p_->p1047;
    nz_ = p_->p1048;
    check_ = p_->datacheck;
    p_->p1046 = p_->p1047 = 0;
    p_->p1048 = 0;
    p_->datacheck = 0;
  }
  ~ExactLoad() {
    p_->p1046 = rows_;
    p_->p1047 = cols_;
    p_->p1048 = nz_;
    p_->datacheck = check_;
  }
  ExactLoad(const ExactLoad&) = delete;
  ExactLoad& operator=(const ExactLoad&) = delete;

 private:
  vrnparams* p_;
  int32_t rows_, cols_, check_;
  int64_t nz_;
};

// The first n names of a store as an array to load from: the store's own
// pointer array, or (a store holding fewer names) a temporary one padded with
// NULL, which loads as default names. *out NULL for no store.
int name_array(vrnenv* env, const vrnnames* store, int32_t n, const char* const** out,
               char*** tmp) {
  *out = nullptr;
  if (store == nullptr || n <= 0) return 0;
  const int have = names_count(store);
  if (have >= n) {
    *out = names_array(store);
    return 0;
  }
  *tmp = static_cast<char**>(mem_calloc(env->allocator, static_cast<size_t>(n), sizeof(char*)));
  if (*tmp == nullptr) return 1001;
  for (int32_t i = 0; i < have; ++i) (*tmp)[i] = const_cast<char*>(names_get(store, i));
  *out = *tmp;
  return 0;
}

int copy_ctype(vrnenv* env, vrnlp* copy, const vrnlpdata* s) {
  if (s->ctype == nullptr) return 0;
  if (int rc = mip_ctype_create(env, copy)) return rc;
  memcpy(copy->data->ctype, s->ctype, static_cast<size_t>(s->cols));
  lp_set_probtype_from_data(copy);
  return 0;
}

int32_t* copy_map(vrnenv* env, const int32_t* src, int32_t n, int32_t cap) {
  const int32_t size = n > cap ? n : cap;
  int32_t* map = static_cast<int32_t*>(mem_malloc(env->allocator, sizeof(int32_t) * size));
  if (map != nullptr) memcpy(map, src, sizeof(int32_t) * static_cast<size_t>(n));
  return map;
}

int copy_maps(vrnenv* env, vrnlp* copy, const vrnlpdata* s) {
  if (s->rowmap == nullptr || s->colmap == nullptr) return 0;
  vrnlpdata* d = copy->data;
  d->rowmap = copy_map(env, s->rowmap, s->rows, d->row_cap);
  d->colmap = copy_map(env, s->colmap, s->icols, d->col_cap);
  if (d->rowmap == nullptr || d->colmap == nullptr) {
    lp_free_colrow_maps(env, copy);
    return 1001;
  }
  return 0;
}

// Parts of a model that a copy cannot carry over: a copy without them would
// be a different problem. The SOS, the quadratic parts, the general
// constraints, the user cuts, the lazy constraints and further objectives
// travel only with a whole clone; the name of the one objective travels with
// every copy.
bool has_uncopyable_parts(const vrnlp* lp, bool whole) {
  const vrnlpdata* d = lp->data;
  const bool sets = d->sos != nullptr || d->gcs != nullptr || d->usercuts != nullptr ||
                    d->lazycons != nullptr || lp->quad != nullptr || lp->qconstrs != nullptr ||
                    multiobj_list_nontrivial(d->objlist);
  return d->indicators != nullptr || (!whole && sets);
}

int copy_linear_part(vrnenv* env, vrnlp* copy, const vrnlp* source);

}  // namespace

int lp_copy_model(vrnenv* env, vrnlp* copy, const vrnlp* source) {
  if (has_uncopyable_parts(source, false)) return 1811;
  vrnmultiobj* objname = nullptr;
  int rc = multiobj_list_copy(env, source->data->objlist, -1, &objname);
  if (rc == 0) rc = copy_linear_part(env, copy, source);
  if (rc == 0) std::swap(copy->data->objlist, objname);
  multiobj_list_free(env, &objname);
  return rc;
}

namespace {

int copy_linear_part(vrnenv* env, vrnlp* copy, const vrnlp* source) {
  const vrnlpdata* s = source->data;
  const char* const* colnames = nullptr;
  const char* const* rownames = nullptr;
  char** tmp_cols = nullptr;
  char** tmp_rows = nullptr;
  int rc = name_array(env, s->colnames, s->cols, &colnames, &tmp_cols);
  if (rc == 0) rc = name_array(env, s->rownames, s->rows, &rownames, &tmp_rows);
  if (rc == 0) {
    ExactLoad exact(env);
    rc = lp_copylp(env, copy, s->cols, s->rows, s->objsen, s->obj, s->rhs, s->sense, s->matbeg,
                   s->matcnt, s->matind, s->matval, s->lb, s->ub, s->rngval, colnames, rownames);
  }
  mem_free_null(env->allocator, &tmp_cols);
  mem_free_null(env->allocator, &tmp_rows);
  if (rc != 0) return rc;
  copy->data->objoffset = s->objoffset;
  return 0;
}

}  // namespace

vrnlp* lp_clone(vrnenv* env, const vrnlp* source, int* status) {
  int dummy = 0;
  if (status == nullptr) status = &dummy;
  const vrnlpdata* s = source->data;
  if (has_uncopyable_parts(source, true)) {
    *status = 1811;
    return nullptr;
  }
  int rc = 0;
  vrnlp* copy = lp_create(env, &rc, s->name);
  if (copy == nullptr) {
    *status = rc;
    return nullptr;
  }
  rc = copy_linear_part(env, copy, source);
  if (rc == 0) rc = copy_ctype(env, copy, s);
  if (rc == 0) rc = sos_store_clone(env, s->sos, &copy->data->sos);
  if (rc == 0) rc = qp_copy_q_from(env, copy, source);
  if (rc == 0) rc = qcp_copy_qconstrs(env, copy, source);
  if (rc == 0) rc = gc_store_clone(env, s->gcs, &copy->data->gcs);
  if (rc == 0) rc = rowset_clone(env, s->usercuts, &copy->data->usercuts);
  if (rc == 0) rc = rowset_clone(env, s->lazycons, &copy->data->lazycons);
  if (rc == 0) rc = mipstart_set_clone(env, s->mipstarts, &copy->data->mipstarts);
  if (rc == 0) rc = multiobj_list_copy(env, s->objlist, -1, &copy->data->objlist);
  if (rc == 0) rc = copy_maps(env, copy, s);
  if (rc != 0) {
    lp_free(env, &copy);
    *status = rc;
    return nullptr;
  }
  copy->type = source->type;
  copy->cb_in_force = source->cb_in_force;
  *status = 0;
  return copy;
}

vrnlp* lp_cloneprob(vrnenv* env, vrnlp* source, int* status) {
  int dummy = 0;
  if (status == nullptr) status = &dummy;
  int rc = api_check_env(env, nullptr);
  vrnlp* work = source;
  if (rc == 0 && !lp_resolve_fixed(source, &work)) rc = 1009;
  // Pending work of the source is applied with its own environment, so that
  // its memory stays with the allocator that will free it.
  if (rc == 0) rc = lp_flush_pending(work->owner != nullptr ? work->owner : env, work);
  vrnlp* copy = rc == 0 ? lp_clone(env, work, &rc) : nullptr;
  if (copy == nullptr) {
    *status = rc;
    return nullptr;
  }
  vrnlpdata* d = copy->data;
  if (lp_is_scaled(work)) {
    // The copy holds the source's scaled values: unscale them with the
    // source's factors, borrowed for the moment, never owned.
    d->rowscale = d->rowscale_act = work->data->rowscale_act;
    d->colscale = d->colscale_act = work->data->colscale_act;
    lp_unscale(env, copy);
    d->rowscale = d->rowscale_act = nullptr;
    d->colscale = d->colscale_act = nullptr;
  }
  if (copy->type == VRN_PROB_NODELP) copy->type = VRN_PROB_LP;
  if (copy->type == VRN_PROB_NODEQP) copy->type = VRN_PROB_QP;
  if (copy->type == VRN_PROB_NODEQCP) copy->type = VRN_PROB_QCP;
  copy->generic_cb = *copy->cb_in_force;
  copy->cb_in_force = &copy->generic_cb;
  *status = 0;
  return copy;
}
