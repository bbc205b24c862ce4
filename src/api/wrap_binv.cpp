// Implementation wrappers of the advanced basis functions: rows and columns
// of the basis inverse and the tableau, solves, the header, pricing weights,
// ratio tests, single pivots and phase 2. Each works on the problem a fixed
// copy was made from. Arrays the functions fill are refused when NULL unless
// the function treats them as optional.
#include "api/api_solve.h"
#include "api/gen/wrappers.h"
#include "api/wrap_soln_frame.h"
#include "opt/optentry.h"
#include "runtime/mem.h"
#include "simplex/binv.h"

namespace {

// The pivoting steps' illegal-pivot status, answered as 1267.
constexpr int kIllegalPivot = 9003;

int illegal_pivot_as_1267(int rc) { return rc == kIllegalPivot ? 1267 : rc; }

int binvacol(CVRNENVptr handle, CVRNLPptr lp, int j, double* x, const char* fn) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (x == nullptr) return 1004;
    return binv_acol(env, work, j, x, fn);
  });
}

using PositionCore = int (*)(vrnenv*, vrnlp*, int32_t, double*);

// A basis position in [0, rows), checked with the caller's own name.
int by_position(CVRNENVptr handle, CVRNLPptr lp, int pos, double* out, const char* fn,
                PositionCore core) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (int rc = soln_check_range(env, fn, pos, pos, lp_num_rows(work))) return rc;
    if (out == nullptr) return 1004;
    return core(env, work, pos, out);
  });
}

int solve(CVRNENVptr handle, CVRNLPptr lp, double* v, int (*core)(vrnenv*, vrnlp*, double*)) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (v == nullptr) return 1004;
    return core(env, work, v);
  });
}

int getbhead(CVRNENVptr handle, CVRNLPptr lp, int* head, double* x) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return binv_get_bhead(env, work, head, x);
  });
}

int getijdiv(CVRNENVptr handle, CVRNLPptr lp, int* idiv, int* jdiv) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return lp_get_ijdiv(env, work, idiv, jdiv);
  });
}

int getijrow(CVRNENVptr handle, CVRNLPptr lp, int i, int j, int* row) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return binv_get_ijrow(env, work, i, j, row);
  });
}

// The int and S families pass their begins through a 64-bit copy of all
// count + 1 entries; the L family passes its own.
template <class Nnz>
int getweight(CVRNENVptr handle, CVRNLPptr lp, int count, const Nnz* beg, const int* ind,
              const double* val, double* weight, int indicator) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (int rc = lp_flush_pending(env, work)) return rc;
    if (count < 0) return 1003;
    if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
      return binv_get_weight(env, work, count, reinterpret_cast<const int64_t*>(beg), ind, val,
                             weight, indicator);
    } else {
      int64_t* wide = nullptr;
      if (beg != nullptr) {
        if (int rc = api_widen_int_array(env, &wide, beg, int64_t{count} + 1)) return rc;
      }
      const int rc = binv_get_weight(env, work, count, wide, ind, val, weight, indicator);
      api_free_widened_array(env, &wide);
      return rc;
    }
  });
}

// What both ratio tests need: a continuous LP with a factor, a list and a
// count that is not negative.
int ratio_open(vrnenv* env, CVRNLPptr lp, const int* list, int count, vrnlp** work) {
  if (int rc = soln_open_query(env, lp, work)) return rc;
  if (int rc = lp_flush_pending(env, *work)) return rc;
  if (lp_is_mip(*work)) return 1017;
  if (lp_is_qp(*work)) return 1018;
  if (lp_is_qcp(*work)) return 1031;
  if (!lp_has_factor(*work)) return 1258;
  if (list == nullptr) return 1004;
  if (count < 0) return 1003;
  return 0;
}

int dratio(CVRNENVptr handle, VRNLP lp, int* list, int count, double* downratio,
           double* upratio, int* downenter, int* upenter, int* downstatus, int* upstatus) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    int rc = ratio_open(env, lp, list, count, &work);
    if (rc == 0) {
      rc = spx_dratio(env, work, list, count, downratio, upratio, downenter, upenter, downstatus,
                      upstatus);
    }
    return illegal_pivot_as_1267(rc);
  });
}

int pratio(CVRNENVptr handle, VRNLP lp, int* list, int count, double* downratio, double* upratio,
           int* downleave, int* upleave, int* downleavestat, int* upleavestat, int* downstatus,
           int* upstatus) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    int rc = ratio_open(env, lp, list, count, &work);
    if (rc == 0) {
      rc = spx_pratio(env, work, list, count, downratio, upratio, downleave, upleave,
                      downleavestat, upleavestat, downstatus, upstatus);
    }
    return illegal_pivot_as_1267(rc);
  });
}

int pivot(CVRNENVptr handle, VRNLP lp, int enter, int leave, int leavestat) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return spx_pivot(env, work, enter, leave, leavestat);
  });
}

