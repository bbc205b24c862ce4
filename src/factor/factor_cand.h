// The engine's uses of the LU beyond the simplex basis, written once as
// templates over the copy traits like the rest of the engine: the LU of a
// given column list (the first procedure's core under a row mask) with the
// dependent rows it reveals, and the second procedure, which is given more
// candidate columns than rows and chooses the basis while it factors
// (starting bases, dependent equality rows). The operations of one copy sit
// in a table of their own beside the engine's, instantiated in
// factor_cand_copy_a.cpp and factor_cand_copy_b.cpp.
#pragma once

#include <stdint.h>

#include "factor/factor_engine.h"

struct vrnenv;
struct vrnlp;

namespace varno {

// The arguments of one candidate-list factorisation (factor_lu_candidates
// in factor.h describes them).
struct CandArgs {
  int32_t* ncand;
  int32_t* cand;
  int32_t* nsecond;         // may be NULL (no second pool)
  int32_t* second;
  double cut;               // priority cut
  double tol;               // absolute pivot tolerance
  int32_t npool;            // by value: the caller's count never changes
  int32_t* pool;
  double* growth;           // per variable, may be NULL
  int32_t* npiv;            // may be NULL
  const double* rowpri;
  double* colpri;
  double* threshold;        // in/out
  int repair;
  double* ratio;            // may be NULL
  uint64_t tick_limit;      // counter value; all ones for none
};

// Operations of one copy. A copy that is not built has no table.
struct CandOps {
  char name;
  int (*lu_columns)(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* list,
                    int32_t* colkeep, int32_t* rowcover, double u, double tol,
                    const int32_t* mask);
  int (*dependent_rows)(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks, double* rhs,
                        double tol);
  int (*candidates)(vrnenv* env, vrnlp* lp, const CandArgs* a);
  int (*dependent_eqrows)(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks, double* rhs,
                          uint64_t tick_limit, double tol);
};

extern const CandOps kCandOpsA;
extern const CandOps kCandOpsB;

// The table of a copy named by its flags; NULL for a copy that is not built.
const CandOps* cand_ops(int extended, int narrow);

// The pool row index: a row-wise copy of the columns of the second
// procedure's candidate variables in which each row's entries of pool
// members come first (the active part). Membership changes are applied
// lazily: a row carries a stale count until it is read again. An entry below
// the builder's tolerance is stored as ~variable: it counts for the
// structure but is never picked.
template <class C>
struct PoolIndex {
  using S = typename C::Start;
  int32_t* valid;    // per row: 1 while the row's partition is usable
  int32_t* member;   // per variable (m + first logical index): 1 in the pool
  S* start;          // m + 1: row i is start[i] .. start[i+1]-1
  int32_t* active;   // per row: pool members at the row's front
  int32_t* stale;    // per row: entries that left the pool among the front
  int32_t* var;      // per entry: the variable, or its complement
  double* val;       // per entry: the coefficient
  int32_t m;
  int32_t nvars;     // entries of member
};

inline int32_t pool_var(int32_t code) { return code < 0 ? ~code : code; }

// The row-wise copy of L that the pool admission solves with, extended by
// the pivots taken since its last use. Row i holds (step, multiplier) pairs
// at start[i] .. start[i] + count[i] - 1, with room[i] - count[i] free slots
// behind them.
template <class C>
struct LRows {
  using S = typename C::Start;
  int32_t steps;     // pivots whose L columns are in the copy
  S used;            // first free position after the last row's storage
  S cap;             // entries the two arrays hold
  S total;           // entries held
  S* start;          // per row
  int32_t* count;    // per row
  int32_t* room;     // per row
  int32_t* step;     // per entry
  double* val;       // per entry
};

// One run of the second procedure's core: the lists and weights it was
// given, the files and marks of its elimination, and its counters. Rows are
// constraint rows; candidates are positions in the candidate list (cand[p]
// is the variable); steps are pivots in the order taken.
template <class C>
struct CandState {
  using S = typename C::Start;
  using V = typename C::Value;
  vrnenv* env;
  vrnlp* lp;
  FactorRec<C>* f;
  detclock* clock;
  int32_t m;
  int32_t space;           // column room: per-candidate arrays hold this many
  // Lists (in/out; the pools may be absent).
  int32_t* nc;
  int32_t* cand;
  int32_t* npool;
  int32_t* pool;
  int32_t* nsec;
  int32_t* sec;
  // Weights and settings.
  double cut;              // priority cut
  double u, t, g;          // relative threshold, absolute tolerance, growth limit (0: none)
  const double* rowpri;    // per row: lower is better to cover
  double* colpri;          // per variable: higher is better (set for new artificials)
  double* growth;          // per variable: growth statistic of its pivot
  const int32_t* avail;    // rows taking part (dependency check), or NULL
  int32_t* rowmask;        // rows that may not be pivot rows, or NULL
  double* drop_range;      // per row: largest |range * coefficient| dropped, or NULL
  int wide;                // the first second-pool admission may take m columns
  int pattern;             // pattern only: pivot rows freed, wide column room
  int32_t* redo;           // set by an admission that wants the core restarted
  PoolIndex<C>* pix;
  uint64_t tick_limit;     // counter value; all ones for none
  int p1156, p1137;
  // Per row.
  int32_t* rowdone;        // pivoted (or outside avail)
  int32_t* rpend;          // may hold entries of dropped candidates
  // Per candidate (space entries).
  int32_t* coldone;        // pivoted
  int32_t* colcnt;         // entries in unpivoted rows
  int32_t* pending;        // pivoted rows still in the column's block
  S* cf_beg;
  int32_t* list;           // queue / list buffer (dense kernel: position map)
  int32_t* scratch;        // dense kernel: column permutation
  V* pivrow;               // unscaled pivot row
  int32_t* marks;          // columns of the pivot row (max(m, space))
  int32_t* pcand;          // per step: pivot candidate (space entries)
  // Files: the row file with L at its top (the record's), the column file.
  S cap, used, ltop;
  int32_t* cf;
  S cf_cap, cf_used;
  vrncandset* rset;
  vrncandset* cset;
  LRows<C>* lrows;
  double* fill_col;
  double* fill_row;
  // Counters: entries of the candidates' columns (the basis's at the end),
  // the row file's balance against them (net fill), entries of unpivoted
  // rows in unpivoted candidates; pivots taken, empty unpivoted candidates.
  int64_t cand_nnz, fill, active;
  int32_t k, e;
  int32_t col_single_end, row_single_end;
};

// The second-procedure engine of one copy: static operations over the
// copy's record and files.
template <class C>
struct CandEngine {
  using S = typename C::Start;
  using V = typename C::Value;
  using Rec = FactorRec<C>;
  using Core = FactorEngine<C>;

