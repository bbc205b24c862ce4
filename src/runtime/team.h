// Thread teams: the pool of package threads, the members of a team, the
// worker loop, handing jobs to idle members, nested teams, the deterministic
// lock and team abort. The environment-level interface (how an optimiser
// reaches its team) is runframe.h.
//
// Lock order: a team's deterministic lock, then the pool mutex, then a
// member's or thread's signal mutex. Counters are written by their owner and
// read by other members through relaxed atomics; a scan of counters is
// validated by the pool's counter epoch, which every external change of a
// counter increments under the pool mutex.
#pragma once

#include <pthread.h>
#include <stdint.h>

#include <atomic>

#include "runtime/thread.h"
#include "runtime/ticks.h"
#include "varno.h"

struct vrncpuconfig;
struct vrnworker;
struct vrnteam;
struct vrnthreadpool;

// Statuses of the package; handed to callers, never printed as errors.
constexpr int kThrNoIdle = 9031;       // not enough idle threads or members
constexpr int kThrClaimed = 9032;      // the requesting member is in a claimed run
constexpr int kThrAborted = 9034;      // the run was aborted
constexpr int kThrNoParent = 9036;     // no parent team

// A job at this level: function(member, argument).
typedef void (*vrnjobfn)(vrnworker* member, void* arg);
struct vrnjobpair {
  vrnjobfn fn;
  void* arg;
};

// How a member waits in the deterministic lock.
struct vrnwaitpolicy {
  int mode;            // bit 0 block, bit 1 sleep, bit 2 scan from own position
  uint64_t block_gap;  // raw counts above which a waiter blocks
  uint64_t sleep_gap;  // raw counts above which a waiter sleeps
};
constexpr vrnwaitpolicy kThrDefaultWait = {5, 100000, 100000};

// Team flags.
enum : int {
  VRN_TEAM_CALLER_JOINS = 1 << 0,  // the creating member takes part as member 0
  VRN_TEAM_DET = 1 << 1,           // deterministic lock ordered by counts
  VRN_TEAM_SAME_JOB = 1 << 12,     // fork_many: every member runs the first job
};

// Member flags.
enum : int {
  VRN_WORKER_CLAIMED = 1 << 0,
  VRN_WORKER_SUSPENDED = 1 << 3,
  VRN_WORKER_DET = 1 << 4,
  VRN_WORKER_OPP = 1 << 5,
};

// One operating-system thread of the pool, or a caller that entered the
// package.
struct vrnthreadrec {
  pthread_t tid;                 // thread id; cleared for a caller record when idle
  vrnthreadrec* prev;            // pool idle list
  vrnthreadrec* next;
  vrnjobfn job_fn;               // job waiting or running; both empty ends the loop
  void* job_arg;
  int job_ack;                   // 1: signal ack when the job returns
  vrnworker* job_member;         // member the job runs for
  vrnmutexcond wake;             // VRN_MC_SIGNAL: a job is waiting
  int start_error;               // set by a thread whose start-up failed
  vrnmutexcond ack;              // VRN_MC_SIGNAL: started, or acknowledged job done
  int processor;                 // -1 none; not used for binding
  int index;                     // member index at creation
  vrnallocator* alloc;           // records and counter block come from here
  detclock* clock;               // the thread's own counter block (128-byte aligned)
  int owns_thread;               // 1: an operating-system thread of the pool
  int joined;                    // caller records: in a team run right now
};

// One member of a team.
struct alignas(128) vrnworker {
  detclock* clock;               // own counter: the thread's block or `spare`
  detclock spare;                // counter used when the thread has none
  detclock* charged;             // counter an environment charges while a job runs
  vrnteam* team;
  vrnthreadrec* thread;
  vrnworker* prev;               // team idle list
  vrnworker* next;
  vrnworker* claim_next;         // claimed run list
  int index;                     // position in the team
  int flags;                     // VRN_WORKER_*
  vrnmutexcond wait;             // blocks here in the deterministic lock
  uint64_t saved_count;          // counter value while suspended
  int leading;                   // set while aborting teams
  uint64_t release_target;       // count + 1 at the last release while leading
  vrnworker* queue_next;         // deterministic wait queue
  int queued;
  vrnworker* borrowed;           // nested team: the parent's member lent to it
};

