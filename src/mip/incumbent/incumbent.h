// The incumbent store of a branch-and-cut search: solution records in two
// column spaces, the store with its cutoff lattice, the list of recent
// incumbents, the posted-solution queue, worker clones and their merge, the
// read accessors, the best-bound record, row slacks of a given vector and the
// common-divisor helpers that give the objective step.
//
// Everything inside is in minimisation form (objective sense times the
// user's objective); 1e75 or more means "none" and -1e75 "no bound". The
// search context, the tree, reduced-cost fixing, the pricing-norm record and
// the solution pool belong to later parts of the MIP road; the store reaches
// them only through the seam record below, whose empty entries are the
// store's own absent paths.
//
// Names other parts of the MIP road use for the same operations:
//   incumbent_cutoff_raw   = incumbent_cutoff
//   incumbent_node_index   = incumbent_found_at_node
#pragma once

#include <stdint.h>

#include "params/callback_context.h"
#include "runtime/rwlock.h"

struct vrnenv;
struct vrnlp;
struct vrnsolnpool;
struct vrnsearchcontext;
struct detclock;

constexpr double kIncNone = 1e75;      // no objective, no cutoff
constexpr double kIncNoBound = -1e75;  // no bound known

// ---- Solution records ----

// One integer solution (or only its objective) on its way to the store.
struct vrnmipsol {
  int32_t origin;          // restarts of the search at discovery; -1 empty
  int64_t thread_nodes;    // finder's node count; >= 0 marks a stamped record
  int64_t total_nodes;     // node count of the whole search at discovery
  int64_t thread_counter;  // a further counter of the finder, stored only
  int64_t ticks;           // deterministic ticks at discovery
  int32_t has_values;      // 1 when x holds a vector
  int32_t values_missing;  // 1: the objective is authoritative, the values are not
  int32_t presolved_only;  // 1: values feasible for the presolved problem only
  int32_t kind;            // 1 heuristic or start submission, 0 otherwise
  double objective;        // minimisation form; 1e75 empty
  double* x;               // n values in the search problem's columns; owned
  double* x_original;      // n_original values in the top problem's columns; owned
  int32_t n;               // length of x; -1 exactly when x is absent
  int32_t n_original;      // length of x_original; -1 exactly when absent
  int32_t ncstat;          // column statuses; 0 when none
  int32_t* cstat;          // owned
  int32_t nrstat;          // row statuses; 0 when none
  int32_t* rstat;          // owned
  void* norms;             // compact pricing-norm record; owned; NULL when none
  int32_t source;          // finder's solution-source code; -1 unset
};

// ---- The seam to the search, tree, fixing, norms and pool ----

// Each entry may be NULL: the store then takes its own absent path (nothing
// re-keyed, pruned or fixed, norms NULL, no pool offer). search pointers are
// the store's `search` field.
struct vrnincumbentseam {
  // Estimate refresh after a new incumbent (the context records the objective
  // and recomputes its estimate scales).
  void (*search_note_incumbent)(vrnenv* env, vrnsearchcontext* search, double objective);
  int (*tree_is_empty)(vrnsearchcontext* search);                           // 1: no stored node
  void (*tree_modes)(vrnsearchcontext* search, int* mode, int* secondary);  // selection modes
  void (*tree_rebuild_queue)(vrnenv* env, vrnsearchcontext* search);
  void (*tree_prune_by_cutoff)(vrnenv* env, vrnsearchcontext* search, double cutoff);
  void (*tree_refresh_bound)(vrnenv* env, vrnsearchcontext* search);
  // Reduced-cost fixing of problem's root bounds against cutoff.
  void (*redcost_fix)(vrnenv* env, vrnlp* problem, vrnsearchcontext* search, int use_symmetry,
                      double cutoff);
  void* (*normrec_copy)(vrnenv* env, const void* rec);  // NULL when it cannot
  void (*normrec_free)(vrnenv* env, void** rec);        // frees and clears
  void (*normrec_delete_ranges)(void* rec, int32_t row0, int32_t row1, int32_t col0, int32_t col1,
                                detclock* ticks);
  int (*normrec_load)(vrnenv* env, vrnlp* problem, void** rec);
  // Offers a solution to a pool; the pool's admission status.
  int (*solnpool_add)(vrnenv* env, vrnsolnpool* pool, vrnlp* problem, const double* x, int32_t n,
                      double objective);
};

