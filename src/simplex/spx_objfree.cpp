// The objective-free presolve start: zero objective, presolve, a primal
// solve of the presolved problem (a search for feasibility), its basis
// mapped back, the objective put back. The user's objective is saved before
// it is zeroed and written back in place, so that the way back cannot fail
// and leave the problem with a zero objective.
#include "simplex/spx_objfree.h"

#include <math.h>
#include <string.h>

#include "opt/opt.h"
#include "params/params.h"
#include "presolve/presolve.h"
#include "problem/lp.h"
#include "problem/lp_chg.h"
#include "problem/lp_compress.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_records.h"

namespace {

constexpr int32_t kMinRows = 2000;
constexpr double kSpxObjfreeInf = 1e20;

// What the attempt sets for its duration, as the caller had it.
struct ObjfreeParams {
  int32_t p1097, predual, preind, depind, p1043;

  explicit ObjfreeParams(const vrnparams* p)
      : p1097(p->p1097),
        predual(p->predual),
        preind(p->preind),
        depind(p->depind),
        p1043(p->p1043) {}

  void restore(vrnparams* p) const {
    p->p1097 = p1097;
    p->predual = predual;
    p->preind = preind;
    p->depind = depind;
    p->p1043 = p1043;
  }
};

// Infinite activity bounds stay infinite whatever finite terms follow.
void accumulate(double* side, int32_t r, double term) {
  if (fabs(side[r]) < kSpxObjfreeInf) side[r] += term;
}

// The term a bound of a singleton column gives the side it reaches; an
// infinite bound makes that side infinite (inf carries its sign).
void add_bound(double* side, int32_t r, double a, double bound, double inf) {
  if (bound <= -kSpxObjfreeInf || bound >= kSpxObjfreeInf) {
    side[r] = inf;
  } else {
    accumulate(side, r, a * bound);
  }
}

// A column in one row moves that row's activity over its whole range.
void add_singleton(double* low, double* high, int32_t r, double a, double l, double u) {
  if (a > 0.0) {
    add_bound(low, r, a, l, -kSpxObjfreeInf);
    add_bound(high, r, a, u, kSpxObjfreeInf);
  } else {
    add_bound(high, r, a, l, kSpxObjfreeInf);
    add_bound(low, r, a, u, -kSpxObjfreeInf);
  }
}

struct ActivityCounts {
  int64_t singletons = 0;
  int64_t lock_free = 0;
};

// Activity ranges at the reference point (singleton columns over their
// whole range), and the columns a row's sense never blocks in one
// direction.
ActivityCounts row_activities(const vrnlpdata* d, double* low, double* high, uint64_t* units) {
  ActivityCounts counts;
  for (int32_t j = 0; j < d->icols; ++j) {
    const int32_t cnt = d->matcnt[j];
    if (cnt <= 0) continue;
    const int64_t beg = d->matbeg[j];
    const double l = d->lb[j];
    const double u = d->ub[j];
    *units += 2 * static_cast<uint64_t>(cnt);
    if (cnt == 1) {
      add_singleton(low, high, d->matind[beg], d->matval[beg], l, u);
      ++counts.singletons;
      continue;
    }
    const double v = spx_objfree_reference(l, u);
    int64_t up = 0, down = 0;
    bool walked = true;
    for (int64_t p = beg; p < beg + cnt; ++p) {
      const int32_t r = d->matind[p];
      const double a = d->matval[p];
      accumulate(low, r, a * v);
      accumulate(high, r, a * v);
      const char sense = d->sense[r];
      if (sense == 'L') {
        (a > 0.0 ? up : down) += 1;
      } else if (sense == 'G') {
        (a > 0.0 ? down : up) += 1;
      } else {
        walked = false;
        break;
      }
    }
    if (walked && (up == 0 || down == 0)) ++counts.lock_free;
  }
  return counts;
}

int64_t violated_rows(const vrnlpdata* d, const double* low, const double* high, double tol) {
  int64_t count = 0;
  for (int32_t r = 0; r < d->rows; ++r) {
    const double b = d->rhs[r];
    const char sense = d->sense[r];
    if (sense != 'L' && high[r] < b - tol) ++count;
    if (sense != 'G' && b + tol < low[r]) ++count;
  }
  return count;
}

bool has_objective(const vrnlpdata* d) {
  for (int32_t j = 0; j < d->cols; ++j) {
    if (d->obj[j] != 0.0) return true;
  }
  return false;
}

// The user's objective back in place: no allocation, no check that can
// refuse. A stored dual start follows the change as it followed the zeroing.
void objective_write_back(vrnenv* env, vrnlp* lp, const double* saved, int32_t count) {
  vrnlpdata* d = lp->data;
  const int32_t n = count < d->cols ? count : d->cols;
  const bool dual = lp_has_dual_start(lp);
  lp_invalidate(env, lp, 17);
  for (int32_t j = 0; j < n; ++j) {
    const double now = d->colscale_act != nullptr ? saved[j] / d->colscale_act[j] : saved[j];
    if (dual) lp->start->cdual[j] += d->objsen * (now - d->obj[j]);
    d->obj[j] = now;
  }
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(n));
}

// Node problems keep their matrix; others pack theirs while the presolved
// problem is solved when memory is to be spared.
bool compress_chosen(const vrnenv* env, const vrnlp* lp) {
  if (lp->type == VRN_PROB_NODELP || lp->type == VRN_PROB_NODEQP || lp->type == VRN_PROB_NODEQCP) {
    return false;
  }
  const vrnparams* p = env->params;
  return p->p1066 == 1 || (p->p1066 == 0 && p->memoryemphasis != 0);
}

struct Outputs {
  int* pricing;
  int* aborted;
  int64_t* itcnt;
  double* markowitz;
  int* produced;
};

