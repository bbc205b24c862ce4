// The dual simplex state: creation with its arrays and records, reset in
// place, and the limit of the sorted ratio test. Each array is its own block
// so that a failed creation frees exactly what was made (spx_free_dual_state
// accepts a state in any stage of construction).
#include <string.h>

#include <type_traits>

#include "params/params.h"
#include "problem/lp_parts.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/ratio_ws.h"
#include "simplex/simplex.h"
#include "simplex/spx_state.h"

namespace {

constexpr double kSortCostCap = 1e9;

// Objective of the structural and range columns into the working costs, 0
// for the slacks; 2 units per coefficient copied, 1 per slack.
void load_costs(vrndualstate* ds, const vrnlpdata* d, uint64_t* units) {
  const int32_t n = d->icols;
  if (n > 0) memcpy(ds->cost, d->obj, sizeof(double) * static_cast<size_t>(n));
  for (int32_t j = n; j < d->slack_end; ++j) ds->cost[j] = 0.0;
  *units += 2 * static_cast<uint64_t>(n) + static_cast<uint64_t>(d->slack_end - n);
}

// Scalars and records as a new state has them; arrays and keep_costs stay.
void restart(vrnenv* env, vrnlp* lp, vrndualstate* ds, uint64_t* units) {
  const vrnlpdata* d = lp->data;
  ds->phase = 0;
  ds->polished = 0;
  ds->cleanup = 0;
  ds->pricing = 0;
  if (ds->rejected != 0) {
    memset(ds->posflag, 0, sizeof(int32_t) * static_cast<size_t>(d->rows));
    *units += static_cast<uint64_t>(d->rows) / 2;
    ds->rejected = 0;
  }
  ds->changes = 0;
  ds->phase_mark = kSpxRefreshMark;
  ds->tol_feas = 0.0;
  ds->tol_p1_feas = 1e-7;
  ds->tol_opt = 0.0;
  ds->tol_opt_sec1 = ds->tol_opt_sec2 = 0.0;
  ds->p1_entry_tol = 0.0;
  ds->p1_threshold = 0.0;
  ds->last_solve_mark = -1;
  ds->rejected_list = nullptr;
  ds->sort_limit = spx_dual_sort_limit(env, lp);
  ds->flip_setting = env->params->p1051;
  ratio_ws_init_dual(env, ds->ratio, lp);
  ds->ratio->sort_below_iterations = ds->sort_limit;
  idxvec_clear(&ds->pivot_row, lp_ticks(env));
  svec_clear(&ds->rho);
  svec_clear(&ds->flips);
  svec_clear(&ds->rho2);
  idxvec_clear(&ds->col2, lp_ticks(env));
  ds->norm_reinit = 0;
  ds->feas_pass = 0;
  ds->ray_valid = 0;
  perturb_rec_init(&ds->perturb, env);
  progress_rec_init(&ds->progress, env, lp);
  price_weights_restart(env, lp, &ds->weights);
  // The phase-1 column search selects by the bounded criterion: no weights.
  price_cand_init(&ds->cand, nullptr, d->icols, nullptr);
  ds->cand.mode = 2;
  ds->obj_const = lp->work != nullptr ? lp->work->obj_const : 0.0;
  ds->residual_adjusted = 0;
  if (!ds->keep_costs) load_costs(ds, d, units);
}

int create(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  const int64_t m = d->rows, n = d->icols, big_n = d->slack_end;
  const int64_t list_n = big_n > m ? big_n : m;
  auto* ds = static_cast<vrndualstate*>(spx_alloc_array(env, sizeof(vrndualstate), 1, true));
  if (ds == nullptr) return 1001;
  lp->dual = ds;
  bool ok = price_weights_init(env, lp, &ds->weights, d->rows, 1) == 0;
  const int64_t cand_bytes = price_cand_bytes(d->icols);
  ds->cand_block = ok ? spx_alloc_array(env, 1, cand_bytes, false) : nullptr;
  ok = ok && ds->cand_block != nullptr;
  auto arr = [&](auto** p, int64_t count, bool zero) {
    if (!ok) return;
    *p = static_cast<std::remove_reference_t<decltype(**p)>*>(
        spx_alloc_array(env, sizeof(**p), count, zero));
    ok = *p != nullptr;
  };
  arr(&ds->posflag, m, true);
  arr(&ds->cost, big_n, false);
  arr(&ds->signed_cost, big_n, false);
  arr(&ds->values, big_n, true);
  arr(&ds->box_lower, big_n, true);
  arr(&ds->box_upper, big_n, true);
  arr(&ds->list, list_n, true);
  ok = ok && idxvec_alloc(env, &ds->pivot_row, d->slack_end) == 0;
  ok = ok && svec_alloc(env, &ds->rho, m) == 0;
  ok = ok && svec_alloc(env, &ds->flips, big_n) == 0;
  ok = ok && svec_alloc(env, &ds->rho2, m) == 0;
  ok = ok && idxvec_alloc(env, &ds->col2, d->rows) == 0;
  int status = 0;
  if (ok) ds->ratio = ratio_ws_create(env, d->slack_end, &status);
  ok = ok && ds->ratio != nullptr;
  if (!ok) {
    spx_free_dual_state(env, lp);
    return 1001;
  }
  for (int64_t j = 0; j < big_n; ++j) ds->signed_cost[j] = 0.0;
  price_cand_init(&ds->cand, ds->cand_block, d->icols, nullptr);
  // One unit per 8 bytes cleared.
  const uint64_t cleared = static_cast<uint64_t>(m + 3 * big_n + list_n) / 2 +
                           static_cast<uint64_t>(big_n + n);
  ticks_charge(lp_ticks(env), cleared);
  return 0;
}

}  // namespace

