// Elimination of one pivot in the second procedure: the first procedure's
// elimination with lazy removal (pivoted rows stay in column blocks as
// pending removals, rows touched by dropped candidates are refreshed before
// use) and a growth statistic per pivot column. Room for fill-in follows the
// first procedure's rules, a block's length being its count plus its
// pending removals.
#pragma once

#include <math.h>

#include "factor/factor_cand.h"
#include "factor/factor_cand_purge_impl.h"
#include "factor/factor_files_impl.h"
#include "factor/factor_lu_nucleus_impl.h"

namespace varno {

namespace factor_detail {

// The larger of a / b and b / a for positive a and b.
inline double growth_ratio(double a, double b) { return a > b ? a / b : b / a; }

}  // namespace factor_detail

template <class C>
int CandEngine<C>::col_add_row(St& st, int32_t p, int32_t s) {
  int32_t* cf = st.cf;
  const int32_t n = st.colcnt[p];
  const int32_t len = n + st.pending[p];
  S b = st.cf_beg[p];
  const S endslot = b + len;
  if (endslot != st.cf_used && cf[endslot] < 0) {
    cf[endslot] = s;
    return 0;
  }
  if (b >= 3 && cf[b - 2] < 0) {
    cf[b - 2] = p;
    for (int32_t t = 0; t < len; ++t) cf[b - 1 + t] = cf[b + t];
    cf[b - 1 + len] = s;
    st.cf_beg[p] = b - 1;
    return 0;
  }
  vrnallocator* a = st.f->alloc;
  if (endslot == st.cf_used) {
    if (st.cf_cap - st.cf_used < 1) {
      colfile_compress(st, 1);
      if (static_cast<double>(st.cf_cap - st.cf_used - 1) < 0.2 * static_cast<double>(st.cf_cap)) {
        Core::colfile_grow(a, &st.cf, &st.cf_cap, static_cast<int64_t>(st.cf_used) - st.cf_cap + 1,
                           st.fill_col);
        cf = st.cf;
      }
      if (st.cf_cap - st.cf_used < 1) return 1001;
    }
    cf[st.cf_used] = s;
    ++st.cf_used;
    return 0;
  }
  if (st.cf_cap - st.cf_used - len < 3) {
    colfile_compress(st, len + 2);
    const int32_t now = st.colcnt[p];
    if (static_cast<double>(st.cf_cap - st.cf_used - now - 3) < 0.2 * static_cast<double>(st.cf_cap)) {
      Core::colfile_grow(a, &st.cf, &st.cf_cap,
                         static_cast<int64_t>(st.cf_used) + now - st.cf_cap + 3, st.fill_col);
      cf = st.cf;
    }
    if (st.cf_cap - st.cf_used - now < 3) return 1001;
  }
  // Move to the end: header first, then the block without its pivoted rows.
  const S h = st.cf_used;
  cf[h] = p;
  col_purge(st, p, -1, false);
  b = st.cf_beg[p];
  for (int32_t t = 0; t < n; ++t) {
    cf[h + 1 + t] = cf[b + t];
    cf[b + t] = -1;
  }
  cf[b - 1] = -1;
  cf[h + 1 + n] = s;
  cf[h + 2 + n] = -1;
  st.cf_beg[p] = h + 1;
  st.cf_used = h + n + 3;
  return 0;
}

// Room for fills >= 2 fill-ins behind row s: in place, by shifting the row
// down into free slots before it (hidden parameter 1156 at 1), or by moving
// it to the end of the used part. *moved: 1 shifted, 2 moved to the end.
template <class C>
int CandEngine<C>::row_room(St& st, int32_t s, int32_t fills, int* moved) {
  Rec* r = st.f;
  int32_t* ind = r->rf_ind;
  const int32_t cnt = r->row_cnt[s];
  S b = r->row_beg[s];
  if (st.p1156 == 1) {
    int32_t after = 0;
    for (S t = b + cnt; after < fills && t < st.used && ind[t] < 0; ++t) ++after;
    if (after >= fills) return 0;
    if (b >= 2 && ind[b - 2] < 0) {
      const int32_t want = fills - after;
      int32_t before = 0;
      for (S t = b - 2; before < want && t >= 1 && ind[t] < 0; --t) ++before;
      if (before >= want) {
        const S nb = b - want;
        for (int32_t x = 0; x < cnt; ++x) {
          ind[nb + x] = ind[b + x];
          r->rf_val[nb + x] = r->rf_val[b + x];
        }
        for (S t = nb + cnt; t < b + cnt; ++t) ind[t] = -1;
        ind[b - 1] = -1;
        ind[nb - 1] = s;
        r->row_beg[s] = nb;
        *moved = 1;
        return 0;
      }
    }
  }
  const int32_t k = st.k;
  if (static_cast<int64_t>(r->lbeg[k]) - st.used - cnt - fills <= 0) {
    bool compress = true;
    if (st.p1156 == 1) {
      int64_t sum = k;
      for (int32_t i = 0; i < st.m; ++i) sum += r->row_cnt[i];
      compress = 0.7692307692307692 * static_cast<double>(r->lbeg[k]) > static_cast<double>(sum);
    }
    if (compress) Core::rowfile_compress(r, &st.used, st.clock);
    const int64_t room = static_cast<int64_t>(r->lbeg[k]) - st.used;
    if (static_cast<double>(room - 1) < 0.2 * static_cast<double>(st.cap)) {
      const int64_t need = cnt + fills + static_cast<int64_t>(st.used) - r->lbeg[k] + 1;
      Core::rowfile_grow(r->alloc, r, &st.cap, &st.ltop, k, need, st.fill_row, r->compressed,
                         st.clock);
      ind = r->rf_ind;
    }
    if (static_cast<int64_t>(r->lbeg[k]) - st.used < cnt + fills + 1) return 1001;
    b = r->row_beg[s];
  }
  const S h = st.used;
  ind[h] = s;
  ind[b - 1] = -1;
  for (int32_t x = 0; x < cnt; ++x) {
    ind[h + 1 + x] = ind[b + x];
    r->rf_val[h + 1 + x] = r->rf_val[b + x];
    ind[b + x] = -1;
  }
  r->row_beg[s] = h + 1;
  st.used = h + 1 + cnt + fills;
  for (S t = h + 1 + cnt; t < st.used; ++t) ind[t] = -1;
  *moved = 2;
  return 0;
}

template <class C>
int CandEngine<C>::eliminate_pivot(St& st, int32_t i, int32_t j, V q) {
  Rec* f = st.f;
  const double t_abs = st.t;
  const double apiv = fabs(1.0 / static_cast<double>(q));
  const S cb = st.cf_beg[j];
  const int32_t len = st.colcnt[j] + st.pending[j];
  int32_t nrows = 0;
  st.cf[cb - 1] = -1;
  for (S t = cb; t < cb + len; ++t) {
    const int32_t s = st.cf[t];
    if (s != i && st.rowdone[s] == 0) st.list[nrows++] = s;
    st.cf[t] = -1;
  }
  st.pending[j] = 0;
  st.cf_beg[j] = -1;
  const int32_t cnt_i = f->row_cnt[i];
  double gamma = 1.0;
  uint64_t work = 32 * static_cast<uint64_t>(nrows) + static_cast<uint64_t>(len);
  for (int32_t c = 0; c < nrows; ++c) {
    const int32_t s = st.list[c];
    row_refresh(st, s, -1, nullptr, false);
    S first = f->row_beg[s];
    int32_t cnt = f->row_cnt[s];
    const S js = factor_detail::find_in_row(f->rf_ind, first, cnt, j);
    work += static_cast<uint64_t>(js - first + 1);
    int kind = 3;
    if (js == first) {
      kind = 1;
    } else if (st.marks[f->rf_ind[first]] != 0) {
      kind = 2;
    }
    double runmax = 1e-13, oldless = 0.0;
    S place = -1;
    if (kind != 3) {
      oldless = fabs(static_cast<double>(f->rf_val[first])) - 1e-10;
    } else {
      runmax = fabs(static_cast<double>(f->rf_val[first])) + 1e-10;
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
    if (fabs(static_cast<double>(asj)) > t_abs) {
      gamma = fmax(gamma, factor_detail::growth_ratio(apiv, 1.0));
    }
    // Update the entries in pivot-row columns; stop once all were met.
    int32_t met = 0, drops = 0;
    S end = first + cnt;
    for (S t = first; t < end && met < cnt_i;) {
      const int32_t p = f->rf_ind[t];
      work += 5;
      if (st.marks[p] == 0) {
        ++t;
        continue;
      }
      ++met;
      st.marks[p] = 0;
      const V old = f->rf_val[t];
      const V nv = old + st.pivrow[p] * mult;
      const double mag = fabs(static_cast<double>(nv));
      const double omag = fabs(static_cast<double>(old));
      if (omag > t_abs && mag > t_abs) gamma = fmax(gamma, factor_detail::growth_ratio(mag, omag));
      if (mag > runmax) {
        runmax = mag;
        place = t;
        f->rf_val[t] = nv;
        ++t;
      } else if (mag < 1e-13) {
        for (S x = t + 1; x < end; ++x) {
          f->rf_ind[x - 1] = f->rf_ind[x];
          f->rf_val[x - 1] = f->rf_val[x];
        }
        --end;
        f->rf_ind[end] = -1;
        --cnt;
        col_purge(st, p, s, false);
        --st.colcnt[p];
        ++drops;
      } else {
        f->rf_val[t] = nv;
        ++t;
      }
    }
    f->row_cnt[s] = cnt;
    if (st.g > 0.0 && runmax > st.g) {
      ticks_charge(st.clock, work);
      return 9009;
    }
    f->work_est += cnt;
    const int32_t nfill = cnt_i - met;
    st.active += nfill - drops;
    st.fill += nfill - drops;
    int moved = 0;
    if (cnt == 0 && nfill == 0) {
      f->rf_ind[first - 1] = -1;
    } else if (nfill >= 2) {
      const int rc = row_room(st, s, nfill, &moved);
      if (rc != 0) {
        ticks_charge(st.clock, work);
        return rc;
      }
    }
    // Fill-in, and every pivot-row column marked again.
    const S bi = f->row_beg[i];
    for (S t = bi; t < bi + cnt_i; ++t) {
      const int32_t p = f->rf_ind[t];
      if (st.marks[p] == 0) {
        st.marks[p] = 1;
        continue;
      }
      const V v = st.pivrow[p] * mult;
      const double mag = fabs(static_cast<double>(v));
      if (mag < 1e-13) {
        --st.active;
        --st.fill;
        continue;
      }
      const S pos = f->row_beg[s] + f->row_cnt[s];
      f->rf_ind[pos] = p;
      f->rf_val[pos] = v;
      ++f->row_cnt[s];
      const int rc = col_add_row(st, p, s);
      if (rc != 0) {
        ticks_charge(st.clock, work);
        return rc;
      }
      ++st.colcnt[p];
      if (mag > t_abs) gamma = fmax(gamma, factor_detail::growth_ratio(mag, 1.0));
      if (drops == 0 && mag > runmax) {
        runmax = mag;
        place = pos;
      }
    }
    // A row moved to the end gives back the slots of fill-ins not made.
    if (moved == 2) st.used = f->row_beg[s] + f->row_cnt[s];
    // The row maximum back at the first slot.
    first = f->row_beg[s];
    const int32_t n = f->row_cnt[s];
    if (n == 0) continue;
    bool scan = drops > 0 || moved != 0 || place < 0;
    if (!scan && kind != 3 && runmax <= oldless) scan = true;
    if (scan) {
      place = first;
      double big = fabs(static_cast<double>(f->rf_val[first]));
      for (S t = first + 1; t < first + n; ++t) {
        const double v = fabs(static_cast<double>(f->rf_val[t]));
        if (v > big) {
          big = v;
          place = t;
        }
      }
      work += static_cast<uint64_t>(n);
    }
    if (place != first) factor_detail::rf_swap(f, first, place);
  }
  if (st.growth != nullptr) st.growth[st.cand[j]] = gamma;
  ticks_charge(st.clock, work);
  return 0;
}

template <class C>
void CandEngine<C>::eliminate_col_singleton(St& st, int32_t i, int32_t j, V q) {
  Rec* f = st.f;
  const S cb = st.cf_beg[j];
  if (cb >= 0) {
    for (S t = cb - 1; t < cb + st.colcnt[j] + st.pending[j]; ++t) st.cf[t] = -1;
  }
  st.cf_beg[j] = -1;
  st.pending[j] = 0;
  row_refresh(st, i, -1, nullptr, false);
  const S b = f->row_beg[i];
  const int32_t n = f->row_cnt[i];
  for (S t = b; t < b + n; ++t) {
    f->rf_val[t] *= q;
    const int32_t p = f->rf_ind[t];
    ++st.pending[p];
    if (--st.colcnt[p] == 0) ++st.e;
  }
  if (st.growth != nullptr) st.growth[st.cand[j]] = 1.0;
  ticks_charge(st.clock, 4 * static_cast<uint64_t>(n) + 4);
}

}  // namespace varno
