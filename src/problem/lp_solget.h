// Getters of the solution record's counters and of the start record's
// pricing norms, as the interface reads them.
#pragma once

#include <stdint.h>

#include "problem/lp.h"

// Positions of the iteration counters in the solution record's counters.
enum vrnsolcounter : int {
  VRN_SOLCNT_BARRIER = 0,       // barrier iterations
  VRN_SOLCNT_SIFT = 1,          // sifting iterations
  VRN_SOLCNT_SIFT_PHASE1 = 2,   // sifting phase-1 iterations
  VRN_SOLCNT_SIMPLEX = 3,       // simplex iterations
  VRN_SOLCNT_PHASE1 = 4,        // phase-1 iterations
  VRN_SOLCNT_DEGENERATE = 5,    // degenerate simplex pivots
};

// Positions of the crossover counters in the solution record's cross array.
enum vrncrosscounter : int {
  VRN_CROSS_PRIMAL_PUSH = 0,
  VRN_CROSS_PRIMAL_EXCH = 1,
  VRN_CROSS_DUAL_PUSH = 2,
  VRN_CROSS_DUAL_EXCH = 3,
};

// A valid basic solution of a QP (method 1 or 2).
bool lp_qp_has_basic_sol(const vrnlp* lp);

// The simplex (barrier) iteration count; 0 with *status 1009 (not valid),
// 1023 (a fixed copy), the flush's status, or 1217 when the solution is none
// of basic, basic QP, barrier or a valid multi-objective one. status may be
// NULL.
int64_t lp_get_itcnt(vrnenv* env, vrnlp* lp, int* status);
int64_t lp_get_baritcnt(vrnenv* env, vrnlp* lp, int* status);

// Lengths of the primal (dual) superbasic lists: flush, then 1255 without a
// record or with an empty list; 0 on failure.
int lp_get_psbcnt(vrnenv* env, vrnlp* lp, int* status);
int lp_get_dsbcnt(vrnenv* env, vrnlp* lp, int* status);

// Statuses and one dual norm per row in the order of the header the
// statuses define (basic columns, then basic rows as -i-1). Each output may
// be NULL. Flush; 1262 without a basis; 1264 (nothing written) when norms
// are asked and the stored count is not the row count; the statuses are
// copied; 1262 when a basic variable has no stored norm or the basic count
// is not the row count; 1001.
int lp_get_basednorms(vrnenv* env, vrnlp* lp, int32_t* cstat, int32_t* rstat, double* dnorm);

// The stored primal norms: the count (0 first), that many column norms and
// one per row; each output may be NULL. Flush first. A count above the
// columns (left by a deletion) is read as the column count.
int lp_get_pnorms(vrnenv* env, vrnlp* lp, double* cnorm, double* rnorm, int32_t* count);
