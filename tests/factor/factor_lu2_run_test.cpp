// One run of the second procedure's core on its own: random candidate sets
// give a nonsingular basis whose solves match a long-double reference, the
// singleton order follows the candidate count, logical-only lists are
// factored by the first phase, a tick limit already passed stops it before
// any pivot, and under an available mask rows outside it are never pivoted
// while the dependent rows end without a pivot.
#include <gtest/gtest.h>

#include <math.h>

#include <random>
#include <string>
#include <vector>

#include "factor/factor.h"
#include "factor/factor_cand_impl.h"
#include "runtime/ticks.h"
#include "cand_residual.h"
#include "factor_test_env.h"

namespace {

using namespace varno;
using A = FactorCopyA;

struct CoreFix {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  int32_t m = 0;
  std::vector<int32_t> cand;
  std::vector<double> rowpri, colpri;
  double fill_row = 3.0, fill_col = 3.0;
  void* block = nullptr;
  int32_t* cover = nullptr;
  int32_t* flags = nullptr;
  int32_t npiv = -1;
  double ratio = 0.0;
  std::vector<int32_t> rowmask;

  explicit CoreFix(const ftest::Matrix& a, const std::string& senses = "") {
    lp = e.problem(a, senses);
    m = a.m;
    EXPECT_EQ(FactorEngine<A>::create(e.env, lp), 0);
    rowpri.assign(m, 1.0);
    colpri.assign(lp->data->nvars + 4 * m, 1.0);
  }
  ~CoreFix() { mem_free_null(e.env->allocator, &block); }
  FactorRec<A>* f() const { return FactorEngine<A>::rec(lp); }
  int run(std::vector<int32_t> list, const int32_t* avail = nullptr, uint64_t limit = ~uint64_t{0},
          int pattern_only = 0) {
    const int32_t n = static_cast<int32_t>(list.size());
    cand = list;
    cand.resize(static_cast<size_t>(n + 3 * m), -1);
    int32_t nc = n;
    int redo = 0;
    Lu2CoreArgs<A> x{};
    x.ncand = &nc;
    x.cand = cand.data();
    x.cut = 0.0;
    x.u = 0.1;
    x.tol = 1e-9;
    x.glimit = 1e60;
    x.npiv = &npiv;
    x.rowpri = rowpri.data();
    x.colpri = colpri.data();
    x.block = &block;
    x.rowcover = &cover;
    x.candflags = &flags;
    x.avail = avail;
    x.rowmask = rowmask.empty() ? nullptr : rowmask.data();
    x.ratio = &ratio;
    x.fill_col = &fill_col;
    x.fill_row = &fill_row;
    x.redo = &redo;
    x.pattern_only = pattern_only;
    x.tick_limit = limit;
    const int rc = lu2_core<A>(e.env, lp, x);
    EXPECT_EQ(redo, 0);
    cand.resize(nc);
    return rc;
  }
};

int32_t rank_of_lu2_run(const vrnlp* lp, const std::vector<int32_t>& vars) {
  const int32_t m = lp->data->rows;
  std::vector<std::vector<long double>> a(m, std::vector<long double>(vars.size(), 0.0L));
  for (size_t c = 0; c < vars.size(); ++c) {
    WorkColumn col{};
    if (!factor_work_column(lp->data, vars[c], &col)) continue;
    for (int32_t t = 0; t < col.cnt; ++t) a[col.ind[t]][c] = col.val[t];
  }
  return ftest::dense_rank(std::move(a));
}

struct RandomCaseLu2Run {
  int32_t m, n;
  uint32_t seed;
  double fill = 3.0;  // both fill factors: 1.1 makes the files grow
  char sense = 'L';
  int32_t masked = 0;  // every masked-th row flagged in the driver's row mask
};

TEST(Lu2Core, RandomCandidatesGiveANonsingularBasisKeepingTheRank) {
  const RandomCaseLu2Run cases[] = {{6, 9, 1},
                                    {12, 20, 2},
                                    {30, 45, 3},
                                    {40, 30, 4},
                                    {80, 120, 5},
                                    {20, 30, 11, 1.1, 'E'},
                                    {30, 45, 3, 1.1},
                                    {80, 120, 5, 1.1},
                                    {40, 30, 4, 3.0, 'E'},
                                    {40, 30, 4, 1.9, 'E'},
                                    {30, 45, 3, 3.0, 'L', 3},
                                    {12, 20, 2, 3.0, 'L', 2},
                                    {40, 30, 4, 1.1, 'E'}};
  for (const RandomCaseLu2Run& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m << "x" << c.n << " seed " << c.seed << " fill "
                                    << c.fill << " " << c.sense);
    CoreFix x(ftest::random_candidates(c.m, c.n, c.seed), std::string(c.m, c.sense));
    x.fill_row = x.fill_col = c.fill;
    if (c.masked > 0) {
      x.rowmask.assign(c.m, 0);
      for (int32_t i = 0; i < c.m; i += c.masked) x.rowmask[i] = 1;
    }
    std::vector<int32_t> list(c.n);
    for (int32_t j = 0; j < c.n; ++j) list[j] = j;
    ASSERT_EQ(x.run(list), 0);
    ASSERT_EQ(static_cast<int32_t>(x.cand.size()), c.m);
    EXPECT_EQ(x.f()->valid, 1);
    EXPECT_EQ(x.f()->single_order, c.n >= c.m ? 1 : 0);
    int32_t structural = 0;
    for (int32_t v : x.cand) structural += v < c.n;
    EXPECT_EQ(structural, rank_of_lu2_run(x.lp, list));
    EXPECT_EQ(x.npiv, structural);  // the pivots before the unit columns
    EXPECT_GE(x.ratio, 1.0);
    EXPECT_LE(ftest::solve_residual(x.e.env, x.lp, x.cand, 11), 1e-11);
    EXPECT_EQ(ftest::debug_check(x.lp, &x.cand), "");
  }
}