// The library's table; its entries are filled as the search, the tree,
// fixing and the pool arrive.
const vrnincumbentseam* incumbent_default_seam(void);

// Norm operations of the library's table (NULL safe; absent entries: copy
// gives NULL, free only clears the pointer).
void* incumbent_norms_copy(vrnenv* env, const void* rec);
void incumbent_norms_free(vrnenv* env, void** rec);

// Every operation charges copies to env's current tick counter: two units
// per 8-byte value and one per status.

// A record with the values of an empty record. 1001 (and *out unchanged)
// when memory runs out.
int mipsol_create_empty(vrnenv* env, vrnmipsol** out);
// New record without any uncrush: x allocated with n entries, filled from x
// when given (has_values 1) or left unset; x_original a copy of the given
// n_original values (none for n_original < 0). 0 or 1001; on failure
// nothing is allocated and *out is unchanged.
int mipsol_create_plain(vrnenv* env, vrnlp* problem, int kind, int values_missing,
                        int presolved_only, int32_t n, double objective, const double* x,
                        int32_t n_original, const double* x_original, int source, vrnmipsol** out);
// The original-space vector of x (n values of problem's columns): with an
// origin problem and a vector in its space given, that vector. Problems carry
// no link to a problem they were presolved or derived from yet, so a search
// problem is its own original and nothing is uncrushed. *x_original is reused
// when its length fits, else replaced by a new array of the length.
// 0 or 1001 (*x_original and *n_original then unchanged).
int mipsol_to_original(vrnenv* env, vrnlp* problem, const double* x, int32_t n,
                       vrnlp* origin_problem, const double* origin_x, double** x_original,
                       int32_t* n_original);
// A record with a copy of the n values (has_values 1), the objective, the
// original-space vector (mipsol_to_original), then kind, flags and source.
// 0 or 1001; on failure nothing is allocated and *out is unchanged.
int mipsol_create(vrnenv* env, vrnlp* problem, int kind, int values_missing, int presolved_only,
                  int32_t n, double objective, const double* x, vrnlp* origin_problem,
                  const double* origin_x, int source, vrnmipsol** out);
void mipsol_init(vrnmipsol* sol);  // the empty values; owns nothing afterwards
void mipsol_set_origin(vrnmipsol* sol, int32_t origin, int64_t thread_nodes, int64_t total_nodes,
                       int64_t thread_counter, int64_t ticks);
void mipsol_clear_thread_stamps(vrnmipsol* sol);
// Frees the arrays, basis and norms (has_values 0), then allocates x (n) and
// x_original (n_original) uninitialised. 1001 leaves the record released.
int mipsol_alloc_vectors(vrnenv* env, vrnmipsol* sol, int32_t n, int32_t n_original);
// Copies both status arrays when both counts are positive and both arrays
// given (reusing storage whose count fits), else drops both; the record takes
// ownership of norms (freeing its previous ones). Returns the norms pointer.
// When a status array cannot be allocated both are dropped (counts 0).
void* mipsol_set_basis(vrnenv* env, vrnmipsol* sol, int32_t ncstat, const int32_t* cstat,
                       int32_t nrstat, const int32_t* rstat, void* norms);
// Copies stamps, flags, objective, source, basis (norms copied) and the
// values into dest, whose x and x_original are already sized to the source's.
void mipsol_copy(vrnenv* env, vrnmipsol* dest, const vrnmipsol* src);
// A new record equal to src. 0 or 1001 (*out unchanged).
int mipsol_clone(vrnenv* env, const vrnmipsol* src, vrnmipsol** out);
// Re-expresses the record in the column space of target: nothing when target
// is reference; otherwise, when target's column count equals n_original, x
// becomes a copy of x_original, values_missing 0 and the objective is
// recomputed there; presolved_only is cleared. A target that would need an
// uncrush (column count other than n_original) answers 1811 until presolve
// exists. 0, 1001 or 1811; the record is unchanged on failure.
int mipsol_map_to_problem(vrnenv* env, vrnmipsol* sol, vrnlp* reference, vrnlp* target);
void mipsol_release(vrnenv* env, vrnmipsol* sol);  // frees everything; lengths -1, counts 0
void mipsol_free(vrnenv* env, vrnmipsol** sol);    // release, free, clear; NULL accepted
// Moves arrays, basis and norms from src into dest (dest released first);
// src is left empty (objective 1e75, lengths -1, source -1).
void mipsol_move(vrnenv* env, vrnmipsol* dest, vrnmipsol* src);

