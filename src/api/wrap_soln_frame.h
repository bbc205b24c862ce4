// Opening steps shared by the wrappers of the solution, start and basis
// functions, and the macro that defines a wrapper in the three families with
// the family's own spelling of its name at hand (for range messages).
#pragma once

#include "api/api_frame.h"
#include "problem/lp.h"
#include "runtime/check.h"

// Environment and membership, then the problem the call works on: a fixed
// copy answers for the problem it was made from (1009 when that is not
// valid). *work receives that problem.
inline int soln_open_query(vrnenv* env, CVRNLPptr clp, vrnlp** work) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  if (int rc = api_check_env(env, lp)) return rc;
  *work = lp;
  return lp_resolve_orig(lp, work) ? 0 : 1009;
}

// Environment and membership, then the given problem itself: valid (1009)
// and, with single, not a fixed copy (1023).
inline int soln_open_given(vrnenv* env, CVRNLPptr clp, bool single, bool informational_ok) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  int rc = api_check_env(env, lp);
  if (informational_ok && rc == 1804) rc = 0;
  if (rc != 0) return rc;
  if (!lp_is_valid(lp)) return 1009;
  if (single && !lp_is_single(lp)) return 1023;
  return 0;
}

// An index range within [0, count): 1200 after the messages naming fn.
inline int soln_check_range(vrnenv* env, const char* fn, int begin, int end, int count) {
  return api_check_begin_end(env, fn, begin, end, 0, count) ? 0 : 1200;
}

// vrnw_VRN<suffix>, vrnw_VRNS<suffix>, vrnw_VRNL<suffix>, each returning
// impl args with fam naming the exported function in its family's spelling.
#define VRN_SOLN_WRAPPERS(ret, suffix, params, impl, args)               \
  extern "C" ret vrnw_VRN##suffix params {                               \
    [[maybe_unused]] const char* fam = "VRN" #suffix;                    \
    return impl args;                                                    \
  }                                                                      \
  extern "C" ret vrnw_VRNS##suffix params {                              \
    [[maybe_unused]] const char* fam = "VRNS" #suffix;                   \
    return impl args;                                                    \
  }                                                                      \
  extern "C" ret vrnw_VRNL##suffix params {                              \
    [[maybe_unused]] const char* fam = "VRNL" #suffix;                   \
    return impl args;                                                    \
  }
