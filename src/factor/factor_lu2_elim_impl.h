// Elimination of one pivot in the second procedure, and the column-file
// purges that make its lazy removal work: a pivot row's entries stay in the
// column blocks of its columns as pending removals, executed only when a
// block is scanned, moved or compacted. Fill-in finds room by the file rules
// the first procedure uses (factor_files_impl.h).
#pragma once

#include "factor/factor_files_impl.h"
#include "factor/factor_lu2.h"
#include "factor/factor_lu2_lines_impl.h"
#include "factor/factor_lu_nucleus_impl.h"
#include "factor/factor_row_elim_impl.h"

namespace varno {

namespace lu2_detail {

// Adds row s to candidate p's block (count plus pending removals long): into
// the free slot behind it, by moving it one slot down, at the end of the
// file, or by moving the block (purged on the way) to the end. Compression
// and growth keep st.cf current. The caller raises the count. 0 or 1001.
template <class C>
int col_add_row(Lu2State<C>& st, int32_t p, int32_t s) {
  using S = typename C::Start;
  using E = FactorEngine<C>;
  int32_t n = st.colcnt[p] + st.pending[p];
  if (factor_detail::col_add_beside(st.cf, st.cf_beg, p, n, s, st.cf_used)) return 0;
  const S endslot = st.cf_beg[p] + n;
  vrnallocator* a = st.f->alloc;
  const double cap_share = 0.2;
  if (endslot == st.cf_used) {
    if (st.cf_cap - st.cf_used < 1) {
      Lu2<C>::colfile_compress(st, 1);
      if (static_cast<double>(st.cf_cap - st.cf_used - 1) <
          cap_share * static_cast<double>(st.cf_cap)) {
        const int64_t need = static_cast<int64_t>(st.cf_used) - st.cf_cap + 1;
        E::colfile_grow(a, &st.cf, &st.cf_cap, need, st.fill_col);
      }
      if (st.cf_cap - st.cf_used < 1) return 1001;
    }
    st.cf[st.cf_used] = s;
    ++st.cf_used;
    return 0;
  }
  if (st.cf_cap - st.cf_used - n < 3) {
    Lu2<C>::colfile_compress(st, n + 2);
    n = st.colcnt[p];
    if (static_cast<double>(st.cf_cap - st.cf_used - n - 3) <
        cap_share * static_cast<double>(st.cf_cap)) {
      const int64_t need = static_cast<int64_t>(st.cf_used) + n - st.cf_cap + 3;
      E::colfile_grow(a, &st.cf, &st.cf_cap, need, st.fill_col);
    }
    if (st.cf_cap - st.cf_used - n < 3) return 1001;
  }
  // The header goes first, so the purge at the old place cannot reach the
  // slots the block moves to.
  st.cf[st.cf_used] = p;
  Lu2<C>::col_purge(st, p, -1, 0);
  factor_detail::col_move_to_end(st.cf, st.cf_beg, p, st.colcnt[p], s, &st.cf_used);
  return 0;
}

}  // namespace lu2_detail

// Removes row s (once, when s >= 0) and the pending rows of pivoted steps
// from candidate p's block; the last entry of the shrinking block fills each
// hole and is examined next, and the scan ends once everything sought is out.
template <class C>
void Lu2<C>::col_purge(St& st, int32_t p, int32_t s, int free_if_empty) {
  if (st.pending == nullptr || st.rowdone == nullptr) return;
  const int32_t r = st.pending[p];
  if (r == 0 && s < 0) return;
  const S b = st.cf_beg[p];
  st.pending[p] = 0;
  if (b < 0) return;
  int32_t* cf = st.cf;
  const S stop = b + st.colcnt[p] + r;
  S end = stop;
  int32_t gone = 0;
  bool want_s = s >= 0;
  uint64_t scanned = 0;
  for (S t = b; t < end && (want_s || gone < r);) {
    ++scanned;
    const int32_t x = cf[t];
    if (want_s && x == s) {
      want_s = false;
    } else if (gone < r && st.rowdone[x] != 0) {
      ++gone;
    } else {
      ++t;
      continue;
    }
    --end;
    cf[t] = cf[end];
  }
  for (S t = end; t < stop; ++t) cf[t] = -1;
  if (free_if_empty != 0 && st.colcnt[p] == 0) {
    cf[b - 1] = -1;
    st.cf_beg[p] = -1;
  }
  ticks_charge(st.clock, 3 * scanned + static_cast<uint64_t>(stop - end));
}

// The column-file compression of the first procedure over blocks that hold
// only unpivoted rows: every pending removal is executed first, so each
// block is then exactly its count long.
template <class C>
void Lu2<C>::colfile_compress(St& st, int64_t need) {
  for (int32_t p = 0; p < st.c; ++p) {
    if (st.pending[p] != 0) col_purge(st, p, -1, 0);
  }
  FactorEngine<C>::colfile_compress(st.cf, st.cf_beg, st.colcnt, st.c, &st.cf_used, st.cf_cap,
                                    need, st.clock);
  ticks_charge(st.clock, static_cast<uint64_t>(st.c));
}

// A pivot alone in its column: nothing to eliminate. Row i becomes U row k;
// its columns lose it as a pending removal each.
template <class C>
void Lu2<C>::eliminate_col_singleton(St& st, int32_t i, int32_t j, V q) {
  FactorRec<C>* f = st.f;
  uint64_t work = 0;
  const S cb = st.cf_beg[j];
  if (cb >= 0) {
    const S stop = cb + st.colcnt[j] + st.pending[j];
    for (S t = cb - 1; t < stop; ++t) st.cf[t] = -1;
    work += static_cast<uint64_t>(stop - cb + 1);
    st.cf_beg[j] = -1;
  }
  st.pending[j] = 0;
  row_refresh(st, i, -1, nullptr, nullptr);
  const S b = f->row_beg[i];
  const int32_t n = f->row_cnt[i];
  for (S t = b; t < b + n; ++t) {
    f->rf_val[t] = f->rf_val[t] * q;
    const int32_t p = f->rf_ind[t];
    ++st.pending[p];
    if (--st.colcnt[p] == 0) ++st.empty;
  }
  work += static_cast<uint64_t>(n);
  f->row_pos[st.k] = 0;
  if (st.growth != nullptr) st.growth[st.cand[j]] = 1.0;
  ticks_charge(st.clock, work);
}

// Eliminates pivot (i, j) with reciprocal q from every other unpivoted row of
// column j: writes the L column at the L top, updates the rows (refreshed
// first when dropped columns left entries in them), drops results below the
// copy's drop tolerance and adds the fill-in. The pivot's growth statistic
// goes to its variable. 0, 9009 (growth limit passed) or 1001.
template <class C>
int Lu2<C>::eliminate_pivot(St& st, int32_t i, int32_t j, V q) {
  FactorRec<C>* f = st.f;
  // The in-place switch is read once a row first needs room.
  RowRoom<C> room{f, &st.rf_used, &st.rf_cap, &st.ltop, st.k, st.m, -1, st.fill_row, st.clock};
  room.grow_soft = 1;
  // Collect the rows of column j but the pivot row; pivoted rows there are
  // pending removals and simply go with the block.
  const S cb = st.cf_beg[j];
  int32_t nrows = 0;
  uint64_t work = 0;
  if (cb >= 0) {
    const S stop = cb + st.colcnt[j] + st.pending[j];
    st.cf[cb - 1] = -1;
    for (S t = cb; t < stop; ++t) {
      const int32_t s = st.cf[t];
      if (s != i && st.rowdone[s] == 0) st.list[nrows++] = s;
      st.cf[t] = -1;
    }
    work += static_cast<uint64_t>(stop - cb + 1);
    st.cf_beg[j] = -1;
  }
  st.pending[j] = 0;
  const int32_t cnt_i = f->row_cnt[i];
  const double tol = st.tol;
  const double piv = static_cast<double>(1.0 / vabs(q));
  double gam = 1.0;
  auto fail = [&](int32_t rows_done, int status) {
    ticks_charge(st.clock, work + 32 * static_cast<uint64_t>(rows_done));
    return status;
  };
  for (int32_t c = 0; c < nrows; ++c) {
    const int32_t s = st.list[c];
    row_refresh(st, s, -1, nullptr, nullptr);
    const S first = f->row_beg[s];
    const S js = factor_detail::find_in_row(f->rf_ind, first, f->row_cnt[s], j);
    work += static_cast<uint64_t>(js - first + 1);
    const V asj = f->rf_val[js];
    const V mult = -asj * q;
    if (vabs(asj) > tol) gam = factor_detail::growth_of(gam, piv);
    factor_detail::RowElim<C> r;
    factor_detail::row_elim_begin(f, st.marks, s, js, mult, &st.ltop, &r);
    factor_detail::row_elim_update(
        f, st.marks, st.pivrow, mult, s, cnt_i, &r,
        [&](V old, V mag) {
          if (mag > tol && old > tol) {
            gam = factor_detail::growth_of(gam, static_cast<double>(mag / old));
          }
        },
        [&](int32_t p) {
          // Leaves p's block; p's pending removals go on the way.
          col_purge(st, p, s, 0);
          --st.colcnt[p];
        });
    work += r.scanned;
    const int32_t cnt = f->row_cnt[s];
    if (st.glimit > 0.0 && r.runmax > st.glimit) return fail(c + 1, 9009);
    st.work += cnt;
    const int32_t nfill = cnt_i - r.met;
    st.act += nfill - r.drops;
    st.bal += nfill - r.drops;
    int moved = 0;
    if (nfill >= 2) {
      if (room.p1156 < 0) room.p1156 = factor_param_int(st.env, 1156, 1);
      const int rc = factor_detail::row_room(room, s, nfill, &moved);
      if (rc != 0) return fail(c + 1, rc);
    }
    // Fill-in, and every pivot-row column marked again.
    const int rc = factor_detail::row_elim_fill(
        f, st.marks, st.pivrow, mult, i, s, cnt_i, &r,
        [&](V mag) {
          if (mag > tol) gam = factor_detail::growth_of(gam, static_cast<double>(mag));
        },
        [&] {
          --st.act;
          --st.bal;
          // A row moved to the end reserved a slot for it there.
          if (moved == 2) --st.rf_used;
        },
        [&](int32_t p) {
          const int status = lu2_detail::col_add_row(st, p, s);
          if (status == 0) ++st.colcnt[p];
          return status;
        });
    if (rc != 0) return fail(c + 1, rc);
    if (f->row_cnt[s] == 0) f->rf_ind[f->row_beg[s] - 1] = -1;  // left empty
    factor_detail::row_elim_finish(f, s, moved, &r);
    work += r.rescanned;
  }
  f->row_pos[st.k] = nrows;
  if (st.growth != nullptr) st.growth[st.cand[j]] = gam;
  ticks_charge(st.clock, work + 32 * static_cast<uint64_t>(nrows));
  return 0;
}

}  // namespace varno
