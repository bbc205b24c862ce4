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
  S b = st.cf_beg[p];
  const S endslot = b + n;
  if (endslot != st.cf_used && st.cf[endslot] < 0) {
    st.cf[endslot] = s;
    return 0;
  }
  if (b >= 3 && st.cf[b - 2] < 0) {
    st.cf[b - 2] = p;
    for (int32_t t = 0; t < n; ++t) st.cf[b - 1 + t] = st.cf[b + t];
    st.cf[b - 1 + n] = s;
    st.cf_beg[p] = b - 1;
    return 0;
  }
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
  const S h = st.cf_used;
  st.cf[h] = p;
  Lu2<C>::col_purge(st, p, -1, 0);
  b = st.cf_beg[p];
  n = st.colcnt[p];
  for (int32_t t = 0; t < n; ++t) {
    st.cf[h + 1 + t] = st.cf[b + t];
    st.cf[b + t] = -1;
  }
  st.cf[b - 1] = -1;
  st.cf[h + 1 + n] = s;
  st.cf[h + 2 + n] = -1;
  st.cf_beg[p] = h + 1;
  st.cf_used = h + n + 3;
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
  constexpr double kDrop = C::kDrop;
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
  int32_t* mark = st.marks;
  for (int32_t c = 0; c < nrows; ++c) {
    const int32_t s = st.list[c];
    row_refresh(st, s, -1, nullptr, nullptr);
    S first = f->row_beg[s];
    int32_t cnt = f->row_cnt[s];
    const S js = factor_detail::find_in_row(f->rf_ind, first, cnt, j);
    work += static_cast<uint64_t>(js - first + 1);
    // Where the row maximum stands decides how it is found again.
    int kind = 3;
    if (js == first) {
      kind = 1;
    } else if (mark[f->rf_ind[first]] != 0) {
      kind = 2;
    }
    V runmax = kDrop, oldless = 0.0;
    S place = -1;
    if (kind != 3) {
      oldless = vabs(f->rf_val[first]) - 1e-10;
    } else {
      runmax = vabs(f->rf_val[first]) + 1e-10;
      place = first;
    }
    const V asj = f->rf_val[js];
    const V mult = -asj * q;
    f->rf_ind[st.ltop] = s;
    f->rf_val[st.ltop] = mult;
    --st.ltop;
    const S last = first + cnt - 1;
    f->rf_ind[js] = f->rf_ind[last];
    f->rf_val[js] = f->rf_val[last];
    f->rf_ind[last] = -1;
    --cnt;
    if (vabs(asj) > tol) gam = factor_detail::growth_of(gam, piv);

    // Update the entries in pivot-row columns; stop once all were met.
    int32_t met = 0, drops = 0;
    S end = first + cnt;
    for (S t = first; t < end && met < cnt_i;) {
      const int32_t p = f->rf_ind[t];
      ++work;
      if (mark[p] == 0) {
        ++t;
        continue;
      }
      ++met;
      mark[p] = 0;
      const V old = vabs(f->rf_val[t]);
      const V nv = f->rf_val[t] + st.pivrow[p] * mult;
      const V mag = vabs(nv);
      if (mag > tol && old > tol) gam = factor_detail::growth_of(gam, static_cast<double>(mag / old));
      if (mag > runmax) {
        runmax = mag;
        place = t;
        f->rf_val[t] = nv;
        ++t;
      } else if (mag < kDrop) {
        for (S x = t + 1; x < end; ++x) {
          f->rf_ind[x - 1] = f->rf_ind[x];
          f->rf_val[x - 1] = f->rf_val[x];
        }
        --end;
        f->rf_ind[end] = -1;
        --cnt;
        col_purge(st, p, s, 0);
        --st.colcnt[p];
        ++drops;
      } else {
        f->rf_val[t] = nv;
        ++t;
      }
    }
    f->row_cnt[s] = cnt;
    if (st.glimit > 0.0 && runmax > st.glimit) {
      ticks_charge(st.clock, work + 32 * static_cast<uint64_t>(c + 1));
      return 9009;
    }
    st.work += cnt;
    const int32_t nfill = cnt_i - met;
    st.act += nfill - drops;
    st.bal += nfill - drops;
    int moved = 0;
    if (cnt == 0 && nfill == 0) {
      f->rf_ind[first - 1] = -1;
    } else if (nfill >= 2) {
      if (room.p1156 < 0) room.p1156 = factor_param_int(st.env, 1156, 1);
      const int rc = factor_detail::row_room(room, s, nfill, &moved);
      if (rc != 0) {
        ticks_charge(st.clock, work + 32 * static_cast<uint64_t>(c + 1));
        return rc;
      }
    }
    // Fill-in, and every pivot-row column marked again.
    const S bi = f->row_beg[i];
    for (S t = bi; t < bi + cnt_i; ++t) {
      const int32_t p = f->rf_ind[t];
      if (mark[p] == 0) {
        mark[p] = 1;
        continue;
      }
      const V v = st.pivrow[p] * mult;
      const V mag = vabs(v);
      if (mag > tol) gam = factor_detail::growth_of(gam, static_cast<double>(mag));
      if (mag < kDrop) {
        --st.act;
        --st.bal;
        // A row moved to the end reserved a slot for it there.
        if (moved == 2) --st.rf_used;
        continue;
      }
      const S pos = f->row_beg[s] + f->row_cnt[s];
      f->rf_ind[pos] = p;
      f->rf_val[pos] = v;
      ++f->row_cnt[s];
      const int rc = lu2_detail::col_add_row(st, p, s);
      if (rc != 0) {
        ticks_charge(st.clock, work + 32 * static_cast<uint64_t>(c + 1));
        return rc;
      }
      ++st.colcnt[p];
      if (drops == 0 && mag > runmax) {
        runmax = mag;
        place = pos;
      }
    }
    // The row maximum back at the first slot.
    first = f->row_beg[s];
    const int32_t n = f->row_cnt[s];
    if (n == 0) {
      f->rf_ind[first - 1] = -1;
      continue;
    }
    bool scan = drops > 0 || moved != 0 || place < 0;
    if (!scan && kind != 3 && runmax <= oldless) scan = true;
    if (scan) {
      place = first;
      V big = vabs(f->rf_val[first]);
      for (S t = first + 1; t < first + n; ++t) {
        const V v = vabs(f->rf_val[t]);
        if (v > big) {
          big = v;
          place = t;
        }
      }
      work += static_cast<uint64_t>(n);
    }
    if (place != first) {
      const int32_t ti = f->rf_ind[first];
      const V tv = f->rf_val[first];
      f->rf_ind[first] = f->rf_ind[place];
      f->rf_val[first] = f->rf_val[place];
      f->rf_ind[place] = ti;
      f->rf_val[place] = tv;
    }
  }
  f->row_pos[st.k] = nrows;
  if (st.growth != nullptr) st.growth[st.cand[j]] = gam;
  ticks_charge(st.clock, work + 32 * static_cast<uint64_t>(nrows));
  return 0;
}

}  // namespace varno
