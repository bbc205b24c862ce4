// The presolve information record a problem owns in its presolve slot, the
// postsolve records it keeps, and the operations other folders call on it:
// freeing and the settings comparison of a kept record. The record is the working state of one
// presolve run: a private editable copy of the model (matrix column-wise and row-wise), a snapshot
// of the presolve settings, the counters, the fates of rows and columns, the two postsolve lists
// with their pool and, once presolve has finished, the reduced problem. The passes edit it through
// the operations of presolve_internal.h.
#pragma once

#include <stdint.h>

#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"

// Granularity of the columns: per column a step and an offset (a step of 0
// or less: none). Built by the MIP side; an LP record has none.
struct vrngranularity {
  int32_t n;      // columns covered
  double* steps;  // 2 n: step and offset of each column; owned
};

// One postsolve record. Both shapes share one slot layout: a reduction record
// (kind 1..43, list `red_records`) and a column record (kind 0, list
// `col_records`) that defines one column's value; `col` and `value` of a column
// record share the places of `index` and `val_a`. Slots come from the pool of
// the presolve record and are never freed one by one.
struct vrnpsrecord {
  int32_t kind;  // reduction kind 1..43; 0 on a column record
  union {
    int32_t index;  // reduction: the row or column (by kind; -(j+1) a complemented column)
    int32_t col;    // column record: the column whose value the record defines
  };
  int32_t count;  // entries of idx and val (a column record: 0 or -1 a plain fixing)
  union {
    double val_a;  // reduction: kind-specific, for column kinds the cost
    double value;  // column record: constant term
  };
  double val_b;       // reduction: for column kinds the lower bound at removal
  double val_c;       //   and the upper bound (+-1e75 where absent)
  vrnpsrecord* next;  // next older record of the same list
  int32_t* idx;       // count indices (or a marker in idx[0]); pool storage
  double* val;        // count coefficients or values; pool storage
};

// The record pool: slots and arrays handed out from the current blocks; every
// block ever taken is also on the record's `blocks` list.
struct vrnpspool {
  int32_t recs_per_block;  // slots per record block, >= 1
  int64_t val_block_len;   // doubles per standard value block
  int64_t idx_block_len;   // ints per standard index block
  int32_t recs_used;       // slots used of the current record block
  int64_t vals_used;       // entries used of the current value block
  int64_t idx_used;        // entries used of the current index block
  vrnpsrecord* rec_block;  // current record block, or NULL
  double* val_block;       // current value block, or NULL
  int32_t* idx_block;      // current index block, or NULL
};

// A node of the block list: every pool block, freed together with the record.
struct vrnpsblock {
  void* block;  // owned
  vrnpsblock* next;
};

// Activity of a live row: finite parts of its minimum and maximum over the
// live entries and current bounds (widened outward) and the numbers of
// infinite contributions to each.
struct vrnrowact {
  double min_act;
  double max_act;
  int32_t n_inf_min;
  int32_t n_inf_max;
};

// One task of a parallel batch: routine(argument).
struct vrnpstaskslot {
  void (*routine)(void* arg);
  void* arg;
};

// Parallel work of the MIP presolve passes, one block: per thread a task
// slot, a tick clock and a task record holding a copy of the environment's
// limit record. Without parallel work the record is a shared empty one with
// n_threads 0, never written.
struct vrnpspar {
  int32_t n_threads;     // task slots
  int32_t busy;          // batches in progress
  int32_t n_tasks;       // tasks handed out in the current batch
  vrnpstaskslot* slots;  // n_threads
  detclock** clocks;     // n_threads tick clocks, one per task
  vrnlimit* tasks;       // n_threads task records
  void* mutex;           // mutex with condition of the team
};

