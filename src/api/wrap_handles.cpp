// Implementation wrappers of the handle functions: a problem or network
// object of this process passed through a byte stream as a 16-byte record.
// Loading accepts only objects of the caller's environment.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "problem/lp_util.h"
#include "runtime/check.h"

namespace {

int load_lp(CVRNENVptr handle, VRNDESERIALIZERptr deser, VRNLP* lp_p) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, nullptr)) return rc;
    if (deser == nullptr || lp_p == nullptr) return 1004;
    return lp_handle_load(env, deser, lp_p);
  });
}

int store_lp(CVRNENVptr handle, VRNSERIALIZERptr ser, CVRNLPptr clp) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, lp)) return rc;
    if (!lp_is_valid(lp)) return 1009;
    if (!lp_is_single(lp)) return 1023;
    if (ser == nullptr) return 1004;
    return lp_handle_store(env, ser, lp);
  });
}

int load_net(CVRNENVptr handle, VRNDESERIALIZERptr deser, VRNNET* net_p) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, nullptr)) return rc;
    if (deser == nullptr || net_p == nullptr) return 1004;
    return net_handle_load(env, deser, net_p);
  });
}

int store_net(CVRNENVptr handle, VRNSERIALIZERptr ser, CVRNNETptr net) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env(env, nullptr)) return rc;
    if (!net_is_attached(env, net)) return 1009;
    if (ser == nullptr) return 1004;
    return net_handle_store(env, ser, net);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, loadLPhandle,
                          (CVRNENVptr env, VRNDESERIALIZERptr deser, VRNLP* lp_p), load_lp,
                          (env, deser, lp_p))
VRN_WRAPPERS_ALL_FAMILIES(int, storeLPhandle, (CVRNENVptr env, VRNSERIALIZERptr ser, CVRNLPptr lp),
                          store_lp, (env, ser, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, loadNEThandle,
                          (CVRNENVptr env, VRNDESERIALIZERptr deser, VRNNET* net_p), load_net,
                          (env, deser, net_p))
VRN_WRAPPERS_ALL_FAMILIES(int, storeNEThandle,
                          (CVRNENVptr env, VRNSERIALIZERptr ser, CVRNNETptr net), store_net,
                          (env, ser, net))
