// Candidates entering the incumbent store, and the cutoff changes that come
// from outside a candidate (parameter cutoffs lowered, tightening, summaries
// of finished sub-searches).
//
// Invariants kept here: cutoff <= param_cutoff at every step; param_cutoff
// only falls; the incumbent's objective only falls except through
// replace_always, incumbent_set_objective_kind and the merges.
//
// A candidate is offered to the solution pool after the lock is released. The
// offer reads the candidate's own values: had the candidate been moved in,
// the array would belong to the incumbent, and another thread's install could
// free or recycle it during the offer. So with a pool given the candidate is
// installed by copy.
#include <math.h>
#include <string.h>

#include "mip/incumbent/incumbent_internal.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// A copy of the candidate's values, basis and norms in arrays of its own, so
// that a copy install is a move of this copy: every allocation happens before
// the record changes. 1001 leaves nothing allocated.
int incupd_copy_for_install(vrnenv* env, const vrnmipsol* cand, vrnmipsol* tmp) {
  mipsol_init(tmp);
  if (cand->has_values != 0 && cand->n >= 0 && cand->x != nullptr) {
    if (mipsol_alloc_vectors(env, tmp, cand->n, cand->n_original >= 0 ? cand->n_original : 0) != 0)
      return 1001;
    if (cand->n_original < 0) {
      mem_free_null(env->allocator, &tmp->x_original);
      tmp->n_original = -1;
    }
  }
  mipsol_copy(env, tmp, cand);
  if (cand->ncstat > 0 && cand->nrstat > 0 && cand->cstat != nullptr && cand->rstat != nullptr &&
      tmp->ncstat == 0) {
    mipsol_release(env, tmp);
    return 1001;
  }
  return 0;
}

}  // namespace

int incumbent_install(vrnenv* env, vrnincumbentrecord* rec, vrnmipsol* candidate, int copy,
                      double c) {
  vrnmipsol tmp;
  vrnmipsol* from = candidate;
  if (copy != 0) {
    if (incupd_copy_for_install(env, candidate, &tmp) != 0) return 1001;
    from = &tmp;
  }
  vrnmipsol* inc = &rec->incumbent;
  inc_store(rec->cutoff, fmin(inc_load(rec->param_cutoff), c));
  inc_store(inc->objective, from->objective);
  inc->kind = from->kind;
  inc->origin = from->origin;
  inc_store(inc->thread_nodes, from->thread_nodes);
  inc->total_nodes = from->total_nodes;
  inc->thread_counter = from->thread_counter;
  inc->ticks = from->ticks;
  if (from->has_values != 0) {
    mem_free(env->allocator, inc->x);
    mem_free(env->allocator, inc->x_original);
    inc->x = from->x;
    inc->n = from->n;
    inc->x_original = from->x_original;
    inc->n_original = from->n_original;
    from->x = nullptr;
    from->x_original = nullptr;
    from->n = -1;
    from->n_original = -1;
    inc->has_values = 1;
    inc_store(inc->values_missing, from->values_missing);
  } else {
    inc_store(inc->values_missing, inc->has_values != 0 ? 1 : from->values_missing);
  }
  // The basis and norms move over whole (a copy install moves its own copy).
  mem_free(env->allocator, inc->cstat);
  mem_free(env->allocator, inc->rstat);
  incumbent_norms_free(env, &inc->norms);
  inc->cstat = from->cstat;
  inc->rstat = from->rstat;
  inc->ncstat = from->ncstat;
  inc->nrstat = from->nrstat;
  inc->norms = from->norms;
  from->cstat = nullptr;
  from->rstat = nullptr;
  from->ncstat = 0;
  from->nrstat = 0;
  from->norms = nullptr;
  inc->presolved_only = from->presolved_only;
  inc->source = from->source;
  mipsol_release(env, from);
  mipsol_init(from);
  return 0;
}

void incumbent_maybe_push(vrnenv* env, vrnincumbentrecord* rec) {
  const vrnmipsol* inc = &rec->incumbent;
  if (inc->x != nullptr && inc->has_values != 0 && inc->values_missing == 0 &&
      rec->recent_capacity > 0) {
    incumbent_push_recent(env, rec, lp_ticks(env));
  }
}

