// Attaching a search context to a problem's MIP workspace, carrying a
// finished search's results over to a re-presolved problem, merging a
// sub-search's results, and detaching. Also the trivial objective bound
// from the column bounds that seeds the best bound of a fresh search.
#include <math.h>

#include "mip/search/search.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"
#include "qp/qobj.h"
#include "runtime/env.h"
#include "runtime/ticks.h"

namespace {

// Product of two bounds for the quadratic bound: zero wins, and an infinite
// factor gives +-1e20 by the signs.
double attach_bound_product(double a, double b) {
  if (a == 0 || b == 0) return 0;
  if (fabs(a) >= 1e20 || fabs(b) >= 1e20) return (a > 0) == (b > 0) ? 1e20 : -1e20;
  return a * b;
}

double attach_quadratic_bound(const vrnlp* lp, double s, double result, detclock* ticks) {
  const vrnqmatrix* q = lp->quad != nullptr ? lp->quad->qmat : nullptr;
  if (q == nullptr || q->nqcols <= 0) return result;
  const double* lb = lp->data->lb;
  const double* ub = lp->data->ub;
  uint64_t work = 0;
  for (int32_t t = 0; t < q->nqcols && result > -1e75; ++t) {
    const int32_t j = q->qcols[t];
    if (q->qisdiag != 0) {
      work += 3;
      const double qq = s * q->qdiag[j];
      double f = 0;
      if (qq > 0) {
        f = lb[j] > 0 ? lb[j] : ub[j] < 0 ? ub[j] : 0.0;
      } else if (qq < 0) {
        if (fabs(lb[j]) >= 1e20 || fabs(ub[j]) >= 1e20) {
          result = -1e75;
          break;
        }
        f = fmax(fabs(lb[j]), fabs(ub[j]));
      }
      result += 0.5 * qq * f * f;
      continue;
    }
    work += 5;
    const int64_t beg = q->qmatbeg[j];
    for (int64_t p = beg; p < beg + q->qmatcnt[j]; ++p) {
      work += 4;
      const int32_t k = q->qmatind[p];
      const double qq = s * q->qmatval[p];
      const double v[4] = {attach_bound_product(lb[j], lb[k]), attach_bound_product(lb[j], ub[k]),
                           attach_bound_product(ub[j], lb[k]), attach_bound_product(ub[j], ub[k])};
      double pick = v[0];
      if (qq > 0) {
        for (double x : v) pick = fmin(pick, x);
        if (pick <= -1e20) {
          result = -1e75;
          break;
        }
      } else if (qq < 0) {
        for (double x : v) pick = fmax(pick, x);
        if (pick >= 1e20) {
          result = -1e75;
          break;
        }
      }
      if (qq != 0) result += 0.5 * qq * pick;
    }
  }
  ticks_charge(ticks, work);
  return result;
}

// Steps 3 to 10 of attach: a fresh context in the workspace with its
// result records. On failure the workspace holds no context.
int attach_fresh(vrnenv* env, vrnlp* lp, vrnsearchcontext* source) {
  (void)source;  // the node log links to the source's once it exists
  vrnmipworkspace* ws = lp->mip;
  search_context_free(env, &ws->search_context);
  int rc = 0;
  vrnsearchcontext* ctx = search_context_create(env, lp, &rc);
  ws->search_context = ctx;
  if (ctx == nullptr) return rc;
  ctx->best_bound = bestbound_create(env, &rc);
  if (rc == 0) {
    const double bound = objective_trivial_bound(env, lp);
    if (bound > -1e75) bestbound_set(ctx->best_bound, bound);
    // Problems carry no link to a problem they derive from yet, so there is
    // no other context whose bound floor to inherit.
    rc = incumbent_create(&ctx->incumbent, env, lp);
  }
  if (rc == 0) {
    incumbent_set_search(ctx->incumbent, ctx);
    // No solution-pool information record exists yet: no flags.
    ctx->pool_info_flags = -1;
  }
  if (rc != 0) search_context_free(env, &ws->search_context);
  return rc;
}

int attach_default_transfer(vrnenv* env, vrnlp* old_problem, vrnlp* new_problem,
                            vrnsearchcontext* old_ctx, vrnsearchcontext* target) {
  (void)env, (void)old_problem, (void)new_problem, (void)old_ctx, (void)target;
  // Moving an incumbent onto a re-presolved problem needs the presolve
  // mapping between the two.
  return 1811;
}

}  // namespace

int (*search_incumbent_transfer_fn)(vrnenv* env, vrnlp* old_problem, vrnlp* new_problem,
                                    vrnsearchcontext* old_ctx,
                                    vrnsearchcontext* target) = attach_default_transfer;

