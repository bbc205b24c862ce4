// Read-write locks that guard search data shared between the threads of a
// parallel run. Every acquisition tries first; only when the lock is busy is
// the wait timed on the wall clock and added to the waiting environment's
// lock-wait seconds, so that the run can report how long its threads stood
// still. A state word lets destruction run safely on a lock whose
// initialisation failed or that was destroyed already.
#pragma once

#include <pthread.h>
#include <stdint.h>

struct vrnenv;

constexpr uint64_t kRwlockInitialising = 0xdeadbeef;
constexpr uint64_t kRwlockReady = 0xcafebabe;
constexpr uint64_t kRwlockDestroyed = 0xfee1dead;

struct vrnrwlock {
  pthread_rwlock_t lock;  // valid while state is kRwlockReady
  vrnenv* owner;          // root of the creating environment's parent chain
  uint64_t state;         // kRwlockInitialising, kRwlockReady or kRwlockDestroyed
};

// 0, or 1809 when the pthread lock cannot be created (the state then stays
// kRwlockInitialising and no owner is recorded).
int thr_rwlock_init(vrnenv* env, vrnrwlock* lock);
// Destroys the pthread lock only when ready; the state becomes
// kRwlockDestroyed in every case, so a second call is harmless.
void thr_rwlock_destroy(vrnrwlock* lock);

// Timed acquisition on behalf of env: a try, then, when the lock is busy, a
// blocking wait whose wall-clock seconds are added to env's lock-wait
// seconds. 0 once the lock is held; 1809 when pthread refuses it (too many
// readers, or the thread holds it for writing already), the lock is then
// not held. The raw forms serve locks that are not a vrnrwlock.
int thr_rwlock_read_raw(vrnenv* env, pthread_rwlock_t* lock);
int thr_rwlock_write_raw(vrnenv* env, pthread_rwlock_t* lock);
int thr_rwlock_read(vrnenv* env, vrnrwlock* lock);
int thr_rwlock_write(vrnenv* env, vrnrwlock* lock);
void thr_rwlock_unlock(vrnrwlock* lock);

// Seconds env's threads waited for contended locks since the last reset.
double env_lock_wait_seconds(const vrnenv* env);
void env_lock_wait_reset(vrnenv* env);
