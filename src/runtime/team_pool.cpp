// The thread pool shared by a top-level team and the teams nested in it:
// records owning operating-system threads are reused within one run; a new
// thread is created only while the pool is below its thread limit.
#include <string.h>

#include "runtime/blas_buffers.h"
#include "runtime/mem.h"
#include "runtime/team.h"

namespace {

void pool_unlink(vrnthreadpool* pool, vrnthreadrec* r) {
  if (r->prev) r->prev->next = r->next; else pool->idle_head = r->next;
  if (r->next) r->next->prev = r->prev; else pool->idle_tail = r->prev;
  r->prev = r->next = nullptr;
  --pool->idle_count;
}

vrnthreadrec* rec_new(vrnallocator* alloc, int processor, int index) {
  auto* r = static_cast<vrnthreadrec*>(mem_malloc_aligned(alloc, 128, sizeof(vrnthreadrec)));
  if (r == nullptr) return nullptr;
  memset(static_cast<void*>(r), 0, sizeof *r);
  r->alloc = alloc;
  r->processor = processor;
  r->index = index;
  if (thr_mutexcond_init_flagged(&r->wake) != 0 || thr_mutexcond_init_flagged(&r->ack) != 0) {
    thr_mutexcond_destroy_flagged(&r->wake);
    thr_mutexcond_destroy_flagged(&r->ack);
    mem_free(alloc, r);
    return nullptr;
  }
  return r;
}

void rec_free(vrnallocator* alloc, vrnthreadrec* r) {
  thr_mutexcond_destroy_flagged(&r->wake);
  thr_mutexcond_destroy_flagged(&r->ack);
  if (!r->owns_thread) ticks_clock_free(alloc, &r->clock);
  mem_free(alloc, r);
}

}  // namespace

void thr_count_set_external(vrnthreadpool* pool, detclock* c, uint64_t value, int shift) {
  pthread_mutex_lock(&pool->mutex);
  // The owner reads its shift while charging; write it only when it changes.
  if (c->shift != shift) c->shift = shift;
  thr_count_store(c, value);
  std::atomic_ref<uint64_t>(pool->epoch).fetch_add(1, std::memory_order_release);
  pthread_mutex_unlock(&pool->mutex);
}

void thr_hand_job(vrnthreadrec* r, vrnjobfn fn, void* arg, int ack, vrnworker* member) {
  pthread_mutex_lock(&r->wake.mutex);
  r->job_fn = fn;
  r->job_arg = arg;
  r->job_ack = ack;
  r->job_member = member;
  pthread_mutex_unlock(&r->wake.mutex);
  thr_signal(&r->wake);
}

void* thr_thread_start(void* arg) {
  auto* r = static_cast<vrnthreadrec*>(arg);
  r->clock = ticks_clock_new(r->alloc, nullptr);
  if (r->clock == nullptr) {
    r->start_error = VRNERR_NO_MEMORY;
  } else {
    r->clock->count = kTickCountUnbounded;
  }
  const bool ok = r->start_error == 0;
  thr_signal(&r->ack);
  if (ok) {
    thr_worker_loop(r);
    blas_thread_release_if_used();
    ticks_clock_free(r->alloc, &r->clock);
  }
  return nullptr;
}

int thr_pool_get_thread(vrnallocator* alloc, vrnthreadpool* pool, const pthread_t* caller,
                        vrnthreadrec** out, int processor, int index) {
  *out = nullptr;
  pthread_mutex_lock(&pool->mutex);
  if (caller != nullptr) {
    vrnthreadrec* r = pool->idle_tail;
    if (r != nullptr && !r->owns_thread) {
      pool_unlink(pool, r);
      pthread_mutex_unlock(&pool->mutex);
    } else {
      pthread_mutex_unlock(&pool->mutex);
      r = rec_new(alloc, processor, index);
      if (r == nullptr) return VRNERR_NO_MEMORY;
      r->clock = ticks_clock_new(alloc, nullptr);
      if (r->clock == nullptr) {
        rec_free(alloc, r);
        return VRNERR_NO_MEMORY;
      }
    }
    r->tid = *caller;
    r->clock->count = kTickCountUnbounded;
    r->clock->shift = 0;
    *out = r;
    return 0;
  }
  vrnthreadrec* r = pool->idle_head;
  if (r != nullptr && r->owns_thread) {
    pool_unlink(pool, r);
    pthread_mutex_unlock(&pool->mutex);
    *out = r;
    return 0;
  }
  if (pool->threads_created >= pool->thread_limit) {
    pthread_mutex_unlock(&pool->mutex);
    return kThrNoIdle;
  }
  ++pool->threads_created;
  pthread_mutex_unlock(&pool->mutex);
  int status = 0;
  r = rec_new(alloc, processor, index);
  vrnthreadrec** all = nullptr;
  if (r != nullptr) {
    const size_t bytes = sizeof(vrnthreadrec*) * (pool->all_count + 1);
    all = static_cast<vrnthreadrec**>(pool->all == nullptr ? mem_malloc(alloc, bytes)
                                                           : mem_realloc(alloc, pool->all, bytes));
  }
  if (r == nullptr || all == nullptr) {
    if (r != nullptr) rec_free(alloc, r);
    status = VRNERR_NO_MEMORY;
  } else {
    pool->all = all;
    r->owns_thread = 1;
    status = thr_create(&r->tid, thr_thread_start, r);
    if (status == 0) {
      thr_wait_signal(&r->ack);
      if (r->start_error != 0) {
        thr_join(r->tid);
        status = r->start_error;
      }
    }
    if (status != 0) {
      rec_free(alloc, r);
    } else {
      pool->all[pool->all_count++] = r;
    }
  }
  if (status != 0) {
    pthread_mutex_lock(&pool->mutex);
    --pool->threads_created;
    pthread_mutex_unlock(&pool->mutex);
    return status;
  }
  *out = r;
  return 0;
}

void thr_pool_put_thread(vrnthreadpool* pool, vrnthreadrec* r) {
  thr_clear_signal(&r->wake);
  thr_clear_signal(&r->ack);
  pthread_mutex_lock(&pool->mutex);
  if (r->owns_thread) {
    r->prev = nullptr;
    r->next = pool->idle_head;
    if (pool->idle_head) pool->idle_head->prev = r; else pool->idle_tail = r;
    pool->idle_head = r;
  } else {
    r->tid = pthread_t{};
    r->next = nullptr;
    r->prev = pool->idle_tail;
    if (pool->idle_tail) pool->idle_tail->next = r; else pool->idle_head = r;
    pool->idle_tail = r;
  }
  ++pool->idle_count;
  pthread_mutex_unlock(&pool->mutex);
}

void thr_pool_end_threads(vrnallocator* alloc, vrnthreadpool* pool) {
  // An empty job with the acknowledge flag ends a thread's loop.
  for (int i = 0; i < pool->all_count; ++i) {
    vrnthreadrec* r = pool->all[i];
    thr_hand_job(r, nullptr, nullptr, 1, nullptr);
    thr_wait_signal(&r->ack);
    thr_join(r->tid);
  }
  while (pool->idle_head != nullptr) {
    vrnthreadrec* r = pool->idle_head;
    pool_unlink(pool, r);
    rec_free(alloc, r);
  }
  mem_free_null(alloc, &pool->all);
  pool->all_count = 0;
}
