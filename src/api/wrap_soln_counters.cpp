// Implementation wrappers of the counters kept with a solution: iteration,
// sifting and crossover counts (64-bit; the int family narrows them,
// printing 1810 when a count does not fit) and the superbasic list lengths.
// A counter on a problem whose solution does not carry it prints 1217 and
// returns 0.
#include "api/gen/wrappers.h"
#include "api/wrap_soln_frame.h"
#include "problem/lp_solget.h"
#include "runtime/mem.h"

namespace {

bool basic_or_qp_basic(const vrnlp* lp) { return lp_has_basic_sol(lp) || lp_qp_has_basic_sol(lp); }
bool basic_or_barrier(const vrnlp* lp) { return lp_has_basic_sol(lp) || lp_sol_is_barrier(lp); }
bool any_record(const vrnlp* lp) { return lp_has_sol(lp); }

// Where a counter lives and which solutions carry it.
struct CounterRule {
  bool flush;
  bool (*present)(const vrnlp*);
  const int64_t* (*field)(const vrnspxsoln*);
};

template <int Which>
const int64_t* count_field(const vrnspxsoln* s) { return &s->counters[Which]; }
template <int Which>
const int64_t* cross_field(const vrnspxsoln* s) { return &s->cross[Which]; }

constexpr CounterRule kPhase1{true, basic_or_qp_basic, count_field<VRN_SOLCNT_PHASE1>};
constexpr CounterRule kSift{false, any_record, count_field<VRN_SOLCNT_SIFT>};
constexpr CounterRule kSiftPhase1{false, any_record, count_field<VRN_SOLCNT_SIFT_PHASE1>};
constexpr CounterRule kCrossPPush{true, basic_or_barrier, cross_field<VRN_CROSS_PRIMAL_PUSH>};
constexpr CounterRule kCrossPExch{true, basic_or_barrier, cross_field<VRN_CROSS_PRIMAL_EXCH>};
constexpr CounterRule kCrossDPush{true, basic_or_barrier, cross_field<VRN_CROSS_DUAL_PUSH>};
constexpr CounterRule kCrossDExch{true, basic_or_barrier, cross_field<VRN_CROSS_DUAL_EXCH>};

// The int family's counters saturate at the int range after 1810.
template <class Result>
Result narrow_for(CVRNENVptr handle, int64_t value) {
  if constexpr (sizeof(Result) == sizeof(int64_t)) {
    return value;
  } else {
    return api_narrow_count(api_working_env(handle), value);
  }
}

template <class Result>
Result read_counter(CVRNENVptr handle, CVRNLPptr lp, const CounterRule& rule) {
  const int64_t v = api_value_call<int64_t>(handle, 0, [&](vrnenv* env, int64_t& out) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (rule.flush) {
      if (int rc = lp_flush_pending(env, work)) return rc;
    }
    if (!rule.present(work)) return 1217;
    out = *rule.field(work->sol);
    return 0;
  });
  return narrow_for<Result>(handle, v);
}

using CountCore = int64_t (*)(vrnenv*, vrnlp*, int*);

template <class Result>
Result core_counter(CVRNENVptr handle, CVRNLPptr lp, CountCore core) {
  const int64_t v = api_value_call<int64_t>(handle, 0, [&](vrnenv* env, int64_t& out) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    if (int rc = lp_flush_pending(env, work)) return rc;
    int rc = 0;
    out = core(env, work, &rc);
    return rc;
  });
  return narrow_for<Result>(handle, v);
}

using LengthCore = int (*)(vrnenv*, vrnlp*, int*);

int list_length(CVRNENVptr handle, CVRNLPptr lp, LengthCore core) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& out) {
    vrnlp* work = nullptr;
    if (int rc = soln_open_query(env, lp, &work)) return rc;
    int rc = 0;
    out = core(env, work, &rc);
    return rc;
  });
}

}  // namespace

#define VRN_COUNTER_WRAPPERS(suffix, impl, what)                                             \
  extern "C" int vrnw_VRN##suffix(CVRNENVptr env, CVRNLPptr lp) {                           \
    return impl<int>(env, lp, what);                                                        \
  }                                                                                         \
  extern "C" long long vrnw_VRNS##suffix(CVRNENVptr env, CVRNLPptr lp) {                    \
    return impl<long long>(env, lp, what);                                                  \
  }                                                                                         \
  extern "C" long long vrnw_VRNL##suffix(CVRNENVptr env, CVRNLPptr lp) {                    \
    return impl<long long>(env, lp, what);                                                  \
  }

VRN_COUNTER_WRAPPERS(getitcnt, core_counter, lp_get_itcnt)
VRN_COUNTER_WRAPPERS(getbaritcnt, core_counter, lp_get_baritcnt)
VRN_COUNTER_WRAPPERS(getphase1cnt, read_counter, kPhase1)
VRN_COUNTER_WRAPPERS(getsiftitcnt, read_counter, kSift)
VRN_COUNTER_WRAPPERS(getsiftphase1cnt, read_counter, kSiftPhase1)
VRN_COUNTER_WRAPPERS(getcrossppushcnt, read_counter, kCrossPPush)
VRN_COUNTER_WRAPPERS(getcrosspexchcnt, read_counter, kCrossPExch)
VRN_COUNTER_WRAPPERS(getcrossdpushcnt, read_counter, kCrossDPush)
VRN_COUNTER_WRAPPERS(getcrossdexchcnt, read_counter, kCrossDExch)

VRN_SOLN_WRAPPERS(int, getpsbcnt, (CVRNENVptr env, CVRNLPptr lp), list_length,
                  (env, lp, lp_get_psbcnt))
VRN_SOLN_WRAPPERS(int, getdsbcnt, (CVRNENVptr env, CVRNLPptr lp), list_length,
                  (env, lp, lp_get_dsbcnt))
