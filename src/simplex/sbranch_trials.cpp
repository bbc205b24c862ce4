// The trial loop of strong branching on one thread. It copies the problem,
// re-solves the copy with the dual simplex from the problem's basis, keeps
// that optimal basis (and its dual norms) as the root, and then solves each
// child from the root basis with one bound changed, under the iteration
// limit. Before each child the copy is reset to the root: derived records
// dropped, the root start installed, the per-problem solve history (factor
// growth, tolerance caps) put back, so a child's value does not depend on
// the children before it.
#include <math.h>
#include <string.h>

#include "factor/factor.h"
#include "lp/start.h"
#include "params/params.h"
#include "params/term.h"
#include "problem/lp.h"
#include "problem/lp_copy.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "problem/lp_util.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/sbranch.h"
#include "simplex/sbranch_lookahead.h"
#include "simplex/spx_driver.h"
#include "solution/solution.h"

namespace {

constexpr double kNumericalMarkowitz = 0.9;
constexpr double kDefaultMarkowitz = 0.01;
constexpr int32_t kChildMode = 3;  // hidden 1017: children may stop at the objective limit
constexpr int64_t kNoRefactorLimit = 200;
constexpr double kLimitOff = 1e75;

// The parameters the run writes in the main block, as the caller left them.
struct RunParams {
  int32_t advind, dpriind, p1017, reinv, p1093;
  int64_t itlim;
  double objllim, objulim;

  explicit RunParams(const vrnparams* p)
      : advind(p->advind),
        dpriind(p->dpriind),
        p1017(p->p1017),
        reinv(p->reinv),
        p1093(p->p1093),
        itlim(p->itlim),
        objllim(p->objllim),
        objulim(p->objulim) {}

  void restore(vrnparams* p) const {
    p->advind = advind;
    p->dpriind = dpriind;
    p->p1017 = p1017;
    p->reinv = reinv;
    p->p1093 = p1093;
    p->itlim = itlim;
    p->objllim = objllim;
    p->objulim = objulim;
  }
};

// What a solve leaves in the model data that the next solve reads.
struct SolveHistory {
  double lu_growth_row, lu_growth_col;
  int64_t runmax[2];
  int32_t tol_tighten;
  double tol_cap_primal, tol_cap_dual, tol_seen_primal, tol_seen_dual;

  explicit SolveHistory(const vrnlpdata* d)
      : lu_growth_row(d->lu_growth_row),
        lu_growth_col(d->lu_growth_col),
        runmax{d->runmax[0], d->runmax[1]},
        tol_tighten(d->tol_tighten),
        tol_cap_primal(d->tol_cap_primal),
        tol_cap_dual(d->tol_cap_dual),
        tol_seen_primal(d->tol_seen_primal),
        tol_seen_dual(d->tol_seen_dual) {}

