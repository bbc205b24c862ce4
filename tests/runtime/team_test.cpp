// Teams: posting and pool limits, thread lifetime, the deterministic lock's
// order and abort of a nested team.
#include <dirent.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <vector>

#include "runtime/team.h"
#include "test_allocator.h"

namespace {

int thread_count() {
  int n = 0;
  DIR* d = opendir("/proc/self/task");
  while (dirent* e = readdir(d))
    if (e->d_name[0] != '.') ++n;
  closedir(d);
  return n;
}

// A joined thread wakes its joiner just before the kernel drops it from the
// task list, so the count may lag by a moment; wait (bounded) for it to settle.
int thread_count_settled(int expected) {
  int n = thread_count();
  for (int i = 0; i < 2000 && n != expected; ++i) {
    usleep(1000);
    n = thread_count();
  }
  return n;
}

int run_top(TestAllocator& a, vrnjobfn fn, void* arg, int n, int flags = 3) {
  return thr_team_run_top(a.get(), fn, arg, n, flags, nullptr, nullptr, "auto", nullptr);
}

TEST(Team, PostOnTeamOfOneFindsNoIdleMember) {
  TestAllocator a;
  int rc = -1;
  auto job = [](vrnworker* m, void* arg) {
    *static_cast<int*>(arg) = thr_team_post(m, [](vrnworker*, void*) {}, nullptr);
  };
  EXPECT_EQ(run_top(a, job, &rc, 1), 0);
  EXPECT_EQ(rc, kThrNoIdle);
  EXPECT_EQ(run_top(a, job, &rc, 0), kThrNoIdle);
  EXPECT_EQ(a.live, 0);
}

TEST(Team, PoolAtItsLimitCreatesNoThread) {
  TestAllocator a;
  vrnteam team;
  ASSERT_EQ(thr_team_init(a.get(), &team, nullptr, nullptr, "auto", 1, 2, 3, 0, nullptr, nullptr,
                          nullptr), 0);
  const int before = thread_count();
  vrnthreadrec* rec = nullptr;
  EXPECT_EQ(thr_pool_get_thread(a.get(), team.pool, nullptr, &rec, -1, 2), kThrNoIdle);
  EXPECT_EQ(rec, nullptr);
  EXPECT_EQ(thread_count_settled(before), before);
  EXPECT_EQ(team.pool->threads_created, 1);
  thr_team_destroy(a.get(), &team);
  EXPECT_EQ(a.live, 0);
}

TEST(Team, DestroyingTopLevelTeamEndsEveryThread) {
  TestAllocator a;
  const int before = thread_count();
  struct Arg {
    std::atomic<int> ran{0};
  } arg;
  auto job = [](vrnworker* m, void* p) {
    auto* g = static_cast<Arg*>(p);
    auto sub = [](vrnworker*, void* q) { static_cast<Arg*>(q)->ran.fetch_add(1); };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(thr_team_post(m, sub, g), 0);
  };
  EXPECT_EQ(run_top(a, job, &arg, 4), 0);
  EXPECT_EQ(arg.ran.load(), 3);
  EXPECT_EQ(thread_count_settled(before), before);
  EXPECT_EQ(a.live, 0);
}

// Four members charge index-dependent work and log their index (and the count
// at which they got the lock) under the deterministic lock; the log must not
// depend on the schedule. Each run shakes the schedule differently by
// yielding the processor a run-dependent number of times, which changes
// wall-clock timing only, never counts.
struct DetLog {
  std::vector<uint64_t> log;
  unsigned run = 0;
};
void shake(unsigned seed) {
  for (unsigned k = (seed * 2654435761u) >> 30; k > 0; --k) sched_yield();
}
void det_member(vrnworker* m, DetLog* g) {
  for (unsigned it = 0; it < 40; ++it) {
    ticks_charge(m->clock, static_cast<uint64_t>(17 * (m->index + 1) + (it * 7919) % 23));
    shake(g->run * 131 + it * 7 + m->index);
    ASSERT_EQ(thr_det_acquire(m, m->team), 0);
    g->log.push_back(thr_count_load(m->clock) * 4 + m->index);
    thr_det_release(m, m->team);
  }
  shake(g->run + m->index);
}

TEST(Team, DeterministicLockGivesTheSameOrderEveryRun) {
  std::vector<uint64_t> first;
  for (unsigned run = 0; run < 50; ++run) {
    TestAllocator a;
    DetLog g;
    g.run = run;
    auto job = [](vrnworker* m, void* p) {
      auto* gg = static_cast<DetLog*>(p);
      for (int i = 0; i < 3; ++i)
        ASSERT_EQ(thr_team_post(m, [](vrnworker* w, void* q) { det_member(w, static_cast<DetLog*>(q)); }, gg), 0);
      det_member(m, gg);
    };
    ASSERT_EQ(run_top(a, job, &g, 4), 0);
    ASSERT_EQ(g.log.size(), 160u);
    if (run == 0) first = g.log;
    ASSERT_EQ(g.log, first) << "run " << run;
    EXPECT_EQ(a.live, 0);
  }
}

TEST(Team, EqualCountsGrantTheSmallerIndexFirst) {
  for (int run = 0; run < 20; ++run) {
    TestAllocator a;
    struct Arg {
      std::atomic<int> ready{0};
      std::vector<int> log;
    } g;
    auto contend = [](vrnworker* m, void* p) {
      auto* gg = static_cast<Arg*>(p);
      thr_count_store(m->clock, 1000);
      gg->ready.fetch_add(1);
      while (gg->ready.load() < 2) sched_yield();
      ASSERT_EQ(thr_det_acquire(m, m->team), 0);
      gg->log.push_back(m->index);
      thr_det_release(m, m->team);
    };
    struct Both {
      Arg* g;
      vrnjobfn contend;
    } both{&g, contend};
    auto top = [](vrnworker* m, void* p) {
      auto* b = static_cast<Both*>(p);
      ASSERT_EQ(thr_team_post(m, b->contend, b->g), 0);
      b->contend(m, b->g);
    };
    ASSERT_EQ(run_top(a, top, &both, 2), 0);
    ASSERT_EQ(g.log, (std::vector<int>{0, 1}));
  }
}

TEST(Team, MemberBelowLastReleaseIsRaisedToIt) {
  TestAllocator a;
  uint64_t after = 0;
  auto job = [](vrnworker* m, void* p) {
    thr_count_store(m->clock, 1000);
    ASSERT_EQ(thr_det_acquire(m, m->team), 0);
    thr_det_release(m, m->team);  // last release count 1001
    thr_count_store(m->clock, 5);
    ASSERT_EQ(thr_det_acquire(m, m->team), 0);
    *static_cast<uint64_t*>(p) = thr_count_load(m->clock);
    thr_det_release(m, m->team);
  };
  ASSERT_EQ(run_top(a, job, &after, 2), 0);
  EXPECT_EQ(after, 1003u);  // raised to 1001, one step, then granted at 1002 + 1
}

struct AbortArg {
  std::atomic<int> blocked_rc{-1};
  std::atomic<int> callback_ran{0};
};
AbortArg* g_abort = nullptr;

// The blocked member waits in the nested team's lock for the runner's counter
// to pass its own. The queue's head polls rather than sleeps, so once the
// runner's job ended (its counter then reads all-ones) the member would be
// granted the lock instead of seeing the abort. The runner therefore keeps its
// counter where it is until the blocked member has returned: the abort is the
// member's only way out of the lock.
TEST(Team, AbortingANestedTeamWakesBlockedMembers) {
  TestAllocator a;
  AbortArg g;
  g_abort = &g;
  auto blocked = [](vrnworker* m, void*) {
    thr_count_store(m->clock, thr_count_load(m->clock) + 10000000);
    const int rc = thr_det_acquire(m, m->team);
    // A grant despite the abort must fail the test, not leave the lock held
    // at the end of the job.
    if (rc == 0) thr_det_release(m, m->team);
    g_abort->blocked_rc.store(rc);
  };
  auto runner = [](vrnworker* m, void* fn) {
    ASSERT_EQ(thr_team_post(m, reinterpret_cast<vrnjobfn>(fn), nullptr), 0);
    while (g_abort->blocked_rc.load() == -1) sched_yield();
  };
  struct Jobs {
    vrnjobfn runner, blocked;
    TestAllocator* a;
  } jobs{runner, blocked, &a};
  auto top = [](vrnworker* m, void* p) {
    auto* j = static_cast<Jobs*>(p);
    vrnteam* nested = nullptr;
    ASSERT_EQ(thr_team_fork(j->a->get(), m, j->runner, reinterpret_cast<void*>(j->blocked), 2, 2,
                            nullptr, 0, &nested), 0);
    for (;;) {
      pthread_mutex_lock(&nested->member_mutex);
      const int q = nested->queue_count;
      pthread_mutex_unlock(&nested->member_mutex);
      if (q == 1) break;
      sched_yield();
    }
    ASSERT_EQ(thr_team_abort(m, &nested, 1, [](vrnworker*) { g_abort->callback_ran.store(1); }),
              0);
    thr_team_join(j->a->get(), m, nested);
  };
  ASSERT_EQ(run_top(a, top, &jobs, 3), 0);
  EXPECT_EQ(g.blocked_rc.load(), kThrAborted);
  EXPECT_EQ(g.callback_ran.load(), 1);
  EXPECT_EQ(a.live, 0);
}

TEST(Team, JoinedForkRunsOnTheCallerAndReturnsItsMembers) {
  TestAllocator a;
  struct Arg {
    TestAllocator* a;
    std::atomic<int> ran{0};
  } g{&a};
  auto top = [](vrnworker* m, void* p) {
    auto* gg = static_cast<Arg*>(p);
    const uint64_t before = thr_count_load(m->clock);
    auto nested_job = [](vrnworker* w, void* q) {
      auto* h = static_cast<Arg*>(q);
      EXPECT_EQ(thr_team_size(w->team), 3);
      ASSERT_EQ(thr_team_post(w, [](vrnworker*, void* r) { static_cast<Arg*>(r)->ran++; }, h), 0);
      ticks_charge(w->clock, 500);
      h->ran++;
    };
    ASSERT_EQ(thr_team_fork(gg->a->get(), m, nested_job, gg, 3, 3, nullptr, 0, nullptr), 0);
    EXPECT_GT(thr_count_load(m->clock), before + 500);
    EXPECT_EQ(thr_team_idle_count(m->team), 2);
  };
  ASSERT_EQ(run_top(a, top, &g, 3), 0);
  EXPECT_EQ(g.ran.load(), 2);
  EXPECT_EQ(a.live, 0);
}

}  // namespace
