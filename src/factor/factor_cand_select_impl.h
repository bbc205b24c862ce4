// The candidate-list factorisation: given more candidate columns than rows
// (and two pools of spare columns), it chooses a nonsingular basis and
// factors it. An attempt takes the triangular part by singleton pivots whose
// ties follow the priorities (a column singleton row goes to the column of
// highest priority, a row singleton column to the row of lowest priority),
// lets the first procedure's core choose among the rest on the rows still
// open, puts a unit column (the row's slack, else an artificial) on every
// row left open, lets pool columns replace those units where the partial
// basis allows it, and factors the result. The driver answers the core's
// statuses as the first procedure's driver does and repairs by starting
// again from the caller's lists with a raised threshold.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_cand_admit_impl.h"
#include "factor/factor_cand_sel.h"
#include "factor/factor_colist_impl.h"
#include "factor/factor_lu2.h"
#include "factor/factor_lu2_driver_impl.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "simplex/pivot_row.h"
#include "simplex/simplex.h"
#include "simplex/spx_records.h"

namespace varno {

namespace factor_detail {

// unit[r] == -1 (an open row) receives the row's first one-entry slack: one
// stored as a matrix column first, in column order, then one stored by its
// row; rows without one keep -1, other entries are left alone.
inline void unit_columns(const vrnlpdata* d, int32_t* unit) {
  for (int32_t j = d->cols; j < d->icols; ++j) {
    if (d->matcnt[j] != 1) continue;
    const int32_t r = d->matind[d->matbeg[j]];
    if (unit[r] == -1) unit[r] = j;
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    const int32_t r = d->slack_row[j - d->icols];
    if (unit[r] == -1) unit[r] = j;
  }
}

}  // namespace factor_detail

namespace cand_select {

inline void take(Sel& s, int32_t i, int32_t p) {
  s.rowdone[i] = 1;
  s.coldone[p] = 1;
  s.head[s.k] = s.a->cand[p];
  s.unitrow[s.k] = -1;
  ++s.k;
}

// Column singletons: the row of a singleton goes to the singleton column of
// highest column priority in it (the earlier candidate on a tie); pivots
// below the tolerance are left to the nucleus.
inline void col_singletons(Sel& s, int32_t nc) {
  const vrnlpdata* d = s.lp->data;
  int32_t qn = 0;
  for (int32_t p = 0; p < nc; ++p) {
    if (s.coldone[p] == 0 && s.colcnt[p] == 1) s.queue[qn++] = p;
  }
  s.work += 2 * static_cast<uint64_t>(nc);
  for (int32_t q = 0; q < qn; ++q) {
    const int32_t p = s.queue[q];
    if (s.coldone[p] != 0 || s.colcnt[p] != 1) continue;
    WorkColumn col{};
    factor_work_column(d, s.a->cand[p], &col);
    int32_t i = -1;
    for (int32_t t = 0; t < col.cnt && i < 0; ++t) {
      if (s.rowdone[col.ind[t]] == 0) i = col.ind[t];
    }
    s.work += static_cast<uint64_t>(col.cnt);
    if (i < 0) continue;
    int32_t best = -1;
    double bestpri = 0.0;
    for (int64_t t = s.rstart[i]; t < s.rstart[i + 1]; ++t) {
      const int32_t r = s.rcand[t];
      if (s.coldone[r] != 0 || s.colcnt[r] != 1 || !(fabs(s.rval[t]) >= s.a->tol)) continue;
      const double pri = s.a->colpri[s.a->cand[r]];
      if (best < 0 || pri > bestpri || (pri == bestpri && r < best)) {
        best = r;
        bestpri = pri;
      }
    }
    s.work += 2 * static_cast<uint64_t>(s.rstart[i + 1] - s.rstart[i]);
    if (best < 0) continue;
    take(s, i, best);
    for (int64_t t = s.rstart[i]; t < s.rstart[i + 1]; ++t) {
      const int32_t r = s.rcand[t];
      if (s.coldone[r] == 0 && --s.colcnt[r] == 1) s.queue[qn++] = r;
    }
  }
}

// Row singletons: the column of a singleton goes to the singleton row of
// lowest row priority in it (the lower row index on a tie).
inline void row_singletons(Sel& s) {
  const vrnlpdata* d = s.lp->data;
  int32_t qn = 0;
  for (int32_t i = 0; i < s.m; ++i) {
    if (s.rowdone[i] == 0 && s.rowcnt[i] == 1) s.queue[qn++] = i;
  }
  s.work += 2 * static_cast<uint64_t>(s.m);
  for (int32_t q = 0; q < qn; ++q) {
    const int32_t i = s.queue[q];
    if (s.rowdone[i] != 0 || s.rowcnt[i] != 1) continue;
    int32_t p = -1;
    for (int64_t t = s.rstart[i]; t < s.rstart[i + 1] && p < 0; ++t) {
      if (s.coldone[s.rcand[t]] == 0) p = s.rcand[t];
    }
    s.work += static_cast<uint64_t>(s.rstart[i + 1] - s.rstart[i]);
    if (p < 0) continue;
    WorkColumn col{};
    factor_work_column(d, s.a->cand[p], &col);
    int32_t best = -1;
    for (int32_t t = 0; t < col.cnt; ++t) {
      const int32_t r = col.ind[t];
      if (s.rowdone[r] != 0 || s.rowcnt[r] != 1 || !(fabs(col.val[t]) >= s.a->tol)) continue;
      if (best < 0 || s.a->rowpri[r] < s.a->rowpri[best] ||
          (s.a->rowpri[r] == s.a->rowpri[best] && r < best)) {
        best = r;
      }
    }
    s.work += 3 * static_cast<uint64_t>(col.cnt);
    if (best < 0) continue;
    take(s, best, p);
    for (int32_t t = 0; t < col.cnt; ++t) {
      const int32_t r = col.ind[t];
      if (s.rowdone[r] == 0 && --s.rowcnt[r] == 1) s.queue[qn++] = r;
    }
  }
}

// The candidates' entries by row; duplicates of a variable, unknown
// variables and columns holding a NaN or an infinity take no part.
inline void index_rows(Sel& s, int32_t nc) {
  const vrnlpdata* d = s.lp->data;
  memset(s.rowcnt, 0, sizeof(int32_t) * static_cast<size_t>(s.m));
  memset(s.seen, 0, sizeof(int32_t) * static_cast<size_t>(s.nvars));
  for (int32_t p = 0; p < nc; ++p) {
    const int32_t v = s.a->cand[p];
    s.coldone[p] = 0;
    s.colcnt[p] = 0;
    WorkColumn col{};
    if (v < 0 || v >= s.nvars || s.seen[v] != 0 || !factor_work_column(d, v, &col) ||
        !finite_column(col)) {
      continue;
    }
    s.seen[v] = 1;
    s.colcnt[p] = col.cnt;
    for (int32_t t = 0; t < col.cnt; ++t) ++s.rowcnt[col.ind[t]];
    s.work += 2 * static_cast<uint64_t>(col.cnt);
  }
  s.rstart[0] = 0;
  for (int32_t i = 0; i < s.m; ++i) {
    s.rstart[i + 1] = s.rstart[i] + s.rowcnt[i];
    s.rowdone[i] = 0;
  }
  for (int32_t p = 0; p < nc; ++p) {
    if (s.colcnt[p] == 0) continue;
    WorkColumn col{};
    factor_work_column(d, s.a->cand[p], &col);
    for (int32_t t = 0; t < col.cnt; ++t) {
      const int32_t r = col.ind[t];
      const int64_t at = s.rstart[r] + s.rowdone[r]++;
      s.rcand[at] = p;
      s.rval[at] = col.val[t];
    }
    s.work += 4 * static_cast<uint64_t>(col.cnt);
  }
  memset(s.rowdone, 0, sizeof(int32_t) * static_cast<size_t>(s.m));
  s.work += 5 * static_cast<uint64_t>(nc) + 4 * static_cast<uint64_t>(s.m) + s.nvars / 2;
}

// Artificials leave the problem and the chosen ones among the first count
// positions come back, in position order, as new artificials of their rows
// (column priority: the row's priority). 0 or 1001.
inline int renumber_artificials(Sel& s, int32_t count) {
  vrnlp* lp = s.lp;
  const vrnlpdata* d = lp->data;
  if (d->nvars == d->slack_end) return 0;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t v = s.head[k];
    s.queue[k] = v >= d->slack_end ? d->slack_row[v - d->icols] : -1;
  }
  spx_drop_artificials(lp);
  lp_invalidate(s.env, lp, 58);
  s.work += 3 * static_cast<uint64_t>(count);
  for (int32_t k = 0; k < count; ++k) {
    if (s.queue[k] < 0) continue;
    const int32_t j = spx_add_artificial(lp, s.queue[k]);
    if (j < 0) return 1001;
    s.head[k] = j;
    s.a->colpri[j] = s.a->rowpri[s.queue[k]];
  }
  return 0;
}

}  // namespace cand_select

