// Implementation wrappers of the objective list: its size, objectives and
// their attributes, names, values at the solution and the information of the
// last multi-objective run. The same in the three families but for the
// name getter's size and surplus; the counter and dimension getters exist in
// the S and L families only.
#include "api/api_frame.h"
#include "api/api_problem_step.h"
#include "api/gen/wrappers.h"
#include "api/wrap_name_out.h"
#include "api/wrap_utf8_name.h"
#include "io/encoding.h"
#include "model/multiobj.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

int check_source(vrnenv* env, const vrnlp* lp, vrnlp** work, bool informational = false) {
  return api_problem_step(env, lp, ApiProblem::kSource, work, informational);
}

int getnumobjs(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    vrnlp* work = nullptr;
    if (int rc = check_source(env, lp, &work, true)) return rc;
    n = multiobj_count(work);
    return 0;
  });
}

// The result is the core's status, unreported; failed checks are reported
// and answer 0.
int setnumobjs(CVRNENVptr handle, CVRNLPptr lp, int n) {
  vrnenv* env = api_working_env(handle);
  vrnlp* work = nullptr;
  int rc = api_guarded([&] { return check_source(env, lp, &work, true); });
  if (rc != 0) {
    err_report_status(env, &rc);
    return 0;
  }
  rc = api_guarded([&] { return multiobj_set_count(env, work, n); });
  return rc < 0 ? -rc : rc;
}

int setobj(CVRNENVptr handle, VRNLP lp, int index, int nz, const int* ind, const double* val,
           double offset, double weight, int priority, double abstol, double reltol,
           const char* name) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = api_problem_step(env, lp, ApiProblem::kSingle, &work)) return rc;
    if (nz < 0) return 1003;
    if (nz > 0 && (ind == nullptr || val == nullptr)) return 1004;
    return api_with_utf8_name(env, name, [&](const char* utf8) {
      return multiobj_set_obj(env, lp, index, nz, ind, val, offset, weight, priority, abstol,
                              reltol, utf8);
    });
  });
}

int chgattribs(CVRNENVptr handle, VRNLP lp, int index, double offset, double weight,
               int priority, double abstol, double reltol, const char* name) {
  return api_problem_call(handle, lp, ApiProblem::kSource, [&](vrnenv* env, vrnlp* work) {
    // The list of a fixed copy's source is not changed through the copy.
    if (!lp_is_single(lp)) return 1023;
    return api_with_utf8_name(env, name, [&](const char* utf8) {
      return multiobj_chg_attribs(env, work, index, priority, utf8, offset, weight, abstol,
                                  reltol);
    });
  });
}

int getobj(const char* fn, CVRNENVptr handle, CVRNLPptr lp, int index, double* coef, int begin,
           int end, double* offset, double* weight, int* priority, double* abstol,
           double* reltol) {
  return api_problem_call(handle, lp, ApiProblem::kSource, [&](vrnenv* env, vrnlp* work) {
    if (!api_check_begin_end(env, fn, begin, end, 0, lp_num_cols(work))) return 1200;
    return multiobj_get_obj(env, work, index, coef, begin, end, offset, weight, priority,
                            abstol, reltol);
  });
}

template <class Size>
int getname(CVRNENVptr handle, CVRNLPptr lp, int index, char* buf, Size size, Size* surplus_p) {
  return api_name_out(handle, buf, size, surplus_p,
                      [&](vrnenv* env, char* temp, int64_t internal, int64_t* isurplus) {
                        vrnlp* work = nullptr;
                        if (int r = check_source(env, lp, &work)) return r;
                        return multiobj_get_name(env, work, index, temp, internal, isurplus);
                      });
}

// An unknown name is a normal answer to a lookup: 1210 goes back unreported.
int getindex(CVRNENVptr handle, CVRNLPptr lp, const char* name, int* index) {
  vrnenv* env = api_working_env(handle);
  int rc = api_guarded([&] {
    vrnlp* work = nullptr;
    if (int r = check_source(env, lp, &work, true)) return r;
    if (name == nullptr || index == nullptr) return 1004;
    return api_with_utf8_name(env, name,
                     [&](const char* utf8) { return multiobj_get_index(env, work, utf8, index); });
  });
  if (rc != 0 && rc != 1210) err_report_status(env, &rc);
  return rc;
}

