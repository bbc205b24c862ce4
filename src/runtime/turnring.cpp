// The turn ring. The ring mutex guards the arrays; a worker that must wait
// records itself, suspends its counter and blocks on its own position's
// signal, never on the ring mutex. The worker passing the turn on sets the
// waiter's counter before it raises the signal, so the waiter wakes with its
// count already above the passer's.
#include "runtime/turnring.h"

#include <string.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/runframe.h"
#include "runtime/team.h"
#include "runtime/ticks.h"
#include "runtime/timer.h"

namespace {

constexpr int kTurnringNoMemory = 1001;
constexpr int kNoSyncPrimitive = 1809;
constexpr int kTurnringNoThreadPrimitive = 1234;

// The counter env charges now; NULL when it counts nothing.
detclock* env_counter(vrnenv* env) {
  detclock* c = env->tickctx != nullptr ? env->tickctx->current : nullptr;
  return c == &detclock_dummy ? nullptr : c;
}

uint64_t env_count_turnring(vrnenv* env) {
  const detclock* c = env_counter(env);
  return c != nullptr ? thr_count_load(c) : 0;
}

void env_charge(vrnenv* env, uint64_t units) {
  if (detclock* c = env_counter(env)) ticks_charge(c, units);
}

// Gives a waiting environment its count for the turn. On a team member the
// suspended counter is resumed through the pool (a new epoch for the
// deterministic lock); otherwise its counter is written directly, which is
// safe because its owner is blocked until the signal that follows.
void resume_waiter(vrnenv* env, uint64_t value) {
  if (env->worker != nullptr) {
    thr_clock_resume_env(env, value);
  } else if (detclock* c = env_counter(env)) {
    thr_count_store(c, value);
  }
}

void signals_destroy(vrnmutexcond* signal, int count) {
  for (int k = 0; k < count; ++k) thr_mutexcond_destroy_flagged(&signal[k]);
}

}  // namespace

int turn_ring_init(vrnenv* env, vrnturnring* ring, int n) {
  memset(static_cast<void*>(ring), 0, sizeof *ring);
  uint64_t bytes = 0;
  if (n <= 0 || !mem_size_add(&bytes, 4, sizeof(uint64_t), n, sizeof(uint64_t), n,
                              sizeof(vrnmutexcond), n, sizeof(vrnenv*), n))
    return kTurnringNoMemory;
  auto* block = static_cast<unsigned char*>(mem_malloc(env->allocator, bytes));
  if (block == nullptr) return kTurnringNoMemory;
  memset(block, 0, bytes);
  uint64_t offset = 0;
  ring->waiting_count = reinterpret_cast<uint64_t*>(block);
  mem_size_add(&offset, 1, sizeof(uint64_t), n);
  ring->last_count = reinterpret_cast<uint64_t*>(block + offset);
  mem_size_add(&offset, 1, sizeof(uint64_t), n);
  ring->signal = reinterpret_cast<vrnmutexcond*>(block + offset);
  mem_size_add(&offset, 1, sizeof(vrnmutexcond), n);
  ring->waiting_env = reinterpret_cast<vrnenv**>(block + offset);
  int status = 0;
  int ready = 0;
  while (ready < n && thr_mutexcond_init_flagged(&ring->signal[ready]) == 0) ++ready;
  if (ready < n) {
    // The record that failed undid its own parts; the others are undone here.
    status = kNoSyncPrimitive;
  } else if (pthread_mutex_init(&ring->mutex, nullptr) != 0) {
    status = kTurnringNoThreadPrimitive;
  }
  if (status != 0) {
    signals_destroy(ring->signal, ready);
    mem_free(env->allocator, block);
    memset(static_cast<void*>(ring), 0, sizeof *ring);
    return status;
  }
  ring->block = block;
  ring->root = env_root(env, nullptr);
  ring->n = n;
  thr_signal(&ring->signal[0]);
  env_charge(env, static_cast<uint64_t>(n));
  return 0;
}

int turn_ring_destroy(vrnenv* env, vrnturnring* ring) {
  if (ring->block == nullptr) return 0;
  const int n = ring->n;
  ring->root = nullptr;
  pthread_mutex_destroy(&ring->mutex);
  signals_destroy(ring->signal, n);
  mem_free(env->allocator, ring->block);
  memset(static_cast<void*>(ring), 0, sizeof *ring);
  env_charge(env, static_cast<uint64_t>(n));
  return 0;
}

void turn_ring_wait(vrnturnring* ring, int i, vrnenv* env) {
  const double start = timer_wall_now();
  pthread_mutex_lock(&ring->mutex);
  const uint64_t c = env_count_turnring(env);
  if (thr_take_signal(&ring->signal[i])) {
    // The turn arrived before this worker did.
    ring->waiting_count[i] = 0;
    const uint64_t before = ring->last_count[(i + ring->n - 1) % ring->n];
    if (detclock* counter = env_counter(env))
      thr_count_store(counter, (c > before ? c : before) + 1);
    pthread_mutex_unlock(&ring->mutex);
  } else {
    ring->waiting_env[i] = env;
    ring->waiting_count[i] = c;
    thr_clock_suspend_env(env);
    pthread_mutex_unlock(&ring->mutex);
    thr_wait_signal(&ring->signal[i]);
  }
  env->lock_wait_seconds += timer_wall_since(start);
}

void turn_ring_pass(vrnturnring* ring, int i, vrnenv* env) {
  const int j = (i + 1) % ring->n;
  const uint64_t b = env_count_turnring(env);
  pthread_mutex_lock(&ring->mutex);
  ring->last_count[i] = b;
  if (vrnenv* waiter = ring->waiting_env[j]) {
    const uint64_t w = ring->waiting_count[j];
    resume_waiter(waiter, (b > w ? b : w) + 1);
    ring->waiting_env[j] = nullptr;
  }
  thr_signal(&ring->signal[j]);
  pthread_mutex_unlock(&ring->mutex);
}