  // ---- column-list factorisation and dependent rows (factor_colist_impl.h) ----
  static int lu_columns(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* list,
                        int32_t* colkeep, int32_t* rowcover, double u, double tol,
                        const int32_t* mask);
  static int dependent_rows(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks, double* rhs,
                            double tol);

  // ---- candidate-list factorisation (factor_cand_select_impl.h) ----
  // The driver: attempts of the selection with the retries of the first
  // procedure's driver and repair rounds that start again from the caller's
  // lists; on success the basis header follows the first m candidates.
  static int candidates(vrnenv* env, vrnlp* lp, const CandArgs* a);

  // ---- dependent equality rows (factor_cand_eqrows_impl.h) ----
  static int dependent_eqrows(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks, double* rhs,
                              uint64_t tick_limit, double tol);

  // ---- pool row index (factor_cand_pool_impl.h) ----
  using Pool = PoolIndex<C>;
  // Indexes the pool, the candidate list and the second pool (in this
  // order; a list of count 0 may be NULL) over the rows of avail (NULL: all).
  // *out is set right after its allocation: free it also after a failure.
  // 0 or 1001.
  static int pool_build(vrnenv* env, vrnlp* lp, int32_t ncand, const int32_t* cand,
                        int32_t npool, const int32_t* pool, double tol, int32_t nsecond,
                        const int32_t* second, const int32_t* avail, Pool** out,
                        detclock* clock);
  static void pool_free(vrnenv* env, Pool** pix);
  // Membership := the pool list; rows taken or not available are emptied,
  // stale or invalid rows are partitioned again. 0, or 1001 (unchanged).
  static int pool_sync(vrnenv* env, vrnlp* lp, int32_t npool, const int32_t* pool,
                       const int32_t* avail, const int32_t* taken, Pool* pix, detclock* clock);
  // Exact partition of one row over its whole storage (member NULL: the
  // index's own flags).
  static void pool_repartition(Pool* pix, int32_t row, const int32_t* member, detclock* clock);
  // Lazy compaction of a row's front part: drops the entries marked in drop
  // (NULL: those that are not members). Nothing when the row is not stale.
  static void line_purge(Pool* pix, int32_t row, const int32_t* drop, detclock* clock);
  // Variable j leaves the index: its flag is cleared and each valid row of
  // its column (its own row for a logical) moves one entry from the active
  // to the stale count. Rows whose active count falls from 2 to 1 are
  // appended to out when given. Returns the entries visited.
  static int64_t pool_leave(const vrnlpdata* d, Pool* pix, int32_t j, int32_t* out, int32_t* nout);

  using St = CandState<C>;

