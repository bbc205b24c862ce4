// The templated engine: one class template of static operations per copy
// traits type, and the table of operations through which every entry point
// dispatches. The operations are defined in the factor_*_impl.h headers,
// which factor_copy_a.cpp .. factor_copy_d.cpp include to instantiate the
// engine for copies A to D (the tests add a copy with a tiny start maximum
// the same way).
#pragma once

#include <stdint.h>

#include "factor/factor_internal.h"
#include "sparse/sparse.h"

struct vrnenv;
struct vrnlp;

namespace varno {

// Operations of one copy. A copy that is not built has no table.
struct FactorOps {
  char name;
  int (*create)(vrnenv* env, vrnlp* lp);
  void (*free_rec)(vrnenv* env, vrnlp* lp);
  void (*invalidate)(vrnlp* lp);
  int (*lu_core)(vrnenv* env, vrnlp* lp, const int32_t* list, int32_t count, void** work,
                 int32_t** rowcover, double u, double tol, double growth, int32_t** colkeep,
                 int analysis, const int32_t* mask, double* ratio, double* fill_col,
                 double* fill_row);
  int (*debug_check)(const vrnlp* lp, const int32_t* head, int product, char* msg, int size);
  int (*lu)(vrnenv* env, vrnlp* lp, double* thr, int repair, double* ratio, double tol);
  // Solves on the record (the caller has checked that it is valid).
  void (*ftran)(vrnfactor* f, double* x, const double* b, detclock* clock);
  int32_t (*ftran_sparse)(vrnfactor* f, vrnidxvec* out, const vrnsvec* in, detclock* clock);
  int32_t (*ftran_spike)(vrnfactor* f, vrnidxvec* out, const vrnsvec* in, detclock* clock);
  int32_t (*ftran_spike_counted)(vrnfactor* f, vrnidxvec* out, const vrnsvec* in,
                                 int64_t* touched, detclock* clock);
  void (*column_spike)(vrnfactor* f, const vrnsvec* in, detclock* clock);
  void (*row_spike)(vrnfactor* f, int32_t j, detclock* clock);
  void (*ftran_count_paths)(vrnfactor* f, double* x, const double* b, detclock* clock);
  void (*btran)(vrnfactor* f, double* y, const double* c, detclock* clock);
  void (*btran_sparse)(vrnfactor* f, vrnsvec* out, const vrnsvec* in, detclock* clock);
  void (*btran_unit)(vrnfactor* f, vrnsvec* out, int32_t i, detclock* clock);
  int64_t (*basis_nnz)(const vrnfactor* f);
  int64_t (*factor_nnz)(const vrnfactor* f);
  void (*pivot_diagonal)(vrnfactor* f, double* out, detclock* clock);
  void (*btran_pivot_row)(vrnfactor* f, vrnsvec* out, int32_t r, detclock* clock,
                          int64_t* counted);
  void (*add_inverse_row)(vrnfactor* f, double* y, int32_t r, detclock* clock, double x);
  void (*ftran_pair)(vrnfactor* f, vrnidxvec* alpha, const vrnsvec* a, double* tau,
                     const vrnsvec* s, detclock* clock, int64_t* c1, int64_t* c2);
  void (*ftran_pair_dense)(vrnfactor* f, double* tau, double* s, vrnidxvec* alpha,
                           const vrnsvec* a, detclock* clock);
  void (*ftran_pair_packed)(vrnfactor* f, double* tau, double* s, vrnidxvec* alpha,
                            const vrnsvec* a, detclock* clock);
  void (*btran_pair)(vrnfactor* f, vrnsvec* out, int32_t r, double* z, const vrnidxvec* x,
                     detclock* clock, int64_t* c1, int64_t* c2);
  void (*add_restored_rows)(vrnenv* env, vrnlp* lp, int32_t k, const int32_t* rows,
                            const int32_t* added);
  int (*condition_estimate)(vrnenv* env, vrnlp* lp, double* estimate, double limit);
  int (*copy)(vrnenv* env, vrnlp* lp, const vrnfactor* src);
  int (*refactor_by_chance)(vrnenv* env, vrnlp* lp);
  void (*set_unit_row_spike)(vrnfactor* f, int32_t i);
  // Update and pivot check (the problem's record).
  int (*update)(vrnenv* env, vrnlp* lp, int32_t pos, int32_t entering, int32_t leaving,
                double alpha);
  void (*check_pivot)(vrnlp* lp, int32_t pos, int32_t entering, int discard, int* status,
                      detclock* clock, double alpha);
};

extern const FactorOps kFactorOpsA;
extern const FactorOps kFactorOpsB;
extern const FactorOps kFactorOpsC;
extern const FactorOps kFactorOpsD;

// The table of a copy named by its flags; NULL for a copy that is not built.
const FactorOps* factor_ops(int extended, int narrow);
// The table of the problem's record; NULL without a record or for a copy
// that is not built.
const FactorOps* factor_ops_of(const vrnlp* lp);

// The four tables by copy index (A, B, C, D); NULL for a copy not built.
using FactorTables = const FactorOps* const[4];
// factor_lu and factor_switch_wide_starts over given tables (the tests give
// a copy with a tiny start maximum in place of copy B).
int factor_lu_with(FactorTables& tables, vrnenv* env, vrnlp* lp, double* thr, int repair,
                   double* ratio, double tol);
int factor_switch_wide_starts_with(FactorTables& tables, vrnenv* env, vrnlp* lp);
int factor_switch_extended_with(FactorTables& tables, vrnenv* env, vrnlp* lp);

// State of one run of the LU core (first procedure): the record's arrays in
// their LU roles and the run's own files and counters.
template <class C>
struct LuState {
  using S = typename C::Start;
  using V = typename C::Value;
  vrnenv* env;
  vrnlp* lp;
  FactorRec<C>* f;
  detclock* clock;
  const int32_t* head;   // basis list
  int32_t c;             // entries of the basis list
  int32_t m;             // rows
  int32_t w;             // max(m, c)
  const int32_t* mask;   // row mask, or NULL
  double u, tol, growth;
  double* fill_col;
  double* fill_row;
  int32_t p1156, p1137;

