// The entry of strong branching: refusals and argument checks before any
// solve, then the candidates on one thread or split over the free threads
// of the run's team, each thread with a child environment and its own copy.
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/env_child.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/runframe.h"
#include "runtime/team.h"
#include "simplex/sbranch.h"

namespace {

// One thread's share of a parallel run.
struct SbranchTask {
  vrnenv* env;  // the thread's child environment
  const vrnlp* lp;
  vrnlp* work;  // its copy, made in env before the threads start
  const int32_t* ind;
  double* down;
  double* up;
  int32_t begin, end;
  int64_t itlim;
  uint64_t seed;  // the parent's generator seed: every slice draws alike
  int status;
};

void sbranch_worker(vrnworker* member, void* arg) {
  auto* t = static_cast<SbranchTask*>(arg);
  vrnenv* env = t->env;
  vrnworker* saved = env->worker;
  env->worker = member;
  env->random_seed = t->seed;
  if (t->end > t->begin) {
    t->status = sbranch_trials(env, t->lp, t->work, t->ind + t->begin, t->end - t->begin,
                               t->down + t->begin, t->up + t->begin, t->itlim, nullptr);
  }
  env->worker = saved;
}

// The status of the highest-numbered thread that failed.
int parallel_status(const SbranchTask* tasks, int threads) {
  for (int i = threads - 1; i >= 0; --i) {
    if (tasks[i].status != 0) return tasks[i].status;
  }
  return 0;
}

int run_parallel(vrnenv* env, vrnlp* lp, const int32_t* ind, int32_t count, double* down,
                 double* up, int64_t itlim, int threads) {
  vrnchildren* kids = nullptr;
  if (int rc = env_create_children(env, threads, &kids)) return rc;
  uint64_t size = 0;
  (void)mem_size_add(&size, 2, sizeof(SbranchTask), threads, sizeof(void*), threads);
  void* block = mem_malloc(env->allocator, size);
  if (block == nullptr) {
    env_free_children(env, &kids);
    return 1001;
  }
  auto* tasks = static_cast<SbranchTask*>(block);
  uint64_t offset = 0;
  (void)mem_size_add(&offset, 1, sizeof(SbranchTask), threads);
  auto** args = reinterpret_cast<void**>(static_cast<char*>(block) + offset);
  // The copies are made here, on the thread that owns the problem: the
  // workers never read it while another thread might bring it up to date.
  int rc = 0;
  for (int i = 0; i < threads; ++i) {
    tasks[i] =
        SbranchTask{kids->items[i], lp, nullptr, ind, down, up, 0, 0, itlim, env->random_seed, 0};
    sbranch_slice(count, threads, i, &tasks[i].begin, &tasks[i].end);
    args[i] = &tasks[i];
    if (rc == 0) rc = sbranch_copy(kids->items[i], lp, &tasks[i].work);
  }
  if (rc == 0) rc = thr_team_claim_run(env->worker, sbranch_worker, args, threads, 1);
  if (rc == 0) rc = parallel_status(tasks, threads);
  for (int i = 0; i < threads; ++i) {
    if (tasks[i].work != nullptr) lp_free(kids->items[i], &tasks[i].work);
  }
  mem_free_null(env->allocator, &block);
  env_free_children(env, &kids);
  return rc;
}

int check_candidates(vrnenv* env, const vrnlp* lp, const int32_t* ind, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    const int32_t j = ind[k];
    if (j < 0 || j >= lp->data->cols) {
      chan_printf(env, env->chan_error, err_message_text(env, 1201), static_cast<long long>(j));
      return -1201;
    }
  }
  return 0;
}

}  // namespace

int sbranch_api(vrnenv* env, vrnlp* lp, const int32_t* ind, int32_t count, double* down, double* up,
                int64_t itlim) {
  if (!env_is_valid(env)) return 1002;
  if (!lp_is_valid(lp)) return 1009;
  if (lp->source != nullptr) return 1023;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (lp_is_mip(lp)) return 1017;
  if (lp_is_qp(lp)) return 1018;
  if (lp_is_qcp(lp)) return 1031;
  if (count < 0 || itlim <= 0) return 1003;
  if (count == 0) {
    chan_printf(env, env->chan_warning, "Warning:  Variable list empty.\n");
    return 0;
  }
  if (ind == nullptr || down == nullptr || up == nullptr) return 1004;
  if (int rc = check_candidates(env, lp, ind, count)) return rc;
  // The problem is taken as found: never re-solved, so that a refusal or a
  // failure leaves its solution, basis, factor and norms untouched.
  if (!lp_has_solution(lp) || (lp->status != 1 && lp->status != 5)) return 1252;
  if (lp_sol_has_psb(lp) || lp_sol_has_dsb(lp)) return 1261;
  int threads = thr_team_free_threads(env) + 1;
  if (threads > count) threads = count;
  if (threads > 1) return run_parallel(env, lp, ind, count, down, up, itlim, threads);
  vrnlp* work = nullptr;
  int rc = sbranch_copy(env, lp, &work);
  if (rc == 0) rc = sbranch_trials(env, lp, work, ind, count, down, up, itlim, nullptr);
  if (work != nullptr) lp_free(env, &work);
  return rc;
}
