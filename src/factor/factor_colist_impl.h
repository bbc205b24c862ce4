// The LU of a caller's column list (the first procedure's core in its
// analysis form, under an optional row mask) and the dependent equality rows
// it reveals when all structural columns are factored on the equality rows.
// Neither repairs nor raises the threshold: singular columns are the answer.
#pragma once

#include <math.h>
#include <string.h>

#include "factor/factor_arrays.h"
#include "factor/factor_cand.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace varno {

namespace factor_detail {

// The answers to 1001 and 9000 shared by the retry loops: 1001 compresses
// the files once (both fill factors still at the values found, frow and
// fcol, the row factor above 1.1), 9000 switches the dense kernel off.
// Returns false when the status ends the loop.
template <class R>
bool retry_after(vrnenv* env, vrnlpdata* d, R* f, int status, double frow, double fcol,
                 bool* compressed) {
  vrnchannel* warn = env != nullptr ? env->chan_warning : nullptr;
  if (status == 1001) {
    if (*compressed || d->lu_growth_row != frow || d->lu_growth_col != fcol ||
        !(d->lu_growth_row > 1.1)) {
      return false;
    }
    chan_printf(env, warn, "Compressing row and column files.\n");
    d->lu_growth_row = d->lu_growth_col = 1.1;
    f->compressed = 1;
    *compressed = true;
    return true;
  }
  chan_printf(env, warn, "Not enough memory for dense factorization.\n");
  f->dense_density = 10.0;
  return true;
}

// Forward substitution of rhs (by row) with the L columns of the first piv
// pivots of the record; returns the L entries applied.
template <class R>
int64_t forward_l(const R* f, int32_t piv, double* rhs) {
  int64_t lentries = 0;
  for (int32_t k = 0; k < piv; ++k) {
    const double v = rhs[f->pos_row[k]];
    const auto b = f->lbeg[k];
    for (auto t = b; t < b + f->row_pos[k]; ++t) rhs[f->lind[t]] += v * f->lval[t];
    lentries += f->row_pos[k];
  }
  return lentries;
}

// The retries of the column-list LU around core(): compression of the files
// once on 1001 (both fill factors still as found, the row factor above 1.1),
// the dense kernel off on 9000, and at most ten retries of any other
// failure; a singular list (1256) ends them as a success with *singular set.
// Termination statuses and 9023 end them at once. Returns the last status.
template <class R, class Core>
int colist_attempts(vrnenv* env, vrnlpdata* d, R* f, Core core, bool* singular,
                    int32_t* attempts) {
  const double frow = d->lu_growth_row, fcol = d->lu_growth_col;
  bool compressed = false;
  *singular = false;
  *attempts = 0;
  int status = core();
  while (status != 0 && *attempts < 10) {
    if (status == 11 || status == 13 || status == 25 || status == 9023 || status == 9034) break;
    if (status == 1256) {
      *singular = true;
      return 0;
    }
    if (status == 1001 || status == 9000) {
      if (!retry_after(env, d, f, status, frow, fcol, &compressed)) break;
    } else {
      ++*attempts;
    }
    status = core();
  }
  return status;
}

}  // namespace factor_detail

template <class C>
int CandEngine<C>::lu_columns(vrnenv* env, vrnlp* lp, int32_t count, const int32_t* list,
                              int32_t* colkeep, int32_t* rowcover, double u, double tol,
                              const int32_t* mask) {
  Rec* f = Core::rec(lp);
  if (f == nullptr) return 1258;
  vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  void* block = nullptr;
  int32_t *cover = nullptr, *keep = nullptr;
  auto core = [&]() {
    return Core::lu_core(env, lp, list, count, &block, &cover, u, tol, 1e60, &keep, 1, mask,
                         nullptr, &d->lu_growth_col, &d->lu_growth_row);
  };
  bool singular = false;
  int32_t attempts = 0;
  const int status = factor_detail::colist_attempts(env, d, f, core, &singular, &attempts);
  if (status == 0) {
    uint64_t work = static_cast<uint64_t>(attempts);
    if (colkeep != nullptr && count > 0) {
      memcpy(colkeep, keep, sizeof(int32_t) * static_cast<size_t>(count));
      work += 2 * static_cast<uint64_t>(count);
    }
    if (rowcover != nullptr && m > 0) {
      memcpy(rowcover, cover, sizeof(int32_t) * static_cast<size_t>(m));
      work += 2 * static_cast<uint64_t>(m);
    }
    ticks_charge(factor_clock(env), work);
  }
  mem_free_null(f->alloc, &block);
  return status == 0 && singular ? 9002 : status;
}

