// Pivoting lists of slacks into the basis and of fixed columns out of it,
// with the entry routines that count them as running optimisations. What is
// decided from the stored basis (counts, indices, columns that are not
// fixed, lists with nothing to do) is final here; the pivots themselves
// change the factor and belong to the simplex.
#include <math.h>

#include "params/params.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/err.h"
#include "simplex/binv.h"
#include "solution/solution.h"

namespace {

// Bounds closer than this make a column fixed for the pivot-out list.
constexpr double kFixedGap = 1e-10;

bool display_on(vrnenv* env) {
  int32_t v = 0;
  param_get_int(env, VRN_PARAM_SIMDISPLAY, &v);
  return v != 0;
}

void notice(vrnenv* env, const char* text) {
  if (display_on(env)) chan_printf(env, env->chan_warning, "%s", text);
}

int index_error(vrnenv* env, int code, int32_t index) {
  chan_printf(env, env->chan_error, err_message_text(env, code), static_cast<long long>(index));
  return -code;
}

int open_list(vrnenv* env, vrnlp* lp, int32_t count, int32_t dim) {
  if (!lp_is_valid(lp)) return 1009;
  if (lp_is_mip(lp)) return 1017;
  if (lp_is_qp(lp)) return 1018;
  if (lp_is_qcp(lp)) return 1031;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!lp_has_basis(lp)) return 1262;
  if (count < 0 || count > dim) return 1003;
  return 0;
}

double unscaled_gap(const vrnlpdata* d, int32_t j) {
  const double gap = d->ub[j] - d->lb[j];
  return d->colscale_act != nullptr ? gap / d->colscale_act[j] : gap;
}

// The entry frame: counted as a running optimisation; a problem with a
// generic callback registered cannot be pivoted by a list.
template <class Body>
int run_list(vrnenv* env, vrnlp* lp, Body&& body) {
  env_run_depth_add(env, 1);
  int rc = 1811;
  if (lp->cb_in_force == nullptr || lp->cb_in_force->mask == 0) rc = body();
  env_run_depth_add(env, -1);
  return rc;
}

}  // namespace

int spx_pivotin(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t count) {
  if (int rc = open_list(env, lp, count, lp->data->rows)) return rc;
  if (count == 0) {
    notice(env, "No rows to pivot in.\n");
    return 0;
  }
  const vrnstart* s = lp->start;
  bool all_basic = true;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = rows[k];
    if (i < 0 || i >= lp->data->rows) return index_error(env, 1203, i);
    all_basic = all_basic && s->rstat[i] == 1;
  }
  if (all_basic) {
    notice(env, "All indicated row variables are basic.\n");
    return 0;
  }
  return core_not_built();
}

int spx_pivotout(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t count) {
  if (int rc = open_list(env, lp, count, lp->data->cols)) return rc;
  if (count == 0) {
    notice(env, "No variables to pivot out.\n");
    return 0;
  }
  const vrnlpdata* d = lp->data;
  const vrnstart* s = lp->start;
  bool all_nonbasic = true;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t j = cols[k];
    if (j < 0 || j >= d->cols) return index_error(env, 1201, j);
    if (!(unscaled_gap(d, j) < kFixedGap)) return 1221;
    all_nonbasic = all_nonbasic && s->cstat[j] != 1;
  }
  if (all_nonbasic) {
    notice(env, "All indicated variables are nonbasic.\n");
    return 0;
  }
  return core_not_built();
}

int opt_pivotin(vrnenv* env, vrnlp* lp, const int32_t* rows, int32_t count) {
  return run_list(env, lp, [&] { return spx_pivotin(env, lp, rows, count); });
}

int opt_pivotout(vrnenv* env, vrnlp* lp, const int32_t* cols, int32_t count) {
  return run_list(env, lp, [&] { return spx_pivotout(env, lp, cols, count); });
}
