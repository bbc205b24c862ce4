// The problem object: the handle every model-related call takes. It holds the
// model data (the linear part column-wise, names, column types), the start
// and the solution of the last optimisation, and the derived data optimisers
// keep between calls. This header owns the layout of the object, of its model
// data record and of its start, solution and simplex work records, the type
// and validity tests, and the operations of the problem's own lifecycle:
// construction, destruction, capacity growth, the internal column layout,
// invalidation of derived data, loading and the getters.
//
// Records of other subsystems are reached through pointers that stay NULL
// until their owner creates them; their minimal forms, as far as the problem
// object touches them, are in problem/lp_parts.h. Every free or invalidate
// step accepts an absent part.
//
// Internal column layout: columns 0 .. cols-1 are the structural columns;
// behind them one range column per 'R' row (built only while the range-value
// array exists), in row order; behind those the slack list counts one logical
// column per 'L' or 'G' row. Bounds are stored clamped to [-1e20, 1e20].
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "runtime/env.h"
#include "sparse/sparse.h"

struct detclock;

// Records of other subsystems (layouts: problem/lp_parts.h or their owners).
struct vrnnames;          // name store
struct vrnlpcache;        // pending-additions cache
struct vrnmultiobj;       // objective list
struct vrnannotlist;      // annotation container
struct vrnrowchg;         // simplex row-wise change list
struct vrnrowset;         // user cuts, lazy constraints
struct vrnsos;            // SOS data
struct vrnmipstarts;      // MIP starts
struct vrngcstore;        // general constraints
struct vrnindicators;     // indicator data
struct vrnfactor;         // basis factor
struct vrnprimalstate;    // primal simplex state
struct vrnqpsimplex;      // quadratic-simplex state
struct vrnconflictwork;   // conflict-refiner working record
struct vrnconflict;       // conflict result
struct vrndualstate;      // dual simplex state
struct vrnrowmat;         // row-wise matrix copy
struct vrnhiddenrows;     // hidden rows of the model data
struct vrnpresolveinfo;   // presolve information
struct vrnreduction;      // attached reduction record
struct vrnmipworkspace;   // MIP workspace
struct vrnlockset;        // locks of a parallel MIP
struct vrnlinkrec;        // row-matrix link record
struct vrnbarwork;        // barrier work
struct vrnqdata;          // quadratic objective
struct vrnobjscale;       // objective-scale record
struct vrnsift;           // sifting state
struct vrnmultiobjwork;   // multi-objective working record
struct vrnqconstrset;     // quadratic constraints
struct vrnprodmap;        // product-term map
struct vrnbenders;        // Benders state
struct vrnsolnpool;       // solution pool
struct vrnpoolfilters;    // solution-pool filter set

// Problem type codes (the type field); 2 and 6 are never used.
enum vrnprobtype : int32_t {
  VRN_PROB_LP = 0,
  VRN_PROB_MILP = 1,
  VRN_PROB_FIXEDMILP = 3,
  VRN_PROB_NODELP = 4,
  VRN_PROB_QP = 5,
  VRN_PROB_MIQP = 7,
  VRN_PROB_FIXEDMIQP = 8,
  VRN_PROB_NODEQP = 9,
  VRN_PROB_QCP = 10,
  VRN_PROB_MIQCP = 11,
  VRN_PROB_NODEQCP = 12,
  VRN_PROB_FIXEDMIQCP = 13,
};

// Magnitude at which bounds count as infinite; stored bounds never exceed it.
constexpr double kLpInfBound = 1e20;

// ---- Records ----

// The start: the basis and values given for or kept from the last solve.
// Arrays are sized by the model's capacities; a fresh record is all zero.
struct vrnstart {
  int32_t* cstat;        // column basis statuses
  int32_t* rstat;        // row basis statuses
  double* cprim;         // column primal values
  double* rprim;         // row primal values
  double* cdual;         // column dual values (reduced costs)
  double* rdual;         // row dual values
  void* word1;           // kept, not interpreted here
  void* extra[3];        // arrays filled by the start installers; owned
  double* cpnorm;        // primal norms of columns
  double* rpnorm;        // primal norms of rows
  int32_t npnorm;        // column primal norms stored (cpnorm[0 .. npnorm-1])
  double* dnorm;         // dual norms, one per row
  int32_t* dnorm_head;   // basis header the dual norms belong to
  int32_t ndnorm;        // number of dual norms
};

// Solution kinds (the kind field of vrnspxsoln).
enum vrnsolkind : int32_t {
  VRN_SOL_PRIMAL = 1,
  VRN_SOL_DUAL = 2,
  VRN_SOL_INTERIOR = 4,
  VRN_SOL_PASSED = 8,
  VRN_SOL_PIVOT = 9,
  VRN_SOL_ADVPIVOT = 10,
  VRN_SOL_FEASOPT = 11,
  VRN_SOL_VALUES = 13,
  VRN_SOL_MULTIOBJ = 14,
  VRN_SOL_ROBUST = 15,
};