inline double* mipsol_x(vrnmipsol* s) { return s->x; }
inline double* mipsol_x_original(vrnmipsol* s) { return s->x_original; }
inline double mipsol_objective(const vrnmipsol* s) {
  return s != nullptr ? s->objective : kIncNone;
}
inline void mipsol_set_objective(vrnmipsol* s, double v) { s->objective = v; }
inline int mipsol_kind(const vrnmipsol* s) { return s->kind; }
inline void mipsol_set_kind(vrnmipsol* s, int v) { s->kind = v; }
inline int mipsol_values_missing(const vrnmipsol* s) { return s->values_missing; }
inline void mipsol_set_values_missing(vrnmipsol* s, int v) { s->values_missing = v; }
inline int mipsol_presolved_only(const vrnmipsol* s) { return s->presolved_only; }
inline void mipsol_set_presolved_only(vrnmipsol* s, int v) { s->presolved_only = v; }
inline int mipsol_source(const vrnmipsol* s) { return s->source; }
inline void mipsol_set_source(vrnmipsol* s, int v) { s->source = v; }

// ---- The store ----

struct vrnrecententry {
  vrnmipsol sol;      // values only: basis and norms are dropped on entry
  int32_t inherited;  // 1: copied from the main store into a clone
};

struct vrnincumbentrecord {
  double cutoff;                // min(param_cutoff, incumbent-derived cutoff)
  double param_cutoff;          // from the cutoff parameters; never raised
  vrnmipsol incumbent;          // exists while thread_nodes >= 0
  int32_t recent_count;         // entries in use, <= recent_capacity
  int32_t recent_capacity;      // slots
  vrnrecententry* recent;       // recent_capacity slots, ascending objective
  int32_t recent_changes;       // list changes since creation or the last sync
  int32_t recent_changes_seen;  // clones: the main store's recent_changes at the last sync
};

struct vrnincumbent {
  vrnrwlock lock;                // guards record and the settings written under it
  vrnincumbentrecord* record;    // owned
  int32_t fix_mode;              // internal MIP parameter 2113
  int32_t prune_by_incumbent;    // internal MIP parameter 2112: 1 prune against cutoff
  int32_t param_cutoff_mode;     // internal MIP parameter 2114
  int32_t pool_cutoff_mode;      // internal MIP parameter 2115
  double pool_rel_gap;           // VRN_PARAM_SOLNPOOLGAP
  double pool_abs_gap;           // VRN_PARAM_SOLNPOOLAGAP
  int64_t num_updates;           // replacements of the incumbent
  double int_tol;                // max(1e-10, VRN_PARAM_EPINT)
  double obj_step;               // objective lattice step; 0 unknown
  double obj_offset;             // lattice offset
  double obj_constant;           // the problem's objective constant
  double obj_dif;                // VRN_PARAM_OBJDIF
  double rel_obj_dif;            // VRN_PARAM_RELOBJDIF
  double nonbasic_tol;           // 0 for basic node solutions, else the barrier tolerance
  int32_t ncols;                 // columns of the search problem
  int32_t ncols_original;        // columns of the top-level problem
  vrnlp* fix_problem;            // reduced-cost fixing target; not owned; NULL in clones
  int32_t no_symmetry;           // 1: fixing without symmetry data
  vrnsearchcontext* search;      // notified after a new incumbent; NULL in clones
  vrngcblist posted;             // vrngcbsolution nodes, owned
  const vrnincumbentseam* seam;  // never NULL; clones share it
  int64_t early_rejects;         // updates refused above param_cutoff without the lock
};

