// The LU core of the first procedure on whole bases: every factor is rebuilt
// from its arrays and compared with the permuted basis, copies A and B must
// agree bit for bit, and the statuses of singular, oversized and
// unrepresentable inputs are pinned.
#include <gtest/gtest.h>
#include <math.h>

#include <limits>
#include <random>
#include <vector>

#include "factor/factor_impl.h"
#include "factor_test_env.h"

namespace {

using namespace varno;
using ftest::CopyTiny;

struct LuRun {
  int status = -1;
  int32_t* rowcover = nullptr;
  int32_t* colkeep = nullptr;
  uint64_t ticks = 0;
};

// Creates the record in copy C and runs the core on the list.
template <class C>
LuRun run_core(ftest::FactorEnv& e, vrnlp* lp, const std::vector<int32_t>& head, double u,
               double density = 0.5, double* ratio = nullptr, double tol = 1e-11) {
  LuRun r;
  if (lp->factor == nullptr) EXPECT_EQ(FactorEngine<C>::create(e.env, lp), 0);
  reinterpret_cast<FactorRec<C>*>(lp->factor)->dense_density = density;
  const uint64_t before = e.env->tickctx->current->count;
  void* work = nullptr;
  r.status = FactorEngine<C>::lu_core(e.env, lp, head.data(), static_cast<int32_t>(head.size()),
                                      &work, &r.rowcover, u, tol, 1e60, &r.colkeep, 0, nullptr,
                                      ratio, &lp->data->lu_growth_col, &lp->data->lu_growth_row);
  r.ticks = e.env->tickctx->current->count - before;
  EXPECT_EQ(work, nullptr);
  return r;
}

std::vector<int32_t> structural_head(int32_t m) {
  std::vector<int32_t> h(m);
  for (int32_t j = 0; j < m; ++j) h[j] = j;
  return h;
}

ftest::Matrix dense_matrix(int32_t m, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  ftest::Matrix a;
  a.m = m;
  a.cols.resize(m);
  for (int32_t j = 0; j < m; ++j) {
    for (int32_t i = 0; i < m; ++i) {
      a.cols[j].rows.push_back(i);
      a.cols[j].vals.push_back(val(gen));
    }
  }
  return a;
}

struct BasisCase {
  const char* name;
  int32_t m;
  double nucleus;  // share of coupled columns; -1: all slacks; -2: dense
  uint32_t seed;
  double u;
};

class LuCore : public ::testing::TestWithParam<BasisCase> {};

template <class C>
void expect_same_factor(const vrnlp* la, const vrnlp* lb) {
  const auto* a = reinterpret_cast<const FactorRec<FactorCopyA>*>(la->factor);
  const auto* b = reinterpret_cast<const FactorRec<C>*>(lb->factor);
  const int32_t m = a->dim;
  ASSERT_EQ(a->tri_count, b->tri_count);
  ASSERT_EQ(a->empty_u_steps, b->empty_u_steps);
  ASSERT_EQ(a->first_lpos, b->first_lpos);
  ASSERT_EQ(a->heavy_fill, b->heavy_fill);
  for (int32_t k = 0; k < m; ++k) {
    ASSERT_EQ(a->pos_row[k], b->pos_row[k]) << k;
    ASSERT_EQ(a->step_col[k], b->step_col[k]) << k;
    ASSERT_EQ(a->inv_pivot[k], b->inv_pivot[k]) << k;
    ASSERT_EQ(a->lend[k] - a->lbeg[k], b->lend[k] - b->lbeg[k]) << k;
    for (int64_t t = 0; t < a->lend[k] - a->lbeg[k]; ++t) {
      ASSERT_EQ(a->lind[a->lbeg[k] + t], b->lind[b->lbeg[k] + t]);
      ASSERT_EQ(a->lval[a->lbeg[k] + t], b->lval[b->lbeg[k] + t]);
    }
    ASSERT_EQ(a->row_cnt[k], b->row_cnt[k]) << k;
    for (int32_t t = 0; t < a->row_cnt[k]; ++t) {
      ASSERT_EQ(a->rf_ind[a->row_beg[k] + t], b->rf_ind[b->row_beg[k] + t]);
      ASSERT_EQ(a->rf_val[a->row_beg[k] + t], b->rf_val[b->row_beg[k] + t]);
    }
  }
}

TEST_P(LuCore, FactorsRebuildTheBasisAndCopiesAgree) {
  const BasisCase& c = GetParam();
  ftest::Matrix a;
  std::string senses;
  std::vector<int32_t> head;
  if (c.nucleus == -2) {
    a = dense_matrix(c.m, c.seed);
  } else if (c.nucleus == -1) {
    a.m = c.m;
    for (int32_t i = 0; i < c.m; ++i) senses.push_back(i % 3 == 0 ? 'G' : 'L');
  } else {
    a = ftest::random_basis(c.m, c.seed, c.nucleus);
  }
  // Passes: the dense kernel allowed; never; tight files that must be
  // compacted and grown, fill-in placed in place; and moved to the end.
  for (int pass = 0; pass < 4; ++pass) {
    const double density = pass == 1 ? 10.0 : 0.5;
    ftest::FactorEnv e;
    if (pass == 3) e.set_int(1156, 0);
    vrnlp* la = e.problem(a, senses);
    vrnlp* lb = e.problem(a, senses);
    if (pass >= 2) {
      for (vrnlp* lp : {la, lb}) lp->data->lu_growth_row = lp->data->lu_growth_col = 1.0;
    }
    if (c.nucleus == -1) {
      for (int32_t i = 0; i < c.m; ++i) head.push_back(ftest::slack_of(la, i));
    } else {
      head = structural_head(c.m);
    }
    const LuRun ra = run_core<FactorCopyA>(e, la, head, c.u, density);
    const LuRun rb = run_core<FactorCopyB>(e, lb, head, c.u, density);
    ASSERT_EQ(ra.status, 0);
    ASSERT_EQ(rb.status, 0);
    EXPECT_TRUE(lp_has_factor(la));
    EXPECT_LT(ftest::product_error<FactorCopyA>(la, head), 1e-13);
    EXPECT_EQ(ftest::debug_check(la, &head), "");
    EXPECT_EQ(ftest::debug_check(lb, &head), "");
    expect_same_factor<FactorCopyB>(la, lb);
    // Copy B's row-wise build copies 4-byte starts: one unit per row less.
    EXPECT_EQ(ra.ticks, rb.ticks + static_cast<uint64_t>(c.m));
    for (int32_t i = 0; i < c.m; ++i) {
      EXPECT_EQ(ra.rowcover[i], 1);
      EXPECT_EQ(ra.colkeep[i], 1);
    }
    const vrnfactor* f = la->factor;
    if (c.nucleus == -1) {
      EXPECT_EQ(f->tri_count, c.m);
      EXPECT_EQ(f->l_nnz, 0);
      for (int32_t k = 0; k < c.m; ++k) EXPECT_EQ(fabs(f->inv_pivot[k]), 1.0);
    }
    if (c.nucleus == 0) EXPECT_EQ(f->tri_count, c.m) << "triangular: singletons only";
    head.clear();
  }
}

const BasisCase kBases[] = {
    {"AllSlacks", 30, -1, 0, 0.01},
    {"Triangular50", 50, 0.0, 1, 0.01},
    {"Random50Nucleus5", 50, 0.05, 2, 0.01},
    {"Random50Nucleus20", 50, 0.2, 3, 0.01},
    {"Triangular500", 500, 0.0, 4, 0.01},
    {"Random500Nucleus5", 500, 0.05, 5, 0.01},
    {"Random500Nucleus20", 500, 0.2, 6, 0.01},
    {"Random500Nucleus20Strict", 500, 0.2, 7, 0.5},
    {"Triangular5000", 5000, 0.0, 8, 0.01},
    {"Random5000Nucleus5", 5000, 0.05, 9, 0.01},
    {"Random5000Nucleus20", 5000, 0.2, 10, 0.01},
    {"Dense200Method3", 200, -2, 11, 0.01},
    {"Dense200Method2", 200, -2, 12, 0.5},
};

INSTANTIATE_TEST_SUITE_P(Factor, LuCore, ::testing::ValuesIn(kBases),
                         [](const auto& info) { return std::string(info.param.name); });

ftest::Matrix diag(std::vector<double> d) {
  ftest::Matrix a;
  a.m = static_cast<int32_t>(d.size());
  for (size_t j = 0; j < d.size(); ++j) a.cols.push_back({{static_cast<int32_t>(j)}, {d[j]}});
  return a;
}

struct RatioCase {
  const char* name;
  double small_pivot, u;
  int status;
};

class PivotRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(PivotRatio, Table) {
  const RatioCase& c = GetParam();
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(diag({c.small_pivot, 1.0, -1.0}));
  const LuRun r = run_core<FactorCopyB>(e, lp, structural_head(3), c.u, 0.5, nullptr, 1e-12);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(lp_has_factor(lp), c.status == 0);
  if (c.status != 0) EXPECT_EQ(ftest::debug_check(lp), "");
  // With the ratio output no status comes of the ratio.
  double ratio = 0.0;
  ftest::FactorEnv e2;
  vrnlp* l2 = e2.problem(diag({c.small_pivot, 1.0, -1.0}));
  EXPECT_EQ(run_core<FactorCopyB>(e2, l2, structural_head(3), c.u, 0.5, &ratio, 1e-12).status, 0);
  EXPECT_DOUBLE_EQ(ratio, 1.0 / c.small_pivot);
}

const RatioCase kRatio[] = {
    {"Ratio1e10AtThreshold001", 1e-10, 0.01, 9009},
    {"Ratio1e10AtThreshold02", 1e-10, 0.2, 0},
    {"Ratio1e9ExactlyIsAccepted", 1e-9, 0.05, 0},
    {"AllUnitPivots", 1.0, 0.01, 0},
};

INSTANTIATE_TEST_SUITE_P(Factor, PivotRatio, ::testing::ValuesIn(kRatio),
                         [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
  const char* name;
  int32_t flag;
  double d;  // factor size after the updates; m = 4, N = 10000, one update
  int32_t expect;
};

class SingletonOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SingletonOrder, Hysteresis) {
  const OrderCase& c = GetParam();
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(diag({1.0, 2.0, 3.0, 4.0}));
  ASSERT_EQ(factor_create_b(e.env, lp), 0);
  auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(lp->factor);
  f->single_order = c.flag;
  f->updates_prev = 1;
  f->factor_nnz_fact = 10000;
  f->factor_size = c.d;
  EXPECT_EQ(run_core<FactorCopyB>(e, lp, structural_head(4), 0.01).status, 0);
  EXPECT_EQ(f->single_order, c.expect);
}

const OrderCase kOrder[] = {
    {"ColumnFirstStaysAtExactly75e6", 1, 9996.75, 1},
    {"ColumnFirstSwitchesBelow", 1, 9996.7, 0},
    {"RowFirstStaysAtExactly15e5", 0, 9997.5, 0},
    {"RowFirstSwitchesAbove", 0, 9997.6, 1},
};

INSTANTIATE_TEST_SUITE_P(Factor, SingletonOrder, ::testing::ValuesIn(kOrder),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DensePick, EdgeCases) {
  detclock clock{0, 0};
  const double ones[] = {1.0, 1.0, 1.0, 1.0};
  const double x1[] = {3.0, -12.0, 11.5};
  int64_t out = -1;
  dense_pick_pivot(3, 0, ones, x1, &out, &clock, 0.01, 1e-13);
  EXPECT_EQ(out, 1) << "bound 9.6: -12 beats 11.5";
  const double x2[] = {9.4, -10.0, 9.6};  // f = 10: factor 0.95, bound 9.5
  out = -1;
  const double best = dense_pick_pivot(3, 0, ones, x2, &out, &clock, 0.01, 1e-13);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(best, 10.0);
  const double w3[] = {0.0, 1.0, 1.0, 1.0};
  const double x3[] = {10.0, -10.0};
  out = -1;
  dense_pick_pivot(2, 1, w3, x3, &out, &clock, 0.01, 1e-13);
  EXPECT_EQ(out, 1) << "equal scores: the first";
  const double x4[] = {98.0, 100.0, 99.5};
  out = -1;
  dense_pick_pivot(3, 0, ones, x4, &out, &clock, 0.99, 1e-13);
  EXPECT_EQ(out, 1) << "u = 0.99: bound 99 whatever f";
  out = -1;
  const double zeros[] = {0.0, 0.0};
  EXPECT_EQ(dense_pick_pivot(2, 0, ones, zeros, &out, &clock, 0.01, 1e-13), 0.0);
  EXPECT_EQ(out, -1);
}

// ---- bad input ----

TEST(LuBadInput, EmptyOrUncoveredColumnsAreSingular) {
  ftest::FactorEnv e;
  // Column 1 is empty; column 2 has its only entry in row 0, like column 0.
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0}, {1.0}}, {{}, {}}, {{0}, {2.0}}};
  vrnlp* lp = e.problem(a);
  const LuRun r = run_core<FactorCopyB>(e, lp, structural_head(3), 0.01);
  EXPECT_EQ(r.status, 1256);
  EXPECT_FALSE(lp_has_factor(lp));
  EXPECT_EQ(r.rowcover[0], 1) << "one of the two columns on row 0 is pivoted";
  EXPECT_EQ(r.rowcover[1] + r.rowcover[2], 0);
  EXPECT_EQ(r.colkeep[0] + r.colkeep[2], 1);
  EXPECT_EQ(r.colkeep[1], 0);
  EXPECT_EQ(ftest::debug_check(lp), "");
}

