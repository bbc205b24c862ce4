// Implementation wrappers of the indicator constraints: adding one,
// counting, reading one, deleting a range, and their names. The readers
// answer for the problem a fixed copy was made from; the add and delete act
// on the handle itself.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_lists_args.h"
#include "api/wrap_name_out.h"
#include "api/wrap_utf8_name.h"
#include "model/gc_store.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/check.h"

namespace {

int add_indconstr(CVRNENVptr handle, VRNLP lp, int indvar, int complemented, int nzcnt,
                  double rhs, int sense, const int* linind, const double* linval,
                  const char* indname) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    return api_with_utf8_name(env, indname, [&](const char* utf8) {
      return gc_add_indicator(env, lp, indvar, complemented, nzcnt, static_cast<char>(sense), rhs,
                              0.0, linind, linval, 1, utf8);
    });
  });
}

template <class Nnz>
int add_indconstrs(CVRNENVptr handle, VRNLP lp, int indcnt, const int* type, const int* indvar,
                   const int* complemented, Nnz nzcnt, const double* rhs, const char* sense,
                   const Nnz* linbeg, const int* linind, const double* linval, char** indname) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    return api_with_lists(env, indcnt, linbeg, indname,
                          [&](const int64_t* beg, const char* const* names) {
                            return gc_add_indconstrs(env, lp, indcnt, type, indvar, complemented,
                                                     nzcnt, rhs, sense, beg, linind, linval,
                                                     names);
                          });
  });
}

int num_indconstrs(CVRNENVptr handle, CVRNLPptr clp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    vrnlp* lp = nullptr;
    const int rc = api_check_env_problem(env, const_cast<vrnlp*>(clp), &lp);
    if (rc != 0 && rc != 1804) return rc;
    n = gc_num_of_kind(lp, kGcIndicator);
    return 0;
  });
}

int get_indconstr(CVRNENVptr handle, CVRNLPptr clp, int* indvar_p, int* complemented_p,
                  int* nzcnt_p, double* rhs_p, char* sense_p, int* linind, double* linval,
                  int space, int* surplus_p, int which) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* env = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnlp* lp = nullptr;
    if (int rc = api_check_env_problem(env, const_cast<vrnlp*>(clp), &lp)) return rc;
    return gc_get_indicator(env, lp, which, indvar_p, complemented_p, nzcnt_p, rhs_p, sense_p,
                            nullptr, nullptr, linind, linval, space, surplus_p);
  });
  return api_finish_sized(env, status, space);
}

int del_indconstrs(CVRNENVptr handle, VRNLP lp, int begin, int end) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (int rc = lp_flush_pending(env, lp)) return rc;
    // An empty range is refused too: the caller named constraints to delete.
    if (begin < 0 || end < begin || end >= gc_num_of_kind(lp, kGcIndicator)) return 1200;
    gc_delete_kind_range(env, lp, kGcIndicator, begin, end);
    return 0;
  });
}

int get_indconstrindex(CVRNENVptr handle, CVRNLPptr clp, const char* name, int* index_p) {
  vrnenv* env = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnlp* lp = nullptr;
    const int rc = api_check_env_problem(env, const_cast<vrnlp*>(clp), &lp);
    if (rc != 0 && rc != 1804) return rc;
    if (int frc = lp_flush_pending(env, lp)) return frc;
    const vrnnames* names = gc_kind_names(lp, kGcIndicator);
    if (names == nullptr) return 1219;
    if (name == nullptr || index_p == nullptr) return 1004;
    return api_with_utf8_name(env, name, [&](const char* utf8) {
      *index_p = names_find(names, utf8);
      return *index_p < 0 ? 1210 : 0;
    });
  });
  // A name that is not there is an answer, not a fault.
  if (status == 1210) return status;
  int reported = status;
  if (reported != 0) err_report_status(env, &reported);
  return reported;
}

template <class Size>
int get_indconstrname(CVRNENVptr handle, CVRNLPptr clp, char* buf, Size size, Size* surplus_p,
                      int which) {
  return api_name_out(handle, buf, size, surplus_p,
                      [&](vrnenv* env, char* temp, int64_t internal, int64_t* isurplus) {
                        vrnlp* lp = nullptr;
                        if (int rc = api_check_env_problem(env, const_cast<vrnlp*>(clp), &lp)) {
                          return rc;
                        }
                        if (int rc = lp_flush_pending(env, lp)) return rc;
                        if (which < 0 || which >= gc_num_of_kind(lp, kGcIndicator)) return 1200;
                        const vrnnames* names = gc_kind_names(lp, kGcIndicator);
                        if (names == nullptr) return 1219;
                        return names_copy_out(names, temp, internal, isurplus, which);
                      });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, addindconstr,
                          (CVRNENVptr env, VRNLP lp, int indvar, int complemented, int nzcnt,
                           double rhs, int sense, const int* linind, const double* linval,
                           const char* indname),
                          add_indconstr,
                          (env, lp, indvar, complemented, nzcnt, rhs, sense, linind, linval,
                           indname))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumindconstrs, (CVRNENVptr env, CVRNLPptr lp), num_indconstrs,
                          (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getindconstr,
                          (CVRNENVptr env, CVRNLPptr lp, int* indvar_p, int* complemented_p,
                           int* nzcnt_p, double* rhs_p, char* sense_p, int* linind,
                           double* linval, int space, int* surplus_p, int which),
                          get_indconstr,
                          (env, lp, indvar_p, complemented_p, nzcnt_p, rhs_p, sense_p, linind,
                           linval, space, surplus_p, which))
VRN_WRAPPERS_ALL_FAMILIES(int, delindconstrs, (CVRNENVptr env, VRNLP lp, int begin, int end),
                          del_indconstrs, (env, lp, begin, end))
VRN_WRAPPERS_ALL_FAMILIES(int, getindconstrindex,
                          (CVRNENVptr env, CVRNLPptr lp, const char* lname, int* index_p),
                          get_indconstrindex, (env, lp, lname, index_p))
extern "C" int vrnw_VRNgetindconstrname(CVRNENVptr env, CVRNLPptr lp, char* buf, int bufspace,
                                        int* surplus_p, int which) {
  return get_indconstrname(env, lp, buf, bufspace, surplus_p, which);
}
extern "C" int vrnw_VRNSgetindconstrname(CVRNENVptr env, CVRNLPptr lp, char* buf,
                                         long long bufspace, long long* surplus_p, int which) {
  return get_indconstrname(env, lp, buf, bufspace, surplus_p, which);
}
extern "C" int vrnw_VRNLgetindconstrname(CVRNENVptr env, CVRNLPptr lp, char* buf,
                                         long long bufspace, long long* surplus_p, int which) {
  return get_indconstrname(env, lp, buf, bufspace, surplus_p, which);
}

#define VRN_INDCONSTRS_WRAPPERS(family, Nnz)                                                  \
  extern "C" int vrnw_##family##addindconstraints(                                            \
      CVRNENVptr env, VRNLP lp, int indcnt, const int* type, const int* indvar,               \
      const int* complemented, Nnz nzcnt, const double* rhs, const char* sense,               \
      const Nnz* linbeg, const int* linind, const double* linval, char** indname) {           \
    return add_indconstrs<Nnz>(env, lp, indcnt, type, indvar, complemented, nzcnt, rhs, sense, \
                               linbeg, linind, linval, indname);                              \
  }

VRN_INDCONSTRS_WRAPPERS(VRN, int)
VRN_INDCONSTRS_WRAPPERS(VRNS, int)
VRN_INDCONSTRS_WRAPPERS(VRNL, long long)
