// Life of the shared read-write lock and its timed acquisition. The wait is
// charged to the environment of the thread that waited; each thread of a
// parallel run works in its own environment, so the sum needs no lock.
#include <errno.h>

#include "runtime/env.h"
#include "runtime/rwlock.h"
#include "runtime/thread.h"
#include "runtime/timer.h"

namespace {

constexpr int kStatusThreadPrimitive = 1809;

int acquire(vrnenv* env, pthread_rwlock_t* lock, int (*try_fn)(pthread_rwlock_t*),
            int (*wait_fn)(pthread_rwlock_t*)) {
  const int tried = try_fn(lock);
  if (tried == 0) return 0;
  if (tried != EBUSY) return kStatusThreadPrimitive;
  const double start = timer_wall_now();
  // A refused blocking call returns at once: there was no wait to charge.
  if (wait_fn(lock) != 0) return kStatusThreadPrimitive;
  env->lock_wait_seconds += timer_wall_since(start);
  return 0;
}

}  // namespace

int thr_rwlock_init(vrnenv* env, vrnrwlock* lock) {
  lock->state = kRwlockInitialising;
  if (const int rc = thr_rwlock_raw_init(&lock->lock); rc != 0) return rc;
  lock->owner = env_root(env, nullptr);
  lock->state = kRwlockReady;
  return 0;
}

void thr_rwlock_destroy(vrnrwlock* lock) {
  if (lock->state == kRwlockReady) pthread_rwlock_destroy(&lock->lock);
  lock->state = kRwlockDestroyed;
}

int thr_rwlock_read_raw(vrnenv* env, pthread_rwlock_t* lock) {
  return acquire(env, lock, pthread_rwlock_tryrdlock, pthread_rwlock_rdlock);
}

int thr_rwlock_write_raw(vrnenv* env, pthread_rwlock_t* lock) {
  return acquire(env, lock, pthread_rwlock_trywrlock, pthread_rwlock_wrlock);
}

int thr_rwlock_read(vrnenv* env, vrnrwlock* lock) { return thr_rwlock_read_raw(env, &lock->lock); }

int thr_rwlock_write(vrnenv* env, vrnrwlock* lock) {
  return thr_rwlock_write_raw(env, &lock->lock);
}

void thr_rwlock_unlock(vrnrwlock* lock) { pthread_rwlock_unlock(&lock->lock); }

double env_lock_wait_seconds(const vrnenv* env) { return env->lock_wait_seconds; }

void env_lock_wait_reset(vrnenv* env) { env->lock_wait_seconds = 0.0; }
