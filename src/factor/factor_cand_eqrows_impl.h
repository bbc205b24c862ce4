// The equality rows that depend on the other equality rows, for the
// presolve. Two cheap reductions come first: an equality row met by a
// structural column that meets no other equality row is independent (the
// column can always satisfy it), and so is a row left with one variable
// (which then fixes that variable; its share moves to the other rows'
// right-hand sides). The rows that remain are factored with the remaining
// columns; rows without a pivot are dependent. The residuals of their
// right-hand sides are left for the caller.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "factor/factor_colist_impl.h"
#include "factor/factor_lu2_driver_impl.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/mem.h"

namespace varno {

template <class C>
int CandEngine<C>::dependent_eqrows(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks,
                                    double* rhs, uint64_t tick_limit, double tol) {
  vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  const int32_t n = d->cols;
  detclock* clock = factor_clock(env);
  vrnallocator* a = env->allocator;
  vrnfactor* saved = lp->factor;
  lp->factor = nullptr;
  uint64_t work = 0;
  int status = 0;
  // Entries of the structural columns in equality rows, for the row index.
  int64_t entries = 0;
  for (int32_t j = 0; j < n; ++j) {
    const int64_t b = d->matbeg[j];
    for (int64_t t = b; t < b + d->matcnt[j]; ++t) entries += d->sense[d->matind[t]] == 'E';
  }
  work += 4 * static_cast<uint64_t>(n) + 2 * static_cast<uint64_t>(d->matbeg[n]);
  const int32_t slen = n > m ? n : m;
  uint64_t bytes = 0;
  void* block = nullptr;
  const int64_t nprio = static_cast<int64_t>(d->nvars) + m;
  if (!mem_size_add(&bytes, 12, sizeof(int32_t), slen, sizeof(int32_t), n, sizeof(int32_t), n,
                    sizeof(int32_t), n, sizeof(int32_t), m, sizeof(int32_t), m, sizeof(int64_t),
                    static_cast<int64_t>(m) + 1, sizeof(int32_t), entries, sizeof(double),
                    entries, sizeof(double), static_cast<int64_t>(m), sizeof(double), nprio,
                    sizeof(double), static_cast<int64_t>(m)) ||
      (block = mem_malloc(a, static_cast<size_t>(bytes))) == nullptr) {
    status = 1001;
  }
  if (status == 0) {
    char* p = static_cast<char*>(block);
    int32_t* stack = factor_detail::carve<int32_t>(p, slen);
    int32_t* colcnt = factor_detail::carve<int32_t>(p, n);
    int32_t* member = factor_detail::carve<int32_t>(p, n);
    int32_t* list = factor_detail::carve<int32_t>(p, n);
    int32_t* rowact = factor_detail::carve<int32_t>(p, m);
    int32_t* cover = factor_detail::carve<int32_t>(p, m);
    int64_t* rbeg = factor_detail::carve<int64_t>(p, static_cast<int64_t>(m) + 1);
    int32_t* rcol = factor_detail::carve<int32_t>(p, entries);
    double* rval = factor_detail::carve<double>(p, entries);
    double* rowpri = factor_detail::carve<double>(p, m);
    double* colpri = factor_detail::carve<double>(p, nprio);
    double* dropped = factor_detail::carve<double>(p, m);
    memcpy(rhs, d->rhs, sizeof(double) * static_cast<size_t>(m));
    int32_t q = 0;
    for (int32_t i = 0; i < m; ++i) {
      marks[i] = d->sense[i] == 'E' ? 1 : 0;
      q += marks[i];
      rowact[i] = 0;
    }
    work += 2 * static_cast<uint64_t>(m);
    *ndep = 0;
    if (q > 0) {
      // Row index of the structural columns over the equality rows.
      for (int32_t j = 0; j < n; ++j) {
        const int64_t b = d->matbeg[j];
        colcnt[j] = 0;
        member[j] = 1;
        for (int64_t t = b; t < b + d->matcnt[j]; ++t) {
          const int32_t r = d->matind[t];
          if (marks[r] == 0) continue;
          ++rowact[r];
          ++colcnt[j];
        }
      }
      rbeg[0] = 0;
      for (int32_t i = 0; i < m; ++i) {
        rbeg[i + 1] = rbeg[i] + rowact[i];
        cover[i] = 0;
      }
      for (int32_t j = 0; j < n; ++j) {
        const int64_t b = d->matbeg[j];
        for (int64_t t = b; t < b + d->matcnt[j]; ++t) {
          const int32_t r = d->matind[t];
          if (marks[r] == 0) continue;
          const int64_t at = rbeg[r] + cover[r]++;
          rcol[at] = j;
          rval[at] = d->matval[t];
        }
      }
      work += 2 * static_cast<uint64_t>(d->matbeg[n]) + 4 * static_cast<uint64_t>(entries);

      // Priorities of the factorisation: short columns and sparse rows first.
      int32_t wmax = 1, hmax = 1;
      for (int32_t j = 0; j < n; ++j) wmax = d->matcnt[j] > wmax ? d->matcnt[j] : wmax;
      for (int32_t i = 0; i < m; ++i) hmax = rowact[i] > hmax ? rowact[i] : hmax;
      for (int64_t j = 0; j < nprio; ++j) {
        colpri[j] = j < n ? 1.0 - static_cast<double>(d->matcnt[j]) / wmax : 1.0;
      }
      for (int32_t i = 0; i < m; ++i) rowpri[i] = static_cast<double>(rowact[i]) / hmax;
      work += 2 * static_cast<uint64_t>(nprio) + 2 * static_cast<uint64_t>(m);

      // Column singletons: their rows are independent.
      int32_t top = 0;
      for (int32_t j = 0; j < n; ++j) {
        if (colcnt[j] == 1) stack[top++] = j;
      }
      while (top > 0) {
        const int32_t j = stack[--top];
        work += 2;
        if (member[j] == 0 || colcnt[j] != 1) continue;
        const int64_t b = d->matbeg[j];
        int32_t r = -1;
        for (int64_t t = b; t < b + d->matcnt[j] && r < 0; ++t) {
          if (marks[d->matind[t]] != 0 && fabs(d->matval[t]) > tol) r = d->matind[t];
          work += 2;
        }
        if (r < 0) continue;
        marks[r] = 0;
        member[j] = 0;
        for (int64_t t = rbeg[r]; t < rbeg[r + 1]; ++t) {
          const int32_t v = rcol[t];
          if (member[v] != 0 && --colcnt[v] == 1) stack[top++] = v;
        }
        work += 2 * static_cast<uint64_t>(rbeg[r + 1] - rbeg[r]);
        rowact[r] = 0;
        --q;
      }

      // Row singletons: the one variable left is fixed by its row.
      for (int32_t i = 0; i < m; ++i) {
        if (marks[i] != 0 && rowact[i] == 1) stack[top++] = i;
      }
      while (top > 0) {
        const int32_t r = stack[--top];
        work += 2;
        if (marks[r] == 0 || rowact[r] != 1) continue;
        int32_t j = -1;
        double arj = 0.0;
        // Only an entry below the tolerance is structural; one equal to it
        // still fixes its variable.
        for (int64_t t = rbeg[r]; t < rbeg[r + 1] && j < 0; ++t) {
          if (member[rcol[t]] != 0 && fabs(rval[t]) >= tol) j = rcol[t], arj = rval[t];
        }
        work += 2 * static_cast<uint64_t>(rbeg[r + 1] - rbeg[r]);
        if (j < 0) continue;
        const double share = rhs[r] / arj;
        marks[r] = 0;
        member[j] = 0;
        const int64_t b = d->matbeg[j];
        for (int64_t t = b; t < b + d->matcnt[j]; ++t) {
          const int32_t k = d->matind[t];
          rhs[k] -= share * d->matval[t];
          if (d->sense[k] != 'E' || rowact[k] == 0) continue;
          if (--rowact[k] == 1 && marks[k] != 0) stack[top++] = k;
        }
        work += 2 * static_cast<uint64_t>(d->matcnt[j]);
        --q;
      }
    }
    if (q > 0 && tick_limit != ~uint64_t{0} &&
        clock->count + (work << (clock->shift & 63)) > tick_limit) {
      status = 25;
    }
    if (q > 0 && status == 0) {
      int32_t nl = 0;
      for (int32_t j = 0; j < n; ++j) {
        if (member[j] == 0) continue;
        const int64_t b = d->matbeg[j];
        for (int64_t t = b; t < b + d->matcnt[j]; ++t) {
          if (marks[d->matind[t]] != 0) {
            list[nl++] = j;
            break;
          }
        }
      }
      work += 3 * static_cast<uint64_t>(n);
      status = Core::create(env, lp);
      if (status == 0) {
        status = lu2_detail::factor_marked_rows<C>(env, lp, nl, list, rowpri, colpri, 0.01, tol,
                                                   cover, marks, tick_limit, dropped);
      }
      if (status == 9002) status = 0;
      if (status == 0) {
        int32_t dep = 0;
        for (int32_t i = 0; i < m; ++i) {
          const int32_t was = marks[i];
          marks[i] = was != 0 && cover[i] == 0 ? 1 : 0;
          dep += marks[i];
        }
        work += 2 * static_cast<uint64_t>(m);
        *ndep = dep;
        if (dep > 0) {
          // The residuals of the dependent rows: forward substitution with
          // the L columns of the pivots taken. A row whose residual the
          // entries the elimination dropped from it could account for is
          // not reported.
          Rec* f = Core::rec(lp);
          const int32_t piv = q - dep;
          const int64_t lentries = factor_detail::forward_l(f, piv, rhs);
          work += 6 * static_cast<uint64_t>(piv) +
                  3 * static_cast<uint64_t>(lentries) * static_cast<uint64_t>(piv) /
                      static_cast<uint64_t>(m) + 1;
          double eprhs = 1e-6;
          param_get_dbl(env, VRN_PARAM_EPRHS, &eprhs);
          for (int32_t i = 0; i < m; ++i) {
            if (marks[i] == 0 || !(fabs(rhs[i]) > 100.0 * eprhs)) continue;
            if (dropped[i] > fabs(rhs[i]) / (f->row_cnt[i] + 1.0)) marks[i] = 0;
          }
          work += 2 * static_cast<uint64_t>(m);
        }
      }
    }
  }
  ticks_charge(clock, work);
  mem_free_null(a, &block);
  if (lp->factor != nullptr) factor_free(env, lp);
  lp->factor = saved;
  return status;
}

}  // namespace varno
