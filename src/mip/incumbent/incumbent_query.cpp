// Read accessors of the incumbent store: cutoffs for pruning, heuristics and
// the pool, the incumbent's objective, flags and stamps, copies of its values
// and basis, the gap test that ends the tree search and the integrality
// check of the final incumbent.
//
// The single-field readers take no lock and allocate nothing: their callers
// hold the lock through incumbent_read_lock, own the store (a worker's
// clone), or accept a value one update old. A NULL store reads as "none".
#include <math.h>
#include <string.h>

#include "mip/incumbent/incumbent_internal.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/ticks.h"

namespace {

int incq_copy_unlocked(vrnenv* env, vrnincumbent* s, double* objective, double* x, int32_t* ncstat,
                       int32_t* cstat, int32_t* nrstat, int32_t* rstat) {
  const vrnmipsol* inc = &s->record->incumbent;
  int status = 0;
  if (objective != nullptr) *objective = inc->objective;
  if (x != nullptr) {
    if (inc->has_values == 0 || inc->x == nullptr) {
      status = 3023;
    } else {
      memcpy(x, inc->x, sizeof(double) * (inc->n > 0 ? inc->n : 0));
      ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(inc->n > 0 ? inc->n : 0));
    }
  }
  auto statuses = [&](int32_t* count, int32_t* out, int32_t stored, const int32_t* from) {
    if (count == nullptr) return;
    const int32_t asked = *count;
    if (asked < stored) {
      *count = asked - stored;
      if (status != 3023) status = 1207;
    } else {
      *count = stored;
    }
    const int32_t k = asked < stored ? asked : stored;
    if (out != nullptr && k > 0 && from != nullptr) {
      memcpy(out, from, sizeof(int32_t) * k);
      ticks_charge(lp_ticks(env), static_cast<uint64_t>(k));
    }
  };
  statuses(ncstat, cstat, inc->ncstat, inc->cstat);
  statuses(nrstat, rstat, inc->nrstat, inc->rstat);
  return status;
}

}  // namespace

double incumbent_active_cutoff(const vrnincumbent* s) {
  if (s == nullptr) return kIncNone;
  return s->prune_by_incumbent == 1 ? inc_load(s->record->cutoff)
                                    : inc_load(s->record->param_cutoff);
}

double incumbent_read(vrnenv* env, vrnincumbent* s) {
  if (s == nullptr) return kIncNone;
  if (thr_rwlock_read(env, &s->lock) != 0) return incumbent_active_cutoff(s);
  const double v = incumbent_active_cutoff(s);
  thr_rwlock_unlock(&s->lock);
  return v;
}

double incumbent_search_cutoff(const vrnincumbent* s) {
  if (s == nullptr) return kIncNone;
  return s->param_cutoff_mode != 0 ? inc_load(s->record->param_cutoff) : incumbent_active_cutoff(s);
}

double incumbent_cutoff(const vrnincumbent* s) {
  return s == nullptr ? kIncNone : inc_load(s->record->cutoff);
}

double incumbent_param_cutoff(const vrnincumbent* s) {
  return s == nullptr ? kIncNone : inc_load(s->record->param_cutoff);
}

// Pool cutoff: b + min(the gaps that count), raised by a relative 1e-10 so
// that a solution exactly at the gap is kept, and never above param_cutoff.
double incumbent_pool_cutoff(const vrnincumbent* s) {
  if (s == nullptr) return kIncNone;
  const double b = inc_load(s->record->incumbent.objective);
  double r = kIncNone;
  if (b < kIncNone) {
    const bool rel = s->pool_rel_gap < kIncNone;
    const bool abs = s->pool_abs_gap < kIncNone;
    const double rg = s->pool_rel_gap * fabs(b);
    if (rel && abs) {
      r = b + fmin(s->pool_abs_gap, rg);
    } else if (rel) {
      r = b + rg;
    } else if (abs) {
      r = b + s->pool_abs_gap;
    }
    if (r < kIncNone) r += fabs(r) > 1.0 ? 1e-10 * fabs(r) : 1e-10;
  }
  return fmin(inc_load(s->record->param_cutoff), r);
}

double incumbent_heuristic_cutoff(const vrnincumbent* s) {
  if (s == nullptr) return kIncNone;
  return s->pool_cutoff_mode == 1 ? incumbent_pool_cutoff(s) : inc_load(s->record->cutoff);
}

double incumbent_objective(const vrnincumbent* s) {
  return s == nullptr ? kIncNone : inc_load(s->record->incumbent.objective);
}

