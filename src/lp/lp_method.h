// The choice of the LP method: VRN_PARAM_LPMETHOD turned into one concrete
// method before an LP solve, and the size of a concurrent race. The choice
// itself is a pure function of a few facts about the problem and the
// environment (lp_method_decide), so that its rules can be read and tested
// apart from the problem object that supplies them.
//
// Method codes: 0 automatic, 1 primal simplex, 2 dual simplex, 3 network,
// 4 barrier, 5 sifting, 6 concurrent.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// What the automatic choice looks at.
struct LpMethodFacts {
  int32_t lpmethod;          // VRN_PARAM_LPMETHOD
  int allow_concurrent;      // the caller may run the concurrent optimiser
  int32_t threads;           // kind-1 thread count
  int32_t memory_emphasis;   // VRN_PARAM_MEMORYEMPHASIS
  int64_t rows;
  int64_t cols_with_ranges;  // structural columns plus one per ranged row
  int64_t cols;              // structural columns
  int mip_link;              // the problem is the node relaxation of a MIP
  // Advanced-basis test: -1 not run (no advanced start, no basis, or a
  // quadratic objective), 0 the check failed, 1 no infeasible basic
  // variable, 2 an infeasible basic variable.
  int basis_test;
  // Large-relaxation test (only read for a MIP link with 200000 rows and
  // columns): some column has a range above 1e-10 and |objective| above
  // 1e-10.
  int objective_on_free_column;
};

// The method the facts lead to (never 0, and 6 only when allowed).
int lp_method_decide(const LpMethodFacts& facts);

// The method 1..6 into *method. 1009 when the problem (or the problem a
// fixed copy was made from) is not valid; the flush's status. Runs the
// basis test of the body table (which factors the stored basis) when the
// automatic choice reaches it; charges the large-relaxation scan.
int spx_choose_lp_method(vrnenv* env, vrnlp* lp, int allow_concurrent, int* method);

// Threads a concurrent race would take (the calling thread included), and
// in *tasks (optional) the number of racing optimisers. lp may be NULL.
int conc_thread_demand(vrnenv* env, const vrnlp* lp, int* tasks);
// The same from the facts: free threads of the current team, whether a
// problem is given, whether it has quadratic parts, its rows and columns,
// and the barrier's own thread count (internal parameter 3016).
int conc_thread_demand_from(int free_threads, bool with_problem, bool quadratic, int64_t rows,
                            int64_t cols, int32_t barrier_threads, int* tasks);
