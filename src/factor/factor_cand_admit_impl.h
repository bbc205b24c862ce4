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
#include "factor/factor_cand_sel.h"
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

}  // namespace varno::cand_select
