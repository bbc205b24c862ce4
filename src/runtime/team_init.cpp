// Construction and destruction of teams. A top-level team owns a pool and the
// threads it creates; a nested team borrows idle members of its parent (their
// threads) and gives them back, in index order, when it is destroyed.
#include <string.h>

#include "runtime/mem.h"
#include "runtime/team.h"

namespace {

enum : int {
  kDetMutex = 1,
  kMemberMutex = 2,
  kDoneMutex = 4,
  kDone = 8,
  kAbortDone = 16,
  kPoolMutex = 32,
};

int team_sync_init(vrnteam* t) {
  if (pthread_mutex_init(&t->det_mutex, nullptr) != 0) return VRNERR_SYNC_CREATE;
  t->init_bits |= kDetMutex;
  if (pthread_mutex_init(&t->member_mutex, nullptr) != 0) return VRNERR_SYNC_CREATE;
  t->init_bits |= kMemberMutex;
  if (pthread_mutex_init(&t->done_mutex, nullptr) != 0) return VRNERR_SYNC_CREATE;
  t->init_bits |= kDoneMutex;
  if (thr_mutexcond_init_flagged(&t->done) != 0) return VRNERR_SYNC_CREATE;
  t->init_bits |= kDone;
  if (thr_mutexcond_init_flagged(&t->abort_done) != 0) return VRNERR_SYNC_CREATE;
  t->init_bits |= kAbortDone;
  return 0;
}

vrnworker* worker_new(vrnallocator* alloc, vrnteam* t, vrnthreadrec* rec, int index) {
  auto* w = static_cast<vrnworker*>(mem_malloc_aligned(alloc, 128, sizeof(vrnworker)));
  if (w == nullptr) return nullptr;
  memset(static_cast<void*>(w), 0, sizeof *w);
  if (thr_mutexcond_init_flagged(&w->wait) != 0) {
    mem_free(alloc, w);
    return nullptr;
  }
  w->team = t;
  w->thread = rec;
  w->index = index;
  w->clock = (rec != nullptr && rec->clock != nullptr) ? rec->clock : &w->spare;
  w->clock->count = kTickCountUnbounded;
  w->clock->shift = 0;
  w->charged = w->clock;
  return w;
}

void idle_append(vrnteam* t, vrnworker* w) {
  w->next = nullptr;
  w->prev = t->idle_tail;
  if (t->idle_tail) t->idle_tail->next = w; else t->idle_head = w;
  t->idle_tail = w;
  ++t->idle_count;
}

}  // namespace

void thr_idle_remove(vrnteam* t, vrnworker* w) {
  if (w->prev) w->prev->next = w->next; else t->idle_head = w->next;
  if (w->next) w->next->prev = w->prev; else t->idle_tail = w->prev;
  w->prev = w->next = nullptr;
  --t->idle_count;
}

void thr_idle_add(vrnteam* t, vrnworker* w) { idle_append(t, w); }

// Puts a member back on its team's idle list in index order, so that the list
// (and the order in which later requests take members) depends only on indices.
void thr_idle_add_ordered(vrnteam* t, vrnworker* w) {
  vrnworker* at = t->idle_head;
  while (at != nullptr && at->index < w->index) at = at->next;
  if (at == nullptr) {
    idle_append(t, w);
    return;
  }
  w->next = at;
  w->prev = at->prev;
  if (at->prev) at->prev->next = w; else t->idle_head = w;
  at->prev = w;
  ++t->idle_count;
}

