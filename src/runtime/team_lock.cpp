// The deterministic lock of a team, team abort and counter suspension.
//
// In a deterministic team member i with raw count c may take the lock only
// when every member j < i has count > c and every member j > i has count >= c,
// and only at a count above the last release. The order of grants is thus a
// function of (count, index) alone, whatever the operating system's schedule.
#include <sched.h>
#include <time.h>

#include <atomic>

#include "runtime/team.h"

namespace {

int flag_load(const int& f) {
  return std::atomic_ref<int>(const_cast<int&>(f)).load(std::memory_order_acquire);
}

uint64_t epoch_load(vrnthreadpool* p) {
  return std::atomic_ref<uint64_t>(p->epoch).load(std::memory_order_acquire);
}
int64_t suspended_load(vrnthreadpool* p) {
  return std::atomic_ref<int64_t>(p->suspended).load(std::memory_order_acquire);
}

// Queue ordered by (count, index); caller holds member_mutex.
void queue_insert(vrnteam* t, vrnworker* m, uint64_t c) {
  vrnworker** at = &t->queue_head;
  while (*at != nullptr) {
    const uint64_t ac = thr_count_load((*at)->clock);
    if (ac > c || (ac == c && (*at)->index > m->index)) break;
    at = &(*at)->queue_next;
  }
  m->queue_next = *at;
  *at = m;
  m->queued = 1;
  ++t->queue_count;
}

void queue_remove(vrnteam* t, vrnworker* m) {
  for (vrnworker** at = &t->queue_head; *at != nullptr; at = &(*at)->queue_next) {
    if (*at == m) {
      *at = m->queue_next;
      m->queue_next = nullptr;
      m->queued = 0;
      --t->queue_count;
      return;
    }
  }
}

void wake_head_locked(vrnteam* t) {
  if (t->queue_head != nullptr) thr_signal(&t->queue_head->wait);
}

void leave_queue(vrnteam* t, vrnworker* m) {
  pthread_mutex_lock(&t->member_mutex);
  if (m->queued) queue_remove(t, m);
  wake_head_locked(t);
  pthread_mutex_unlock(&t->member_mutex);
}

}  // namespace

// Wakes the first blocked member so that it re-reads the counts it waits for.
void thr_team_wake_waiters(vrnteam* t) {
  pthread_mutex_lock(&t->member_mutex);
  wake_head_locked(t);
  pthread_mutex_unlock(&t->member_mutex);
}

int thr_abort_chain(const vrnworker* member) {
  if (member == nullptr) return 0;
  for (const vrnteam* t = member->team; t != nullptr; t = t->parent)
    if (flag_load(t->abort)) return 1;
  return 0;
}

int thr_det_acquire(vrnworker* m, vrnteam* t) {
  if (thr_abort_chain(m) && t != m->team) return kThrAborted;
  if (!(t->flags & VRN_TEAM_DET)) {
    pthread_mutex_lock(&t->det_mutex);
    thr_holder_store(t, m);
    if (t != m->team && thr_abort_chain(m)) {
      thr_holder_store(t, nullptr);
      pthread_mutex_unlock(&t->det_mutex);
      return kThrAborted;
    }
    return 0;
  }
  vrnthreadpool* pool = t->pool;
  const vrnwaitpolicy& wp = t->wait;
  const int n = t->size;
  int own_pos = 0;
  for (int k = 0; k < n; ++k)
    if (t->members[k] == m) own_pos = k;
  for (;;) {
    const uint64_t c = thr_count_load(m->clock);
    const uint64_t epoch = epoch_load(pool);
    const int start = (wp.mode & 4) ? own_pos : 0;
    for (int s = 0; s < n; ++s) {
      vrnworker* j = t->members[(start + s) % n];
      if (j == nullptr || j == m) continue;
      const uint64_t target = j->index < m->index ? c + 1 : c;
      int spins = 0;
      for (;;) {
        const uint64_t jc = thr_count_load(j->clock);
        if (jc >= target) break;
        const uint64_t gap = target - jc;
        if ((wp.mode & 1) && gap > wp.block_gap) {
          pthread_mutex_lock(&t->member_mutex);
          if (!m->queued) queue_insert(t, m, c);
          wake_head_locked(t);
          pthread_mutex_unlock(&t->member_mutex);
          thr_wait_signal(&m->wait);
          if (thr_abort_chain(m)) {
            leave_queue(t, m);
            return kThrAborted;
          }
        } else if ((wp.mode & 2) && gap > wp.sleep_gap) {
          const timespec us = {0, 1000};
          nanosleep(&us, nullptr);
          if (thr_abort_chain(m)) {
            leave_queue(t, m);
            return kThrAborted;
          }
        } else {
          thr_cpu_pause();
          if (++spins == 100) {
            // On a machine with fewer processors than members the member we
            // wait for may need this processor to make progress.
            spins = 0;
            sched_yield();
            if (thr_abort_chain(m)) {
              leave_queue(t, m);
              return kThrAborted;
            }
          }
        }
      }
    }
    if (m->queued) leave_queue(t, m);
    // Orders the counts just read before the epoch and the suspended count, so
    // that a counter seen at all-ones from a member going idle is seen
    // together with that member's entry in the suspended count.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (epoch_load(pool) != epoch || suspended_load(pool) > 0) continue;
    if (pthread_mutex_trylock(&t->det_mutex) == 0) {
      if (t->last_release < c) {
        thr_holder_store(t, m);
        thr_count_store(m->clock, c + 1);
        return 0;
      }
      thr_count_store(m->clock, t->last_release);
      pthread_mutex_unlock(&t->det_mutex);
    }
    thr_count_store(m->clock, thr_count_load(m->clock) + 1);
  }
}