int getobjval(CVRNENVptr handle, CVRNLPptr lp, int index, double* value) {
  return api_problem_call(handle, lp, ApiProblem::kSource, [&](vrnenv* env, vrnlp* work) {
    if (value == nullptr) return 1004;
    return multiobj_get_objval(env, work, index, value);
  });
}

int getobjvalbypriority(CVRNENVptr handle, CVRNLPptr lp, int priority, double* value) {
  return api_problem_call(handle, lp, ApiProblem::kSource, [&](vrnenv* env, vrnlp* work) {
    if (value == nullptr) return 1004;
    return multiobj_get_objval_by_priority(env, work, priority, value);
  });
}

int getnumsolves(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    vrnlp* work = nullptr;
    if (int rc = check_source(env, lp, &work)) return rc;
    n = multiobj_get_num_solves(work);
    return 0;
  });
}

template <class T, int (*Core)(vrnlp*, int, T*, int)>
int getinfo(CVRNENVptr handle, CVRNLPptr lp, int solve, T* out, int item) {
  return api_problem_call(handle, lp, ApiProblem::kSource, [&](vrnenv*, vrnlp* work) {
    if (out == nullptr) return 1004;
    return Core(work, solve, out, item);
  });
}

int intinfo(CVRNENVptr h, CVRNLPptr lp, int s, int* out, int item) {
  return getinfo<int, multiobj_get_intinfo>(h, lp, s, out, item);
}
int longinfo(CVRNENVptr h, CVRNLPptr lp, int s, VRNLONG* out, int item) {
  static_assert(sizeof(VRNLONG) == sizeof(int64_t));
  return getinfo<int64_t, multiobj_get_longinfo>(h, lp, s, reinterpret_cast<int64_t*>(out),
                                                 item);
}
int dblinfo(CVRNENVptr h, CVRNLPptr lp, int s, double* out, int item) {
  return getinfo<double, multiobj_get_dblinfo>(h, lp, s, out, item);
}
int cntinfo(CVRNENVptr h, CVRNLPptr lp, VRNINT s, VRNLONG* out, int item) {
  return getinfo<int64_t, multiobj_get_cntinfo>(h, lp, s, reinterpret_cast<int64_t*>(out), item);
}
int diminfo(CVRNENVptr h, CVRNLPptr lp, VRNINT s, VRNINT* out, int item) {
  return getinfo<int32_t, multiobj_get_diminfo>(h, lp, s, out, item);
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, getnumobjs, (CVRNENVptr env, CVRNLPptr lp), getnumobjs, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, setnumobjs, (CVRNENVptr env, CVRNLPptr lp, int n), setnumobjs,
                          (env, lp, n))
VRN_WRAPPERS_ALL_FAMILIES(int, multiobjsetobj,
                          (CVRNENVptr env, VRNLP lp, int n, int objnz, const int* objind,
                           const double* objval, double offset, double weight, int priority,
                           double abstol, double reltol, const char* objname),
                          setobj,
                          (env, lp, n, objnz, objind, objval, offset, weight, priority, abstol,
                           reltol, objname))
VRN_WRAPPERS_ALL_FAMILIES(int, multiobjchgattribs,
                          (CVRNENVptr env, VRNLP lp, int objind, double offset, double weight,
                           int priority, double abstol, double reltol, const char* name),
                          chgattribs,
                          (env, lp, objind, offset, weight, priority, abstol, reltol, name))

