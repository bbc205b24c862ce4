// The engine's uses of the LU beyond the simplex basis, written once as
// templates over the copy traits like the rest of the engine: the LU of a
// given column list (the first procedure's core under a row mask) with the
// dependent rows it reveals, and the second procedure, which is given more
// candidate columns than rows and chooses the basis while it factors
// (starting bases, dependent equality rows). The operations of one copy sit
// in a table of their own beside the engine's, instantiated in
// factor_cand_copy_a.cpp to factor_cand_copy_d.cpp.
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
  double floor;             // pool floor: long lists first lose candidates below it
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
  int wide;                 // with no second pool, short columns may be offered instead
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
extern const CandOps kCandOpsC;
extern const CandOps kCandOpsD;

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

  // ---- crash selection (factor_cand_crash_impl.h) ----
  // The settings of one selection; masks may be NULL.
  struct Crash {
    double cut;               // rows with a priority above it are closed
    double tau;               // pivot tolerance
    const int32_t* active;    // variables already active (may be NULL)
    int32_t nactive;
    const double* rho;        // row priority: lower is better to cover
    const double* pi;         // column priority: higher is better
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
  // One selection over the pool, triangular on the open rows: the selected
  // variables go to out (*nout of them) and leave the pool list; *cost (when
  // given) the sum of their costs; covered (when given) receives the row
  // assigned to each, *ncov their count. 0, 1001 or 25; on a failure nothing
  // is reported and the pool list is unchanged.
  static int crash_select(vrnenv* env, vrnlp* lp, const Crash& x, int32_t* out, int32_t* nout,
                          int64_t* cost, int32_t* pool, int32_t* npool, int32_t* covered,
                          int32_t* ncov, Pool* pix, detclock* clock);
  // Up to three selections with growing freedom (row phase, then its
  // fallback, then rows covered only by active columns reopened), the rows
  // covered by earlier passes closed meanwhile: in x.avail when avail_mode,
  // else in x.taken or a taken mask of its own. out holds *nout entries on
  // entry and x.limit counts them; x.budget is ignored (unlimited). The
  // closed rows are released again also after a failure. 0, 1001 or 25.
  static int crash_passes(vrnenv* env, vrnlp* lp, const Crash& x, int avail_mode, int32_t* out,
                          int32_t* nout, int64_t* cost, int32_t* pool, int32_t* npool, Pool* pix,
                          detclock* clock);
};

}  // namespace varno