TEST(LuBadInput, NonFiniteColumnsAreNeverPivoted) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    ftest::FactorEnv e;
    ftest::Matrix a = ftest::random_basis(40, 77, 0.2);
    a.cols[5].vals[0] = bad;
    vrnlp* lp = e.problem(a);
    // The reader refuses such values; put it back behind its check.
    lp->data->matval[lp->data->matbeg[5]] = bad;
    const LuRun r = run_core<FactorCopyA>(e, lp, structural_head(40), 0.01);
    EXPECT_EQ(r.status, 1256);
    EXPECT_EQ(r.colkeep[5], 0);
    EXPECT_EQ(ftest::debug_check(lp), "");
  }
}

TEST(LuBadInput, EmptyBasisGivesAnEmptyValidFactor) {
  ftest::FactorEnv e;
  ftest::Matrix a;
  vrnlp* lp = e.problem(a);
  const LuRun r = run_core<FactorCopyB>(e, lp, {}, 0.01);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(lp_has_factor(lp));
  EXPECT_EQ(ftest::debug_check(lp), "");
}

TEST(LuBadInput, HugeFillFactorsGive9023) {
  for (int copy = 0; copy < 2; ++copy) {
    for (int which = 0; which < 2; ++which) {
      ftest::FactorEnv e;
      vrnlp* lp = e.problem(ftest::random_basis(60, 5, 0.2));
      (which == 0 ? lp->data->lu_growth_row : lp->data->lu_growth_col) = 1e75;
      const LuRun r = copy == 0 ? run_core<FactorCopyA>(e, lp, structural_head(60), 0.01)
                                : run_core<FactorCopyB>(e, lp, structural_head(60), 0.01);
      EXPECT_EQ(r.status, 9023) << copy << which;
      EXPECT_FALSE(lp_has_factor(lp));
      EXPECT_EQ(ftest::debug_check(lp), "");
    }
  }
}