double incumbent_pruning_objective(const vrnincumbent* s) {
  return s != nullptr && s->prune_by_incumbent == 1 ? incumbent_objective(s) : kIncNone;
}

int incumbent_gap_open(vrnenv* env, const vrnincumbent* s, double bound) {
  const double z = incumbent_objective(s);
  const double d = fabs(z - bound);
  const vrnmipparams* p = env->mipparams;
  if (p->epagap * 1.0000000000001 > d || p->epgap * (fabs(z) + 1e-10) > d) return 0;
  if (incumbent_any_solution(s) == 0) return 1;
  if (p->polishafterepagap * 1.0000000000001 > d || p->polishafterepgap * (fabs(z) + 1e-10) > d) {
    return 0;
  }
  return 1;
}

int incumbent_exists(const vrnincumbent* s) {
  return s != nullptr && inc_load(s->record->incumbent.thread_nodes) >= 0 ? 1 : 0;
}

int incumbent_has_values(const vrnincumbent* s) {
  return s != nullptr ? s->record->incumbent.has_values : 0;
}
int incumbent_values_missing(const vrnincumbent* s) {
  return s != nullptr ? inc_load(s->record->incumbent.values_missing) : 0;
}
int incumbent_presolved_only(const vrnincumbent* s) {
  return s != nullptr ? s->record->incumbent.presolved_only : 0;
}
int incumbent_kind(const vrnincumbent* s) { return s != nullptr ? s->record->incumbent.kind : 0; }
int incumbent_source(const vrnincumbent* s, int* source) {
  if (source != nullptr) *source = s != nullptr ? s->record->incumbent.source : -1;
  return 0;
}
int incumbent_any_solution(const vrnincumbent* s) {
  if (s == nullptr) return 0;
  return s->record->incumbent.has_values != 0 || s->record->recent_count > 0 ? 1 : 0;
}
int incumbent_origin(const vrnincumbent* s) {
  return s != nullptr ? s->record->incumbent.origin : -1;
}
int64_t incumbent_origin_node(const vrnincumbent* s) {
  return s != nullptr ? inc_load(s->record->incumbent.thread_nodes) : -1;
}
int64_t incumbent_found_at_node(const vrnincumbent* s) {
  return s != nullptr ? s->record->incumbent.total_nodes : -1;
}
int64_t incumbent_thread_counter(const vrnincumbent* s) {
  return s != nullptr ? s->record->incumbent.thread_counter : -1;
}
int64_t incumbent_ticks(const vrnincumbent* s) {
  return s != nullptr ? s->record->incumbent.ticks : 0;
}
int64_t incumbent_num_updates(const vrnincumbent* s) { return s != nullptr ? s->num_updates : 0; }
int32_t incumbent_num_recent(const vrnincumbent* s) {
  return s != nullptr ? s->record->recent_count : 0;
}
int32_t incumbent_recent_count(const vrnincumbent* s) { return incumbent_num_recent(s); }
int32_t incumbent_recent_capacity(const vrnincumbent* s) {
  return s != nullptr ? s->record->recent_capacity : 0;
}
int32_t incumbent_ncols(const vrnincumbent* s) { return s != nullptr ? s->ncols : 0; }
int32_t incumbent_ncols_original(const vrnincumbent* s) {
  return s != nullptr ? s->ncols_original : 0;
}
double incumbent_int_tolerance(const vrnincumbent* s) { return s != nullptr ? s->int_tol : 1e-10; }

double incumbent_x_at(const vrnincumbent* s, int32_t j) {
  if (s == nullptr) return 0.0;
  const vrnmipsol* inc = &s->record->incumbent;
  return inc->x != nullptr && j >= 0 && j < inc->n ? inc->x[j] : 0.0;
}

double incumbent_value_at(vrnenv* env, vrnincumbent* s, int32_t j) {
  if (s == nullptr || thr_rwlock_read(env, &s->lock) != 0) return 0.0;
  const vrnincumbentrecord* rec = s->record;
  const vrnmipsol* from = rec->incumbent.has_values != 0 ? &rec->incumbent
                          : rec->recent_count > 0        ? &rec->recent[0].sol
                                                         : nullptr;
  const double v =
      from != nullptr && from->x != nullptr && j >= 0 && j < from->n ? from->x[j] : 0.0;
  thr_rwlock_unlock(&s->lock);
  return v;
}