  // Marks and work arrays.
  int32_t* rowdone;      // row-cover marks
  int32_t* coldone;      // column-keep marks
  int32_t* colcnt;       // active entries per basis column
  int32_t* cand;         // singleton queue, collected rows
  int32_t ncand;         // rows collected by the last elimination
  int32_t* mark;         // pivot-row columns
  V* pivrow;             // unscaled pivot row, by basis column

  // Row file (with the L file at its top): the record's shared file.
  S cap, used, ltop;
  // Column file.
  int32_t* cf;
  S* cf_beg;
  S cf_cap, cf_used;
  CountLists rows, cols;

  // Per basis column, may be NULL: the largest growth its pivot caused
  // (pivot size, multipliers and changes of the updated entries above the
  // tolerance; 1 for a column singleton).
  double* gstat;

  int32_t k;             // pivots taken
  int32_t col_single_end;  // pivot count after the column-singleton phase
  int64_t a0;            // basis nonzeros
  int64_t active;        // active nonzeros
  int64_t fill;          // net fill-in

  // The second procedure's hand-over to the dense kernel (all zero in the
  // first procedure's runs). Its candidate list may be longer than m, so the
  // orders live in arrays of the list's length; its U rows keep header
  // slots; a remainder with fewer pivots than rows is no error there; growth
  // and priorities are kept by variable (head[p]).
  struct Handover {
    int on;
    const double* rowpri;  // per row: lower is better to cover
    const double* colpri;  // per variable: higher is better
    int32_t* colmap;       // c: dense column of each basis column, then scratch
    int32_t* order;        // c: basis columns from the hand-over pivot on
    int32_t* perm;         // c: column permutation of the method
  } lu2;
};

// The entries a counted solve used: c1 for the first (or only) vector, c2
// for the second alone; NULL pointers in the uncounted solves.
struct PairCounts {
  int64_t* c1;
  int64_t* c2;
  void a(int64_t k) const {
    if (c1 != nullptr) *c1 += k;
  }
  void s(int64_t k) const {
    if (c2 != nullptr) *c2 += k;
  }
  bool on() const { return c1 != nullptr; }
};

template <class C>
struct FactorEngine {
  using S = typename C::Start;
  using V = typename C::Value;
  using Rec = FactorRec<C>;
  using File = UpdFile<C>;
  using Lu = LuState<C>;