// Creates the store for problem (algorithm of the initial parameter cutoff:
// CUTUP, or -CUTLO when maximising, plus the parameter slack). 0, 1001 or the
// lock's status; *out unchanged on failure, nothing left allocated.
int incumbent_create(vrnincumbent** out, vrnenv* env, vrnlp* problem);
// Frees posted queue, recent entries, the incumbent, record, lock and store;
// clears the pointer; NULL accepted.
void incumbent_free(vrnenv* env, vrnincumbent** store);
void incumbent_set_problem(vrnincumbent* s, vrnlp* problem, int no_symmetry);
void incumbent_set_search(vrnincumbent* s, vrnsearchcontext* search);
void incumbent_set_seam(vrnincumbent* s, const vrnincumbentseam* seam);  // NULL: the library's
void incumbent_set_objective_step(vrnincumbent* s, double step, double offset);
void incumbent_objective_step(const vrnincumbent* s, double* step, double* offset);
// Re-reads obj_dif, rel_obj_dif, the four internal modes and the pool gaps
// under the write lock; 0 or the lock's status.
int incumbent_refresh_params(vrnenv* env, vrnincumbent* s);
void incumbent_set_nonbasic_tol(vrnincumbent* s, double value);
inline void incumbent_set_prune_by_incumbent(vrnincumbent* s, int v) { s->prune_by_incumbent = v; }
inline int incumbent_prune_by_incumbent(const vrnincumbent* s) { return s->prune_by_incumbent; }
inline void incumbent_set_fix_mode(vrnincumbent* s, int v) { s->fix_mode = v; }
inline void incumbent_set_param_cutoff_mode(vrnincumbent* s, int v) { s->param_cutoff_mode = v; }
inline void incumbent_set_pool_cutoff_mode(vrnincumbent* s, int v) { s->pool_cutoff_mode = v; }
inline void incumbent_set_pool_gaps(vrnincumbent* s, double rel, double abs) {
  s->pool_rel_gap = rel;
  s->pool_abs_gap = abs;
}
inline void incumbent_reset_num_updates(vrnincumbent* s) { s->num_updates = 0; }
inline void incumbent_set_num_updates(vrnincumbent* s, int64_t n) { s->num_updates = n; }

// ---- Cutoffs ----

// The cutoff derived from an objective value v (slack_only 0), or the
// parameter-cutoff form v + 1e-10 + |1e-10 v| rounded to the lattice when
// nonbasic_tol is 0 (slack_only 1). 1e75 stays 1e75. No lock.
double incumbent_cutoff_of(vrnenv* env, const vrnincumbent* s, int slack_only, double value);
// Offers a candidate. With force 0 and a problem given, a candidate above
// param_cutoff is refused without touching the lock. The candidate replaces
// the incumbent when better (or ties an objective-only incumbent with values,
// or replace_always); without a pool it is moved in and left empty; with a
// pool it is copied in and keeps its arrays, and its own array is offered to
// the pool (installed or not, when it has values not marked missing). 0, the
// pool's status, 1001 (copy install out of memory: nothing installed) or the
// lock's status. *installed (when given) 1 when it became the incumbent.
int incumbent_update(vrnincumbent* s, vrnenv* env, vrnlp* problem, vrnsolnpool* pool,
                     vrnmipsol* candidate, int force, int replace_always, int* installed);
// Installs an incumbent known by its objective only into s. 0 or the lock's
// status.
int incumbent_update_objective_only(vrnenv* env, int check, vrnincumbent* s, double objective);
int incumbent_lower_param_cutoff(vrnenv* env, vrnincumbent* s, double value);
int incumbent_tighten_cutoff(vrnenv* env, vrnincumbent* s, double value);
void incumbent_prune_tree(vrnenv* env, vrnincumbent* s);
int incumbent_set_objective_kind(vrnenv* env, vrnincumbent* s, int kind, double objective);
int incumbent_absorb_summary(vrnenv* env, vrnincumbent* s, const vrnincumbent* other);

// ---- Recent list, posted queue, clones ----