namespace factor_detail {

// One attempt: selection on the candidates, unit columns on the open rows,
// admission from the pool (any open row) and the second pool (rows whose
// priority is below the cut), the final factor. On 0 the candidate list
// holds the basis. Statuses of the core; 25 for the tick limit.
template <class C>
int cand_attempt(cand_select::Sel& s, double u, double g) {
  using Core = FactorEngine<C>;
  using cand_select::Sel;
  vrnenv* env = s.env;
  vrnlp* lp = s.lp;
  vrnlpdata* d = lp->data;
  const CandArgs* a = s.a;
  const int32_t m = s.m;
  const int32_t nc = *a->ncand;
  s.k = 0;
  if (m == 0) {  // nothing to choose: the empty basis
    *a->ncand = 0;
    if (a->npiv != nullptr) *a->npiv = 0;
    return 0;
  }
  cand_select::index_rows(s, nc);
  if (cand_select::over_limit(s)) return 25;
  if (nc >= m) {
    cand_select::col_singletons(s, nc);
    cand_select::row_singletons(s);
  } else {
    cand_select::row_singletons(s);
    cand_select::col_singletons(s, nc);
  }
  if (cand_select::over_limit(s)) return 25;

  // The rest: the first procedure's core chooses on the open rows.
  int32_t nl = 0, open = 0;
  for (int32_t p = 0; p < nc; ++p) {
    if (s.coldone[p] == 0 && s.colcnt[p] > 0) s.list[nl++] = a->cand[p];
  }
  for (int32_t i = 0; i < m; ++i) {
    s.mask[i] = s.rowdone[i] == 0 ? 1 : 0;
    open += s.mask[i];
  }
  s.work += static_cast<uint64_t>(nc + m);
  void* block = nullptr;
  if (nl > 0 && open > 0) {
    int32_t *cover = nullptr, *keep = nullptr;
    int status = Core::lu_core(env, lp, s.list, nl, &block, &cover, u, a->tol, g, &keep, 1,
                               s.mask, nullptr, &d->lu_growth_col, &d->lu_growth_row);
    if (status != 0 && status != 1256) {
      mem_free_null(Core::rec(lp)->alloc, &block);
      return status;
    }
    for (int32_t t = 0; t < nl; ++t) {
      if (keep[t] == 0) continue;
      s.head[s.k] = s.list[t];
      s.unitrow[s.k] = -1;
      ++s.k;
    }
    for (int32_t i = 0; i < m; ++i) {
      if (s.mask[i] != 0 && cover[i] != 0) s.rowdone[i] = 1;
    }
    s.work += 2 * static_cast<uint64_t>(nl + m);
    mem_free_null(Core::rec(lp)->alloc, &block);
  }
  int32_t chosen = s.k;
  int status = cand_select::renumber_artificials(s, chosen);
  if (status != 0) return status;

  // A unit column on every open row: a slack stored as a matrix column
  // first, then one stored by its row, else a new artificial.
  int32_t* unit = s.mask;
  for (int32_t i = 0; i < m; ++i) unit[i] = s.rowdone[i] != 0 ? -2 : -1;
  factor_detail::unit_columns(d, unit);
  s.work += 2 * static_cast<uint64_t>(m) + 3 * static_cast<uint64_t>(d->slack_end - d->cols);
  int32_t units = 0;
  for (int32_t r = 0; r < m; ++r) {
    if (unit[r] == -2) continue;
    int32_t j = unit[r];
    if (j < 0) {
      j = spx_add_artificial(lp, r);
      if (j < 0) return 1001;
      a->colpri[j] = a->rowpri[r];
    }
    s.head[s.k] = j;
    s.unitrow[s.k] = r;
    ++s.k;
    ++units;
  }
  if (s.k != m) return 1256;  // a duplicate slipped past the selection

  // Pool admission: a pool column replaces the unit column of largest
  // magnitude in its solve with the partial basis, when that entry passes
  // the tolerance and the threshold against the solve's largest. Pool
  // columns picked for the open rows are offered first, then the rest of
  // the pool, then the second pool (or, without one and with wide
  // admission, short columns of the problem). Admissions are kept in
  // product form on the factor until their etas fill up.
  const bool pool = a->npool > 0 && a->pool != nullptr;
  const bool second = a->nsecond != nullptr && *a->nsecond > 0 && a->second != nullptr;
  if (units > 0 && (pool || second || a->wide != 0)) {
    int32_t *cover = nullptr, *keep = nullptr;
    auto refactor = [&]() {
      return Core::lu_core(env, lp, s.head, m, &block, &cover, u, a->tol, g, &keep, 0, nullptr,
                           nullptr, &d->lu_growth_col, &d->lu_growth_row);
    };
    status = refactor();
    if (status != 0) return status;
    vrnfactor* f = reinterpret_cast<vrnfactor*>(lp->factor);
    int32_t ne = 0;
    s.eta_beg[0] = 0;
    s.small = u;
    int32_t* mark = s.queue;  // positions listed in a solve
    int32_t* tried = s.seen;  // pool columns offered already
    memset(mark, 0, sizeof(int32_t) * static_cast<size_t>(m));
    memset(tried, 0, sizeof(int32_t) * static_cast<size_t>(s.nvars));
    s.work += (static_cast<uint64_t>(m) + static_cast<uint64_t>(s.nvars)) / 2;
    int32_t eligible = 0;
    bool from_pool = true;
    // Offers column v to the units it may take; *admitted tells whether it
    // took one. 0, 25 or a status of the refactorisation.
    auto offer = [&](int32_t v, bool* admitted) -> int {
      *admitted = false;
      WorkColumn col{};
      if (eligible <= 0 || v < 0 || v >= d->nvars || !factor_work_column(d, v, &col) ||
          !cand_select::finite_column(col) || col.cnt == 0) {
        return 0;
      }
      if (cand_select::over_limit(s)) return 25;
      const cand_select::AdmitScan sc = cand_select::offer_scan(s, f, col, from_pool, ne, mark);
      const int32_t best = sc.best;
      const double piv = best >= 0 ? fabs(s.x.values[best]) : 0.0;
      int rc = 0;
      if (cand_select::admit_accept(sc, a->tol, !from_pool) && piv > a->tol &&
          piv >= u * sc.big) {
        const int32_t old = s.head[best], row = s.unitrow[best];
        s.head[best] = v;
        s.unitrow[best] = -1;
        *admitted = true;
        if (cand_select::push_eta(s, ne, best)) {
          ++ne;
        } else {
          ne = 0;
          rc = refactor();
          if (rc == 1256) {
            s.head[best] = old;
            s.unitrow[best] = row;
            *admitted = false;
            rc = refactor();
          }
        }
        if (*admitted) {
          --units;
          --eligible;
        }
      }
      idxvec_clear(&s.x, s.clock);
      return rc;
    };
    for (int round = 0; round < 2 && units > 0; ++round) {
      from_pool = round == 0;
      int32_t* L = from_pool ? a->pool : a->second;
      const int32_t n = from_pool ? (pool ? a->npool : 0) : (second ? *a->nsecond : 0);
      eligible = 0;
      for (int32_t p = chosen; p < m; ++p) {
        if (s.unitrow[p] >= 0 && (from_pool || a->rowpri[s.unitrow[p]] < a->cut)) ++eligible;
      }
      // Pool columns picked for the open rows go first, then the rest of
      // the pool in its order.
      if (from_pool && n > 0) {
        bool admitted = false;
        status = cand_select::admit_by_rows<C>(
            s, f, &ne, tried, [&](int32_t v) { return offer(v, &admitted); });
        if (status != 0) return status;
      }
      int32_t kept = 0;
      for (int32_t t = 0; t < n; ++t) {
        const int32_t v = L[t];
        bool admitted = false;
        if (from_pool && v >= 0 && v < s.nvars && tried[v] != 0) continue;
        status = offer(v, &admitted);
        if (status != 0) return status;
        if (!from_pool && !admitted) L[kept++] = v;
      }
      if (!from_pool && second) *a->nsecond = kept;
    }
    if (units > 0 && !second && a->wide != 0) {
      // Nothing in the second pool: short columns of the problem instead,
      // on rows below the cut as for the second pool.
      from_pool = false;
      eligible = 0;
      for (int32_t p = chosen; p < m; ++p) {
        if (s.unitrow[p] >= 0 && a->rowpri[s.unitrow[p]] < a->cut) ++eligible;
      }
      bool admitted = false;
      status = cand_select::admit_wide<C>(s, [&](int32_t v) { return offer(v, &admitted); });
      if (status != 0) return status;
    }
  }

  // The final factor of the chosen basis, with the pivot-ratio test.
  const int32_t npiv = m - units;
  status = cand_select::renumber_artificials(s, m);
  if (status != 0) return status;
  int32_t *cover = nullptr, *keep = nullptr;
  for (int32_t k = 0; k < m; ++k) s.gstat[k] = -1.0;
  status = Core::lu_core_stat(env, lp, s.head, m, &block, &cover, u, a->tol, g, &keep, 0,
                              nullptr, a->ratio, &d->lu_growth_col, &d->lu_growth_row, s.gstat);
  if (status != 0) return status;
  // The growth statistic of the columns the elimination pivoted; columns
  // of the triangular part keep theirs.
  if (a->growth != nullptr) {
    for (int32_t k = 0; k < m; ++k) {
      const int32_t v = s.head[k];
      if (s.gstat[k] >= 1.0 && v >= 0 && v < d->slack_end + m) a->growth[v] = s.gstat[k];
    }
  }
  s.work += 2 * static_cast<uint64_t>(m);
  memcpy(a->cand, s.head, sizeof(int32_t) * static_cast<size_t>(m));
  *a->ncand = m;
  if (a->npiv != nullptr) *a->npiv = npiv;
  s.work += 2 * static_cast<uint64_t>(m);
  return 0;
}

}  // namespace factor_detail

template <class C>
int CandEngine<C>::candidates(vrnenv* env, vrnlp* lp, const CandArgs* a) {
  return lu2_detail::factor_candidates<C>(env, lp, a, nullptr, nullptr, 0);
}

}  // namespace varno