  static Rec* rec(const vrnlp* lp);

  // ---- record lifecycle (factor_record_impl.h) ----
  static int create(vrnenv* env, vrnlp* lp);
  static void free_rec(vrnenv* env, vrnlp* lp);
  static void invalidate(vrnlp* lp);
  static void set_update_limits(vrnlp* lp, Rec* f);

  // ---- update file (factor_eta_impl.h) ----
  static void eta_init(File* e);
  static int eta_alloc(vrnallocator* a, File* e, int32_t interval, int32_t dflt, int32_t m);
  static int eta_resize_updates(vrnallocator* a, File* e, int32_t interval, int32_t dflt);
  static int eta_resize_entries(vrnallocator* a, File* e, int64_t requested);
  static void eta_clear(File* e) {
    e->count = 0;
    e->refactor_requested = 0;
  }
  static void eta_free(vrnallocator* a, File* e);
  static int eta_reserve(vrnallocator* a, File* e, int64_t extra);
  static void eta_append(File* e, int32_t p, const FactorSpike<V>& spike, detclock* clock,
                         double pivot);
  static void eta_last_view(const File* e, FactorSpike<V>* out);
  static void eta_hide_last(File* e) { e->count -= e->last_appended; }
  static void eta_restore_last(File* e) { e->count += e->last_appended; }
  static void eta_request_refactor(File* e) { e->refactor_requested = 1; }
  static int64_t eta_entries(const File* e) {
    return e->count > 0 ? static_cast<int64_t>(e->starts[e->count]) : 0;
  }
  static void eta_apply(const File* e, V* x, detclock* clock);
  static int64_t eta_apply_pattern(const File* e, V* x, int32_t* marks, int32_t* list,
                                   int32_t* n, detclock* clock, int counted);
  static int64_t eta_apply_pair(const File* e, V* w1, V* w2, detclock* clock);
  static int64_t eta_apply_pair_listed(const File* e, V* w1, V* w2, int32_t* marks,
                                       int32_t* list, int32_t* n, detclock* clock, int skip);
  static int64_t eta_apply_transposed(const File* e, V* x, detclock* clock, int counted);
  static int64_t eta_apply_transposed_pattern(const File* e, V* x, int32_t* marks,
                                              int32_t* list, int32_t* n, detclock* clock,
                                              int counted);

  // ---- row and column files (factor_files_impl.h) ----
  static void rowfile_compress(Rec* f, S* used, detclock* clock);
  static int rowfile_grow(vrnallocator* a, Rec* f, S* cap, S* ltop, int32_t last_pivot,
                          int64_t need, double* fill, int no_growth, detclock* clock);
  static void colfile_compress(int32_t* cf, S* beg, const int32_t* cnt, int32_t ncols,
                               S* used, S cap, int64_t need, detclock* clock);
  static int colfile_grow(vrnallocator* a, int32_t** cf, S* cap, int64_t need, double* fill);

  // ---- LU core (factor_lu_*_impl.h) ----
  static int lu_core(vrnenv* env, vrnlp* lp, const int32_t* list, int32_t count, void** work,
                     int32_t** rowcover, double u, double tol, double growth,
                     int32_t** colkeep, int analysis, const int32_t* mask, double* ratio,
                     double* fill_col, double* fill_row);
  // lu_core that also reports the growth statistic of every pivot column
  // (gstat: per entry of the list, may be NULL).
  static int lu_core_stat(vrnenv* env, vrnlp* lp, const int32_t* list, int32_t count,
                          void** work, int32_t** rowcover, double u, double tol, double growth,
                          int32_t** colkeep, int analysis, const int32_t* mask, double* ratio,
                          double* fill_col, double* fill_row, double* gstat);
  static int lu_size_rowfile(Lu& st);
  static void lu_build_rows(Lu& st);
  static void col_singletons(Lu& st);
  static void row_singletons(Lu& st);
  static int row_singletons_guarded(Lu& st);
  static void rowfile_purge(Lu& st);
  static int lu_setup_nucleus(Lu& st, void** block);
  static int nucleus(Lu& st);
  static int pivot_search(Lu& st, int32_t* prow, int32_t* pcol, S* pslot);
  static int eliminate(Lu& st, int32_t i, int32_t j, S pivslot, V q);
  static int row_room(Lu& st, int32_t s, int32_t f, int* moved);
  static int col_add_row(Lu& st, int32_t p, int32_t s);
  static void col_remove_row(Lu& st, int32_t p, int32_t s);
  static int lu_complete(Lu& st, int status, int analysis, double* ratio);

