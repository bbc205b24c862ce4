// FTRAN and BTRAN in their dense, listed and hypersparse forms against a
// long-double dense solve of the basis, with the heavy-fill flag either way;
// the drop threshold of the sparse results, the clean scratch after every
// call, the row spike's reuse, and hand-computed tick charges.
#include <gtest/gtest.h>
#include <math.h>

#include <random>
#include <set>
#include <vector>

#include "factor_test_env.h"
#include "sparse/sparse.h"

namespace {

using namespace varno;
using ftest::DenseRef;
using ftest::max_abs;

// Every listed entry above the drop tolerance, no other index nonzero, and
// every value within 1e-12 * max|x| of the reference.
void expect_indexed(const vrnidxvec& out, const std::vector<long double>& ref, const char* what) {
  const double tol = 1e-12 * fmax(1.0, max_abs(ref));
  std::set<int32_t> listed;
  for (int32_t t = 0; t < out.count; ++t) {
    EXPECT_TRUE(listed.insert(out.indices[t]).second) << what << ": listed twice";
    EXPECT_GT(fabs(out.values[out.indices[t]]), 1e-13) << what;
  }
  for (int32_t i = 0; i < out.dimension; ++i) {
    if (!listed.count(i)) EXPECT_EQ(out.values[i], 0.0) << what << " unlisted " << i;
    EXPECT_NEAR(out.values[i], static_cast<double>(ref[i]), tol) << what << " at " << i;
  }
}

void expect_packed(const vrnsvec& out, const std::vector<long double>& ref, const char* what) {
  const double tol = 1e-12 * fmax(1.0, max_abs(ref));
  std::vector<double> dense(ref.size(), 0.0);
  for (int32_t t = 0; t < out.length; ++t) {
    EXPECT_EQ(dense[out.indices[t]], 0.0) << what << ": listed twice";
    EXPECT_GT(fabs(out.values[t]), 1e-13) << what;
    dense[out.indices[t]] = out.values[t];
  }
  for (size_t i = 0; i < ref.size(); ++i) {
    EXPECT_NEAR(dense[i], static_cast<double>(ref[i]), tol) << what << " at " << i;
  }
}

struct SolveCase {
  const char* name;
  int32_t m;
  double nucleus;  // -2: dense block
  uint32_t seed;
  int narrow;
};

class Solves : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solves, AllFormsAgreeWithTheDenseReference) {
  const SolveCase& c = GetParam();
  ftest::FactorEnv e;
  e.set_int(1133, c.narrow ? 0 : 1);
  ftest::Matrix a = c.nucleus == -2 ? ftest::dense_block(c.m, c.seed)
                                     : ftest::random_basis(c.m, c.seed, c.nucleus);
  vrnlp* lp = e.problem(a);
  std::vector<int32_t> head(c.m);
  for (int32_t j = 0; j < c.m; ++j) head[j] = j;
  ASSERT_EQ(factor_select_create(e.env, lp), 0);
  void* work = nullptr;
  int32_t *rc = nullptr, *ck = nullptr;
  ASSERT_EQ(factor_lu_core(e.env, lp, head.data(), c.m, &work, &rc, 0.01, 1e-11, 1e60, &ck, 0,
                           nullptr, nullptr, &lp->data->lu_growth_col, &lp->data->lu_growth_row),
            0);
  DenseRef ref(lp, head);
  vrnfactor* f = lp->factor;
  detclock* clock = factor_clock(e.env);
  const int heavy0 = factor_head(f)->narrow ? reinterpret_cast<FactorRec<FactorCopyB>*>(f)->heavy_fill
                                            : f->heavy_fill;
  std::mt19937 gen(c.seed + 99);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  std::vector<int32_t> sbuf(c.m), obuf(c.m);
  std::vector<double> svals(c.m), ovals(c.m), xdense(c.m), idxvals(c.m, 0.0);
  for (int heavy = heavy0; heavy <= 1; ++heavy) {
    if (factor_head(f)->narrow) {
      reinterpret_cast<FactorRec<FactorCopyB>*>(f)->heavy_fill = heavy;
    } else {
      f->heavy_fill = heavy;
    }
    for (int32_t nz : {1, 3, c.m / 20 + 1, c.m / 3, c.m}) {
      // A right-hand side with nz entries at random rows.
      std::vector<long double> b(c.m, 0.0L);
      std::vector<int32_t> rows(c.m);
      for (int32_t i = 0; i < c.m; ++i) rows[i] = i;
      std::shuffle(rows.begin(), rows.end(), gen);
      vrnsvec in{nz, sbuf.data(), svals.data()};
      for (int32_t t = 0; t < nz; ++t) {
        sbuf[t] = rows[t];
        svals[t] = val(gen);
        b[rows[t]] = svals[t];
      }
      const std::vector<long double> x = ref.solve(b);
      const std::vector<long double> y = ref.solve_t(b);  // b read by basis column
      std::vector<double> bd(c.m);
      for (int32_t i = 0; i < c.m; ++i) bd[i] = static_cast<double>(b[i]);
      factor_ftran(f, xdense.data(), bd.data(), clock);
      for (int32_t i = 0; i < c.m; ++i) {
        EXPECT_NEAR(xdense[i], static_cast<double>(x[i]), 1e-12 * fmax(1.0, max_abs(x)));
      }
      vrnidxvec out{c.m, -1, obuf.data(), idxvals.data()};
      factor_ftran_sparse(f, &out, &in, clock);
      expect_indexed(out, x, "ftran_sparse");
      EXPECT_EQ(ftest::debug_check(lp), "");
      factor_ftran_spike(f, &out, &in, clock);
      expect_indexed(out, x, "ftran_spike");
      EXPECT_EQ(ftest::debug_check(lp), "");
      std::vector<std::pair<int32_t, double>> spike(f->col_spike.length);
      for (int32_t t = 0; t < f->col_spike.length; ++t) {
        spike[t] = {f->col_spike.ind[t], f->col_spike.val[t]};
      }
      factor_column_spike(f, &in, clock);
      ASSERT_EQ(f->col_spike.length, static_cast<int32_t>(spike.size()));
      for (int32_t t = 0; t < f->col_spike.length; ++t) {
        EXPECT_EQ(f->col_spike.ind[t], spike[t].first);
        EXPECT_EQ(f->col_spike.val[t], spike[t].second);
      }
      EXPECT_EQ(ftest::debug_check(lp), "");
      int64_t touched = -1;
      factor_ftran_spike_counted(f, &out, &in, &touched, clock);
      expect_indexed(out, x, "ftran_spike_counted");
      EXPECT_GE(touched, 0);
      EXPECT_EQ(ftest::debug_check(lp), "");
      // BTRAN: dense, then packed (out the same record as in).
      factor_btran(f, xdense.data(), bd.data(), clock);
      for (int32_t i = 0; i < c.m; ++i) {
        EXPECT_NEAR(xdense[i], static_cast<double>(y[i]), 1e-12 * fmax(1.0, max_abs(y)));
      }
      vrnsvec io{nz, obuf.data(), ovals.data()};
      for (int32_t t = 0; t < nz; ++t) obuf[t] = sbuf[t], ovals[t] = svals[t];
      factor_btran_sparse(f, &io, &io, clock);
      expect_packed(io, y, "btran_sparse");
      EXPECT_EQ(ftest::debug_check(lp), "");
    }
    // Rows of the basis inverse.
    for (int32_t i : {0, c.m / 2, c.m - 1}) {
      std::vector<long double> unit(c.m, 0.0L);
      unit[i] = 1.0L;
      vrnsvec io{0, obuf.data(), ovals.data()};
      factor_btran_unit(f, &io, i, clock);
      expect_packed(io, ref.solve_t(unit), "btran_unit");
      EXPECT_EQ(ftest::debug_check(lp), "");
    }
  }
}