  void restore(vrnlpdata* d) const {
    d->lu_growth_row = lu_growth_row;
    d->lu_growth_col = lu_growth_col;
    d->runmax[0] = runmax[0];
    d->runmax[1] = runmax[1];
    d->tol_tighten = tol_tighten;
    d->tol_cap_primal = tol_cap_primal;
    d->tol_cap_dual = tol_cap_dual;
    d->tol_seen_primal = tol_seen_primal;
    d->tol_seen_dual = tol_seen_dual;
  }
};

// The optimal basis of the copy every child starts from, in one block.
struct Root {
  void* block = nullptr;
  int32_t* cstat = nullptr;
  int32_t* rstat = nullptr;
  double* dnorm = nullptr;
  int32_t* dnorm_head = nullptr;
  int32_t ndnorm = 0;
  double* x = nullptr;  // the user's units
  double objective = 0.0;
};

struct Run {
  vrnenv* env;
  vrnlp* work;
  double markowitz;
  int32_t pricing;
  int sense;
  double cutoff;
  int64_t iterations;
  Root root;
};

int solve_once(Run& r) {
  double markowitz = r.markowitz;
  int unscaled_ok = 1;
  const int rc =
      spx_dual_simplex(r.env, r.work, 0, 0, 0, nullptr, r.pricing, &markowitz, 0, &unscaled_ok, 0);
  if (r.work->sol != nullptr) r.iterations += r.work->sol->counters[VRN_SOLCNT_SIMPLEX];
  return rc;
}

// A solve's result as the run's: an error stays; an aborted solve, a
// terminate request or a limit of the environment stops the run.
int stop_check(int status, vrnenv* env, const vrnlp* lp) {
  if (status != 0) return status;
  if (lp->status == 13) return 1263;
  switch (const int code = term_check(env)) {
    case 0:
      return 0;
    case 11:
      return 1266;
    case 25:
      return 1270;
    case 13:
      return 1263;
    default:
      return code;
  }
}

int keep_root(Run& r) {
  vrnlp* w = r.work;
  const vrnlpdata* d = w->data;
  if (!lp_has_basis(w)) return 1262;
  const vrnstart* s = w->start;
  const int32_t nd = lp_has_dnorms(w) ? s->ndnorm : 0;
  uint64_t size = 0;
  if (!mem_size_add(&size, 5, sizeof(int32_t), d->cols, sizeof(int32_t), d->rows, sizeof(double),
                    nd, sizeof(int32_t), nd, sizeof(double), d->cols)) {
    return 1001;
  }
  char* block = static_cast<char*>(mem_malloc(r.env->allocator, size > 0 ? size : 1));
  if (block == nullptr) return 1001;
  Root& root = r.root;
  root.block = block;
  uint64_t at = 0;
  auto carve = [&](size_t elem, int64_t n) {
    char* p = block + at;
    uint64_t part = 0;
    (void)mem_size_add(&part, 1, elem, n);
    at += part;
    return p;
  };
  root.cstat = reinterpret_cast<int32_t*>(carve(sizeof(int32_t), d->cols));
  root.rstat = reinterpret_cast<int32_t*>(carve(sizeof(int32_t), d->rows));
  root.dnorm = reinterpret_cast<double*>(carve(sizeof(double), nd));
  root.dnorm_head = reinterpret_cast<int32_t*>(carve(sizeof(int32_t), nd));
  root.x = reinterpret_cast<double*>(carve(sizeof(double), d->cols));
  root.ndnorm = nd;
  memcpy(root.cstat, s->cstat, sizeof(int32_t) * static_cast<size_t>(d->cols));
  memcpy(root.rstat, s->rstat, sizeof(int32_t) * static_cast<size_t>(d->rows));
  if (nd > 0) {
    memcpy(root.dnorm, s->dnorm, sizeof(double) * static_cast<size_t>(nd));
    memcpy(root.dnorm_head, s->dnorm_head, sizeof(int32_t) * static_cast<size_t>(nd));
  }
  int stat = 0;
  return sol_solution(r.env, w, &stat, &root.objective, root.x, nullptr, nullptr, nullptr);
}

// The copy as the root left it: no derived records, the root basis as its
// start, the root's solve history.
int reset_to_root(Run& r, const SolveHistory& history) {
  vrnlp* w = r.work;
  lp_free_derived(r.env, w, 0);
  history.restore(w->data);
  const Root& root = r.root;
  if (int rc =
          start_install(r.env, w, root.cstat, root.rstat, nullptr, nullptr, nullptr, nullptr)) {
    return rc;
  }
  if (root.ndnorm > 0) return start_copy_dnorms(r.env, w, root.dnorm, root.dnorm_head, root.ndnorm);
  return 0;
}

bool cut_off(double value, double cutoff, int sense) {
  return sense > 0 ? value >= cutoff : value <= cutoff;
}

// The value of the child the copy holds after its solve.
int child_value(Run& r, bool resolved, double* value) {
  vrnlp* w = r.work;
  if (w->status == 3) {
    *value = r.sense * kSbranchInfeasible;
    return 0;
  }
  if (w->sol == nullptr || w->sol->dual_feasible != 1) {
    *value = r.root.objective;
    return 0;
  }
  if (w->status == 12 && !resolved) {
    *value = r.cutoff;
    return 0;
  }
  int stat = 0;
  return sol_solution(r.env, w, &stat, value, nullptr, nullptr, nullptr, nullptr);
}

// One child: the copy reset to the root, column j given [lo, hi] (internal
// units), the dual simplex under the iteration limit. With x given, an
// optimal child's solution (user units) is read into it while the bound
// still holds and *optimal says so.
int child(Run& r, const SolveHistory& history, const RunParams& caller, int32_t j, double lo,
          double hi, double* value, double* x = nullptr, bool* optimal = nullptr) {
  vrnlp* w = r.work;
  vrnparams* p = r.env->params;
  if (int rc = reset_to_root(r, history)) return rc;
  vrnlpdata* d = w->data;
  const double old_lo = d->lb[j], old_hi = d->ub[j];
  d->lb[j] = lo;
  d->ub[j] = hi;
  int rc = stop_check(solve_once(r), r.env, w);
  bool resolved = false;
  if (rc == 0 && w->status != 3 && w->sol != nullptr && w->sol->dual_feasible != 1) {
    // Stop at the first dual feasible basis: its objective bounds the child.
    p->objllim = kLimitOff;
    p->objulim = -kLimitOff;
    rc = stop_check(solve_once(r), r.env, w);
    p->objllim = caller.objllim;
    p->objulim = caller.objulim;
    resolved = true;
  }
  if (rc == 0) rc = child_value(r, resolved, value);
  if (rc == 0 && x != nullptr) {
    *optimal = w->status == 1 && w->sol != nullptr && w->sol->dual_feasible == 1;
    if (*optimal) rc = sol_solution(r.env, w, nullptr, nullptr, x, nullptr, nullptr, nullptr);
  }
  d->lb[j] = old_lo;
  d->ub[j] = old_hi;
  return rc;
}

// Column j's bounds (internal units) in its down and up child.
struct ChildBounds {
  double down_lo, down_hi, up_lo, up_hi;
};

ChildBounds child_bounds(const Run& r, int32_t j) {
  const vrnlpdata* d = r.work->data;
  const double scale = d->colscale_act != nullptr ? d->colscale_act[j] : 1.0;
  const double rd = floor(r.root.x[j]) * scale;
  const double ru = (floor(r.root.x[j]) + 1.0) * scale;
  const double lo = d->lb[j], hi = d->ub[j];
  return ChildBounds{lo, fmax(lo, rd), fmin(hi, ru), hi};
}

// The two children of candidate k, or the nonbasic marker. 1 in *stop when
// both are cut off (the run ends).
int candidate(Run& r, const SolveHistory& history, const RunParams& caller, int32_t j, double* down,
              double* up, int* stop) {
  if (r.root.cstat[j] != 1) {
    *down = *up = -(r.sense * kSbranchNonbasic);
    return 0;
  }
  const ChildBounds b = child_bounds(r, j);
  if (int rc = child(r, history, caller, j, b.down_lo, b.down_hi, down)) return rc;
  if (int rc = child(r, history, caller, j, b.up_lo, b.up_hi, up)) return rc;
  *stop = cut_off(*down, r.cutoff, r.sense) && cut_off(*up, r.cutoff, r.sense) ? 1 : 0;
  return 0;
}

double initial_markowitz(const vrnparams* p) {
  if (p->numericalemphasis != 0 && p->epmrk == kDefaultMarkowitz) return kNumericalMarkowitz;
  return p->epmrk;
}

// Dual pricing of every solve of the run: steepest edge from the stored
// norms when the problem has them (a steepest-edge choice of the caller
// stays), else steepest edge from unit norms.
int32_t run_pricing(const vrnlp* lp, int32_t dpriind) {
  if (!lp_has_dnorms(lp)) return 5;
  return dpriind >= 2 && dpriind <= 4 ? dpriind : 4;
}

// Root re-solve of the copy and the run's settings for the children.
int root_solve(Run& r, const vrnlp* lp) {
  vrnparams* p = r.env->params;
  if (lp->factor != nullptr)
    p->p1093 = factor_head(lp->factor)->extended ? 1 : -1;
  else
    p->p1093 = -1;
  p->dpriind = r.pricing = run_pricing(lp, p->dpriind);
  p->advind = 1;
  p->p1017 = 0;
  r.markowitz = initial_markowitz(p);
  if (int rc = stop_check(solve_once(r), r.env, r.work)) return rc;
  if (r.work->status != 1 && r.work->status != 5) return 1252;
  if (lp_sol_has_psb(r.work) || lp_sol_has_dsb(r.work)) return 1261;
  return keep_root(r);
}

}  // namespace