  // ---- dense kernel (factor_dense_impl.h) ----
  static int dense(Lu& st, int32_t* colcnt_copy);

  // ---- layout of the finished factor (factor_layout_impl.h) ----
  static int ucols_build(Rec* f, int32_t m, detclock* clock);
  static void build_rowwise(Rec* f, int32_t n, detclock* clock);

  // ---- solves (factor_ftran_impl.h, factor_btran_impl.h) ----
  static constexpr double kDrop = C::kDrop;
  // n' (the dimension, at least 1), and the U and L entry counts of the
  // work estimates.
  struct Sizes {
    double nprime, nu, nl;
  };
  static Sizes solve_sizes(const Rec* f);
  static void ftran(Rec* f, double* x, const double* b, detclock* clock);
  static void usolve_dense(Rec* f, V* w, double* x, detclock* clock);
  static void ftran_l_sparse(Rec* f, const vrnsvec* in, int32_t* list, int32_t* count,
                             detclock* clock, int64_t* touched);
  static int32_t usolve_hyper(Rec* f, vrnidxvec* out, int32_t top, int32_t listed,
                              int32_t* count, detclock* clock, int64_t* touched);
  static void usolve_from(Rec* f, vrnidxvec* out, int32_t from, int32_t* count, detclock* clock,
                          int64_t* touched);
  static int32_t ftran_sparse_run(Rec* f, vrnidxvec* out, const vrnsvec* in, int keep,
                                  detclock* clock, int64_t* touched);
  static int32_t ftran_sparse(Rec* f, vrnidxvec* out, const vrnsvec* in, detclock* clock);
  static int32_t ftran_spike(Rec* f, vrnidxvec* out, const vrnsvec* in, detclock* clock);
  static int32_t ftran_spike_counted(Rec* f, vrnidxvec* out, const vrnsvec* in,
                                     int64_t* touched, detclock* clock);
  static void column_spike(Rec* f, const vrnsvec* in, detclock* clock);
  static void ftran_count_paths(Rec* f, double* x, const double* b, detclock* clock);
  static void btran(Rec* f, double* y, const double* c, detclock* clock);
  template <class Emit>
  static int64_t ut_heap_sweep(Rec* f, int64_t ratio, int64_t* pops, Emit emit);
  static int32_t utsolve_sparse(Rec* f, const vrnsvec* in, int32_t* list, detclock* clock);
  template <class Sink>
  static void ltsolve_run(Rec* f, Sink& sink, int32_t k, const int32_t* list, detclock* clock,
                          int64_t* touched);
  static void ltsolve_sparse(Rec* f, vrnsvec* out, int32_t k, const int32_t* list,
                             detclock* clock, int64_t* touched);
  // The same, adding the result into y by row (the dot form adds every value).
  static void ltsolve_add(Rec* f, double* y, int32_t k, const int32_t* list, detclock* clock);
  static void btran_sparse(Rec* f, vrnsvec* out, const vrnsvec* in, detclock* clock);
  static void btran_unit(Rec* f, vrnsvec* out, int32_t i, detclock* clock);
  static void compute_row_spike(Rec* f, int32_t j, detclock* clock, int64_t* counted = nullptr);

