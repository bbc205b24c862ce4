// Leaving-row pricing of the dual simplex. Each basis position i carries the
// primal infeasibility v_i of its basic variable (negative: infeasible, the
// more negative the worse); the dual state owns at most one of two records:
//   plain     (pricing kind 1, and kind 6 until its switch)  key v_i
//   weighted  (kinds 0, 2, 3, 4, 5, and 6 after the switch)  key s_i / w_i
// with s_i = v_i |v_i| and w_i the dual pricing weight: the steepest-edge
// norm ||rho_i||^2 of row i of the basis inverse (kinds 0, 2, 4, 5), or the
// full norm ||rho_i||^2 + 1 + ||rho_i N||^2 (kind 3). Kinds 2 and 4 update
// the weights exactly, kind 5 by the approximate max-rule, kind 0 chooses
// between the two at run time from sampled costs. Above 200 rows a candidate
// structure over the positions, keyed with the dual state's sparsity
// weights as multipliers, avoids full scans.
//
// v_i in phase 2 from the basic value x and bounds l, u: u - x when x > u
// (u finite), else x - l (l finite), else 0; in phase 1 every finite bound
// reads as 0.
#pragma once

#include <stdint.h>

#include "simplex/spx_records.h"

struct vrnenv;
struct vrnlp;
struct vrnfactor;
struct detclock;

// Plain record: one allocator block with its arrays.
struct vrndualrowprice {
  int32_t stale;           // 1: values are rebuilt before the next choice
  int32_t rows;
  double* values;          // v by position
  int32_t* rejected;       // rows + 1: buffer of the dual state's rejected-position list
  vrnpricecand cand;       // over the positions; multipliers: the dual state's weights
};

// Weighted record: one allocator block with its arrays.
struct vrndualsteep {
  int32_t kind;            // pricing kind at set-up
  int32_t stale;
  int32_t rows;
  double* sq;              // s by position
  int32_t* rejected;       // rows + 1, as in the plain record
  double* weights;         // w by position; weights[0] = -1.0: never computed
  double* tau;             // B^-1 rho_r of the exact update, zero while clean
  int32_t valid;           // the weights belong to the current basis
  int32_t tau_clean;
  vrnpricecand cand;
  int32_t approx;          // 1: approximate (max-rule) update, no tau
  int64_t n1, n2, n3;      // sampled measurements of the exact/approximate choice:
  int64_t w1, w2;          //   entering solves with tau (count, two work totals)
  int64_t w3;              //   rows of the basis inverse (count n2, work)
  int64_t w4, w5;          //   pivot rows and ratio tests (count n3, two totals)
  double ring[3];          // recent cost ratios
  int32_t ring_index;
  int32_t ring_full;
};

// ---- primal infeasibility of a position ----

// v of basis position i in the given dual phase.
double dual_price_infeas(const vrnlp* lp, int32_t i, int phase);
// The weighted record's signed square.
inline double dual_price_signed_square(double v) {
  return v >= 1e75 || v <= -1e75 ? v : v * (v < 0.0 ? -v : v);
}

// ---- choice and incremental update ----

// Leaving position (or -1) and a column phase 1 wants moved (or -1); flags
// per position (non-zero: never chosen), tol the phase's feasibility
// tolerance. env may be NULL (default tick counter).
void dual_price_row_plain(vrnenv* env, vrndualrowprice* rec, vrnlp* lp, const int32_t* flags,
                          double tol, int32_t* row, int32_t* column);
void dual_price_row_weighted(vrnenv* env, vrndualsteep* rec, vrnlp* lp, const int32_t* flags,
                             double tol, int32_t* row, int32_t* column);
// The basic values of the listed positions changed; nothing while stale.
void dual_price_update_plain(vrnenv* env, vrndualrowprice* rec, vrnlp* lp, int32_t count,
                             const int32_t* positions);
void dual_price_update_weighted(vrnenv* env, vrndualsteep* rec, vrnlp* lp, int32_t count,
                                const int32_t* positions);
// The basic values changed as a whole (NULL allowed).
void dual_price_mark_plain_stale(vrndualrowprice* rec);
void dual_price_mark_weighted_stale(vrndualsteep* rec);

// ---- records and norms ----

// The record the dual state's pricing kind uses, the other freed: 0, 1001
// (the row-wise copy released too), or 1257 for a kind outside 0..6.
int dual_price_setup(vrnenv* env, vrnlp* lp);
int dual_price_plain_setup(vrnenv* env, vrnlp* lp);
int dual_price_steep_setup(vrnenv* env, vrnlp* lp);
// As dual_price_steep_setup, keeping the row-wise copy on failure.
int dual_price_steep_setup_soft(vrnenv* env, vrnlp* lp);
void dual_price_plain_free(vrnenv* env, vrnlp* lp);
void dual_price_steep_free(vrnenv* env, vrnlp* lp);
// The weights no longer belong to the basis (NULL allowed).
void dual_norms_invalidate(vrnlp* lp);
// Weights for the current basis unless valid: stored norms of the start
// (use_stored), unit weights, the all-slack forms, or solves with singleton
// rows in closed form. *status (optional): 0, a termination code (weights
// left invalid) or 1001.
void dual_norms_init(vrnenv* env, vrnlp* lp, int* status, int use_stored);
// Full norms into weights (kind 3); termination polled only with status.
void dual_norms_init_full(vrnenv* env, vrnlp* lp, double* weights, int* status);
// Rows came back at the listed positions: their weights are renewed.
void dual_norms_refresh_rows(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* positions);
// ||row k of B^-1||^2 (1e-13 for 0); rho is work of m entries.
double dual_norm_of_row(vrnfactor* f, int32_t k, vrnsvec* rho, detclock* ticks);
// Pricing kind 6 after enough iterations: the weighted record with unit
// weights (kind 4), or on a memory failure the plain record for good (1).
void dual_switch_to_steepest(vrnenv* env, vrnlp* lp);
// Kind 0: the exact or approximate update, from the sampled costs.
void dual_se_choose_update(vrnenv* env, vrnlp* lp);

// ---- weight updates after a basis change ----

// The entering column alpha_q (spike kept for the factor update) and, in the
// same pass where the kind wants it, tau = B^-1 rho_r (or B^-1 t, kind 3).
void dual_price_ftran_entering(vrndualsteep* rec, vrnidxvec* alpha, vrnlp* lp, int32_t entering,
                               const vrnsvec* rho, const vrnidxvec* pivot_row, detclock* ticks);
// The weights after the pivot at position r (called before the header and
// the factor change); tau is computed here when the entering solve did not.
void dual_price_update_weights(vrndualsteep* rec, int32_t entering, const vrnidxvec* alpha,
                               int32_t r, const vrnsvec* rho, const vrnidxvec* pivot_row,
                               vrnlp* lp, detclock* ticks);
// The steepest-edge update of kinds 0, 2, 4, 5 with tau at alpha's support.
void dual_se_weight_update(vrndualsteep* rec, const vrnidxvec* alpha, int32_t r,
                           const vrnsvec* rho, vrnlp* lp, detclock* ticks);
// t = rho_r - N alpha_r of the full-norm update into t (m entries), row-wise
// for long pivot rows (then true), else column-wise.
bool dual_price_full_rhs(double* t, const vrnsvec* rho, const vrnidxvec* pivot_row,
                         const vrnlp* lp, detclock* ticks);
// 1 when this iteration's costs are measured for the kind-0 choice.
int dual_price_sample_due(const vrnlp* lp);
