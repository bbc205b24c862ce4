// Implementation wrappers of the queries of piecewise-linear constraints:
// their number, one constraint with its breakpoints, the index of a name and
// the name of one constraint. Breakpoints and names follow the size-query
// convention (space 0 asks for the room needed; its 1207 is not printed).
#include <type_traits>

#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_utf8_name.h"
#include "io/encoding.h"
#include "model/gc_pwl.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

// Environment, problem (a fixed copy answers for its source) and the flush
// of pending additions. callback_ok: a call from an informational callback
// (1804) is answered.
int resolve_flushed(vrnenv* env, CVRNLPptr clp, vrnlp** lp, bool callback_ok = false) {
  const int rc = api_check_env_problem(env, const_cast<vrnlp*>(clp), lp);
  if (rc != 0 && !(rc == 1804 && callback_ok)) return rc;
  return lp_flush_pending(env, *lp);
}

int num_pwl(CVRNENVptr handle, CVRNLPptr clp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    vrnlp* lp = nullptr;
    if (int rc = resolve_flushed(env, clp, &lp, true)) return rc;
    n = gc_num_pwl(env, lp);
    return 0;
  });
}

int get_pwl(CVRNENVptr handle, CVRNLPptr clp, int index, int* rescol, int* argcol,
            double* preslope, double* postslope, int* nbreaks, double* x, double* y, int space,
            int* surplus_p) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* wenv = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnlp* lp = nullptr;
    if (int rc = resolve_flushed(wenv, clp, &lp)) return rc;
    if (surplus_p == nullptr) return 1004;
    // Breakpoints are never written through a missing array.
    if (space > 0 && (x == nullptr || y == nullptr)) return 1004;
    return gc_get_pwl(wenv, lp, index, rescol, argcol, preslope, postslope, nbreaks, x, y, space,
                      surplus_p);
  });
  return api_finish_sized(wenv, status, space);
}

int get_pwlindex(CVRNENVptr handle, CVRNLPptr clp, const char* name, int* index_p) {
  vrnenv* wenv = api_working_env(handle);
  int status = api_guarded([&] {
    vrnlp* lp = nullptr;
    if (int rc = api_check_env_problem(wenv, const_cast<vrnlp*>(clp), &lp)) return rc;
    if (int rc = lp_check_mip(lp)) return rc;
    if (int rc = lp_flush_pending(wenv, lp)) return rc;
    if (name == nullptr || index_p == nullptr) return 1004;
    return api_with_utf8_name(
        wenv, name, [&](const char* utf8) { return gc_get_pwlindex(wenv, lp, utf8, index_p); });
  });
  // A name that is not there is an answer, not a fault.
  if (status == 1210) return status;
  if (status != 0) err_report_status(wenv, &status);
  return status;
}

template <class Size>
int get_pwlname(CVRNENVptr handle, CVRNLPptr clp, char* buf, Size space, Size* surplus_p,
                int which) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* wenv = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnlp* lp = nullptr;
    if (int rc = resolve_flushed(wenv, clp, &lp)) return rc;
    // Room for the name in UTF-8: 4 bytes per interface byte and 40 more.
    const int64_t internal = space > 0 && buf != nullptr ? 4 * int64_t{space} + 40 : 0;
    char* text = nullptr;
    if (internal > 0) {
      text = static_cast<char*>(mem_malloc(wenv->allocator, static_cast<size_t>(internal)));
      if (text == nullptr) return 1001;
    }
    int64_t internal_surplus = 0;
    int rc = gc_get_pwlname(wenv, lp, text, internal, &internal_surplus, which);
    if (rc == 0 || rc == 1207) {
      int64_t surplus = 0;
      rc = enc_utf8_to_api_buffer(wenv, buf, space, &surplus, rc == 0 ? text : nullptr, internal,
                                  internal_surplus);
      if ((rc == 0 || rc == 1207) && surplus_p != nullptr) {
        if constexpr (std::is_same_v<Size, int>) {
          if (int nr = api_narrow_checked(surplus, surplus_p)) rc = nr;
        } else {
          *surplus_p = surplus;
        }
      }
    }
    mem_free_null(wenv->allocator, &text);
    return rc;
  });
  return api_finish_sized(wenv, status, space);
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, getnumpwl, (CVRNENVptr env, CVRNLPptr lp), num_pwl, (env, lp))
VRN_WRAPPERS_ALL_FAMILIES(int, getpwl,
                          (CVRNENVptr env, CVRNLPptr lp, int index, int* rescol, int* argcol,
                           double* preslope, double* postslope, int* nbreaks, double* x,
                           double* y, int space, int* surplus_p),
                          get_pwl,
                          (env, lp, index, rescol, argcol, preslope, postslope, nbreaks, x, y,
                           space, surplus_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getpwlindex,
                          (CVRNENVptr env, CVRNLPptr lp, const char* name, int* index_p),
                          get_pwlindex, (env, lp, name, index_p))
extern "C" int vrnw_VRNgetpwlname(CVRNENVptr env, CVRNLPptr lp, char* buf, int space,
                                  int* surplus_p, int which) {
  return get_pwlname(env, lp, buf, space, surplus_p, which);
}
extern "C" int vrnw_VRNSgetpwlname(CVRNENVptr env, CVRNLPptr lp, char* buf, long long space,
                                   long long* surplus_p, int which) {
  return get_pwlname(env, lp, buf, space, surplus_p, which);
}
extern "C" int vrnw_VRNLgetpwlname(CVRNENVptr env, CVRNLPptr lp, char* buf, long long space,
                                   long long* surplus_p, int which) {
  return get_pwlname(env, lp, buf, space, surplus_p, which);
}