  // ---- paired solves (factor_pair_ftran_impl.h, factor_pair_btran_impl.h) ----
  static void pair_lpass(Rec* f, double* arow, double* srow, int32_t b, int32_t c, int listed,
                         int32_t* cnt, detclock* clock, const PairCounts& k);
  static void pair_upass(Rec* f, vrnidxvec* alpha, double* tau, int32_t from, int32_t* count,
                         detclock* clock, const PairCounts& k);
  static void pair_dense_route(Rec* f, vrnidxvec* alpha, const vrnsvec* a, double* tau,
                               int32_t b, int dense_a, detclock* clock, const PairCounts& k);
  static void ftran_pair(Rec* f, vrnidxvec* alpha, const vrnsvec* a, double* tau,
                         const vrnsvec* sp, detclock* clock, int64_t* c1, int64_t* c2);
  static void ftran_pair_dense(Rec* f, double* tau, double* s, vrnidxvec* alpha,
                               const vrnsvec* a, detclock* clock);
  static void ftran_pair_packed(Rec* f, double* tau, double* s, vrnidxvec* alpha,
                                const vrnsvec* a, detclock* clock);
  static void pair_ltpass_dense(Rec* f, int32_t h, vrnsvec* out, int32_t* len, double* z,
                                detclock* clock, const PairCounts& k);
  static void pair_ltpass(Rec* f, vrnsvec* out, int32_t k1, const int32_t* list1, double* z,
                          int32_t k2, int32_t* l2, detclock* clock, const PairCounts& k);
  static void btran_pair(Rec* f, vrnsvec* out, int32_t r, double* z, const vrnidxvec* x,
                         detclock* clock, int64_t* c1, int64_t* c2);

  // ---- copy, chance decision, unit spike (factor_copy_impl.h) ----
  static int eta_copy(vrnallocator* al, File* dst, const File* src, detclock* clock);
  static int copy_from(vrnenv* env, vrnlp* lp, const Rec* src);
  static int refactor_by_chance(vrnenv* env, vrnlp* lp);
  static void set_unit_row_spike(Rec* f, int32_t i);
  static int op_copy(vrnenv* env, vrnlp* lp, const vrnfactor* src) {
    return copy_from(env, lp, reinterpret_cast<const Rec*>(src));
  }
  static void op_set_unit_row_spike(vrnfactor* f, int32_t i) { set_unit_row_spike(of(f), i); }

  // ---- condition estimate (factor_cond_impl.h) ----
  static bool cond_transposed(Rec* f, V* w, double* y, double limit, detclock* clock);
  static int condition_estimate(vrnenv* env, vrnlp* lp, double* estimate, double limit);

  // ---- restored rows (factor_restore_impl.h) ----
  static void add_restored_rows(vrnenv* env, vrnlp* lp, int32_t k, const int32_t* rows,
                                const int32_t* added);
  static bool extend_rows(vrnlp* lp, Rec* f, int32_t k, const int32_t* rows,
                          const int32_t* added, uint64_t* work);

  // ---- basis-inverse rows (factor_binv_impl.h) ----
  static void btran_pivot_row(Rec* f, vrnsvec* out, int32_t r, detclock* clock,
                              int64_t* counted);
  static void add_inverse_row(Rec* f, double* y, int32_t r, detclock* clock, double x);

  // ---- update (factor_update_impl.h) and pivot check (factor_pivot_impl.h) ----
  // Step s gets column c and position p (the four maps kept consistent).
  static void set_step(Rec* f, int32_t s, int32_t c, int32_t p);
  static void swap_steps(Rec* f, int32_t s, int32_t t);
  // The pair (column, position) at step t goes to step v > t; t+1..v move down.
  static void shift_step(Rec* f, int32_t t, int32_t v);
  static int ucol_reserve(Rec* f, int64_t add, int64_t* extra, double den, double num);
  static void drop_column_from_rows(Rec* f, int32_t a, detclock* clock);
  static void drop_row_from_columns(Rec* f, int32_t h, detclock* clock);
  static int rowwise_insert(Rec* f, int32_t a, detclock* clock);
  static int update_permute(Rec* f, int32_t a, int32_t h, detclock* clock);
  static int rowwise_regrow(Rec* f, int32_t a, double* fill, detclock* clock);
  static int update_replace(Rec* f, int32_t a, int64_t* extra, double* fill, double alpha,
                            detclock* clock);
  static double spike_max_abs(const FactorSpike<V>& sp, detclock* clock);
  static void check_pivot(vrnlp* lp, int32_t pos, int32_t entering, int discard, int* status,
                          detclock* clock, double alpha);
  static int update(vrnenv* env, vrnlp* lp, int32_t a, int32_t entering, int32_t leaving,
                    double alpha);

  // ---- the LU driver (factor_lu_driver_impl.h) ----
  static int lu(vrnenv* env, vrnlp* lp, double* thr, int repair, double* ratio, double tol);
  static void reorder_basis(vrnlp* lp, Rec* f, detclock* clock);

