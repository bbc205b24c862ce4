// Team operations reached through an environment's current worker.
#include "runtime/env.h"
#include "runtime/runframe.h"

int thr_abort_requested(vrnenv* env) {
  return env != nullptr && env->worker != nullptr ? thr_abort_chain(env->worker) : 0;
}
void thr_det_lock(vrnenv* env) {
  if (env->worker != nullptr) thr_det_acquire(env->worker, env->worker->team);
}
void thr_det_unlock(vrnenv* env) {
  if (env->worker != nullptr) thr_det_release(env->worker, env->worker->team);
}
int thr_det_lock_with(vrnenv* env, vrnteam* team) {
  return env->worker != nullptr ? thr_det_acquire(env->worker, team) : 0;
}
void thr_det_unlock_with(vrnenv* env, vrnteam* team) {
  if (env->worker != nullptr) thr_det_release(env->worker, team);
}
uint64_t thr_clock_suspend_env(vrnenv* env) {
  return env->worker != nullptr ? thr_worker_suspend_clock(env->worker) : 0;
}
void thr_clock_resume_env(vrnenv* env, uint64_t value) {
  if (env->worker != nullptr) thr_worker_resume_clock(env->worker, value);
}
int thr_is_det_team(vrnenv* env) {
  return env->worker != nullptr ? thr_team_is_det(env->worker) : 1;
}
int thr_team_threads(vrnenv* env) {
  return env->worker != nullptr ? thr_team_size(env->worker->team) : 1;
}
int thr_team_busy(vrnenv* env) {
  return env->worker != nullptr ? thr_team_busy_count(env->worker->team) : 1;
}
int thr_team_free_threads(vrnenv* env) {
  return env->worker != nullptr ? thr_team_idle_count(env->worker->team) : 0;
}
int thr_team_id(vrnenv* env) {
  return env->worker != nullptr ? thr_team_id_of(env->worker->team) : -1;
}
int thr_worker_index_env(vrnenv* env) {
  return env->worker != nullptr ? thr_worker_index(env->worker) : -1;
}
int thr_team_abort_env(vrnenv* env, int count, vrnteam* const* teams) {
  if (count == 0 || env->worker == nullptr) return 0;
  return thr_team_abort(env->worker, teams, count, nullptr);
}
int thr_team_abort_parent_env(vrnenv* env, int count, vrnteam* const* teams) {
  if (count == 0) return 0;
  return thr_team_abort_parent(env->worker, teams, count, nullptr);
}
void thr_team_release(vrnenv* env, vrnteam* nested) {
  if (nested != nullptr && env->worker != nullptr) thr_team_join(env->allocator, env->worker, nested);
}
