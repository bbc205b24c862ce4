// The second procedure's own elimination: given more candidate columns than
// rows, it builds a pivot sequence that chooses the basis while it factors,
// with lazy removal in both files, admission of pool columns through the
// partial L factor during the elimination, and completion of the rows left
// open with unit columns. The state of one core run is one record; the
// operations are static members of Lu2<C>, written once over the copy traits
// and instantiated with the rest of the second procedure
// (factor_cand_copy_a.cpp .. factor_cand_copy_d.cpp).
//
// Index spaces: a row is a constraint row 0 .. m-1; a candidate is a
// position 0 .. c-1 of the candidate list, whose entry is the variable
// (structural column, logical column, or an artificial column of a row); a
// step is the order of the pivots.
#pragma once

#include <stdint.h>

#include "factor/factor_cand.h"
#include "factor/factor_engine.h"
#include "factor/factor_record.h"

struct vrnenv;
struct vrnlp;

namespace varno {

// The row-wise copy of the partial L that the row-wise pool search solves
// with: row r holds (step, multiplier) for every L entry in row r.
struct Lu2Lrows {
  int32_t steps;       // pivot steps whose L columns are in the copy
  int64_t used;        // first free position after the last row's storage
  int64_t capacity;    // entries the index and value arrays hold
  int64_t total;       // entries held
  int64_t* beg;        // per row
  int32_t* cnt;        // per row
  int32_t* room;       // per row: storage reserved
  int32_t* step;       // per entry: the step whose L column holds it
  double* val;         // per entry: the multiplier
};

// State of one run of the second procedure's core. The row file, the L file
// at its top and the pivot sequence live in the factor record:
//   f->row_beg[i], f->row_cnt[i]   row i's block (header slot just before
//                                  row_beg[i]; -1 in it marks an empty row);
//   f->row_end[i]                  saved counts / row ends where a routine
//                                  says so;
//   f->rf_ind, f->rf_val           the shared row/L file (entries of a row are
//                                  (candidate, value); the first entry of an
//                                  active row is its largest in magnitude);
//   f->pos_row[k], f->step_col[k]  pivot row and pivot candidate of step k;
//   f->lbeg[k]                     lowest L-file slot of step k's L column;
//   f->inv_pivot[k]                1 / pivot of step k;
//   f->row_pos[k]                  during the core: L length of step k.
// A column block in cf is [header = candidate][row]...[row]; its length is
// colcnt[p] + pending[p] (rows of pivoted steps are removed lazily).
template <class C>
struct Lu2State {
  using S = typename C::Start;
  using V = typename C::Value;

  vrnenv* env;
  vrnlp* lp;
  FactorRec<C>* f;
  detclock* clock;
  int32_t m;
  int32_t room;            // column space: every per-candidate array holds room entries

  // ---- lists (the caller's storage; counts are kept here during the run) ----
  int32_t c;               // candidate count
  int32_t* cand;           // candidate list: room entries, cand[p] = variable
  int32_t* npool;          // pool count, NULL without a pool
  int32_t* pool;           // pool list (room for its count plus the candidate count)
  int32_t* nsecond;        // second pool count, NULL without a second pool
  int32_t* second;

  // ---- settings ----
  double cut;              // priority cut
  double u;                // relative pivot threshold
  double tol;              // absolute pivot tolerance t (tau)
  double glimit;           // growth limit g, 0 for none
  const double* rowpri;    // per row: lower is better to cover
  double* colpri;          // per variable: higher is better
  double* growth;          // growth statistic per variable (n_all + m entries)
  const int32_t* avail;    // available-rows mask of the dependency check, or NULL
  int32_t* rowmask;        // driver's row mask (nonzero: may not be a pivot row), or NULL
  int pattern_only;        // pivot rows freed after elimination, wider column space
  int wide;                // first second-pool admission may take up to m columns
  int* redo;               // set by an admission: the core is to restart, or NULL
  uint64_t tick_limit;     // counter value, ~0 for none
  double* fill_col;        // column-file fill factor (the problem's)
  double* fill_row;        // row-file fill factor (the problem's)
  PoolIndex<C>* pix;       // pool row index

  // ---- flags ----
  int32_t* rowdone;        // m: 1 when the row is pivoted (or outside avail)
  int32_t* coldone;        // room: 1 when the candidate is pivoted
  int32_t* rpend;          // m: row pending flag (may hold entries of dead columns)
  double* drop_range;      // m: largest |(ub - lb) x a| of entries dropped from the row

  // ---- row file extents (arrays in f) ----
  S rf_cap;                // capacity of rf_ind/rf_val (rf_ind has one more slot)
  S rf_used;               // used length
  S ltop;                  // L top: the L file grows down from rf_cap - 1

  // ---- column file ----
  int32_t* cf;             // cf_cap + 1 slots
  S* cf_beg;               // room + 1: first entry slot of each block, -1 for none
  S cf_cap;
  S cf_used;
  int32_t* colcnt;         // room: active entries (unpivoted rows) per candidate
  int32_t* pending;        // room: pending removals per candidate