template <class C>
int CandEngine<C>::dependent_rows(vrnenv* env, vrnlp* lp, int32_t* ndep, int32_t* marks,
                                  double* rhs, double tol) {
  vrnlpdata* d = lp->data;
  const int32_t m = d->rows;
  const int32_t n = d->cols;
  detclock* clock = factor_clock(env);
  vrnallocator* a = env->allocator;
  vrnfactor* saved = lp->factor;
  lp->factor = nullptr;
  uint64_t work = 0;
  int status = 0;
  uint64_t bytes = 0;
  void* block = nullptr;
  double* range = nullptr;
  if (!mem_size_add(&bytes, 2, sizeof(int32_t), static_cast<int64_t>(n), sizeof(int32_t),
                    static_cast<int64_t>(m)) ||
      (block = mem_malloc(a, static_cast<size_t>(bytes))) == nullptr) {
    status = 1001;
  }
  if (status == 0) {
    char* p = static_cast<char*>(block);
    int32_t* list = factor_detail::carve<int32_t>(p, n);
    int32_t* cover = factor_detail::carve<int32_t>(p, m);
    int32_t e = 0;
    for (int32_t i = 0; i < m; ++i) {
      marks[i] = d->sense[i] == 'E' ? 1 : 0;
      e += marks[i];
    }
    work += static_cast<uint64_t>(m);
    *ndep = 0;
    if (e > 0) status = Core::create(env, lp);
    if (e > 0 && status == 0) {
      for (int32_t j = 0; j < n; ++j) list[j] = j;
      work += static_cast<uint64_t>(n);
      status = lu_columns(env, lp, n, list, nullptr, cover, 0.01, tol, marks);
      if (status == 0 || status == 9002) {
        status = 0;
        int32_t dep = 0;
        for (int32_t i = 0; i < m; ++i) {
          marks[i] = cover[i] == 0 ? 1 : 0;
          dep += marks[i];
        }
        work += 2 * static_cast<uint64_t>(m);
        *ndep = dep;
        if (dep > 0) {
          // Screening: a dependent row whose right-hand side the others
          // cannot reproduce stays reported unless the entries left in its
          // row could account for the residual.
          const int32_t nr = d->icols;
          range = static_cast<double*>(mem_malloc(a, sizeof(double) * (nr > 0 ? nr : 1)));
          if (range == nullptr) status = 1001;
        }
        if (dep > 0 && status == 0) {
          Rec* f = Core::rec(lp);
          for (int32_t j = 0; j < d->icols; ++j) range[j] = d->ub[j] - d->lb[j];
          work += 3 * static_cast<uint64_t>(d->icols);
          memcpy(rhs, d->rhs, sizeof(double) * static_cast<size_t>(m));
          work += 2 * static_cast<uint64_t>(m);
          const int32_t piv = e - dep;
          const int64_t lentries = factor_detail::forward_l(f, piv, rhs);
          work += 6 * static_cast<uint64_t>(piv) +
                  3 * static_cast<uint64_t>(lentries) * static_cast<uint64_t>(piv) /
                      static_cast<uint64_t>(m) + 1;
          double eprhs = 1e-6;
          param_get_dbl(env, VRN_PARAM_EPRHS, &eprhs);
          const double limit = 100.0 * eprhs;
          for (int32_t r = 0; r < m; ++r) {
            if (marks[r] == 0 || !(fabs(rhs[r]) > limit)) continue;
            const int32_t cnt = f->row_cnt[r];
            const double share = fabs(rhs[r]) / (cnt + 1.0);
            const S b = f->row_beg[r];
            for (S t = b; t < b + cnt; ++t) {
              const double av = fabs(static_cast<double>(f->rf_val[t]));
              const int32_t j = list[f->rf_ind[t]];
              if (av > 1e-10 && share < av * range[j]) {
                marks[r] = 0;
                break;
              }
            }
          }
          const int64_t unz = static_cast<int64_t>(f->factor_nnz_fact) - m - lentries;
          work += 2 * static_cast<uint64_t>(m) +
                  2 * static_cast<uint64_t>(m - dep) * static_cast<uint64_t>(unz > 0 ? unz : 0) /
                      static_cast<uint64_t>(m) + 1;
        }
      }
    }
  }
  ticks_charge(clock, work);
  mem_free_null(a, &range);
  mem_free_null(a, &block);
  if (lp->factor != nullptr) factor_free(env, lp);
  lp->factor = saved;
  return status;
}

}  // namespace varno