// The primal solve of the presolved problem and the start it leaves mapped
// to the problem itself.
int solve_presolved(vrnenv* env, vrnlp* lp, vrntimer* timer, const Outputs& out) {
  vrnlp* red = lp->presolve->presolved_lp;
  const bool compress = compress_chosen(env, lp);
  vrncompress packed;
  lp_matrix_compress_init(&packed);
  if (compress) lp_matrix_compress(env, lp, &packed);
  int no_restart = 0;
  int rc = spx_primal_simplex(env, red, 0, 0, 0, timer, env->params->ppriind, out.markowitz,
                              *out.aborted, &no_restart, 0);
  if (compress) {
    if (int unpacked = lp_matrix_decompress(env, lp, &packed)) return unpacked;
  }
  // Short of memory the search simply found nothing.
  if (rc == 1001) rc = 0;
  if (rc != 0) return rc;
  const bool ready = lp_basic_sol_ready(red);
  *out.aborted = red->status == 13 ? 1 : 0;
  if (red->primal != nullptr)
    *out.pricing = red->primal->devex != nullptr ? 1 : red->primal->pricing;
  if (red->sol != nullptr) *out.itcnt = red->sol->counters[VRN_SOLCNT_SIMPLEX];
  if (!lp_stat_not_final(red)) lp_invalidate(env, red, 59);
  if (ready) {
    if (int mapped = postsolve_uncrush(env, lp, -1)) return mapped;
  } else {
    lp_sol_free(env, lp);
  }
  *out.produced = 1;
  return 0;
}

// From a zeroed objective to the start; the objective is back before it
// returns, whatever the way out.
int search_feasible_start(vrnenv* env, vrnlp* lp, const Outputs& out) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrntimer timer;
  timer_init(&timer);
  timer_start(env, &timer);
  const int32_t c = lp_num_cols(lp);
  const size_t n = c > 0 ? static_cast<size_t>(c) : 1;
  uint64_t size = 0;
  if (!mem_size_add(&size, 2, sizeof(double), 2 * static_cast<uint64_t>(n), sizeof(int32_t), n)) {
    return 1001;
  }
  void* block = mem_malloc(env->allocator, size);
  if (block == nullptr) return 1001;
  double* saved = static_cast<double*>(block);
  double* zeros = saved + n;
  int32_t* index = reinterpret_cast<int32_t*>(zeros + n);
  memset(zeros, 0, sizeof(double) * n);
  for (int32_t j = 0; j < c; ++j) index[j] = j;
  int rc = c > 0 ? lp_get_obj(env, lp, saved, 0, c - 1) : 0;
  if (rc == 0) rc = lp_chgobj(env, lp, c, index, zeros);
  if (rc != 0) {
    mem_free(env->allocator, block);
    return rc;
  }
  vrnparams* p = env->params;
  p->p1097 = -1;
  p->predual = -1;
  p->preind = 1;
  p->depind = 0;
  if (!lp_has_presolve(lp)) rc = spx_presolve_call(env, lp, 1);
  if (rc == 0 && lp_has_presolve(lp)) {
    if (lp->presolve->presolved_lp == nullptr) {
      rc = postsolve_uncrush(env, lp, -1);
      if (rc == 0) *out.produced = 1;
    } else {
      rc = solve_presolved(env, lp, &timer, out);
    }
  }
  objective_write_back(env, lp, saved, c);
  mem_free(env->allocator, block);
  return rc;
}

// Presolve outcomes that end the attempt without a start: infeasible,
// unbounded, aborted, time or tick limit. The normal solve then says so.
bool ends_attempt_quietly(int code) {
  constexpr int kOutcomes[] = {1101, 1106, 1117, 1118, 1123, 1124};
  for (int c : kOutcomes) {
    if (code == c) return true;
  }
  return false;
}

}  // namespace

double spx_objfree_reference(double lb, double ub) {
  if (lb > -kSpxObjfreeInf) return lb < 0.0 && ub <= -lb ? ub : lb;
  return ub < kSpxObjfreeInf ? ub : 0.0;
}

int spx_objfree_precheck(vrnenv* env, vrnlp* lp, int* worth) {
  *worth = 0;
  const vrnlpdata* d = lp->data;
  if (d->rows < kMinRows || !has_objective(d)) return 0;
  const size_t m = static_cast<size_t>(d->rows);
  double* low = static_cast<double*>(mem_calloc(env->allocator, 2 * m, sizeof(double)));
  if (low == nullptr) return 1001;
  double* high = low + m;
  uint64_t units = static_cast<uint64_t>(d->cols) + 2 * m;
  const ActivityCounts counts = row_activities(d, low, high, &units);
  if (counts.singletons > 0 || counts.lock_free > 0) {
    *worth = violated_rows(d, low, high, env->params->eprhs) > 0 ? 1 : 0;
  }
  mem_free(env->allocator, low);
  ticks_charge(lp_ticks(env), units);
  return 0;
}

int spx_objective_free_presolve(vrnenv* env, vrnlp* lp, int* pricing, int* aborted, int64_t* itcnt,
                                double* markowitz, int* produced) {
  vrnparams* p = env->params;
  const ObjfreeParams saved(p);
  int worth = 1;
  int rc = 0;
  if (p->p1097 == 0) {
    rc = spx_objfree_precheck(env, lp, &worth);
    if (rc == 0 && worth) p->p1043 = 0;
  }
  if (rc == 0 && worth) {
    rc = search_feasible_start(env, lp, Outputs{pricing, aborted, itcnt, markowitz, produced});
  }
  if (ends_attempt_quietly(rc)) rc = 0;
  saved.restore(p);
  presolve_free(env, lp);
  return rc;
}