// The solution of the last solve. The arrays of a kind live in one block;
// arrays the kind does not have stay NULL. Values are in the problem's
// internal units (scaled while it is scaled, minimisation form); the
// solution getters turn them into the user's terms. Working variables are
// numbered as the working matrix numbers them: structural and range columns
// below nr, slacks below ns, artificials below na.
struct vrnspxsoln {
  void* block;             // the single allocation holding the kind's arrays
  int32_t cb_loaded;       // basic costs loaded (dual side); cleared by many changes
  int32_t valid;           // 1 when the values may be used
  int32_t word4;           // 0 on (re)initialisation
  int32_t kind;            // vrnsolkind: the method that made the solution
  int32_t mode[2];         // the simplex's first and second mode word
  int32_t primal_feasible; // 1 yes, 0 no, -1 unknown while iterating
  int32_t dual_feasible;   // likewise
  int64_t counters[6];     // 0 on (re)initialisation
  int64_t cross[4];        // primal pushes, primal exchanges, dual pushes, dual exchanges
  int32_t deciding_var;    // infeasible basic / unbounded entering variable; -1 none
  double objective;        // user's sense, unscaled, offset included
  double infeas[4];        // final infeasibilities: primal, primal scaled, dual, dual scaled
  int32_t* stat;           // per working variable: 0 lower, 1 basic, 2 upper, 3 free or superbasic
  double* x;               // structural and range column values; NULL: rebuilt from the basis
  double* slack;           // values of the rows' logical columns; NULL: rebuilt from the basis
  double* pi;              // row duals
  double* dj;              // per working variable; negated at the upper bound
  int32_t* head;           // basis header: working variable of each position
  int32_t* posmap;         // position of each variable, -1 nonbasic; allocated apart
  double* p1cost;          // per position: phase-1 cost -1, 0 or +1
  double* xb;              // per position: basic value
  double* lbb;             // per position: lower bound in force
  double* ubb;             // per position: upper bound in force
  double* cb;              // per position: basic cost (right-hand side of the dual system)
  int32_t word11;          // 0 on initialisation
  void* apart;             // array allocated apart; freed with the record
  int64_t words12[3];      // 0 on initialisation
  vrnmapvec psb;           // primal superbasics: values of nonbasic variables off their bounds
  vrnmapvec dsb;           // dual superbasics: reduced costs kept by basis positions
  vrnsvec* svecs;          // one per quadratic constraint (barrier kinds)
  int32_t nsvecs;
};

// The simplex work record kept between calls.
struct vrnspxwork {
  int32_t n;               // size the record was made for
  int32_t* flags;          // per working variable up to ns: 2 fixed and taken out, 33 rejected
  int32_t flags_in_use;    // 1 once the bound check has computed the flags
  int64_t words3[2];
  double* vec;             // working right-hand side / work vector, one per row
  double* row_scratch;     // scratch vector, one per row (residual fits)
  int64_t words5[5];       // 0 on every (re)initialisation
  int32_t fixed_removed;   // 1 while the fixed columns are out (or their list may be reused)
  int32_t fixed_cap;       // removed-fixed-columns list: capacity
  int32_t fixed_cnt;       // entries collected
  int32_t* fixed_ind;      // column numbers
  double* fixed_lb;        // saved bounds
  double* fixed_ub;
  double* fixed_rhs;       // saved right-hand side, one per row
  int64_t word7;
  int32_t* idx;            // index vector of row length
  int32_t idx_word2;       // -1 on every (re)initialisation
  int32_t last_enter;      // last pivot: entering variable, -1 none
  int32_t last_leave;      // leaving variable, -1 none
  int32_t last_pos;        // leaving basis position, -1 none
  int32_t* cand_i[2];      // per-candidate arrays of n entries
  double* cand_d[3];
  int32_t* cand_i2;
  int32_t int11;
  double markowitz;        // Markowitz threshold in force (given by lp_work_init's caller)
  double dbl11[2];
  double tol;              // pivot tolerance: 1e-7 unless kept under VRN_PARAM_ADVIND
  int32_t int11b;          // -1
  int64_t word11;
  double tiny;             // singularity tolerance: 1e-8
  int32_t ints11[4];
  int32_t removed_fixed;   // fixed columns found by the bound check (flag 2)
  int32_t free_cols;       // matrix-stored columns with both bounds infinite
  int64_t unfixed_nz;      // working nonzeros without the fixed columns (1 per slack)
  double obj_const;        // constant of the working objective, fixed columns included
  double obj_correction;   // working objective minus the true one (perturbed, shifted costs)
  double obj_limit;        // objective limit in force
  int32_t reset_caps;      // asks the end of a run to reset the tolerance caps
  int32_t perturb_count;   // reset to 0 when the perturbation is removed
  vrnidxvec enter_col;     // transformed entering column of the last pivot
  // Factorisation state of the optimisation (the basis factor's LU driver).
  double singtol;          // absolute pivot tolerance passed to it
  int64_t factor_count;    // factorisations made
  double refactor_zero[2]; // set to 0 at every refactorisation
  int32_t repair_count;    // singularity repairs started in this optimisation
  int32_t repair_limit;    // VRN_PARAM_SINGLIM, copied in by the simplex driver
  int32_t fix_threshold;   // beyond this repair count the dropped columns are fixed
  // Simplex iteration settings.
  int32_t price_tries;     // candidates the primal pricing tries per iteration
  int32_t flip_request;    // set by the dual crash: the next recomputation flips boxed columns
  // Dual iteration loop.
  double leave_threshold;  // a leaving row must be infeasible by more than this; 0 at (re)init
  int32_t* tiny_pivots;    // rows entries: positions whose pivot was exactly 0 (taken as 1e-13)
  int32_t tiny_count;
  int32_t tiny_room;       // entries tiny_pivots holds
  int32_t refit_dual;      // tolerance refits of dual phase 2 and of dual phase 1
  int32_t refit_primal;
  int64_t phase_drop_mark; // iteration count of the last fall from phase 2 to phase 1
  // Crossover ratio kernels (simplex/xover.h): the last choice. The last
  // ratio test's candidates are cand_i[0] (identifiers), cand_d[0] (ratios)
  // and cand_i2 (numbers of the qualifying candidates).
  int32_t xover_choice;    // identifier of the chosen candidate; -1 none
  int32_t xover_pos;       // chosen basis position; -1 none
  int32_t xover_var;       // variable at the chosen position; -1 none
  // Sparse-mode passes (simplex/spx_sparse.h).
  int32_t sparse_marker;   // -1: no pass in this solve yet, else the phase of the last
  int64_t itlim;           // iteration limit of the running solve
};

