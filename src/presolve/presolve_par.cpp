// Batches of parallel tasks of the MIP presolve passes: task slots handed out
// with their own tick clocks and limit records, so that each task charges
// and checks limits without touching the others'.
#include "presolve/presolve_internal.h"

int32_t presolve_par_begin(vrnenv* env, vrnpspar* par, void (*routine)(void*), void* first,
                           size_t stride, int32_t wanted) {
  const int32_t n = wanted < par->n_threads ? wanted : par->n_threads;
  ++par->busy;
  const detclock* counter = presolve_ticks(env);
  for (int32_t i = 0; i < n; ++i) {
    par->slots[i].routine = routine;
    par->slots[i].arg = static_cast<char*>(first) + static_cast<size_t>(i) * stride;
    if (par->clocks != nullptr && par->clocks[i] != nullptr) {
      par->clocks[i]->count = counter->count;
      par->clocks[i]->shift = counter->shift;
    }
    if (par->tasks != nullptr && env->limit_top != nullptr) par->tasks[i] = *env->limit_top;
  }
  par->n_tasks = n > 0 ? n : 0;
  return par->n_tasks;
}

void presolve_par_end(vrnenv* env, vrnpspar* par) {
  (void)env;
  par->n_tasks = 0;
  --par->busy;
}
