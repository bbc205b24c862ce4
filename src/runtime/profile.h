// Where simplex time goes, for the benchmarks: solve counters that are
// always kept, and scoped timers that exist only in a build configured with
// VARNO_PROFILE (the macro VARNO_PROF_SCOPE is empty otherwise).
//
// Both live in thread-local storage of the thread that solves: the solves
// of the basis factor see no environment, and one thread runs one simplex.
//
// The counters stay on in every build: each costs one thread-local
// increment per solve or factorisation, against a solve that reads at least
// its right-hand side, and they let the hypersparse routes be checked where
// the timers are compiled out.
#pragma once

#include <stdint.h>

namespace varno {

// Exclusive time categories: a scope charges its time minus that of the
// scopes opened inside it. "Other" is not a scope: it is the wall time of a
// solve minus the categories below.
enum ProfCategory : int {
  kProfNone = 0,      // outside every scope (not reported)
  kProfFactor,        // factorisations of the basis
  kProfFtran,         // solves with B
  kProfBtran,         // solves with B transposed, rows of B^-1
  kProfPivotRow,      // row of B^-1 A from a row of B^-1
  kProfPricing,       // leaving-row choice (dual), entering choice (primal)
  kProfRatio,         // ratio tests with their bound flips
  kProfUpdate,        // basis change: factor update, values, duals, weights
  kProfCategories
};

struct ProfCounters {
  int64_t refactorisations;
  int64_t ftran_calls;
  int64_t ftran_hypersparse;  // calls of which some stage swept by heap
  int64_t btran_calls;
  int64_t btran_hypersparse;
  int32_t hypersparse_seen;   // set by the kernels during the current solve
};

struct ProfTimes {
  int64_t nanoseconds[kProfCategories];
};

extern thread_local constinit ProfCounters prof_counters;

// Zero this thread's counters and times.
void prof_reset();
// This thread's counters and times since the last reset (times all zero
// without VARNO_PROFILE).
ProfCounters prof_read_counters();
ProfTimes prof_read_times();
// True when the timers are compiled in.
bool prof_timers_built();

// Called by a solve kernel when it takes a hypersparse (heap-ordered) route.
inline void prof_mark_hypersparse() { prof_counters.hypersparse_seen = 1; }

// Counts one FTRAN or BTRAN: the kernels' mark is cleared on entry and read
// on exit.
class ProfSolveTally {
 public:
  ProfSolveTally(int64_t* calls, int64_t* hyper) : calls_(calls), hyper_(hyper) {
    prof_counters.hypersparse_seen = 0;
  }
  ~ProfSolveTally() {
    ++*calls_;
    if (prof_counters.hypersparse_seen != 0) ++*hyper_;
  }
  ProfSolveTally(const ProfSolveTally&) = delete;
  ProfSolveTally& operator=(const ProfSolveTally&) = delete;

 private:
  int64_t* calls_;
  int64_t* hyper_;
};

#define VARNO_TALLY_FTRAN()                                                          \
  ::varno::ProfSolveTally varno_prof_tally(&::varno::prof_counters.ftran_calls, \
                                           &::varno::prof_counters.ftran_hypersparse)
#define VARNO_TALLY_BTRAN()                                                          \
  ::varno::ProfSolveTally varno_prof_tally(&::varno::prof_counters.btran_calls, \
                                           &::varno::prof_counters.btran_hypersparse)

#ifdef VARNO_PROFILE
// Charges the time until the end of the enclosing block to a category.
class ProfScope {
 public:
  explicit ProfScope(ProfCategory category);
  ~ProfScope();
  ProfScope(const ProfScope&) = delete;
  ProfScope& operator=(const ProfScope&) = delete;

 private:
  ProfCategory outer_;
};
#define VARNO_PROF_SCOPE(category) ::varno::ProfScope varno_prof_scope(::varno::category)
#else
#define VARNO_PROF_SCOPE(category) static_cast<void>(0)
#endif

}  // namespace varno
