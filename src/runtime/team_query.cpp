// Read-only accessors of members and teams.
#include "runtime/team.h"

int thr_worker_index(const vrnworker* m) { return m != nullptr ? m->index : 0; }
vrnteam* thr_worker_team(const vrnworker* m) { return m != nullptr ? m->team : nullptr; }
detclock* thr_worker_clock(const vrnworker* m) { return m != nullptr ? m->charged : nullptr; }
vrnmutexcond* thr_wait_hint(vrnworker* m) { return m != nullptr ? &m->wait : nullptr; }
vrnteam* thr_team_parent(const vrnteam* t) { return t != nullptr ? t->parent : nullptr; }
int thr_team_id_of(const vrnteam* t) { return t != nullptr ? t->id : -1; }
int thr_team_is_det(const vrnworker* m) {
  return m != nullptr && m->team != nullptr && (m->team->flags & VRN_TEAM_DET) ? 1 : 0;
}
int thr_team_flags(const vrnteam* t) { return t != nullptr ? t->flags & ~0xff00 : 0; }
int thr_team_idle_count(vrnteam* t) {
  if (t == nullptr) return 0;
  pthread_mutex_lock(&t->done_mutex);
  const int n = t->idle_count;
  pthread_mutex_unlock(&t->done_mutex);
  return n;
}
void* thr_team_user(const vrnteam* t) { return t != nullptr ? t->user : nullptr; }
int thr_team_size(const vrnteam* t) { return t != nullptr ? t->size : 0; }
int thr_team_busy_count(vrnteam* t) {
  if (t == nullptr) return 0;
  pthread_mutex_lock(&t->done_mutex);
  const int n = t->busy;
  pthread_mutex_unlock(&t->done_mutex);
  return n;
}
