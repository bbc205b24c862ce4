// Implementation wrappers of the change functions of a loaded model:
// coefficients, right-hand sides, range values, senses, bounds and the
// objective. They check the handle, the problem, counts and required arrays,
// then hand over to the cores, which test the data itself.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/argcheck.h"
#include "problem/lp_chg.h"
#include "runtime/check.h"

namespace {

// A change of cnt entries; with need_arrays a NULL array is refused even for
// a count of 0, otherwise only when there are entries to read.
template <class Core, class... Arrays>
int chg_list(CVRNENVptr handle, VRNLP lp, long long cnt, bool need_arrays, Core core,
             Arrays... arrays) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = chg_check_problem(env, lp)) return rc;
    if (cnt < 0) return 1003;
    const bool any_null = ((arrays == nullptr) || ...);
    if (any_null && (need_arrays || cnt > 0)) return 1004;
    return core(env, lp, cnt, arrays...);
  });
}

int chg_coef(CVRNENVptr handle, VRNLP lp, int i, int j, double value) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = chg_check_problem(env, lp)) return rc;
    if (chg_datacheck(env)) {
      if (int rc = api_check_finite(env, 1, &value)) return rc;
    }
    return lp_chgcoef(env, lp, i, j, value);
  });
}

int chg_coeflist(CVRNENVptr handle, VRNLP lp, long long n, const int* rows, const int* cols,
                 const double* vals) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = chg_check_problem(env, lp)) return rc;
    if (n < 0) return 1003;
    return lp_chgcoeflist(env, lp, n, rows, cols, vals);
  });
}

int chg_objsen(CVRNENVptr handle, VRNLP lp, int sense) {
  return api_call(handle, [&](vrnenv* env) { return lp_chgobjsen(env, lp, sense); });
}

int chg_objoffset(CVRNENVptr handle, VRNLP lp, double offset) {
  return api_call(handle, [&](vrnenv* env) { return lp_chgobjoffset(env, lp, offset); });
}

int get_objoffset(CVRNENVptr handle, CVRNLPptr clp, double* offset) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = api_check_env_problem(env, lp, &work)) return rc;
    if (offset == nullptr) return 1004;
    return lp_get_objoffset(env, work, offset);
  });
}

int rhs_core(vrnenv* env, vrnlp* lp, long long n, const int* ind, const double* val) {
  return lp_chgrhs(env, lp, static_cast<int32_t>(n), ind, val);
}
int rng_core(vrnenv* env, vrnlp* lp, long long n, const int* ind, const double* val) {
  return lp_chgrngval(env, lp, static_cast<int32_t>(n), ind, val);
}
int sense_core(vrnenv* env, vrnlp* lp, long long n, const int* ind, const char* sense) {
  return lp_chgsense(env, lp, static_cast<int32_t>(n), ind, sense);
}
int obj_core(vrnenv* env, vrnlp* lp, long long n, const int* ind, const double* val) {
  // The objective's arrays are the core's to test.
  if (n > 0 && (ind == nullptr || val == nullptr)) return 1004;
  return lp_chgobj(env, lp, static_cast<int32_t>(n), ind, val);
}
int bds_core(vrnenv* env, vrnlp* lp, long long n, const int* ind, const char* lu,
             const double* bd) {
  return lp_chgbds(env, lp, n, ind, lu, bd);
}

int chg_rhs(CVRNENVptr h, VRNLP lp, int n, const int* ind, const double* val) {
  return chg_list(h, lp, n, true, rhs_core, ind, val);
}
int chg_rngval(CVRNENVptr h, VRNLP lp, int n, const int* ind, const double* val) {
  return chg_list(h, lp, n, true, rng_core, ind, val);
}
int chg_sense(CVRNENVptr h, VRNLP lp, int n, const int* ind, const char* sense) {
  return chg_list(h, lp, n, true, sense_core, ind, sense);
}
int chg_obj(CVRNENVptr h, VRNLP lp, int n, const int* ind, const double* val) {
  return chg_list(h, lp, n, false, obj_core, ind, val);
}
int chg_bds(CVRNENVptr h, VRNLP lp, int n, const int* ind, const char* lu, const double* bd) {
  return chg_list(h, lp, n, false, bds_core, ind, lu, bd);
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, chgcoef, (CVRNENVptr env, VRNLP lp, int i, int j, double v),
                          chg_coef, (env, lp, i, j, v))
extern "C" int vrnw_VRNchgcoeflist(CVRNENVptr env, VRNLP lp, int n, const int* r, const int* c,
                                   const double* v) {
  return chg_coeflist(env, lp, n, r, c, v);
}
extern "C" int vrnw_VRNSchgcoeflist(CVRNENVptr env, VRNLP lp, int n, const int* r, const int* c,
                                    const double* v) {
  return chg_coeflist(env, lp, n, r, c, v);
}
extern "C" int vrnw_VRNLchgcoeflist(CVRNENVptr env, VRNLP lp, long long n, const int* r,
                                    const int* c, const double* v) {
  return chg_coeflist(env, lp, n, r, c, v);
}
#define VRN_CHG_LIST(suffix, T, impl)                                                         \
  VRN_WRAPPERS_ALL_FAMILIES(int, suffix,                                                      \
                            (CVRNENVptr env, VRNLP lp, int n, const int* ind, const T* val), \
                            impl, (env, lp, n, ind, val))
VRN_CHG_LIST(chgrhs, double, chg_rhs)
VRN_CHG_LIST(chgrngval, double, chg_rngval)
VRN_CHG_LIST(chgsense, char, chg_sense)
VRN_CHG_LIST(chgobj, double, chg_obj)
VRN_WRAPPERS_ALL_FAMILIES(int, chgbds,
                          (CVRNENVptr env, VRNLP lp, int n, const int* ind, const char* lu,
                           const double* bd),
                          chg_bds, (env, lp, n, ind, lu, bd))
VRN_WRAPPERS_ALL_FAMILIES(int, chgobjsen, (CVRNENVptr env, VRNLP lp, int sense), chg_objsen,
                          (env, lp, sense))
VRN_WRAPPERS_ALL_FAMILIES(int, chgobjoffset, (CVRNENVptr env, VRNLP lp, double offset),
                          chg_objoffset, (env, lp, offset))
VRN_WRAPPERS_ALL_FAMILIES(int, getobjoffset, (CVRNENVptr env, CVRNLPptr lp, double* offset),
                          get_objoffset, (env, lp, offset))
