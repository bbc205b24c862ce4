// Mutex-with-condition records and their signal bit, and raw read-write locks.
#include "runtime/thread.h"

int thr_mutexcond_init_flagged(vrnmutexcond* mc) {
  mc->flags = 0;
  if (pthread_mutex_init(&mc->mutex, nullptr) != 0) return VRNERR_SYNC_CREATE;
  mc->flags |= VRN_MC_MUTEX;
  if (pthread_cond_init(&mc->cond, nullptr) != 0) return VRNERR_SYNC_CREATE;
  mc->flags |= VRN_MC_COND;
  return 0;
}

void thr_mutexcond_destroy_flagged(vrnmutexcond* mc) {
  if (mc->flags & VRN_MC_COND) pthread_cond_destroy(&mc->cond);
  if (mc->flags & VRN_MC_MUTEX) pthread_mutex_destroy(&mc->mutex);
  mc->flags = 0;
}

int thr_mutexcond_init(pthread_mutex_t* mutex, pthread_cond_t* cond) {
  if (pthread_mutex_init(mutex, nullptr) != 0) return VRNERR_SYNC_CREATE;
  if (pthread_cond_init(cond, nullptr) != 0) {
    pthread_mutex_destroy(mutex);
    return VRNERR_SYNC_CREATE;
  }
  return 0;
}

void thr_mutexcond_destroy(pthread_mutex_t* mutex, pthread_cond_t* cond) {
  pthread_cond_destroy(cond);
  pthread_mutex_destroy(mutex);
}

void thr_signal(vrnmutexcond* mc) {
  pthread_mutex_lock(&mc->mutex);
  mc->flags |= VRN_MC_SIGNAL;
  pthread_cond_signal(&mc->cond);
  pthread_mutex_unlock(&mc->mutex);
}

void thr_wait_signal(vrnmutexcond* mc) {
  pthread_mutex_lock(&mc->mutex);
  while (!(mc->flags & VRN_MC_SIGNAL)) pthread_cond_wait(&mc->cond, &mc->mutex);
  mc->flags &= ~VRN_MC_SIGNAL;
  pthread_mutex_unlock(&mc->mutex);
}

int thr_take_signal(vrnmutexcond* mc) {
  pthread_mutex_lock(&mc->mutex);
  const int was_set = (mc->flags & VRN_MC_SIGNAL) != 0;
  mc->flags &= ~VRN_MC_SIGNAL;
  pthread_mutex_unlock(&mc->mutex);
  return was_set;
}

void thr_clear_signal(vrnmutexcond* mc) {
  pthread_mutex_lock(&mc->mutex);
  mc->flags &= ~VRN_MC_SIGNAL;
  pthread_mutex_unlock(&mc->mutex);
}

int thr_rwlock_raw_init(pthread_rwlock_t* lock) {
  return pthread_rwlock_init(lock, nullptr) == 0 ? 0 : VRNERR_SYNC_CREATE;
}
