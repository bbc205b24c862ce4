// The factor record's lifecycle and copy selection, and the update file's
// storage operations.
#include <gtest/gtest.h>

#include <vector>

#include "factor_test_env.h"

namespace {

using namespace varno;

ftest::Matrix diagonal(int32_t m) {
  ftest::Matrix a;
  a.m = m;
  a.cols.resize(m);
  for (int32_t j = 0; j < m; ++j) a.cols[j] = {{j}, {1.0 + j}};
  return a;
}

struct CopyCaseFactorRecord {
  const char* name;
  int p1093, p1133;
  int status;        // of factor_select_create
  int extended, narrow;
};

class CopySelection : public ::testing::TestWithParam<CopyCaseFactorRecord> {};

TEST_P(CopySelection, HiddenParametersChooseTheCopy) {
  const CopyCaseFactorRecord& c = GetParam();
  ftest::FactorEnv e;
  e.set_int(1093, c.p1093);
  e.set_int(1133, c.p1133);
  vrnlp* lp = e.problem(diagonal(4));
  int ext = -1, nar = -1;
  factor_variant_flags(e.env, lp, &ext, &nar);
  EXPECT_EQ(ext, c.extended);
  EXPECT_EQ(nar, c.narrow);
  ASSERT_EQ(factor_select_create(e.env, lp), c.status);
  if (c.status == 0) {
    const vrnfactorhead* h = factor_head(lp->factor);
    EXPECT_EQ(h->extended, c.extended);
    EXPECT_EQ(h->narrow, c.narrow);
    EXPECT_EQ(ftest::debug_check(lp), "");
    // The record's flags decide from now on, whatever the parameters say.
    e.set_int(1133, c.narrow ? 1 : 0);
    factor_variant_flags(e.env, lp, &ext, &nar);
    EXPECT_EQ(nar, c.narrow);
  } else {
    EXPECT_EQ(lp->factor, nullptr);
  }
}

const CopyCaseFactorRecord kCopyCases[] = {
    {"DefaultIsCopyB", 0, 0, 0, 0, 1},         {"Hidden1133GivesCopyA", 0, 1, 0, 0, 0},
    {"Minus1133StaysNarrow", -1, -1, 0, 0, 1}, {"Hidden1093GivesCopyD", 1, 0, 0, 1, 1},
    {"BothGiveCopyC", 1, 1, 0, 1, 0},          {"Minus1093StaysDouble", -1, 1, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Factor, CopySelection, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FactorRecord, CreationSizesHintsAndResetReusesTheBlock) {
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(diagonal(60));
  ASSERT_EQ(factor_create_b(e.env, lp), 0);
  auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(lp->factor);
  EXPECT_EQ(f->dim, 60);
  EXPECT_EQ(f->dense_density, 0.5);
  EXPECT_EQ(f->dense_auto, 3);
  EXPECT_EQ(f->single_order, 1);
  EXPECT_EQ(f->row_spike_col, -1);
  EXPECT_EQ(f->eta.max_updates, 10000) << "default interval";
  EXPECT_EQ(f->eta.default_interval, 1);
  EXPECT_GE(lp->data->runmax[0], 5001) << "update-file hint for m >= 50";
  EXPECT_GE(lp->data->runmax[1], 5001);
  EXPECT_EQ(f->eta.capacity, 0) << "entry arrays come with the first update";
  void* block = f->block;
  f->valid = 1;
  ASSERT_EQ(factor_select_create(e.env, lp), 0) << "ADVIND default 1 keeps a valid factor";
  EXPECT_EQ(f->valid, 1);
  EXPECT_EQ(f->eta.capacity, lp->data->runmax[0]) << "the keep path sizes the entries";
  e.set_int(1001, 0);
  ASSERT_EQ(factor_select_create(e.env, lp), 0);
  EXPECT_EQ(reinterpret_cast<void*>(lp->factor), static_cast<void*>(f)) << "reset in place";
  EXPECT_EQ(f->block, block);
  EXPECT_EQ(f->valid, 0);
  EXPECT_EQ(ftest::debug_check(lp), "");
  e.set_int(1031, 5);
  ASSERT_EQ(factor_select_create(e.env, lp), 0);
  EXPECT_EQ(f->eta.max_updates, 4) << "REINV 5 leaves four update slots";
  EXPECT_EQ(f->eta.default_interval, 0);
}

TEST(FactorRecord, EmptyProblemGetsAnEmptyRecord) {
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(diagonal(0));
  ASSERT_EQ(factor_select_create(e.env, lp), 0);
  ASSERT_NE(lp->factor, nullptr);
  EXPECT_EQ(factor_head(lp->factor)->valid, 0);
  EXPECT_EQ(ftest::debug_check(lp), "");
  factor_free(e.env, lp);
  EXPECT_EQ(lp->factor, nullptr);
  factor_free(e.env, lp);  // nothing left to free
}

TEST(FactorRecord, EveryFailedAllocationLeavesNoRecord) {
  for (int copy = 0; copy < 4; ++copy) {
    for (int64_t k = 1;; ++k) {
      ftest::FactorEnv e;
      e.set_int(1133, (copy & 1) != 0 ? 0 : 1);
      e.set_int(1093, copy >> 1);
      vrnlp* lp = e.problem(diagonal(30));
      e.alloc.arm(k, false);
      const int rc = factor_select_create(e.env, lp);
      e.alloc.disarm();
      if (e.alloc.injected == 0) {
        EXPECT_EQ(rc, 0);
        break;
      }
      EXPECT_EQ(rc, 1001) << "k=" << k;
      EXPECT_EQ(lp->factor, nullptr) << "k=" << k;
    }
  }
}

TEST(FactorRecord, InvalidationKeepsStorage) {
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(diagonal(5));
  ASSERT_EQ(factor_create(e.env, lp), 0);
  vrnfactor* f = lp->factor;
  f->valid = f->valid_b = 1;
  f->heavy_fill = f->tri_count = f->empty_u_steps = 3;
  f->row_spike.length = 2;
  factor_invalidate(lp);
  EXPECT_FALSE(lp_has_factor(lp));
  EXPECT_EQ(f->valid_b, 0);
  EXPECT_EQ(f->heavy_fill + f->tri_count + f->empty_u_steps + f->row_spike.length, 0);
  EXPECT_NE(f->block, nullptr);
  factor_mark_second_valid(lp);
  EXPECT_EQ(f->valid_b, 0);
}

// ---- update file ----

using EA = FactorEngine<FactorCopyA>;

struct EtaTest : ::testing::Test {
  ftest::FactorEnv e;
  UpdFile<FactorCopyA> f{};
  detclock clock{0, 0};
  vrnallocator* a() { return e.env->allocator; }
  void SetUp() override {
    EA::eta_init(&f);
    ASSERT_EQ(EA::eta_alloc(a(), &f, 100, 1, 8), 0);
    f.limit = 1000000;
  }
  void TearDown() override { EA::eta_free(a(), &f); }
  void append(int32_t p, std::vector<int32_t> ind, std::vector<double> val, double pivot) {
    ASSERT_EQ(EA::eta_reserve(a(), &f, static_cast<int64_t>(ind.size())), 0);
    FactorSpike<double> s{static_cast<int32_t>(ind.size()), ind.data(), val.data()};
    EA::eta_append(&f, p, s, &clock, pivot);
  }
};

TEST_F(EtaTest, IdentityOfferIsWrittenButNotCounted) {
  append(3, {3}, {2.5}, 2.5);
  EXPECT_EQ(f.count, 0);
  EXPECT_EQ(f.last_appended, 0);
  FactorSpike<double> view{};
  EA::eta_last_view(&f, &view);
  ASSERT_EQ(view.length, 1);
  EXPECT_EQ(view.ind[0], 3);
  EXPECT_EQ(view.val[0], 1.0);
  EA::eta_hide_last(&f);
  EXPECT_EQ(f.count, 0) << "hiding an identity offer changes nothing";
  append(3, {3, 5}, {2.0, 1.0}, 2.0);
  EXPECT_EQ(f.count, 1);
  EA::eta_last_view(&f, &view);
  ASSERT_EQ(view.length, 2);
  EXPECT_DOUBLE_EQ(view.val[1], 0.5) << "entries divided by the pivot";
  EA::eta_hide_last(&f);
  EXPECT_EQ(f.count, 0);
  EA::eta_restore_last(&f);
  EXPECT_EQ(f.count, 1);
}

TEST_F(EtaTest, UntouchedStepsSkipEveryUpdate) {
  append(2, {2, 4}, {1.0, 3.0}, 2.0);
  for (int32_t p = 0; p < 8; ++p) {
    EXPECT_EQ(f.first_update[p], (p == 2 || p == 4) ? 0 : kEtaUntouched) << p;
  }
  std::vector<double> x(8, 0.0);
  std::vector<int32_t> marks(8, 0), list(8, 0);
  x[6] = 1.0;
  x[2] = 7.0;
  list[0] = 6;
  marks[6] = 1;
  int32_t n = 1;
  EA::eta_apply_pattern(&f, x.data(), marks.data(), list.data(), &n, &clock, 0);
  EXPECT_EQ(x[2], 7.0) << "no update applied to a list of untouched steps";
  EXPECT_EQ(n, 1);
  // A list at least twice as long as the file applies every update.
  x[4] = 2.0;
  list[1] = 4;
  marks[4] = 1;
  n = 4;
  list[2] = 0;
  list[3] = 1;
  EA::eta_apply_pattern(&f, x.data(), marks.data(), list.data(), &n, &clock, 0);
  EXPECT_DOUBLE_EQ(x[2], 7.0 * 0.5 + 2.0 * 1.5);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(list[4], 2);
}

TEST_F(EtaTest, DenseAndTransposedApplicationsAgree) {
  append(1, {1, 0}, {2.0, 4.0}, 2.0);
  append(0, {0, 2}, {1.0, -1.0}, 1.0);
  // Forward: x1 = x1 + 2 x0; x0 = x0 - x2. Dot products <E^T y, x> = <y, E x>.
  std::vector<double> x{1.0, 2.0, 3.0, 0, 0, 0, 0, 0}, y{0.5, -1.0, 2.0, 0, 0, 0, 0, 0};
  std::vector<double> ex = x, ety = y;
  EA::eta_apply(&f, ex.data(), &clock);
  EA::eta_apply_transposed(&f, ety.data(), &clock, 0);
  double lhs = 0, rhs = 0;
  for (int i = 0; i < 8; ++i) {
    lhs += y[i] * ex[i];
    rhs += ety[i] * x[i];
  }
  EXPECT_DOUBLE_EQ(lhs, rhs);
  // Zero at every update position: nothing applied, only the scan charged.
  std::vector<double> z(8, 0.0);
  z[5] = 1.0;
  const uint64_t before = clock.count;
  EXPECT_EQ(EA::eta_apply_transposed(&f, z.data(), &clock, 1), 0);
  EXPECT_EQ(clock.count - before, 3u * 4 + 0 + 2 - 1);
}

TEST_F(EtaTest, ReserveProposals) {
  // Fewer than five updates: exactly need + e + 1.
  ASSERT_EQ(EA::eta_reserve(a(), &f, 10), 0);
  EXPECT_EQ(f.capacity, 21);
  // Ten updates holding 1000 entries in 1000, 100 more, default interval:
  // 1.2 * 1100 / 11 * 100 = 12000.
  f.count = 10;
  for (int k = 0; k <= 10; ++k) f.starts[k] = 100 * k;
  ASSERT_EQ(EA::eta_resize_entries(a(), &f, 1000), 0);
  ASSERT_EQ(EA::eta_reserve(a(), &f, 100), 0);
  EXPECT_EQ(f.capacity, 12000);
  f.limit = 12500;
  EXPECT_EQ(EA::eta_reserve(a(), &f, 11600), 1) << "beyond the limit";
  // A set interval of 5: 1.2 * 12100 / 11 * 5 = 6600 is below the need of
  // 12100, so the file grows to need + e + 1.
  f.default_interval = 0;
  f.max_updates = 5;
  for (int k = 0; k <= 10; ++k) f.starts[k] = 1200 * k;
  EXPECT_EQ(EA::eta_reserve(a(), &f, 100), 0);
  EXPECT_EQ(f.capacity, 12201);
}

TEST_F(EtaTest, FailedGrowthLowersTheLimit) {
  ASSERT_EQ(EA::eta_reserve(a(), &f, 10), 0);
  ASSERT_EQ(f.capacity, 21);
  e.alloc.arm(1, true);
  EXPECT_EQ(EA::eta_reserve(a(), &f, 30), 1);
  e.alloc.disarm();
  EXPECT_EQ(f.limit, 21);
  EXPECT_EQ(f.capacity, 21);
  const int64_t injected = e.alloc.injected;
  EXPECT_EQ(EA::eta_reserve(a(), &f, 30), 1) << "answered at once";
  EXPECT_EQ(e.alloc.injected, injected);
  EXPECT_EQ(EA::eta_reserve(a(), &f, 5), 0) << "room below the old capacity";
}

}  // namespace