int setphase2(CVRNENVptr handle, VRNLP lp) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    return illegal_pivot_as_1267(spx_setphase2(env, work));
  });
}

using ListEntry = int (*)(vrnenv*, vrnlp*, const int32_t*, int32_t);

// The pivoting lists run an optimisation body: the non-default parameters
// are listed when no optimisation runs in the environment, the modelling
// checks surround the entry routine, and inconsistent callbacks stop the
// call first. The list itself is checked by the core, which prints a bad
// index with its value.
int pivot_list(CVRNENVptr handle, VRNLP lp, const int* list, int count, ListEntry entry) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (lp_is_mip(work)) return 1017;
    if (lp_is_qp(work)) return 1018;
    if (lp_is_qcp(work)) return 1031;
    return api_solve(env, work, [&] { return entry(env, work, list, count); });
  });
}

}  // namespace

VRN_SOLN_WRAPPERS(int, pivotin, (CVRNENVptr env, VRNLP lp, const int* rlist, int rlen),
                  pivot_list, (env, lp, rlist, rlen, optentry_pivotin))
VRN_SOLN_WRAPPERS(int, pivotout, (CVRNENVptr env, VRNLP lp, const int* clist, int clen),
                  pivot_list, (env, lp, clist, clen, optentry_pivotout))
VRN_SOLN_WRAPPERS(int, binvacol, (CVRNENVptr env, CVRNLPptr lp, int j, double* x), binvacol,
                  (env, lp, j, x, fam))
VRN_SOLN_WRAPPERS(int, binvarow, (CVRNENVptr env, CVRNLPptr lp, int i, double* z), by_position,
                  (env, lp, i, z, fam, binv_arow))
VRN_SOLN_WRAPPERS(int, binvcol, (CVRNENVptr env, CVRNLPptr lp, int j, double* x), by_position,
                  (env, lp, j, x, fam, binv_col))
VRN_SOLN_WRAPPERS(int, binvrow, (CVRNENVptr env, CVRNLPptr lp, int i, double* y), by_position,
                  (env, lp, i, y, fam, binv_row))
VRN_SOLN_WRAPPERS(int, btran, (CVRNENVptr env, CVRNLPptr lp, double* y), solve,
                  (env, lp, y, binv_btran))
VRN_SOLN_WRAPPERS(int, ftran, (CVRNENVptr env, CVRNLPptr lp, double* x), solve,
                  (env, lp, x, binv_ftran))
VRN_SOLN_WRAPPERS(int, getbhead, (CVRNENVptr env, CVRNLPptr lp, int* head, double* x), getbhead,
                  (env, lp, head, x))
VRN_SOLN_WRAPPERS(int, getijdiv, (CVRNENVptr env, CVRNLPptr lp, int* idiv_p, int* jdiv_p),
                  getijdiv, (env, lp, idiv_p, jdiv_p))
VRN_SOLN_WRAPPERS(int, getijrow, (CVRNENVptr env, CVRNLPptr lp, int i, int j, int* row_p),
                  getijrow, (env, lp, i, j, row_p))
VRN_SOLN_WRAPPERS(int, dratio,
                  (CVRNENVptr env, VRNLP lp, int* indices, int cnt, double* downratio,
                   double* upratio, int* downenter, int* upenter, int* downstatus,
                   int* upstatus),
                  dratio,
                  (env, lp, indices, cnt, downratio, upratio, downenter, upenter, downstatus,
                   upstatus))
VRN_SOLN_WRAPPERS(int, pratio,
                  (CVRNENVptr env, VRNLP lp, int* indices, int cnt, double* downratio,
                   double* upratio, int* downleave, int* upleave, int* downleavestatus,
                   int* upleavestatus, int* downstatus, int* upstatus),
                  pratio,
                  (env, lp, indices, cnt, downratio, upratio, downleave, upleave,
                   downleavestatus, upleavestatus, downstatus, upstatus))
VRN_SOLN_WRAPPERS(int, pivot, (CVRNENVptr env, VRNLP lp, int jenter, int jleave, int leavestat),
                  pivot, (env, lp, jenter, jleave, leavestat))
VRN_SOLN_WRAPPERS(int, setphase2, (CVRNENVptr env, VRNLP lp), setphase2, (env, lp))

#define VRN_GETWEIGHT_WRAPPER(family, Nnz)                                                   \
  extern "C" int vrnw_##family##getweight(CVRNENVptr env, CVRNLPptr lp, int rcnt,            \
                                          const Nnz* rmatbeg, const int* rmatind,            \
                                          const double* rmatval, double* weight,             \
                                          int dpriind) {                                     \
    return getweight<Nnz>(env, lp, rcnt, rmatbeg, rmatind, rmatval, weight, dpriind);        \
  }
VRN_GETWEIGHT_WRAPPER(VRN, int)
VRN_GETWEIGHT_WRAPPER(VRNS, int)
VRN_GETWEIGHT_WRAPPER(VRNL, long long)
