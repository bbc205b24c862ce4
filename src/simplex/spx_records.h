// Records of the simplex kit, the two simplex states that carry them and the
// pricing records of the primal side. The states hang on the problem
// (lp->primal, lp->dual) and own everything below them; each array is a
// separate allocator block (NULL when absent), so that a state built field by
// field, as the tests build it, frees like one made by its constructor. The
// problem object frees a state through spx_free_primal_state /
// spx_free_dual_state (problem/lp_parts.h).
//
// Sizes: m rows; n = the structural and range columns (icols); N = n plus
// the slack columns (slack_end). Artificial columns (slack_end and above)
// have no entry in the per-variable arrays: once they leave the basis they
// are never priced again.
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

// Steepest-edge record of the primal pricing (rules 2 and 3): one block
// holding the header and every array.
struct vrnsteepedge {
  int64_t counter;           // 0 at set-up; the primal iteration's
  int32_t last;              // -1 at set-up; the primal iteration's
  int32_t free_count;        // entries of free_list
  int32_t* free_list;        // N + 1: nonbasic variables with status 3, increasing at set-up
  int32_t* area;             // 36 ints of the primal iteration
  double* cost;              // N signed costs: the cost vector of pi and d
  double* norms;             // N weights 1 + ||B^-1 a_j||^2, within [0, 1e8]
  double* keys;              // N pricing values sign(d) d^2 / w (1e37 basic or flagged)
  vrnsvec row_vec;           // over m
  vrnidxvec pivot_row;       // over N
  int32_t* marks;            // N, zero between uses
  vrnidxvec ftran_col;       // over max(N, m): B^-1 a_j of one variable
  double* tau;               // max(N, m) work of the weight update
  vrnpricecand cand;         // over N; owner: the primal state's weights
  int32_t rescan;            // 1: every key is recomputed before the next choice
  int32_t* ref_flags;        // N + m, own block, rule 3 only: framework flag per variable
  int32_t* ref_rows;         // inside ref_flags' block: framework flag per basis position
};

// Dual norm record of the dual pricing.
struct vrnnormrec {
  int32_t flag;              // validity word: the norms belong to the current basis
  int32_t initialised;       // the norms were initialised in this run
  double* norms;             // one per row, or NULL
};

// Partial pricing (rules 0 and -1): the columns in S sections, one section
// priced per choice. One block holding the header and the arrays.
struct vrnprimalpartial {
  int32_t state;             // 0 at set-up
  int32_t sections;          // S
  int32_t sections_left;     // reset to S whenever the phase is decided
  int32_t section_size;      // n / S, at least 1
  int32_t counters[2];       // 0, 0
  int32_t area[36];          // lent to the primal state as its list buffer
  double* colcost;           // n: s c_j in phase 2, 0 in phase 1
  int32_t groups;            // g = S + N / section size + 2
  int32_t* group_first;      // g ints
  uint8_t* group_flag;       // g bytes
  int32_t* group_count;      // g ints
  double* group_value;       // g doubles
  int64_t counter;           // 0
  const vrnpriceweights* owner;  // the primal state's weights
  int32_t flag;              // 1
  double last_value;         // oriented reduced cost of the last choice
};

// Full pricing (rule 4) and devex (rule 1): a candidate list over all
// variables. Devex keeps its reference weights beside the signed costs.
struct vrnprimalfull {
  int32_t state;             // 0 at set-up
  int32_t marker;            // -1 at set-up
  int32_t free_count;        // entries of free_list
  int32_t* free_list;        // N + 1: nonbasic variables with status 3, increasing at set-up
  int32_t area[36];          // lent to the primal state as its list buffer
  double* cost;              // N signed costs
  double* ref_weights;       // N devex reference weights (devex only)
  double* keys;              // N pricing values (devex only)
  vrnsvec row_vec;           // over m
  vrnidxvec var_vec;         // over N
  vrnpricecand cand;         // over N; owner: the primal state's weights
  int32_t flag;              // devex: 1 after every set-up
};
struct vrnprimaldevex : vrnprimalfull {};

struct vrnratiotest;         // ratio-test workspace (the ratio tests' own record)
struct vrndualrowprice;      // leaving-row records of the dual pricing
struct vrndualsteep;

