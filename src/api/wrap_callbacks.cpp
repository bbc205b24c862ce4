// Implementation wrappers of the callback registration functions and of the
// information query of legacy callbacks. They check the environment (and
// the problem where there is one), store or read pointers, and return the
// status without a report: a client registering callbacks gets its answer
// silently.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "params/callback.h"
#include "params/gcb.h"
#include "problem/lp.h"
#include "runtime/check.h"

namespace {

// The client's function types take a const environment; inside they are
// stored in the block slots' own type and handed back unchanged.
vrnlegacycb to_slot(VRNCALLBACKFUNC f) { return reinterpret_cast<vrnlegacycb>(f); }
VRNCALLBACKFUNC from_slot(vrnlegacycb f) { return reinterpret_cast<VRNCALLBACKFUNC>(f); }

template <class Store>
int set_env_callback(VRNENV handle, Store&& store) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    store(env);
    return 0;
  });
}

int get_env_callback(CVRNENVptr handle, int (*core)(vrnenv*, vrnlegacycb*, void**),
                     VRNCALLBACKFUNC* func_p, void** handle_p) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    vrnlegacycb func = nullptr;
    void* user = nullptr;
    core(env, &func, &user);
    if (func_p != nullptr) *func_p = from_slot(func);
    if (handle_p != nullptr) *handle_p = user;
    return 0;
  });
}

// Problem-level registrations go to the problem a fixed copy was made from.
template <class Core>
int on_problem(const vrnenv* handle, const vrnlp* lp, Core&& core) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    vrnlp* target = nullptr;
    if (int status = api_check_env_problem(env, const_cast<vrnlp*>(lp), &target)) return status;
    return core(env, target);
  });
}

int setlp(VRNENV h, VRNCALLBACKFUNC f, void* u) {
  return set_env_callback(h, [&](vrnenv* env) { cb_set_lpcallback(env, to_slot(f), u); });
}
int setnet(VRNENV h, VRNCALLBACKFUNC f, void* u) {
  return set_env_callback(h, [&](vrnenv* env) { cb_set_netcallback(env, to_slot(f), u); });
}
int settuning(VRNENV h, VRNCALLBACKFUNC f, void* u) {
  return set_env_callback(h, [&](vrnenv* env) { cb_set_tuningcallback(env, to_slot(f), u); });
}
int setmip(VRNENV h, VRNCALLBACKFUNC f, void* u) {
  return set_env_callback(h, [&](vrnenv* env) { cb_set_mipcallback(env, to_slot(f), u); });
}
int setinfo(VRNENV h, VRNCALLBACKFUNC f, void* u) {
  return set_env_callback(h, [&](vrnenv* env) { cb_set_infocallback(env, to_slot(f), u); });
}
int setprof(VRNENV h, VRNPROFCALLBACKFUNC f, void* u) {
  return set_env_callback(
      h, [&](vrnenv* env) { cb_set_profcallback(env, reinterpret_cast<vrnprofcb>(f), u); });
}

int getlp(CVRNENVptr h, VRNCALLBACKFUNC* f, void** u) {
  return get_env_callback(h, cb_get_lpcallback, f, u);
}
int getnet(CVRNENVptr h, VRNCALLBACKFUNC* f, void** u) {
  return get_env_callback(h, cb_get_netcallback, f, u);
}
int gettuning(CVRNENVptr h, VRNCALLBACKFUNC* f, void** u) {
  return get_env_callback(h, cb_get_tuningcallback, f, u);
}
int getmip(CVRNENVptr h, VRNCALLBACKFUNC* f, void** u) {
  return get_env_callback(h, cb_get_mipcallback, f, u);
}
int getinfo(CVRNENVptr h, VRNCALLBACKFUNC* f, void** u) {
  return get_env_callback(h, cb_get_infocallback, f, u);
}