const SolveCase kSolveCases[] = {
    {"Triangular400B", 400, 0.0, 21, 1},
    {"Random400Nucleus10B", 400, 0.1, 22, 1},
    {"Random400Nucleus30A", 400, 0.3, 23, 0},
    {"Random60DenseNucleusB", 60, 0.9, 24, 1},
    {"DenseBlock80A", 80, -2, 25, 0},
};

INSTANTIATE_TEST_SUITE_P(Factor, Solves, ::testing::ValuesIn(kSolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An all-slack basis: x = b, y = c exactly (coefficients +1).
struct SlackBasis {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  std::vector<int32_t> head;
  explicit SlackBasis(int32_t m) {
    ftest::Matrix a;
    a.m = m;
    lp = e.problem(a);
    for (int32_t i = 0; i < m; ++i) head.push_back(ftest::slack_of(lp, i));
    EXPECT_EQ(factor_select_create(e.env, lp), 0);
    void* work = nullptr;
    int32_t *rc = nullptr, *ck = nullptr;
    EXPECT_EQ(factor_lu_core(e.env, lp, head.data(), m, &work, &rc, 0.01, 1e-11, 1e60, &ck, 0,
                             nullptr, nullptr, &lp->data->lu_growth_col,
                             &lp->data->lu_growth_row),
              0);
  }
};

TEST(SolveDrops, MagnitudesAtTheToleranceAreLeftOut) {
  SlackBasis s(3);
  vrnfactor* f = s.lp->factor;
  detclock* clock = factor_clock(s.e.env);
  int32_t ind[3] = {0, 1, 2};
  double val[3] = {1e-13, -1.1e-13, 1.0};
  vrnsvec in{3, ind, val};
  int32_t oind[3];
  double dense[3] = {7, 7, 7};
  vrnidxvec out{3, -1, oind, dense};
  ASSERT_EQ(factor_ftran_sparse(f, &out, &in, clock), 2);
  EXPECT_EQ(dense[0], 0.0);
  EXPECT_EQ(dense[1], -1.1e-13);
  int32_t bi[3] = {0, 1, 2};
  double bv[3] = {1e-13, 1.1e-13, -1.0};
  vrnsvec io{3, bi, bv};
  factor_btran_sparse(f, &io, &io, clock);
  ASSERT_EQ(io.length, 2);
  for (int32_t t = 0; t < io.length; ++t) EXPECT_NE(io.indices[t], 0);
  EXPECT_EQ(ftest::debug_check(s.lp), "");
}

TEST(SolveTicks, HandComputedCharges) {
  SlackBasis s(10);
  vrnfactor* f = s.lp->factor;
  detclock clock{0, 0};
  std::vector<double> b(10, 1.0), x(10);
  // Copy 2n, L 4n + 1 (all positions below g), the empty update file 0,
  // U 1 + 3 tU with tU = n: 20 + 41 + 0 + 31.
  factor_ftran(f, x.data(), b.data(), &clock);
  EXPECT_EQ(clock.count, 92u);
  // Copy 2n; U: every step an empty column, 4 n + 1; the update file's scan
  // nothing; L: 3 (n - h) - 2 + 4 g with h = n - 1, g = n: 20 + 41 + 1 + 40.
  clock.count = 0;
  factor_btran(f, x.data(), b.data(), &clock);
  EXPECT_EQ(clock.count, 102u);
}

TEST(RowSpike, KeptSpikeIsReusedWithoutWork) {
  ftest::FactorEnv e;
  vrnlp* lp = e.problem(ftest::random_basis(200, 5, 0.2));
  std::vector<int32_t> head(200);
  for (int32_t j = 0; j < 200; ++j) head[j] = j;
  ASSERT_EQ(factor_select_create(e.env, lp), 0);
  void* work = nullptr;
  int32_t *rc = nullptr, *ck = nullptr;
  ASSERT_EQ(factor_lu_core(e.env, lp, head.data(), 200, &work, &rc, 0.01, 1e-11, 1e60, &ck, 0,
                           nullptr, nullptr, &lp->data->lu_growth_col, &lp->data->lu_growth_row),
            0);
  auto* f = reinterpret_cast<FactorRec<FactorCopyB>*>(lp->factor);
  detclock clock{0, 0};
  // Find a column whose U row is not empty.
  int32_t j = 0;
  while (f->row_end[f->step_pos[f->col_step[j]]] == f->row_beg[f->step_pos[f->col_step[j]]]) ++j;
  factor_row_spike(lp->factor, j, &clock);
  const uint64_t first = clock.count;
  EXPECT_GT(f->row_spike.length, 1);
  EXPECT_EQ(f->row_spike.ind[0], f->step_pos[f->col_step[j]]);
  EXPECT_EQ(f->row_spike.val[0], 1.0);
  factor_row_spike(lp->factor, j, &clock);
  EXPECT_EQ(clock.count, first) << "the kept spike is reused";
  EXPECT_EQ(ftest::debug_check(lp), "");
  // The spike is the row of U^-1: U^T z = e_j, checked through the U columns.
  std::vector<double> z(200, 0.0);
  for (int32_t t = 0; t < f->row_spike.length; ++t) z[f->row_spike.ind[t]] = f->row_spike.val[t];
  for (int32_t c = 0; c < 200; ++c) {
    double sum = z[f->step_pos[f->col_step[c]]];
    for (int32_t t = f->ucol_beg[c]; t < f->ucol_end[c]; ++t) sum += f->ucol_val[t] * z[f->ucol_ind[t]];
    EXPECT_NEAR(sum, c == j ? 1.0 : 0.0, 1e-12) << c;
  }
}

TEST(SolveCopies, CopiesAAndBGiveTheSameBits) {
  ftest::Matrix a = ftest::random_basis(300, 41, 0.2);
  std::vector<std::vector<double>> results;
  std::vector<uint64_t> ticks;
  for (int narrow = 0; narrow < 2; ++narrow) {
    ftest::FactorEnv e;
    e.set_int(1133, narrow ? 0 : 1);
    vrnlp* lp = e.problem(a);
    std::vector<int32_t> head(300);
    for (int32_t j = 0; j < 300; ++j) head[j] = j;
    ASSERT_EQ(factor_select_create(e.env, lp), 0);
    void* work = nullptr;
    int32_t *rc = nullptr, *ck = nullptr;
    ASSERT_EQ(factor_lu_core(e.env, lp, head.data(), 300, &work, &rc, 0.01, 1e-11, 1e60, &ck, 0,
                             nullptr, nullptr, &lp->data->lu_growth_col,
                             &lp->data->lu_growth_row),
              0);
    detclock clock{0, 0};
    std::vector<double> b(300), x(300), y(300);
    for (int32_t i = 0; i < 300; ++i) b[i] = (i % 7) - 3.0;
    factor_ftran(lp->factor, x.data(), b.data(), &clock);
    factor_btran(lp->factor, y.data(), b.data(), &clock);
    int32_t ind[2] = {5, 17};
    double val[2] = {1.0, -2.0};
    vrnsvec in{2, ind, val};
    std::vector<int32_t> oi(300);
    std::vector<double> ov(300, 0.0);
    vrnidxvec out{300, -1, oi.data(), ov.data()};
    factor_ftran_sparse(lp->factor, &out, &in, &clock);
    x.insert(x.end(), y.begin(), y.end());
    x.insert(x.end(), ov.begin(), ov.end());
    results.push_back(x);
    ticks.push_back(clock.count);
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(ticks[0], ticks[1]);
}

}  // namespace

namespace {

TEST(SolveQueries, CountPathsAndAccessors) {
  {
    SlackBasis s(8);
    std::vector<double> ones(8, 1.0), x(8);
    factor_ftran_count_paths(s.lp->factor, x.data(), ones.data(), factor_clock(s.e.env));
    for (double v : x) EXPECT_EQ(v, 1.0) << "no file entry reaches a slack";
    EXPECT_EQ(factor_get_triangular_count(s.lp->factor), 8);
    EXPECT_EQ(factor_get_nucleus_size(s.lp->factor), 0);
    EXPECT_EQ(factor_get_basis_nnz(s.lp->factor), 8);
    EXPECT_EQ(factor_get_factor_nnz(s.lp->factor), 8);
  }
  ftest::FactorEnv e;
  const int32_t m = 300;
  vrnlp* lp = e.problem(ftest::random_basis(m, 8, 0.3));
  std::vector<int32_t> head(m);
  for (int32_t j = 0; j < m; ++j) head[j] = j;
  ASSERT_EQ(factor_select_create(e.env, lp), 0);
  void* work = nullptr;
  int32_t *rc = nullptr, *ck = nullptr;
  ASSERT_EQ(factor_lu_core(e.env, lp, head.data(), m, &work, &rc, 0.01, 1e-11, 1e60, &ck, 0,
                           nullptr, nullptr, &lp->data->lu_growth_col, &lp->data->lu_growth_row),
            0);
  vrnfactor* f = lp->factor;
  std::vector<double> ones(m, 1.0), x(m), d(m);
  factor_ftran_count_paths(f, x.data(), ones.data(), factor_clock(e.env));
  bool above_one = false;
  for (double v : x) {
    EXPECT_GE(v, 1.0);
    EXPECT_LE(v, m);
    above_one = above_one || v > 1.0;
  }
  EXPECT_TRUE(above_one);
  EXPECT_GT(factor_get_nucleus_size(f), 0);
  EXPECT_EQ(factor_get_triangular_count(f) + factor_get_nucleus_size(f), m);
  // The pivot diagonal: d[j] = 1 / pivot of basis column j; the permutations.
  factor_get_pivot_diagonal(f, d.data(), factor_clock(e.env));
  const int32_t *rows = nullptr, *cols = nullptr, *steps = nullptr;
  factor_get_permutations(f, &rows, &cols, &steps);
  for (int32_t i = 0; i < m; ++i) {
    EXPECT_EQ(steps[cols[i]], i);
    EXPECT_NE(d[cols[i]], 0.0);
  }
  EXPECT_EQ(ftest::debug_check(lp), "");
}

}  // namespace
