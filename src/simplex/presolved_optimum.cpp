// The optimal basis of the original problem taken straight from the
// uncrushed solution of the presolved problem, under memory emphasis: when
// the uncrushed basis is primal and dual feasible within the tolerances the
// final re-solve of the original problem is skipped. The uncrushed start
// holds the user's sense; the solution record built here the internal
// (minimisation) form.
#include <math.h>

#include "opt/opt.h"
#include "params/params.h"
#include "presolve/presolve.h"
#include "problem/lp_parts.h"
#include "problem/lp_scale.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "simplex/simplex.h"
#include "simplex/spx_rows.h"
#include "solution/solution.h"

namespace {

constexpr int kPresolvedOptimumRejected = -1;

struct Builder {
  vrnlp* lp;
  const vrnstart* start;
  vrnspxsoln* sol;
  double ep, eo;
  int32_t k = 0;  // basis positions filled

  // Position k gets basic variable j; a start with more basic variables than
  // rows is refused rather than written past the header.
  bool add_basic(int32_t j, double value, double lower, double upper, double cost) {
    if (k >= lp->data->rows) return false;
    sol->head[k] = j;
    sol->xb[k] = value;
    sol->lbb[k] = lower;
    sol->ubb[k] = upper;
    sol->cb[k] = cost;
    ++k;
    return true;
  }
};

// Structural columns: statuses, basic positions and the primal checks.
int take_structurals(vrnenv* env, Builder& b, double sense) {
  const vrnlpdata* d = b.lp->data;
  const vrnstart* st = b.start;
  for (int32_t j = 0; j < d->cols; ++j) {
    const double l = d->lb[j], u = d->ub[j], x = st->cprim[j];
    const int32_t s = st->cstat[j];
    if (l - u > b.ep) return kPresolvedOptimumRejected;
    b.sol->stat[j] = s;
    if (s == 1) {
      if (!b.add_basic(j, x, l, u, d->obj[j] * sense)) return kPresolvedOptimumRejected;
      if (fabs(b.sol->dj[j]) > b.eo) return kPresolvedOptimumRejected;
    } else if (s == 0) {
      if (fabs(x - l) > b.ep) return kPresolvedOptimumRejected;
    } else if (s == 2) {
      if (fabs(x - u) > b.ep) return kPresolvedOptimumRejected;
    } else {
      if (fabs(x) > b.ep) return kPresolvedOptimumRejected;
      if (l > -kLpInfBound || u < kLpInfBound) {
        if (int rc = mapvec_set(env, &b.sol->psb, j, x)) return rc;
      }
    }
  }
  return 0;
}

// Range and slack columns take their row's status and value; equality rows
// that are basic get an artificial fixed at 0.
int take_logicals(Builder& b) {
  vrnlp* lp = b.lp;
  const vrnlpdata* d = lp->data;
  const vrnstart* st = b.start;
  const double* pi = b.sol->pi;
  for (int32_t j = d->cols; j < d->icols; ++j) {
    const int32_t i = spx_logical_row(lp, j);
    const int32_t s = st->rstat[i];
    const double y = st->rprim[i];
    b.sol->stat[j] = s;
    if (s == 1) {
      if (!b.add_basic(j, y, d->lb[j], d->ub[j], 0.0) || fabs(pi[i]) > b.eo)
        return kPresolvedOptimumRejected;
    } else if (fabs(y) > b.ep) {
      return kPresolvedOptimumRejected;
    }
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    const int32_t i = d->slack_row[j - d->icols];
    const int32_t s = st->rstat[i];
    const double y = st->rprim[i];
    b.sol->stat[j] = s;
    if (s == 1) {
      const double c = d->slack_sign[j - d->icols];
      if (!b.add_basic(j, y * c, 0.0, kLpInfBound, 0.0) || fabs(pi[i]) > b.eo)
        return kPresolvedOptimumRejected;
    } else if (fabs(y) > b.ep) {
      return kPresolvedOptimumRejected;
    }
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    if (d->sense[i] != 'E' || st->rstat[i] != 1) continue;
    const int32_t j = spx_add_artificial(lp, i);
    if (j < 0) return kPresolvedOptimumRejected;
    b.sol->stat[j] = 1;
    if (!b.add_basic(j, st->rprim[i], 0.0, 0.0, 0.0)) return kPresolvedOptimumRejected;
  }
  return 0;
}

// Reduced costs in the working form (negated at the upper bound; logicals
// from their row's price) and the dual check of every nonbasic variable.
int finish_duals(Builder& b, double sense) {
  vrnlp* lp = b.lp;
  const vrnlpdata* d = lp->data;
  vrnspxsoln* s = b.sol;
  for (int32_t j = 0; j < d->cols; ++j)
    if (s->stat[j] == 2) s->dj[j] = -s->dj[j];
  for (int32_t j = d->cols; j < d->slack_end; ++j) {
    if (s->stat[j] == 1) {
      s->dj[j] = 0.0;
      continue;
    }
    vrnworkcol col;
    lp_get_work_column(lp, j, &col);
    const double dj = -s->pi[col.rows[0]] * col.values[0];
    s->dj[j] = s->stat[j] == 2 ? -dj : dj;
  }
  for (int32_t j = d->slack_end; j < d->nvars; ++j) s->dj[j] = 0.0;
  for (int32_t j = 0; j < d->slack_end; ++j) {
    if (s->stat[j] == 1) continue;
    const double signed_dj = s->dj[j] * sense;
    if (signed_dj < -b.eo || (s->stat[j] == 3 && signed_dj > b.eo))
      return kPresolvedOptimumRejected;
  }
  return 0;
}

int install(vrnenv* env, vrnlp* lp, int method) {
  const vrnparams* par = env->params;
  const vrnlpdata* d = lp->data;
  const double sense = d->objsen;
  if (int rc = postsolve_uncrush(env, lp, 0)) return rc;
  const vrnstart* st = lp->start;
  if (st == nullptr || st->cstat == nullptr || st->rstat == nullptr || st->cprim == nullptr ||
      st->rprim == nullptr || st->cdual == nullptr || st->rdual == nullptr)
    return kPresolvedOptimumRejected;

  vrnlp* reduced = lp->presolve->presolved_lp;
  if (int rc = lp_sol_alloc(env, lp, method)) return rc;
  vrnspxsoln* sol = lp->sol;
  mem_free_null(env->allocator, &sol->posmap);
  for (int c = 0; c < 6; ++c) sol->counters[c] = reduced->sol->counters[c];
  if (int rc = sol_get_objval(env, reduced, &sol->objective)) return rc;

  spx_drop_artificials(lp);
  for (int32_t i = 0; i < d->rows; ++i) sol->pi[i] = st->rdual[i];
  for (int32_t j = 0; j < d->cols; ++j) sol->dj[j] = st->cdual[j];

  Builder b{lp, st, sol, par->eprhs, par->epopt};
  if (int rc = take_structurals(env, b, sense)) return rc;
  if (int rc = take_logicals(b)) return rc;
  if (b.k != d->rows) return kPresolvedOptimumRejected;
  for (int32_t p = 0; p < d->rows; ++p)
    if (sol->xb[p] < sol->lbb[p] - b.ep || sol->xb[p] > sol->ubb[p] + b.ep)
      return kPresolvedOptimumRejected;
  if (int rc = finish_duals(b, sense)) return rc;

  // The internal form minimises: a maximisation's prices and every reduced
  // cost (logicals' too, which were formed from the user's prices) turn over.
  if (sense < 0) {
    for (int32_t i = 0; i < d->rows; ++i) sol->pi[i] = -sol->pi[i];
    for (int32_t j = 0; j < d->slack_end; ++j) sol->dj[j] = -sol->dj[j];
  }
  const bool unit_norms = (method == VRN_SOL_PRIMAL && par->dpriind == 3) ||
                          (method == VRN_SOL_DUAL && (par->dpriind == 0 || par->dpriind == 4));
  if (unit_norms) {
    if (int rc = spx_save_unit_dual_norms_in_start(env, lp)) return rc;
  }
  lp->status = 1;
  sol->primal_feasible = sol->dual_feasible = 1;
  sol->valid = 1;
  return 0;
}

}  // namespace

int spx_install_presolved_optimum(vrnenv* env, vrnlp* lp, int method) {
  if (env->params->memoryemphasis == 0) return 1;
  const vrnpresolveinfo* info = lp->presolve;
  if (info == nullptr || info->presolved_lp == nullptr || info->presolved_lp->sol == nullptr ||
      info->complete_basis == 0)
    return kPresolvedOptimumRejected;
  lp_unscale(env, lp);
  return install(env, lp, method);
}