TEST(LuTinyStarts, SizeChecksAndRefusedGrowth) {
  using ET = FactorEngine<CopyTiny>;
  struct Case {
    int32_t m;
    double nucleus, fill_row, fill_col;
    int status;
  } cases[] = {
      {500, 0.2, 1.1, 1.1, 9023},  // basis entries + rows pass 2000
      {150, 0.0, 1.1, 1.1, 0},     // fits
      {150, 0.6, 1.1, 20.0, 9023}, // the column file would pass 2000
      {300, 0.6, 1.0, 1.1, 1001},  // a file cannot grow past 2000
  };
  for (const Case& c : cases) {
    ftest::FactorEnv e;
    vrnlp* lp = e.problem(ftest::random_basis(c.m, 31, c.nucleus));
    lp->data->lu_growth_row = c.fill_row;
    lp->data->lu_growth_col = c.fill_col;
    ASSERT_EQ(ET::create(e.env, lp), 0);
    reinterpret_cast<FactorRec<CopyTiny>*>(lp->factor)->dense_density = 10.0;
    void* work = nullptr;
    int32_t *rc = nullptr, *ck = nullptr;
    const std::vector<int32_t> head = structural_head(c.m);
    const int status = ET::lu_core(e.env, lp, head.data(), c.m, &work, &rc, 0.01, 1e-11, 1e60,
                                   &ck, 0, nullptr, nullptr, &lp->data->lu_growth_col,
                                   &lp->data->lu_growth_row);
    EXPECT_EQ(status, c.status) << c.m << " " << c.nucleus;
    EXPECT_EQ(ET::debug_check(lp, nullptr, 0, nullptr, 0), 0);
    if (status == 0) EXPECT_LT(ftest::product_error<CopyTiny>(lp, head), 1e-13);
  }
}