  // ---- record-typed entries of the table of operations ----
  static Rec* of(vrnfactor* f) { return reinterpret_cast<Rec*>(f); }
  static void op_ftran(vrnfactor* f, double* x, const double* b, detclock* c) {
    ftran(of(f), x, b, c);
  }
  static int32_t op_ftran_sparse(vrnfactor* f, vrnidxvec* o, const vrnsvec* i, detclock* c) {
    return ftran_sparse(of(f), o, i, c);
  }
  static int32_t op_ftran_spike(vrnfactor* f, vrnidxvec* o, const vrnsvec* i, detclock* c) {
    return ftran_spike(of(f), o, i, c);
  }
  static int32_t op_ftran_spike_counted(vrnfactor* f, vrnidxvec* o, const vrnsvec* i,
                                        int64_t* t, detclock* c) {
    return ftran_spike_counted(of(f), o, i, t, c);
  }
  static void op_column_spike(vrnfactor* f, const vrnsvec* i, detclock* c) {
    column_spike(of(f), i, c);
  }
  static void op_row_spike(vrnfactor* f, int32_t j, detclock* c) { compute_row_spike(of(f), j, c); }
  static void op_ftran_count_paths(vrnfactor* f, double* x, const double* b, detclock* c) {
    ftran_count_paths(of(f), x, b, c);
  }
  static void op_btran(vrnfactor* f, double* y, const double* b, detclock* c) {
    btran(of(f), y, b, c);
  }
  static void op_btran_sparse(vrnfactor* f, vrnsvec* o, const vrnsvec* i, detclock* c) {
    btran_sparse(of(f), o, i, c);
  }
  static void op_btran_unit(vrnfactor* f, vrnsvec* o, int32_t i, detclock* c) {
    btran_unit(of(f), o, i, c);
  }
  static void op_btran_pivot_row(vrnfactor* f, vrnsvec* o, int32_t r, detclock* c,
                                 int64_t* counted) {
    btran_pivot_row(of(f), o, r, c, counted);
  }
  static void op_add_inverse_row(vrnfactor* f, double* y, int32_t r, detclock* c, double x) {
    add_inverse_row(of(f), y, r, c, x);
  }
  static void op_ftran_pair(vrnfactor* f, vrnidxvec* al, const vrnsvec* a, double* tau,
                            const vrnsvec* s, detclock* c, int64_t* c1, int64_t* c2) {
    ftran_pair(of(f), al, a, tau, s, c, c1, c2);
  }
  static void op_ftran_pair_dense(vrnfactor* f, double* tau, double* s, vrnidxvec* al,
                                  const vrnsvec* a, detclock* c) {
    ftran_pair_dense(of(f), tau, s, al, a, c);
  }
  static void op_ftran_pair_packed(vrnfactor* f, double* tau, double* s, vrnidxvec* al,
                                   const vrnsvec* a, detclock* c) {
    ftran_pair_packed(of(f), tau, s, al, a, c);
  }
  static void op_btran_pair(vrnfactor* f, vrnsvec* o, int32_t r, double* z, const vrnidxvec* x,
                            detclock* c, int64_t* c1, int64_t* c2) {
    btran_pair(of(f), o, r, z, x, c, c1, c2);
  }
  static int64_t op_basis_nnz(const vrnfactor* f) {
    return reinterpret_cast<const Rec*>(f)->basis_nnz_fact;
  }
  static int64_t op_factor_nnz(const vrnfactor* f) {
    return reinterpret_cast<const Rec*>(f)->factor_nnz_fact;
  }
  static void op_pivot_diagonal(vrnfactor* fa, double* out, detclock* clock) {
    const Rec* f = of(fa);
    const int32_t n = f->dim;
    for (int32_t j = 0; j < n; ++j) out[j] = 0.0;
    for (int32_t i = 0; i < n; ++i) out[f->step_col[i]] = f->inv_pivot[f->step_pos[i]];
    ticks_charge(clock, 4 * static_cast<uint64_t>(n));
  }

  // ---- debug checks (factor_debug_impl.h) ----
  static int debug_check(const vrnlp* lp, const int32_t* head, int product, char* msg,
                         int size);
};

}  // namespace varno
