// One run of the second procedure's core: the work arrays, the count of the
// active submatrix and the row file, the singleton phases, the column file
// with the candidate sets and the row maxima, the elimination loop, the
// completion of open rows with unit columns, and the layout of the factor
// exactly as the first procedure leaves it (so that the solves and the
// update cannot tell the two procedures apart), then the pivot-ratio test.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_lu2.h"
#include "factor/factor_lu2_core_impl.h"
#include "factor/factor_lu_complete_impl.h"
#include "factor/factor_lu_setup_impl.h"
#include "problem/lp.h"
#include "runtime/mem.h"

namespace varno {

// The arguments of one core run; the lists change in place.
template <class C>
struct Lu2CoreArgs {
  int32_t* ncand;
  int32_t* cand;
  int32_t* npool;          // the driver's copy of the pool count, may be NULL
  int32_t* pool;
  double cut;
  double u;
  double tol;
  double glimit;           // 0: no growth test
  int32_t* nsecond;        // may be NULL
  int32_t* second;
  int32_t* npiv;           // may be NULL
  const double* rowpri;
  double* colpri;
  void** block;            // the driver's slot: a block left there is freed at entry
  int32_t** rowcover;      // receives the row cover flags
  int32_t** candflags;     // receives the candidate flags
  double* growth;          // may be NULL: a statistic of the run's own, all 1.0
  const int32_t* avail;    // available-rows mask, or NULL
  int32_t* rowmask;        // the driver's row mask, or NULL
  double* ratio;           // pivot ratio output, or NULL
  double* fill_col;
  double* fill_row;
  double* drop_range;      // m per-row dropped-entry ranges, or NULL (the run's own)
  int wide;
  int* redo;               // NULL on the last call of an attempt
  int pattern_only;
  PoolIndex<C>* pix;
  uint64_t tick_limit;     // counter value, all ones for none
};

namespace lu2_detail {

inline bool tick_status(int s) { return s == 25 || s == 1155 || s == 1156 || s == 9036; }

// A first-procedure state over this run's files, for the routines of the
// first procedure the run shares (row-file sizing, completion and layout).
template <class C>
LuState<C> first_procedure_view(Lu2State<C>& st, int32_t c) {
  LuState<C> lu{};
  lu.env = st.env;
  lu.lp = st.lp;
  lu.f = st.f;
  lu.clock = st.clock;
  lu.c = c;
  lu.m = st.m;
  lu.w = st.m > c ? st.m : c;
  lu.mask = st.avail;
  lu.u = st.u;
  lu.tol = st.tol;
  lu.growth = st.glimit;
  lu.fill_col = st.fill_col;
  lu.fill_row = st.fill_row;
  lu.rowdone = st.rowdone;
  lu.coldone = st.coldone;
  lu.colcnt = st.colcnt;
  lu.cap = st.rf_cap;
  lu.used = st.rf_used;
  lu.ltop = st.ltop;
  lu.k = st.k;
  lu.col_single_end = st.col_single;
  lu.a0 = st.ucnt;
  lu.active = st.act;
  lu.fill = st.bal;
  return lu;
}

// Work since entry plus the work pending, projected over the rows still
// open once a tenth of them is pivoted; true when it passes the limit.
template <class C>
bool projection_over(const Lu2State<C>& st, uint64_t start) {
  if (st.tick_limit == ~uint64_t{0}) return false;
  uint64_t used = (st.pending_work << (st.clock->shift & 63)) + (st.clock->count - start);
  if (10 * static_cast<int64_t>(st.k) >= st.m) {
    used *= static_cast<uint64_t>(10 * static_cast<int64_t>(st.m) / (st.k + 1));
  }
  return used > st.tick_limit;
}

// The column file over the unfinished candidates with positive counts:
// header slot (the candidate), then the unfinished rows of its entries.
template <class C>
void colfile_build(Lu2State<C>& st) {
  using S = typename C::Start;
  const vrnlpdata* d = st.lp->data;
  S at = 0;
  uint64_t work = 0;
  for (int32_t p = 0; p < st.c; ++p) {
    st.cf_beg[p] = -1;
    work += 4;
    if (st.coldone[p] != 0 || st.colcnt[p] <= 0) continue;
    WorkColumn col{};
    factor_work_column(d, st.cand[p], &col);
    st.cf[at] = p;
    st.cf_beg[p] = at + 1;
    ++at;
    for (int32_t t = 0; t < col.cnt; ++t) {
      if (st.rowdone[col.ind[t]] == 0) st.cf[at++] = col.ind[t];
    }
    work += 3 * static_cast<uint64_t>(st.colcnt[p] + 1);
  }
  for (int32_t p = st.c; p < st.room; ++p) st.cf_beg[p] = -1;
  st.cf_used = at;
  st.pending_work += work;
}

// The entry of largest magnitude of every unfinished row goes to its first
// slot (the first of equals), so that threshold tests read it directly.
template <class C>
void row_maxima_first(Lu2State<C>& st) {
  using S = typename C::Start;
  FactorRec<C>* f = st.f;
  for (int32_t i = 0; i < st.m; ++i) {
    const int32_t n = f->row_cnt[i];
    if (st.rowdone[i] != 0 || n < 2) continue;
    const S b = f->row_beg[i];
    S best = b;
    for (S t = b + 1; t < b + n; ++t) {
      if (vabs(f->rf_val[t]) > vabs(f->rf_val[best])) best = t;
    }
    if (best != b) {
      const int32_t ti = f->rf_ind[b];
      const auto tv = f->rf_val[b];
      f->rf_ind[b] = f->rf_ind[best];
      f->rf_val[b] = f->rf_val[best];
      f->rf_ind[best] = ti;
      f->rf_val[best] = tv;
    }
  }
  st.pending_work += static_cast<uint64_t>(st.act) + 4 * static_cast<uint64_t>(st.m);
}

}  // namespace lu2_detail

// The core run. 0 (also with rows left open under an available mask), 25,
// 1001, 1256 (only after a redo request with that status), 9009, 9023, or a
// status passed on by the elimination.
template <class C>
int lu2_core(vrnenv* env, vrnlp* lp, const Lu2CoreArgs<C>& x) {
  using S = typename C::Start;
  using V = typename C::Value;
  using Core = FactorEngine<C>;
  FactorRec<C>* f = Core::rec(lp);
  vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  vrnallocator* al = f->alloc;
  detclock* clock = factor_clock(env);
  const uint64_t start = clock->count;
  const int32_t c = *x.ncand;
  f->single_order = c >= m ? 1 : 0;

  // Column room: the elimination may admit candidates up to it.
  const int64_t pools = (x.npool != nullptr ? *x.npool : 0) +
                        (x.nsecond != nullptr ? *x.nsecond : 0);
  const double widen = x.pattern_only ? 2.5 : 1.5;
  int64_t room = static_cast<int64_t>(m) + c + pools;
  const int64_t cap_room = static_cast<int64_t>(static_cast<double>(m) * widen);
  if (room > cap_room) room = cap_room;
  if (room < c) room = c;
  if (room < m) room = m;
  const int32_t w = static_cast<int32_t>(room);
  const int32_t nvar = d->nvars + m;

  if (x.block != nullptr) mem_free_null(al, x.block);
  factor_invalidate(lp);

  Lu2State<C> st{};
  st.env = env;
  st.lp = lp;
  st.f = f;
  st.clock = clock;
  st.m = m;
  st.room = w;
  st.c = c;
  st.cand = x.cand;
  st.npool = x.npool;
  st.pool = x.pool;
  st.nsecond = x.nsecond;
  st.second = x.second;
  st.cut = x.cut;
  st.u = x.u;
  st.tol = x.tol;
  st.glimit = x.glimit;
  st.rowpri = x.rowpri;
  st.colpri = x.colpri;
  st.avail = x.avail;
  st.rowmask = x.rowmask;
  st.pattern_only = x.pattern_only;
  st.wide = x.wide;
  st.redo = x.redo;
  st.tick_limit = x.tick_limit;
  st.fill_col = x.fill_col;
  st.fill_row = x.fill_row;
  st.pix = x.pix;

  // Flags for the driver (its slot owns them); the run's own work block.
  void* work = nullptr;
  vrncandset* cset = nullptr;
  vrncandset* rset = nullptr;
  int status = 0;
  uint64_t bytes = 0, fbytes = 0;
  const bool own_growth = x.growth == nullptr;
  const bool own_drop = x.drop_range == nullptr;
  if (!mem_size_add(&fbytes, 2, sizeof(int32_t), static_cast<int64_t>(m), sizeof(int32_t),
                    static_cast<int64_t>(w)) ||
      !mem_size_add(&bytes, 10, sizeof(int32_t), static_cast<int64_t>(w), sizeof(int32_t),
                    static_cast<int64_t>(m), sizeof(int32_t), static_cast<int64_t>(w),
                    sizeof(int32_t), static_cast<int64_t>(w), sizeof(V), static_cast<int64_t>(w),
                    sizeof(int32_t), static_cast<int64_t>(w), sizeof(int32_t),
                    static_cast<int64_t>(w), sizeof(S), static_cast<int64_t>(w) + 1,
                    sizeof(double), own_growth ? static_cast<int64_t>(nvar) : 0,
                    sizeof(double), own_drop ? static_cast<int64_t>(m) : 0)) {
    return 1001;
  }
  void* flags = mem_malloc(al, static_cast<size_t>(fbytes));
  if (flags == nullptr) return 1001;
  if (x.block != nullptr) {
    *x.block = flags;
  }
  work = mem_malloc(al, static_cast<size_t>(bytes));
  auto finish = [&](int rc) {
    if (rc == 1001) {
      mem_free_null(al, &f->rf_ind);
      mem_free_null(al, &f->rf_val);
      f->lind = nullptr;
      f->lval = nullptr;
      f->rf_cap = 0;
    }
    if (rc != 0 && rc != 1256) factor_invalidate(lp);
    mem_free_null(al, &st.cf);
    factor_cand_free(env, &cset);
    factor_cand_free(env, &rset);
    mem_free_null(al, &work);
    if (x.block == nullptr) mem_free_null(al, &flags);
    ticks_charge(clock, st.pending_work);
    return rc;
  };
  if (work == nullptr) return finish(1001);
  {
    char* p = static_cast<char*>(flags);
    st.rowdone = factor_detail::carve<int32_t>(p, m);
    st.coldone = factor_detail::carve<int32_t>(p, w);
    char* q = static_cast<char*>(work);
    st.list = factor_detail::carve<int32_t>(q, w);
    st.scratch = factor_detail::carve<int32_t>(q, w);
    st.pivrow = factor_detail::carve<V>(q, w);
    st.colcnt = factor_detail::carve<int32_t>(q, w);
    st.marks = factor_detail::carve<int32_t>(q, w);
    // The elimination keeps its own pending removals while it runs; these
    // stay zero for the routines that run after it on a purged file.
    st.pending = factor_detail::carve<int32_t>(q, w);
    st.rpend = factor_detail::carve<int32_t>(q, m);
    memset(st.pending, 0, sizeof(int32_t) * static_cast<size_t>(w));
    memset(st.rpend, 0, sizeof(int32_t) * static_cast<size_t>(m));
    st.cf_beg = factor_detail::carve<S>(q, static_cast<int64_t>(w) + 1);
    st.growth = own_growth ? factor_detail::carve<double>(q, nvar) : x.growth;
    st.drop_range = own_drop ? factor_detail::carve<double>(q, m) : x.drop_range;
    if (own_growth) {
      for (int32_t j = 0; j < nvar; ++j) st.growth[j] = 1.0;
    }
  }
  if (x.rowcover != nullptr) *x.rowcover = st.rowdone;
  if (x.candflags != nullptr) *x.candflags = st.coldone;
  memset(st.drop_range, 0, sizeof(double) * static_cast<size_t>(m));

  // Active submatrix and the tick limit already passed.
  st.a0 = lu2_detail::count_active(st);
  st.ucnt = st.a0;
  if (st.tick_limit != ~uint64_t{0} &&
      clock->count + (st.pending_work << (clock->shift & 63)) > st.tick_limit) {
    return finish(25);
  }
  f->basis_nnz = static_cast<S>(st.a0);
  f->basis_nnz_fact = static_cast<S>(st.a0);

  // Row file (the first procedure's sizing) and the rows.
  {
    LuState<C> lu = lu2_detail::first_procedure_view(st, c);
    status = Core::lu_size_rowfile(lu);
    if (status != 0) return finish(status);
    st.rf_cap = lu.cap;
  }
  Lu2<C>::rowfile_build(st);
  st.ltop = st.rf_cap - 1;
  st.act = st.a0;
  if (factor_cand_create(env, w, m, 'c', &cset) != 0 ||
      factor_cand_create(env, m, w, 'r', &rset) != 0) {
    return finish(1001);
  }
  st.cset = cset;
  st.rset = rset;

  // Singleton phases, in the order the candidate count chooses.
  auto row_phase = [&]() -> int {
    if (*st.fill_row >= 2.0) {
      Lu2<C>::row_singletons(st);
      return 0;
    }
    return Lu2<C>::row_singletons_guarded(st);
  };
  if (c >= m) {
    Lu2<C>::col_singletons(st);
    st.col_single = st.k;
    if (lu2_detail::projection_over(st, start)) return finish(25);
    status = row_phase();
    st.row_single_end = st.k;
  } else {
    if (*st.fill_row < 2.0 && lu2_detail::projection_over(st, start)) return finish(25);
    status = row_phase();
    st.row_single_end = st.k;
    if (status == 0) {
      if (lu2_detail::projection_over(st, start)) return finish(25);
      Lu2<C>::col_singletons(st);
      st.col_single = st.k;
    }
  }
  if (status != 0) return finish(status);
  if (lu2_detail::projection_over(st, start)) return finish(25);
  f->row_single_end = st.row_single_end;
  f->work_est = static_cast<double>(st.a0 - st.act);

  // Column file, candidate sets and row maxima.
  {
    const double fc = *st.fill_col;
    const int64_t lim =
        factor_size_bound(static_cast<double>(st.k - w + C::kStartMax) / fc, C::kStartMax);
    if (st.act >= lim) return finish(9023);
    const int64_t base = factor_size_floor(static_cast<double>(st.act + 1) * fc, C::kStartMax);
    if (base < 0 || base > C::kStartMax - (w - st.k)) return finish(9023);
    const int64_t cap = base + w - st.k;
    if (!factor_detail::resize_array(al, &st.cf, cap + 1)) return finish(1001);
    st.cf_cap = static_cast<S>(cap);
  }
  lu2_detail::colfile_build(st);
  factor_cand_build(cset, c, m, st.colcnt, st.coldone, nullptr, clock);
  factor_cand_build(rset, m, w - st.k, f->row_cnt, st.rowdone, st.rowmask, clock);
  lu2_detail::row_maxima_first(st);
  f->tri_count = st.k;

  // Elimination, with the limit less the work since entry.
  if (st.tick_limit != ~uint64_t{0}) {
    const uint64_t spent = (clock->count - start) + (st.pending_work << (clock->shift & 63));
    st.tick_limit = st.tick_limit > spent ? st.tick_limit - spent : 0;
  }
  st.work = f->work_est;
  status = Lu2<C>::eliminate(st);
  f->work_est = st.work;
  *x.ncand = st.c;
  const bool redo_set = x.redo != nullptr && *x.redo != 0;
  if (redo_set || lu2_detail::tick_status(status)) {
    if (status == 0) f->valid = 1;
    return finish(status);
  }

  // Completion of the open rows with unit columns.
  if ((x.avail == nullptr && status == 1256) || (status == 0 && st.c > m)) {
    status = Lu2<C>::complete_with_units(st, 0.0, 0, nullptr, 0, x.npiv, 0);
    f->basis_nnz = static_cast<S>(st.ucnt);
    f->basis_nnz_fact = static_cast<S>(st.ucnt);
  } else if (x.npiv != nullptr) {
    *x.npiv = st.k;
  }
  *x.ncand = st.c;

  // L lengths, statistics, layout and the pivot-ratio test: the first
  // procedure's completion over this run's files. The test is made only
  // without a mask and when the driver may still call again.
  const bool masked = x.avail != nullptr;
  if (masked && status == 1256) status = 0;
  LuState<C> lu = lu2_detail::first_procedure_view(st, status == 0 ? m : st.k);
  double ratio_sink = 0.0;
  double* ratio = x.ratio;
  if (x.redo == nullptr && ratio == nullptr) ratio = &ratio_sink;
  if ((status == 0 || status == 1256) && !masked) {
    // The row cover and candidate flags are not read after this path.
    if (x.block != nullptr) {
      mem_free_null(al, x.block);
      flags = nullptr;
      if (x.rowcover != nullptr) *x.rowcover = nullptr;
      if (x.candflags != nullptr) *x.candflags = nullptr;
    }
    status = Core::lu_complete(lu, status, 0, ratio);
  } else if (status == 0) {
    status = Core::lu_complete(lu, status, 1, nullptr);
    if (status == 0) f->valid = 1;
  }
  st.rf_cap = lu.cap;
  return finish(status);
}

}  // namespace varno