// Row 0 holds two column singletons: the higher column priority wins even
// with the smaller magnitude; the other is dropped from the basis.
TEST(Lu2Core, ColumnSingletonOfHigherPriorityWins) {
  for (int flip = 0; flip < 2; ++flip) {
    ftest::Matrix a;
    a.m = 2;
    a.cols = {{{0}, {1.0}}, {{0}, {2.0}}, {{0, 1}, {4.0, 3.0}}};
    CoreFix x(a);
    x.colpri[0] = flip ? 1.0 : 5.0;
    x.colpri[1] = flip ? 5.0 : 1.0;
    ASSERT_EQ(x.run({0, 1, 2}), 0);
    const int32_t winner = flip ? 1 : 0;
    EXPECT_EQ(x.cand, (std::vector<int32_t>{winner, 2}));
    EXPECT_LE(ftest::solve_residual(x.e.env, x.lp, x.cand, 11), 1e-11);
  }
}

// Logical columns only: the first phase factors them all; L and U empty.
TEST(Lu2Core, LogicalListFactoredByTheFirstPhase) {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1, 2}, {1.0, 1.0, 1.0}}};
  CoreFix x(a, "LGL");
  const int32_t s = x.lp->data->icols;
  ASSERT_EQ(x.run({s + 2, s + 0, s + 1}), 0);
  EXPECT_EQ(x.f()->single_order, 1);
  EXPECT_EQ(x.f()->tri_count, 3);
  EXPECT_EQ(x.f()->l_nnz, 0);
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(x.f()->row_cnt[k], 0);
    EXPECT_EQ(fabs(x.f()->inv_pivot[k]), 1.0);
  }
  EXPECT_LE(ftest::solve_residual(x.e.env, x.lp, x.cand, 11), 1e-11);
}

TEST(Lu2Core, TickLimitAlreadyPassedStopsBeforeAnyPivot) {
  CoreFix x(ftest::random_candidates(6, 9, 3));
  std::vector<int32_t> list = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(x.run(list, nullptr, 0), 25);
  EXPECT_EQ(x.f()->valid, 0);
}

