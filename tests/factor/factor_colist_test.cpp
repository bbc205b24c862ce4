// The column-list LU and the dependent equality rows: singular lists
// against an independent rank reference, the statuses of the retries, the
// screening of dependent rows by their right-hand sides, the problem's own
// factor back in place after every call, and failed allocations anywhere.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor_test_env.h"
#include "problem/lp.h"

namespace {

using namespace varno;

// Rank of the listed columns restricted to the rows with rows[i] != 0, by
// long-double elimination with full pivoting (entries below 1e-12 are zero).
int32_t rank_of(const vrnlp* lp, const std::vector<int32_t>& vars, const std::vector<int>& rows) {
  const int32_t m = lp->data->rows;
  const int32_t n = static_cast<int32_t>(vars.size());
  std::vector<std::vector<long double>> a(m, std::vector<long double>(n, 0.0L));
  for (int32_t c = 0; c < n; ++c) {
    WorkColumn col{};
    if (!factor_work_column(lp->data, vars[c], &col)) continue;
    for (int32_t t = 0; t < col.cnt; ++t) {
      if (rows.empty() || rows[col.ind[t]] != 0) a[col.ind[t]][c] = col.val[t];
    }
  }
  int32_t rank = 0;
  std::vector<char> rowused(m, 0), colused(n, 0);
  for (;;) {
    long double big = 1e-12L;
    int32_t bi = -1, bj = -1;
    for (int32_t i = 0; i < m; ++i) {
      if (rowused[i]) continue;
      for (int32_t j = 0; j < n; ++j) {
        if (!colused[j] && fabsl(a[i][j]) > big) big = fabsl(a[i][j]), bi = i, bj = j;
      }
    }
    if (bi < 0) return rank;
    ++rank;
    rowused[bi] = 1;
    colused[bj] = 1;
    for (int32_t i = 0; i < m; ++i) {
      if (rowused[i] || a[i][bj] == 0.0L) continue;
      const long double l = a[i][bj] / a[bi][bj];
      for (int32_t j = 0; j < n; ++j) a[i][j] -= l * a[bi][j];
    }
  }
}

// Rows of a problem: the i-th entry of senses; equality rows from the mask.
std::vector<int> rows_with(const vrnlp* lp, char sense) {
  std::vector<int> r(lp->data->rows);
  for (int32_t i = 0; i < lp->data->rows; ++i) r[i] = lp->data->sense[i] == sense ? 1 : 0;
  return r;
}

// Six rows, eight columns; columns 2 = 0 + 1 and 6 = 2 * 5 are dependent.
ftest::Matrix dependent_columns() {
  ftest::Matrix a;
  a.m = 6;
  a.cols = {{{0, 1}, {1.0, 2.0}},      {{1, 2}, {1.0, -1.0}}, {{0, 1, 2}, {1.0, 3.0, -1.0}},
            {{3}, {4.0}},              {{3, 4}, {1.0, 1.0}},  {{4, 5}, {2.0, 1.0}},
            {{4, 5}, {4.0, 2.0}},      {{0, 5}, {1.0, 1.0}}};
  return a;
}

struct ColistCase {
  int p1133;  // 0: copy B, 1: copy A
  std::vector<int32_t> list;
  bool masked;  // rows 0..3 only
};

class Colist : public ::testing::TestWithParam<ColistCase> {};

// Keep marks name an independent set of maximal size: the kept columns have
// full rank, and no dropped column adds to it; the covered rows number as
// many as the kept columns (rows outside the mask count as covered).
TEST_P(Colist, SingularListKeepsAMaximalIndependentSet) {
  const ColistCase& p = GetParam();
  ftest::FactorEnv e;
  e.set_int(1133, p.p1133);
  vrnlp* lp = e.problem(dependent_columns());
  ASSERT_EQ(factor_select_create(e.env, lp), 0);
  const int32_t m = lp->data->rows;
  std::vector<int32_t> mask(m, 1);
  std::vector<int> rows;
  if (p.masked) {
    for (int32_t i = 4; i < m; ++i) mask[i] = 0;
    rows.assign(mask.begin(), mask.end());
  }
  const int32_t c = static_cast<int32_t>(p.list.size());
  std::vector<int32_t> keep(c, -1), cover(m, -1);
  const int32_t full = rank_of(lp, p.list, rows);
  const int rc = factor_lu_columns(e.env, lp, c, p.list.data(), keep.data(), cover.data(), 0.01,
                                   1e-11, p.masked ? mask.data() : nullptr);
  std::vector<int32_t> kept;
  for (int32_t t = 0; t < c; ++t) {
    ASSERT_TRUE(keep[t] == 0 || keep[t] == 1);
    if (keep[t] == 1) kept.push_back(p.list[t]);
  }
  const int32_t rowsin = p.masked ? 4 : m;
  // Rows outside a mask never take a pivot: a masked call always ends
  // singular, leaving the partial factor marked valid for its L.
  EXPECT_EQ(rc, p.masked || full < rowsin ? 9002 : 0);
  EXPECT_EQ(static_cast<int32_t>(kept.size()), full);
  EXPECT_EQ(rank_of(lp, kept, rows), full);
  int32_t covered = 0;
  for (int32_t i = 0; i < m; ++i) covered += cover[i] != 0 && mask[i] != 0;
  EXPECT_EQ(covered, full);
  for (int32_t i = 0; i < m; ++i) {
    if (mask[i] == 0) EXPECT_EQ(cover[i], 1);
  }
  EXPECT_EQ(lp_has_factor(lp), p.masked);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Colist,
    ::testing::Values(ColistCase{0, {0, 1, 2, 3, 4, 5}, false},  // square, dependent
                      ColistCase{1, {0, 1, 2, 3, 4, 5}, false},
                      ColistCase{0, {0, 1, 2, 3, 4, 5, 6, 7}, false},  // more columns than rows
                      ColistCase{1, {2, 0, 1, 3, 6, 5, 4, 7}, false},
                      ColistCase{0, {0, 1, 2, 3}, false},  // fewer columns than rows
                      ColistCase{0, {0, 1, 2, 3, 4, 5, 6, 7}, true},
                      ColistCase{1, {7, 6, 5, 4, 3, 2, 1, 0}, true},
                      ColistCase{0, {0, 1, 3, 4, 5, 7}, false}));  // nonsingular

// Fewer columns than rows with a Markowitz nucleus: the search reads each
// count list only up to its own largest count (the row lists end at the
// column count, the next head being their park list).
TEST(ColistShort, FewerColumnsThanRowsThroughTheNucleus) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> val(0.5, 2.0);
    ftest::Matrix a;
    a.m = 40;
    const int32_t c = 12 + static_cast<int32_t>(seed);
    for (int32_t j = 0; j < c; ++j) {
      ftest::Column col;
      std::vector<char> used(a.m, 0);
      for (int32_t t = 0; t < 6; ++t) {
        const int32_t r = static_cast<int32_t>(gen() % 10);  // ten busy rows: a nucleus
        if (used[r]) continue;
        used[r] = 1;
        col.rows.push_back(r);
        col.vals.push_back(gen() % 2 ? val(gen) : -val(gen));
      }
      a.cols.push_back(col);
    }
    ftest::FactorEnv e;
    e.set_int(1133, static_cast<int>(seed & 1));
    vrnlp* lp = e.problem(a);
    ASSERT_EQ(factor_select_create(e.env, lp), 0);
    std::vector<int32_t> list(c), keep(c, -1), cover(a.m, -1);
    for (int32_t j = 0; j < c; ++j) list[j] = j;
    const int rc = factor_lu_columns(e.env, lp, c, list.data(), keep.data(), cover.data(), 0.01,
                                     1e-11, nullptr);
    EXPECT_EQ(rc, 9002) << "seed " << seed;
    std::vector<int32_t> kept;
    for (int32_t j = 0; j < c; ++j) {
      if (keep[j] == 1) kept.push_back(j);
    }
    const int32_t full = rank_of(lp, list, {});
    EXPECT_EQ(static_cast<int32_t>(kept.size()), full) << "seed " << seed;
    EXPECT_EQ(rank_of(lp, kept, {}), full) << "seed " << seed;
  }
}

