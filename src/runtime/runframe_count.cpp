// How many threads a run or a sub-task gets, and whether it is deterministic.
#include "params/params.h"
#include "runtime/cpu.h"
#include "runtime/env.h"
#include "runtime/runframe.h"

namespace {

int available(vrnenv* env) {
  if (env->worker == nullptr) return kThrUnlimited;
  return thr_team_idle_count(env->worker->team) + 1;
}
int auto_count(vrnenv* env) {
  const int n = thr_num_cpus(env);
  return n < 32 ? n : 32;
}
int legacy_installed(vrnenv* env) {
  return env->mipparams != nullptr && env->mipparams->mip_callback.func != nullptr;
}
int clamp(int a, int w) {
  const int r = a < w ? a : w;
  return r < 1 ? 1 : (r > kThrUnlimited ? kThrUnlimited : r);
}

}  // namespace

int thr_count_for(vrnenv* env, int kind, int* mode) {
  const int threads = env->params->threads;
  int w = 1;
  switch (kind) {
    case 0: w = threads > thr_num_cpus(env) ? threads : thr_num_cpus(env); break;
    case 1: w = threads; break;
    case 2: w = env->barparams->p3016; break;
    case 3: w = env->mipparams->p2014; break;
    default: w = 1;
  }
  if (kind >= 0 && kind <= 3 && w == 0) {
    w = threads;
    if (w == 0) w = (kind == 3 && legacy_installed(env)) ? 1 : auto_count(env);
  }
  const int n = clamp(available(env), w);
  if (mode != nullptr) {
    const int pm = env->params->parallelmode;
    *mode = n == 1 ? -1 : (pm == 0 ? 1 : pm);
  }
  return n;
}

int thr_count_barrier(vrnenv* env) {
  int w = env->barparams->p3016;
  if (w == 0) w = env->params->threads;
  if (w == 0) w = auto_count(env);
  return clamp(available(env), w);
}

int thr_count_mip(vrnenv* env) {
  if (env == nullptr) return 0;
  const int a = available(env);
  const int threads = env->params->threads;
  const int c = threads != 0 ? threads : auto_count(env);
  int m = env->mipparams->p2014;
  if (m == 0) m = threads;
  if (m == 0) m = legacy_installed(env) ? 1 : auto_count(env);
  const int b = thr_count_barrier(env);
  int r = clamp(a, c);
  if (clamp(a, m) > r) r = clamp(a, m);
  return b > r ? b : r;
}

int thr_count_unlimited(vrnenv*) { return kThrUnlimited; }

int thr_is_det_parallel(vrnenv* env) {
  if (env == nullptr) return 0;
  const int threads = env->params->threads;
  const int cpus = thr_num_cpus(env);
  return env->params->parallelmode != -1 && (threads > cpus ? threads : cpus) != 1 ? 1 : 0;
}

vrnwaitpolicy thr_wait_policy(vrnenv* env) {
  vrnwaitpolicy w = kThrDefaultWait;
  if (env != nullptr && env->params != nullptr) {
    w.mode = env->params->p1149;
    w.block_gap = static_cast<uint64_t>(env->params->p1150);
    w.sleep_gap = static_cast<uint64_t>(env->params->p1151);
  }
  return w;
}