  // ---- purges and singleton pivots (factor_cand_purge_impl.h) ----
  // Row refresh before use: entries of columns of count <= 0 go, the largest
  // entry first; *pos (when given) follows column pc; with set the row moves
  // to its new count. Nothing unless the row is flagged.
  static void row_refresh(St& st, int32_t row, int32_t pc, S* pos, bool set);
  // Best singleton pivots of a row singleton / column singleton line; 1 when
  // one beats *score (written with the pivot), else 0.
  static int row_singleton_pivot(St& st, int32_t row, int32_t* pr, int32_t* pc, V* pv, S* pos,
                                 double* score);
  static int col_singleton_pivot(St& st, int32_t col, int32_t* pr, int32_t* pc, V* pv, S* pos,
                                 double* score);
  // Flagged rows lose the entries of dropped candidates (their ranges noted
  // when with_ranges); the row set is rebuilt when any was flagged.
  static void rowfile_purge_dropped(St& st, bool with_ranges);
  // Every column with pending removals loses its pivoted rows.
  static void colfile_purge(St& st);
  // Column p loses row s (when s >= 0) and its pending pivoted rows.
  static void col_purge(St& st, int32_t p, int32_t s, bool free_if_empty);
  static void colfile_compress(St& st, int64_t need);

  // ---- pivot elimination (factor_cand_elim_impl.h) ----
  static int eliminate_pivot(St& st, int32_t i, int32_t j, V q);
  static void eliminate_col_singleton(St& st, int32_t i, int32_t j, V q);
  static int row_room(St& st, int32_t s, int32_t fills, int* moved);
  static int col_add_row(St& st, int32_t p, int32_t s);

  // ---- pivot search (factor_cand_search_impl.h) ----
  static int pivot_search(St& st, int32_t* pr, int32_t* pc, V* pv, S* pos);

  // ---- candidate compaction and unit completion (factor_cand_complete_impl.h) ----
  static int drop_empty_columns(St& st);
  static int complete_with_units(St& st, double cut, int use_prio, const int32_t* excl,
                                 int32_t nexcl, int32_t* npiv);

  // ---- crash selection (factor_cand_crash_impl.h) ----
  // The settings of one selection; masks may be NULL.
  struct Crash {
    double cut;               // rows with a priority above it are closed
    double tau;               // pivot tolerance
    const int32_t* active;    // the active list (may be NULL)
    int32_t nactive;
    const double* rho;        // row priority
    const double* pi;         // column priority
    int32_t* taken;           // rows already pivoted
    int32_t* avail;           // rows taking part (0: not available)
    const int32_t* excluded;  // rows closed to the selection
    int score;                // cost * rho may not exceed pi
    int rows;                 // row phase
    int fallback;             // priority-ordered fallback of the row phase
    int64_t budget;           // on the summed costs of the selected variables
    int32_t limit;            // on the selected variables
    uint64_t tick_limit;      // counter value; all ones for none
  };
  // One selection over the pool: the selected variables go to out (*nout of
  // them) and leave the pool list; *cost the sum of their costs; covered
  // (when given) receives the row assigned to each, *ncov their count.
  // 0, 1001 or 25.
  static int crash_select(vrnenv* env, vrnlp* lp, const Crash& x, int32_t* out, int32_t* nout,
                          int64_t* cost, int32_t* pool, int32_t* npool, int32_t* covered,
                          int32_t* ncov, Pool* pix, detclock* clock);
  // Up to three selections with growing freedom, the rows covered by earlier
  // passes closed meanwhile (in the avail mask when avail_mode, else in a
  // taken mask of its own when none is given). out holds *nout entries on
  // entry; x.limit counts them. 0, 1001 or 25.
  static int crash_passes(vrnenv* env, vrnlp* lp, const Crash& x, int avail_mode,
                          int32_t* out, int32_t* nout, int64_t* cost, int32_t* pool,
                          int32_t* npool, Pool* pix, detclock* clock);

  // ---- initial active set (factor_cand_active_impl.h) ----
  // Shapes the candidate list before an elimination: fill mode (pattern
  // only) builds it by crash selection and column priority from the whole
  // list moved to the pool; trim mode keeps the caller's list, trimmed to
  // about 1.5 m with a crash-selected triangular part at its end. 0, 1001,
  // 25 or a status of the crash selection.
  static int initial_active_set(vrnenv* env, vrnlp* lp, int32_t* nc, int32_t* cand,
                                int32_t* npool, int32_t* pool, double floor, double tau,
                                const double* rowpri, const double* colpri, int32_t* avail,
                                int32_t* rowmask, int pattern, Pool* pix, uint64_t tick_limit,
                                detclock* clock);
};

}  // namespace varno
