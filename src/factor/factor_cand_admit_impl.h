// Admission of pool columns into the basis chosen so far: a pool column may
// take the place of a unit column (a slack or artificial on a row no chosen
// column covers) when its solve with the current basis reaches that row
// with a pivot that passes the tolerances. The solves are sparse (the
// factor's hypersparse FTRAN, then the admissions since that factor applied
// as etas to the pattern only), so that offering a column costs its
// pattern, not the row count.
#pragma once

#include <math.h>
#include <stdint.h>

#include "factor/factor.h"
#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_cand_sel.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "sparse/sparse.h"

namespace varno::cand_select {

// What the solve of one offered column shows.
struct AdmitScan {
  double big = 0.0;       // largest magnitude of the solve
  double open_big = 0.0;  // largest at unit positions (rows still open)
  int32_t open = 0;       // entries at unit positions
  int32_t chosen = 0;     // entries at chosen positions
  int32_t small = 0;      // of those, below the small-entry threshold
  int32_t eligible = 0;   // entries at unit positions this offer may take
  int32_t best = -1;      // eligible position of largest magnitude
};

// Whether the column may be admitted: it must reach an open row (one this
// offer may take when filter is set) above the tolerance, stay below 1e12,
// and not carry many entries at chosen positions that are only noise (more
// than a tenth of them, at most ten, below the small-entry threshold).
inline bool admit_accept(const AdmitScan& sc, double tol, bool filter) {
  if (!(sc.big > tol) || sc.big >= 1e12) return false;
  const int32_t limit = sc.chosen < 100 ? sc.chosen : 100;
  if (10 * sc.small > limit) return false;
  return sc.open > 0 && sc.open_big > tol && (!filter || sc.eligible > 0);
}

// x := the solve with the current basis, given x solved with the last
// factor: the etas in order, new nonzeros listed (mark holds the listed
// positions and is cleared again by the caller's scan).
inline void apply_etas(Sel& s, int32_t ne, int32_t* mark) {
  double* x = s.x.values;
  for (int32_t t = 0; t < s.x.count; ++t) mark[s.x.indices[t]] = 1;
  s.work += static_cast<uint64_t>(s.x.count);
  for (int32_t e = 0; e < ne; ++e) {
    const int32_t p = s.eta_pos[e];
    if (x[p] == 0.0) continue;
    const double xp = x[p] / s.eta_piv[e];
    x[p] = xp;
    for (int64_t t = s.eta_beg[e]; t < s.eta_beg[e + 1]; ++t) {
      const int32_t i = s.eta_ind[t];
      if (mark[i] == 0) {
        mark[i] = 1;
        s.x.indices[s.x.count++] = i;
      }
      x[i] -= s.eta_val[t] * xp;
    }
    s.work += 3 * static_cast<uint64_t>(s.eta_beg[e + 1] - s.eta_beg[e]) + 2;
  }
}

// The solve of column col (by position) and what it shows; the small-entry
// threshold halves with every column offered. Positions whose unit may be
// taken: any unit for the pool, a unit on a row below the priority cut for
// the second pool.
inline AdmitScan offer_scan(Sel& s, vrnfactor* f, const WorkColumn& col, bool from_pool,
                            int32_t ne, int32_t* mark) {
  vrnsvec in{col.cnt, const_cast<int32_t*>(col.ind), const_cast<double*>(col.val)};
  factor_ftran_sparse(f, &s.x, &in, s.clock);
  apply_etas(s, ne, mark);
  s.small *= 0.5;
  AdmitScan sc;
  const double* x = s.x.values;
  for (int32_t t = 0; t < s.x.count; ++t) {
    const int32_t p = s.x.indices[t];
    mark[p] = 0;
    const double av = fabs(x[p]);
    if (!(av > 1e-13)) continue;
    if (av > sc.big) sc.big = av;
    const int32_t row = s.unitrow[p];
    if (row < 0) {
      ++sc.chosen;
      if (av < s.small) ++sc.small;
      continue;
    }
    ++sc.open;
    if (av > sc.open_big) sc.open_big = av;
    if (!from_pool && !(s.a->rowpri[row] < s.a->cut)) continue;
    ++sc.eligible;
    if (sc.best < 0 || av > fabs(x[sc.best])) sc.best = p;
  }
  s.work += 4 * static_cast<uint64_t>(s.x.count) + 2 * static_cast<uint64_t>(col.cnt);
  return sc;
}

// Positions still held by a unit column.
inline int32_t open_units(const Sel& s) {
  int32_t n = 0;
  for (int32_t p = 0; p < s.m; ++p) n += s.unitrow[p] >= 0 ? 1 : 0;
  return n;
}

// Keeps the solve of the column admitted at p as eta ne; false when the
// etas are full (the caller refactors).
inline bool push_eta(Sel& s, int32_t ne, int32_t p) {
  if (ne >= kEtaMax) return false;
  const double* x = s.x.values;
  int64_t at = s.eta_beg[ne];
  for (int32_t t = 0; t < s.x.count; ++t) {
    const int32_t i = s.x.indices[t];
    if (i == p || !(fabs(x[i]) > 1e-13)) continue;
    if (at >= s.eta_cap) return false;
    s.eta_ind[at] = i;
    s.eta_val[at] = x[i];
    ++at;
  }
  s.eta_pos[ne] = p;
  s.eta_piv[ne] = x[p];
  s.eta_beg[ne + 1] = at;
  s.work += 2 * static_cast<uint64_t>(s.x.count) + 3 * static_cast<uint64_t>(at - s.eta_beg[ne]);
  return true;
}


// y := row p of the current basis inverse, by row: the unit row vector
// through the admissions since the factor (latest first), then the factor's
// sparse BTRAN. r/rl is a zeroed dense work vector with its list (m), left
// zeroed; y has room for m entries.
inline void basis_inverse_row(Sel& s, vrnfactor* f, int32_t ne, int32_t p, double* r, int32_t* rl,
                              double* packed, vrnsvec* y) {
  int32_t n = 0;
  r[p] = 1.0;
  rl[n++] = p;
  for (int32_t e = ne - 1; e >= 0; --e) {
    const int32_t q = s.eta_pos[e];
    double sum = r[q];
    for (int64_t t = s.eta_beg[e]; t < s.eta_beg[e + 1]; ++t) sum -= r[s.eta_ind[t]] * s.eta_val[t];
    s.work += 2 * static_cast<uint64_t>(s.eta_beg[e + 1] - s.eta_beg[e]) + 2;
    if (sum == 0.0 && r[q] == 0.0) continue;
    if (r[q] == 0.0) rl[n++] = q;
    r[q] = sum / s.eta_piv[e];
  }
  int32_t kept = 0;
  for (int32_t t = 0; t < n; ++t) {
    const int32_t q = rl[t];
    if (r[q] != 0.0) {
      rl[kept] = q;
      packed[kept++] = r[q];
    }
    r[q] = 0.0;
  }
  vrnsvec in{kept, rl, packed};
  factor_btran_sparse(f, y, &in, s.clock);
  s.work += 3 * static_cast<uint64_t>(n);
}

// Pool columns picked for the open rows before the pool is offered in its
// order: the crash selection (columns triangular on the open rows), then,
// for each open row in increasing row priority, the row of the basis
// inverse times the pool through the pool row index, whose products above
// the tolerance name the columns that can reach that row (the first one and
// the shortest). Each picked column is offered once and marked in tried;
// offer(v) admits or refuses it and returns a status. *ne is the number of
// admissions kept as etas, which offer changes. 0, 1001, 25 or offer's
// status.
template <class C, class Offer>
int admit_by_rows(Sel& s, vrnfactor* f, const int32_t* ne, int32_t* tried, Offer&& offer) {
  using E = CandEngine<C>;
  const CandArgs* a = s.a;
  const vrnlpdata* d = s.lp->data;
  const int32_t m = s.m;
  const int32_t np = a->npool;
  const int32_t nv = d->icols + m;
  int32_t nopen = open_units(s);
  if (nopen == 0 || np <= 0) return 0;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 12, sizeof(int32_t), np, sizeof(int32_t), np, sizeof(int32_t), m,
                   sizeof(int32_t), m, sizeof(int32_t), m, sizeof(int32_t), m, sizeof(double), m,
                   sizeof(double), m, sizeof(double), m, sizeof(double), m, sizeof(double), nv,
                   sizeof(int32_t), 2 * static_cast<int64_t>(nv))) {
    block = mem_calloc(s.env->allocator, 1, static_cast<size_t>(bytes));
  }
  if (block == nullptr) return 1001;
  char* at = static_cast<char*>(block);
  int32_t* plist = factor_detail::carve<int32_t>(at, np);  // the pool, shrinking
  int32_t* picked = factor_detail::carve<int32_t>(at, np);
  // Per row: rows no unit holds, open positions, the unit row vector's
  // list, the packed BTRAN result's indices; its values, the packed unit
  // row vector, the row's priority keys.
  int32_t *taken, *order, *rl, *yind;
  double *r, *packed, *yval, *keys;
  for (int32_t** q : {&taken, &order, &rl, &yind}) *q = factor_detail::carve<int32_t>(at, m);
  for (double** q : {&r, &packed, &yval, &keys}) *q = factor_detail::carve<double>(at, m);
  // Per variable: the products with the row, and the variables they reach.
  double* alpha = factor_detail::carve<double>(at, nv);
  int32_t* touched = factor_detail::carve<int32_t>(at, 2 * static_cast<int64_t>(nv));
  int32_t* seen = touched + nv;
  s.work += bytes / 16;
  int32_t npl = 0;
  for (int32_t t = 0; t < np; ++t) {
    const int32_t v = a->pool[t];
    if (v >= 0 && v < nv && tried[v] == 0) plist[npl++] = v;
  }
  for (int32_t i = 0; i < m; ++i) taken[i] = 1;
  nopen = 0;
  for (int32_t p = 0; p < m; ++p) {
    if (s.unitrow[p] < 0) continue;
    taken[s.unitrow[p]] = 0;
    order[nopen] = p;
    keys[nopen++] = -a->rowpri[s.unitrow[p]];
  }
  s.work += 2 * static_cast<uint64_t>(np) + 4 * static_cast<uint64_t>(m);
  typename E::Pool* pix = nullptr;
  int status = E::pool_build(s.env, s.lp, 0, nullptr, npl, plist, a->tol, 0, nullptr, nullptr,
                             &pix, s.clock);
  // Route 1: the crash selection on the open rows.
  int32_t npick = 0;
  if (status == 0) {
    typename E::Crash x{};
    x.cut = 1e75;
    x.tau = a->tol;
    x.rho = a->rowpri;
    x.pi = a->colpri;
    x.taken = taken;
    x.rows = 1;
    x.fallback = 1;
    x.budget = INT64_MAX;
    x.limit = nopen;
    x.tick_limit = ~uint64_t{0};
    status = E::crash_select(s.env, s.lp, x, picked, &npick, nullptr, plist, &npl, nullptr,
                             nullptr, pix, s.clock);
    if (status == 0 && npick == 0) {
      status = E::crash_passes(s.env, s.lp, x, 0, picked, &npick, nullptr, plist, &npl, pix,
                               s.clock);
    }
  }
  for (int32_t t = 0; t < npick && status == 0; ++t) {
    tried[picked[t]] = 1;
    status = offer(picked[t]);
  }
  s.work += 2 * static_cast<uint64_t>(npick);
  // Route 2: the open rows by increasing priority.
  // The products need every row of the index, covered ones included.
  if (status == 0 && npl > 0) {
    status = E::pool_sync(s.env, s.lp, npl, plist, nullptr, nullptr, pix, s.clock);
  }
  if (status == 0 && npl > 0) {
    sort_dbl_desc_with_int(nopen, keys, order, s.clock);
    vrnsvec y{0, yind, yval};
    for (int32_t o = 0; o < nopen && status == 0; ++o) {
      const int32_t p = order[o];
      if (s.unitrow[p] < 0) continue;
      if (over_limit(s)) {
        status = 25;
        break;
      }
      basis_inverse_row(s, f, *ne, p, r, rl, packed, &y);
      int32_t nt = 0;
      for (int32_t t = 0; t < y.length; ++t) {
        const double yi = y.values[t];
        const int32_t i = y.indices[t];
        if (!(fabs(yi) > 1e-13) || pix->valid[i] == 0) continue;
        E::line_purge(pix, i, nullptr, s.clock);
        const int64_t b = pix->start[i];
        for (int64_t e = b; e < b + pix->active[i]; ++e) {
          const int32_t j = pool_var(pix->var[e]);
          if (seen[j] == 0) {
            seen[j] = 1;
            touched[nt++] = j;
          }
          alpha[j] += yi * pix->val[e];
          if (fabs(alpha[j]) <= 1e-13) alpha[j] = 0.0;
        }
        s.work += 3 * static_cast<uint64_t>(pix->active[i]) + 3;
      }
      // The first column reaching the row, and the shortest (first on ties).
      int32_t first = -1, shortest = -1;
      for (int32_t t = 0; t < nt; ++t) {
        const int32_t j = touched[t];
        if (fabs(alpha[j]) > a->tol) {
          if (first < 0) first = j;
          if (shortest < 0 ||
              factor_detail::crash_cost(d, j) < factor_detail::crash_cost(d, shortest)) {
            shortest = j;
          }
        }
        alpha[j] = 0.0;
        seen[j] = 0;
      }
      s.work += 4 * static_cast<uint64_t>(nt);
      for (int32_t v : {first, shortest}) {
        if (v < 0 || tried[v] != 0 || status != 0 || s.unitrow[p] < 0) continue;
        tried[v] = 1;
        s.work += 3 * static_cast<uint64_t>(E::pool_leave(d, pix, v, nullptr, nullptr));
        status = offer(v);
      }
    }
  }
  E::pool_free(s.env, &pix);
  mem_free_null(s.env->allocator, &block);
  return status;
}