void thr_det_release(vrnworker* m, vrnteam* t) {
  const uint64_t c = thr_count_load(m->clock);
  if (m->leading) m->release_target = c + 1;
  thr_holder_store(t, nullptr);
  if (t->flags & VRN_TEAM_DET) t->last_release = c;
  pthread_mutex_unlock(&t->det_mutex);
  thr_count_store(m->clock, c + 1);
  if (t->flags & VRN_TEAM_DET) thr_team_wake_waiters(t);
}

void thr_det_begin_idle(vrnthreadpool* pool) {
  std::atomic_ref<int64_t>(pool->suspended).fetch_add(1, std::memory_order_seq_cst);
}

// The counter reads all-ones before the mutex is unlocked, so a member that
// scans in between passes this one while the mutex is still held. Had it gone
// on to try the mutex, whether it failed (and stepped its count) or found the
// lock released at this member's real count would depend on the schedule. The
// member therefore counts as suspended in the pool for the whole release
// (from thr_det_begin_idle on): scanners that see the all-ones counter also
// see the suspended count and scan again, and try the mutex only once it is
// free and the last release count is the real one. Waiters are woken inside
// the window as well.
void thr_det_release_idle(vrnworker* m, vrnteam* t, int held) {
  vrnthreadpool* pool = t->pool;
  const uint64_t c = thr_count_load(m->clock);
  if (held) {
    thr_holder_store(t, nullptr);
    if (t->flags & VRN_TEAM_DET) t->last_release = c;
  }
  std::atomic_ref<uint64_t>(m->clock->count).store(kTickCountUnbounded, std::memory_order_release);
  if (held) pthread_mutex_unlock(&t->det_mutex);
  thr_team_wake_waiters(t);
  // Last touch of the team: the member that completes the team waits for the
  // suspended count to drop before the team can be destroyed.
  std::atomic_ref<int64_t>(pool->suspended).fetch_sub(1, std::memory_order_seq_cst);
}

void thr_wait_no_suspended(vrnthreadpool* pool) {
  while (suspended_load(pool) > 0) thr_cpu_pause();
}

uint64_t thr_worker_suspend_clock(vrnworker* m) {
  const uint64_t c = thr_count_load(m->clock);
  m->saved_count = c;
  m->flags |= VRN_WORKER_SUSPENDED;
  thr_count_store(m->clock, kTickCountUnbounded);
  thr_team_wake_waiters(m->team);
  return c;
}

void thr_worker_resume_clock(vrnworker* m, uint64_t value) {
  vrnthreadpool* pool = m->team->pool;
  pthread_mutex_lock(&pool->mutex);
  thr_count_store(m->clock, value);
  m->flags &= ~VRN_WORKER_SUSPENDED;
  std::atomic_ref<uint64_t>(pool->epoch).fetch_add(1, std::memory_order_release);
  pthread_mutex_unlock(&pool->mutex);
}

uint64_t thr_det_min_member(vrnworker* m, vrnteam* t, int* index) {
  vrnthreadpool* pool = t->pool;
  int own_pos = 0;
  for (int k = 0; k < t->size; ++k)
    if (t->members[k] == m) own_pos = k;
  for (;;) {
    const uint64_t epoch = epoch_load(pool);
    uint64_t best = kTickCountUnbounded;
    int best_index = -1;
    for (int k = 0; k < t->size; ++k) {
      const vrnworker* j = t->members[k];
      if (j == nullptr) continue;
      const uint64_t jc = thr_count_load(j->clock);
      if (best_index < 0 || jc < best || (jc == best && k >= own_pos)) {
        best = jc;
        best_index = j->index;
      }
    }
    if (epoch_load(pool) == epoch && suspended_load(pool) == 0) {
      if (index != nullptr) *index = best_index;
      return best;
    }
  }
}

// Flags each team as aborted by m and wakes its members, which then find the
// flag and leave with 9034.
static void mark_teams_aborted(vrnworker* m, vrnteam* const* teams, int count) {
  for (int k = 0; k < count; ++k) {
    vrnteam* t = teams[k];
    t->abort_requester = m;
    std::atomic_ref<int>(t->abort).store(1, std::memory_order_release);
    for (int i = 0; i < t->size; ++i)
      if (t->members[i] != nullptr) thr_signal(&t->members[i]->wait);
  }
}

int thr_team_abort(vrnworker* m, vrnteam* const* teams, int count, void (*callback)(vrnworker*)) {
  m->leading = 1;
  const int rc = thr_det_acquire(m, m->team);
  mark_teams_aborted(m, teams, count);
  if (rc == 0) thr_det_release(m, m->team);
  if (callback != nullptr) callback(m);
  for (int k = 0; k < count; ++k) {
    vrnteam* t = teams[k];
    // The abort-done signal may be left over from an earlier end of the team:
    // the busy count decides.
    for (;;) {
      pthread_mutex_lock(&t->done_mutex);
      const int busy = t->busy;
      pthread_mutex_unlock(&t->done_mutex);
      if (busy == 0) break;
      thr_wait_signal(&t->abort_done);
    }
    thr_signal(&t->done);
  }
  m->leading = 0;
  m->release_target = 0;
  return 0;
}

int thr_team_abort_parent(vrnworker* m, vrnteam* const* teams, int count,
                          void (*callback)(vrnworker*)) {
  if (m == nullptr || m->team == nullptr || m->team->parent == nullptr) return kThrNoParent;
  vrnteam* parent = m->team->parent;
  pthread_mutex_lock(&parent->det_mutex);
  mark_teams_aborted(m, teams, count);
  pthread_mutex_unlock(&parent->det_mutex);
  if (callback != nullptr) callback(m);
  return 0;
}