// Two equal columns over rows 0 and 1 and a column on row 2, with row 2
// outside the mask: one of rows 0, 1 ends without a pivot, row 2 is never
// pivoted, and the run succeeds.
TEST(Lu2Core, AvailableMaskLeavesDependentRowsOpen) {
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1}, {1.0, 1.0}}, {{0, 1}, {2.0, 2.0}}, {{2}, {1.0}}};
  CoreFix x(a, "EEE");
  const std::vector<int32_t> avail = {1, 1, 0};
  ASSERT_EQ(x.run({0, 1, 2}, avail.data(), ~uint64_t{0}, 1), 0);
  ASSERT_NE(x.cover, nullptr);
  EXPECT_EQ(x.cover[2], 1);
  EXPECT_EQ(x.cover[0] + x.cover[1], 1);
  for (int32_t k = 0; k < x.npiv; ++k) EXPECT_NE(x.f()->pos_row[k], 2);
}

}  // namespace

// ---- the driver over the new core (called directly) ----

struct DriverFix {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  int32_t m = 0;
  double thr = 0.01;
  std::vector<double> rowpri, colpri;
  explicit DriverFix(const ftest::Matrix& a, const std::string& senses = "", double fill = 3.0) {
    lp = e.problem(a, senses);
    m = a.m;
    // Tight files (1.1) make the core compress and grow them; the completion
    // then releases open rows whose blocks the compression has moved.
    lp->data->lu_growth_row = lp->data->lu_growth_col = fill;
    rowpri.assign(m, 1.0);
    colpri.assign(lp->data->nvars + 4 * m, 1.0);
  }
  int run(std::vector<int32_t>& cand, std::vector<int32_t>* pool, uint64_t limit = ~uint64_t{0},
          int32_t* npiv = nullptr) {
    int32_t nc = static_cast<int32_t>(cand.size());
    if (cand.size() < static_cast<size_t>(m)) cand.resize(m, -1);
    CandArgs a{};
    a.ncand = &nc;
    a.cand = cand.data();
    a.cut = 1.5;
    a.tol = 1e-9;
    a.npool = pool != nullptr ? static_cast<int32_t>(pool->size()) : 0;
    a.pool = pool != nullptr ? pool->data() : nullptr;
    a.npiv = npiv;
    a.rowpri = rowpri.data();
    a.colpri = colpri.data();
    a.threshold = &thr;
    a.tick_limit = limit;
    const int rc = lu2_detail::factor_candidates<A>(e.env, lp, &a, nullptr, nullptr, 0);
    if (rc == 0) cand.resize(nc);
    return rc;
  }
};

// More candidates than rows: a nonsingular basis of m columns whose solves
// match the reference.
TEST(Lu2Driver, ChoosesANonsingularBasis) {
  const RandomCaseLu2Run cases[] = {
      {12, 20, 2},           {30, 45, 3},       {40, 30, 4, 3.0, 'E'}, {80, 120, 5},
      {40, 30, 4, 1.1, 'E'}, {80, 120, 5, 1.1}, {20, 30, 11, 1.1, 'E'}};
  for (const RandomCaseLu2Run& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m << "x" << c.n << " seed " << c.seed << " fill "
                                    << c.fill);
    DriverFix x(ftest::random_candidates(c.m, c.n, c.seed), std::string(c.m, c.sense), c.fill);
    std::vector<int32_t> cand;
    for (int32_t j = 0; j < c.n; ++j) cand.push_back(j);
    int32_t npiv = -1;
    ASSERT_EQ(x.run(cand, nullptr, ~uint64_t{0}, &npiv), 0);
    ASSERT_EQ(static_cast<int32_t>(cand.size()), c.m);
    EXPECT_GE(npiv, 0);
    EXPECT_LE(npiv, c.m);
    EXPECT_LE(ftest::solve_residual(x.e.env, x.lp, cand, 11), 1e-11);
  }
}