// The model data. Capacities bound every array: row-sized arrays hold
// row_cap entries, column-sized ones col_cap, the nonzero arrays nz_cap.
struct vrnlpdata {
  char* name;              // problem name, owned
  int32_t rows;            // user's rows
  int32_t cols;            // structural columns
  int32_t row_cap;
  int32_t col_cap;         // covers structural and range columns
  int64_t nz_cap;
  int32_t objsen;          // 1 minimise, -1 maximise
  double* obj;             // per column
  vrnmultiobj* objlist;    // objective list
  double* rhs;             // per row
  char* sense;             // per row: 'L', 'E', 'G', 'R'
  vrnnames* rownames;      // NULL: no row names
  vrnnames* colnames;      // NULL: no column names
  void* words9[2];         // used by other subsystems
  int64_t* matbeg;         // column starts
  int32_t* matcnt;         // column counts
  int32_t* matind;         // row indices, per nonzero
  double* matval;          // values, per nonzero; never an exact zero
  double* lb;              // per column, clamped to +-1e20
  double* ub;
  double* rngval;          // per row; NULL when no row has a range
  vrnrowchg* rowchg;       // simplex row-wise change list
  char* ctype;             // per column 'C','I','B','S','N'; NULL for a continuous problem
  vrnrowset* usercuts;
  vrnrowset* lazycons;
  vrnsos* sos;
  vrngcstore* gcs;
  vrnindicators* indicators;
  int32_t* rowmap;         // per row; given by presolve to the presolved problem
  int32_t* colmap;         // per internal column
  int32_t icols;           // internal columns: structural plus built range columns
  int32_t slack_end;       // icols plus the 'L' and 'G' rows
  int32_t nvars;           // slack_end until the simplex adds artificials
  int32_t pending_ranges;  // range columns to be built again
  int32_t slacks_current;  // 1 while the slack list matches the senses
  int32_t noncont;         // non-continuous columns
  int32_t structure;       // structure class; -1 while unknown
  int64_t* matend;         // start + count for every internal column
  double* lb2;             // second bound pair, rescaled with the bounds; may be NULL
  double* ub2;
  int32_t* slack_row;      // slack list: row indices, in row order
  double* slack_sign;      // +1.0 for 'L', -1.0 for 'G'
  int32_t scale_mode;      // -1 when not scaled
  double* rowscale_act;    // active scale factors: NULL unless scaled
  double* colscale_act;
  double rowscale_min;
  double colscale_min;
  double* rowscale;        // owned scale-factor arrays, sized by the capacities
  double* colscale;
  double lu_growth_row;    // LU file growth factors
  double lu_growth_col;
  double objoffset;
  int64_t runmax[2];       // running maxima of the basis factorization; 1 at creation
  int32_t tol_tighten;     // 1 while the tolerance caps may tighten after a run
  double tol_cap_primal;   // bounds the primal feasibility tolerance of later runs
  double tol_cap_dual;     // bounds the dual feasibility tolerance of later runs
  double tol_seen_primal;  // internal parameter 1050 as last seen
  double tol_seen_dual;    // internal parameter 1049 as last seen
  vrnlpcache* cache;       // pending-additions cache
  vrnmipstarts* mipstarts; // NULL until the first start is added
  vrnhiddenrows* hidden;   // hidden rows (simplex/hidden_rows.h); NULL until rows are hidden
};

