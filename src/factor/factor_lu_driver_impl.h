// The LU driver of one copy: prepares the record and the basis header,
// runs the LU core and answers its statuses by retrying: compression of the
// files on 1001, the dense kernel switched off on 9000, a raised Markowitz
// threshold on 9009, and up to ten singularity repairs on 1256.
#pragma once

#include "factor/factor_engine.h"
#include "factor/factor_repair.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/sort.h"
#include "simplex/pivot_row.h"
#include "simplex/simplex.h"

namespace varno {

namespace factor_detail {

// New value k = old value perm[k], through a scratch of n doubles.
inline void permute_values(int32_t n, double* v, const int32_t* perm, double* scratch) {
  for (int32_t k = 0; k < n; ++k) scratch[k] = v[perm[k]];
  for (int32_t k = 0; k < n; ++k) v[k] = scratch[k];
}

}  // namespace factor_detail

// The basis header ascending by variable; the position map and the
// per-position values of the solution record follow their variables.
template <class C>
void FactorEngine<C>::reorder_basis(vrnlp* lp, Rec* f, detclock* clock) {
  vrnspxsoln* sol = lp->sol;
  const int32_t m = lp->data->rows;
  int32_t* perm = reinterpret_cast<int32_t*>(f->int_work);
  int32_t* old = perm + m;  // the second half of the 8-byte array
  for (int32_t k = 0; k < m; ++k) perm[k] = k;
  sort_idx_by_int_asc(m, sol->head, perm, clock);
  for (int32_t k = 0; k < m; ++k) old[k] = sol->head[k];
  for (int32_t k = 0; k < m; ++k) sol->head[k] = old[perm[k]];
  uint64_t work = 4 * static_cast<uint64_t>(m);
  if (sol->posmap != nullptr) {
    for (int32_t k = 0; k < m; ++k) sol->posmap[sol->head[k]] = k;
    work += static_cast<uint64_t>(m);
  }
  double* scratch = reinterpret_cast<double*>(f->work_dense);
  for (double* v : {spx_basic_values(sol), spx_basic_costs(sol), spx_basic_lower(sol),
                    spx_basic_upper(sol)}) {
    if (v == nullptr) continue;
    factor_detail::permute_values(m, v, perm, scratch);
    work += 5 * static_cast<uint64_t>(m);
  }
  // The simplex records kept by position follow (old serves as int scratch).
  spx_positions_permuted(lp, perm, old, scratch, clock);
  f->reorder_iter = spx_iterations(sol);
  ticks_charge(clock, work);
}

template <class C>
int FactorEngine<C>::lu(vrnenv* env, vrnlp* lp, double* thr, int repair, double* ratio,
                        double tol) {
  detclock* clock = factor_clock(env);
  if (lp->factor == nullptr) {
    const int rc = create(env, lp);
    if (rc != 0) return rc;
  }
  Rec* f = rec(lp);
  vrnlpdata* d = lp->data;
  vrnspxsoln* sol = lp->sol;
  vrnspxwork* work = lp->work;
  const int32_t m = d->rows;
  int status = 0;
  if (sol == nullptr || sol->head == nullptr) {
    status = 1217;
  } else {
    spx_unreject_columns(lp, clock);
    if (work != nullptr) work->refactor_zero[0] = work->refactor_zero[1] = 0.0;
    f->updates_prev = f->updates;
    eta_clear(&f->eta);
    f->updates = 0;
    if (factor_param_int(env, 1120, 0) >= 0 &&
        static_cast<double>(spx_iterations(sol) - f->reorder_iter) > 0.1 * m + 50.0) {
      reorder_basis(lp, f, clock);
    }
    const int display = factor_param_int(env, 1019, 1);
    vrnchannel* warn = env != nullptr ? env->chan_warning : nullptr;
    const double frow = d->lu_growth_row, fcol = d->lu_growth_col;
    int32_t repairs = 0;
    double growth = 1e60;
    bool compressed = false, changed = false, charge = false;
    void* block = nullptr;
    int32_t *rowcover = nullptr, *colkeep = nullptr;
    auto core = [&]() {
      return lu_core(env, lp, sol->head, m, &block, &rowcover, *thr, tol, growth, &colkeep, 0,
                     nullptr, ratio, &d->lu_growth_col, &d->lu_growth_row);
    };
    auto raise = [&]() {
      const double old = spx_raise_markowitz_tol(thr);
      if (spx_iterations(sol) != 0 && *thr - old > 0.01) changed = true;
      return old;
    };
    status = core();
    if (status != 0 && status != 11 && status != 13) {
      for (;;) {
        if (status == 25 || status == 9023 || status == 9034) break;
        if (status == 1001) {
          if (compressed || d->lu_growth_row != frow || d->lu_growth_col != fcol ||
              !(d->lu_growth_row > 1.1)) {
            break;
          }
          chan_printf(env, warn, "Compressing row and column files.\n");
          d->lu_growth_row = d->lu_growth_col = 1.1;
          f->compressed = 1;
          compressed = true;
        } else if (status == 9000) {
          chan_printf(env, warn, "Not enough memory for dense factorization.\n");
          f->dense_density = 10.0;
        } else if (status == 9009) {
          if (raise() == *thr) growth = 0.0;
        } else {
          if (lp->qpsimplex != nullptr) {
            if (work != nullptr) ++work->repair_count;
            status = 9002;
            break;
          }
          if (repairs == 0 && repair != 0) {
            if (work != nullptr && work->repair_count >= work->repair_limit) {
              ++work->repair_count;
              break;
            }
            if (work != nullptr) ++work->repair_count;
            raise();
            if (display) chan_printf(env, warn, "Repairing basis singularity.\n");
          }
          if (factor_repair_singular(env, lp, rowcover, colkeep, repair) == 1001) {
            status = 1001;
            break;
          }
          ++repairs;
        }
        status = core();
        if (status == 0 || repairs >= 10) {
          charge = true;
          break;
        }
        if (status == 11 || status == 13) break;
      }
    }
    if (charge) ticks_charge(clock, static_cast<uint64_t>(repairs));
    if (changed && display) chan_printf(env, warn, "Markowitz threshold set to %g\n", *thr);
    mem_free_null(f->alloc, &block);
    if (status == 0) {
      if (work != nullptr) ++work->factor_count;
      if (repairs != 0) status = 9002;
      spx_after_refactor(lp, clock);
    }
  }
  f->row_spike.length = 0;
  f->row_spike_col = -1;
  f->col_spike.length = 0;
  return status;
}

}  // namespace varno