// 0, 1001 (capacity unchanged) or the lock's status.
int incumbent_set_recent_capacity(vrnenv* env, vrnincumbent* s, int32_t capacity);
// Caller holds the write lock; the incumbent must have values.
void incumbent_push_recent(vrnenv* env, vrnincumbentrecord* rec, detclock* ticks);
// Inserts by objective, moving sol in (left empty when placed); caller owns s.
void incumbent_insert_recent(vrnenv* env, vrnincumbent* s, vrnmipsol* sol, detclock* ticks);
// Empties the list (slots keep their arrays); counts one change.
void incumbent_clear_recent(vrnincumbent* s);
// A new record copying entry i (read lock). 0, 1200 for an index outside the
// entries in use, 1001 or the lock's status; *out set only on success.
int incumbent_copy_recent(vrnenv* env, vrnincumbent* s, int32_t i, vrnmipsol** out);
// A new record copying the incumbent (read lock), its basis and a copy of its
// norms only with with_basis; on success the record *inout held is freed and
// replaced, on failure (1001, the lock's status) *inout is left alone.
int incumbent_copy_current(vrnenv* env, vrnincumbent* s, int with_basis, vrnmipsol** inout);
// Removes row statuses row0..row1 and column statuses col0..col1 (ends cut at
// the stored counts; a negative end leaves its range alone) from an existing
// incumbent, and the same ranges from its norms (write lock). 0 or the
// lock's status.
int incumbent_delete_basis_range(vrnenv* env, vrnincumbent* s, int32_t row0, int32_t row1,
                                 int32_t col0, int32_t col1);
// Loads the incumbent's norms into problem's LP (write lock): the load's
// status; 0 when there are none or no norm loader.
int incumbent_apply_norms(vrnenv* env, vrnincumbent* s, vrnlp* problem);
// Appends node (move) or a copy of it; 0 or 1001.
int incumbent_post_solution(vrnenv* env, vrnincumbent* s, vrngcbsolution* node, int move);
// Unlinks the head (the caller then owns it, one block); NULL when empty.
vrngcbsolution* incumbent_pop_posted(vrnincumbent* s);
// Appends other's whole queue to s and leaves other's empty.
void incumbent_merge_list(vrnenv* env, vrnincumbent* s, vrnincumbent* other);
int incumbent_posted_empty(const vrnincumbent* s);  // 1 when empty
// A worker's clone; 0 or 1001 (or the lock's status), *out unchanged on failure.
int incumbent_clone(vrnenv* env, vrnincumbent** out, vrnincumbent* main);
// Brings a worker's findings into the main store and refreshes the worker.
// 0, 1001 (copy into the worker out of memory) or the lock's status.
int incumbent_merge(vrnenv* env, vrnincumbent* worker, vrnincumbent* main);

// ---- Queries ----
// All in minimisation form; a NULL store reads as none (1e75, 0, -1). Only
// incumbent_read, incumbent_value_at, the copy getters and the integrality
// check take the read lock; the others read single fields.

double incumbent_read(vrnenv* env, vrnincumbent* s);
double incumbent_active_cutoff(const vrnincumbent* s);
double incumbent_search_cutoff(const vrnincumbent* s);
double incumbent_cutoff(const vrnincumbent* s);
double incumbent_param_cutoff(const vrnincumbent* s);
double incumbent_pool_cutoff(const vrnincumbent* s);
double incumbent_heuristic_cutoff(const vrnincumbent* s);
double incumbent_objective(const vrnincumbent* s);
inline double incumbent_objective_value(const vrnincumbent* s) { return incumbent_objective(s); }
double incumbent_pruning_objective(const vrnincumbent* s);
// 1 while the search must go on, 0 when the gap to bound is closed by the
// gap parameters (or, once a solution with values exists, the polishing gaps).
int incumbent_gap_open(vrnenv* env, const vrnincumbent* s, double bound);
int incumbent_exists(const vrnincumbent* s);
int incumbent_has_values(const vrnincumbent* s);
int incumbent_values_missing(const vrnincumbent* s);
int incumbent_presolved_only(const vrnincumbent* s);
int incumbent_kind(const vrnincumbent* s);
int incumbent_source(const vrnincumbent* s, int* source);
int incumbent_any_solution(const vrnincumbent* s);
int incumbent_origin(const vrnincumbent* s);
int64_t incumbent_origin_node(const vrnincumbent* s);
int64_t incumbent_found_at_node(const vrnincumbent* s);
int64_t incumbent_thread_counter(const vrnincumbent* s);
int64_t incumbent_ticks(const vrnincumbent* s);
int64_t incumbent_num_updates(const vrnincumbent* s);
int32_t incumbent_num_recent(const vrnincumbent* s);
int32_t incumbent_recent_count(const vrnincumbent* s);
int32_t incumbent_recent_capacity(const vrnincumbent* s);
int32_t incumbent_ncols(const vrnincumbent* s);
int32_t incumbent_ncols_original(const vrnincumbent* s);
double incumbent_int_tolerance(const vrnincumbent* s);
double incumbent_x_at(const vrnincumbent* s, int32_t j);
double incumbent_value_at(vrnenv* env, vrnincumbent* s, int32_t j);
int incumbent_get_x(vrnenv* env, vrnincumbent* s, double* x);
int incumbent_get_x_range(vrnenv* env, vrnincumbent* s, double* out, int32_t first, int32_t last);
int incumbent_get_any_x(vrnenv* env, vrnincumbent* s, double* out);
int incumbent_get_x_original(vrnenv* env, vrnincumbent* s, double* out);
// Objective, values and statuses into the caller's arrays (any may be NULL):
// 3023 when values are asked and missing; a status count smaller than the
// stored one receives the negative surplus, the first statuses are copied
// and the result is 1207 (unless 3023).
int incumbent_get(vrnenv* env, vrnincumbent* s, double* objective, double* x, int32_t* ncstat,
                  int32_t* cstat, int32_t* nrstat, int32_t* rstat);
