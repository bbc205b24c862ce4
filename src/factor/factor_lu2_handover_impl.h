// The second procedure's dense remainder: the active submatrix goes to the
// first procedure's dense kernel through a view of that procedure's state,
// and the loop's files and candidate sets are set up again around the
// kernel's pivots.
#pragma once

#include "factor/factor_arrays.h"
#include "factor/factor_dense_impl.h"
#include "factor/factor_lu2.h"
#include "runtime/mem.h"

namespace varno {

namespace lu2_detail {

// Hands the active remainder to the dense kernel through a view of the
// first procedure's state: the kernel's count lists and its orders (as long
// as the candidate list) come from one block of this call. Status of the
// kernel, or 1001.
template <class C>
int dense_handover(Lu2State<C>& st) {
  FactorRec<C>* f = st.f;
  const int64_t m = st.m, c = st.c;
  uint64_t bytes = 0;
  if (!mem_size_add(&bytes, 7, sizeof(vrncountnode), m, sizeof(vrncountnode), c,
                    sizeof(vrncountnode*), c + 2, sizeof(vrncountnode*), m + 2, sizeof(int32_t),
                    c, sizeof(int32_t), c, sizeof(int32_t), c) ||
      bytes > SIZE_MAX) {
    return 1001;
  }
  void* block = mem_malloc(f->alloc, bytes > 0 ? static_cast<size_t>(bytes) : 1);
  if (block == nullptr) return 1001;
  char* p = static_cast<char*>(block);
  LuState<C> lu{};
  lu.rows.nodes = factor_detail::carve<vrncountnode>(p, m);
  lu.cols.nodes = factor_detail::carve<vrncountnode>(p, c);
  lu.rows.heads = factor_detail::carve<vrncountnode*>(p, c + 2);
  lu.cols.heads = factor_detail::carve<vrncountnode*>(p, m + 2);
  lu.lu2.colmap = factor_detail::carve<int32_t>(p, c);
  lu.lu2.order = factor_detail::carve<int32_t>(p, c);
  lu.lu2.perm = factor_detail::carve<int32_t>(p, c);
  lu.rows.maxcount = st.c;  // a row holds at most one entry per candidate
  lu.cols.maxcount = st.m;
  factor_countlist_build(lu.rows, st.m, f->row_cnt, st.rowdone, st.clock);
  factor_countlist_build(lu.cols, st.c, st.colcnt, st.coldone, st.clock);
  lu.lu2.on = 1;
  lu.lu2.rowpri = st.rowpri;
  lu.lu2.colpri = st.colpri;
  lu.env = st.env;
  lu.lp = st.lp;
  lu.f = f;
  lu.clock = st.clock;
  lu.head = st.cand;
  lu.c = st.c;
  lu.m = st.m;
  lu.w = st.m > st.c ? st.m : st.c;
  lu.u = st.u;
  lu.tol = st.tol;
  lu.fill_col = st.fill_col;
  lu.fill_row = st.fill_row;
  lu.p1137 = factor_param_int(st.env, 1137, 0);
  lu.rowdone = st.rowdone;
  lu.coldone = st.coldone;
  lu.colcnt = st.colcnt;
  lu.gstat = st.growth;
  lu.cap = st.rf_cap;
  lu.used = st.rf_used;
  lu.ltop = st.ltop;
  lu.k = st.k;
  lu.a0 = st.ucnt;
  lu.fill = st.bal;
  lu.active = st.act;
  // The kernel adds its share to the record's work estimate; the loop
  // carries its own running estimate, which the core writes back to the
  // record afterwards, so the kernel works on that one.
  f->work_est = st.work;
  const int status = FactorEngine<C>::dense(lu, st.colcnt);
  st.work = f->work_est;
  st.rf_cap = lu.cap;
  st.rf_used = lu.used;
  st.ltop = lu.ltop;
  st.ucnt = lu.a0;
  st.bal = lu.fill;
  st.act = lu.active;
  mem_free_null(f->alloc, &block);
  return status;
}

// The dense remainder goes to the dense kernel; afterwards the column file
// is empty, the kernel's steps keep their L lengths in the counts of their
// pivot candidates (count - 1 is a step's L length), the sets are rebuilt
// and the emptied candidates dropped. A status of the kernel or 1001.
template <class C>
int dense_remainder(Lu2State<C>& st, uint64_t* work) {
  using S = typename C::Start;
  FactorRec<C>* f = st.f;
  const int32_t m = st.m;
  Lu2<C>::rowfile_purge_dropped(st, 0);
  Lu2<C>::colfile_purge(st);
  const int32_t kd = st.k;
  int status = dense_handover(st);
  if (status != 0) return status;
  int32_t done = 0;
  for (int32_t i = 0; i < m; ++i) done += st.rowdone[i] != 0;
  st.k = done;
  for (S t = 0; t < st.cf_used; ++t) st.cf[t] = -1;
  st.cf_used = 0;
  for (int32_t p = 0; p < st.c; ++p) {
    st.cf_beg[p] = -1;
    st.pending[p] = 0;
    if (st.coldone[p] == 0) st.colcnt[p] = 0;
  }
  for (int32_t t = kd; t < st.k; ++t) st.colcnt[f->step_col[t]] = f->row_pos[t] + 1;
  *work += 3 * static_cast<uint64_t>(st.c) + 2 * static_cast<uint64_t>(st.k - kd);
  factor_cand_build(st.cset, st.c, m, st.colcnt, st.coldone, nullptr, st.clock);
  factor_cand_build(st.rset, m, st.room - st.k, f->row_cnt, st.rowdone, st.rowmask, st.clock);
  status = Lu2<C>::drop_empty_columns(st);
  if (status != 0) return status;
  st.empty = 0;
  for (int32_t p = 0; p < st.c; ++p) {
    if (st.coldone[p] == 0 && st.colcnt[p] == 0) ++st.empty;
  }
  *work += 3 * static_cast<uint64_t>(st.c);
  return 0;
}

}  // namespace lu2_detail

}  // namespace varno