struct vrnprimalstate {
  int32_t phase;             // 0 undecided; 1 phase 1 (costs -1, 0, +1), 2 phase 2
  int32_t in_dual;           // 1 while the dual driver runs the primal-type loop
  int32_t pricing;           // the caller's pricing code -1 .. 4
  int32_t rejected;          // candidates flagged 33
  int32_t changes;           // 0 whenever the solve reopens or the phase is to be decided
  int32_t refresh_mark;      // 2100000000: pi and d recomputed before the next pricing
  vrnperturb perturb;
  double tol_feas;
  double tol_feas_sec1;
  double tol_feas_sec2;
  double tol_opt;
  double tol_p1_opt;         // phase-1 optimality tolerance, 1e-7
  int32_t p1_tol_set;        // 1 after the first adaptation of tol_p1_opt
  vrnprogress progress;
  double* lb;                // n working lower bounds
  double* ub;                // n working upper bounds
  double* rhs;               // m working right-hand sides
  vrnsvec row_vec;           // over m
  vrnsvec p1_changes;        // over m: phase-1 basic-cost changes of the last step
  vrnsvec p1_rho;            // over m: those changes solved with B^T
  vrnidxvec p1_row;          // over N: their row, added to the reduced costs
  vrnprimalpartial* partial; // the four pricing records, each NULL until set up
  vrnprimalfull* full;
  vrnprimaldevex* devex;
  vrnsteepedge* steep;
  int32_t list_len;          // candidates tried per iteration (the work record's count)
  int32_t* list_buf;         // rejected-candidate list: the active record's area, lent
  vrnratiotest* ratio;       // primal ratio-test workspace, NULL until built
  vrnpriceweights weights;   // N weights
  int32_t auto_pricing;      // VRN_PARAM_PPRIIND at creation; sampling only while 0
  int64_t row_samples;       // pivot-row sample: count, work and row entries
  double row_work;
  double row_nnz;
  int64_t ftran_samples;     // FTRAN sample: count and work
  double ftran_work;
  int64_t btran_samples;     // BTRAN sample: count and two work sums
  double btran_work_a;
  double btran_work_b;
  int32_t switch_off;        // 1 after a memory failure of an automatic switch
  int32_t residual_adjusted; // first adjustment of spx_dual_residual_tol made
  // The iteration loop's: tolerance adaptations made in each phase (after
  // the third, one that moves a tolerance by at most 1e-10 loosens it
  // instead), and the iteration count of the last fall-back from phase 2.
  int32_t p1_adjust;
  int32_t p2_adjust;
  int64_t fallback_iter;
  int32_t polished;          // 1 after the optimum was pursued with the finer tolerance
};

struct vrndualstate {
  int32_t phase;             // 0 undecided; 1 dual phase 1 (box problem), 2 phase 2
  int32_t cleanup;           // 1 while serving the dual-type pass of the primal driver
  int32_t pricing;           // pricing kind 0 .. 6
  int32_t rejected;          // basis positions flagged 33
  int32_t changes;           // changes since the phase was decided
  int32_t phase_mark;        // 2100000000: x_B is recomputed once, then 0
  int32_t* posflag;          // m: 33 rejected as leaving row, 32 fixed by a repair
  double tol_feas;           // primal feasibility of the leaving row in phase 2
  double tol_p1_feas;        // leaving-row feasibility in phase 1, 1e-7
  double tol_opt;            // dual feasibility
  double tol_opt_sec1;
  double tol_opt_sec2;
  double p1_entry_tol;       // tightened on every fall-back to phase 1
  double p1_threshold;       // d below minus this puts a variable at its box's far end
  int32_t keep_costs;        // the working costs are not reloaded from the objective
  int32_t polished;          // 1 after the optimum was pursued with the finer tolerance
  int64_t last_solve_mark;   // the work record's log mark at the last FTRAN of x_B; -1
  int32_t* rejected_list;    // positions rejected in the current update; lent
  int32_t rejected_room;     // entries the lent list holds
  vrnratiotest* ratio;       // dual ratio-test workspace for N, NULL until built
  int64_t sort_limit;        // the sorted ratio test runs while the iteration count is below
  int32_t flip_setting;      // internal parameter 1051 (-1 automatic)
  vrnidxvec pivot_row;       // alpha_r over N
  double* cost;              // N working costs (perturbations and shifts applied)
  double* signed_cost;       // N: s c, negated at the upper bound; 1e37 basic or flagged
  double* values;            // N values of the nonbasic variables forming -N x
  int32_t* box_lower;        // N: at the lower end of the phase-1 box
  int32_t* box_upper;        // N: at the upper end of the phase-1 box
  int32_t* list;             // max(N, m) marks and lists, zero between uses
  vrnsvec rho;               // rho_r = e_r' B^-1 over m
  vrnsvec flips;             // N: variables flipped by the last ratio test
  vrnsvec rho2;              // over m, for the pricing updates
  vrnidxvec col2;            // over m, for the pricing updates
  vrnperturb perturb;
  vrnprogress progress;
  int32_t norm_reinit;       // 1: unit weights instead of solves at the next norm set-up
  vrnnormrec norm;
  vrnpriceweights weights;   // m weights
  vrnpricecand cand;         // over n: the phase-1 column search
  void* cand_block;          // its arrays
  void* extra;               // dynamic-rows record, one allocator block; NULL until built
  vrndualrowprice* rowprice; // leaving-row records (simplex/dual_price.h), at most one
  vrndualsteep* steep;
  int32_t feas_pass;         // 1 while phase 2 runs on stand-in costs to settle primal feasibility
  double* saved_cost;        // N: the working costs put aside meanwhile, or NULL
  // The direction of the phase-1 problem when phase 1 last ended dual
  // infeasible (N values: x_N of the boxes, x_B through the basis); valid
  // when it is an improving direction within the bounds, a ray once the
  // problem is found feasible.
  double* ray;
  int32_t ray_valid;
  double obj_const;          // the work record's objective constant
  int32_t residual_adjusted; // first adjustment of spx_primal_residual_tol made
};