void incumbent_after_locked(vrnenv* env, vrnincumbent* s, int count) {
  if (count != 0) ++s->num_updates;
  if (s->search == nullptr) return;
  const vrnincumbentseam* seam = s->seam;
  const vrnincumbentrecord* rec = s->record;
  if (seam->search_note_incumbent != nullptr) {
    seam->search_note_incumbent(env, s->search, rec->incumbent.objective);
  }
  if (seam->tree_is_empty != nullptr && seam->tree_modes != nullptr &&
      seam->tree_rebuild_queue != nullptr && seam->tree_is_empty(s->search) == 0) {
    int mode = 0;
    int secondary = 0;
    seam->tree_modes(s->search, &mode, &secondary);
    // Selection orders that depend on the incumbent (estimates) must be re-keyed.
    if ((mode == 2 && secondary != 4) || mode == 3 || mode == 4) {
      seam->tree_rebuild_queue(env, s->search);
    }
  }
  if (s->prune_by_incumbent == 1 && env->mipparams->p2114 == 0) {
    if (seam->tree_prune_by_cutoff != nullptr) {
      seam->tree_prune_by_cutoff(env, s->search, rec->cutoff);
    }
    if (seam->tree_refresh_bound != nullptr) seam->tree_refresh_bound(env, s->search);
  }
}

void incumbent_after_unlocked(vrnenv* env, vrnincumbent* s) {
  if (s->fix_problem == nullptr || s->search == nullptr || s->seam->redcost_fix == nullptr) return;
  const double c =
      s->prune_by_incumbent != 0 ? inc_load(s->record->cutoff) : inc_load(s->record->param_cutoff);
  const int symmetry = s->no_symmetry == 0 && s->fix_problem->mip != nullptr ? 1 : 0;
  s->seam->redcost_fix(env, s->fix_problem, s->search, symmetry, c);
}

int incumbent_update(vrnincumbent* s, vrnenv* env, vrnlp* problem, vrnsolnpool* pool,
                     vrnmipsol* candidate, int force, int replace_always, int* installed) {
  if (installed != nullptr) *installed = 0;
  if (s == nullptr || candidate == nullptr) return 1004;
  vrnincumbentrecord* rec = s->record;
  double v = candidate->objective;
  // A solution with values ties an objective-only incumbent it equals within
  // the objective's own accuracy. (The flags first: the rejection path below
  // is taken by most candidates and should cost a few loads.)
  if (candidate->values_missing == 0 && inc_load(rec->incumbent.values_missing) != 0) {
    const double b = inc_load(rec->incumbent.objective);
    if (v >= b && v - b <= 1e-8 * fmax(fmax(fabs(v), 1.0), fabs(b))) {
      v = b;
      candidate->objective = v;
    }
  }
  if (force == 0 && problem != nullptr && v > inc_load(rec->param_cutoff)) {
    std::atomic_ref<int64_t>(s->early_rejects).fetch_add(1, std::memory_order_relaxed);
    return 0;
  }
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  const vrnmipsol* inc = &rec->incumbent;
  const double b = inc->objective;
  const int better = b > v ||
                     (b == v && inc->values_missing != 0 && candidate->values_missing == 0) ||
                     replace_always != 0;
  int done = 0;
  int status = 0;
  if (better != 0) {
    const double c = incumbent_cutoff_of(env, s, 0, v);
    vrnmipsol tmp;
    vrnmipsol* from = candidate;
    if (pool != nullptr) {
      status = incupd_copy_for_install(env, candidate, &tmp);
      from = &tmp;
    }
    if (status == 0) {
      incumbent_maybe_push(env, rec);
      incumbent_install(env, rec, from, 0, c);
      incumbent_after_locked(env, s, 1);
      done = 1;
    }
  }
  thr_rwlock_unlock(&s->lock);
  if (done != 0) incumbent_after_unlocked(env, s);
  if (pool != nullptr && status == 0 && candidate->values_missing == 0 &&
      candidate->has_values != 0 && candidate->x != nullptr && s->seam->solnpool_add != nullptr) {
    status = s->seam->solnpool_add(env, pool, problem, candidate->x, candidate->n, v);
  }
  if (installed != nullptr) *installed = done;
  return status;
}

