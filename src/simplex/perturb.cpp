// Perturbation against degenerate stalling: the dual side adds small random
// amounts to the working costs of its nonbasic variables, the primal side
// widens the working bounds of its basic variables. A restart uses a tenth
// of the size (at most 1e-6); variables that leave the basis later are
// perturbed when they leave. Every amount is one uniform draw of the
// environment's generator, in a fixed order, so a run repeats from its seed.
// Costs perturbed at a bound change the working objective by a constant,
// kept in the work record's objective correction.
#include <math.h>

#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/random.h"
#include "simplex/simplex.h"

namespace {

constexpr int64_t kPerturbNoShiftLimit = INT64_C(9223372036800000000);
constexpr double kMaxRestartSize = 1e-6;

void announce(vrnenv* env, const char* text) {
  if (env->params->simdisplay != 0) {
    chan_printf(env, env->chan_results, "%s", text);
    chan_flush(env->chan_results);
  }
}

// The size of a new start: the first keeps the magnitude, each later one a
// tenth of it, at most 1e-6.
void next_magnitude(vrnperturb* rec) {
  ++rec->count;
  if (rec->count > 1) rec->magnitude = fmin(rec->magnitude / 10, kMaxRestartSize);
}

void started(vrnperturb* rec, vrnenv* env) {
  rec->perturbed = 1;
  rec->shift_limit = kPerturbNoShiftLimit;
  announce(env, rec->count == 1 ? "Perturbation started.\n" : "Reperturbation started.\n");
}

// One cost amount: (u1 + 0.01 u2) in the objective's sense.
double cost_amount(vrnenv* env, const vrnperturb* rec, double sense) {
  const double u1 = env_rand_uniform(env);
  const double u2 = env_rand_uniform(env);
  return (u1 + 0.01 * u2) * sense * rec->magnitude;
}

bool taken_out_perturb(const vrnlp* lp, int32_t j) {
  const vrnspxwork* w = lp->work;
  return w != nullptr && w->flags != nullptr && w->flags_in_use && w->flags[j] == 2;
}

}  // namespace

void perturb_rec_init(vrnperturb* rec, vrnenv* env) {
  rec->perturbed = 0;
  rec->count = 0;
  rec->shifting = 1;
  rec->shifts = 0;
  rec->shift_limit = kPerturbNoShiftLimit;
  rec->magnitude = env->params->epper;
  rec->saved_correction = 0.0;
}

void perturb_rec_set_shifting(vrnperturb* rec, int on) {
  rec->shifting = on;
  rec->shifts = 0;
  rec->shift_limit = 0;
}

bool lp_perturbation_in_force(const vrnlp* lp) {
  return (lp->primal != nullptr && lp->primal->perturb.perturbed) ||
         (lp->dual != nullptr && lp->dual->perturb.perturbed);
}

void perturb_costs(vrnperturb* rec, vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  const vrnlpdata* d = lp->data;
  const int32_t* stat = lp->sol->stat;
  const double sense = d->objsen;
  next_magnitude(rec);
  if (rec->magnitude < 1000 * ds->tol_opt_sec2) {
    ds->tol_opt_sec1 = ds->tol_opt_sec2 = rec->magnitude / 1000;
  }
  double correction = 0.0;
  for (int32_t j = 0; j < d->icols; ++j) {
    if (taken_out_perturb(lp, j) || stat[j] == 1) continue;
    const double delta = cost_amount(env, rec, sense);
    if (stat[j] == 2) {
      ds->cost[j] -= delta;
      correction += d->ub[j] * delta;
    } else if (stat[j] == 0) {
      ds->cost[j] += delta;
      correction -= d->lb[j] * delta;
    }
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    if (stat[j] != 1) ds->cost[j] += cost_amount(env, rec, sense);
  }
  lp->work->obj_correction += correction;
  started(rec, env);
  lp_invalidate(env, lp, 56);
}

void perturb_bounds(vrnperturb* rec, vrnenv* env, vrnlp* lp) {
  vrnprimalstate* ps = lp->primal;
  const vrnlpdata* d = lp->data;
  const int32_t* stat = lp->sol->stat;
  next_magnitude(rec);
  if (rec->magnitude < 100 * ps->tol_feas_sec2) {
    ps->tol_feas_sec1 = ps->tol_feas_sec2 = rec->magnitude / 100;
  }
  for (int32_t j = 0; j < d->icols; ++j) {
    if (stat[j] != 1) continue;
    if (ps->lb[j] > -kLpInfBound) ps->lb[j] -= env_rand_uniform(env) * rec->magnitude;
    if (ps->ub[j] < kLpInfBound) ps->ub[j] += env_rand_uniform(env) * rec->magnitude;
  }
  for (int32_t j = d->icols; j < d->slack_end; ++j) {
    if (stat[j] != 1) continue;
    const int32_t k = j - d->icols;
    ps->rhs[d->slack_row[k]] += d->slack_sign[k] * env_rand_uniform(env) * rec->magnitude;
  }
  started(rec, env);
}

void perturb_cost_one(vrnperturb* rec, vrnenv* env, vrnlp* lp, int32_t j) {
  vrndualstate* ds = lp->dual;
  const vrnlpdata* d = lp->data;
  const double sense = d->objsen;
  double delta = 0.0;
  if (j < d->icols) {
    if (ds->cost[j] == d->obj[j]) {
      delta = cost_amount(env, rec, sense);
      if (lp->sol->stat[j] == 2) {
        ds->cost[j] -= delta;
        lp->work->obj_correction += d->ub[j] * delta;
      } else {
        ds->cost[j] += delta;
        lp->work->obj_correction -= d->lb[j] * delta;
      }
    }
  } else if (ds->cost[j] == 0.0) {
    delta = cost_amount(env, rec, sense);
    ds->cost[j] += delta;
  }
  lp->sol->dj[j] += fabs(delta);
}

void perturb_bounds_one(vrnperturb* rec, vrnenv* env, vrnlp* lp, int32_t j) {
  vrnprimalstate* ps = lp->primal;
  const vrnlpdata* d = lp->data;
  if (j >= d->icols) {
    const int32_t k = j - d->icols;
    const int32_t row = d->slack_row[k];
    if (ps->rhs[row] != d->rhs[row]) return;
    const double delta = d->slack_sign[k] * env_rand_uniform(env) * rec->magnitude;
    ps->rhs[row] += delta;
    const int32_t pos = lp->work->last_pos;
    if (pos >= 0) lp->sol->xb[pos] += fabs(delta);
    return;
  }
  const bool lower_finite = d->lb[j] > -kLpInfBound;
  const bool upper_finite = d->ub[j] < kLpInfBound;
  const bool untouched = (lower_finite && ps->lb[j] == d->lb[j]) ||
                         (upper_finite && ps->ub[j] == d->ub[j]);
  if (!untouched) return;
  if (lower_finite) ps->lb[j] -= env_rand_uniform(env) * rec->magnitude;
  if (upper_finite) ps->ub[j] += env_rand_uniform(env) * rec->magnitude;
}