struct vrnprotected {
  int32_t count;
  int32_t* ind;
};

// Generic-callback registration: function, context mask and user handle.
struct vrngenericcb {
  void* fn;
  int64_t mask;
  void* handle;
};

struct vrnlp {
  vrnlp* self;                  // == this while alive; validity mark
  vrnenv* owner;                // root environment that created the problem; not owned
  vrnobjlink link;              // entry in the owner's attached-object list
  vrnlp* self_links[2];         // both point at this object; kept across content exchange
  void* word6;
  int32_t status;               // solution status, 0 without a solution
  int32_t type;                 // vrnprobtype
  vrnannotlist* annot_dbl;
  vrnannotlist* annot_long;
  vrnlpdata* data;              // model data; present for every valid problem
  vrnstart* start;
  vrnprotected* protected_cols;
  vrnspxsoln* sol;
  vrnpoolfilters* pool_filters;
  vrnsolnpool* pool;
  vrnfactor* factor;
  vrnspxwork* work;
  vrnprimalstate* primal;
  vrnqpsimplex* qpsimplex;
  vrnconflictwork* conflict_work;
  vrnconflict* conflict;
  vrndualstate* dual;
  vrnrowmat* rowmat;
  vrnpresolveinfo* presolve;
  int32_t role;                 // 0; the fixed problem carries 1
  vrnreduction* red_head;       // attached reduction records
  vrnreduction* red_tail;
  vrnmipworkspace* mip;
  vrnlockset* locks;
  vrnlp* fixed;                 // fixed types: the continuous copy with integers fixed
  vrnlp* related;               // attached by the MIP search
  vrnlinkrec* linkrec;
  vrnbarwork* barrier;
  vrnqdata* quad;
  vrnobjscale* objscale;
  vrnsift* sifting;
  vrnmultiobjwork* multiobj_work;
  vrnqconstrset* qconstrs;
  vrnlp* nodeqcp;               // companion of type 12
  vrnprodmap* prodmap;
  vrnlp* indefqp;               // companion of type 9
  vrnbenders* benders;
  vrngenericcb generic_cb;
  vrngenericcb* cb_in_force;    // at creation &generic_cb; a clone may point elsewhere
  void* modelasst_fn;           // modelling-assistance callback
  void* modelasst_handle;
  int32_t busy_count;           // entry-layer calls running on it; kept across content exchange
  vrnlp* source;                // a fixed copy: the problem it was made from; not owned
};

// ---- Validity and type tests ----

// Problem types 3, 8 and 13 as a bit mask over the type code.
constexpr uint32_t kLpFixedTypeMask = 0x2108u;

inline bool lp_type_in(int32_t type, uint64_t mask) {
  return type >= 0 && type < 64 && ((mask >> type) & 1u) != 0;
}

inline bool lp_type_is_fixed(int32_t type) { return lp_type_in(type, kLpFixedTypeMask); }

// Non-NULL, model data present and the self pointer intact.
inline bool lp_is_valid(const vrnlp* lp) {
  return lp != nullptr && lp->data != nullptr && lp->self == lp;
}

// A valid problem of any type but the fixed ones.
inline bool lp_is_single(const vrnlp* lp) { return lp_is_valid(lp) && !lp_type_is_fixed(lp->type); }

inline bool lp_is_mip(const vrnlp* lp) {
  return lp_is_valid(lp) && lp_type_in(lp->type, (1u << 1) | (1u << 7) | (1u << 11));
}
// 0 for a MILP, MIQP or MIQCP; 3003 otherwise, an invalid problem included.
inline int lp_check_mip(const vrnlp* lp) { return lp_is_mip(lp) ? 0 : 3003; }
inline bool lp_is_milp(const vrnlp* lp) {
  return lp_is_valid(lp) && (lp->type == 1 || lp->type == 3);
}
inline bool lp_is_miqp(const vrnlp* lp) {
  return lp_is_valid(lp) && (lp->type == 7 || lp->type == 8);
}
inline bool lp_is_miqcp(const vrnlp* lp) {
  return lp_is_valid(lp) && (lp->type == 11 || lp->type == 13);
}
inline bool lp_is_pure_qp(const vrnlp* lp) { return lp_is_valid(lp) && lp->type == 5; }
inline bool lp_is_qp(const vrnlp* lp) {
  return lp_is_valid(lp) && lp_type_in(lp->type, (1u << 5) | (1u << 7) | (1u << 8) | (1u << 9));
}
inline bool lp_is_qcp(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->type >= 10 && lp->type <= 13;
}

// A fixed type is replaced by its fixed problem (stored through out when out is
// given, NULL included); true when the resulting problem is valid.
inline bool lp_resolve_fixed(vrnlp* lp, vrnlp** out) {
  if (lp == nullptr) return false;
  if (lp_type_is_fixed(lp->type)) {
    lp = lp->fixed;
    if (out != nullptr) *out = lp;
  }
  return lp_is_valid(lp);
}

