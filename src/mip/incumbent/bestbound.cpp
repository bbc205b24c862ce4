// The best objective bound of a search: the own queue's bound, one slot per
// worker thread (main record only) and, in a worker's record, the best bound
// of everything outside it, so that each thread reads the global bound
// without a lock:
//   best = min(bound, per_thread[0..nthreads-1], outside).
#include <math.h>

#include "mip/incumbent/incumbent.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

double bestbound_slots_min(const vrnbestbound* b, double v, int32_t skip) {
  for (int32_t i = 0; i < b->nthreads; ++i) {
    if (i != skip) v = fmin(v, b->per_thread[i]);
  }
  return v;
}

}  // namespace

vrnbestbound* bestbound_create(vrnenv* env, int* status) {
  auto* b = static_cast<vrnbestbound*>(mem_malloc(env->allocator, sizeof(vrnbestbound)));
  if (b == nullptr) {
    if (status != nullptr) *status = 1001;
    return nullptr;
  }
  *b = vrnbestbound{0, kIncNoBound, kIncNone, nullptr};
  if (status != nullptr) *status = 0;
  return b;
}

vrnbestbound* bestbound_clone(vrnenv* env, const vrnbestbound* main, int* status) {
  vrnbestbound* b = bestbound_create(env, status);
  if (b != nullptr) b->outside = bestbound_get(main);
  return b;
}

int bestbound_set_threads(vrnenv* env, vrnbestbound* b, int32_t n) {
  if (b == nullptr) return 1004;
  if (b->nthreads <= 1 && n <= 1) return 0;
  double* slots = nullptr;
  if (n >= 1) {
    slots = static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * n));
    if (slots == nullptr) return 1001;
  }
  if (b->nthreads > 0) {
    b->bound = fmin(bestbound_slots_min(b, b->bound, -1), b->outside);
    mem_free_null(env->allocator, &b->per_thread);
    b->nthreads = 0;
  }
  if (n >= 1) {
    for (int32_t i = 0; i < n; ++i) slots[i] = b->bound;
    b->per_thread = slots;
    b->nthreads = n;
  }
  return 0;
}

void bestbound_free(vrnenv* env, vrnbestbound** b) {
  if (b == nullptr || *b == nullptr) return;
  mem_free_null(env->allocator, &(*b)->per_thread);
  mem_free_null(env->allocator, b);
}

double bestbound_get(const vrnbestbound* b) {
  if (b == nullptr) return kIncNoBound;
  return fmin(bestbound_slots_min(b, b->bound, -1), b->outside);
}

double bestbound_local(const vrnbestbound* b) {
  if (b == nullptr) return kIncNoBound;
  return bestbound_slots_min(b, b->bound, -1);
}

double bestbound_set(vrnbestbound* b, double value) {
  if (b != nullptr) b->bound = value;
  return value;
}

double bestbound_set_outside(vrnbestbound* b, double value) {
  if (b != nullptr) b->outside = value;
  return value;
}

void bestbound_set_thread(vrnbestbound* b, int32_t i, double value) {
  if (b != nullptr && b->per_thread != nullptr && i >= 0 && i < b->nthreads) {
    b->per_thread[i] = value;
  }
}

void bestbound_sync(vrnbestbound* main, vrnbestbound* worker, int32_t i) {
  if (main == nullptr || worker == nullptr || main == worker) return;
  const double c = bestbound_local(worker);
  bestbound_set_thread(main, i, c);
  worker->outside = bestbound_slots_min(main, main->bound, i);
}