// The retry rules around the core, with a stand-in core that answers a
// scripted sequence of statuses.
struct RetryCase {
  std::vector<int> script;  // statuses of successive calls; the last repeats
  int want;
  int calls;
  bool singular;
};

class ColistRetry : public ::testing::TestWithParam<RetryCase> {};

TEST_P(ColistRetry, StatusesEndOrRetryAsTheyShould) {
  const RetryCase& p = GetParam();
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(dependent_columns());
  ASSERT_EQ(factor_create_b(e.env, lp), 0);
  auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(lp->factor);
  lp->data->lu_growth_row = lp->data->lu_growth_col = 3.0;
  int calls = 0;
  auto core = [&]() {
    const int last = static_cast<int>(p.script.size()) - 1;
    const int s = p.script[calls < last ? calls : last];
    ++calls;
    return s;
  };
  bool singular = false;
  int32_t attempts = 0;
  EXPECT_EQ(factor_detail::colist_attempts(e.env, lp->data, f, core, &singular, &attempts), p.want);
  EXPECT_EQ(calls, p.calls);
  EXPECT_EQ(singular, p.singular);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ColistRetry,
    ::testing::Values(RetryCase{{11}, 11, 1, false}, RetryCase{{13}, 13, 1, false},
                      RetryCase{{25}, 25, 1, false}, RetryCase{{9023}, 9023, 1, false},
                      RetryCase{{9034}, 9034, 1, false}, RetryCase{{1256}, 0, 1, true},
                      RetryCase{{1003}, 1003, 11, false},       // ten further attempts
                      RetryCase{{1003, 1003, 0}, 0, 3, false},
                      RetryCase{{1001, 0}, 0, 2, false},        // one compression
                      RetryCase{{1001, 1001}, 1001, 2, false},  // not a second one
                      RetryCase{{9000, 1256}, 0, 2, true}));