struct vrnthreadpool {
  pthread_mutex_t mutex;
  vrnthreadrec* idle_head;       // records owning threads first, caller records last
  vrnthreadrec* idle_tail;
  int idle_count;
  uint64_t epoch;                // bumped under mutex at every external counter change
  int64_t suspended;             // members whose counters are out of the ordering
  vrnteam* top;
  int threads_created;
  int thread_limit;              // top-level team size - 1
  int teams_created;
  vrnthreadrec** all;            // every record that owns a thread, for the final join
  int all_count;
};

struct vrnteam {
  vrnthreadpool* pool;
  vrnteam* parent;               // NULL for a top-level team
  void* user;
  vrnworker** members;
  int size;
  pthread_mutex_t det_mutex;
  vrnworker* holder;             // member holding the deterministic lock
  uint64_t last_release;         // holder's count at the last release (deterministic)
  vrnworker* queue_head;         // members blocked in the lock, by (count, index)
  int queue_count;
  pthread_mutex_t member_mutex;  // guards the wait queue
  vrnwaitpolicy wait;
  vrnworker* idle_head;
  vrnworker* idle_tail;
  int idle_count;
  pthread_mutex_t done_mutex;    // guards busy count, idle list and completion
  vrnmutexcond done;             // the team finished
  vrnworker* master;             // waits for the team to finish; NULL asynchronous
  int finished;
  uint64_t largest;              // largest count reached by a finished member
  uint64_t master_count;         // master's count when it started the team
  int busy;                      // members running a job
  int id;
  int flags;                     // VRN_TEAM_*
  int shift;                     // 0 ... 4, given to the members' counters
  int abort;                     // read by other threads through atomics
  vrnworker* abort_requester;
  vrnmutexcond abort_done;
  int init_bits;                 // which synchronisation objects exist
};

// ---- Construction (team_init.cpp) ----

// Builds a top-level team (parent NULL) with its pool and n - 1 new threads,
// or a nested team from n (caller not joining) or n - 1 of the parent's idle
// members. 0; 9031 too few idle members or n == 0; 1001, 1234, 1809, 3700
// with everything undone and *team zeroed.
int thr_team_init(vrnallocator* alloc, vrnteam* team, vrnteam* parent, const vrncpuconfig* cfg,
                  const char* cpumask, int caller_joins, int n, int flags, int shift_increment,
                  void* user, const vrnwaitpolicy* wait, const pthread_t* caller);
// Returns members to their pool (top level: ends and joins every thread and
// frees the pool); the team record is zeroed.
void thr_team_destroy(vrnallocator* alloc, vrnteam* team);

// Idle lists of a team, under the team's done_mutex.
void thr_idle_remove(vrnteam* team, vrnworker* member);
void thr_idle_add(vrnteam* team, vrnworker* member);
void thr_idle_add_ordered(vrnteam* team, vrnworker* member);

// ---- Pool (team_pool.cpp) ----

// A record for a caller (caller given) or one owning a thread: from the idle
// list, or new while threads created < limit; else 9031 and nothing created.
// 1001, 1234, or the new thread's start error.
int thr_pool_get_thread(vrnallocator* alloc, vrnthreadpool* pool, const pthread_t* caller,
                        vrnthreadrec** out, int processor, int index);
void thr_pool_put_thread(vrnthreadpool* pool, vrnthreadrec* rec);
// Hands a job to a thread record and wakes it (fn and arg NULL: leave the loop).
void thr_hand_job(vrnthreadrec* rec, vrnjobfn fn, void* arg, int ack, vrnworker* member);
// Start function of every package thread.
void* thr_thread_start(void* rec);
// Ends every pooled thread and frees the records.
void thr_pool_end_threads(vrnallocator* alloc, vrnthreadpool* pool);

// ---- Running (team_run.cpp) ----

void thr_worker_loop(vrnthreadrec* rec);
// Hands job(member 0, arg) to the calling thread on a new top-level team of n.
int thr_team_run_top(vrnallocator* alloc, vrnjobfn fn, void* arg, int n, int flags, void* user,
                     const vrncpuconfig* cfg, const char* cpumask, const vrnwaitpolicy* wait);
