// The worker loop and the team operations that hand jobs to members: posting
// to one idle member, a claimed run of several members with the caller, and
// nested teams (forked, joined).
#include <string.h>

#include "runtime/mem.h"
#include "runtime/team.h"

namespace {

int member_mode_bits(const vrnteam* t) {
  return (t->flags & VRN_TEAM_DET) ? VRN_WORKER_DET : VRN_WORKER_OPP;
}

// A team job has ended on member m: it goes idle; the last busy member
// completes the team.
void job_end(vrnworker* m) {
  vrnteam* t = m->team;
  const int held = thr_det_acquire(m, t) == 0;
  // Suspended before the busy count drops: once it has, the last member may
  // complete the team, and it must still wait for this member's release.
  thr_det_begin_idle(t->pool);
  const uint64_t c = thr_count_load(m->clock);
  pthread_mutex_lock(&t->done_mutex);
  if (c != kTickCountUnbounded && c > t->largest) t->largest = c;
  m->flags &= ~(VRN_WORKER_DET | VRN_WORKER_OPP);
  m->charged = m->clock;
  if (t->busy > 1) {
    --t->busy;
    thr_idle_add_ordered(t, m);
    pthread_mutex_unlock(&t->done_mutex);
    thr_det_release_idle(m, t, held);
    return;
  }
  pthread_mutex_unlock(&t->done_mutex);
  thr_det_release_idle(m, t, held);
  // Members that went idle before this one may still be inside their release;
  // the team must outlive it.
  thr_wait_no_suspended(t->pool);
  pthread_mutex_lock(&t->done_mutex);
  t->busy = 0;
  thr_idle_add_ordered(t, m);
  vrnworker* master = t->master;
  if (master != nullptr) {
    if (t->parent != nullptr) {
      const uint64_t top = t->largest > t->master_count ? t->largest : t->master_count;
      thr_count_set_external(t->pool, master->clock, top + 1, master->clock->shift);
    }
    if (t->parent == nullptr || (t->flags & VRN_TEAM_CALLER_JOINS))
      thr_hand_job(t->members[0]->thread, nullptr, nullptr, 1, nullptr);
  } else {
    t->finished = 1;
  }
  const int aborting = std::atomic_ref<int>(t->abort).load(std::memory_order_acquire);
  // Signalled under done_mutex: an aborter that finds the busy count at 0 may
  // let the team be destroyed at once, and the destroyer passes through
  // done_mutex first, so this member has left the team by then.
  thr_signal(&t->abort_done);
  if (!aborting) thr_signal(&t->done);
  pthread_mutex_unlock(&t->done_mutex);
}

// Takes the team's deterministic lock unless m holds it already; *took says
// whether it must be released.
int lock_unless_held(vrnworker* m, vrnteam* t, int* took) {
  *took = 0;
  if (thr_holder_load(t) == m) return 0;
  const int rc = thr_det_acquire(m, t);
  if (rc == 0) *took = 1;
  return rc;
}

}  // namespace

void thr_worker_loop(vrnthreadrec* r) {
  for (;;) {
    thr_wait_signal(&r->wake);
    pthread_mutex_lock(&r->wake.mutex);
    const vrnjobfn fn = r->job_fn;
    void* const arg = r->job_arg;
    const int ack = r->job_ack;
    vrnworker* const member = r->job_member;
    pthread_mutex_unlock(&r->wake.mutex);
    const bool leave = fn == nullptr && arg == nullptr;
    if (!leave) fn(member, arg);
    if (ack) {
      thr_signal(&r->ack);
    } else if (member != nullptr) {
      job_end(member);
    }
    if (leave) return;
  }
}

int thr_team_run_top(vrnallocator* alloc, vrnjobfn fn, void* arg, int n, int flags, void* user,
                     const vrncpuconfig* cfg, const char* cpumask, const vrnwaitpolicy* wait) {
  if (n <= 0) return kThrNoIdle;
  auto* team = static_cast<vrnteam*>(mem_calloc(alloc, 1, sizeof(vrnteam)));
  if (team == nullptr) return VRNERR_NO_MEMORY;
  const int status =
      thr_team_init(alloc, team, nullptr, cfg, cpumask, 1, n, flags, 0, user, wait, nullptr);
  if (status != 0) {
    mem_free(alloc, team);
    return status;
  }
  vrnworker* m0 = team->members[0];
  team->master = m0;
  team->busy = 1;
  m0->clock->shift = team->shift;
  thr_count_store(m0->clock, 0);
  m0->flags |= member_mode_bits(team);
  thr_hand_job(m0->thread, fn, arg, 0, m0);
  thr_worker_loop(m0->thread);
  thr_wait_signal(&team->done);
  thr_team_destroy(alloc, team);
  mem_free(alloc, team);
  return 0;
}

int thr_team_post(vrnworker* m, vrnjobfn fn, void* arg) {
  if (m->flags & VRN_WORKER_CLAIMED) return kThrClaimed;
  vrnteam* t = m->team;
  int took = 0;
  if (const int rc = lock_unless_held(m, t, &took); rc != 0) return rc;
  pthread_mutex_lock(&t->done_mutex);
  vrnworker* w = t->idle_head;
  if (w != nullptr) {
    thr_idle_remove(t, w);
    ++t->busy;
  }
  pthread_mutex_unlock(&t->done_mutex);
  if (w != nullptr) {
    thr_count_set_external(t->pool, w->clock, thr_count_load(m->clock) + 1, t->shift);
    w->flags |= member_mode_bits(t);
    w->charged = w->clock;
    thr_hand_job(w->thread, fn, arg, 0, w);
  }
  if (took) thr_det_release(m, t);
  return w != nullptr ? 0 : kThrNoIdle;
}