// The compression retry sets both fill factors to 1.1 and the no-growth flag;
// it is not made when the row factor is 1.1 already.
TEST(ColistRetryFill, CompressionOnlyAboveTheFloor) {
  for (double fill : {3.0, 1.1}) {
    ftest::FactorEnv e;
    vrnlp* lp = e.problem(dependent_columns());
    ASSERT_EQ(factor_create_b(e.env, lp), 0);
    auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(lp->factor);
    lp->data->lu_growth_row = lp->data->lu_growth_col = fill;
    int calls = 0;
    auto core = [&]() { return calls++ == 0 ? 1001 : 0; };
    bool singular = false;
    int32_t attempts = 0;
    const int rc = factor_detail::colist_attempts(e.env, lp->data, f, core, &singular, &attempts);
    EXPECT_EQ(rc, fill > 1.1 ? 0 : 1001);
    EXPECT_EQ(f->compressed, fill > 1.1 ? 1 : 0);
    EXPECT_EQ(lp->data->lu_growth_row, 1.1);
  }
}

TEST(ColistStatus, TheTinyCopyAnswersAFileBeyondItsStartsAtOnce) {
  ftest::FactorEnv e;
  const ftest::Matrix a = ftest::random_basis(400, 5, 0.3);
  vrnlp* lp = e.problem(a);
  ASSERT_EQ(FactorEngine<ftest::CopyTiny>::create(e.env, lp), 0);
  std::vector<int32_t> list(400);
  for (int32_t j = 0; j < 400; ++j) list[j] = j;
  EXPECT_EQ(CandEngine<ftest::CopyTiny>::lu_columns(e.env, lp, 400, list.data(), nullptr,
                                                   nullptr, 0.01, 1e-11, nullptr),
            9023);
  FactorEngine<ftest::CopyTiny>::free_rec(e.env, lp);
}

TEST(ColistStatus, BadArguments) {
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(dependent_columns());
  int32_t list[2] = {0, 1};
  EXPECT_EQ(factor_lu_columns(e.env, nullptr, 2, list, nullptr, nullptr, 0.01, 1e-11, nullptr),
            1009);
  EXPECT_EQ(factor_lu_columns(e.env, lp, 2, list, nullptr, nullptr, 0.01, 1e-11, nullptr), 1258);
  int32_t nd = -1;
  std::vector<int32_t> marks(6);
  std::vector<double> rhs(6);
  EXPECT_EQ(factor_find_dependent_rows(e.env, nullptr, &nd, marks.data(), rhs.data(), 1e-9), 1009);
  vrnlp fake = *lp;
  fake.self = nullptr;  // not a live problem
  EXPECT_EQ(factor_find_dependent_rows(e.env, &fake, &nd, marks.data(), rhs.data(), 1e-9), 1009);
  EXPECT_EQ(nd, -1);
}

// ---- dependent equality rows ----