struct vrnpresolveinfo {
  int32_t caller_method;  // 1 primal, 2 dual, 4 barrier/QP, -1 MIP, 13 Benders subproblem
  int32_t n_binary;       // columns of type 'B'
  int32_t n_integer;      // columns of type 'I'
  int32_t n_continuous;   // other columns (all without types)
  int32_t n_rows_eq;      // rows of the problem as copied, by sense
  int32_t n_rows_le;
  int32_t n_rows_ge;
  int32_t n_rows_ranged;  // 'R' rows: 'E' rows with a range column in the working copy
  vrntimer timer;         // started at creation
  int32_t preind;         // settings snapshot: VRN_PARAM_PREIND
  int32_t prepass;        //   VRN_PARAM_PREPASS
  int32_t reduce;         //   VRN_PARAM_REDUCE: bit 0 primal, bit 1 dual reductions
  int32_t prelinear;      //   VRN_PARAM_PRELINEAR
  int32_t setting_1165;
  int32_t setting_1166;
  int32_t pass_mask;  // hidden 1071 with -1 -> 0, 0 -> 1: optional passes of the LP driver
  int32_t
      keep_mark;  // 0 not kept; 1 may follow model changes; 2 a change was carried: must survive
  int32_t
      crush;  // 1: linear forms are crushed, not mapped column by column (0 from LP preparation)
  int32_t complete_basis;  // 1: the presolved problem was solved with a complete basis
  int32_t copy_kind;  // 0 the caller's own problem; 1 a working copy; 2 a copy of a solved problem
  int32_t setting_1092, setting_1059, setting_1069;
  int32_t prop_at_start;  // hidden 1060: initial bound propagation in preparation
  int32_t agg_sort_rows;  // hidden 1061
  int32_t setting_1094;
  int32_t setting_1070, setting_1072, setting_1091;
  int32_t setting_2180;
  int32_t setting_1100;
  int32_t dup_rows;     // hidden 1079, forced 0 under the QP forms, prelinear 0, 1165 or 1166 0
  double agg_ratio;     // hidden 1055: aggregator pivot ratio
  double setting_2096;  // >= 1e20 allows the reference-solution check
  double setting_2097;
  double agg_growth_limit;  // hidden 1095
  int32_t aggind;           // VRN_PARAM_AGGIND
  int32_t depind;           // VRN_PARAM_DEPIND
  int32_t dual_choice;      // 1 form the dual, 0 undecided, -1 never
  int32_t predual;          // VRN_PARAM_PREDUAL
  int32_t coeredind;        // MIP: VRN_PARAM_COEREDIND (-1 -> 2); 0 otherwise
  int32_t setting_1042;
  int32_t bndstrenind;   // VRN_PARAM_BNDSTRENIND
  int32_t symmetry;      // MIP: VRN_PARAM_SYMMETRY; 0 otherwise
  int64_t aggfill;       // VRN_PARAM_AGGFILL
  int32_t prepare_mode;  // mode argument of preparation (0 from the LP driver)
  int32_t qpmakepsdind;  // VRN_PARAM_QPMAKEPSDIND
  int32_t qtolinind;     // VRN_PARAM_QTOLININD
  double setting_3031;
  int32_t rows_removed;  // counters
  int32_t rows_added;
  int32_t cols_removed;
  int32_t cols_added;
  int64_t coefs_modified;  // also the tiny entries dropped by the copy unless red_switch1 bit 21
  int32_t changes_a, changes_b, changes_c;
  int64_t agg_substitutions;
  int64_t bounds_tightened;
  int64_t changes_d;
  int32_t round_limit;  // change-tracking rounds, 2100000000 at creation
  int32_t rounds_done;
  vrnlp* presolved_lp;     // the reduced problem; owned
  int32_t work_copy_mark;  // the working problem's presolve-copy mark
  double obj_offset;       // objective constant; absorbs the cost of every fixed column
  double obj_sense;        // +1 minimise, -1 maximise
  int64_t* col_beg;        // col_cap + 1: start of each column's segment
  int32_t* col_len0;       // col_cap: lengths as copied; per-column counters of the compaction
  int32_t* col_ind;        // nnz_cap: row of each column-wise entry
  double* col_val;         // nnz_cap
  double* lb;              // col_cap: working bounds
  double* ub;
  const double* orig_lb;  // the caller's own bounds; not owned
  const double* orig_ub;
  double* rhs;    // row_cap
  double* obj;    // col_cap
  int64_t q_nnz;  // quadratic objective (not on the LP road)
  int64_t* q_beg;
  int32_t* q_cnt;
  int32_t* q_ind;
  double* q_val;
  double* q_diag;
  int32_t optimality_target;  // VRN_PARAM_OPTIMALITYTARGET
  int32_t q_factor_form, q_split_form, q_linearize_mip;
  int32_t setting_1126;
  int32_t setting_1125;
  int32_t q_strict;
  int32_t q_convex;
  char* sense;      // row_cap: 'L', 'E', 'G'
  char* ctype;      // col_cap, MIP only
  char** col_name;  // col_cap pointers into col_name_buf, or NULL
  char* col_name_buf;
  int64_t col_name_size;  // bytes of col_name_buf
  void* col_name_index;   // built on demand; not on the LP road yet
  char** row_name;
  char* row_name_buf;
  int64_t row_name_size;
  void* row_name_index;
  int32_t* row_map;  // per original row: >= 0 kept, negative removed
  int32_t* col_map;  // per original column: >= 0 kept, negative fate code
  int32_t n_sos;
  int32_t* sos_map;
  vrnpsrecord* col_records;  // newest first
  vrnpsrecord* red_records;  // newest first; empty while is_mip
  double* col_growth;
  int32_t trans_mark_a;
  void* trans_list_a;
  int32_t trans_mark_b;
  void* trans_list_b;
  int32_t* trans_cols_a;
  int32_t* trans_cols_b;
  double* col_limit;
  int32_t n_rows;         // working rows, <= row_cap
  int32_t n_cols_struct;  // structural columns of the working problem
  int32_t n_cols;         // working columns with range columns, <= col_cap
  int32_t n_cols_orig;    // columns of the caller's problem
  int32_t n_qconstr;
  int32_t qcp_has_q;
  int32_t n_cols_initial;
  int64_t nnz;      // nonzeros at creation
  int32_t row_cap;  // >= 1
  int32_t col_cap;  // >= 1
  int64_t nnz_cap;  // >= 1; every segment end of either copy stays within
  int32_t is_mip;   // compact column records only
  double feas_tol;  // VRN_PARAM_EPRHS
  double int_tol;   // MIP: max(EPINT, 1e-10); 0 otherwise
  double opt_tol;   // VRN_PARAM_EPOPT
  double pass_value;
  void* affine_store;  // MIP side; absent on the LP road
  void* symm_generators;
  void* symm_cols;
  void* symm_rows;
  void* row_hash;
  vrngranularity* granularity;  // MIP side; NULL on the LP road
  int64_t* col_end;             // col_cap: end of each column's segment
  int64_t* row_beg;             // row_cap + 1
  int64_t* row_end;             // row_cap
  int32_t* row_ind;             // nnz_cap: column of each row-wise entry
  double* row_val;              // nnz_cap
  int32_t* row_cnt;             // row_cap: live entries; -1 removed
  int32_t* col_cnt;             // col_cap: live entries; -1 removed
  vrnrowact* row_act;           // row_act_len records
  int32_t row_act_len;
  int32_t* row_nint;  // MIP only
  double* row_dual_lo;
  double* row_dual_hi;
  char* col_mark;
  uint32_t* col_flags;  // col_cap: six 3-bit involvement groups and two merge bits
  double* ref_x;        // reference solution of the self-check
  vrnpspool* pool;      // postsolve record pool
  vrnpsblock* blocks;   // every pool block
  void* qcp;
  int32_t* qcp_dual_idx;
  void* sos_store;
  void* ind_store;
  int32_t track_mode;  // 0 off, 1 round mode, 2 cumulative mode
  int32_t col_round_start, col_round_len;
  int32_t row_round_start, row_round_len;
  int32_t col_cum_start, col_cum_len;
  int32_t row_cum_start, row_cum_len;
  char* col_round_mark;
  char* row_round_mark;
  char* col_cum_mark;
  char* row_cum_mark;
  int32_t* col_round;
  int32_t* row_round;
  int32_t* col_cum;
  int32_t* row_cum;
  vrnpspar* par;  // the shared empty record or one of the MIP presolve
  int32_t* benders_part;
  int32_t benders_part_len;  // -1 absent
  int32_t* scratch;          // cached scratch array, NULL while lent out
  int32_t scratch_len;       // its length; bit-inverted while lent out
  int32_t* scratch_out;      // the cached array while lent out (not owned then), else NULL
  int32_t qc_duals_off;      // 1: no dual values of quadratic constraints
  int32_t calcqcpduals;      // VRN_PARAM_CALCQCPDUALS (0 off the QCP road)
  uint64_t red_switch1;      // a set bit switches one reduction off
  uint64_t red_switch2;
  uint64_t red_switch3;
};