// Every allocation of the core fails in turn: 1001 (or 9000 for the dense
// block), the large arrays released, the factor invalid, nothing leaked.
TEST(LuAllocationFailure, EveryAllocationIsRecoveredCleanly) {
  for (int mode = 0; mode < 8; ++mode) {  // copies A to D; transient, then persistent failures
    const int copy = mode & 3;
    const bool persistent = mode >= 4;
    for (int64_t k = 1;; ++k) {
      ftest::FactorEnv e;
      e.set_int(1133, (copy & 1) != 0 ? 0 : 1);
      e.set_int(1093, copy >> 1);
      vrnlp* lp = e.problem(ftest::random_basis(120, 17, 0.3));
      const std::vector<int32_t> head = structural_head(120);
      ASSERT_EQ(factor_select_create(e.env, lp), 0);
      switch (copy) {
        case 0: lp->factor->dense_density = 0.05; break;
        case 1: reinterpret_cast<FactorRec<FactorCopyB>*>(lp->factor)->dense_density = 0.05; break;
        case 2: reinterpret_cast<FactorRec<FactorCopyC>*>(lp->factor)->dense_density = 0.05; break;
        default: reinterpret_cast<FactorRec<FactorCopyD>*>(lp->factor)->dense_density = 0.05;
      }
      void* work = nullptr;
      int32_t *rc = nullptr, *ck = nullptr;
      e.alloc.arm(k, persistent);
      const int status = factor_lu_core(e.env, lp, head.data(), 120, &work, &rc, 0.01, 1e-11,
                                        1e60, &ck, 0, nullptr, nullptr, &lp->data->lu_growth_col,
                                        &lp->data->lu_growth_row);
      e.alloc.disarm();
      if (e.alloc.injected == 0) {
        EXPECT_EQ(status, 0);
        if (copy == 0) EXPECT_LT(ftest::product_error<FactorCopyA>(lp, head), 1e-13);
        if (copy == 2) EXPECT_LT(ftest::product_error<FactorCopyC>(lp, head), 1e-17);
        break;
      }
      ASSERT_TRUE(status == 1001 || status == 9000) << "k=" << k << " status " << status;
      EXPECT_FALSE(lp_has_factor(lp));
      EXPECT_EQ(ftest::debug_check(lp), "") << "k=" << k;
      if (status == 1001) {
        if (copy == 0) {
          EXPECT_EQ(lp->factor->rf_ind, nullptr) << "k=" << k;
          EXPECT_EQ(lp->factor->ucol_ind, nullptr) << "k=" << k;
        }
      }
    }
  }
}

}  // namespace

