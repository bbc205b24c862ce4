// Dispatch of the simplex iteration to the factor copy and the pricing
// engines in force. The iteration never calls a copy or an engine directly:
// it goes through these operations, which choose by the factor's two flags
// or by the pricing mode of the state and forward to a table slot.
//
// Factor copies: index 0 A (double values, 64-bit starts), 1 B (double,
// 32-bit), 2 C (extended, 64-bit), 3 D (extended, 32-bit). A copy whose
// slot is empty answers 1811 and is never replaced by another copy.
//
// Pricing engines (tables filled by the pricing code that owns them; a
// test installs doubles): the primal engines partial, devex, steepest edge
// and candidate list, chosen by the primal state's pricing rule; the dual
// records standard and norm, chosen by the dual state's pricing mode. An
// engine exists for a state when its `exists` slot says so; an empty slot
// is an engine that does not exist.
#pragma once

#include <stdint.h>

#include "simplex/simplex.h"

struct vrnfactor;

// ---- factor copies ----

struct vrnspxfactorops {
  void (*ftran)(vrnfactor* f, double* x, const double* b, detclock* ticks);
  int32_t (*ftran_sparse)(vrnfactor* f, vrnidxvec* out, const vrnsvec* in, detclock* ticks);
  int32_t (*ftran_spike)(vrnfactor* f, vrnidxvec* out, const vrnsvec* in, detclock* ticks);
  void (*btran)(vrnfactor* f, double* y, const double* c, detclock* ticks);
  void (*btran_sparse)(vrnfactor* f, vrnsvec* out, const vrnsvec* in, detclock* ticks);
  void (*btran_unit)(vrnfactor* f, vrnsvec* out, int32_t i, detclock* ticks);
  // After a basis change whose header already holds the entering variable
  // at pos (alpha: the entering column's value there): 0, or the status of
  // the update or of the refactorisation it ran.
  int (*update)(vrnenv* env, vrnlp* lp, int32_t pos, int32_t entering, int32_t leaving,
                double alpha);
  // Updates since the last factorisation (0 right after one).
  int32_t (*updates)(const vrnfactor* f);
  // Condition estimate of the factored basis, capped; 0 or a status.
  int (*condition)(vrnenv* env, vrnlp* lp, double* estimate, double cap);
};

// The copy index of a record by its flags.
int spx_factor_copy(const vrnfactor* f);
// Replaces the table of a copy (NULL: the built-in one); returns the one in
// force before.
const vrnspxfactorops* spx_factor_ops_install(int copy, const vrnspxfactorops* ops);

// Each returns 0, 1258 when the problem has no factor record, or 1811 when
// the copy in force (or its slot) is not built.
int spx_ftran(vrnlp* lp, double* x, const double* b, detclock* ticks);
int spx_ftran_sparse(vrnlp* lp, vrnidxvec* out, const vrnsvec* in, detclock* ticks);
int spx_ftran_spike(vrnlp* lp, vrnidxvec* out, const vrnsvec* in, detclock* ticks);
int spx_btran(vrnlp* lp, double* y, const double* c, detclock* ticks);
int spx_btran_sparse(vrnlp* lp, vrnsvec* out, const vrnsvec* in, detclock* ticks);
int spx_btran_unit(vrnlp* lp, vrnsvec* out, int32_t i, detclock* ticks);
int spx_factor_update(vrnenv* env, vrnlp* lp, int32_t pos, int32_t entering, int32_t leaving,
                      double alpha);
int spx_factor_updates(const vrnlp* lp, int32_t* count);
int spx_factor_condition(vrnenv* env, vrnlp* lp, double* estimate, double cap);

// ---- primal pricing engines ----

enum vrnprimalengine : int {
  VRN_PRICE_PARTIAL = 0,
  VRN_PRICE_DEVEX = 1,
  VRN_PRICE_STEEP = 2,
  VRN_PRICE_CAND = 3,
};

struct vrnprimalengineops {
  int (*exists)(const vrnlp* lp);
  // Entering candidate for the per-variable flags and tolerance; -1 none.
  int32_t (*choose)(vrnenv* env, vrnlp* lp, const int32_t* flags, double tol);
  // Reduced costs of the listed variables changed (value: of a single one).
  void (*insert)(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* vars, double value);
  void (*reset)(vrnlp* lp);
  void (*compute_dj)(vrnlp* lp, double* dj, double* work, detclock* ticks);
  void (*update_weights)(vrnenv* env, vrnlp* lp, int32_t entering, int32_t leaving,
                         int32_t leave_pos, vrnidxvec* column, vrnsvec* rho, vrnidxvec* pivot_row);
  // Partial engine: the exact reduced cost of its chosen candidate, and its
  // own reduced-cost update after a basis change.
  double (*value)(const vrnlp* lp);
  void (*update)(vrnlp* lp, int32_t entering, int32_t leave_pos, int32_t leaving,
                 vrnsvec* cb_changes, double dual_step, double enter_signed_dj, double* duals,
                 const vrnsvec* rho, detclock* ticks);
};

// ---- dual pricing records ----

enum vrndualrecord : int {
  VRN_DPRICE_STD = 0,
  VRN_DPRICE_NORM = 1,
};

struct vrndualrecordops {
  int (*exists)(const vrnlp* lp);
  void (*choose)(vrnenv* env, vrnlp* lp, int32_t* row, int32_t* second, double tol);
  void (*update_rows)(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows);
  void (*reset)(vrndualstate* ds, int value);
  // Norm record: the entering column with the norms' reference data, and
  // the norm update after a pivot.
  int (*ftran_column)(vrnlp* lp, vrnidxvec* out, int32_t entering, const vrnsvec* rho,
                      const vrnidxvec* pivot_row, detclock* ticks);
  void (*update_norms)(vrnlp* lp, int32_t leave_pos, const vrnsvec* rho, int32_t entering,
                       const vrnidxvec* column, const vrnidxvec* pivot_row, detclock* ticks);
};

// What every dual pricing mode shares: the row-subset preparation before a
// choice, its refresh when no row was found, the infeasibility values of
// changed rows, and the check after a refactorisation inside a basis change.
struct vrndualpricecommon {
  int (*prepare)(vrnenv* env, vrnlp* lp);
  int (*refresh)(vrnenv* env, vrnlp* lp, int* changed, int flag);
  void (*update_infeas)(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* rows);
  int (*post_refactor)(vrnenv* env, vrnlp* lp);
};

struct vrnpricingtables {
  vrnprimalengineops primal[4];
  vrndualrecordops dual[2];
  vrndualpricecommon common;
};

// The built-in tables are filled by the pricing code that owns each part;
// installing NULL restores them. Returns the tables in force before.
void dual_pricing_fill(vrnpricingtables* t);
void primal_pricing_fill(vrnpricingtables* t);
const vrnpricingtables* spx_pricing_install(const vrnpricingtables* tables);
const vrnpricingtables* spx_pricing_tables(void);
// The primal engine the state's rule puts in force (-1 partial, 0 devex
// when it exists else partial, 1 devex, 2 and 3 steepest edge, 4 candidate
// list); -1 for a rule outside -1..4.
int spx_primal_engine_in_force(const vrnlp* lp);