TEST(Lu2Driver, TickLimitAlreadyPassedBuildsNothing) {
  DriverFix x(ftest::random_candidates(6, 9, 3));
  std::vector<int32_t> cand = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  ticks_charge(factor_clock(x.e.env), 1000);
  EXPECT_EQ(x.run(cand, nullptr, 0), 25);
  EXPECT_EQ(x.lp->factor, nullptr);
  EXPECT_EQ(cand, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// The marked-rows entry: equality rows 0 and 1 are equal, row 2 is
// independent; exactly one of rows 0, 1 ends without a pivot, and rows
// outside the mask count as covered. (The core itself turns the open rows
// under a mask into success, so the call reports 0.)
TEST(Lu2Driver, MarkedRowsReportTheDependentRow) {
  ftest::Matrix a;
  a.m = 4;
  a.cols = {{{0, 1, 2}, {1.0, 1.0, 2.0}}, {{0, 1}, {3.0, 3.0}}, {{2, 3}, {1.0, 1.0}}};
  DriverFix x(a, "EEEL");
  std::vector<int32_t> cand = {0, 1, 2};
  const std::vector<int32_t> avail = {1, 1, 1, 0};
  std::vector<int32_t> cover(4, -1);
  ASSERT_EQ(lu2_detail::factor_marked_rows<A>(x.e.env, x.lp, 3, cand.data(), x.rowpri.data(),
                                              x.colpri.data(), 0.01, 1e-9, cover.data(),
                                              avail.data(), ~uint64_t{0}),
            0);
  EXPECT_EQ(cover[3], 1);
  EXPECT_EQ(cover[2], 1);
  EXPECT_EQ(cover[0] + cover[1], 1);
}

// The copy back into the caller's candidate list stays inside the room the
// caller gave (max of the count on entry and m), also under an available
// mask where pool columns joined the candidates: guard entries after that
// room keep their value.
TEST(Lu2Driver, CopyBackStaysInsideTheCallersRoom) {
  // Rank two on four rows: rows 1 and 3 repeat rows 0 and 2.
  ftest::Matrix a;
  a.m = 4;
  for (int32_t j = 0; j < 10; ++j) {
    const double s = 1.0 + j, t = 2.0 - 0.5 * j;
    a.cols.push_back({{0, 1, 2, 3}, {s, s, t, t}});
  }
  struct Case {
    int32_t c0;
    int pattern_only;
    bool masked;
  };
  const Case cases[] = {{1, 1, true}, {0, 1, true}, {1, 0, false}, {2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "c0 " << c.c0 << " pattern " << c.pattern_only);
    DriverFix x(a, "EEEE");
    const int32_t room = c.c0 > x.m ? c.c0 : x.m;
    const int32_t guard = -7;
    std::vector<int32_t> cand(static_cast<size_t>(room) + 4, guard);
    for (int32_t p = 0; p < c.c0; ++p) cand[p] = p;
    std::vector<int32_t> pool;
    for (int32_t j = c.c0; j < 10; ++j) pool.push_back(j);
    const std::vector<int32_t> avail = {1, 1, 1, 1};
    std::vector<int32_t> cover(4, -1);
    int32_t nc = c.c0, npiv = -1;
    CandArgs args{};
    args.ncand = &nc;
    args.cand = cand.data();
    args.cut = 1.5;
    args.tol = 1e-9;
    args.npool = static_cast<int32_t>(pool.size());
    args.pool = pool.data();
    args.npiv = &npiv;
    args.rowpri = x.rowpri.data();
    args.colpri = x.colpri.data();
    args.threshold = &x.thr;
    args.tick_limit = ~uint64_t{0};
    const int rc = lu2_detail::factor_candidates<A>(x.e.env, x.lp, &args,
                                                   c.masked ? avail.data() : nullptr,
                                                   c.masked ? cover.data() : nullptr,
                                                   c.pattern_only);
    ASSERT_EQ(rc, 0);
    EXPECT_LE(nc, room);
    for (size_t t = static_cast<size_t>(room); t < cand.size(); ++t) EXPECT_EQ(cand[t], guard);
    for (int32_t p = 0; p < nc; ++p) {
      EXPECT_GE(cand[p], 0);
      EXPECT_LT(cand[p], x.lp->data->nvars + x.m);
    }
    if (c.masked) EXPECT_EQ(cover[0] + cover[1] + cover[2] + cover[3], 2);
  }
}