// Rows 0..5 equalities: 2 = 0 + 1, 5 = 2 * 4; row 6 an inequality copying row 3.
struct DepModel {
  ftest::Matrix a;
  std::string senses = "EEEEEEL";
  DepModel() {
    a.m = 7;
    a.cols = {{{0, 2, 6}, {1.0, 1.0, 1.0}},  {{0, 1, 2}, {2.0, 1.0, 3.0}},
              {{1, 2, 3}, {1.0, 1.0, 1.0}},  {{3, 4, 5, 6}, {1.0, 1.0, 2.0, 1.0}},
              {{4, 5}, {3.0, 6.0}},          {{0, 2, 3, 6}, {1.0, 1.0, 2.0, 2.0}},
              {{1, 2}, {4.0, 4.0}}};
  }
};

// A problem with a valid factor of its own: six structural columns and the
// slack of the inequality row, repaired with artificials (the equality rows
// are dependent, so no structural basis is regular).
void own_factor(ftest::FactorEnv& e, vrnlp* lp) {
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  const int32_t m = lp->data->rows;
  std::vector<int32_t> head = {0, 1, 2, 3, 5, 4, lp->data->icols};
  for (int32_t i = 0; i < m; ++i) lp->sol->head[i] = head[i];
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 9002);
}

struct DepCase {
  int p1133;
  std::vector<double> rhs;  // per row; empty: consistent right-hand sides
  double ub4;               // upper bound of column 4 (its range)
  int32_t ndep;
  int32_t reported;
};

class DependentRows : public ::testing::TestWithParam<DepCase> {};

TEST_P(DependentRows, FindsExactlyTheDependentRowsAndPutsTheFactorBack) {
  const DepCase& p = GetParam();
  ftest::FactorEnv e;
  e.set_int(1133, p.p1133);
  DepModel dm;
  vrnlp* lp = e.problem(dm.a, dm.senses);
  if (!p.rhs.empty()) {
    for (int32_t i = 0; i < 7; ++i) lp->data->rhs[i] = p.rhs[i];
  }
  lp->data->ub[4] = p.ub4;
  own_factor(e, lp);
  vrnfactor* own = lp->factor;
  const int64_t nnz = factor_get_factor_nnz(own);
  int32_t nd = -1;
  std::vector<int32_t> marks(7, -1);
  std::vector<double> rhs(7);
  ASSERT_EQ(factor_find_dependent_rows(e.env, lp, &nd, marks.data(), rhs.data(), 1e-9), 0);
  EXPECT_EQ(nd, p.ndep);
  int32_t reported = 0;
  for (int32_t i = 0; i < 7; ++i) {
    ASSERT_TRUE(marks[i] == 0 || marks[i] == 1);
    reported += marks[i];
  }
  EXPECT_EQ(reported, p.reported);
  EXPECT_EQ(marks[6], 0);
  // The rows left are independent and span the equality rows.
  std::vector<int> eq = rows_with(lp, 'E');
  std::vector<int32_t> all = {0, 1, 2, 3, 4, 5, 6};
  const int32_t full = rank_of(lp, all, eq);
  if (p.reported == p.ndep) {
    std::vector<int> left = eq;
    for (int32_t i = 0; i < 7; ++i) left[i] = eq[i] != 0 && marks[i] == 0;
    EXPECT_EQ(rank_of(lp, all, left), full);
    EXPECT_EQ(full, 6 - p.ndep);
  }
  EXPECT_EQ(lp->factor, own);
  EXPECT_TRUE(lp_has_factor(lp));
  EXPECT_EQ(factor_get_factor_nnz(own), nnz);
  const std::vector<int32_t> head(lp->sol->head, lp->sol->head + 7);
  EXPECT_EQ(ftest::debug_check(lp, &head), "");
}

INSTANTIATE_TEST_SUITE_P(
    Models, DependentRows,
    ::testing::Values(
        DepCase{0, {}, 1e20, 2, 2}, DepCase{1, {}, 1e20, 2, 2},
        // Consistent right-hand sides: 2 = 0 + 1, 5 = 2 * 4.
        DepCase{0, {1.0, 2.0, 3.0, 5.0, 0.5, 1.0, 9.0}, 1e20, 2, 2},
        // Inconsistent ones are still reported when nothing is left in the rows.
        DepCase{0, {1.0, 2.0, 4.0, 5.0, 0.5, 7.0, 9.0}, 1e20, 2, 2},
        DepCase{1, {1.0, 2.0, 4.0, 5.0, 0.5, 7.0, 9.0}, 1.0, 2, 2}));