// Column fate codes of col_map.
constexpr int32_t kFateAtOrigLower = -1;
constexpr int32_t kFateAtOrigUpper = -2;
constexpr int32_t kFateFromRecord = -3;
constexpr int32_t kFateSubstituted = -4;
constexpr int32_t kFateGroup = -5;
constexpr int32_t kFateRemovedLower = -6;
constexpr int32_t kFateRemovedUpper = -7;
constexpr int32_t kFateMipSubstituted = -8;

// Frees the record's contents and clears every freed pointer: the reduced
// problem, every owned array, the pool header and its blocks. The record
// itself stays. Never fails; NULL is ignored.
void presolve_free_contents(vrnenv* env, vrnpresolveinfo* info);
// Walks the block list, frees each block and node, clears the head; two ticks
// per node.
void presolve_free_blocks(vrnenv* env, vrnpresolveinfo* info);
// True when the problem is valid, has presolve information, the settings it
// recorded equal the environment's current ones and, unless method is
// 2100000000, it was made for that method.
bool presolve_info_matches(vrnenv* env, const vrnlp* lp, int method);

// The LP optimiser that the self-check of preparation (hidden 1085 = 3)
// solves its working problem with. Presolve is called by the optimiser layer
// and must not call it back directly: that layer installs its entry here.
// Without one no reference solution is kept (presolve_reference_solver answers 1811).
using PresolveLpSolver = int (*)(vrnenv* env, vrnlp* lp);
void presolve_set_reference_solver(PresolveLpSolver solver);
int presolve_reference_solver(vrnenv* env, vrnlp* lp);

// Builds the presolve record of an LP in the problem's presolve slot (any
// earlier record freed first) for the method code (1 primal, 2 dual, 4
// barrier, -1 MIP, 13 Benders) and mode, from work (NULL: the problem itself).
// 0; 1001 out of memory (the partial record stays attached: the caller frees
// it with presolve_free); 1012 a size past the int range; 1811 for the
// problems whose road is not built yet (quadratic parts, column types, SOS,
// indicators, general constraints, Benders subproblems); 1009 an invalid
// problem; or the status of flushing pending changes. The caller's model is
// only read.
int presolve_prepare(vrnenv* env, vrnlp* lp, vrnlp* work, int method, int mode, int parallel);
