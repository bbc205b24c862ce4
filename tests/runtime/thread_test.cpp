#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "runtime/blas_buffers.h"
#include "runtime/cpu.h"
#include "runtime/thread.h"
#include "test_allocator.h"

namespace {

struct MaskCase {
  const char* mask;
  int ncpus;
  std::vector<int> expected;
};

TEST(CpuMask, ParseSelectsProcessorsFromTheLastDigit) {
  const MaskCase cases[] = {
      {"1", 8, {0}},
      {"10", 8, {4}},
      {"ff", 4, {0, 1, 2, 3}},
      {"100", 4, {}},
      {"0x12", 8, {1, 4}},           // 'x' skipped but keeps its place
      {"ab", 16, {0, 1, 3, 5, 7}},  // a leading 'a' without 'u' is a digit
      {"F0000000000000000000000000000001", 8, {0}},
  };
  for (const MaskCase& c : cases) {
    int out[64];
    const int n = thr_cpumask_parse(c.mask, c.ncpus, 64, out);
    EXPECT_EQ(std::vector<int>(out, out + n), c.expected) << c.mask;
  }
}

TEST(CpuMask, AutoAndOffSelectNothing) {
  for (const char* m : {"auto", "automatic", "off", "o"}) EXPECT_TRUE(thr_cpumask_is_auto(m)) << m;
  for (const char* m : {"a", "ab", "ff"}) EXPECT_FALSE(thr_cpumask_is_auto(m)) << m;
  const vrncpuconfig cfg{8, 1, 0, 0};
  int procs[3] = {7, 7, 7};
  EXPECT_EQ(thr_cpumask_assign(&cfg, "off", 3, procs), 0);
  for (int p : procs) EXPECT_EQ(p, -1);
}

TEST(CpuMask, TeamMembersTakeProcessorsInTurn) {
  const vrncpuconfig cfg{8, 1, 0, 0};
  int procs[6];
  ASSERT_EQ(thr_cpumask_assign(&cfg, "3", 6, procs), 0);
  EXPECT_EQ(std::vector<int>(procs, procs + 6), (std::vector<int>{0, 1, 0, 1, 0, 1}));
  const vrncpuconfig four{4, 1, 0, 0};
  EXPECT_EQ(thr_cpumask_assign(&four, "100", 2, procs), 3700);
}

TEST(CpuMask, BindingHandleForTheCallingThread) {
  TestAllocator a;
  const vrncpuconfig cfg{4, 1, 0, 0};
  vrncpubinding* h = reinterpret_cast<vrncpubinding*>(&a);
  EXPECT_EQ(thr_cpumask_check(a.get(), &cfg, "auto", &h), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(thr_cpumask_check(a.get(), &cfg, "c", &h), 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->processor, 2);
  EXPECT_EQ(thr_cpumask_release(a.get(), &h), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(thr_cpumask_check(a.get(), &cfg, "100", &h), 3700);
  EXPECT_EQ(h, nullptr);
  a.arm(1, true);
  EXPECT_EQ(thr_cpumask_check(a.get(), &cfg, "1", &h), 1001);
  EXPECT_EQ(a.live, 0);
}

TEST(CpuMask, SettingTheMaskIsRefused) {
  for (const char* m : {"off", "ff", "auto"}) EXPECT_EQ(thr_cpumask_validate(m), 1811);
}

TEST(Thread, BannerLinesAreExactAndEqualWidth) {
  char* text = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&text, &size);
  ASSERT_NE(f, nullptr);
  thr_print_config(f);
  fclose(f);
  const std::string expected =
      "+-------------------------------------------+\n"
      "| Configuration of multi-threading package: |\n"
      "|    cachesize:         128                 |\n"
      "|    assert caller:     disabled            |\n"
      "|    debug messages:    disabled            |\n"
      "|    spinning mode:     pause               |\n"
      "+-------------------------------------------+\n";
  EXPECT_EQ(std::string(text, size), expected);
  for (size_t pos = 0; pos < expected.size(); pos += 46) EXPECT_EQ(expected[pos + 45], '\n');
  free(text);
}

TEST(Thread, FlaggedRecordRecordsWhatWasInitialised) {
  vrnmutexcond mc;
  ASSERT_EQ(thr_mutexcond_init_flagged(&mc), 0);
  EXPECT_EQ(mc.flags, VRN_MC_MUTEX | VRN_MC_COND);
  EXPECT_EQ(thr_take_signal(&mc), 0);
  thr_signal(&mc);
  EXPECT_EQ(thr_take_signal(&mc), 1);
  EXPECT_EQ(thr_take_signal(&mc), 0);
  thr_signal(&mc);
  thr_clear_signal(&mc);
  EXPECT_EQ(thr_take_signal(&mc), 0);
  thr_mutexcond_destroy_flagged(&mc);
  EXPECT_EQ(mc.flags, 0);
  pthread_rwlock_t rw;
  ASSERT_EQ(thr_rwlock_raw_init(&rw), 0);
  pthread_rwlock_destroy(&rw);
}

// A worker waits for its go signal, counts into a word shared by all workers
// under the spin lock, and answers; the main thread waits for every answer.
struct Common {
  int lock = 0;
  long total = 0;  // written only under lock
};
struct Worker {
  vrnmutexcond go, done;
  Common* common;
};
constexpr int kAdds = 20000;

void* worker(void* arg) {
  auto* w = static_cast<Worker*>(arg);
  thr_wait_signal(&w->go);
  for (int i = 0; i < kAdds; ++i) {
    VRNEgeneric_lock(&w->common->lock);
    w->common->total++;
    VRNEgeneric_unlock(&w->common->lock);
  }
  thr_signal(&w->done);
  return nullptr;
}

TEST(Thread, CreatedThreadsWaitForTheSignalAndShareTheSpinLock) {
  constexpr int kThreads = 4;
  Common common;
  Worker w[kThreads];
  pthread_t ids[kThreads];
  for (int t = 0; t < kThreads; ++t) {
    w[t].common = &common;
    ASSERT_EQ(thr_mutexcond_init_flagged(&w[t].go), 0);
    ASSERT_EQ(thr_mutexcond_init_flagged(&w[t].done), 0);
    ASSERT_EQ(thr_create(&ids[t], worker, &w[t]), 0);
  }
  for (Worker& x : w) thr_signal(&x.go);
  for (int t = 0; t < kThreads; ++t) {
    thr_wait_signal(&w[t].done);
    EXPECT_EQ(thr_join(ids[t]), 0);
    thr_mutexcond_destroy_flagged(&w[t].go);
    thr_mutexcond_destroy_flagged(&w[t].done);
  }
  EXPECT_EQ(common.total, kThreads * long{kAdds});
  EXPECT_EQ(common.lock, 0);
  EXPECT_TRUE(pthread_equal(thr_self(), pthread_self()));
}

TEST(Thread, BlasReportsNoBuffersInUse) {
  int nbuffers = -1;
  EXPECT_EQ(blas_mem_stat(&nbuffers), 0);
  EXPECT_EQ(nbuffers, 0);
  blas_thread_release_if_used();
  blas_free_buffers();
  blas_finalize();
  EXPECT_EQ(blas_mem_stat(nullptr), 0);
}

}  // namespace
