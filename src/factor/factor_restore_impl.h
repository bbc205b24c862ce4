// Extension of a factor when hidden rows come back. While a row is hidden
// its entries are out of the columns and its logical variable is basic, so
// the row meets the factor only at its own pivot. Restored, its entries in
// basic columns become a new U row at that pivot's position (scaled by the
// reciprocal pivot), and the U columns they enter grow; no refactorisation.
//
// The restored entries are read from the columns: the last added[v] entries
// of each basic structural column v. The extension holds only while the
// row's position has no L column, no update record touches it, its U row is
// empty and U stays triangular; otherwise, or without room, the factor is
// marked invalid and the caller refactorises.
#pragma once

#include "factor/factor_engine.h"
#include "factor/factor_update_impl.h"
#include "problem/lp.h"

namespace varno {

template <class C>
void FactorEngine<C>::add_restored_rows(vrnenv* env, vrnlp* lp, int32_t k, const int32_t* rows,
                                        const int32_t* added) {
  Rec* f = rec(lp);
  if (f == nullptr) return;
  detclock* clock = factor_clock(env);
  const int32_t n = f->dim;
  uint64_t work = 0;
  const bool extended = f->valid != 0 && k >= 0 && k <= n && extend_rows(lp, f, k, rows, added, &work);
  if (!extended) f->valid = 0;
  // The restored rows' marks go in any case.
  if (rows != nullptr && k >= 0) {
    for (int32_t t = 0; t < k; ++t) {
      if (rows[t] >= 0 && rows[t] < n) f->row_marks[rows[t]] = 0;
    }
  }
  f->row_spike_col = -1;
  f->row_spike.length = 0;
  ticks_charge(clock, work);
}

// The extension proper; false when it does not hold or finds no room (the
// factor may then be half changed: the caller marks it invalid).
template <class C>
bool FactorEngine<C>::extend_rows(vrnlp* lp, Rec* f, int32_t k, const int32_t* rows,
                                  const int32_t* added, uint64_t* work) {
  const int32_t n = f->dim;
  const vrnlpdata* d = lp->data;
  const int32_t* head = lp->sol != nullptr ? lp->sol->head : nullptr;
  if (head == nullptr || (k > 0 && (rows == nullptr || added == nullptr))) return false;
  int32_t* tag = f->row_marks;  // restored row -> its index + 1
  int64_t* next = f->int_work;  // per restored row: its count, then its next slot
  for (int32_t t = 0; t < k; ++t) {
    const int32_t r = rows[t];
    if (r < 0 || r >= n || tag[r] != 0) return false;
    tag[r] = t + 1;
    next[t] = 0;
    // The row's position: no L column, no update record, an empty U row.
    const int32_t p = f->row_pos[r];
    if (f->lend[p] != f->lbeg[p] || f->row_end[p] != f->row_beg[p]) return false;
    if (f->eta.count > 0 && f->eta.first_update[p] != kEtaUntouched) return false;
    for (int32_t q = 0; q < f->eta.count; ++q) {
      if (f->eta.positions[q] == p) return false;
    }
  }
  *work += 3 * static_cast<uint64_t>(k) + static_cast<uint64_t>(f->eta.count);
  // The restored entries of basic structural columns, counted per row.
  auto tail = [&](int32_t j, WorkColumn* col) {
    const int32_t v = head[j];
    if (v < 0 || v >= d->cols || added[v] <= 0) return 0;
    if (!factor_work_column(d, v, col) || added[v] > col->cnt) return -1;
    return added[v];
  };
  int64_t entries = 0, moved = 0;
  int32_t listed = 0;
  for (int32_t j = 0; j < n; ++j) {
    WorkColumn col{};
    const int32_t a = tail(j, &col);
    if (a < 0) return false;
    if (a == 0) continue;
    for (int32_t t = col.cnt - a; t < col.cnt; ++t) {
      const int32_t r = col.ind[t];
      if (tag[r] == 0) return false;  // only restored rows come back
      ++next[tag[r] - 1];
    }
    entries += a;
    moved += static_cast<int64_t>(f->ucol_end[j] - f->ucol_beg[j]);
    ++listed;
  }
  *work += 2 * static_cast<uint64_t>(entries) + static_cast<uint64_t>(n + 3 * listed);
  if (static_cast<int64_t>(f->rf_used) + entries >= static_cast<int64_t>(f->rf_top)) return false;
  if (ucol_reserve(f, entries + moved, &lp->data->runmax[1], 0.0, 0.0) != 0) return false;
  // A column that gains entries leaves the leading empty steps; then every
  // new entry must lie above its column's step.
  int32_t& tu = f->empty_u_steps;
  for (int32_t j = n - 1; j >= 0; --j) {
    WorkColumn col{};
    if (tail(j, &col) > 0 && f->col_step[j] < tu) {
      --tu;
      swap_steps(f, f->col_step[j], tu);
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    WorkColumn col{};
    const int32_t a = tail(j, &col);
    for (int32_t t = col.cnt - a; t < col.cnt; ++t) {
      if (f->pos_step[f->row_pos[col.ind[t]]] >= f->col_step[j]) return false;
    }
  }
  // The new U rows, packed at the used end in the order of the list.
  S at = f->rf_used;
  for (int32_t t = 0; t < k; ++t) {
    const int32_t p = f->row_pos[rows[t]];
    const int64_t cnt = next[t];
    f->row_beg[p] = at;
    f->row_end[p] = at + static_cast<S>(cnt);
    f->row_cnt[p] = static_cast<int32_t>(cnt);
    next[t] = at;
    at += static_cast<S>(cnt);
  }
  f->rf_used = at;
  // The U columns move to the used end of the column file with their new
  // entries, the last restored entry first.
  for (int32_t j = n - 1; j >= 0; --j) {
    WorkColumn col{};
    const int32_t a = tail(j, &col);
    if (a == 0) continue;
    const S beg = f->ucol_used;
    S w = beg;
    for (S t = f->ucol_beg[j]; t < f->ucol_end[j]; ++t, ++w) {
      f->ucol_ind[w] = f->ucol_ind[t];
      f->ucol_val[w] = f->ucol_val[t];
      f->ucol_ind[t] = -1;
    }
    for (int32_t t = col.cnt - 1; t >= col.cnt - a; --t) {
      const int32_t r = col.ind[t];
      const int32_t p = f->row_pos[r];
      const V u = f->inv_pivot[p] * col.val[t];
      f->ucol_ind[w] = p;
      f->ucol_val[w] = u;
      ++w;
      const S slot = static_cast<S>(next[tag[r] - 1]++);
      f->rf_ind[slot] = j;
      f->rf_val[slot] = u;
    }
    f->ucol_beg[j] = beg;
    f->ucol_end[j] = w;
    f->ucol_cnt[j] = static_cast<int32_t>(w - beg);
    f->ucol_used = w;
  }
  *work += 4 * static_cast<uint64_t>(moved) + 6 * static_cast<uint64_t>(entries) +
           14 * static_cast<uint64_t>(k);
  // The counters of the refactorisation test.
  const double dd = static_cast<double>(entries);
  f->factor_size += dd;
  f->basis_nnz = static_cast<S>(static_cast<int64_t>(f->basis_nnz) + entries);
  f->basis_nnz_fact = static_cast<S>(static_cast<int64_t>(f->basis_nnz_fact) + entries);
  f->factor_nnz_fact = static_cast<S>(static_cast<int64_t>(f->factor_nnz_fact) + entries);
  f->acc_factor_size += dd * f->updates;
  const double nb0 = static_cast<double>(f->basis_nnz_fact);
  const double na = lp->work != nullptr ? static_cast<double>(lp->work->unfixed_nz) : 0.0;
  const double r = 2.0 * n + 0.1 * na +
                   (nb0 > 0.0 ? static_cast<double>(f->basis_nnz) *
                                    static_cast<double>(f->factor_nnz_fact) / nb0
                              : 0.0);
  f->last_avg_work = (f->acc_factor_size + factor_update_weight(lp) * r) / (f->updates + 1);
  *work += 6 * static_cast<uint64_t>(entries);
  return true;
}

}  // namespace varno
