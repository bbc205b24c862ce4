// Thread creation for the package's worker threads.
#include "runtime/thread.h"

int thr_create(pthread_t* id, void* (*start)(void*), void* arg) {
  pthread_attr_t attr;
  if (const int rc = pthread_attr_init(&attr); rc != 0) return rc;
  int status = 0;
  if (pthread_attr_setscope(&attr, PTHREAD_SCOPE_SYSTEM) != 0 ||
      pthread_create(id, &attr, start, arg) != 0)
    status = VRNERR_THREAD_FAILED;
  pthread_attr_destroy(&attr);
  return status;
}

int thr_join(pthread_t id) { return pthread_join(id, nullptr); }

pthread_t thr_self(void) { return pthread_self(); }
