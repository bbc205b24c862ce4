// Records of the simplex kit and the two simplex states that carry them.
// The states hang on the problem (lp->primal, lp->dual) and own everything
// below them; each array is a separate allocator block (NULL when absent),
// so that a state built field by field, as the tests build it, frees like
// one made by its constructor. The problem object frees a state through
// spx_free_primal_state / spx_free_dual_state (problem/lp_parts.h).
//
// Tolerances of the states, as the perturbation, shifting and stall code
// move them:
//   primal  tol_feas      feasibility tolerance the stall monitor adapts in phase 1
//           tol_feas_sec1 companion of tol_feas_sec2 (lowered when shifts are removed)
//           tol_feas_sec2 feasibility tolerance of bound shifting and the primal ratio tests
//           tol_opt       optimality tolerance the stall monitor adapts in phase 2
//   dual    tol_feas      primal feasibility tolerance adapted in dual phase 2
//           tol_opt       optimality tolerance adapted in dual phase 1
//           tol_opt_sec1  companion of tol_opt_sec2
//           tol_opt_sec2  dual feasibility tolerance of cost shifting and the dual ratio tests
#pragma once

#include <stdint.h>

#include "runtime/heap.h"
#include "sparse/sparse.h"

// Perturbation and shifting state of one simplex side.
struct vrnperturb {
  int32_t perturbed;         // 1 while a perturbation is in force
  int64_t count;             // perturbations started in this run
  int32_t shifting;          // shifts allowed only while non-zero
  int64_t shifts;            // shifts since the last removal
  int64_t shift_limit;       // shifts allowed only while shifts < shift_limit
  double magnitude;          // size of the perturbation
  double saved_correction;   // objective correction given back on removal
};

// Progress watched by the stall monitor.
struct vrnprogress {
  double ref_obj;            // reference objective (progress means going past it)
  int64_t check_iter;        // iteration count at the last full recomputation
  int64_t ref_iter;          // iteration count when the reference was taken
  int32_t ref_phase;         // phase then (1 or 2; 0 before the first reference)
  int32_t stall_limit;       // iterations without progress tolerated after the reference
  int64_t period;            // iterations between full recomputations
  double rate;               // average objective change per iteration seen
};

// Pricing sparsity weights (one per basis position on the dual side, one per
// working column on the primal side). States:
//   0 enabled, none computed   1 dual weights in force   2 primal weights in force
//   3 disabled (small model, density or fill test)       4 switched off
//   5 trouble seen: dual weights at the next refactorisation, no density test
//   6 dual weights in force through state 5              7 primal weights, trouble seen
struct vrnpriceweights {
  int32_t state;
  int32_t count;             // weights held
  double base;               // additive constant of the formulas; -1.0 at set-up
  double cap;                // limit of the reach estimates (0.2 m)
  double* weights;           // count entries; 1.0 whenever switched off
  double* reach;             // dual: entries the row of the basis inverse reaches
  double* length;            // dual: entries of the position's basic column
};

// The weights put aside around strong branching.
struct vrnpriceweightsave {
  int32_t state;
  double* weights;           // NULL when the state carried none
};

// Candidate list of a pricing choice: a full scan, or an indexed heap of the
// candidates when few items change per choice. Keys are better when smaller;
// only negative keys are candidates.
struct vrnpricecand {
  int32_t n;                 // items 0 .. n-1
  int32_t* pos;              // heap position of each item, -1 when out (caller memory)
  int32_t* list;             // candidate ids, also the heap array (caller memory)
  double* keys;              // key of each item (caller memory)
  double total;              // decayed sum of changed-item counts (+ n per rebuild)
  int64_t calls;             // selections since the last reset, halved with total
  int32_t rebuild;           // 1: the heap is rebuilt before it is used
  int32_t mode;              // 1 full scan, 0 heap, 2 back to full scan at the next update
  vrnheap heap;              // over list, keys and pos; capacity -1, never grows
  const vrnpriceweights* owner;  // supplies the weights; NULL for the bounded criterion
};

struct vrnsteepedge;         // primal steepest-edge record (spx_norms.cpp)

// Dual norm record of the dual pricing.
struct vrnnormrec {
  int32_t flag;              // validity word: the norms belong to the current basis
  int32_t initialised;       // the norms were initialised in this run
  double* norms;             // one per row, or NULL
};

struct vrnratiotest;         // ratio-test workspace (simplex/ratio_ws.h)

struct vrnprimalstate {
  int32_t phase;             // 1 or 2; phase 1 works with the phase-1 costs
  int32_t pricing;           // pricing rule -1 .. 4
  int32_t dj_stale;          // reduced costs need recomputing
  int32_t rejected;          // temporarily rejected variables
  int32_t work_copy;         // int taken from the work record at each pricing set-up
  int32_t* active_area;      // 36-int area of the engine in force, or NULL
  vrnsteepedge* steep;       // steepest-edge record, or NULL
  double* cost;              // own costs, one per working column
  double* lb;                // working bounds, one per matrix-stored column
  double* ub;
  double* rhs;               // working right-hand sides, one per row
  double tol_feas;
  double tol_feas_sec1;
  double tol_feas_sec2;
  double tol_opt;
  vrnperturb perturb;
  vrnprogress progress;
  vrnpriceweights weights;
  int32_t residual_adjusted; // first adjustment of spx_dual_residual_tol made
  vrnratiotest* ratio;       // primal ratio-test workspace, NULL until built
  int32_t iter_mark_low;     // 0 at creation and after the perturbation is removed
  int32_t iter_mark_high;    // 2100000000 likewise
};

struct vrndualstate {
  int32_t phase;             // 1 or 2
  int32_t flag;              // keep-costs flag
  int32_t pricing;           // pricing mode 0 .. 6
  vrnnormrec norm;
  void* extra;               // extra record, one allocator block
  double* cost;              // working costs, one per working column (perturbations applied)
  double* dj;                // reduced-cost copy of the dual pricing, one per working column
  double tol_feas;
  double tol_opt;
  double tol_opt_sec1;
  double tol_opt_sec2;
  double tol_p1_feas;        // phase-1 feasibility tolerance
  vrnperturb perturb;
  vrnprogress progress;
  vrnpriceweights weights;
  vrnpricecand rowcand;      // leaving-row candidates (problems above 200 rows)
  void* rowcand_block;       // its arrays
  vrnsvec rho;               // row of the basis inverse of the last pivot
  double obj_const;          // the work record's objective constant
  int32_t residual_adjusted; // first adjustment of spx_primal_residual_tol made
  int32_t iter_mark_low;
  int32_t iter_mark_high;
  // Phase-1 box of each working variable (both 0 for basic and taken-out
  // ones): at its lower end the reduced cost is at least -tol and may fall,
  // at its upper end it is below -tol.
  int32_t* box_lower;
  int32_t* box_upper;
  // Work of the ratio test and the basis change.
  vrnratiotest* ratio;       // dual ratio-test workspace, NULL until built
  int32_t* posflag;          // m: 33 rejected as leaving row, 32 fixed by a repair
  int32_t rejected;          // basis positions flagged 33
  double* values;            // N values of the nonbasic variables (phase-1 box values)
  int32_t* list;             // max(N, m) marks, zero between uses
  vrnidxvec pivot_row;       // alpha_r over N
  vrnsvec flips;             // N: variables flipped by the last ratio test
  vrnsvec rho2;              // over m: work vector of the updates
  vrnidxvec col2;            // over m: its solve
  vrnpricecand cand;         // over n: the phase-1 column search
};
