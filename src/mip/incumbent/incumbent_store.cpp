// The incumbent store's life: creation with the initial parameter cutoff,
// the settings, and the cutoff lattice.
//
// Cutoff of an objective value v (minimisation form): first a margin below v,
//   w = v - objdif                       when |objdif| > 1e-10,
//   w = v - |v| relobjdif                when relobjdif > 1e-10,
//   w = v - max(|1e-50 v|, min(|1e-10 v|, |g v|), min(|1e-10 v|, a))  else
// (g, a the current relative and absolute gaps). Node LPs that are not basic
// (barrier node solves) give values only within their tolerance, so the
// margin is widened by (|w| + 1) 2 nonbasic_tol instead of rounded. Otherwise,
// when every objective value lies on offset + constant + k step, nothing
// strictly between the last lattice value below w and v can be found, so the
// cutoff drops to that lattice value plus the integrality allowance
// max(1e-6, min(1, step) int_tol).
#include <math.h>

#include "mip/incumbent/incumbent_internal.h"
#include "params/gcb.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

void incstore_read_params(vrnenv* env, vrnincumbent* s) {
  const vrnmipparams* p = env->mipparams;
  s->fix_mode = p->p2113;
  s->prune_by_incumbent = p->p2112;
  s->param_cutoff_mode = p->p2114;
  s->pool_cutoff_mode = p->p2115;
  s->pool_rel_gap = p->solnpoolgap;
  s->pool_abs_gap = p->solnpoolagap;
  s->obj_dif = p->objdif;
  s->rel_obj_dif = p->relobjdif;
}

}  // namespace

double incumbent_round_to_lattice(const vrnincumbent* s, double t) {
  if (!(s->obj_step > 1e-10)) return t;
  const double step = s->obj_step;
  const double k = ceil((t - s->obj_offset - s->obj_constant) / step - 1e-13);
  const double r =
      fmax(1e-6, fmin(1.0, step) * s->int_tol) + s->obj_offset + s->obj_constant + step * (k - 1);
  return fmin(r, t);
}

double incumbent_param_slack(const vrnincumbent* s, double t) {
  if (t >= kIncNone) return t;
  t = (t + 1e-10) + fabs(1e-10 * t);
  if (s->nonbasic_tol == 0.0) t = incumbent_round_to_lattice(s, t);
  return t;
}

double incumbent_cutoff_of(vrnenv* env, const vrnincumbent* s, int slack_only, double v) {
  if (v >= kIncNone) return v;
  if (slack_only != 0) return incumbent_param_slack(s, v);
  double w;
  if (fabs(s->obj_dif) > 1e-10) {
    w = v - s->obj_dif;
  } else if (s->rel_obj_dif > 1e-10) {
    w = v - fabs(v) * s->rel_obj_dif;
  } else {
    const double g = env->mipparams->epgap;
    const double a = env->mipparams->epagap;
    const double small = fabs(1e-10 * v);
    w = v - fmax(fabs(1e-50 * v), fmax(fmin(small, fabs(g * v)), fmin(small, a)));
  }
  if (s->nonbasic_tol != 0.0) return w + (fabs(w) + 1.0) * 2.0 * s->nonbasic_tol;
  return incumbent_round_to_lattice(s, w);
}

int incumbent_create(vrnincumbent** out, vrnenv* env, vrnlp* problem) {
  if (out == nullptr || !lp_is_valid(problem)) return 1009;
  if (int rc = lp_flush_pending(env, problem)) return rc;
  const vrnlpdata* d = problem->data;
  auto* s = static_cast<vrnincumbent*>(mem_calloc(env->allocator, 1, sizeof(vrnincumbent)));
  if (s == nullptr) return 1001;
  s->seam = incumbent_default_seam();
  if (int rc = thr_rwlock_init(env, &s->lock)) {
    mem_free(env->allocator, s);
    return rc;
  }
  s->ncols = d->cols;
  // The top-level problem is the search problem itself until presolved and
  // derived problems carry their links.
  s->ncols_original = d->cols;
  s->record =
      static_cast<vrnincumbentrecord*>(mem_calloc(env->allocator, 1, sizeof(vrnincumbentrecord)));
  if (s->record != nullptr) {
    mipsol_init(&s->record->incumbent);
    s->record->cutoff = kIncNone;
    s->record->param_cutoff = kIncNone;
  }
  if (s->record == nullptr ||
      mipsol_alloc_vectors(env, &s->record->incumbent, s->ncols, s->ncols_original) != 0) {
    incumbent_free(env, &s);
    return 1001;
  }
  incstore_read_params(env, s);
  s->int_tol = fmax(1e-10, env->mipparams->epint);
  s->obj_constant = d->objoffset;
  // Barrier node solves give values within their complementarity tolerance.
  if (lp_is_qcp(problem)) {
    s->nonbasic_tol = env->barparams->barqcpepcomp;
  } else if (env->mipparams->subalg == 4 && env->params->solutiontype == 2) {
    s->nonbasic_tol = env->barparams->barepcomp;
  }
  const double t0 = d->objsen == -1 ? -env->mipparams->cutlo : env->mipparams->cutup;
  if (int rc = thr_rwlock_write(env, &s->lock)) {
    incumbent_free(env, &s);
    return rc;
  }
  const double t = incumbent_param_slack(s, t0);
  vrnincumbentrecord* rec = s->record;
  inc_store(rec->param_cutoff, fmin(rec->param_cutoff, t));
  inc_store(rec->cutoff, fmin(rec->cutoff, t));
  thr_rwlock_unlock(&s->lock);
  *out = s;
  return 0;
}

void incumbent_free(vrnenv* env, vrnincumbent** store) {
  if (store == nullptr || *store == nullptr) return;
  vrnincumbent* s = *store;
  gcb_list_free_all(env, &s->posted);
  if (vrnincumbentrecord* rec = s->record) {
    for (int32_t i = 0; i < rec->recent_capacity; ++i) mipsol_release(env, &rec->recent[i].sol);
    mem_free(env->allocator, rec->recent);
    mipsol_release(env, &rec->incumbent);
    mem_free(env->allocator, rec);
  }
  thr_rwlock_destroy(&s->lock);
  mem_free_null(env->allocator, store);
}

void incumbent_set_problem(vrnincumbent* s, vrnlp* problem, int no_symmetry) {
  s->fix_problem = problem;
  s->no_symmetry = no_symmetry;
}

void incumbent_set_search(vrnincumbent* s, vrnsearchcontext* search) { s->search = search; }

void incumbent_set_seam(vrnincumbent* s, const vrnincumbentseam* seam) {
  s->seam = seam != nullptr ? seam : incumbent_default_seam();
}

void incumbent_set_objective_step(vrnincumbent* s, double step, double offset) {
  s->obj_step = step;
  s->obj_offset = offset;
}

void incumbent_objective_step(const vrnincumbent* s, double* step, double* offset) {
  if (step != nullptr) *step = s->obj_step;
  if (offset != nullptr) *offset = s->obj_offset;
}

int incumbent_refresh_params(vrnenv* env, vrnincumbent* s) {
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  incstore_read_params(env, s);
  thr_rwlock_unlock(&s->lock);
  return 0;
}

void incumbent_set_nonbasic_tol(vrnincumbent* s, double value) { s->nonbasic_tol = value; }