// A fixed type is replaced by the problem it was made from (stored through out
// when out is given); true when the resulting problem is valid.
inline bool lp_resolve_orig(vrnlp* lp, vrnlp** out) {
  if (lp == nullptr) return false;
  if (lp_type_is_fixed(lp->type)) {
    lp = lp->source;
    if (out != nullptr) *out = lp;
  }
  return lp_is_valid(lp);
}

// Presence tests: valid and the part exists.
inline bool lp_has_start(const vrnlp* lp) { return lp_is_valid(lp) && lp->start != nullptr; }
inline bool lp_has_basis(const vrnlp* lp) {
  return lp_has_start(lp) && lp->start->cstat != nullptr && lp->start->rstat != nullptr;
}
inline bool lp_has_colnames(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->data->colnames != nullptr;
}
inline bool lp_has_rownames(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->data->rownames != nullptr;
}
inline bool lp_is_scaled(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->data->rowscale_act != nullptr && lp->data->colscale_act != nullptr;
}
inline bool lp_has_sol(const vrnlp* lp) { return lp != nullptr && lp->sol != nullptr; }

// Further presence tests (lp_pred.cpp): valid and the part exists.
bool lp_has_primal_start(const vrnlp* lp);
bool lp_has_dual_start(const vrnlp* lp);
bool lp_has_pnorms(const vrnlp* lp);
bool lp_has_dnorms(const vrnlp* lp);  // with a non-zero count
bool lp_has_presolve(const vrnlp* lp);
bool lp_has_factor(const vrnlp* lp);    // first validity flag set
bool lp_has_factor_b(const vrnlp* lp);  // second validity flag set
bool lp_has_qdata(const vrnlp* lp);
bool lp_has_nodeqcp(const vrnlp* lp);
// No quadratic objective and every coefficient equal to 0.0 (a NaN is not).
bool lp_objective_is_zero(const vrnlp* lp, detclock* ticks);

// Solution tests: "usable" means the record's valid flag is set, "ready"
// additionally a non-zero solution status.
bool lp_sol_basic_kind(const vrnlp* lp);     // kind 1, 2, 8, 9, 10 on a non-QP type
bool lp_qp_sol_basic_kind(const vrnlp* lp);  // kind 1 or 2 on a QP type
bool lp_has_basic_sol(const vrnlp* lp);
bool lp_basic_sol_ready(const vrnlp* lp);
bool lp_sol_is_barrier(const vrnlp* lp);
bool lp_sol_barrier_ready(const vrnlp* lp);
bool lp_sol_has_duals(const vrnlp* lp);
// The superbasic lists of the solution record are not empty.
bool lp_sol_has_psb(const vrnlp* lp);
bool lp_sol_has_dsb(const vrnlp* lp);
// A basic solution the primal simplex left primal infeasible or the dual
// simplex left dual infeasible: its duals carry no objective sense.
bool lp_sol_is_phase1(const vrnlp* lp);
bool lp_has_solution(const vrnlp* lp);
bool lp_is_optimal(const vrnlp* lp);  // as lp_has_solution with status 1 or 5

// Status tests on a valid problem.
bool lp_stat_is_unbounded(const vrnlp* lp);  // 2, 4, 21
bool lp_stat_not_final(const vrnlp* lp);     // not 1, 2, 3, 5
// Status 1, 5, 6 or 20; with lenient, also every status but 10, 11, 25 and
// (on a valid problem) 13.
bool lp_stat_usable(const vrnlp* lp, int lenient);
// Whether the optimiser entries may keep the presolve information.
bool lp_keep_presolve(const vrnlp* lp);

// The counter the problem's work is charged to: env's current one, else the
// default counter.
detclock* lp_ticks(vrnenv* env);

// ---- Lifecycle (lp_create.cpp, lp_destroy.cpp) ----

// The constructor. Takes over every array it is given: the caller's pointers
// are set to NULL whatever the outcome. rngval, the name stores and ctype may
// be absent (NULL pointer or NULL *pointer). NULL with *status (1004 missing
// name or array, 9021 capacity <= 0, 1001 memory, 9023 no room for a range
// column) on failure, nothing left allocated; 0 in *status on success. The
// new problem is attached to the root environment's object list.
vrnlp* lp_create_from_arrays(vrnenv* env, int* status, char** name, int32_t cols, int32_t rows,
                             int32_t objsen, double** obj, double** rhs, char** sense,
                             int64_t** matbeg, int32_t** matcnt, int32_t** matind,
                             double** matval, double** lb, double** ub, double** rngval,
                             vrnnames** colnames, vrnnames** rownames, int32_t col_cap,
                             int32_t row_cap, int64_t nz_cap, char** ctype);