int sbranch_copy(vrnenv* env, vrnlp* lp, vrnlp** out) {
  *out = nullptr;
  int rc = 0;
  vrnlp* work = lp_cloneprob(env, lp, &rc);
  if (work == nullptr) return rc;
  // The copy answers to no generic callback.
  work->generic_cb = vrngenericcb{};
  work->cb_in_force = &work->generic_cb;
  // The copy's derived model parts (slack list, range columns) are made here.
  rc = lp_flush_pending(env, work);
  const vrnstart* s = lp->start;
  if (rc == 0 && lp_has_basis(lp)) {
    rc = start_install(env, work, s->cstat, s->rstat, nullptr, nullptr, nullptr, nullptr);
    if (rc == 0 && lp_has_dnorms(lp)) {
      rc = start_copy_dnorms(env, work, s->dnorm, s->dnorm_head, s->ndnorm);
    }
  }
  if (rc != 0) {
    lp_free(env, &work);
    return rc;
  }
  *out = work;
  return 0;
}

namespace {

// Fractional integer columns of a child's solution.
int32_t fractional_count(const char* ctype, const double* x, int32_t cols, double epint,
                         detclock* ticks) {
  if (ctype == nullptr) return 0;
  int32_t n = 0;
  for (int32_t j = 0; j < cols; ++j) {
    if (ctype[j] != 'B' && ctype[j] != 'I') continue;
    const double f = x[j] - floor(x[j]);
    if (f > epint && f < 1.0 - epint) ++n;
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(cols));
  return n;
}

// One trial of the lookahead mode: candidate c in direction dir.
int lookahead_trial(Run& r, const SolveHistory& history, const RunParams& caller,
                    const SbranchMipInputs& mip, SbLookahead& la, double* x, int32_t c, int dir,
                    double epopt, detclock* ticks) {
  const int32_t j = la.ind[c];
  if (r.root.cstat[j] != 1) {
    la.down[c] = la.up[c] = -(r.sense * kSbranchNonbasic);
    la.down_count[c] = la.up_count[c] = kSbranchNotCounted;
    return 0;
  }
  const ChildBounds b = child_bounds(r, j);
  double value = 0.0;
  bool optimal = false;
  const int rc = dir == kSbranchDown
                     ? child(r, history, caller, j, b.down_lo, b.down_hi, &value, x, &optimal)
                     : child(r, history, caller, j, b.up_lo, b.up_hi, &value, x, &optimal);
  if (rc != 0) return rc;
  if (optimal) {
    const int32_t n = fractional_count(mip.ctype, x, r.work->data->cols, mip.epint, ticks);
    sbla_update(&la, c, dir, value, n, x, epopt, ticks);
  } else if (dir == kSbranchDown) {
    la.down[c] = value;
    la.down_count[c] = kSbranchNotCounted;
  } else {
    la.up[c] = value;
    la.up_count[c] = kSbranchNotCounted;
  }
  return 0;
}

// The trials chosen by the lookahead scan until it ends or a stop rule
// holds; la's set-up is done.
int lookahead_trials(Run& r, const SolveHistory& history, const RunParams& caller,
                     const SbranchMipInputs& mip, SbLookahead& la, double* x) {
  double epopt = 1e-6;
  (void)param_get_dbl(r.env, VRN_PARAM_EPOPT, &epopt);
  detclock* ticks = lp_ticks(r.env);
  int32_t c = 0;
  int dir = kSbranchDown;
  while (sbla_next(&la, &c, &dir, ticks)) {
    if (int rc = lookahead_trial(r, history, caller, mip, la, x, c, dir, epopt, ticks)) return rc;
    if (la.down_count[c] == -1 || la.up_count[c] == -1) continue;
    const double d = la.down[c], u = la.up[c];
    if (sbla_stop(&la, c, d, u, r.cutoff, la.count)) break;
    if (cut_off(d, r.cutoff, r.sense) && cut_off(u, r.cutoff, r.sense)) break;
  }
  return 0;
}

// Lookahead mode: the set-up, the trials, and at every exit the root
// objective for each direction left open.
int run_lookahead(Run& r, const SolveHistory& history, const RunParams& caller,
                  const SbranchMipInputs& mip, const int32_t* ind, int32_t count, double* down,
                  double* up) {
  const int32_t cols = r.work->data->cols;
  if (count <= 0) return 0;
  SbLookahead la;
  la.ind = ind;
  la.count = count;
  la.down = down;
  la.up = up;
  la.down_count = mip.down_count;
  la.up_count = mip.up_count;
  la.preferred = mip.preferred;
  la.root = r.root.objective;
  la.sense = r.sense;
  la.lookahead = mip.lookahead;
  double eprhs = 1e-6;
  (void)param_get_dbl(r.env, VRN_PARAM_EPRHS, &eprhs);
  double* x = static_cast<double*>(
      mem_malloc(r.env->allocator, sizeof(double) * static_cast<size_t>(cols > 0 ? cols : 1)));
  if (x == nullptr) return 1001;
  int rc = sbla_setup(r.env, &la, cols, r.root.x, mip.sos, mip.indicator_control, eprhs,
                      lp_ticks(r.env));
  if (rc == 0) rc = lookahead_trials(r, history, caller, mip, la, x);
  if (la.block != nullptr) sbla_complete(&la);
  sbla_free(r.env, &la);
  mem_free_null(r.env->allocator, &x);
  return rc;
}

int run_trials(Run& r, const vrnlp* lp, const RunParams& caller, const int32_t* ind, int32_t count,
               double* down, double* up, int64_t itlim, const SbranchMipInputs* mip) {
  const bool counted = mip != nullptr && mip->down_count != nullptr && mip->up_count != nullptr;
  if (counted)
    for (int32_t k = 0; k < count; ++k) mip->down_count[k] = mip->up_count[k] = -1;
  if (int rc = root_solve(r, lp)) return rc;
  vrnparams* p = r.env->params;
  r.sense = r.work->data->objsen < 0 ? -1 : 1;
  r.cutoff = sbranch_cutoff(r.root.objective, r.sense, caller.objllim, caller.objulim);
  for (int32_t k = 0; k < count; ++k) down[k] = up[k] = r.root.objective;
  int32_t interval = 0;
  (void)param_refactor_interval(r.env, &interval, nullptr);
  p->reinv = sbranch_refactor_param(p->reinv, interval, itlim);
  p->itlim = itlim;
  p->p1017 = kChildMode;
  const SolveHistory history(r.work->data);
  if (counted) return run_lookahead(r, history, caller, *mip, ind, count, down, up);
  for (int32_t k = 0; k < count; ++k) {
    int stop = 0;
    if (int rc = candidate(r, history, caller, ind[k], &down[k], &up[k], &stop)) return rc;
    if (stop) break;
  }
  return 0;
}

}  // namespace

