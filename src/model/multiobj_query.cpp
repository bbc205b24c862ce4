// Reading the objective list: coefficients and attributes, names, lookup by
// name and the values of the objectives at the current solution.
#include <string.h>

#include "model/multiobj.h"
#include "problem/lp.h"
#include "problem/lp_chg.h"
#include "problem/names_lp.h"
#include "runtime/check.h"

namespace {

// Objective index of a problem with or without a list; NULL list: the
// defaults of objective 0.
const vrnobjective* objective(const vrnlp* lp, int index) {
  static const vrnobjective kDefault = {0, nullptr, nullptr, 0.0, 1.0, 0, 0.0, 0.0, nullptr};
  const vrnmultiobj* list = lp->data->objlist;
  return list == nullptr ? &kDefault : &list->objs[index];
}

bool has_x(const vrnlp* lp) {
  return lp_has_sol(lp) && lp->sol->valid != 0 && lp->sol->x != nullptr;
}

// Offset plus coefficients times x; objective 0 reads the problem's own.
double value_at(const vrnlp* lp, int index, const double* x) {
  const vrnlpdata* d = lp->data;
  if (index == 0) {
    double sum = d->objoffset;
    for (int32_t j = 0; j < d->cols; ++j) sum += d->obj[j] * x[j];
    return sum;
  }
  const vrnobjective* o = objective(lp, index);
  double sum = o->offset;
  for (int32_t k = 0; k < o->nz; ++k) {
    // Columns deleted since the objective was set no longer count.
    if (o->ind[k] < d->cols) sum += o->val[k] * x[o->ind[k]];
  }
  return sum;
}

}  // namespace

int multiobj_count(const vrnlp* lp) {
  const vrnmultiobj* list = lp->data->objlist;
  return list == nullptr ? 1 : list->count;
}

bool multiobj_list_nontrivial(const vrnmultiobj* list) {
  if (list == nullptr) return false;
  if (list->count > 1) return true;
  const vrnobjective* o = &list->objs[0];
  return o->weight != 1.0 || o->priority != 0 || o->abstol != 0.0 || o->reltol != 0.0;
}

bool multiobj_is_nontrivial(const vrnlp* lp) { return multiobj_list_nontrivial(lp->data->objlist); }

int multiobj_get_obj(vrnenv* env, vrnlp* lp, int index, double* coef, int begin, int end,
                     double* offset, double* weight, int* priority, double* abstol,
                     double* reltol) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!api_check_begin_end(env, "VRNmultiobjgetobj", begin, end, 0, lp->data->cols)) return 1200;
  if (end >= begin && coef == nullptr) return 1004;
  if (index < 0 || index >= multiobj_count(lp)) return 1200;
  const vrnobjective* o = objective(lp, index);
  if (index == 0) {
    if (end >= begin) {
      if (int rc = lp_get_obj(env, lp, coef, begin, end)) return rc;
    }
    if (offset != nullptr) {
      if (int rc = lp_get_objoffset(env, lp, offset)) return rc;
    }
  } else {
    for (int j = begin; j <= end; ++j) coef[j - begin] = 0.0;
    for (int32_t k = 0; k < o->nz; ++k) {
      if (o->ind[k] >= begin && o->ind[k] <= end) coef[o->ind[k] - begin] = o->val[k];
    }
    if (offset != nullptr) *offset = o->offset;
  }
  if (weight != nullptr) *weight = o->weight;
  if (priority != nullptr) *priority = o->priority;
  if (abstol != nullptr) *abstol = o->abstol;
  if (reltol != nullptr) *reltol = o->reltol;
  return 0;
}

int multiobj_get_name(vrnenv*, vrnlp* lp, int index, char* buf, int64_t size, int64_t* surplus) {
  if (index < 0 || index >= multiobj_count(lp)) return 1200;
  const vrnmultiobj* list = lp->data->objlist;
  if (list == nullptr || list->named == 0) return 1219;
  const char* name = list->objs[index].name != nullptr ? list->objs[index].name : "";
  const int64_t need = int64_t(strlen(name)) + 1;
  if (surplus != nullptr) *surplus = size - need;
  if (size >= need) {
    memcpy(buf, name, size_t(need));
    return 0;
  }
  // What fits, cut and terminated, as the name store hands out a short copy.
  if (size > 0) {
    memcpy(buf, name, size_t(size - 1));
    buf[size - 1] = '\0';
  }
  return 1207;
}

int lp_get_objname_utf8(vrnenv* env, vrnlp* lp, char* buf, int64_t size, int64_t* surplus) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnmultiobj* list = lp->data->objlist;
  return lp_name_copy_out(list != nullptr ? list->objs[0].name : nullptr, buf, size, surplus);
}

int multiobj_get_index(vrnenv* env, vrnlp* lp, const char* name, int* index) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnmultiobj* list = lp->data->objlist;
  if (list == nullptr || list->named == 0) return 1210;
  for (int32_t k = 0; k < list->count; ++k) {
    if (list->objs[k].name != nullptr && strcmp(list->objs[k].name, name) == 0) {
      *index = k;
      return 0;
    }
  }
  return 1210;
}

int multiobj_get_objval(vrnenv*, vrnlp* lp, int index, double* value) {
  if (index < 0 || index >= multiobj_count(lp)) return 1200;
  if (!has_x(lp)) return 1217;
  *value = value_at(lp, index, lp->sol->x);
  return 0;
}

int multiobj_get_objval_by_priority(vrnenv*, vrnlp* lp, int priority, double* value) {
  if (!has_x(lp)) return 1217;
  double sum = 0.0;
  bool any = false;
  for (int k = 0; k < multiobj_count(lp); ++k) {
    const vrnobjective* o = objective(lp, k);
    if (o->priority != priority) continue;
    any = true;
    sum += o->weight * value_at(lp, k, lp->sol->x);
  }
  if (!any) return 1003;
  *value = sum;
  return 0;
}