// One idle member runs the job; the caller does not wait. 9031, 9032.
int thr_team_post(vrnworker* member, vrnjobfn fn, void* arg);
// k - 1 claimed members and the caller run fn(member, position) together;
// returns when all finished. 9031, 9032.
int thr_team_claim_run(vrnworker* member, vrnjobfn fn, void* const* args, int k, int set_counters);
// A nested team of n members; the job runs on one of them. With
// VRN_TEAM_CALLER_JOINS the caller runs it and the call returns when the team
// finished (*out NULL); otherwise *out receives the running team for
// thr_team_join. 9031, 9032, construction statuses.
int thr_team_fork(vrnallocator* alloc, vrnworker* member, vrnjobfn fn, void* arg, int n, int flags,
                  void* user, int shift_increment, vrnteam** out);
// Waits for a nested team, moves the member past its counts, returns its
// members to the parent and frees it.
void thr_team_join(vrnallocator* alloc, vrnworker* member, vrnteam* nested);

// ---- Deterministic lock and abort (team_lock.cpp) ----

int thr_det_acquire(vrnworker* member, vrnteam* team);  // 0 or 9034
void thr_det_release(vrnworker* member, vrnteam* team);
// A member that goes idle counts as suspended in the pool from
// thr_det_begin_idle, called before it leaves the team's busy count, to the
// end of thr_det_release_idle: the member that completes the team waits for
// the suspended count to fall, and so for every release still touching it.
void thr_det_begin_idle(vrnthreadpool* pool);
// Release by a member that goes idle: its counter reads all-ones before the
// mutex is unlocked, so that a job posted to it right after keeps the counter
// the poster gives it. held = 0 when the acquire failed (aborted team).
void thr_det_release_idle(vrnworker* member, vrnteam* team, int held);
// Spins (with pause) until no member of the pool is inside such a release.
void thr_wait_no_suspended(vrnthreadpool* pool);
void thr_team_wake_waiters(vrnteam* team);
inline vrnworker* thr_holder_load(vrnteam* t) {
  return std::atomic_ref<vrnworker*>(t->holder).load(std::memory_order_relaxed);
}
inline void thr_holder_store(vrnteam* t, vrnworker* m) {
  std::atomic_ref<vrnworker*>(t->holder).store(m, std::memory_order_relaxed);
}
// Sets the abort flag of every team, wakes their blocked members, calls
// callback(member) and waits until each team ended.
int thr_team_abort(vrnworker* member, vrnteam* const* teams, int count,
                   void (*callback)(vrnworker*));
int thr_team_abort_parent(vrnworker* member, vrnteam* const* teams, int count,
                          void (*callback)(vrnworker*));  // 9036 without a parent team
int thr_abort_chain(const vrnworker* member);
uint64_t thr_worker_suspend_clock(vrnworker* member);
void thr_worker_resume_clock(vrnworker* member, uint64_t value);
uint64_t thr_det_min_member(vrnworker* member, vrnteam* team, int* index);

// Counter access across threads.
inline uint64_t thr_count_load(const detclock* c) {
  return std::atomic_ref<uint64_t>(const_cast<uint64_t&>(c->count)).load(std::memory_order_relaxed);
}
inline void thr_count_store(detclock* c, uint64_t v) {
  std::atomic_ref<uint64_t>(c->count).store(v, std::memory_order_relaxed);
}
// Sets another member's counter: under the pool mutex, with a new epoch.
void thr_count_set_external(vrnthreadpool* pool, detclock* c, uint64_t value, int shift);
inline void thr_cpu_pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// ---- Accessors (team_query.cpp) ----

int thr_worker_index(const vrnworker* member);  // 0 for NULL
vrnteam* thr_worker_team(const vrnworker* member);
detclock* thr_worker_clock(const vrnworker* member);
vrnmutexcond* thr_wait_hint(vrnworker* member);
vrnteam* thr_team_parent(const vrnteam* team);
int thr_team_id_of(const vrnteam* team);
int thr_team_is_det(const vrnworker* member);
int thr_team_flags(const vrnteam* team);
int thr_team_idle_count(vrnteam* team);
void* thr_team_user(const vrnteam* team);
int thr_team_size(const vrnteam* team);  // 0 for NULL
int thr_team_busy_count(vrnteam* team);
