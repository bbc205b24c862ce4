// Thread primitives of the threads package: thread creation, the
// mutex-with-condition record every wait of the package is built from, the
// CPU-mask parser and the package banner.
#pragma once

#include <pthread.h>
#include <stdio.h>

#include "varno.h"

struct vrncpuconfig;

// A mutex, a condition and a flag word. Flag bits record which of the two were
// initialised (so that destruction undoes exactly that) and carry the signal.
struct vrnmutexcond {
  pthread_mutex_t mutex;
  pthread_cond_t cond;
  int flags;
};
enum : int {
  VRN_MC_MUTEX = 1,   // mutex initialised
  VRN_MC_COND = 2,    // condition initialised
  VRN_MC_SIGNAL = 4,  // the signal the waiter waits for
};

// Creates a system-scope thread running start(arg): 0, the error of
// pthread_attr_init, or 1234 when the thread cannot be created.
int thr_create(pthread_t* id, void* (*start)(void*), void* arg);
int thr_join(pthread_t id);
pthread_t thr_self(void);

// 0, or 1809 when the mutex or the condition cannot be created; the flags
// record which were, and destroy_flagged undoes exactly those.
int thr_mutexcond_init_flagged(vrnmutexcond* mc);
void thr_mutexcond_destroy_flagged(vrnmutexcond* mc);
// The same for a mutex and a condition without a flag word; on 1809 nothing
// is left initialised.
int thr_mutexcond_init(pthread_mutex_t* mutex, pthread_cond_t* cond);
void thr_mutexcond_destroy(pthread_mutex_t* mutex, pthread_cond_t* cond);

// The signal bit, always under the record's mutex.
void thr_signal(vrnmutexcond* mc);       // set it and wake the waiter
void thr_wait_signal(vrnmutexcond* mc);  // wait until set, then clear it
int thr_take_signal(vrnmutexcond* mc);   // 1 and cleared when it was set, else 0
void thr_clear_signal(vrnmutexcond* mc);

// 0, or 1809 when the lock cannot be created.
int thr_rwlock_raw_init(pthread_rwlock_t* lock);

// CPU masks. "auto" and "off" (a leading "au" or "o") bind nothing; any other
// text is hexadecimal, bit k selecting processor k, other characters skipped.
int thr_cpumask_is_auto(const char* mask);
// Collects at most `want` selected processors below ncpus, in increasing
// order, into out; returns how many.
int thr_cpumask_parse(const char* mask, int ncpus, int want, int* out);
// Processor of each of n team members into procs[0..n): -1 for "auto" and
// "off"; otherwise the selected processors in turn. 0, or 3700 when the mask
// selects no usable processor.
int thr_cpumask_assign(const vrncpuconfig* cfg, const char* mask, int n, int* procs);

// Binding of a body that runs on the calling thread alone.
struct vrncpubinding {
  int processor;
};
// 0 with no handle for "auto" and "off"; else a handle naming the first
// selected processor; 3700 (no handle) when none is usable; 1001.
int thr_cpumask_check(vrnallocator* alloc, const vrncpuconfig* cfg, const char* mask,
                      vrncpubinding** handle);
int thr_cpumask_release(vrnallocator* alloc, vrncpubinding** handle);
// Setting the mask is not supported: 1811 for every text.
int thr_cpumask_validate(const char* mask);

// The banner describing the package's fixed configuration.
void thr_print_config(FILE* out);

// Spin lock on an int word, for callers.
extern "C" {
VRNAPI int VRNEgeneric_lock(int* word);
VRNAPI void VRNEgeneric_unlock(int* word);
}
