// The factor extension for restored rows: rows hidden (their entries cut
// from the column ends, their slacks basic) while the factor is made and
// updated, then restored; the extended factor solves like the dense
// reference of the full basis. Refusals leave the factor invalid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factor_test_env.h"
#include "factor_update_env.h"

namespace {

using namespace varno;
using ftest::UpdateFix;

// A random basis whose hidden rows (every fifth pivot row, sense 'G') have
// their slacks in the basis. Every column keeps its hidden rows' entries
// last and is shortened by them before the factor is made.
struct HiddenFix {
  std::unique_ptr<UpdateFix> fx;
  std::vector<int32_t> hidden;  // rows
  std::vector<int32_t> counts;  // per column: its entries in hidden rows

  HiddenFix(int32_t m, uint32_t seed, double nucleus) {
    ftest::Matrix a = ftest::with_extra_columns(ftest::random_basis(m, seed, nucleus), m, seed + 1);
    std::vector<char> is_hidden(m, 0);
    std::vector<int32_t> head(m);
    std::string senses(m, 'L');
    for (int32_t j = 0; j < m; ++j) {
      const int32_t r = a.cols[j].rows[0];  // the column's pivot row
      head[j] = j;
      if (j % 5 == 2) {
        is_hidden[r] = 1;
        hidden.push_back(r);
        senses[r] = 'G';
        head[j] = -1 - r;
      }
    }
    for (ftest::Column& c : a.cols) {
      ftest::Column kept, cut;
      for (size_t t = 0; t < c.rows.size(); ++t) {
        ftest::Column& to = is_hidden[c.rows[t]] ? cut : kept;
        to.rows.push_back(c.rows[t]);
        to.vals.push_back(c.vals[t]);
      }
      counts.push_back(static_cast<int32_t>(cut.rows.size()));
      c = kept;
      c.rows.insert(c.rows.end(), cut.rows.begin(), cut.rows.end());
      c.vals.insert(c.vals.end(), cut.vals.begin(), cut.vals.end());
    }
    fx = std::make_unique<UpdateFix>(a, 1, seed, nullptr, senses, head,
                                     [&](vrnlp* lp) { resize(lp, -1, nullptr); });
  }
  // Columns shortened (-1) or given their hidden entries back (+1); only
  // the columns marked in `only` when it is given.
  void resize(vrnlp* lp, int sign, const std::vector<char>* only) {
    vrnlpdata* d = lp->data;
    for (int32_t v = 0; v < d->cols; ++v) {
      if (only != nullptr && !(*only)[v]) continue;
      d->matcnt[v] += sign * counts[v];
      if (d->matend != nullptr) d->matend[v] += sign * counts[v];
    }
  }
  // Restores every hidden entry (or those of the marked columns).
  void restore(const std::vector<char>* only = nullptr) {
    resize(fx->lp, +1, only);
    std::vector<int32_t> added(counts);
    if (only != nullptr) {
      for (size_t v = 0; v < added.size(); ++v) added[v] = (*only)[v] ? added[v] : 0;
    }
    factor_add_restored_rows(fx->e.env, fx->lp, static_cast<int32_t>(hidden.size()),
                             hidden.data(), added.data());
  }
  FactorRec<FactorCopyB>* f() { return reinterpret_cast<FactorRec<FactorCopyB>*>(fx->lp->factor); }
};

class Restore : public ::testing::TestWithParam<int> {};  // updates before the restore

TEST_P(Restore, ExtendedFactorSolvesLikeTheFullBasis) {
  HiddenFix h(150, 71, 0.15);
  for (int k = 0; k < GetParam(); ++k) ASSERT_EQ(h.fx->pivot(), 0);
  h.fx->expect_solves(1e-10, "hidden");
  const double size = h.f()->factor_size;
  const int64_t nnz = factor_get_basis_nnz(h.fx->lp->factor);
  h.restore();
  ASSERT_TRUE(lp_has_factor(h.fx->lp));
  EXPECT_EQ(h.f()->row_spike_col, -1);
  EXPECT_GT(h.f()->factor_size, size);
  EXPECT_GT(factor_get_basis_nnz(h.fx->lp->factor), nnz);
  h.fx->expect_solves(1e-10, "restored");
  // Updates go on from the extended factor.
  for (int k = 0; k < 10; ++k) ASSERT_EQ(h.fx->pivot(), 0);
  h.fx->expect_solves(1e-10, "updated after the restore");
  EXPECT_EQ(ftest::refactor_log().calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Factor, Restore, ::testing::Values(0, 12));

// Entries only in nonbasic columns: nothing joins U, the factor stays valid.
TEST(RestoreEdges, NonbasicEntriesOnlyChangeNothing) {
  HiddenFix h(100, 72, 0.1);
  std::vector<char> nonbasic(h.fx->lp->data->cols, 0);
  for (int32_t v = 0; v < h.fx->lp->data->cols; ++v) nonbasic[v] = h.fx->lp->sol->stat[v] != 1;
  const double size = h.f()->factor_size;
  const int32_t used = h.f()->rf_used;
  h.restore(&nonbasic);
  ASSERT_TRUE(lp_has_factor(h.fx->lp));
  EXPECT_EQ(h.f()->factor_size, size);
  EXPECT_EQ(h.f()->rf_used, used);
  h.fx->expect_solves(1e-10, "nonbasic restored");
}

// Basic columns that are singletons in the visible rows sit among the
// leading empty U steps; their restored entries move them out.
TEST(RestoreEdges, ColumnsLeaveTheLeadingEmptySteps) {
  ftest::Matrix a;
  a.m = 6;
  for (int32_t j = 1; j < 6; ++j) a.cols.push_back({{j, 0}, {2.0, 0.5 * j}});
  std::vector<int32_t> counts(5, 1);
  UpdateFix fx(a, 1, 73, nullptr, "GLLLLL", {-1, 0, 1, 2, 3, 4}, [](vrnlp* lp) {
    for (int32_t v = 0; v < 5; ++v) --lp->data->matcnt[v];
  });
  auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(fx.lp->factor);
  ASSERT_EQ(f->empty_u_steps, 6);
  for (int32_t v = 0; v < 5; ++v) ++fx.lp->data->matcnt[v];
  const int32_t row = 0;
  factor_add_restored_rows(fx.e.env, fx.lp, 1, &row, counts.data());
  ASSERT_TRUE(lp_has_factor(fx.lp));
  EXPECT_LT(f->empty_u_steps, 6);
  EXPECT_EQ(f->row_cnt[f->row_pos[0]], 5);
  fx.expect_solves(1e-12, "leading steps");
}

TEST(RestoreEdges, RefusalsLeaveTheFactorInvalid) {
  {
    // No room in the row-wise U.
    HiddenFix h(80, 74, 0.1);
    h.f()->rf_top = h.f()->rf_used;
    h.restore();
    EXPECT_FALSE(lp_has_factor(h.fx->lp));
    EXPECT_EQ(ftest::debug_check(h.fx->lp), "") << "marks and work vectors clean";
    ASSERT_EQ(h.fx->refactor(), 0);
    h.fx->expect_solves(1e-10, "refactored");
  }
  {
    // A row that was never hidden meets the factor beyond its pivot.
    HiddenFix h(80, 75, 0.1);
    auto* f = h.f();
    int32_t row = -1;
    for (int32_t r = 0; r < 80 && row < 0; ++r) {
      const int32_t p = f->row_pos[r];
      if (f->row_end[p] > f->row_beg[p] || f->lend[p] > f->lbeg[p]) row = r;
    }
    ASSERT_GE(row, 0);
    std::vector<int32_t> none(h.counts.size(), 0);
    factor_add_restored_rows(h.fx->e.env, h.fx->lp, 1, &row, none.data());
    EXPECT_FALSE(lp_has_factor(h.fx->lp));
    EXPECT_EQ(ftest::debug_check(h.fx->lp), "");
  }
  {
    // Already invalid: only the row spike goes.
    HiddenFix h(60, 76, 0.1);
    factor_invalidate(h.fx->lp);
    h.f()->row_spike_col = 3;
    const int32_t used = h.f()->rf_used;
    h.restore();
    EXPECT_FALSE(lp_has_factor(h.fx->lp));
    EXPECT_EQ(h.f()->row_spike_col, -1);
    EXPECT_EQ(h.f()->rf_used, used);
  }
}

}  // namespace