void sbranch_slice(int32_t count, int threads, int index, int32_t* begin, int32_t* end) {
  if (threads < 1) threads = 1;
  const int32_t q = count / threads, rem = count % threads;
  *begin = index * q + (index < rem ? index : rem);
  *end = *begin + q + (index < rem ? 1 : 0);
}

double sbranch_cutoff(double root, int sense, double objllim, double objulim) {
  double m = 1.0;
  // Bounded so that an infinite root cannot loop.
  while (fabs(root) > m && m < 1e300) m *= 10.0;
  double cutoff = sense * 1e5 * m;
  if (sense > 0 && objulim < cutoff) cutoff = objulim + fabs(objulim) * 1e-10;
  if (sense < 0 && objllim > cutoff) cutoff = objllim - fabs(objllim) * 1e-10;
  return cutoff;
}

int32_t sbranch_refactor_param(int32_t reinv, int32_t interval, int64_t itlim) {
  if (interval < itlim && itlim <= kNoRefactorLimit) return static_cast<int32_t>(itlim + 1);
  return reinv;
}

int sbranch_trials(vrnenv* env, const vrnlp* lp, vrnlp* work, const int32_t* ind, int32_t count,
                   double* down, double* up, int64_t itlim, int64_t* iterations) {
  return sbranch_trials_mip(env, lp, work, ind, count, down, up, itlim, nullptr, iterations);
}

int sbranch_trials_mip(vrnenv* env, const vrnlp* lp, vrnlp* work, const int32_t* ind,
                       int32_t count, double* down, double* up, int64_t itlim,
                       const SbranchMipInputs* mip, int64_t* iterations) {
  vrnparams* p = env->params;
  const RunParams caller(p);
  Run r{};
  r.env = env;
  r.work = work;
  const int rc = run_trials(r, lp, caller, ind, count, down, up, itlim, mip);
  if (iterations != nullptr) *iterations = r.iterations;
  mem_free_null(env->allocator, &r.root.block);
  caller.restore(p);
  return rc;
}