// An empty problem (0 rows, 0 columns, minimise, capacities 1) named a copy of
// name ("" for NULL); status may be NULL. NULL with 1001 when memory is short.
vrnlp* lp_create(vrnenv* env, int* status, const char* name);

// Unlinks and destroys *lpp and clears it; NULL or a NULL *lpp does nothing.
void lp_free(vrnenv* env, vrnlp** lpp);

// Frees everything the problem owns. With free_object 1 it also clears the
// self pointer, frees the object and clears *lpp; with 0 the emptied object
// stays. The caller unlinks the object first.
void lp_destroy(vrnenv* env, vrnlp** lpp, int free_object);

// Unlink and destroy a companion problem; no-ops when absent.
void lp_free_related(vrnenv* env, vrnlp* lp);
void lp_free_nodeqcp(vrnenv* env, vrnlp* lp);
void lp_free_indefqp(vrnenv* env, vrnlp* lp);

// Drops the fixed problem: its start comes back to a problem without one
// (unless a MIP search runs), its callback registration is copied back, then
// it is unlinked and destroyed.
void lp_drop_fixed(vrnenv* env, vrnlp* lp);

// Sifting state, barrier work, fixed and related problem, presolve information.
void lp_release_work(vrnenv* env, vrnlp* lp);

// Make the column (row) name store hold exactly one entry per column (row),
// creating it with the capacity, 8 bytes per entry and the default letter
// 'x' ('c') when missing. The name store's status (1001 and the like).
int lp_sync_colnames(vrnenv* env, vrnlp* lp);
int lp_sync_rownames(vrnenv* env, vrnlp* lp);

// Frees a name store of the model data and clears the pointer; NULL-safe.
void lp_free_name_store(vrnenv* env, vrnnames** store);

void lp_free_conflict_work(vrnenv* env, vrnlp* lp);
void lp_free_protected(vrnenv* env, vrnlp* lp);
void lp_free_colrow_maps(vrnenv* env, vrnlp* lp);

// ---- Internal column layout (lp_layout.cpp) ----

// Builds a range column per 'R' row behind the structural columns while the
// range-value array exists, then writes ends and clamped bounds for the new
// columns. 1009 invalid problem, 9023 no room (the end array is freed), 1001.
int lp_build_range_columns(vrnenv* env, vrnlp* lp);
// Lists the 'L' and 'G' rows; 1001 with both slack arrays freed.
int lp_build_slack_list(vrnenv* env, vrnlp* lp);
// Ends and clamped bounds of every internal column; 1009, 1001.
int lp_rebuild_matend(vrnenv* env, vrnlp* lp);
// Forgets the range columns (k of them in the slack-list count) until they
// are built again.
void lp_drop_range_columns(vrnlp* lp, int32_t k);
void lp_mark_slacks_stale(vrnlp* lp);

// ---- Capacity (lp_capacity.cpp) ----

// Enlarges the model arrays. The array arguments are the caller's copies of
// the model's own pointers (9020 when one differs, 1004 when a required one
// is NULL) and are updated in place. 9021 for a capacity <= 0, 1001. Arrays
// already reallocated stay; capacities change only on success.
int lp_grow_capacity(vrnenv* env, vrnlp* lp, double** obj, double** rhs, char** sense,
                     int64_t** matbeg, int32_t** matcnt, int32_t** matind, double** matval,
                     double** lb, double** ub, double** rngval, char** ctype, int32_t col_cap,
                     int32_t row_cap, int64_t nz_cap, int32_t quad_hint);
// Enlarges a start record's per-column and per-row arrays that exist; NULL
// record: 0. 1001.
int start_grow(vrnenv* env, vrnstart* start, int32_t old_cols, int32_t old_rows,
               int32_t new_cols, int32_t new_rows);

// ---- Model matrix room (lp_room.cpp) ----

// Makes the capacities at least the given totals (growth rule with the hidden
// parameters 1046 to 1048; proportional when set). 1810 for a row total that
// wrapped, else the status of lp_grow_capacity.
int lp_reserve(vrnenv* env, vrnlp* lp, int64_t cols, int64_t rows, int64_t nz, int proportional);
// The capacities lp_reserve would give d for these totals (each the old one
// when it suffices); 1810 for a negative or over-large total.
int lp_room_target(vrnenv* env, const vrnlpdata* d, int64_t cols, int64_t rows, int64_t nz,
                   int proportional, int32_t* col_cap, int32_t* row_cap, int64_t* nz_cap);
// Makes room before an addition: packs the columns when the nonzeros would
// pass the capacity, creates the name stores (default names for what exists),
// range values and column types the addition brings (the three pointers are
// only tested for NULL), then grows proportionally. 1810 for a total that
// wrapped; a failure keeps what the earlier steps made, all of it valid.
int lp_reserve_for_add(vrnenv* env, vrnlp* lp, int64_t add_cols, int64_t add_rows,
                       int64_t add_ranged, int64_t add_nz, const void* colnames,
                       const void* rownames, const void* ctypes);
