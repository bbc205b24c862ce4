// Queries of the piecewise-linear constraints of a problem: their number,
// one constraint as breakpoints with the outer slopes, a name's index and
// one name. The sentinels of the stored list become the slopes before and
// after the breakpoints (1e20 where the function is not extended).
#include "model/gc_pwl.h"

#include "model/gc_store.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/check.h"

namespace {

constexpr double kPwlQueryInf = 1e20;

}  // namespace

int32_t gc_num_pwl(vrnenv* env, vrnlp* lp) {
  (void)env;
  return gc_num_of_kind(lp, kGcPwl);
}

int gc_get_pwl(vrnenv* env, vrnlp* lp, int32_t index, int32_t* rescol, int32_t* argcol,
               double* preslope, double* postslope, int32_t* nbreaks, double* x, double* y,
               int32_t space, int32_t* surplus) {
  const auto* o = static_cast<const vrnpwl*>(gc_object(lp, kGcPwl, index));
  if (o == nullptr) {
    if (surplus != nullptr) *surplus = space;
    if (nbreaks != nullptr) *nbreaks = 0;
    const int32_t n = gc_num_of_kind(lp, kGcPwl);
    if (n > 0) api_check_begin_end(env, "VRNPgcGetData", index, index, 0, n);
    return 1200;
  }
  if (rescol != nullptr) *rescol = o->rescol;
  if (argcol != nullptr) *argcol = o->argcol;
  int32_t first = 0, last = o->count - 1;
  double pre = kPwlQueryInf, post = kPwlQueryInf;
  if (last >= first && o->x[first] <= -kPwlQueryInf) pre = o->slope[first++];
  if (last >= first && o->x[last] >= kPwlQueryInf) post = o->slope[last--];
  if (preslope != nullptr) *preslope = pre;
  if (postslope != nullptr) *postslope = post;
  const int32_t n = last - first + 1;
  if (nbreaks != nullptr) *nbreaks = n;
  if (surplus != nullptr) *surplus = space - n;
  if (space < n) return 1207;
  for (int32_t k = 0; k < n; ++k) {
    if (x != nullptr) x[k] = o->x[first + k];
    if (y != nullptr) y[k] = o->y[first + k];
  }
  return 0;
}

int gc_get_pwlindex(vrnenv* env, vrnlp* lp, const char* utf8, int32_t* index) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  *index = names_find(gc_kind_names(lp, kGcPwl), utf8);
  return *index < 0 ? 1210 : 0;
}

int gc_get_pwlname(vrnenv* env, vrnlp* lp, char* buf, int64_t size, int64_t* surplus,
                   int32_t index) {
  if (surplus != nullptr) *surplus = 0;
  vrnlp* work = nullptr;
  if (int rc = api_check_env_problem(env, lp, &work)) return rc;
  if (int rc = lp_flush_pending(env, work)) return rc;
  const vrnnames* names = gc_kind_names(work, kGcPwl);
  if (names == nullptr) return 1219;
  if (!api_check_begin_end(env, "VRNgetpwlname", index, index, 0, gc_num_of_kind(work, kGcPwl))) {
    return 1200;
  }
  return names_copy_out(names, buf, size, surplus, index);
}
