// Copies of a factor (with updates, with L moved out of the shared file,
// into a record of another copy) solve bit for bit like their source; a
// failed copy leaves the destination unfactored and clean; the chance
// decision's pinned sequence; the unit row spike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factor_test_env.h"
#include "factor_update_env.h"
#include "runtime/random.h"

namespace {

using namespace varno;
using ftest::UpdateFix;

ftest::Matrix copy_matrix(uint32_t seed) {
  return ftest::with_extra_columns(ftest::random_basis(120, seed, 0.25), 120, seed + 1);
}

// Dense FTRAN and BTRAN, a sparse FTRAN and a pivot row of a factor.
std::vector<double> solves(vrnfactor* f, int32_t m, detclock* clock) {
  std::vector<double> b(m), x(m), y(m), out;
  for (int32_t i = 0; i < m; ++i) b[i] = (i % 5) - 2.0 + 0.25 * (i % 3);
  factor_ftran(f, x.data(), b.data(), clock);
  factor_btran(f, y.data(), b.data(), clock);
  out = x;
  out.insert(out.end(), y.begin(), y.end());
  int32_t ind[2] = {1, m - 2};
  double val[2] = {1.5, -0.5};
  vrnsvec in{2, ind, val};
  std::vector<int32_t> oi(m);
  std::vector<double> ov(m, 0.0), rv(m);
  vrnidxvec o{m, -1, oi.data(), ov.data()};
  factor_ftran_sparse(f, &o, &in, clock);
  out.insert(out.end(), ov.begin(), ov.end());
  vrnsvec row{0, oi.data(), rv.data()};
  factor_btran_pivot_row(f, &row, m / 2, clock);
  out.insert(out.end(), rv.begin(), rv.begin() + row.length);
  return out;
}

struct CopyCase {
  const char* name;
  int src_narrow, dst_narrow;  // copy index: A 0, B 1, C 2, D 3
  int updates;
  int tight;  // a row file so tight that L moves out
};

class FactorCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(FactorCopy, CopySolvesLikeItsSource) {
  const CopyCase& c = GetParam();
  const ftest::Matrix a = copy_matrix(91);
  UpdateFix src(a, c.src_narrow, 91, [](const vrnlp*) { return HUGE_VAL; });
  if (c.tight) {
    src.lp->data->lu_growth_row = src.lp->data->lu_growth_col = 1.0;
    ASSERT_EQ(src.refactor(), 0);
  }
  for (int k = 0; k < c.updates; ++k) ASSERT_EQ(src.pivot(), 0);
  if (c.tight) {
    // Updates until the row-wise U has moved L out of the shared file.
    auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(src.lp->factor);
    for (int k = 0; k < 2000 && f->lsep_ind == nullptr; ++k) ASSERT_EQ(src.pivot(), 0);
    ASSERT_NE(f->lsep_ind, nullptr) << "L moved out";
  }
  // The destination: the same model with a factor of its own.
  UpdateFix dst(a, c.dst_narrow, 92);
  for (int k = 0; k < 3; ++k) ASSERT_EQ(dst.pivot(), 0);
  for (int32_t i = 0; i < src.m; ++i) dst.lp->sol->head[i] = src.lp->sol->head[i];
  for (int32_t v = 0; v < src.lp->data->nvars; ++v) dst.lp->sol->stat[v] = src.lp->sol->stat[v];
  ASSERT_EQ(factor_copy(dst.e.env, dst.lp, src.lp->factor), 0);
  EXPECT_EQ(factor_head(dst.lp->factor)->narrow, c.src_narrow & 1) << "the source's copy";
  EXPECT_EQ(factor_head(dst.lp->factor)->extended, c.src_narrow >> 1);
  EXPECT_TRUE(lp_has_factor(dst.lp));
  EXPECT_EQ(ftest::debug_check(dst.lp), "");
  EXPECT_EQ(solves(dst.lp->factor, dst.m, dst.clock()), solves(src.lp->factor, src.m, src.clock()));
  // Both go on alike: the same pivots give the same factors.
  dst.gen = src.gen;
  for (int k = 0; k < 8; ++k) {
    ASSERT_EQ(src.pivot(), 0);
    ASSERT_EQ(dst.pivot(), 0);
  }
  EXPECT_EQ(solves(dst.lp->factor, dst.m, dst.clock()), solves(src.lp->factor, src.m, src.clock()));
  dst.expect_solves(1e-10, "copy updated");
}

const CopyCase kFactorCopyCopies[] = {
    {"FreshBIntoB", 1, 1, 0, 0},    {"UpdatedBIntoB", 1, 1, 25, 0}, {"UpdatedAIntoB", 0, 1, 25, 0},
    {"UpdatedBIntoA", 1, 0, 25, 0}, {"LMovedOutB", 1, 1, 0, 1},     {"UpdatedDIntoB", 3, 1, 25, 0},
    {"UpdatedBIntoD", 1, 3, 25, 0}, {"UpdatedCIntoA", 2, 0, 25, 0},
};

INSTANTIATE_TEST_SUITE_P(Factor, FactorCopy, ::testing::ValuesIn(kFactorCopyCopies),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy that runs out of memory anywhere leaves the destination
// unfactored with no spikes (not the source's counts beside its own shorter
// arrays), clean, and ready to be factored again; nothing leaks.
TEST(FactorCopyMemory, FailedCopyLeavesTheDestinationUnfactored) {
  const ftest::Matrix a = copy_matrix(93);
  UpdateFix src(a, 1, 93);
  for (int k = 0; k < 20; ++k) ASSERT_EQ(src.pivot(), 0);
  int64_t k = 1;
  for (;; ++k) {
    ftest::Matrix small = ftest::random_basis(120, 94, 0.0);  // sparser: shorter files
    UpdateFix dst(small, 1, 94);
    ASSERT_EQ(dst.pivot(), 0);
    ASSERT_GT(reinterpret_cast<FactorRec<FactorCopyB>*>(dst.lp->factor)->row_spike.length +
                  1, 0);
    dst.e.alloc.arm(k, false);
    const int rc = factor_copy(dst.e.env, dst.lp, src.lp->factor);
    dst.e.alloc.disarm();
    if (dst.e.alloc.injected == 0) {
      EXPECT_EQ(rc, 0);
      break;
    }
    ASSERT_EQ(rc, 1001) << "k=" << k;
    EXPECT_FALSE(lp_has_factor(dst.lp)) << "k=" << k;
    EXPECT_FALSE(lp_has_factor_b(dst.lp)) << "k=" << k;
    const auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(dst.lp->factor);
    EXPECT_EQ(f->row_spike.length, 0);
    EXPECT_EQ(f->col_spike.length, 0);
    EXPECT_EQ(ftest::debug_check(dst.lp), "") << "k=" << k;
    ASSERT_EQ(dst.refactor(), 0);
    dst.expect_solves(1e-10, "refactored after a failed copy");
  }
  EXPECT_GT(k, 3) << "the copy allocates";
}

// The chance decision from a fixed seed: twenty decisions after one update
// (even odds) or more (always), then 0.05 per update; never without one.
TEST(RefactorByChance, PinnedSequenceForAFixedSeed) {
  ftest::Matrix a;
  a.m = 3;
  UpdateFix fx(a, 1, 95, nullptr, "LLL", {-1, -2, -3});
  auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(fx.lp->factor);
  env_rand_reset(fx.e.env);
  std::string seq;
  for (int t = 0; t < 60; ++t) {
    f->updates = (t % 3 == 2) ? 0 : 1 + (t % 7 == 0 ? 2 : 0);
    seq += static_cast<char>('0' + factor_refactor_by_chance(fx.e.env, fx.lp));
    if (f->updates == 0) EXPECT_EQ(seq.back(), '0') << t;
  }
  EXPECT_EQ(f->update_decisions, 20);
  EXPECT_EQ(seq, "100110010110010000010100110010110100110010110010000000000000");
  // The same seed gives the same answers.
  env_rand_reset(fx.e.env);
  f->update_decisions = 0;
  std::string again;
  for (int t = 0; t < 60; ++t) {
    f->updates = (t % 3 == 2) ? 0 : 1 + (t % 7 == 0 ? 2 : 0);
    again += static_cast<char>('0' + factor_refactor_by_chance(fx.e.env, fx.lp));
  }
  EXPECT_EQ(again, seq);
  // Past twenty decisions, no updates never refactorises.
  f->updates = 0;
  for (int t = 0; t < 50; ++t) EXPECT_EQ(factor_refactor_by_chance(fx.e.env, fx.lp), 0);
}

TEST(UnitRowSpike, UpdateUsesTheUnitSpike) {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1}, {1.0, 2.0}}};
  UpdateFix fx(a, 1, 96, nullptr, "LLL", {-1, -2, -3});
  auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(fx.lp->factor);
  factor_set_unit_row_spike(fx.lp->factor, 1);
  EXPECT_EQ(f->row_spike.length, 1);
  EXPECT_EQ(f->row_spike.ind[0], f->step_pos[f->col_step[1]]);
  EXPECT_EQ(f->row_spike.val[0], 1.0);
  EXPECT_EQ(f->row_spike_col, 1);
  fx.lp->sol->head[1] = 0;
  ASSERT_EQ(factor_update_at(fx.e.env, fx.lp, 1, 0, ftest::slack_of(fx.lp, 1), 2.0), 0);
  fx.expect_solves(1e-14, "after the update with the unit spike");
}

}  // namespace