// Packs the internal columns without gaps; the room after the top stays.
void lp_matrix_squeeze(vrnlpdata* d, detclock* ticks);
// Looks for row among column col's nonzeros: *found 1 and *pos its position,
// else *found 0 and *pos the column's end.
void lp_find_coef(const vrnlpdata* d, int32_t row, int32_t col, int* found, int64_t* pos,
                  detclock* ticks);
// Turns source_count compressed vectors (slices start[s] .. end[s], or up to
// start[s+1] when end is NULL) into the other orientation, merging repeated
// entries into one with the sum of their values (also when that is zero);
// each target vector lists its sources in increasing order. The four output
// arrays are allocated (slot_count and nz_cap entries, at least 1) and owned
// by the caller even after 1001.
int sparse_transpose_merge(vrnenv* env, const int64_t* start, const int64_t* end,
                           const int32_t* index, const double* value, int32_t target_dim,
                           int32_t source_count, int32_t slot_count, int64_t nz_cap,
                           int64_t** t_start, int32_t** t_count, int32_t** t_index,
                           double** t_value);
// Merges repeated indices of entries first .. end-1 and moves the survivors,
// in order, to begin at target (<= first); returns their number. map has an
// entry per index and holds -1 for every index of the slice afterwards.
int64_t svec_merge_duplicates(int32_t* index, double* value, int64_t first, int64_t end,
                              int64_t target, int64_t* map, detclock* ticks);
// Copies the strings one after another, each with its NUL, into buffer and
// points the array at the copies; returns count.
int64_t str_pack_array(char* buffer, char** strings, int64_t count);
// 1 when names is given and any of its count pointers is non-NULL.
int ptr_array_any(const char* const* names, int64_t count);

// ---- Invalidation (lp_invalidate.cpp) ----

// Discards exactly the derived data that a change of the given kind makes
// stale; a kind without a row changes nothing. Never fails, never allocates.
void lp_invalidate(vrnenv* env, vrnlp* lp, int kind);
// Discards all derived data; the fixed problem only when drop_fixed is set.
void lp_free_derived(vrnenv* env, vrnlp* lp, int drop_fixed);

// ---- Solution and basis state (lp_sol.cpp) ----

void lp_clear_status(vrnlp* lp);
void lp_sol_clear_flag(vrnlp* lp);
void lp_sol_mark_valid(vrnlp* lp);
void lp_sol_mark_invalid(vrnlp* lp);
void lp_sol_free(vrnenv* env, vrnlp* lp);
void lp_sol_free_aux(vrnenv* env, vrnlp* lp);
void lp_work_free(vrnenv* env, vrnlp* lp);
void lp_work_flags_clear(vrnlp* lp);
void lp_work_clear_pending(vrnlp* lp);
// Replaces the start record by a fresh, zeroed one; 1001 leaves none.
int lp_start_alloc(vrnenv* env, vrnlp* lp);
void lp_start_free(vrnenv* env, vrnlp* lp);
void lp_structure_reset(vrnlp* lp);
// Valid flag := 1 when other's valid flag is set, else 0 (with a record).
void lp_sol_copy_valid(vrnlp* lp, const vrnspxsoln* other);
// Creates or resets the solution record for a kind. A basic record is kept
// for a basic kind (on a QP only kinds 1 and 2 among themselves), a record of
// kind 4, 11, 14 or 15 for the same kind; a kept record keeps its arrays and
// values and only has its words reset. 1001 leaves no record.
int lp_sol_alloc(vrnenv* env, vrnlp* lp, int32_t kind);
// Replaces target's solution by a copy of source's (kind 4 when the source
// has no basis header); 1001 leaves none.
int lp_sol_copy(vrnenv* env, vrnlp* target, const vrnlp* source);
// Creates or resets the simplex work record for size n; a record of the same
// size is kept, its tolerance reset unless VRN_PARAM_ADVIND is positive.
// 1001 leaves none.
int lp_work_init(vrnenv* env, vrnlp* lp, int32_t n, double value);
// Frees the presolve information, then the start record.
void lp_drop_presolve_and_start(vrnenv* env, vrnlp* lp);

// ---- Scaling ----

// Removes scaling and frees both scale-factor arrays; scaling mode -1.
void lp_drop_scaling(vrnenv* env, vrnlp* lp);

// ---- Types (lp_types.cpp) ----

