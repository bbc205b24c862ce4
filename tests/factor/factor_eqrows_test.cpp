// The dependent equality rows: constructed models of known rank deficiency
// against an independent long-double rank of the equality rows, the two
// reductions, the residuals of the right-hand sides, the problem's own
// factor back in place after every call, and failed allocations anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "factor/factor.h"
#include "factor_test_env.h"
#include "problem/lp.h"

namespace {

// Rank of the listed rows over the structural columns, long-double
// elimination with full pivoting (entries below 1e-12 count as zero).
int32_t row_rank(const vrnlp* lp, const std::vector<int32_t>& rows) {
  const vrnlpdata* d = lp->data;
  const int32_t n = d->cols;
  std::vector<std::vector<long double>> a(rows.size(), std::vector<long double>(n, 0.0L));
  std::vector<int32_t> at(d->rows, -1);
  for (size_t r = 0; r < rows.size(); ++r) at[rows[r]] = static_cast<int32_t>(r);
  for (int32_t j = 0; j < n; ++j) {
    for (int64_t t = d->matbeg[j]; t < d->matbeg[j] + d->matcnt[j]; ++t) {
      if (at[d->matind[t]] >= 0) a[at[d->matind[t]]][j] = d->matval[t];
    }
  }
  return ftest::dense_rank(std::move(a));
}

// A model by rows: each row a list of (column, value); senses per row.
struct RowModelFactorEqrows {
  int32_t n = 0;
  std::vector<std::vector<std::pair<int32_t, double>>> rows;
  std::string senses;
  ftest::Matrix matrix() const {
    ftest::Matrix a;
    a.m = static_cast<int32_t>(rows.size());
    a.cols.resize(n);
    for (int32_t i = 0; i < a.m; ++i) {
      for (const auto& e : rows[i]) {
        a.cols[e.first].rows.push_back(i);
        a.cols[e.first].vals.push_back(e.second);
      }
    }
    return a;
  }
};

// k independent random equality rows, then dep rows that are sums of two
// earlier equality rows, with 'L' rows mixed in; every third column appears
// in one equality row only (column singletons), some rows hold one column.
RowModelFactorEqrows random_model(int32_t k, int32_t dep, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(0.5, 2.0);
  RowModelFactorEqrows rm;
  rm.n = 2 * k;
  std::vector<int32_t> eq;
  for (int32_t r = 0; r < k + dep; ++r) {
    std::vector<std::pair<int32_t, double>> row;
    if (r < k) {
      std::vector<double> dense(rm.n, 0.0);
      const int32_t cnt = 1 + static_cast<int32_t>(gen() % 4);
      for (int32_t t = 0; t < cnt; ++t) dense[gen() % rm.n] = gen() % 2 ? val(gen) : -val(gen);
      for (int32_t j = 0; j < rm.n; ++j) {
        if (dense[j] != 0.0) row.push_back({j, dense[j]});
      }
      if (row.empty()) row.push_back({static_cast<int32_t>(r % rm.n), 1.0});
    } else {
      std::vector<double> dense(rm.n, 0.0);
      for (int32_t s : {eq[gen() % eq.size()], eq[gen() % eq.size()]}) {
        for (const auto& e : rm.rows[s]) dense[e.first] += e.second;
      }
      for (int32_t j = 0; j < rm.n; ++j) {
        if (dense[j] != 0.0) row.push_back({j, dense[j]});
      }
    }
    eq.push_back(static_cast<int32_t>(rm.rows.size()));
    rm.rows.push_back(row);
    rm.senses += 'E';
    if (r % 3 == 1) {  // an inequality row between
      rm.rows.push_back({{static_cast<int32_t>(gen() % rm.n), 1.0}});
      rm.senses += 'L';
    }
  }
  return rm;
}

// Right-hand sides A x* for a fixed x*, consistent on every row.
void consistent_rhs(vrnlp* lp) {
  vrnlpdata* d = lp->data;
  for (int32_t i = 0; i < d->rows; ++i) d->rhs[i] = 0.0;
  for (int32_t j = 0; j < d->cols; ++j) {
    for (int64_t t = d->matbeg[j]; t < d->matbeg[j] + d->matcnt[j]; ++t) {
      d->rhs[d->matind[t]] += d->matval[t] * (1.0 + 0.25 * j);
    }
  }
}

std::vector<int32_t> equality_rows(const vrnlp* lp) {
  std::vector<int32_t> r;
  for (int32_t i = 0; i < lp->data->rows; ++i) {
    if (lp->data->sense[i] == 'E') r.push_back(i);
  }
  return r;
}

struct EqCase {
  int32_t k, dep;
  uint32_t seed;
  int p1133;
};

void PrintTo(const EqCase& c, std::ostream* os) {
  *os << c.k << "+" << c.dep << " seed " << c.seed << " copy " << (c.p1133 ? 'A' : 'B');
}

class EqRows : public ::testing::TestWithParam<EqCase> {};

// Exactly (equality rows - rank) rows are dependent; the others keep the
// full rank; dependent rows of consistent right-hand sides have residual 0;
// the problem's own factor is back in place.
TEST_P(EqRows, FindsExactlyTheDependentRows) {
  const EqCase& c = GetParam();
  ftest::FactorEnv e;
  e.set_int(1133, c.p1133);
  const RowModelFactorEqrows rm = random_model(c.k, c.dep, c.seed);
  vrnlp* lp = e.problem(rm.matrix(), rm.senses);
  consistent_rhs(lp);
  ASSERT_EQ(factor_select_create(e.env, lp), 0);
  vrnfactor* own = lp->factor;
  const int32_t m = lp->data->rows;
  int32_t nd = -1;
  std::vector<int32_t> marks(m, -1);
  std::vector<double> rhs(m);
  ASSERT_EQ(factor_find_dependent_eqrows(e.env, lp, &nd, marks.data(), rhs.data(), -1, 1e-9), 0);
  EXPECT_EQ(lp->factor, own);
  const std::vector<int32_t> eq = equality_rows(lp);
  const int32_t rank = row_rank(lp, eq);
  EXPECT_EQ(nd, static_cast<int32_t>(eq.size()) - rank);
  std::vector<int32_t> kept;
  int32_t marked = 0;
  for (int32_t i = 0; i < m; ++i) {
    ASSERT_TRUE(marks[i] == 0 || marks[i] == 1);
    if (lp->data->sense[i] != 'E') EXPECT_EQ(marks[i], 0);
    marked += marks[i];
    if (lp->data->sense[i] == 'E' && marks[i] == 0) kept.push_back(i);
    if (marks[i] == 1) EXPECT_NEAR(rhs[i], 0.0, 1e-9) << "row " << i;
  }
  EXPECT_EQ(marked, nd);
  EXPECT_EQ(row_rank(lp, kept), rank);
}

INSTANTIATE_TEST_SUITE_P(Models, EqRows,
                         ::testing::Values(EqCase{6, 2, 1, 0}, EqCase{6, 2, 2, 1},
                                           EqCase{20, 5, 3, 0}, EqCase{20, 0, 4, 1},
                                           EqCase{40, 12, 5, 0}, EqCase{40, 12, 6, 1}),
                         [](const auto& info) {
                           const EqCase& c = info.param;
                           return std::to_string(c.k) + "plus" + std::to_string(c.dep) + "_" +
                                  std::to_string(c.seed) + (c.p1133 ? "_A" : "_B");
                         });

// Small models with exact outcomes: marks of every row and the residual of
// the one dependent row.
struct ExactCase {
  const char* name;
  RowModelFactorEqrows rm;
  std::vector<double> rhs;
  std::vector<std::vector<int32_t>> marks;  // the outcomes allowed (ties between equal rows)
  double residual;                          // |rhs| of the marked row
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class EqRowsExact : public ::testing::TestWithParam<ExactCase> {};

TEST_P(EqRowsExact, Outcome) {
  const ExactCase& c = GetParam();
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(c.rm.matrix(), c.rm.senses);
  const int32_t m = lp->data->rows;
  for (int32_t i = 0; i < m; ++i) lp->data->rhs[i] = c.rhs[i];
  int32_t nd = -1;
  std::vector<int32_t> marks(m, -1);
  std::vector<double> rhs(m);
  ASSERT_EQ(factor_find_dependent_eqrows(e.env, lp, &nd, marks.data(), rhs.data(), -1, 1e-9), 0);
  EXPECT_NE(std::find(c.marks.begin(), c.marks.end(), marks), c.marks.end());
  int32_t want = 0;
  for (int32_t v : c.marks[0]) want += v;
  EXPECT_EQ(nd, want);
  for (int32_t i = 0; i < m; ++i) {
    if (marks[i] == 1) EXPECT_NEAR(fabs(rhs[i]), c.residual, 1e-12);
  }
  EXPECT_EQ(lp->factor, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EqRowsExact,
    ::testing::Values(
        // Every equality row holds a column singleton: none is dependent.
        ExactCase{"ColumnSingletonsOnly",
                  {3, {{{0, 1.0}, {1, 1.0}}, {{1, 2.0}, {2, 1.0}}}, "EE"},
                  {1.0, 1.0},
                  {{0, 0}},
                  0.0},
        // Two identical rows, right-hand sides 3 and 8: the second is
        // dependent (residual 5), whatever the difference.
        ExactCase{"IdenticalRowsDifferentRhs",
                  {2, {{{0, 1.0}, {1, 1.0}}, {{0, 1.0}, {1, 1.0}}, {{0, 1.0}, {1, -1.0}}}, "EEE"},
                  {3.0, 8.0, 1.0},
                  {{0, 1, 0}, {1, 0, 0}},
                  5.0},
        // A column whose only entry is below the tolerance removes no row:
        // row 0 is numerically empty, hence dependent.
        ExactCase{"TinySingletonKeepsItsRow",
                  {2, {{{0, 1e-12}}, {{1, 1.0}}}, "EE"},
                  {2.0, 1.0},
                  {{1, 0}},
                  2.0},
        // A row singleton fixes its column: x0 = 2 moves into rows 1 and 2,
        // which are then singletons in x1 (x1 = 1 and 2 x1 = 2); the last
        // pushed fixes x1 and leaves row 1 without a variable: dependent,
        // residual 0.
        ExactCase{"RowSingletonMovesItsShare",
                  {2, {{{0, 1.0}}, {{0, 1.0}, {1, 1.0}}, {{0, 2.0}, {1, 2.0}}}, "EEE"},
                  {2.0, 3.0, 6.0},
                  {{0, 1, 0}},
                  0.0},
        // Inequality rows take no part.
        ExactCase{"InequalityRowsIgnored",
                  {2, {{{0, 1.0}, {1, 1.0}}, {{0, 1.0}, {1, 1.0}}, {{0, 1.0}, {1, 1.0}}}, "ELE"},
                  {1.0, 1.0, 1.0},
                  {{0, 0, 1}, {1, 0, 0}},
                  0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A row left with one variable fixes it when the coefficient is not below
// the tolerance (equal to it counts): its share moves into the reduced
// right-hand sides, computed here by hand. Row 2 holds x0 alone; rows 0
// and 1 hold x0, x1, x2 (no column singleton) and stay independent.
TEST(EqRowsEdge, RowSingletonAtTheToleranceFixesItsVariable) {
  const double tol = 1e-9;
  struct Case {
    double a20;
    bool fixes;
  };
  const Case cases[] = {{tol, true}, {2.0 * tol, true}, {0.5 * tol, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a20);
    RowModelFactorEqrows rm{
        3, {{{0, 3.0}, {1, 1.0}, {2, 1.0}}, {{0, 1.0}, {1, 1.0}, {2, -1.0}}, {{0, c.a20}}}, "EEE"};
    ftest::FactorEnv e;
    vrnlp* lp = e.problem(rm.matrix(), rm.senses);
    const long double b[3] = {5.0L, 2.0L, 4.0L * tol};
    for (int32_t i = 0; i < 3; ++i) lp->data->rhs[i] = static_cast<double>(b[i]);
    int32_t nd = -1;
    std::vector<int32_t> marks(3, -1);
    std::vector<double> rhs(3, 0.0);
    ASSERT_EQ(factor_find_dependent_eqrows(e.env, lp, &nd, marks.data(), rhs.data(), -1, tol), 0);
    if (c.fixes) {
      const long double x0 = static_cast<long double>(lp->data->rhs[2]) / c.a20;
      EXPECT_EQ(nd, 0);
      EXPECT_EQ(marks, (std::vector<int32_t>{0, 0, 0}));
      EXPECT_NEAR(rhs[0], static_cast<double>(b[0] - 3.0L * x0), 1e-12);
      EXPECT_NEAR(rhs[1], static_cast<double>(b[1] - x0), 1e-12);
      EXPECT_NEAR(rhs[2], 0.0, 1e-20);
    } else {
      // Numerically empty: the row is dependent with its right-hand side.
      EXPECT_EQ(nd, 1);
      EXPECT_EQ(marks, (std::vector<int32_t>{0, 0, 1}));
      EXPECT_EQ(rhs[2], lp->data->rhs[2]);
    }
    EXPECT_EQ(lp->factor, nullptr);
  }
}

TEST(EqRowsEdge, NoEqualityRowInvalidProblemAndBadArguments) {
  ftest::FactorEnv e;
  const RowModelFactorEqrows rm{2, {{{0, 1.0}, {1, 1.0}}, {{0, 1.0}, {1, 1.0}}}, "LG"};
  vrnlp* lp = e.problem(rm.matrix(), rm.senses);
  int32_t nd = -1;
  std::vector<int32_t> marks(2, -1);
  std::vector<double> rhs(2);
  e.alloc.requests = 0;
  ASSERT_EQ(factor_find_dependent_eqrows(e.env, lp, &nd, marks.data(), rhs.data(), -1, 1e-9), 0);
  EXPECT_EQ(nd, 0);
  EXPECT_EQ(marks, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(lp->factor, nullptr);
  EXPECT_LE(e.alloc.requests, 1);  // the work block only
  EXPECT_EQ(factor_find_dependent_eqrows(e.env, nullptr, &nd, marks.data(), rhs.data(), -1, 1e-9),
            1009);
  EXPECT_EQ(factor_find_dependent_eqrows(e.env, lp, nullptr, marks.data(), rhs.data(), -1, 1e-9),
            1004);
}

// Every allocation fails in turn: 1001 or the full answer, the own factor
// back in place, nothing leaked (the environment's close checks).
TEST(EqRowsEdge, EveryFailedAllocationLeavesTheOwnFactor) {
  for (int mode = 0; mode < 2; ++mode) {
    for (int64_t k = 1;; ++k) {
      ftest::FactorEnv e;
      const RowModelFactorEqrows rm = random_model(10, 3, 9);
      vrnlp* lp = e.problem(rm.matrix(), rm.senses);
      ASSERT_EQ(factor_select_create(e.env, lp), 0);
      vrnfactor* own = lp->factor;
      const int32_t m = lp->data->rows;
      int32_t nd = -1;
      std::vector<int32_t> marks(m, -1);
      std::vector<double> rhs(m);
      e.alloc.arm(k, mode == 1);
      const int rc =
          factor_find_dependent_eqrows(e.env, lp, &nd, marks.data(), rhs.data(), -1, 1e-9);
      e.alloc.disarm();
      EXPECT_EQ(lp->factor, own);
      const int32_t want =
          static_cast<int32_t>(equality_rows(lp).size()) - row_rank(lp, equality_rows(lp));
      ASSERT_GT(want, 0);
      ASSERT_TRUE(rc == 1001 || (rc == 0 && nd == want)) << "k=" << k << " rc=" << rc;
      if (e.alloc.injected == 0) break;
    }
  }
}

}  // namespace
