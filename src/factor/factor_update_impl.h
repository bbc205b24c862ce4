// The Forrest-Tomlin update of one copy: the leaving column of U is replaced
// by the column spike, the U row of the leaving position is recorded with the
// pivot in the update file and emptied, and the steps are permuted so that U
// is triangular again. The row-wise U follows the change; when it runs out of
// room, L moves out of the shared file once, and later the file grows.
#pragma once

#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_engine.h"
#include "factor/factor_eta_impl.h"
#include "factor/factor_lu_complete_impl.h"
#include "runtime/mem.h"

namespace varno {

template <class C>
void FactorEngine<C>::set_step(Rec* f, int32_t s, int32_t c, int32_t p) {
  f->step_col[s] = c;
  f->step_pos[s] = p;
  f->col_step[c] = s;
  f->pos_step[p] = s;
}

template <class C>
void FactorEngine<C>::swap_steps(Rec* f, int32_t s, int32_t t) {
  const int32_t cs = f->step_col[s], ps = f->step_pos[s];
  set_step(f, s, f->step_col[t], f->step_pos[t]);
  set_step(f, t, cs, ps);
}

template <class C>
void FactorEngine<C>::shift_step(Rec* f, int32_t t, int32_t v) {
  const int32_t c = f->step_col[t], p = f->step_pos[t];
  for (int32_t i = t; i < v; ++i) set_step(f, i, f->step_col[i + 1], f->step_pos[i + 1]);
  set_step(f, v, c, p);
}

// Room for `add` more entries behind the used end of the U column file. The
// growth seen is extrapolated by num / den when den > 0. 1 when the file is
// at its hard limit or cannot grow enough; the bound on the extra room then
// drops to the old extra room.
template <class C>
int FactorEngine<C>::ucol_reserve(Rec* f, int64_t add, int64_t* extra, double den, double num) {
  const int64_t used = f->ucol_used;
  const int64_t len = f->ucol_len;
  if (used + add >= static_cast<int64_t>(f->ucol_limit)) return 1;
  if (used + add < len) return 0;
  double est = (static_cast<double>(used + add - len) + static_cast<double>(*extra)) * 1.2 + 1.0;
  if (den > 0.0) est = est / den * num;
  const int64_t old_extra = *extra;
  const int64_t bound = f->ucol_room;
  const int64_t next = est >= static_cast<double>(bound) ? bound : static_cast<int64_t>(est);
  *extra = next;
  int64_t grown = len - (old_extra - next);
  if (next > old_extra) grown = next - old_extra > C::kStartMax - len ? C::kStartMax : len + (next - old_extra);
  if (used + add >= grown || !factor_detail::resize_array(f->alloc, &f->ucol_val, grown) ||
      !factor_detail::resize_array(f->alloc, &f->ucol_ind, grown)) {
    *extra = old_extra;
    f->ucol_room = static_cast<S>(old_extra);
    return 1;
  }
  f->ucol_len = static_cast<S>(grown);
  return 0;
}

// The entries of U column a leave the row-wise U: each row's last entry
// fills the hole.
template <class C>
void FactorEngine<C>::drop_column_from_rows(Rec* f, int32_t a, detclock* clock) {
  int64_t searched = 0, count = 0;
  for (S t = f->ucol_beg[a]; t < f->ucol_end[a]; ++t) {
    const int32_t p = f->ucol_ind[t];
    const S end = f->row_end[p];
    S s = f->row_beg[p];
    while (s < end && f->rf_ind[s] != a) ++s;
    searched += static_cast<int64_t>(s - f->row_beg[p]);
    ++count;
    if (s == end) continue;
    const S last = end - 1;
    f->rf_ind[s] = f->rf_ind[last];
    f->rf_val[s] = f->rf_val[last];
    f->rf_ind[last] = -1;
    f->row_end[p] = last;
    --f->row_cnt[p];
  }
  ticks_charge(clock, static_cast<uint64_t>(11 * count + searched));
}

// U row h leaves the column file: each column's last entry fills the hole.
template <class C>
void FactorEngine<C>::drop_row_from_columns(Rec* f, int32_t h, detclock* clock) {
  int64_t searched = 0, count = 0;
  for (S t = f->row_beg[h]; t < f->row_end[h]; ++t) {
    const int32_t c = f->rf_ind[t];
    f->rf_ind[t] = -1;
    ++count;
    const S end = f->ucol_end[c];
    S s = f->ucol_beg[c];
    while (s < end && f->ucol_ind[s] != h) ++s;
    searched += static_cast<int64_t>(s - f->ucol_beg[c]);
    if (s == end) continue;
    f->ucol_ind[s] = f->ucol_ind[end - 1];
    f->ucol_val[s] = f->ucol_val[end - 1];
    f->ucol_end[c] = end - 1;
    --f->ucol_cnt[c];
  }
  f->row_cnt[h] = 0;
  f->row_end[h] = f->row_beg[h];
  ticks_charge(clock, static_cast<uint64_t>(9 * count + searched));
}

// The new U column of a into the row-wise U, entry by entry: in place after
// the row when that slot is free or is the used end; otherwise the row moves
// to the used end with room for as many entries again. 1 when a row finds no
// room below the last row-wise index.
template <class C>
int FactorEngine<C>::rowwise_insert(Rec* f, int32_t a, detclock* clock) {
  const S used0 = f->rf_used;
  int64_t placed = 0;
  int full = 0;
  for (S t = f->ucol_beg[a]; t < f->ucol_end[a]; ++t) {
    const int32_t p = f->ucol_ind[t];
    const S e = f->row_end[p];
    const S cnt = static_cast<S>(f->row_cnt[p]);
    if (e < f->rf_used && f->rf_ind[e] == -1) {
      // The slot behind the row is free.
    } else if (e == f->rf_used && f->rf_used < f->rf_top) {
      ++f->rf_used;
    } else if (f->rf_used >= f->rf_top - 2 * cnt) {
      full = 1;
      break;
    } else {
      const S to = f->rf_used + 1;
      S w = to;
      for (S q = f->row_beg[p]; q < e; ++q, ++w) {
        f->rf_ind[w] = f->rf_ind[q];
        f->rf_val[w] = f->rf_val[q];
        f->rf_ind[q] = -1;
      }
      f->row_beg[p] = to;
      f->row_end[p] = w;
      f->rf_used = to + 2 * cnt;
    }
    const S at = f->row_end[p]++;
    f->rf_ind[at] = a;
    f->rf_val[at] = f->ucol_val[t];
    ++placed;
  }
  ticks_charge(clock, static_cast<uint64_t>(6 * placed + 5 * static_cast<int64_t>(f->rf_used - used0) / 2));
  return full;
}

// The spike becomes U column a (its entry at h, the new diagonal, is not
// stored) and the leaving step moves behind every step the spike reaches:
// to the last step when few steps follow it, else by swaps with empty
// columns and short columns and a short cyclic shift. Then the row-wise U
// takes the new entries; 1 when it ran out of room.
template <class C>
int FactorEngine<C>::update_permute(Rec* f, int32_t a, int32_t h, detclock* clock) {
  const int32_t n = f->dim;
  const int32_t len = f->col_spike.length;
  int32_t t = f->pos_step[h];
  const bool classic = static_cast<int64_t>(n) - t < 10 * static_cast<int64_t>(len);
  const S beg = f->ucol_used;
  S at = beg;
  int32_t v = t, w = t;
  for (int32_t q = 0; q < len; ++q) {
    const int32_t p = f->col_spike.ind[q];
    if (p == h) continue;
    f->ucol_ind[at] = p;
    f->ucol_val[at] = f->col_spike.val[q];
    ++at;
    ++f->row_cnt[p];
    if (!classic) {
      const int32_t s = f->pos_step[p];
      if (s > w) {
        if (s > v) v = s;
        if (f->ucol_cnt[f->step_col[s]] == 0) w = s;
      }
    }
  }
  f->ucol_beg[a] = beg;
  f->ucol_end[a] = at;
  f->ucol_cnt[a] = static_cast<int32_t>(at - beg);
  f->ucol_used = at;
  int32_t& tu = f->empty_u_steps;
  int64_t work = 0;
  if (classic) {
    shift_step(f, t, n - 1);
    if (t < tu) --tu;
    work = 5 * static_cast<int64_t>(len) + 6 * static_cast<int64_t>(n - 1 - t);
  } else if (v < tu) {
    work = 6 * static_cast<int64_t>(len);
    --tu;
    swap_steps(f, t, tu);
  } else {
    work = 6 * static_cast<int64_t>(len);
    if (t < w) {
      swap_steps(f, t, w);
      t = w;
    }
    if (t < tu) {
      --tu;
      swap_steps(f, t, tu);
      t = tu;
    }
    // A short column at step v trades places with the pair at t; the pair
    // it brings down needs to go no further than its own largest entry.
    while (t < v) {
      const int32_t cv = f->step_col[v];
      const int64_t clen = static_cast<int64_t>(f->ucol_end[cv] - f->ucol_beg[cv]);
      if (!(t < v - 2 * clen)) break;
      int32_t top = t;
      for (S x = f->ucol_beg[cv]; x < f->ucol_end[cv]; ++x) {
        const int32_t s = f->pos_step[f->ucol_ind[x]];
        if (s > top) top = s;
      }
      work += 2 * clen + 2;
      swap_steps(f, t, v);
      v = top;
    }
    if (t < v) {
      shift_step(f, t, v);
      work += 6 * static_cast<int64_t>(v - t);
    }
  }
  ticks_charge(clock, static_cast<uint64_t>(work));
  return rowwise_insert(f, a, clock);
}

// The row-wise U ran out of room while taking U column a: L moves out of the
// shared file (once) and the row-wise U is rebuilt when that leaves room for
// the column; otherwise the shared file is replaced by one 10 % larger than
// the need. 1 when memory cannot be had (a lost shared file also clears the
// validity flags).
template <class C>
int FactorEngine<C>::rowwise_regrow(Rec* f, int32_t a, double* fill, detclock* clock) {
  vrnallocator* al = f->alloc;
  const int32_t n = f->dim;
  const int64_t g = static_cast<int64_t>(f->ucol_end[a] - f->ucol_beg[a]);
  if (f->lsep_ind == nullptr && static_cast<int64_t>(f->rf_top) + 1 < static_cast<int64_t>(f->rf_cap)) {
    const int64_t k = static_cast<int64_t>(f->rf_cap) - f->rf_top - 1;
    const S off = f->rf_top + 1;
    mem_free_null(al, &f->lsep_val);
    if (!factor_detail::resize_array(al, &f->lsep_ind, k) ||
        !factor_detail::resize_array(al, &f->lsep_val, k)) {
      mem_free_null(al, &f->lsep_ind);
      mem_free_null(al, &f->lsep_val);
      return 1;
    }
    memcpy(f->lsep_ind, f->rf_ind + off, static_cast<size_t>(k) * sizeof(int32_t));
    memcpy(static_cast<void*>(f->lsep_val), f->rf_val + off, static_cast<size_t>(k) * sizeof(V));
    f->lind = f->lsep_ind;
    f->lval = f->lsep_val;
    for (int32_t q = 0; q < n; ++q) {
      f->lbeg[q] -= off;
      f->lend[q] -= off;
    }
    f->rf_top = f->rf_cap - 1;
    ticks_charge(clock, static_cast<uint64_t>(3 * k + 2 * static_cast<int64_t>(n)));
    if (g < static_cast<int64_t>(f->rf_cap - f->rf_used)) {
      if (f->compressed == 0) *fill *= 1.1;
      build_rowwise(f, n, clock);
      return 0;
    }
  }
  const double want = (static_cast<double>(g) + static_cast<double>(f->rf_cap)) * 1.1;
  int64_t cap = C::kStartMax;
  if (want < static_cast<double>(C::kStartMax)) {
    cap = static_cast<int64_t>(want);
    if (f->compressed == 0) *fill *= 1.1;
  }
  mem_free_null(al, &f->rf_ind);
  mem_free_null(al, &f->rf_val);
  if (f->lsep_ind == nullptr) {
    f->lind = nullptr;
    f->lval = nullptr;
  }
  if (cap >= INT64_MAX || !factor_detail::resize_array(al, &f->rf_ind, cap + 1) ||
      !factor_detail::resize_array(al, &f->rf_val, cap)) {
    mem_free_null(al, &f->rf_ind);
    mem_free_null(al, &f->rf_val);
    f->rf_cap = f->rf_top = f->rf_used = 0;
    f->valid = f->valid_b = 0;
    return 1;
  }
  f->rf_cap = static_cast<S>(cap);
  f->rf_top = static_cast<S>(cap - 1);
  if (f->lsep_ind == nullptr) {
    f->lind = f->rf_ind;
    f->lval = f->rf_val;
  }
  build_rowwise(f, n, clock);
  return 0;
}

// One update of the factor at basis column a with the kept spikes and the
// pivot alpha, or 1: refactorise. The update count grows either way. A
// refusal after U has started to change leaves the factor invalid, so that
// no caller solves with a half-made update.
template <class C>
int FactorEngine<C>::update_replace(Rec* f, int32_t a, int64_t* extra, double* fill, double alpha,
                                    detclock* clock) {
  File* e = &f->eta;
  const int32_t u0 = f->updates;
  f->updates = u0 + 1;
  int refuse = 0;
  if (u0 >= e->max_updates || (u0 >= 100 && e->refactor_requested != 0) ||
      eta_reserve(f->alloc, e, f->row_spike.length) != 0) {
    refuse = 1;
  } else {
    double den = 0.0, num = 0.0;
    // The growth so far, extrapolated to the updates still expected.
    const int32_t expected = e->default_interval != 0 ? 100 : e->max_updates;
    if (u0 + 1 < expected) {
      den = u0 + 2;
      num = expected;
    }
    refuse = ucol_reserve(f, f->col_spike.length, extra, den, num);
  }
  if (refuse == 0) {
    const int32_t h = f->step_pos[f->col_step[a]];
    drop_column_from_rows(f, a, clock);
    drop_row_from_columns(f, h, clock);
    eta_append(e, h, f->row_spike, clock, alpha);
    if (update_permute(f, a, h, clock) != 0 && rowwise_regrow(f, a, fill, clock) != 0) {
      f->valid = f->valid_b = 0;
      refuse = 1;
    }
  }
  ticks_charge(clock, 1);
  return refuse;
}

}  // namespace varno
