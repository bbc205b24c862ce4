// Minimal forms of the derived parts a problem object carries for other
// subsystems (basis factor, simplex states, row-wise copy, presolve
// information, MIP workspace, solution pool, quadratic objective, Benders
// state and the smaller records). Each record holds only the fields the
// problem object reads or resets; each operation below is NULL-safe and clears
// the problem's pointer when it frees. The subsystem that builds a part
// extends its record here and keeps these operations' contracts, so that the
// invalidation table and the destructor need not change.
#pragma once

#include <stdint.h>

#include "problem/lp.h"

// Basis factor (layout: factor/factor_record.h). Every copy of the record
// begins with these fields, so the problem object reads the validity flags
// without knowing the copy.
struct vrnfactorhead {
  int32_t extended;  // 1 in the copies with extended values
  int32_t narrow;    // 1 in the copies with 32-bit starts
  int32_t valid;     // holds a factorisation of the current basis
  int32_t valid_b;   // copy of valid taken by the quadratic simplex
};
inline const vrnfactorhead* factor_head(const vrnfactor* f) {
  return reinterpret_cast<const vrnfactorhead*>(f);
}

struct vrnqpsimplex {
  int32_t phase;
  int32_t method;      // 1 primal, 2 dual
  int32_t candidates;
};

// Row-wise copy of the nonbasic matrix (simplex/rowmat.h). One block holds
// the header and the start, end, index and value arrays; the section table,
// the all-ones mask and the accumulator are blocks of their own.
struct vrnrowmat {
  int32_t valid;       // 1 once built and matching the statuses; 0: rebuilt before use
  int64_t capacity;    // entries index and value hold
  int32_t rows;        // m at allocation
  int32_t sections;    // 0 nonbasic (or plain) form; S >= 1 the full form
  int64_t* section;    // full form: entry K m + r starts row r's section K; S m + r its end
  uint8_t* ones;       // full form: 1 for a row whose every entry is 1
  int64_t* start;      // m: first entry of each row; the row owns up to the next start
  int64_t* end;        // m: one past the last entry in use
  int32_t* index;      // capacity: variable of each entry
  double* value;       // capacity: coefficient; nonbasic form: negated at the upper bound
  long double* acc;    // acc_count extended partial sums while the factor is extended; zero
  int32_t acc_count;   //   between uses
};

struct vrnlinkrec {
  int64_t count;       // links in use; 0 after a reset
  const double* pair_lb;  // bounds pair of the columns (search nodes), or NULL
  const double* pair_ub;
  int32_t fixed_count; // columns fixed in the pair and taken out; -1 while not counted
};

// The presolve information record is in presolve/presolve.h.

struct vrnsolnpool {
  int32_t change_level;  // largest change level noted since the last use
};

struct vrnpoolfilters {
  int32_t count;
  void* array;         // filters, one allocator block
};

struct vrnqmatrix;

struct vrnqdata {
  vrnqmatrix* qmat;    // the matrix Q (qp/qobj.h); owned
  vrnlp* sub;          // sub-problem; owned, listed in the environment
  void* workspaces;    // factor and barrier workspaces, one block
  int32_t sub_flag;
};

struct vrnbenders {
  int32_t flags;       // 0: fresh
};

struct vrnconflictwork {
  void* arrays[4];
};

struct vrnrowchg {
  int64_t count[2];
  void* array;
};

// Basis factor of any copy (factor/factor_dispatch.cpp).
void factor_free(vrnenv* env, vrnlp* lp);
void factor_invalidate(vrnlp* lp);

// The simplex states: records and these operations in simplex/spx_records.h
// and simplex/spx_state.cpp.
void spx_free_primal_state(vrnenv* env, vrnlp* lp);
void spx_free_dual_state(vrnenv* env, vrnlp* lp);
void dual_state_clear_flag(vrnlp* lp);
void dual_state_clear_norm_flag(vrnlp* lp);
void dual_state_free_extra(vrnenv* env, vrnlp* lp);
void qp_free_simplex_state(vrnenv* env, vrnlp* lp);
void spx_rowchg_reset(vrnenv* env, vrnlp* lp);

// Row-wise copy (simplex/rowmat_build.cpp): invalid (rebuilt on next use,
// storage kept), invalid with the link record's fixed count forgotten, freed.
void rowmat_invalidate(vrnenv* env, vrnlp* lp);
void rowmat_invalidate_and_links(vrnenv* env, vrnlp* lp);
void rowmat_free(vrnenv* env, vrnlp* lp);
// Hidden rows of the model data (simplex/hidden_rows.cpp): the record freed;
// the work block dropped (the dimensions it was sized for may change).
void hidden_rows_free(vrnenv* env, vrnlp* lp);
void hidden_rows_drop_work(vrnenv* env, vrnlp* lp);
void hidden_rows_scale(vrnlp* lp, detclock* ticks);
void hidden_rows_unscale(vrnlp* lp, detclock* ticks);
void lp_free_linkrec(vrnenv* env, vrnlp* lp);

// Frees the presolve information unless it is marked kept (presolve/presolve_free.cpp).
void presolve_free(vrnenv* env, vrnlp* lp);
void presolve_free_attached_records(vrnenv* env, vrnlp* lp);

void lp_free_barrier_work(vrnenv* env, vrnlp* lp);
void lp_free_sifting(vrnenv* env, vrnlp* lp);
void lp_free_multiobj_work(vrnenv* env, vrnlp* lp);
void lp_free_objscale(vrnenv* env, vrnlp* lp);
void lp_free_locks(vrnenv* env, vrnlp* lp);
void benders_free(vrnenv* env, vrnlp* lp);
void conflict_free(vrnenv* env, vrnlp* lp);
void prodmap_free(vrnenv* env, vrnlp* lp);
void qcp_free_qconstrs(vrnenv* env, vrnlp* lp);
void annot_lists_free(vrnenv* env, vrnlp* lp);
// The objective list of the model data.
void multiobj_free_problem_list(vrnenv* env, vrnlp* lp);

// The MIP workspace and its search context: mip/search/search.h.
void search_context_detach(vrnenv* env, vrnlp* lp);
void mip_workspace_release(vrnenv* env, vrnlp* lp, int flags);
void mip_workspace_free(vrnenv* env, vrnlp* lp);

// Records a change of level 1, 2 or 3 for the solution pool.
void solnpool_note_change(vrnlp* lp, int level);
void solnpool_free(vrnenv* env, vrnlp* lp);
void solnpool_filters_free(vrnenv* env, vrnlp* lp);
void solnpool_filters_clear(vrnenv* env, vrnlp* lp);

void qp_free_q(vrnenv* env, vrnlp* lp);
void qp_free_subproblem(vrnenv* env, vrnlp* lp);
void qp_free_workspaces(vrnenv* env, vrnlp* lp);
// Applies change kind 44 to the sub-problem.
void qp_invalidate_subproblem(vrnenv* env, vrnlp* lp);
void qp_subproblem_clear_flag(vrnlp* lp);
