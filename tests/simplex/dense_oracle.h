// Dense test oracle for the simplex road: the working matrix [A | range
// columns | logicals] of a problem as dense long-double columns, and for a
// basis header the inverse B^-1 (Gaussian elimination with partial
// pivoting), the basic values x_B = B^-1 (b - N x_N), the duals
// pi = B^-T c_B and the reduced costs d = c - A' pi. It reads the problem's
// stored data only (matrix, bounds, right-hand sides, objective, senses) and
// never the simplex code under test, so it can judge that code.
#pragma once

#include <math.h>

#include <vector>

#include "problem/lp.h"

namespace oracle {

using Vec = std::vector<long double>;

struct Working {
  int m = 0;
  int n_struct = 0;        // structural columns
  int nr = 0;              // end of the structural and range columns
  int ns = 0;              // end of the slacks
  std::vector<Vec> col;    // dense column j over the rows
  std::vector<int> row_of; // the row of a range or logical column, -1 for a structural one
  Vec cost, lower, upper;  // cost 0 for every non-structural column
  Vec rhs;
};

// The stored working matrix of lp (flushed by the caller): structural and
// range columns from the column-wise matrix, then one slack per 'L' row
// (+1) or 'G' row (-1) in row order, then one artificial (+1, bounds [0, 0])
// per entry of artificial_rows.
inline Working working_of(const vrnlp* lp, const std::vector<int>& artificial_rows = {}) {
  const vrnlpdata* d = lp->data;
  Working w;
  w.m = d->rows;
  w.n_struct = d->cols;
  w.rhs.assign(d->rhs, d->rhs + d->rows);
  auto add = [&](Vec c, int row, long double cost, long double lo, long double up) {
    w.col.push_back(std::move(c));
    w.row_of.push_back(row);
    w.cost.push_back(cost);
    w.lower.push_back(lo);
    w.upper.push_back(up);
  };
  for (int j = 0; j < d->icols; ++j) {
    Vec c(w.m, 0.0L);
    int row = -1;
    for (int64_t e = d->matbeg[j]; e < d->matbeg[j] + d->matcnt[j]; ++e) {
      c[d->matind[e]] += d->matval[e];
      row = d->matind[e];
    }
    add(c, j < d->cols ? -1 : row, j < d->cols ? d->obj[j] : 0.0L, d->lb[j], d->ub[j]);
  }
  w.nr = static_cast<int>(w.col.size());
  for (int i = 0; i < w.m; ++i) {
    if (d->sense[i] != 'L' && d->sense[i] != 'G') continue;
    Vec c(w.m, 0.0L);
    c[i] = d->sense[i] == 'L' ? 1.0L : -1.0L;
    add(c, i, 0.0L, 0.0L, 1e20L);
  }
  w.ns = static_cast<int>(w.col.size());
  for (int i : artificial_rows) {
    Vec c(w.m, 0.0L);
    c[i] = 1.0L;
    add(c, i, 0.0L, 0.0L, 0.0L);
  }
  return w;
}

// B^-1 by Gauss-Jordan elimination with partial pivoting; empty when the
// basis is singular (a pivot below 1e-14 of the column's largest entry).
inline std::vector<Vec> inverse(const Working& w, const std::vector<int>& head) {
  const int m = w.m;
  std::vector<Vec> a(m, Vec(2 * m, 0.0L));
  for (int i = 0; i < m; ++i) {
    for (int k = 0; k < m; ++k) a[i][k] = w.col[head[k]][i];
    a[i][m + i] = 1.0L;
  }
  for (int k = 0; k < m; ++k) {
    int p = k;
    for (int i = k + 1; i < m; ++i) {
      if (fabsl(a[i][k]) > fabsl(a[p][k])) p = i;
    }
    if (fabsl(a[p][k]) < 1e-14L) return {};
    std::swap(a[p], a[k]);
    const long double piv = a[k][k];
    for (long double& v : a[k]) v /= piv;
    for (int i = 0; i < m; ++i) {
      if (i == k || a[i][k] == 0.0L) continue;
      const long double f = a[i][k];
      for (int c = 0; c < 2 * m; ++c) a[i][c] -= f * a[k][c];
    }
  }
  std::vector<Vec> binv(m, Vec(m));
  for (int i = 0; i < m; ++i) {
    for (int c = 0; c < m; ++c) binv[i][c] = a[i][m + c];
  }
  return binv;
}

// B^-1 v (v over rows; the result over basis positions).
inline Vec solve(const std::vector<Vec>& binv, const Vec& v) {
  const int m = static_cast<int>(binv.size());
  Vec x(m, 0.0L);
  for (int i = 0; i < m; ++i) {
    for (int k = 0; k < m; ++k) x[i] += binv[i][k] * v[k];
  }
  return x;
}

// y' = c' B^-1 (c over basis positions; the result over rows).
inline Vec solve_transposed(const std::vector<Vec>& binv, const Vec& c) {
  const int m = static_cast<int>(binv.size());
  Vec y(m, 0.0L);
  for (int k = 0; k < m; ++k) {
    for (int i = 0; i < m; ++i) y[k] += c[i] * binv[i][k];
  }
  return y;
}

struct BasisValues {
  bool singular = true;
  std::vector<Vec> binv;
  Vec xb;   // by basis position
  Vec pi;   // by row
  Vec d;    // by working column (0 for basic ones up to rounding)
};

// The basic solution of a header: nonbasic column j sits at value[j]
// (value has one entry per working column; basic entries are ignored), the
// costs are cost[j] (by working column).
inline BasisValues basis_values(const Working& w, const std::vector<int>& head, const Vec& value,
                                const Vec& cost) {
  BasisValues r;
  r.binv = inverse(w, head);
  if (r.binv.empty()) return r;
  r.singular = false;
  const int n = static_cast<int>(w.col.size());
  std::vector<bool> basic(n, false);
  for (int j : head) basic[j] = true;
  Vec rest = w.rhs;
  for (int j = 0; j < n; ++j) {
    if (basic[j] || value[j] == 0.0L) continue;
    for (int i = 0; i < w.m; ++i) rest[i] -= w.col[j][i] * value[j];
  }
  r.xb = solve(r.binv, rest);
  Vec cb(w.m);
  for (int k = 0; k < w.m; ++k) cb[k] = cost[head[k]];
  r.pi = solve_transposed(r.binv, cb);
  r.d.assign(n, 0.0L);
  for (int j = 0; j < n; ++j) {
    long double s = cost[j];
    for (int i = 0; i < w.m; ++i) s -= w.col[j][i] * r.pi[i];
    r.d[j] = s;
  }
  return r;
}

// 1 + ||B^-1 a_j||^2, the primal steepest-edge weight of column j.
inline long double steepest_edge_weight(const Working& w, const std::vector<Vec>& binv, int j) {
  const Vec x = solve(binv, w.col[j]);
  long double s = 1.0L;
  for (long double v : x) s += v * v;
  return s;
}

}  // namespace oracle