int gsetfunc(VRNENV h, VRNLP lp, VRNLONG mask, VRNCALLBACKFUNCGENERIC f, void* u) {
  return on_problem(h, lp, [&](vrnenv* env, vrnlp* target) {
    return gcb_setfunc(env, target, mask, reinterpret_cast<vrngenericfn>(f), u);
  });
}
int ggetfunc(CVRNENVptr h, CVRNLPptr lp, VRNLONG* mask_p, VRNCALLBACKFUNCGENERIC* f_p,
             void** u_p) {
  return on_problem(h, lp, [&](vrnenv* env, vrnlp* target) {
    int64_t mask = 0;
    vrngenericfn f = nullptr;
    void* u = nullptr;
    gcb_getfunc(env, target, &mask, &f, &u);
    if (mask_p != nullptr) *mask_p = mask;
    if (f_p != nullptr) *f_p = reinterpret_cast<VRNCALLBACKFUNCGENERIC>(f);
    if (u_p != nullptr) *u_p = u;
    return 0;
  });
}
int masetfunc(VRNENV h, VRNLP lp, VRNMODELASSTCALLBACKFUNC f, void* u) {
  return on_problem(h, lp, [&](vrnenv* env, vrnlp* target) {
    return gcb_modelasst_setfunc(env, target, f, u);
  });
}
int magetfunc(CVRNENVptr h, CVRNLPptr lp, VRNMODELASSTCALLBACKFUNC* f_p, void** u_p) {
  return on_problem(h, lp, [&](vrnenv* env, vrnlp* target) {
    return gcb_modelasst_getfunc(env, target, f_p, u_p);
  });
}

// The environment checks are the core's: which problem to check depends on
// the optimiser that called.
int getcallbackinfo(CVRNENVptr h, void* cbdata, int wherefrom, int which, void* result) {
  return api_call_quiet(h, [&](vrnenv* env) {
    return cb_getcallbackinfo(env, cbdata, wherefrom, which, result);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, setlpcallbackfunc, (VRNENV e, VRNCALLBACKFUNC f, void* u), setlp,
                          (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, setnetcallbackfunc, (VRNENV e, VRNCALLBACKFUNC f, void* u), setnet,
                          (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, settuningcallbackfunc, (VRNENV e, VRNCALLBACKFUNC f, void* u),
                          settuning, (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, setmipcallbackfunc, (VRNENV e, VRNCALLBACKFUNC f, void* u), setmip,
                          (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, setinfocallbackfunc, (VRNENV e, VRNCALLBACKFUNC f, void* u),
                          setinfo, (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, setprofcallbackfunc, (VRNENV e, VRNPROFCALLBACKFUNC f, void* u),
                          setprof, (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, getlpcallbackfunc, (CVRNENVptr e, VRNCALLBACKFUNC* f, void** u),
                          getlp, (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, getnetcallbackfunc, (CVRNENVptr e, VRNCALLBACKFUNC* f, void** u),
                          getnet, (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, gettuningcallbackfunc,
                          (CVRNENVptr e, VRNCALLBACKFUNC* f, void** u), gettuning, (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, getmipcallbackfunc, (CVRNENVptr e, VRNCALLBACKFUNC* f, void** u),
                          getmip, (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, getinfocallbackfunc, (CVRNENVptr e, VRNCALLBACKFUNC* f, void** u),
                          getinfo, (e, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, callbacksetfunc,
                          (VRNENV e, VRNLP lp, VRNLONG m, VRNCALLBACKFUNCGENERIC f, void* u),
                          gsetfunc, (e, lp, m, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, callbackgetfunc,
                          (CVRNENVptr e, CVRNLPptr lp, VRNLONG* m, VRNCALLBACKFUNCGENERIC* f,
                           void** u),
                          ggetfunc, (e, lp, m, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, modelasstcallbacksetfunc,
                          (VRNENV e, VRNLP lp, VRNMODELASSTCALLBACKFUNC f, void* u), masetfunc,
                          (e, lp, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, modelasstcallbackgetfunc,
                          (CVRNENVptr e, CVRNLPptr lp, VRNMODELASSTCALLBACKFUNC* f, void** u),
                          magetfunc, (e, lp, f, u))
VRN_WRAPPERS_ALL_FAMILIES(int, getcallbackinfo,
                          (CVRNENVptr e, void* d, int w, int which, void* r), getcallbackinfo,
                          (e, d, w, which, r))