// With no second-pool column to offer: short structural columns outside the
// candidates that have a moderate entry in an open row of low priority
// (below the cut and below the column's priority per entry), not taken out
// by the simplex and without a growth statistic at 1e75, form a pool of
// their own; a crash selection (score test on) picks a triangular set of
// them on the open rows, and those are offered. 0, 1001 or offer's status.
template <class C, class Offer>
int admit_wide(Sel& s, Offer&& offer) {
  using E = CandEngine<C>;
  const CandArgs* a = s.a;
  const vrnlpdata* d = s.lp->data;
  const int32_t m = s.m;
  const int32_t n = d->cols;
  const int32_t* flags = s.lp->work != nullptr ? s.lp->work->flags : nullptr;
  const int32_t open = open_units(s);
  if (open == 0 || n == 0) return 0;
  uint64_t bytes = 0;
  void* block = nullptr;
  if (mem_size_add(&bytes, 3, sizeof(int32_t), static_cast<int64_t>(m), sizeof(int32_t),
                   3 * static_cast<int64_t>(n), sizeof(int32_t), static_cast<int64_t>(m))) {
    block = mem_calloc(s.env->allocator, 1, static_cast<size_t>(bytes));
  }
  if (block == nullptr) return 1001;
  char* at = static_cast<char*>(block);
  int32_t* taken = factor_detail::carve<int32_t>(at, m);    // rows no unit holds
  int32_t* marked = factor_detail::carve<int32_t>(at, 3 * static_cast<int64_t>(n));
  int32_t* built = marked + n;                              // the pool built
  int32_t* picked = built + n;
  int32_t* active = factor_detail::carve<int32_t>(at, m);   // the chosen columns
  int32_t nactive = 0;
  int64_t entries = 0;
  for (int32_t i = 0; i < m; ++i) taken[i] = 1;
  for (int32_t p = 0; p < m; ++p) {
    const int32_t v = s.head[p];
    if (s.unitrow[p] >= 0) {
      taken[s.unitrow[p]] = 0;
      continue;
    }
    active[nactive++] = v;
    if (v >= 0 && v < n) {
      marked[v] = 1;
      entries += d->matcnt[v];
    }
  }
  for (int32_t t = 0; t < *a->ncand; ++t) {
    if (a->cand[t] >= 0 && a->cand[t] < n) marked[a->cand[t]] = 1;
  }
  const double short_len = 0.1 * m < 50.0 ? 0.1 * m : 50.0;
  int32_t nb = 0;
  uint64_t work = bytes / 16 + 3 * static_cast<uint64_t>(m) + static_cast<uint64_t>(*a->ncand);
  for (int32_t c = 0; c < n; ++c) {
    const int32_t len = d->matcnt[c];
    ++work;
    if (marked[c] != 0 || (flags != nullptr && flags[c] == 2) ||
        (a->growth != nullptr && !(a->growth[c] < 1e75)) || len == 0 ||
        !(static_cast<double>(len) < short_len)) {
      continue;
    }
    const double per_entry = a->colpri[c] / len;
    const double bound = per_entry < a->cut ? per_entry : a->cut;
    for (int64_t e = d->matbeg[c]; e < d->matbeg[c] + len; ++e) {
      const int32_t i = d->matind[e];
      const double v = fabs(d->matval[e]);
      work += 2;
      if (v > 0.01 && v < 10000.0 && taken[i] == 0 && a->rowpri[i] < bound) {
        built[nb++] = c;
        break;
      }
    }
  }
  s.work += work;
  int status = 0;
  int32_t npick = 0;
  if (nb > 0) {
    typename E::Pool* pix = nullptr;
    status = E::pool_build(s.env, s.lp, 0, nullptr, nb, built, a->tol, 0, nullptr, nullptr, &pix,
                           s.clock);
    if (status == 0) {
      typename E::Crash x{};
      x.cut = a->cut;
      x.tau = a->tol;
      x.active = active;
      x.nactive = nactive;
      x.rho = a->rowpri;
      x.pi = a->colpri;
      x.taken = taken;
      x.score = 1;
      x.rows = 1;
      x.fallback = 1;
      x.budget = 2 * entries > 5 * static_cast<int64_t>(m) ? 2 * entries : 5 * static_cast<int64_t>(m);
      x.limit = open;
      x.tick_limit = ~uint64_t{0};
      status = E::crash_select(s.env, s.lp, x, picked, &npick, nullptr, built, &nb, nullptr,
                               nullptr, pix, s.clock);
    }
    E::pool_free(s.env, &pix);
  }
  for (int32_t t = 0; t < npick && status == 0; ++t) status = offer(picked[t]);
  mem_free_null(s.env->allocator, &block);
  return status;
}

}  // namespace varno::cand_select