// Allocates the column-type array for the column capacity, 'C' for every
// stored column, non-continuous count 0. 1001.
int mip_ctype_create(vrnenv* env, vrnlp* lp);
// Replaces every column's type with xctype (one letter per column); makes
// the problem mixed-integer. No bound changes. 1009, 1023, 1004, 3021, 1001.
int ctype_copy(vrnenv* env, vrnlp* lp, const char* xctype);
// Types of columns begin..end into xctype after the pending additions are
// merged; an end below begin copies nothing. 1200 for a bad range.
int ctype_get(vrnenv* env, vrnlp* lp, char* xctype, int32_t begin, int32_t end);
// Columns of one type, pending ones included; 0 for a problem that is not
// mixed-integer (a fixed one included).
int32_t mip_num_int(vrnenv* env, const vrnlp* lp);
int32_t mip_num_bin(vrnenv* env, const vrnlp* lp);
int32_t mip_num_semicont(vrnenv* env, const vrnlp* lp);
int32_t mip_num_semiint(vrnenv* env, const vrnlp* lp);
// Frees the column types and the other mixed-integer structures of the model
// data; non-continuous count 0.
void mip_free_problem_structures(vrnenv* env, vrnlp* lp);
// Switches between the types whose data exists here: LP and MILP (column
// types created or dropped). Another type gives 1811, a code that is no type
// 1003. Invalidates with change kind 29.
int lp_chg_probtype(vrnenv* env, vrnlp* lp, int type);
// The problem type derived from the data: MILP when column types exist, LP
// otherwise; node types are kept.
void lp_set_probtype_from_data(vrnlp* lp);

// ---- Loading (lp_copylp.cpp) ----

// The capacities lp_copylp gives a model of these counts, senses and column
// extents, so that a caller can size arrays that go in beside the model;
// *nranges_out (when given) receives the number of ranged rows.
int lp_copylp_room(vrnenv* env, const vrnlpdata* d, int32_t cols, int32_t rows, const char* sense,
                   const int64_t* matbeg, const int32_t* matcnt, int32_t* nranges_out,
                   int32_t* col_cap, int32_t* row_cap, int64_t* nz_cap);

// Replaces the whole linear part of lp by the given column-wise data and
// names (either name array may be NULL). Checks first, then allocates every
// new array, and only then replaces the old data: a failure leaves the
// problem as it was.
int lp_copylp(vrnenv* env, vrnlp* lp, int32_t cols, int32_t rows, int32_t objsen,
              const double* obj, const double* rhs, const char* sense, const int64_t* matbeg,
              const int32_t* matcnt, const int32_t* matind, const double* matval,
              const double* lb, const double* ub, const double* rngval,
              const char* const* colname, const char* const* rowname);

// ---- Getters (lp_get*.cpp) ----

// Columns (rows) including those waiting in the pending-additions cache.
int32_t lp_num_cols(const vrnlp* lp);
int32_t lp_num_rows(const vrnlp* lp);
// Stored nonzeros plus pending ones; *status 0 or the flush's status.
int64_t lp_get_numnz(vrnenv* env, vrnlp* lp, int* status);
// Brings the model data up to date before a query or change.
int lp_flush_pending(vrnenv* env, vrnlp* lp);

int lp_get_obj(vrnenv* env, vrnlp* lp, double* obj, int32_t begin, int32_t end);
int lp_get_rhs(vrnenv* env, vrnlp* lp, double* rhs, int32_t begin, int32_t end);
int lp_get_sense(vrnenv* env, vrnlp* lp, char* sense, int32_t begin, int32_t end);
int lp_get_lb(vrnenv* env, vrnlp* lp, double* lb, int32_t begin, int32_t end);
int lp_get_ub(vrnenv* env, vrnlp* lp, double* ub, int32_t begin, int32_t end);
int lp_get_rngval(vrnenv* env, vrnlp* lp, double* rngval, int32_t begin, int32_t end);
// Size-query convention: space 0 with a surplus pointer only computes the
// surplus (1207 when negative) and zeroes beg; a short space fills what fits
// (rows: nothing) and gives 1207 with a negative surplus.
int lp_get_cols(vrnenv* env, vrnlp* lp, int64_t* nzcnt, int64_t* beg, int32_t* ind,
                double* val, int64_t space, int64_t* surplus, int32_t begin, int32_t end);
int lp_get_rows(vrnenv* env, vrnlp* lp, int64_t* nzcnt, int64_t* beg, int32_t* ind,
                double* val, int64_t space, int64_t* surplus, int32_t begin, int32_t end);
// a_ij; i = -1 the objective (j = -1 the offset), j = -1 the rhs, j = -2 the
// range value. 1200 for the pairs that name nothing.
int lp_get_coef(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double* value);

// Start-record getters (lp_get_start.cpp): 1009 invalid, 1023 a fixed copy,
// the flush's status; then 1262 without a basis, 1264 without dual norms.
// Outputs are optional; statuses and norms are copied as stored.
int lp_can_get_base(const vrnlp* lp);
int lp_get_base(vrnenv* env, vrnlp* lp, int32_t* cstat, int32_t* rstat);
int lp_get_dnorms(vrnenv* env, vrnlp* lp, double* norm, int32_t* head, int32_t* count);

// ---- Status texts (lp_statstr.cpp) ----

// Copies the long (short) text of a solution status into buffer (at least 55
// bytes) and returns it; an unknown status gets "Unknown status value"
// ("Unknown stat value") and NULL.
char* stat_string_long(int status, char* buffer);
char* stat_string_short(int status, char* buffer);
