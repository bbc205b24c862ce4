// Implementation wrappers of the functions that change names: one row or
// column name, lists of row or column names, the problem name and the
// objective name. They are the same in the three families. Names arrive in
// the interface encoding; the caller's own strings are checked for control
// characters after conversion, so a refused name changes nothing.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_utf8_name.h"
#include "io/encoding.h"
#include "model/multiobj.h"
#include "problem/lp.h"
#include "problem/names_lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

// The problem itself (never the one a fixed copy was made from), which must
// not be a fixed copy.
int check_change(vrnenv* env, VRNLP lp) { return api_check_env_single_problem(env, lp); }

// One converted, checked name handed to body; NULL stays NULL.
template <class Body>
int with_name_names_change(vrnenv* env, const char* name, Body&& body) {
  return api_with_utf8_name(env, name, body);
}

int chgname(CVRNENVptr handle, VRNLP lp, int key, int ij, const char* name) {
  return api_call(handle, [&](vrnenv* env) {
    if (const int rc = check_change(env, lp); rc != 0) return rc;
    if (ij < 0) return 1003;
    if (name == nullptr) return 1004;
    return with_name_names_change(
        env, name, [&](const char* utf8) { return lp_chgname(env, lp, key, ij, utf8); });
  });
}

using ListCore = int (*)(vrnenv*, vrnlp*, int64_t, const int32_t*, const char* const*);

int chg_list(CVRNENVptr handle, VRNLP lp, int cnt, const int* indices, char** names,
             ListCore core) {
  return api_call(handle, [&](vrnenv* env) {
    if (const int rc = check_change(env, lp); rc != 0) return rc;
    if (cnt < 0) return 1003;
    if (indices == nullptr || names == nullptr) return 1004;
    vrnencstrings conv{};
    int rc = enc_api_strings_to_utf8(env, names, cnt, &conv);
    if (rc == 0) rc = str_check_ctrl_array(names, cnt);
    if (rc == 0) rc = core(env, lp, cnt, indices, cnt > 0 ? conv.strings : nullptr);
    enc_free_converted_strings(env, &conv);
    return rc;
  });
}

int chgcolname(CVRNENVptr handle, VRNLP lp, int cnt, const int* indices, char** names) {
  return chg_list(handle, lp, cnt, indices, names, lp_chgcolname);
}

int chgrowname(CVRNENVptr handle, VRNLP lp, int cnt, const int* indices, char** names) {
  return chg_list(handle, lp, cnt, indices, names, lp_chgrowname);
}

int chgprobname(CVRNENVptr handle, VRNLP lp, const char* name) {
  return api_call(handle, [&](vrnenv* env) {
    if (const int rc = api_check_env(env, lp); rc != 0) return rc;
    if (!lp_is_valid(lp)) return 1009;
    if (name == nullptr) return 1004;
    return with_name_names_change(env, name,
                                  [&](const char* utf8) { return lp_chgprobname(env, lp, utf8); });
  });
}

// NULL takes the objective's name away.
int copyobjname(CVRNENVptr handle, VRNLP lp, const char* name) {
  return api_call(handle, [&](vrnenv* env) {
    if (const int rc = api_check_env(env, lp); rc != 0) return rc;
    if (!lp_is_valid(lp)) return 1009;
    return with_name_names_change(env, name,
                                  [&](const char* utf8) { return lp_copy_objname(env, lp, utf8); });
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, chgname,
                          (CVRNENVptr env, VRNLP lp, int key, int ij, const char* newname_str),
                          chgname, (env, lp, key, ij, newname_str))
VRN_WRAPPERS_ALL_FAMILIES(int, chgcolname,
                          (CVRNENVptr env, VRNLP lp, int cnt, const int* indices, char** newname),
                          chgcolname, (env, lp, cnt, indices, newname))
VRN_WRAPPERS_ALL_FAMILIES(int, chgrowname,
                          (CVRNENVptr env, VRNLP lp, int cnt, const int* indices, char** newname),
                          chgrowname, (env, lp, cnt, indices, newname))
VRN_WRAPPERS_ALL_FAMILIES(int, chgprobname, (CVRNENVptr env, VRNLP lp, const char* probname),
                          chgprobname, (env, lp, probname))
VRN_WRAPPERS_ALL_FAMILIES(int, copyobjname, (CVRNENVptr env, VRNLP lp, const char* objname_str),
                          copyobjname, (env, lp, objname_str))