int thr_team_init(vrnallocator* alloc, vrnteam* team, vrnteam* parent, const vrncpuconfig* cfg,
                  const char* cpumask, int caller_joins, int n, int flags, int shift_increment,
                  void* user, const vrnwaitpolicy* wait, const pthread_t* caller) {
  memset(static_cast<void*>(team), 0, sizeof *team);
  if (n <= 0) return kThrNoIdle;
  team->parent = parent;
  team->user = user;
  team->flags = flags;
  team->wait = wait != nullptr ? *wait : kThrDefaultWait;
  team->master_count = 0;
  const int inc = shift_increment < 0 ? 0 : shift_increment;
  int status = team_sync_init(team);
  if (status == 0) {
    team->members = static_cast<vrnworker**>(mem_calloc(alloc, n, sizeof(vrnworker*)));
    if (team->members == nullptr) status = VRNERR_NO_MEMORY;
  }
  if (status != 0) {
    thr_team_destroy(alloc, team);
    return status;
  }
  team->size = n;
  if (parent == nullptr) {
    team->shift = inc < 4 ? inc : 4;
    auto* pool = static_cast<vrnthreadpool*>(mem_calloc(alloc, 1, sizeof(vrnthreadpool)));
    int* procs = static_cast<int*>(mem_malloc(alloc, sizeof(int) * n));
    if (pool == nullptr || procs == nullptr) {
      status = VRNERR_NO_MEMORY;
    } else if (pthread_mutex_init(&pool->mutex, nullptr) != 0) {
      status = VRNERR_SYNC_CREATE;
    } else {
      team->init_bits |= kPoolMutex;
      team->pool = pool;
      pool->top = team;
      pool->thread_limit = n - 1;
      status = thr_cpumask_assign(cfg, cpumask, n, procs);
    }
    if (pool != nullptr && team->pool == nullptr) mem_free(alloc, pool);
    const pthread_t self = caller != nullptr ? *caller : thr_self();
    for (int i = 0; status == 0 && i < n; ++i) {
      vrnthreadrec* rec = nullptr;
      status = thr_pool_get_thread(alloc, team->pool, i == 0 ? &self : nullptr, &rec,
                                   procs[i], i);
      if (status != 0) break;
      team->members[i] = worker_new(alloc, team, rec, i);
      if (team->members[i] == nullptr) {
        thr_pool_put_thread(team->pool, rec);
        status = VRNERR_NO_MEMORY;
      } else if (i > 0) {
        idle_append(team, team->members[i]);
      }
    }
    if (procs != nullptr) mem_free(alloc, procs);
  } else {
    team->pool = parent->pool;
    const int ps = parent->shift + inc;
    team->shift = ps < 4 ? ps : 4;
    const int take = caller_joins ? n - 1 : n;
    pthread_mutex_lock(&parent->done_mutex);
    if (parent->idle_count < take) status = kThrNoIdle;
    const int first = caller_joins ? 1 : 0;
    for (int i = first; status == 0 && i < n; ++i) {
      vrnworker* lent = parent->idle_head;
      vrnworker* w = worker_new(alloc, team, lent->thread, i);
      if (w == nullptr) {
        status = VRNERR_NO_MEMORY;
        break;
      }
      thr_idle_remove(parent, lent);
      ++parent->busy;
      w->borrowed = lent;
      team->members[i] = w;
      idle_append(team, w);
    }
    pthread_mutex_unlock(&parent->done_mutex);
    if (status == 0 && caller_joins) {
      const pthread_t self = caller != nullptr ? *caller : thr_self();
      vrnthreadrec* rec = nullptr;
      status = thr_pool_get_thread(alloc, team->pool, &self, &rec, -1, 0);
      if (status == 0) {
        team->members[0] = worker_new(alloc, team, rec, 0);
        if (team->members[0] == nullptr) {
          thr_pool_put_thread(team->pool, rec);
          status = VRNERR_NO_MEMORY;
        }
      }
    }
  }
  if (status != 0) {
    thr_team_destroy(alloc, team);
    return status;
  }
  pthread_mutex_lock(&team->pool->mutex);
  team->id = team->pool->teams_created++;
  pthread_mutex_unlock(&team->pool->mutex);
  return 0;
}

void thr_team_destroy(vrnallocator* alloc, vrnteam* team) {
  // The last member signals the team's end while it holds done_mutex.
  if (team->init_bits & kDoneMutex) {
    pthread_mutex_lock(&team->done_mutex);
    pthread_mutex_unlock(&team->done_mutex);
  }
  vrnteam* parent = team->parent;
  if (parent != nullptr) pthread_mutex_lock(&parent->done_mutex);
  for (int i = 0; i < team->size; ++i) {
    vrnworker* w = team->members[i];
    if (w == nullptr) continue;
    if (w->borrowed != nullptr) {
      // The lent member goes home idle, its counter holding nobody back.
      thr_count_store(w->borrowed->clock, kTickCountUnbounded);
      thr_idle_add_ordered(parent, w->borrowed);
      --parent->busy;
    } else if (w->thread != nullptr) {
      thr_pool_put_thread(team->pool, w->thread);
    }
    thr_mutexcond_destroy_flagged(&w->wait);
    mem_free(alloc, w);
  }
  if (parent != nullptr) pthread_mutex_unlock(&parent->done_mutex);
  if (team->members != nullptr) mem_free(alloc, team->members);
  if (parent == nullptr && team->pool != nullptr) {
    thr_pool_end_threads(alloc, team->pool);
    if (team->init_bits & kPoolMutex) pthread_mutex_destroy(&team->pool->mutex);
    mem_free(alloc, team->pool);
  }
  if (team->init_bits & kDetMutex) pthread_mutex_destroy(&team->det_mutex);
  if (team->init_bits & kMemberMutex) pthread_mutex_destroy(&team->member_mutex);
  if (team->init_bits & kDoneMutex) pthread_mutex_destroy(&team->done_mutex);
  if (team->init_bits & kDone) thr_mutexcond_destroy_flagged(&team->done);
  if (team->init_bits & kAbortDone) thr_mutexcond_destroy_flagged(&team->abort_done);
  memset(static_cast<void*>(team), 0, sizeof *team);
}
