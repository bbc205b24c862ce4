// Steps every change function shares: the problem checks, the always-on
// index test that prints the offending index, bringing pending additions in,
// and the lazily created range-value array.
#include <stdio.h>

#include "params/params.h"
#include "problem/lp_cache.h"
#include "problem/lp_chg.h"
#include "problem/lp_scale.h"
#include "runtime/chan.h"
#include "runtime/check.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

int chg_check_problem(vrnenv* env, vrnlp* lp) {
  const int rc = api_check_env(env, lp);
  if (rc != 0) return rc;
  if (!lp_is_valid(lp)) return 1009;
  if (!lp_is_single(lp)) return 1023;
  return 0;
}

int chg_datacheck(vrnenv* env) {
  int32_t v = 0;
  param_get_int(env, VRN_PARAM_DATACHECK, &v);
  return v;
}

int chg_report_index(vrnenv* env, int code, int64_t index) {
  // A report is bookkeeping: it must not move the deterministic clock.
  ticks_suspend(env);
  chan_printf(env, env->chan_error, err_message_text(env, code), static_cast<long long>(index));
  ticks_resume(env);
  return -code;
}

int chg_check_index_values(vrnenv* env, int code, int32_t bound, int64_t n, const int32_t* ind) {
  for (int64_t k = 0; k < n; ++k) {
    if (ind[k] < 0 || ind[k] >= bound) return chg_report_index(env, code, ind[k]);
  }
  return 0;
}

int chg_ensure_rngval(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d->rngval != nullptr) return 0;
  const size_t n = d->row_cap > 0 ? static_cast<size_t>(d->row_cap) : 1;
  d->rngval = static_cast<double*>(mem_calloc(env->allocator, n, sizeof(double)));
  return d->rngval == nullptr ? 1001 : 0;
}

void chg_drop_scaling_if_empty(vrnenv* env, vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  if (!lp_has_scale_factors(lp)) return;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (d->matcnt[j] > 0) return;
  }
  lp_drop_scaling(env, lp);
}

int chg_new_coefs(vrnenv* env, vrnlp* lp, int64_t n, const int32_t* rows, const int32_t* cols,
                  const double* vals) {
  if (n == 0) return 0;
  return cache_new_nzs_by_nz(env, lp, n, rows, cols, vals);
}

bool chg_pending_coefs(const vrnlp* lp) {
  const vrnlpcache* c = lp->data->cache;
  return c != nullptr && !c->empty && c->nnz > 0;
}