  // ---- elimination work ----
  int32_t* marks;          // max(m, room): set for the columns of the pivot row
  V* pivrow;               // room: unscaled values of the current pivot row
  int32_t* list;           // room: int list buffer (singleton queue, then the loop's)
  int32_t* scratch;        // room: int scratch lent to the dense kernel
  vrncandset* rset;        // rows keyed by row count
  vrncandset* cset;        // candidates keyed by column count
  Lu2Lrows* lrows;         // row-wise copy of L (pool admission)

  // ---- counters ----
  int64_t act;             // W: entries of the unpivoted rows in unpivoted candidates
  int64_t bal;             // V: row-file entry balance
  int64_t ucnt;            // U: candidate entry count
  int64_t ucnt_copy[2];    // the two copies of U written by drop_empty_columns
  double work;             // factorisation work
  int32_t k;               // pivots taken
  int32_t empty;           // e: unpivoted candidates with column count 0
  int32_t col_single;      // pivot count after the column-singleton phase
  int32_t row_single_end;  // pivot count after the row-singleton phase
  int64_t a0;              // active entries at set-up
  uint64_t pending_work;   // work counted but not yet charged to the clock
};

template <class C>
struct Lu2 {
  using S = typename C::Start;
  using V = typename C::Value;
  using St = Lu2State<C>;

  // ---- lazy purges and singleton pivots (factor_lu2_lines_impl.h) ----
  // Purges row i when its pending flag is set: entries in candidates of
  // count <= 0 go, the largest moves first; with pivcol >= 0 its slot is
  // written to *pos. With set, the row moves to its new count there.
  static void row_refresh(St& st, int32_t i, int32_t pivcol, S* pos, vrncandset* set);
  // Pivot choice for a row / column with one entry. On a choice (return 1)
  // writes the pivot row, candidate, value, its row-file slot and *best.
  static int row_singleton_pivot(St& st, int32_t r, int32_t* prow, int32_t* pcol, double* pval,
                                 S* ppos, double* best);
  static int col_singleton_pivot(St& st, int32_t p, int32_t* prow, int32_t* pcol, double* pval,
                                 S* ppos, double* best);
  // Purges dropped candidates from the rows with pending flags; with_cand
  // also records the dropped-entry range of each row. Rebuilds the row set
  // when any row was flagged.
  static void rowfile_purge_dropped(St& st, int with_cand);
  // Executes the pending removals of every candidate.
  static void colfile_purge(St& st);

  // ---- pivot search (factor_lu2_search_impl.h) ----
  // 0 with the pivot (row, candidate, value, row-file slot), or 1256.
  static int pivot_search(St& st, int32_t* prow, int32_t* pcol, double* pval, S* ppos);

  // ---- pivot elimination (factor_lu2_elim_impl.h) ----
  // Eliminates candidate j (pivot row i already scaled, its columns marked
  // with their unscaled values in pivrow) from the other rows of its block.
  // 0, 9009 or 1001.
  static int eliminate_pivot(St& st, int32_t i, int32_t j, V q);
  static void eliminate_col_singleton(St& st, int32_t i, int32_t j, V q);
  // Removes row s (s >= 0) and the pending rows from candidate p's block.
  static void col_purge(St& st, int32_t p, int32_t s, int free_if_empty);
  static void colfile_compress(St& st, int64_t need);

  // ---- candidate compaction and unit columns (factor_lu2_units_impl.h) ----
  // 0 or 1001.
  static int drop_empty_columns(St& st);
  // Unit pivots (slack, else a new artificial) for the open rows; with
  // prio_flag only rows whose priority is not below cut; rows listed in excl
  // stay open. *out (when given) receives the pivot count. 0 or 1001.
  static int complete_with_units(St& st, double cut, int prio_flag, const int32_t* excl,
                                 int32_t nexcl, int32_t* out, int purge_rows);

  // ---- initial active set (factor_lu2_active_impl.h) ----
  // Fill mode (pattern_only) or trim mode; 0, 1001, 25 or the crash status.
  static int initial_active_set(vrnenv* env, vrnlp* lp, int32_t* ncand, int32_t* cand,
                                int32_t* npool, int32_t* pool, double floor, double tau,
                                const double* rowpri, double* colpri, const int32_t* avail,
                                int32_t* rowmask, int pattern_only, PoolIndex<C>* pix,
                                uint64_t tick_limit, detclock* clock);

  // ---- admission through the partial factor (factor_lu2_admit_impl.h) ----
  // Tries the variables of list (*nlist; on return the ones not processed,
  // in order); appends the accepted ones as candidates. *admitted is added
  // to. 0 or 1001.
  static int admit_columns(St& st, int32_t* list, int32_t* nlist, const int32_t* avail,
                           int filter, int32_t* admitted, int32_t limit);
  static int lrows_append(St& st);

  // ---- pool admissions (factor_lu2_pool_impl.h) ----
  static int add_pool_columns(St& st, int32_t* pool, int32_t* npool, const int32_t* avail,
                              int filter, int rowsearch, int pattern_only, int32_t limit,
                              int32_t* admitted, int* redo);
  static int add_columns_second_pool(St& st, int32_t limit, int32_t* admitted);

  // ---- elimination loop (factor_lu2_loop_impl.h) ----
  static int eliminate(St& st);

  // ---- singleton phases and core (factor_lu2_core_impl.h) ----
  static void col_singletons(St& st);
  static void row_singletons(St& st);
  static int row_singletons_guarded(St& st);
  static int rowfile_build(St& st);
};

}  // namespace varno
