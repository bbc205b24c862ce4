// Implementation wrappers of the functions that create and free problem
// objects and read or change their type. None changes width between the
// families.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "io/encoding.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

VRNLP create_prob(CVRNENVptr handle, int* status_p, const char* name) {
  return api_create_call<vrnlp>(handle, status_p, [&](vrnenv* env, vrnlp*& lp) {
    if (int rc = api_check_env(env, nullptr)) return rc;
    if (name == nullptr) return 1004;
    const char* utf8 = nullptr;
    char* to_free = nullptr;
    int rc = enc_api_string_to_utf8(env, name, &utf8, &to_free);
    if (rc == 0) rc = str_check_ctrl(name);
    if (rc == 0) lp = lp_create(env, &rc, utf8);
    mem_free_null(env->allocator, &to_free);
    return rc;
  });
}

int free_prob(CVRNENVptr handle, VRNLP* lp_p) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, nullptr)) return rc;
    if (lp_p == nullptr) return 1004;
    vrnlp* lp = *lp_p;
    if (lp == nullptr) return 0;
    // A stale or foreign handle is refused before anything is touched: the
    // caller's variable keeps its value.
    if (!lp_is_valid(lp)) return 1009;
    if (lp->owner != env_root(env, nullptr)) return 1806;
    lp_free(env, lp_p);
    return 0;
  });
}

int get_probtype(CVRNENVptr handle, CVRNLPptr clp) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  return api_value_call<int>(handle, -1, [&](vrnenv* env, int& type) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_is_valid(lp)) return 1009;
    type = lp->type;
    return 0;
  });
}

int chg_probtype(CVRNENVptr handle, VRNLP lp, int type) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_is_valid(lp)) return 1009;
    return lp_chg_probtype(env, lp, type);
  });
}

int get_objsen(CVRNENVptr handle, CVRNLPptr clp) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& sense) {
    vrnlp* work = nullptr;
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_resolve_orig(lp, &work)) return 1009;
    if (work == nullptr) work = lp;
    sense = work->data->objsen;
    return 0;
  });
}

int complete_lp(CVRNENVptr handle, VRNLP lp) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_is_valid(lp)) return 1009;
    return lp_flush_pending(env, lp);
  });
}

const char* get_statstring(CVRNENVptr handle, int status, char* buffer) {
  (void)handle;  // the texts belong to no environment
  if (buffer == nullptr) return nullptr;
  return stat_string_long(status, buffer);
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(VRNLP, createprob, (CVRNENVptr env, int* status_p, const char* name),
                          create_prob, (env, status_p, name))
VRN_WRAPPERS_ALL_FAMILIES(int, freeprob, (CVRNENVptr env, VRNLP* lp_p), free_prob, (env, lp_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getprobtype, (CVRNENVptr env, CVRNLPptr lp), get_probtype,
                          (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, chgprobtype, (CVRNENVptr env, VRNLP lp, int type), chg_probtype,
                          (env, lp, type))
VRN_WRAPPERS_ALL_FAMILIES(int, getobjsen, (CVRNENVptr env, CVRNLPptr lp), get_objsen, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, completelp, (CVRNENVptr env, VRNLP lp), complete_lp, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(const char*, getstatstring, (CVRNENVptr env, int status, char* buffer),
                          get_statstring, (env, status, buffer))
