// The pool row index of the second procedure: its layout against an
// independent count, the complement marking of small entries, lazy
// compaction, and the synchronisation with a pool list (idempotent, taken
// rows emptied and brought back).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor_test_env.h"

namespace {

using namespace varno;
using EngineCandPool = CandEngine<FactorCopyB>;
using PoolCandPool = PoolIndex<FactorCopyB>;

// Five rows; columns 0..5, column 4 holds only tiny entries, column 5 one
// tiny and one large.
ftest::Matrix pool_matrix() {
  ftest::Matrix a;
  a.m = 5;
  a.cols = {{{0, 1}, {1.0, 2.0}},   {{1, 2, 3}, {1.0, 1.0, 1.0}}, {{0, 4}, {3.0, 1.0}},
            {{2, 3, 4}, {1.0, -1.0, 2.0}}, {{3}, {1e-9}},          {{3, 4}, {1e-9, 5.0}}};
  return a;
}

struct PoolFix {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  PoolCandPool* pix = nullptr;
  detclock* clock = nullptr;
  PoolFix() {
    lp = e.problem(pool_matrix());
    clock = factor_clock(e.env);
  }
  ~PoolFix() { EngineCandPool::pool_free(e.env, &pix); }
  // The variables of row i's active part (decoded), sorted.
  std::vector<int32_t> active(int32_t i) const {
    std::vector<int32_t> v;
    for (int64_t t = pix->start[i]; t < pix->start[i] + pix->active[i]; ++t) {
      v.push_back(pool_var(pix->var[t]));
    }
    std::sort(v.begin(), v.end());
    return v;
  }
  std::vector<int32_t> row(int32_t i) const {
    return std::vector<int32_t>(pix->var + pix->start[i], pix->var + pix->start[i + 1]);
  }
};

TEST(PoolIndex, BuildsEveryListedColumnByRowWithSmallEntriesComplemented) {
  PoolFix x;
  const int32_t slack0 = x.lp->data->icols;  // slack of row 0
  int32_t pool[] = {0, 4};
  int32_t cand[] = {2, 5, slack0};
  int32_t second[] = {1};
  std::vector<int32_t> avail = {1, 1, 1, 1, 0};
  ASSERT_EQ(EngineCandPool::pool_build(x.e.env, x.lp, 3, cand, 2, pool, 1e-8, 1, second,
                                       avail.data(), &x.pix, x.clock),
            0);
  // Row 0: pool 0, cand 2, slack; row 3: 4 (tiny), 5 (tiny), 1 (second).
  EXPECT_EQ(x.active(0), (std::vector<int32_t>{0, 2, slack0}));
  EXPECT_EQ(x.active(1), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(x.active(3), (std::vector<int32_t>{1, 4, 5}));
  EXPECT_EQ(x.pix->active[4], 0);
  EXPECT_EQ(x.pix->valid[4], 0);
  // Order of the lists: pool, candidates, second pool; small entries coded.
  EXPECT_EQ(x.row(3), (std::vector<int32_t>{~4, ~5, 1}));
  for (int32_t j : {0, 1, 2, 4, 5, slack0}) EXPECT_EQ(x.pix->member[j], 1) << j;
  EXPECT_EQ(x.pix->member[3], 0);
}

TEST(PoolIndex, SyncTwiceRepartitionsNothingTheSecondTime) {
  PoolFix x;
  int32_t all[] = {0, 1, 2, 3, 4, 5};
  ASSERT_EQ(EngineCandPool::pool_build(x.e.env, x.lp, 6, all, 0, nullptr, 1e-8, 0, nullptr, nullptr,
                                       &x.pix, x.clock),
            0);
  int32_t pool[] = {1, 3, 3, 5};  // 3 given twice
  ASSERT_EQ(EngineCandPool::pool_sync(x.e.env, x.lp, 4, pool, nullptr, nullptr, x.pix, x.clock), 0);
  EXPECT_EQ(x.active(2), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(x.active(3), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(x.active(0), (std::vector<int32_t>{}));
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(x.pix->stale[i], 0);
  // Plant a non-member in row 3's front: a second sync must not touch it.
  const int64_t b = x.pix->start[3];
  const int64_t e = x.pix->start[4];
  ASSERT_EQ(e - b, 4);
  std::swap(x.pix->var[b], x.pix->var[e - 1]);
  const std::vector<int32_t> planted = x.row(3);
  ASSERT_EQ(EngineCandPool::pool_sync(x.e.env, x.lp, 4, pool, nullptr, nullptr, x.pix, x.clock), 0);
  EXPECT_EQ(x.row(3), planted);
  // A changed list partitions exactly the rows of the changed columns.
  int32_t pool2[] = {1, 5};
  ASSERT_EQ(EngineCandPool::pool_sync(x.e.env, x.lp, 2, pool2, nullptr, nullptr, x.pix, x.clock),
            0);
  EXPECT_EQ(x.active(3), (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(x.active(4), (std::vector<int32_t>{5}));
}

TEST(PoolIndex, ATakenRowIsEmptiedAndComesBack) {
  PoolFix x;
  int32_t all[] = {0, 1, 2, 3};
  ASSERT_EQ(EngineCandPool::pool_build(x.e.env, x.lp, 4, all, 0, nullptr, 1e-8, 0, nullptr, nullptr,
                                       &x.pix, x.clock),
            0);
  std::vector<int32_t> taken = {0, 0, 1, 0, 0};
  ASSERT_EQ(EngineCandPool::pool_sync(x.e.env, x.lp, 4, all, nullptr, taken.data(), x.pix, x.clock),
            0);
  EXPECT_EQ(x.pix->active[2], 0);
  EXPECT_EQ(x.pix->valid[2], 0);
  taken[2] = 0;
  ASSERT_EQ(EngineCandPool::pool_sync(x.e.env, x.lp, 4, all, nullptr, taken.data(), x.pix, x.clock),
            0);
  EXPECT_EQ(x.active(2), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(x.pix->valid[2], 1);
}

TEST(PoolIndex, ComplementedEntriesCountButLeavingIsLazy) {
  PoolFix x;
  int32_t pool[] = {4, 5, 0, 2};
  ASSERT_EQ(EngineCandPool::pool_build(x.e.env, x.lp, 0, nullptr, 4, pool, 1e-8, 0, nullptr,
                                       nullptr, &x.pix, x.clock),
            0);
  // Row 3 holds only the tiny entries of 4 and 5: counted, coded.
  EXPECT_EQ(x.pix->active[3], 2);
  EXPECT_EQ(x.row(3), (std::vector<int32_t>{~4, ~5}));
  // Column 2 leaves: rows 0 and 4 go stale without moving anything.
  const std::vector<int32_t> row0 = x.row(0);
  int32_t twos[5], ntwo = 0;
  EngineCandPool::pool_leave(x.lp->data, x.pix, 2, twos, &ntwo);
  EXPECT_EQ(x.pix->member[2], 0);
  EXPECT_EQ(x.pix->active[0], 1);
  EXPECT_EQ(x.pix->stale[0], 1);
  EXPECT_EQ(x.row(0), row0);
  EXPECT_EQ(ntwo, 2);  // rows 0 and 4 fell from 2 to 1
  // The purge puts the member first; a purge of a row that is not stale
  // does nothing.
  EngineCandPool::line_purge(x.pix, 0, nullptr, x.clock);
  EXPECT_EQ(x.active(0), (std::vector<int32_t>{0}));
  EXPECT_EQ(x.pix->stale[0], 0);
  const std::vector<int32_t> row1 = x.row(1);
  EngineCandPool::line_purge(x.pix, 1, nullptr, x.clock);
  EXPECT_EQ(x.row(1), row1);
  // With a drop mask only the marked variables leave.
  std::vector<int32_t> drop(x.pix->nvars, 0);
  drop[5] = 1;
  x.pix->stale[4] = 1;
  EngineCandPool::line_purge(x.pix, 4, drop.data(), x.clock);
  EXPECT_EQ(x.active(4), (std::vector<int32_t>{2}));
}

// Every allocation of a build fails in turn: 1001, and the record that was
// stored frees cleanly (the environment's close checks for leaks).
TEST(PoolIndex, FailedBuildFreesCleanly) {
  for (int64_t k = 1;; ++k) {
    PoolFix x;
    int32_t all[] = {0, 1, 2, 3, 4, 5};
    x.e.alloc.arm(k, false);
    const int rc = EngineCandPool::pool_build(x.e.env, x.lp, 6, all, 0, nullptr, 1e-8, 0, nullptr,
                                              nullptr, &x.pix, x.clock);
    x.e.alloc.disarm();
    if (x.e.alloc.injected == 0) {
      EXPECT_EQ(rc, 0);
      break;
    }
    EXPECT_EQ(rc, 1001);
  }
}

}  // namespace