int incumbent_get_unlocked(vrnenv* env, vrnincumbent* s, double* objective, double* x,
                           int32_t* ncstat, int32_t* cstat, int32_t* nrstat, int32_t* rstat);
double incumbent_max_int_violation(vrnenv* env, vrnincumbent* s, const char* ctype,
                                   double tolerance);
int incumbent_read_lock(vrnenv* env, vrnincumbent* s);  // 0 or the lock's status
void incumbent_unlock(vrnincumbent* s);

// ---- Best bound ----

struct vrnbestbound {
  int32_t nthreads;    // per-thread slots; 0 none
  double bound;        // this record's own queue bound; -1e75 none yet
  double outside;      // best bound of everything outside; 1e75 nothing
  double* per_thread;  // nthreads slots; owned
};

vrnbestbound* bestbound_create(vrnenv* env, int* status);
vrnbestbound* bestbound_clone(vrnenv* env, const vrnbestbound* main, int* status);
int bestbound_set_threads(vrnenv* env, vrnbestbound* b, int32_t n);  // 0 or 1001
void bestbound_free(vrnenv* env, vrnbestbound** b);
double bestbound_get(const vrnbestbound* b);    // -1e75 for NULL
double bestbound_local(const vrnbestbound* b);  // -1e75 for NULL
double bestbound_set(vrnbestbound* b, double value);
double bestbound_set_outside(vrnbestbound* b, double value);
void bestbound_set_thread(vrnbestbound* b, int32_t i, double value);
void bestbound_sync(vrnbestbound* main, vrnbestbound* worker, int32_t i);

// ---- Row slacks ----

// Slacks of x on problem's rows into a new array (*out, freed by the caller
// through env's allocator). 0, or 1001 with *out NULL.
int sol_row_slacks(vrnenv* env, vrnlp* problem, const double* x, double** out);

// ---- Common divisors, objective step, relative gap ----

double num_common_divisor(int64_t n, const double* v, int* kind, detclock* ticks, double tol);
double num_common_divisor_pair(double a, double b, double tol);
double num_common_divisor_pair2(double a, double b, double tol);
int num_gcd_int(int a, int b);
int obj_integer_common_step(vrnenv* env, int32_t n, const int32_t* lin_cols,
                            const double* lin_coefs, int64_t nq, const int32_t* q_first,
                            const int32_t* q_second, const double* q_coefs, const char* ctype,
                            int* flag, double* step);
// (step, offset) per column, as the granularity record will give them.
struct vrngranularity;
int mip_objective_step(vrnenv* env, vrnlp* problem, const vrngranularity* gran, double* step,
                       double* offset);
// The core over explicit data: n columns with objective c and (step, offset)
// pairs; nq stored entries (col, row, q) of one triangle of the objective's
// quadratic form, off-diagonal at full value, diagonal as stored.
int mip_objective_step_core(vrnenv* env, int32_t n, const double* c, const double* gstep,
                            const double* goffset, int64_t nq, const int32_t* qcol,
                            const int32_t* qrow, const double* qval, double* step, double* offset);
double mip_rel_gap(int sense, double incumbent, double bound);