namespace {

// More columns than rows (analysis only): the marks name a nonsingular
// subset, the marks block is handed to the caller, the factor stays invalid.
TEST(LuCoreAnalysis, MoreColumnsThanRows) {
  ftest::FactorEnv e;
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0}, {1.0}}, {{0, 1}, {1.0, 1.0}}, {{0}, {2.0}}, {{1, 2}, {1.0, -1.0}}, {{2}, {3.0}}};
  vrnlp* lp = e.problem(a);
  ASSERT_EQ(factor_select_create(e.env, lp), 0);
  const std::vector<int32_t> list{0, 1, 2, 3, 4};
  void* work = nullptr;
  int32_t *rc = nullptr, *ck = nullptr;
  EXPECT_EQ(factor_lu_core(e.env, lp, list.data(), 5, &work, &rc, 0.01, 1e-11, 1e60, &ck, 0,
                           nullptr, nullptr, &lp->data->lu_growth_col, &lp->data->lu_growth_row),
            1003)
      << "a layout needs a square list";
  EXPECT_EQ(factor_lu_core(e.env, lp, list.data(), 5, &work, &rc, 0.01, 1e-11, 1e60, &ck, 1,
                           nullptr, nullptr, &lp->data->lu_growth_col, &lp->data->lu_growth_row),
            0);
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(rc[0] + rc[1] + rc[2], 3);
  EXPECT_EQ(ck[0] + ck[1] + ck[2] + ck[3] + ck[4], 3);
  EXPECT_FALSE(lp_has_factor(lp));
  mem_free_null(e.env->allocator, &work);
  EXPECT_EQ(ftest::debug_check(lp), "");
}

}  // namespace
