// The solve counters: every FTRAN and BTRAN entry counts one call, a call
// counts as hypersparse exactly when a kernel took a heap-ordered route,
// and every factorisation through the driver counts once.
#include <gtest/gtest.h>

#include <vector>

#include "factor_test_env.h"
#include "runtime/profile.h"

namespace {

using namespace varno;

constexpr int32_t kDim = 2000;

struct TallyCase {
  const char* name;
  int heavy_fill;  // 1: the dense routes forced
  bool unit;       // one entry (else every row / basis column)
  bool ftran_hyper;
  bool btran_hyper;
};

// The transposed solve has no heavy-fill route: a unit input reaches its U
// stage by heap either way.
const TallyCase kCases[] = {
    {"UnitRightHandSide", 0, true, true, true},
    {"HeavyFillUnit", 1, true, false, true},
    {"DenseRightHandSide", 0, false, false, false},
};

class SolveTally : public ::testing::TestWithParam<TallyCase> {};

int& heavy_fill(vrnfactor* f) {
  if (factor_head(f)->narrow) return reinterpret_cast<FactorRec<FactorCopyB>*>(f)->heavy_fill;
  return f->heavy_fill;
}

TEST_P(SolveTally, CountsCallsAndHypersparseRoutes) {
  const TallyCase& c = GetParam();
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(ftest::random_basis(kDim, 7, 0.02));
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  ASSERT_EQ(lp_work_init(e.env, lp, kDim, 0.0), 0);
  for (int32_t j = 0; j < kDim; ++j) {
    lp->sol->head[j] = j;
    lp->sol->stat[j] = 1;
  }
  prof_reset();
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  EXPECT_EQ(prof_read_counters().refactorisations, 1);

  vrnfactor* f = lp->factor;
  ASSERT_EQ(heavy_fill(f), 0) << "the basis must keep its row-wise L";
  heavy_fill(f) = c.heavy_fill;
  detclock* clock = factor_clock(e.env);
  // The unit inputs sit where the solves reach the most: the row whose
  // position is eliminated last, and the basis column of the first step.
  std::vector<int32_t> rows, cols;
  if (c.unit) {
    rows.push_back(f->pos_row[f->step_pos[kDim - 1]]);
    cols.push_back(f->step_col[0]);
  } else {
    for (int32_t i = 0; i < kDim; ++i) rows.push_back(i), cols.push_back(i);
  }
  std::vector<double> ones(kDim, 1.0);
  std::vector<int32_t> out_idx(kDim);
  std::vector<double> out_val(kDim, 0.0), packed_val(kDim);

  prof_reset();
  vrnsvec b{static_cast<int32_t>(rows.size()), rows.data(), ones.data()};
  vrnidxvec x{kDim, -1, out_idx.data(), out_val.data()};
  factor_ftran_sparse(f, &x, &b, clock);
  ProfCounters n = prof_read_counters();
  EXPECT_EQ(n.ftran_calls, 1);
  EXPECT_EQ(n.ftran_hypersparse, c.ftran_hyper ? 1 : 0);
  EXPECT_EQ(n.btran_calls, 0);
  EXPECT_EQ(n.refactorisations, 0);

  vrnsvec cvec{static_cast<int32_t>(cols.size()), cols.data(), ones.data()};
  vrnsvec y{0, out_idx.data(), packed_val.data()};
  factor_btran_sparse(f, &y, &cvec, clock);
  n = prof_read_counters();
  EXPECT_EQ(n.ftran_calls, 1);
  EXPECT_EQ(n.btran_calls, 1);
  EXPECT_EQ(n.btran_hypersparse, c.btran_hyper ? 1 : 0);

  // A dense solve is a call and never hypersparse.
  std::vector<double> dense(kDim, 0.0);
  dense[rows[0]] = 1.0;
  factor_ftran(f, dense.data(), dense.data(), clock);
  n = prof_read_counters();
  EXPECT_EQ(n.ftran_calls, 2);
  EXPECT_EQ(n.ftran_hypersparse, c.ftran_hyper ? 1 : 0);
  heavy_fill(f) = 0;
}

INSTANTIATE_TEST_SUITE_P(Routes, SolveTally, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