int incumbent_update_objective_only(vrnenv* env, int check, vrnincumbent* s, double v) {
  if (s == nullptr) return 1004;
  vrnincumbentrecord* rec = s->record;
  const double pc = inc_load(rec->param_cutoff);
  if (!(v < pc && v < inc_load(rec->cutoff))) return 0;
  if (check != 0 && v > pc) return 0;
  vrnmipsol cand;
  mipsol_init(&cand);
  mipsol_set_origin(&cand, 0, 0, 0, 0, static_cast<int64_t>(lp_ticks(env)->count));
  cand.values_missing = 1;
  cand.source = 1;
  cand.objective = v;
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  int done = 0;
  if (v < rec->incumbent.objective) {
    const double c = incumbent_cutoff_of(env, s, 0, v);
    incumbent_maybe_push(env, rec);
    incumbent_install(env, rec, &cand, 0, c);
    incumbent_after_locked(env, s, 1);
    done = 1;
  }
  thr_rwlock_unlock(&s->lock);
  if (done != 0) incumbent_after_unlocked(env, s);
  return 0;
}

int incumbent_lower_param_cutoff(vrnenv* env, vrnincumbent* s, double value) {
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  vrnincumbentrecord* rec = s->record;
  const double t = incumbent_param_slack(s, value);
  inc_store(rec->param_cutoff, fmin(rec->param_cutoff, t));
  inc_store(rec->cutoff, fmin(rec->cutoff, t));
  thr_rwlock_unlock(&s->lock);
  return 0;
}

int incumbent_tighten_cutoff(vrnenv* env, vrnincumbent* s, double value) {
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  vrnincumbentrecord* rec = s->record;
  const double b = rec->incumbent.objective;
  double t = value < b - 1e-10 ? value : kIncNone;
  t = incumbent_param_slack(s, t);
  const double d = incumbent_cutoff_of(env, s, 0, b);
  inc_store(rec->cutoff, fmin(fmin(rec->param_cutoff, rec->cutoff), fmin(t, d)));
  thr_rwlock_unlock(&s->lock);
  return 0;
}

void incumbent_prune_tree(vrnenv* env, vrnincumbent* s) {
  if (s->search == nullptr || s->prune_by_incumbent != 1 || env->mipparams->p2114 != 0) return;
  if (s->seam->tree_prune_by_cutoff != nullptr) {
    s->seam->tree_prune_by_cutoff(env, s->search, inc_load(s->record->cutoff));
  }
  if (s->seam->tree_refresh_bound != nullptr) s->seam->tree_refresh_bound(env, s->search);
}

int incumbent_set_objective_kind(vrnenv* env, vrnincumbent* s, int kind, double objective) {
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  inc_store(s->record->incumbent.objective, objective);
  s->record->incumbent.kind = kind;
  thr_rwlock_unlock(&s->lock);
  return 0;
}

int incumbent_absorb_summary(vrnenv* env, vrnincumbent* s, const vrnincumbent* other) {
  if (s == other) return 0;
  if (int rc = thr_rwlock_write(env, &s->lock)) return rc;
  vrnincumbentrecord* rec = s->record;
  const vrnincumbentrecord* o = other->record;
  vrnmipsol* inc = &rec->incumbent;
  inc_store(inc->objective, fmin(inc->objective, o->incumbent.objective));
  inc_store(rec->param_cutoff, o->param_cutoff);
  // The summary's parameter cutoff may be the lower one; the cutoff stays below it.
  inc_store(rec->cutoff, fmin(fmin(rec->cutoff, o->cutoff), o->param_cutoff));
  inc->kind = o->incumbent.kind;
  inc->origin = o->incumbent.origin;
  inc_store(inc->thread_nodes, inc->thread_nodes > o->incumbent.thread_nodes
                                   ? inc->thread_nodes
                                   : o->incumbent.thread_nodes);
  if (o->incumbent.total_nodes > inc->total_nodes) inc->total_nodes = o->incumbent.total_nodes;
  inc->thread_counter = o->incumbent.thread_counter;
  inc->ticks = o->incumbent.ticks;
  if (other->num_updates > s->num_updates) s->num_updates = other->num_updates;
  thr_rwlock_unlock(&s->lock);
  return 0;
}
