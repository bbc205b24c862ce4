// The extended copies C and D against the double copies A and B: every copy
// factors, solves, updates and estimates the condition of the same bases;
// C and D agree with a long-double dense reference to 1e-15, give the same
// bits as each other and charge the same ticks; on bases of condition
// 1e12-1e14 their solves are at least 100 times more accurate than A's and
// B's; values between the two drop tolerances survive; a basis singular in
// double but not in extended precision is repaired once and goes on in the
// extended copy (unless hidden 1093 is -1); 32-bit starts that overflow in D
// move the problem to C within one call.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "factor/factor_dense_steps.h"
#include "factor/factor_impl.h"
#include "factor_test_env.h"
#include "factor_update_env.h"
#include "problem/lp_parts.h"
#include "simplex/rowmat.h"
#include "simplex/spx_phase.h"

namespace {

using namespace varno;
using ftest::DenseRef;
using ftest::UpdateFix;

// The long-double dense reference refined against residuals formed in
// binary128 (B's entries are doubles, so each product is nearly exact): its
// solutions are accurate far below the extended copies' rounding, also on
// ill-conditioned bases.
struct RefinedRef {
  DenseRef lu;
  std::vector<std::vector<std::pair<int32_t, double>>> cols;  // B by column
  RefinedRef(const vrnlp* lp, const std::vector<int32_t>& head) : lu(lp, head) {
    cols.resize(head.size());
    for (size_t c = 0; c < head.size(); ++c) {
      WorkColumn col{};
      factor_work_column(lp->data, head[c], &col);
      for (int32_t t = 0; t < col.cnt; ++t) cols[c].push_back({col.ind[t], col.val[t]});
    }
  }
  // B x = b (transposed: B^T x = b).
  std::vector<long double> solve(const std::vector<long double>& b, bool transposed) {
    const size_t m = b.size();
    std::vector<__float128> x(m, 0);
    std::vector<long double> r(b);
    for (int round = 0; round < 4; ++round) {
      const std::vector<long double> d = transposed ? lu.solve_t(r) : lu.solve(r);
      for (size_t i = 0; i < m; ++i) x[i] += d[i];
      std::vector<__float128> res(m);
      for (size_t i = 0; i < m; ++i) res[i] = b[i];
      for (size_t c = 0; c < m; ++c) {
        for (const auto& [row, v] : cols[c]) {
          if (transposed) {
            res[c] -= static_cast<__float128>(v) * x[row];
          } else {
            res[row] -= static_cast<__float128>(v) * x[c];
          }
        }
      }
      for (size_t i = 0; i < m; ++i) r[i] = static_cast<long double>(res[i]);
    }
    std::vector<long double> out(m);
    for (size_t i = 0; i < m; ++i) out[i] = static_cast<long double>(x[i]);
    return out;
  }
};

// Largest |x - ref| over largest |ref| (1 at least).
double rel_error(const std::vector<double>& x, const std::vector<long double>& ref) {
  long double err = 0.0L;
  for (size_t i = 0; i < ref.size(); ++i) err = fmaxl(err, fabsl(x[i] - ref[i]));
  return static_cast<double>(err) / fmax(1.0, ftest::max_abs(ref));
}

// What one copy produced on a battery of solves: every result value in
// order, and the ticks each solve charged.
struct Outputs {
  std::vector<double> values;
  std::vector<uint64_t> ticks;
};

// Dense, sparse and unit FTRAN/BTRAN of seeded right-hand sides, checked
// against the reference of the current header: the sparse and unit forms
// within tol, the dense forms within dense_tol (their L pass works in the
// caller's double array in every copy); the results and ticks appended to out.
void battery(UpdateFix& fx, double tol, double dense_tol, Outputs* out, const char* where) {
  const int32_t m = fx.m;
  const std::vector<int32_t> h = fx.head();
  RefinedRef ref(fx.lp, h);
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  detclock* clock = fx.clock();
  auto charged = [&](auto&& call) {
    const uint64_t before = clock->count;
    call();
    out->ticks.push_back(clock->count - before);
  };
  std::vector<int32_t> rows(m), oi(m);
  for (int32_t i = 0; i < m; ++i) rows[i] = i;
  for (int32_t nz : {1, 4, m / 8 + 1, m}) {
    std::shuffle(rows.begin(), rows.end(), gen);
    std::vector<long double> b(m, 0.0L);
    std::vector<int32_t> ind(nz);
    std::vector<double> vals(nz), bd(m, 0.0), x(m), dense(m, 0.0);
    for (int32_t t = 0; t < nz; ++t) {
      ind[t] = rows[t];
      vals[t] = val(gen);
      b[rows[t]] = bd[rows[t]] = vals[t];
    }
    const std::vector<long double> xr = ref.solve(b, false), yr = ref.solve(b, true);
    charged([&] { factor_ftran(fx.lp->factor, x.data(), bd.data(), clock); });
    EXPECT_LE(rel_error(x, xr), dense_tol) << where << " ftran nz " << nz;
    out->values.insert(out->values.end(), x.begin(), x.end());
    vrnsvec in{nz, ind.data(), vals.data()};
    vrnidxvec io{m, -1, oi.data(), dense.data()};
    charged([&] { factor_ftran_sparse(fx.lp->factor, &io, &in, clock); });
    EXPECT_LE(rel_error(dense, xr), tol) << where << " ftran_sparse nz " << nz;
    out->values.insert(out->values.end(), dense.begin(), dense.end());
    charged([&] { factor_btran(fx.lp->factor, x.data(), bd.data(), clock); });
    EXPECT_LE(rel_error(x, yr), dense_tol) << where << " btran nz " << nz;
    out->values.insert(out->values.end(), x.begin(), x.end());
    std::vector<int32_t> pi(ind);
    std::vector<double> pv(vals);
    pi.resize(m);
    pv.resize(m);
    vrnsvec packed{nz, pi.data(), pv.data()};
    charged([&] { factor_btran_sparse(fx.lp->factor, &packed, &packed, clock); });
    std::vector<double> y(m, 0.0);
    for (int32_t t = 0; t < packed.length; ++t) y[packed.indices[t]] = packed.values[t];
    EXPECT_LE(rel_error(y, yr), tol) << where << " btran_sparse nz " << nz;
    out->values.insert(out->values.end(), y.begin(), y.end());
  }
  for (int32_t r : {0, m / 2, m - 1}) {
    std::vector<long double> unit(m, 0.0L);
    unit[r] = 1.0L;
    std::vector<int32_t> ui(m);
    std::vector<double> uv(m);
    vrnsvec row{0, ui.data(), uv.data()};
    charged([&] { factor_btran_unit(fx.lp->factor, &row, r, clock); });
    std::vector<double> y(m, 0.0);
    for (int32_t t = 0; t < row.length; ++t) y[row.indices[t]] = row.values[t];
    EXPECT_LE(rel_error(y, ref.solve(unit, true)), tol) << where << " btran_unit " << r;
    out->values.insert(out->values.end(), y.begin(), y.end());
  }
  // The paired solves of the pricing: alpha = B^-1 a of a nonbasic column
  // with tau = B^-1 s beside it, and row m/3 of B^-1 with the BTRAN of alpha.
  int32_t v = fx.lp->data->slack_end - 1;
  while (fx.lp->sol->stat[v] == 1) --v;
  UpdateFix::Packed acol = fx.packed(v);
  std::vector<long double> av(m, 0.0L);
  for (size_t t = 0; t < acol.ind.size(); ++t) av[acol.ind[t]] = acol.val[t];
  std::vector<int32_t> si = {0, m / 2, m - 1};
  std::vector<double> sv = {1.0, -0.5, 0.25};
  const vrnsvec a = acol.vec(), sp{3, si.data(), sv.data()};
  std::vector<double> alpha(m, 0.0), tau(m, 0.0);
  vrnidxvec ai{m, -1, oi.data(), alpha.data()};
  charged([&] { factor_ftran_spike_pair(fx.lp->factor, &ai, &a, tau.data(), &sp, clock); });
  EXPECT_LE(rel_error(alpha, ref.solve(av, false)), tol) << where << " ftran pair";
  out->values.insert(out->values.end(), alpha.begin(), alpha.end());
  out->values.insert(out->values.end(), tau.begin(), tau.end());
  std::vector<int32_t> ri(m);
  std::vector<double> rv(m), z(m);
  vrnsvec row{0, ri.data(), rv.data()};
  charged([&] { factor_btran_unit_pair(fx.lp->factor, &row, m / 3, z.data(), &ai, clock); });
  std::vector<double> y(m, 0.0);
  for (int32_t t = 0; t < row.length; ++t) y[row.indices[t]] = row.values[t];
  std::vector<long double> unit(m, 0.0L);
  unit[m / 3] = 1.0L;
  EXPECT_LE(rel_error(y, ref.solve(unit, true)), tol) << where << " btran pair";
  out->values.insert(out->values.end(), y.begin(), y.end());
  out->values.insert(out->values.end(), z.begin(), z.end());
  double estimate = 0.0;
  charged([&] { EXPECT_EQ(factor_condition_estimate(fx.e.env, fx.lp, &estimate, 1e37), 0); });
  out->values.push_back(estimate);
  EXPECT_EQ(ftest::debug_check(fx.lp), "") << where;
}

bool same_bits_factor_extended(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

struct DiffCase {
  const char* name;
  int32_t m;
  double nucleus;  // -2: a dense block (the dense kernel)
  uint32_t seed;
};

ftest::Matrix diff_matrix(const DiffCase& c) {
  ftest::Matrix a = c.nucleus == -2 ? ftest::dense_block(c.m, c.seed)
                                     : ftest::random_basis(c.m, c.seed, c.nucleus);
  return ftest::with_extra_columns(a, c.m, c.seed + 1);
}

class ExtendedCopies : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ExtendedCopies, FactorSolveUpdateAndConditionLikeTheDoubleCopies) {
  const DiffCase& c = GetParam();
  const ftest::Matrix a = diff_matrix(c);
  Outputs out[4];
  uint64_t lu_ticks[4];
  double first_estimate[4];
  for (int copy = 0; copy < 4; ++copy) {
    const std::string where = std::string(c.name) + " copy " + "ABCD"[copy];
    UpdateFix fx(a, copy, c.seed);
    ASSERT_EQ(factor_head(fx.lp->factor)->extended, copy >> 1);
    ASSERT_EQ(factor_head(fx.lp->factor)->narrow, copy & 1);
    const uint64_t before = fx.clock()->count;
    ASSERT_EQ(fx.refactor(), 0);
    lu_ticks[copy] = fx.clock()->count - before;
    const std::vector<int32_t> h = fx.head();
    if (copy >= 2) {
      const double err = copy == 2 ? ftest::product_error<FactorCopyC>(fx.lp, h)
                                   : ftest::product_error<FactorCopyD>(fx.lp, h);
      EXPECT_LT(err, 1e-17) << where << ": L*U rebuilds the basis in extended precision";
    }
    const double tol = copy >= 2 ? 1e-15 : 1e-12;
    battery(fx, tol, 1e-12, &out[copy], (where + " factored").c_str());
    first_estimate[copy] = out[copy].values.back();
    for (int k = 0; k < 12; ++k) ASSERT_EQ(fx.pivot(), 0) << where << " update " << k;
    EXPECT_EQ(spx_factor_updates(fx.lp), 12);
    // Each update takes the caller's pivot, a double.
    battery(fx, copy >= 2 ? 1e-14 : 1e-12, 1e-12, &out[copy], (where + " updated").c_str());
  }
  // The two start widths change nothing but the start-counted charges.
  EXPECT_TRUE(same_bits_factor_extended(out[2].values, out[3].values)) << "C and D bit for bit";
  EXPECT_EQ(out[2].ticks, out[3].ticks);
  EXPECT_TRUE(same_bits_factor_extended(out[0].values, out[1].values)) << "A and B bit for bit";
  EXPECT_EQ(lu_ticks[2] - lu_ticks[3], lu_ticks[0] - lu_ticks[1]);
  if (c.nucleus == 0.0) {
    // No elimination, no dense kernel: the same work and the same charges
    // in double and in extended precision.
    EXPECT_EQ(lu_ticks[2], lu_ticks[0]);
    EXPECT_EQ(out[2].ticks, out[0].ticks);
  }
  // The estimate is a property of the basis, not of the arithmetic.
  EXPECT_NEAR(first_estimate[2], first_estimate[0], 1e-6 * first_estimate[0]);
}

const DiffCase kDiffCases[] = {
    {"Triangular300", 300, 0.0, 61},
    {"Random300Nucleus10", 300, 0.1, 62},
    {"Random300Nucleus30", 300, 0.3, 63},
    {"Random60DenseNucleus", 60, 0.9, 64},
    {"DenseBlock70", 70, -2, 65},
};

INSTANTIATE_TEST_SUITE_P(Factor, ExtendedCopies, ::testing::ValuesIn(kDiffCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the written-out dense steps ----

// The column and row steps against a plain substitution written here, and
// their tick amounts in the edge cases (no solve, nothing to update).
TEST(ExtendedDenseSteps, ColumnAndRowStepsSolveAndCharge) {
  const int64_t m = 9, j = 5, e = 4;  // block m x (j + e), leading dimension m
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  std::vector<long double> D(m * (j + e)), T(m * m, 0.0L);
  for (auto& v : D) v = val(gen);
  for (int64_t i = 0; i < j; ++i) D[i + i * m] += 3.0L;
  for (int64_t c = 0; c < j; ++c) {
    for (int64_t i = 0; i <= c; ++i) T[i + c * m] = val(gen) + (i == c ? 3.0 : 0.0);
  }
  detclock clock{0, 0};
  // Column step on column j: L (lower part of D's leading j x j, non-unit)
  // solved, then the rows below updated.
  std::vector<long double> w(m), y(j);
  dense_column_update(m, j, w.data(), D.data(), &clock);
  for (int64_t i = 0; i < j; ++i) {
    long double s = D[i + j * m];
    for (int64_t t = 0; t < i; ++t) s -= D[i + t * m] * y[t];
    y[i] = s / D[i + i * m];
    EXPECT_NEAR(static_cast<double>(w[i]), static_cast<double>(y[i]), 1e-17);
  }
  for (int64_t i = j; i < m; ++i) {
    long double s = D[i + j * m];
    for (int64_t t = 0; t < j; ++t) s -= D[i + t * m] * y[t];
    EXPECT_NEAR(static_cast<double>(w[i]), static_cast<double>(s), 1e-17);
  }
  // Row step on row 7: w[0..j) = -z with U z = D[7, 0..j), then the e columns.
  const int64_t r = 7;
  std::vector<long double> x(j + e), z(j);
  dense_row_update(m, e, j, r, x.data(), T.data(), D.data(), &clock);
  for (int64_t i = j - 1; i >= 0; --i) {
    long double s = D[r + i * m];
    for (int64_t t = i + 1; t < j; ++t) s -= T[i + t * m] * z[t];
    z[i] = s / T[i + i * m];
    EXPECT_NEAR(static_cast<double>(x[i]), static_cast<double>(-z[i]), 1e-17);
  }
  for (int64_t c = 0; c < e; ++c) {
    long double s = D[r + (j + c) * m];
    for (int64_t t = 0; t < j; ++t) s -= z[t] * D[t + (j + c) * m];
    EXPECT_NEAR(static_cast<double>(x[j + c]), static_cast<double>(s), 1e-17);
  }
  // A row step with nothing to solve only copies the row: 2e + 3 + 2e.
  clock.count = 0;
  dense_row_update(m, e, 0, r, x.data(), T.data(), D.data(), &clock);
  EXPECT_EQ(clock.count, static_cast<uint64_t>(2 * e + 3 + 2 * e));
  // A column whose entries above the diagonal are zero: nothing solved and
  // nothing to update below, 2m + 3j + 2j.
  for (int64_t i = 0; i < j; ++i) D[i + j * m] = 0.0L;
  clock.count = 0;
  dense_column_update(m, j, w.data(), D.data(), &clock);
  EXPECT_EQ(clock.count, static_cast<uint64_t>(2 * m + 3 * j + 2 * j));
  for (int64_t i = j; i < m; ++i) EXPECT_EQ(w[i], D[i + j * m]);
}

// ---- ill-conditioned bases ----

// A random basis scaled by 2^13 (no pivot near the absolute tolerance) whose
// column k is made nearly dependent: col_k := col_j + col_l / 2 + eps col_k.
ftest::Matrix nearly_dependent(int32_t m, uint32_t seed, double eps) {
  ftest::Matrix a = ftest::random_basis(m, seed, 0.3);
  const int32_t k = m / 2, j = m / 3, l = (2 * m) / 3;
  std::vector<double> d(m, 0.0);
  for (size_t t = 0; t < a.cols[k].rows.size(); ++t) d[a.cols[k].rows[t]] = eps * a.cols[k].vals[t];
  for (size_t t = 0; t < a.cols[j].rows.size(); ++t) d[a.cols[j].rows[t]] += a.cols[j].vals[t];
  for (size_t t = 0; t < a.cols[l].rows.size(); ++t) d[a.cols[l].rows[t]] += 0.5 * a.cols[l].vals[t];
  a.cols[k] = ftest::Column{};
  for (int32_t r = 0; r < m; ++r) {
    if (d[r] != 0.0) {
      a.cols[k].rows.push_back(r);
      a.cols[k].vals.push_back(d[r]);
    }
  }
  for (auto& c : a.cols) {
    for (double& v : c.vals) v *= 8192.0;
  }
  return a;
}

struct IllCase {
  const char* name;
  int32_t m;
  uint32_t seed;
  double eps;
};

// ||B||_1 ||B^-1||_1 from the long-double reference.
double one_norm_condition(const vrnlp* lp, const std::vector<int32_t>& head) {
  const int32_t m = static_cast<int32_t>(head.size());
  DenseRef ref(lp, head);
  long double nb = 0.0L, ni = 0.0L;
  for (int32_t c = 0; c < m; ++c) {
    WorkColumn col{};
    factor_work_column(lp->data, head[c], &col);
    long double sum = 0.0L;
    for (int32_t t = 0; t < col.cnt; ++t) sum += fabsl(col.val[t]);
    nb = fmaxl(nb, sum);
    std::vector<long double> unit(m, 0.0L);
    unit[c] = 1.0L;
    const std::vector<long double> x = ref.solve(unit);
    long double s = 0.0L;
    for (long double v : x) s += fabsl(v);
    ni = fmaxl(ni, s);
  }
  return static_cast<double>(nb * ni);
}

class IllConditioned : public ::testing::TestWithParam<IllCase> {};

// The simplex's solves (sparse FTRAN of a column, sparse BTRAN of a row) of
// the extended copies err at least 100 times less than the double copies'.
TEST_P(IllConditioned, ExtendedSolvesAreAHundredTimesMoreAccurate) {
  const IllCase& c = GetParam();
  const ftest::Matrix a = nearly_dependent(c.m, c.seed, c.eps);
  double worst[4] = {0, 0, 0, 0};
  double kappa = 0.0;
  for (int copy = 0; copy < 4; ++copy) {
    ftest::FactorEnv e;
    e.set_int(1133, (copy & 1) != 0 ? 0 : 1);
    e.set_int(1093, copy >> 1);
    vrnlp* lp = e.problem(a);
    std::vector<int32_t> head(c.m);
    for (int32_t j = 0; j < c.m; ++j) head[j] = j;
    ASSERT_EQ(factor_select_create(e.env, lp), 0);
    void* work = nullptr;
    int32_t *rc = nullptr, *ck = nullptr;
    double ratio = 0.0;
    ASSERT_EQ(factor_lu_core(e.env, lp, head.data(), c.m, &work, &rc, 0.01, 1e-11, 1e60, &ck, 0,
                             nullptr, &ratio, &lp->data->lu_growth_col,
                             &lp->data->lu_growth_row),
              0);
    if (copy == 2) kappa = one_norm_condition(lp, head);
    RefinedRef ref(lp, head);
    detclock* clock = factor_clock(e.env);
    std::mt19937 gen(c.seed + 5);
    std::uniform_real_distribution<double> val(-1.0, 1.0);
    std::vector<int32_t> oi(c.m), pi(c.m);
    std::vector<double> dense(c.m), pv(c.m);
    // Right-hand sides B x0 and B^T x0 for moderate x0 (rounded to double):
    // their solutions are moderate too, so an error along the nearly
    // dependent direction shows in full.
    for (int round = 0; round < 3; ++round) {
      std::vector<long double> x0(c.m);
      for (auto& v : x0) v = val(gen);
      std::vector<long double> bx(c.m, 0.0L), by(c.m, 0.0L);
      for (int32_t j = 0; j < c.m; ++j) {
        for (const auto& [r, v] : ref.cols[j]) {
          bx[r] += v * x0[j];
          by[j] += v * x0[r];
        }
      }
      std::vector<int32_t> ind(c.m);
      std::vector<double> vals(c.m);
      for (int32_t r = 0; r < c.m; ++r) {
        ind[r] = r;
        vals[r] = static_cast<double>(bx[r]);
        bx[r] = vals[r];
        pi[r] = r;
        pv[r] = static_cast<double>(by[r]);
        by[r] = pv[r];
      }
      vrnsvec in{c.m, ind.data(), vals.data()};
      std::fill(dense.begin(), dense.end(), 0.0);
      vrnidxvec io{c.m, -1, oi.data(), dense.data()};
      factor_ftran_sparse(lp->factor, &io, &in, clock);
      worst[copy] = fmax(worst[copy], rel_error(dense, ref.solve(bx, false)));
      vrnsvec packed{c.m, pi.data(), pv.data()};
      factor_btran_sparse(lp->factor, &packed, &packed, clock);
      std::vector<double> y(c.m, 0.0);
      for (int32_t t = 0; t < packed.length; ++t) y[packed.indices[t]] = packed.values[t];
      worst[copy] = fmax(worst[copy], rel_error(y, ref.solve(by, true)));
    }
  }
  EXPECT_GE(kappa, 1e12) << "the construction is ill-conditioned";
  EXPECT_LE(kappa, 1e15);
  EXPECT_LE(100.0 * worst[2], worst[0]) << "C " << worst[2] << " A " << worst[0];
  EXPECT_LE(100.0 * worst[3], worst[1]) << "D " << worst[3] << " B " << worst[1];
}

const IllCase kIllCases[] = {
    {"Kappa1e12", 150, 71, 1e-12},
    {"Kappa1e13", 150, 72, 1e-13},
    {"Kappa1e14", 200, 73, 1e-13},
};

INSTANTIATE_TEST_SUITE_P(Factor, IllConditioned, ::testing::ValuesIn(kIllCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- drop tolerance ----

// A right-hand side entry between the two drop tolerances: the extended
// copies carry it through every solve, the double copies leave it out.
TEST(ExtendedDrops, ValuesBetween1e18And1e13Survive) {
  for (int copy = 0; copy < 4; ++copy) {
    ftest::Matrix a;
    a.m = 3;
    UpdateFix fx(a, copy, 81, nullptr, "LLL", {-1, -2, -3});
    int32_t ind[2] = {0, 2};
    double val[2] = {1.0, 5e-15};
    vrnsvec in{2, ind, val};
    int32_t oi[3];
    double ov[3] = {0, 0, 0};
    vrnidxvec out{3, -1, oi, ov};
    factor_ftran_sparse(fx.lp->factor, &out, &in, fx.clock());
    EXPECT_EQ(out.count, copy >= 2 ? 2 : 1) << "ABCD"[copy];
    EXPECT_EQ(ov[2], copy >= 2 ? 5e-15 : 0.0);
    int32_t bi[3] = {0, 2, 0};
    double bv[3] = {1.0, 5e-15, 0.0};
    vrnsvec io{2, bi, bv};
    factor_btran_sparse(fx.lp->factor, &io, &io, fx.clock());
    EXPECT_EQ(io.length, copy >= 2 ? 2 : 1) << "ABCD"[copy];
    // At most 1e-18 is dropped by every copy.
    val[1] = 1e-18;
    factor_ftran_sparse(fx.lp->factor, &out, &in, fx.clock());
    EXPECT_EQ(out.count, 1) << "ABCD"[copy];
  }
}

// ---- the move to the extended copies ----

// Rows 0 and 1 hold s [[3, 1], [1, p]] with p the double nearest 1/3 and
// s = 2^32: every elimination order cancels to exactly zero in double (3p
// rounds to 1), while in extended precision the second pivot is at least
// s * 5.5e-17 / 3 > 1e-8, above the simplex's pivot tolerance. Row 2 is a
// unit column.
ftest::Matrix singular_in_double() {
  const double s = 4294967296.0, p = 1.0 / 3.0;
  ftest::Matrix a;
  a.m = 3;
  a.cols = {{{0, 1}, {3.0 * s, s}}, {{0, 1}, {s, p * s}}, {{2}, {1.0}}};
  return a;
}

struct SwitchFix {
  ftest::FactorEnv e;
  vrnlp* lp = nullptr;
  explicit SwitchFix(int p1093, int p1133 = 0) {
    e.set_int(1093, p1093);
    e.set_int(1133, p1133);
    lp = e.problem(singular_in_double());
    EXPECT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
    EXPECT_EQ(lp_work_init(e.env, lp, 3, 0.01), 0);
    lp->work->repair_limit = 10;
    set_head({0, 1, 2});
  }
  void set_head(const std::vector<int32_t>& head) {
    for (int32_t v = 0; v < lp->data->nvars; ++v) lp->sol->stat[v] = 0;
    for (size_t i = 0; i < head.size(); ++i) {
      lp->sol->head[i] = head[i];
      lp->sol->stat[head[i]] = 1;
    }
  }
  std::vector<int32_t> head() const { return std::vector<int32_t>(lp->sol->head, lp->sol->head + 3); }
  int copy() const {
    return factor_copy_index(factor_head(lp->factor)->extended, factor_head(lp->factor)->narrow);
  }
  // FTRAN of (1, 2, 3) against the reference of the header.
  double ftran_error() {
    const std::vector<int32_t> h = head();
    RefinedRef ref(lp, h);
    std::vector<double> b = {1.0, 2.0, 3.0}, x(3);
    factor_ftran(lp->factor, x.data(), b.data(), factor_clock(e.env));
    return rel_error(x, ref.solve({1.0L, 2.0L, 3.0L}, false));
  }
};

struct MoveCase {
  const char* name;
  int p1093, p1133;
  int before, after;  // copy index before and after the repair
};

class RepairMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(RepairMove, RepairedSingularBasisContinuesInTheExtendedCopy) {
  const MoveCase& c = GetParam();
  SwitchFix s(c.p1093, c.p1133);
  double thr = 0.01;
  // The extended copies factor the header as it stands.
  ASSERT_EQ(factor_select_create(s.e.env, s.lp), 0);
  ASSERT_EQ(s.copy(), c.before);
  ASSERT_EQ(spx_refactor_primal(s.e.env, s.lp), 0);
  EXPECT_EQ(s.lp->work->repair_count, 1) << "one repair, in double";
  EXPECT_EQ(s.copy(), c.after);
  EXPECT_TRUE(lp_has_factor(s.lp));
  EXPECT_NE(s.head(), (std::vector<int32_t>{0, 1, 2})) << "a slack took a column's place";
  EXPECT_LT(s.ftran_error(), 1e-15);
  // From now on no repair: the copy stays, and the original header factors
  // in the extended copies (not in the double ones).
  ASSERT_EQ(spx_refactor_primal(s.e.env, s.lp), 0);
  EXPECT_EQ(s.lp->work->repair_count, 1);
  EXPECT_EQ(s.copy(), c.after);
  s.set_head({0, 1, 2});
  const int rc = factor_lu(s.e.env, s.lp, &thr, 1, nullptr, s.lp->work->tiny);
  EXPECT_EQ(rc, c.after >= 2 ? 0 : 9002);
  if (rc == 0) EXPECT_LT(s.ftran_error(), 1e-3) << "condition about 1e16";
}

const MoveCase kMoves[] = {
    {"BMovesToD", 0, 0, 1, 3},
    {"AMovesToC", 0, 1, 0, 2},
    {"Minus1093StaysInB", -1, 0, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Factor, RepairMove, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExtendedSwitch, TheRowWiseCopyGetsAZeroedAccumulator) {
  SwitchFix s(0);
  ASSERT_EQ(factor_select_create(s.e.env, s.lp), 0);
  ASSERT_EQ(rowmat_alloc_empty(s.e.env, s.lp, 16), 0);
  ASSERT_EQ(factor_switch_extended(s.e.env, s.lp), 0);
  EXPECT_EQ(s.copy(), 3);
  ASSERT_NE(s.lp->rowmat->acc, nullptr);
  ASSERT_EQ(s.lp->rowmat->acc_count, s.lp->data->slack_end);
  for (int32_t j = 0; j < s.lp->rowmat->acc_count; ++j) EXPECT_EQ(s.lp->rowmat->acc[j], 0.0L);
}

TEST(ExtendedSwitch, AnExtendedRecordStaysAndAFailedCreationGives1001) {
  SwitchFix s(1);
  ASSERT_EQ(factor_select_create(s.e.env, s.lp), 0);
  ASSERT_EQ(s.copy(), 3);
  vrnfactor* before = s.lp->factor;
  EXPECT_EQ(factor_switch_extended(s.e.env, s.lp), 0);
  EXPECT_EQ(s.lp->factor, before) << "already extended: left alone";
  SwitchFix t(0);
  ASSERT_EQ(factor_select_create(t.e.env, t.lp), 0);
  t.e.alloc.arm(1, true);
  EXPECT_EQ(factor_switch_extended(t.e.env, t.lp), 1001);
  t.e.alloc.disarm();
  EXPECT_FALSE(lp_has_factor(t.lp));
}

// A copy with 32-bit starts and extended values whose start maximum is tiny:
// its LU reports 9023 on every basis of more than 2000 entries.
using CopyTinyExtended = FactorExtendedCopy<ftest::CopyTiny, 'T'>;

TEST(ExtendedSwitch, StartsOverflowingInDMoveToCWithinOneCall) {
  static constexpr FactorOps kTiny = factor_ops_table<CopyTinyExtended>();
  FactorTables tables = {&kFactorOpsA, &kFactorOpsB, &kFactorOpsC, &kTiny};
  ftest::FactorEnv e;
  e.set_int(1093, 1);
  const int32_t m = 500;
  vrnlp* lp = e.problem(ftest::random_basis(m, 9, 0.2));
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  ASSERT_EQ(lp_work_init(e.env, lp, m, 0.01), 0);
  for (int32_t v = 0; v < lp->data->nvars; ++v) lp->sol->stat[v] = 0;
  for (int32_t i = 0; i < m; ++i) {
    lp->sol->head[i] = i;
    lp->sol->stat[i] = 1;
  }
  double thr = 0.01;
  ASSERT_EQ(factor_lu_with(tables, e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  EXPECT_EQ(factor_head(lp->factor)->extended, 1);
  EXPECT_EQ(factor_head(lp->factor)->narrow, 0) << "copy C now";
  const std::vector<int32_t> h(lp->sol->head, lp->sol->head + m);
  EXPECT_LT(ftest::product_error<FactorCopyC>(lp, h), 1e-17);
  // A record with 64-bit starts cannot be widened.
  EXPECT_EQ(factor_switch_wide_starts(e.env, lp), 1001);
}

}  // namespace