int incumbent_get_x(vrnenv* env, vrnincumbent* s, double* x) {
  if (x == nullptr) return 0;
  if (s == nullptr) return 3023;
  return incumbent_get(env, s, nullptr, x, nullptr, nullptr, nullptr, nullptr);
}

int incumbent_get_x_range(vrnenv* env, vrnincumbent* s, double* out, int32_t first, int32_t last) {
  if (s == nullptr) return 3023;
  if (int rc = thr_rwlock_read(env, &s->lock)) return rc;
  const vrnmipsol* inc = &s->record->incumbent;
  int status = 0;
  if (inc->has_values == 0 || inc->x == nullptr) {
    status = 3023;
  } else if (last >= first) {
    if (first < 0 || last >= inc->n || out == nullptr) {
      status = out == nullptr ? 1004 : 1200;
    } else {
      memcpy(out, inc->x + first, sizeof(double) * (last - first + 1));
    }
  }
  thr_rwlock_unlock(&s->lock);
  return status;
}

int incumbent_get_any_x(vrnenv* env, vrnincumbent* s, double* out) {
  if (s == nullptr) return 3023;
  if (int rc = thr_rwlock_read(env, &s->lock)) return rc;
  const vrnincumbentrecord* rec = s->record;
  const vrnmipsol* from = rec->incumbent.has_values != 0 ? &rec->incumbent
                          : rec->recent_count > 0        ? &rec->recent[0].sol
                                                         : nullptr;
  int status = 3023;
  if (from != nullptr && from->x != nullptr) {
    if (out != nullptr && from->n > 0) memcpy(out, from->x, sizeof(double) * from->n);
    status = 0;
  }
  thr_rwlock_unlock(&s->lock);
  return status;
}

int incumbent_get_x_original(vrnenv* env, vrnincumbent* s, double* out) {
  if (s == nullptr) return 3023;
  if (int rc = thr_rwlock_read(env, &s->lock)) return rc;
  const vrnmipsol* inc = &s->record->incumbent;
  int status = 3023;
  if (inc->has_values != 0 && inc->x_original != nullptr) {
    if (out != nullptr && inc->n_original > 0) {
      memcpy(out, inc->x_original, sizeof(double) * inc->n_original);
    }
    status = 0;
  }
  thr_rwlock_unlock(&s->lock);
  return status;
}

int incumbent_get(vrnenv* env, vrnincumbent* s, double* objective, double* x, int32_t* ncstat,
                  int32_t* cstat, int32_t* nrstat, int32_t* rstat) {
  if (s == nullptr) return 3023;
  if (int rc = thr_rwlock_read(env, &s->lock)) return rc;
  const int status = incq_copy_unlocked(env, s, objective, x, ncstat, cstat, nrstat, rstat);
  thr_rwlock_unlock(&s->lock);
  return status;
}

int incumbent_get_unlocked(vrnenv* env, vrnincumbent* s, double* objective, double* x,
                           int32_t* ncstat, int32_t* cstat, int32_t* nrstat, int32_t* rstat) {
  if (s == nullptr) return 3023;
  return incq_copy_unlocked(env, s, objective, x, ncstat, cstat, nrstat, rstat);
}

// Distance to the nearest integer of each integer column's value: v - floor(t
// + v) is the fraction above the integer below (values within t of the next
// integer count as on it); fractions within t, or within the value's own
// rounding (|v| + 1) 2^-51, are no violation.
double incumbent_max_int_violation(vrnenv* env, vrnincumbent* s, const char* ctype,
                                   double tolerance) {
  if (s == nullptr || thr_rwlock_read(env, &s->lock) != 0) return 0.0;
  const vrnmipsol* inc = &s->record->incumbent;
  double worst = 0.0;
  if (inc->has_values != 0 && inc->x != nullptr && ctype != nullptr) {
    const double eps = 0x1p-51;
    const double t = fmax(eps, tolerance);
    for (int32_t j = 0; j < inc->n; ++j) {
      if (ctype[j] != 'I' && ctype[j] != 'B') continue;
      const double v = inc->x[j];
      double f = v - floor(t + v);
      if (f > t && f > (fabs(v) + 1.0) * eps) {
        if (f > 0.5) f = 1.0 - f;
        worst = fmax(worst, f);
      }
    }
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(inc->n > 0 ? inc->n : 0));
  }
  thr_rwlock_unlock(&s->lock);
  return worst;
}

int incumbent_read_lock(vrnenv* env, vrnincumbent* s) { return thr_rwlock_read(env, &s->lock); }

void incumbent_unlock(vrnincumbent* s) { thr_rwlock_unlock(&s->lock); }
