// The parallel run frame through which every optimiser body runs (inline, or
// on a new thread team), the rules that choose thread counts, and the
// environment-level forms of the team operations: an environment that runs on
// a team member holds that member as its worker and charges its counter.
#pragma once

#include <stdint.h>

#include "runtime/team.h"

struct vrnenv;

// What a run works on: the object handed to pause callbacks (kind 1) or kept
// in the second run-object slot (kind 2); kind 0 none.
struct vrnrundesc {
  void* object;
  int kind;
};
typedef int (*vrnrunbody)(vrnenv* env, vrnrundesc* desc);

// Runs body(env, desc) inline (n <= 1) or on a new team of n members
// (deterministic when det is set). The body's status; 1002 for a NULL
// environment; a reported failure comes back negated.
int thr_parallel_run(vrnenv* env, vrnrundesc* desc, vrnrunbody body, int n, int det);

// Adapters through which the optimisation entry layer hands its bodies to
// the run frame: each record begins with the run descriptor, so the frame's
// body receives the record itself.
struct vrnbodyplain {
  vrnrundesc desc;
  void* argument;
  int (*body)(vrnenv* env, void* argument);
};
int run_body_plain(vrnenv* env, vrnrundesc* record);  // record is a vrnbodyplain

struct vrnbodyflagged {
  vrnrundesc desc;
  void* argument;
  void* function;
  void* a;
  void* b;
  void* c;
  int (*body)(vrnenv* env, void* argument, void* function, void* a, void* b, void* c);
};
// Sets the environment's body flag for the time of the body.
int run_body_flagged(vrnenv* env, vrnrundesc* record);  // record is a vrnbodyflagged

struct vrnbodyint {
  vrnrundesc desc;
  void* argument;
  void* value;
  int int_value;
  int (*body)(vrnenv* env, void* argument, void* value, int int_value);
};
int run_body_int(vrnenv* env, vrnrundesc* record);  // record is a vrnbodyint

// Task of member 0 of a run frame's team.
struct vrnruntask {
  vrnenv* env;
  vrnrundesc* desc;
  vrnrunbody body;
  int result;
};
void thr_run_task(vrnworker* member, void* task);

// Thread counts; every result is in 1 ... 2100000000.
constexpr int kThrUnlimited = 2100000000;
int thr_count_for(vrnenv* env, int kind, int* mode);
int thr_count_barrier(vrnenv* env);
int thr_count_mip(vrnenv* env);  // 0 for NULL
int thr_count_unlimited(vrnenv* env);
int thr_is_det_parallel(vrnenv* env);
// The wait policy of the environment's hidden parameters.
vrnwaitpolicy thr_wait_policy(vrnenv* env);

// Environment-level forms; without a worker they do nothing or answer for a
// single thread.
int thr_abort_requested(vrnenv* env);
void thr_det_lock(vrnenv* env);
void thr_det_unlock(vrnenv* env);
int thr_det_lock_with(vrnenv* env, vrnteam* team);
void thr_det_unlock_with(vrnenv* env, vrnteam* team);
uint64_t thr_clock_suspend_env(vrnenv* env);
void thr_clock_resume_env(vrnenv* env, uint64_t value);
int thr_is_det_team(vrnenv* env);        // 1 without a worker
int thr_team_threads(vrnenv* env);       // 1 without a worker
int thr_team_busy(vrnenv* env);          // 1 without a worker
int thr_team_free_threads(vrnenv* env);  // 0 without a worker
int thr_team_id(vrnenv* env);            // -1 without a worker
int thr_worker_index_env(vrnenv* env);   // -1 without a worker
int thr_team_abort_env(vrnenv* env, int count, vrnteam* const* teams);
int thr_team_abort_parent_env(vrnenv* env, int count, vrnteam* const* teams);
void thr_team_release(vrnenv* env, vrnteam* nested);