void* spx_alloc_array(vrnenv* env, size_t elem, int64_t count, bool zero) {
  uint64_t bytes = 0;
  if (count < 0 || !mem_size_add(&bytes, 1, elem, count)) return nullptr;
  if (bytes == 0) bytes = 1;
  vrnallocator* a = env->allocator;
  return zero ? mem_calloc(a, 1, bytes) : mem_malloc(a, bytes);
}

int spx_init_dual_state(vrnenv* env, vrnlp* lp) {
  if (lp->dual == nullptr) {
    if (int rc = create(env, lp)) return rc;
  }
  uint64_t units = 0;
  restart(env, lp, lp->dual, &units);
  ticks_charge(lp_ticks(env), units);
  return 0;
}

void spx_dual_clear_keep_costs(vrnlp* lp) {
  if (lp->dual != nullptr) lp->dual->keep_costs = 0;
}

int64_t spx_dual_sort_limit(vrnenv* env, const vrnlp* lp) {
  const vrnparams* p = env->params;
  if (p->p1051 == 2) return kSpxNoSortLimit;
  if (p->p1051 != -1) return 0;
  if (p->advind != 0 && (lp_has_basis(lp) || lp_has_dual_start(lp))) return 0;
  const vrnlpdata* d = lp->data;
  int64_t boxed = d->icols - d->cols;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (d->lb[j] > -kLpInfBound && d->ub[j] < kLpInfBound) ++boxed;
  }
  uint64_t units = 2 * static_cast<uint64_t>(d->cols);
  int64_t limit = 0;
  if (boxed > d->slack_end / 2) {
    int32_t nonzero = 0;
    double largest = 0.0;
    for (int32_t j = 0; j < d->icols; ++j) {
      const double c = d->obj[j] < 0.0 ? -d->obj[j] : d->obj[j];
      if (c == 0.0) continue;
      ++nonzero;
      if (c > largest) largest = c;
    }
    units += static_cast<uint64_t>(d->icols);
    if (nonzero > 1 && largest < kSortCostCap) limit = d->rows;
  }
  ticks_charge(lp_ticks(env), units);
  return limit;
}
