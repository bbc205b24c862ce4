// The run frame. The tick offset lets the environment's deterministic time
// continue from the outer counter while the body runs on a fresh counter; the
// body's work is charged to the outer counter afterwards, and exactly the
// amount added to the offset is taken off again.
#include "params/params.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/runframe.h"
#include "runtime/thread.h"

namespace {

int run_inline(vrnenv* env, vrnrundesc* desc, vrnrunbody body) {
  detclock* priv = ticks_clock_new(env->allocator, nullptr);
  if (priv == nullptr) {
    int status = VRNERR_NO_MEMORY;
    err_report_status(env, &status);
    return -VRNERR_NO_MEMORY;
  }
  detclock* outer = env->tickctx->current;
  env->tickctx->current = priv;
  vrncpubinding* binding = nullptr;
  int status = thr_cpumask_check(env->allocator, env->cpu, env->params->cpumask, &binding);
  if (status == 0) {
    const uint64_t added = outer->count;
    env->tick_offset += added;
    status = body(env, desc);
    ticks_charge(outer, priv->count);
    env->tick_offset -= added;
    const int rel = thr_cpumask_release(env->allocator, &binding);
    if (status == 0 && rel != 0) status = rel;
  }
  env->tickctx->current = outer;
  ticks_clock_free(env->allocator, &priv);
  return status;
}

}  // namespace

void thr_run_task(vrnworker* m, void* arg) {
  auto* task = static_cast<vrnruntask*>(arg);
  vrnenv* env = task->env;
  detclock* outer = env->tickctx->current;
  vrnworker* saved = env->worker;
  env->worker = m;
  detclock* mine = thr_worker_clock(m);
  env->tickctx->current = mine;
  const uint64_t added = outer->count;
  env->tick_offset += added;
  const uint64_t before = thr_count_load(mine);
  task->result = task->body(env, task->desc);
  ticks_charge(outer, thr_count_load(mine) - before);
  env->tick_offset -= added;
  env->tickctx->current = outer;
  env->worker = saved;
}

int thr_parallel_run(vrnenv* env, vrnrundesc* desc, vrnrunbody body, int n, int det) {
  if (env == nullptr) return VRNERR_NO_ENVIRONMENT;
  const int kind = desc != nullptr ? desc->kind : 0;
  void* saved_object = nullptr;
  if (kind == 1 || kind == 2) {
    saved_object = env->run_objects[kind - 1];
    env->run_objects[kind - 1] = desc->object;
  }
  // Generic callbacks invoked by the body find the run through the context.
  vrncallbackcontext& ctx = env->cbctx;
  vrnenv* const saved_env = ctx.run_env;
  vrnlp* const saved_problem = ctx.run_problem;
  const int32_t saved_threads = ctx.thread_count;
  ctx.run_env = env;
  ctx.thread_count = n < 1 ? 1 : n;
  if (kind == 1) ctx.run_problem = static_cast<vrnlp*>(desc->object);
  env_run_depth_add(env, 1);
  mem_alloc_take_failures(env->allocator);
  env->run_flags = 0;
  int status = 0;
  if (n <= 1) {
    status = run_inline(env, desc, body);
  } else {
    vrnruntask task = {env, desc, body, 0};
    const vrnwaitpolicy wait = thr_wait_policy(env);
    status = thr_team_run_top(env->allocator, thr_run_task, &task, n, det ? 3 : 1, nullptr,
                              env->cpu, env->params->cpumask, &wait);
    if (status != 0) {
      err_report_status(env, &status);
      status = -status;
    } else {
      status = task.result;
    }
  }
  ctx.run_env = saved_env;
  ctx.run_problem = saved_problem;
  ctx.thread_count = saved_threads;
  env_run_depth_add(env, -1);
  if (env->scratch != nullptr) mem_cache_clear(env, env->scratch);
  if (mem_alloc_take_failures(env->allocator) != 0) env->run_flags |= 1;
  if (kind == 1 || kind == 2) env->run_objects[kind - 1] = saved_object;
  return status;
}