double objective_trivial_bound(vrnenv* env, vrnlp* lp) {
  // Without the buffered changes the bounds are not those of the model.
  if (lp_flush_pending(env, lp) != 0) return -1e75;
  const vrnlpdata* d = lp->data;
  const double s = d->objsen < 0 ? -1.0 : 1.0;
  detclock* ticks = lp_ticks(env);
  double result = s * d->objoffset;
  int32_t j = 0;
  for (; j < d->cols; ++j) {
    const double c = s * d->obj[j];
    if (c > 0) {
      if (d->lb[j] <= -1e20) {
        result = -1e75;
        break;
      }
      const char t = d->ctype != nullptr ? d->ctype[j] : 'C';
      // A semi-continuous or semi-integer column may also sit at 0.
      if ((t != 'S' && t != 'N') || d->lb[j] < 0) result += c * d->lb[j];
    } else if (c < 0) {
      if (d->ub[j] >= 1e20) {
        result = -1e75;
        break;
      }
      result += c * d->ub[j];
    }
  }
  ticks_charge(ticks, 2 * static_cast<uint64_t>(j < d->cols ? j + 1 : j));
  if (result > -1e75) result = attach_quadratic_bound(lp, s, result, ticks);
  return result;
}

vrnsearchcontext* search_context_of(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->mip != nullptr ? lp->mip->search_context : nullptr;
}

int search_context_attach(vrnenv* env, vrnlp* lp, int tag, int flags, vrnsearchcontext* source) {
  if (!lp_is_valid(lp) || lp->mip == nullptr) return 1004;
  if (lp->mip->search_context != nullptr && tag == 0 && (flags & 1) != 0) return 0;
  return attach_fresh(env, lp, source);
}

int search_context_carry_over(vrnenv* env, vrnlp* old_problem, vrnlp* new_problem,
                              vrnsearchcontext* old_ctx) {
  vrnsearchcontext* target = nullptr;
  if (new_problem != nullptr) {
    if (!lp_is_valid(new_problem) || new_problem->mip == nullptr) return 1004;
    if (new_problem->mip->search_context == nullptr) {
      if (int rc = attach_fresh(env, new_problem, nullptr)) return rc;
    }
    target = new_problem->mip->search_context;
  } else {
    target = search_context_of(old_problem);
    if (target == nullptr) return 1004;
  }
  const bool had_incumbent = new_problem != nullptr && incumbent_exists(old_ctx->incumbent) != 0;
  if (target->best_bound != nullptr) {
    bestbound_set(target->best_bound,
                  fmax(bestbound_get(target->best_bound), bestbound_get(old_ctx->best_bound)));
  }
  vrnmipprogress& t = target->progress;
  const vrnmipprogress& o = old_ctx->progress;
  t.iterations_before = o.iterations_before + old_ctx->counters.iterations;
  t.nodes_before = o.nodes_before + old_ctx->counters.nodes;
  t.int_before = o.int_before + old_ctx->counters.run_int;
  t.summary_d = o.summary_d;
  t.bound_floor = fmax(t.bound_floor, o.bound_floor);
  if (!had_incumbent) return 0;
  // The transfer's own status: only a user abort may end the solve as
  // aborted; running out of memory must say so.
  return search_incumbent_transfer_fn(env, old_problem, new_problem, old_ctx, target);
}

void search_context_merge_results(vrnenv* env, vrnsearchcontext* dest, vrnsearchcontext* src,
                                  int merge_incumbent) {
  if (dest == nullptr || src == nullptr || dest == src) return;
  dest->node_pair[0] = src->node_pair[0];
  dest->node_pair[1] = src->node_pair[1];
  counters_copy(&dest->counters, &src->counters);
  vrnmipprogress& d = dest->progress;
  const vrnmipprogress& s = src->progress;
  d.pass = s.pass;
  d.node_threshold = s.node_threshold;
  d.nodes_before = s.nodes_before;
  d.int_before = s.int_before;
  d.summary_b = s.summary_b;
  d.summary_c = s.summary_c;
  d.summary_d = s.summary_d;
  d.iterations_before = s.iterations_before;
  d.summary_e = s.summary_e;
  d.bound_floor = s.bound_floor;
  d.search_strategy = s.search_strategy;
  d.work_int = s.work_int;
  d.work_value_a = s.work_value_a;
  d.work_value_b = s.work_value_b;
  d.work_long = s.work_long;
  dest->root_iterations = src->root_iterations;
  dest->root_count_b = src->root_count_b;
  dest->root_ticks = src->root_ticks;
  dest->root_seconds = src->root_seconds;
  dest->start_ticks = src->start_ticks;
  dest->start_time = src->start_time;
  dest->restart_mark = src->restart_mark;
  dest->root_value = src->root_value;
  dest->root_bound_a = src->root_bound_a;
  dest->root_bound_b = src->root_bound_b;
  dest->root_bound_c = src->root_bound_c;
  dest->cut_round_value_a = src->cut_round_value_a;
  dest->cut_round_value_b = src->cut_round_value_b;
  dest->entry_value = src->entry_value;
  if (dest->best_bound != nullptr) {
    bestbound_set(dest->best_bound,
                  fmax(bestbound_get(dest->best_bound), bestbound_get(src->best_bound)));
  }
  if (merge_incumbent != 0 && src->incumbent != nullptr && dest->incumbent != nullptr) {
    incumbent_merge(env, src->incumbent, dest->incumbent);
  }
  // The node logs merge here once the node log exists.
}

void search_context_detach(vrnenv* env, vrnlp* lp) {
  if (lp_is_valid(lp) && lp->mip != nullptr) search_context_free(env, &lp->mip->search_context);
}