int thr_team_claim_run(vrnworker* m, vrnjobfn fn, void* const* args, int k, int set_counters) {
  if (k <= 0) return kThrNoIdle;
  if (m->flags & VRN_WORKER_CLAIMED) return kThrClaimed;
  vrnteam* t = m->team;
  int took = 0;
  if (const int rc = lock_unless_held(m, t, &took); rc != 0) return rc;
  pthread_mutex_lock(&t->done_mutex);
  if (t->idle_count < k - 1) {
    pthread_mutex_unlock(&t->done_mutex);
    if (took) thr_det_release(m, t);
    return kThrNoIdle;
  }
  vrnworker* claimed = nullptr;
  vrnworker** tail = &claimed;
  for (int i = 1; i < k; ++i) {
    vrnworker* w = t->idle_head;
    thr_idle_remove(t, w);
    w->flags |= VRN_WORKER_CLAIMED;
    w->claim_next = nullptr;
    *tail = w;
    tail = &w->claim_next;
  }
  t->busy += k - 1;
  pthread_mutex_unlock(&t->done_mutex);
  const uint64_t start = thr_count_load(m->clock) + 1;
  for (vrnworker* w = claimed; w != nullptr; w = w->claim_next) {
    if (set_counters) {
      thr_count_set_external(t->pool, w->clock, start, t->shift);
      w->charged = w->clock;
    } else {
      w->spare.count = 0;
      w->spare.shift = t->shift;
      w->charged = &w->spare;
    }
  }
  if (took) thr_det_release(m, t);
  m->flags |= VRN_WORKER_CLAIMED;
  int pos = 1;
  for (vrnworker* w = claimed; w != nullptr; w = w->claim_next, ++pos)
    thr_hand_job(w->thread, fn, args != nullptr ? args[pos] : nullptr, 1, w);
  fn(m, args != nullptr ? args[0] : nullptr);
  for (vrnworker* w = claimed; w != nullptr; w = w->claim_next) thr_wait_signal(&w->thread->ack);
  m->flags &= ~VRN_WORKER_CLAIMED;
  pthread_mutex_lock(&t->done_mutex);
  for (vrnworker* w = claimed; w != nullptr; w = w->claim_next) {
    w->flags &= ~VRN_WORKER_CLAIMED;
    w->charged = w->clock;
    thr_count_set_external(t->pool, w->clock, kTickCountUnbounded, 0);
    thr_idle_add_ordered(t, w);
  }
  t->busy -= k - 1;
  pthread_mutex_unlock(&t->done_mutex);
  thr_team_wake_waiters(t);
  return 0;
}

int thr_team_fork(vrnallocator* alloc, vrnworker* m, vrnjobfn fn, void* arg, int n, int flags,
                  void* user, int shift_increment, vrnteam** out) {
  if (out != nullptr) *out = nullptr;
  if (n <= 0) return kThrNoIdle;
  if (m->flags & VRN_WORKER_CLAIMED) return kThrClaimed;
  vrnteam* parent = m->team;
  const int joins = flags & VRN_TEAM_CALLER_JOINS;
  auto* nested = static_cast<vrnteam*>(mem_calloc(alloc, 1, sizeof(vrnteam)));
  if (nested == nullptr) return VRNERR_NO_MEMORY;
  int took = 0;
  int status = lock_unless_held(m, parent, &took);
  if (status == 0)
    status = thr_team_init(alloc, nested, parent, nullptr, nullptr, joins, n, flags,
                           shift_increment, user, &parent->wait, nullptr);
  if (status != 0) {
    if (took) thr_det_release(m, parent);
    mem_free(alloc, nested);
    return status;
  }
  vrnworker* runner = nested->members[0];
  if (!joins) thr_idle_remove(nested, runner);
  const uint64_t c = thr_count_load(m->clock);
  nested->master_count = c;
  nested->master = joins ? m : nullptr;
  nested->busy = 1;
  thr_count_set_external(nested->pool, runner->clock, c + 1, nested->shift);
  runner->flags |= member_mode_bits(nested);
  if (took) thr_det_release(m, parent);
  thr_hand_job(runner->thread, fn, arg, 0, runner);
  if (!joins) {
    *out = nested;
    return 0;
  }
  thr_worker_loop(runner->thread);
  thr_wait_signal(&nested->done);
  thr_team_destroy(alloc, nested);
  mem_free(alloc, nested);
  return 0;
}

void thr_team_join(vrnallocator* alloc, vrnworker* m, vrnteam* nested) {
  if (nested == nullptr) return;
  thr_wait_signal(&nested->done);
  vrnteam* parent = m->team;
  int took = 0;
  const int rc = lock_unless_held(m, parent, &took);
  pthread_mutex_lock(&nested->done_mutex);
  const uint64_t top = nested->largest;
  pthread_mutex_unlock(&nested->done_mutex);
  if (top != kTickCountUnbounded && thr_count_load(m->clock) <= top)
    thr_count_set_external(parent->pool, m->clock, top + 1, m->clock->shift);
  thr_team_destroy(alloc, nested);
  mem_free(alloc, nested);
  if (rc == 0 && took) thr_det_release(m, parent);
}