#define VRN_MULTIOBJ_GETOBJ(family)                                                           \
  extern "C" int vrnw_##family##multiobjgetobj(                                                \
      CVRNENVptr env, CVRNLPptr lp, int n, double* coeffs, int begin, int end,                 \
      double* offset_p, double* weight_p, int* priority_p, double* abstol_p,                   \
      double* reltol_p) {                                                                      \
    return getobj(#family "multiobjgetobj", env, lp, n, coeffs, begin, end, offset_p,          \
                  weight_p, priority_p, abstol_p, reltol_p);                                   \
  }
VRN_MULTIOBJ_GETOBJ(VRN)
VRN_MULTIOBJ_GETOBJ(VRNS)
VRN_MULTIOBJ_GETOBJ(VRNL)

extern "C" int vrnw_VRNmultiobjgetname(CVRNENVptr env, CVRNLPptr lp, int objind, char* buf_str,
                                       int bufspace, int* surplus_p) {
  return getname<int>(env, lp, objind, buf_str, bufspace, surplus_p);
}
extern "C" int vrnw_VRNSmultiobjgetname(CVRNENVptr env, CVRNLPptr lp, int objind, char* buf_str,
                                        long long bufspace, long long* surplus_p) {
  return getname<long long>(env, lp, objind, buf_str, bufspace, surplus_p);
}
extern "C" int vrnw_VRNLmultiobjgetname(CVRNENVptr env, CVRNLPptr lp, int objind, char* buf_str,
                                        long long bufspace, long long* surplus_p) {
  return getname<long long>(env, lp, objind, buf_str, bufspace, surplus_p);
}

VRN_WRAPPERS_ALL_FAMILIES(int, multiobjgetindex,
                          (CVRNENVptr env, CVRNLPptr lp, const char* name, int* index_p),
                          getindex, (env, lp, name, index_p))
VRN_WRAPPERS_ALL_FAMILIES(int, multiobjgetobjval,
                          (CVRNENVptr env, CVRNLPptr lp, int n, double* objval_p), getobjval,
                          (env, lp, n, objval_p))
VRN_WRAPPERS_ALL_FAMILIES(int, multiobjgetobjvalbypriority,
                          (CVRNENVptr env, CVRNLPptr lp, int priority, double* objval_p),
                          getobjvalbypriority, (env, lp, priority, objval_p))
VRN_WRAPPERS_ALL_FAMILIES(int, multiobjgetnumsolves, (CVRNENVptr env, CVRNLPptr lp),
                          getnumsolves, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, multiobjgetintinfo,
                          (CVRNENVptr env, CVRNLPptr lp, int subprob, int* info_p, int what),
                          intinfo, (env, lp, subprob, info_p, what))
VRN_WRAPPERS_ALL_FAMILIES(int, multiobjgetlonginfo,
                          (CVRNENVptr env, CVRNLPptr lp, int subprob, VRNLONG* info_p, int what),
                          longinfo, (env, lp, subprob, info_p, what))
VRN_WRAPPERS_ALL_FAMILIES(int, multiobjgetdblinfo,
                          (CVRNENVptr env, CVRNLPptr lp, int subprob, double* info_p, int what),
                          dblinfo, (env, lp, subprob, info_p, what))
extern "C" int vrnw_VRNSmultiobjgetcntinfo(CVRNENVptr env, CVRNLPptr lp, VRNINT subprob,
                                           VRNLONG* info_p, int what) {
  return cntinfo(env, lp, subprob, info_p, what);
}
extern "C" int vrnw_VRNLmultiobjgetcntinfo(CVRNENVptr env, CVRNLPptr lp, VRNINT subprob,
                                           VRNLONG* info_p, int what) {
  return cntinfo(env, lp, subprob, info_p, what);
}
extern "C" int vrnw_VRNSmultiobjgetdiminfo(CVRNENVptr env, CVRNLPptr lp, VRNINT subprob,
                                           VRNINT* info_p, int what) {
  return diminfo(env, lp, subprob, info_p, what);
}
extern "C" int vrnw_VRNLmultiobjgetdiminfo(CVRNENVptr env, CVRNLPptr lp, VRNINT subprob,
                                           VRNINT* info_p, int what) {
  return diminfo(env, lp, subprob, info_p, what);
}