// A dependent row that keeps a tiny entry (below the pivot tolerance) is
// unreported when its right-hand side misses by more than 100 * EPRHS and the
// entry times its column's range could make up the miss; the count still
// includes it.
TEST(DependentRowsScreen, ALeftoverEntryCanExplainTheMiss) {
  for (double ub : {1e20, 1e-3}) {
    for (double miss : {1e-5, 1.0}) {
      ftest::FactorEnv e;
      ftest::Matrix a;
      a.m = 3;
      // Row 2 = row 0 + row 1 + 1e-9 * column 3.
      a.cols = {{{0, 2}, {1.0, 1.0}}, {{0, 1, 2}, {1.0, 1.0, 2.0}}, {{1, 2}, {1.0, 1.0}},
                {{2}, {1e-9}}};
      vrnlp* lp = e.problem(a, "EEE");
      lp->data->rhs[0] = 1.0;
      lp->data->rhs[1] = 2.0;
      lp->data->rhs[2] = 3.0 + miss;
      lp->data->ub[3] = ub;
      int32_t nd = -1;
      std::vector<int32_t> marks(3, -1);
      std::vector<double> rhs(3);
      ASSERT_EQ(factor_find_dependent_rows(e.env, lp, &nd, marks.data(), rhs.data(), 1e-8), 0);
      EXPECT_EQ(nd, 1);
      const int32_t reported = marks[0] + marks[1] + marks[2];
      const bool unmarked = miss > 1e-4 && ub > 1.0;
      EXPECT_EQ(reported, unmarked ? 0 : 1) << "ub " << ub << " miss " << miss;
      if (!unmarked) {
        int32_t r = marks[0] ? 0 : (marks[1] ? 1 : 2);
        EXPECT_NEAR(fabs(rhs[r]), miss, 1e-12);
      }
      EXPECT_EQ(lp->factor, nullptr);
    }
  }
}

TEST(DependentRowsEdge, NoEqualityRowMakesNoFactor) {
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(dependent_columns());
  int32_t nd = -1;
  std::vector<int32_t> marks(6, -1);
  std::vector<double> rhs(6);
  e.alloc.arm(1000000, false);
  ASSERT_EQ(factor_find_dependent_rows(e.env, lp, &nd, marks.data(), rhs.data(), 1e-9), 0);
  EXPECT_EQ(nd, 0);
  for (int32_t v : marks) EXPECT_EQ(v, 0);
  EXPECT_EQ(lp->factor, nullptr);
  EXPECT_LE(e.alloc.requests, 1);  // the work block only
  e.alloc.disarm();
}

// Every allocation fails in turn: 1001 or the undisturbed result, the own
// factor back and intact, nothing leaked (the environment's close checks).
TEST(DependentRowsEdge, EveryFailedAllocationLeavesTheOwnFactor) {
  for (int mode = 0; mode < 4; ++mode) {
    const int p1133 = mode & 1;
    const bool persistent = mode >= 2;
    for (int64_t k = 1;; ++k) {
      ftest::FactorEnv e;
      e.set_int(1133, p1133);
      DepModel dm;
      vrnlp* lp = e.problem(dm.a, dm.senses);
      lp->data->rhs[2] = 7.0;  // inconsistent: the screening allocates too
      own_factor(e, lp);
      vrnfactor* own = lp->factor;
      int32_t nd = -1;
      std::vector<int32_t> marks(7, -1);
      std::vector<double> rhs(7);
      e.alloc.arm(k, persistent);
      const int rc = factor_find_dependent_rows(e.env, lp, &nd, marks.data(), rhs.data(), 1e-9);
      e.alloc.disarm();
      EXPECT_EQ(lp->factor, own);
      EXPECT_TRUE(lp_has_factor(lp));
      const std::vector<int32_t> head(lp->sol->head, lp->sol->head + 7);
      EXPECT_EQ(ftest::debug_check(lp, &head), "");
      // A failure inside the LU may be recovered by its compression retry.
      ASSERT_TRUE(rc == 1001 || (rc == 0 && nd == 2)) << "k=" << k << " rc=" << rc;
      if (e.alloc.injected == 0) break;
    }
  }
}

}  // namespace
