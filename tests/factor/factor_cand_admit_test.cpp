// The admission's row of the basis inverse: the factor of a basis plus
// admissions kept as etas (each the solve of the admitted column with the
// basis before it, computed here by a long-double dense solve) must give
// y with y B = e_p for the basis after the admissions, checked densely.
#include <gtest/gtest.h>

#include <math.h>

#include <random>
#include <vector>

#include "factor/factor_cand_impl.h"
#include "factor_test_env.h"

namespace {

using namespace varno;
using Dense = std::vector<std::vector<long double>>;

// x with B x = b by Gaussian elimination with partial pivoting.
std::vector<long double> dense_solve(Dense b, std::vector<long double> rhs) {
  const size_t m = rhs.size();
  for (size_t k = 0; k < m; ++k) {
    size_t piv = k;
    for (size_t i = k + 1; i < m; ++i) {
      if (fabsl(b[i][k]) > fabsl(b[piv][k])) piv = i;
    }
    std::swap(b[k], b[piv]);
    std::swap(rhs[k], rhs[piv]);
    for (size_t i = k + 1; i < m; ++i) {
      const long double l = b[i][k] / b[k][k];
      for (size_t j = k; j < m; ++j) b[i][j] -= l * b[k][j];
      rhs[i] -= l * rhs[k];
    }
  }
  std::vector<long double> x(m);
  for (size_t k = m; k-- > 0;) {
    long double v = rhs[k];
    for (size_t j = k + 1; j < m; ++j) v -= b[k][j] * x[j];
    x[k] = v / b[k][k];
  }
  return x;
}

TEST(CandAdmitSolve, InverseRowThroughAdmissionsMatchesTheDenseBasis) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    const int32_t m = 12, extra = 4;
    ftest::Matrix a = ftest::random_basis(m, seed, 0.3);
    std::mt19937 gen(seed + 100);
    std::uniform_real_distribution<double> val(-2.0, 2.0);
    for (int32_t t = 0; t < extra; ++t) {
      ftest::Column col;
      for (int32_t i = 0; i < m; ++i) {
        if ((i + t + static_cast<int32_t>(seed)) % 3 != 0) continue;
        col.rows.push_back(i);
        col.vals.push_back(val(gen));
      }
      a.cols.push_back(col);
    }
    ftest::FactorEnv e;
    vrnlp* lp = e.problem(a);
    ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
    for (int32_t k = 0; k < m; ++k) lp->sol->head[k] = k;
    double thr = 0.01;
    ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
    // The current basis densely, column k = the variable at position k.
    Dense b(m, std::vector<long double>(m, 0.0L));
    auto set_column = [&](int32_t k, int32_t j) {
      for (int32_t i = 0; i < m; ++i) b[i][k] = 0.0L;
      for (size_t t = 0; t < a.cols[j].rows.size(); ++t) b[a.cols[j].rows[t]][k] = a.cols[j].vals[t];
    };
    for (int32_t k = 0; k < m; ++k) set_column(k, k);
    cand_select::Sel s{};
    s.clock = factor_clock(e.env);
    s.m = m;
    s.eta_cap = static_cast<int64_t>(extra) * m;
    std::vector<int32_t> pos(extra), ind(s.eta_cap);
    std::vector<double> piv(extra), vals(s.eta_cap);
    std::vector<int64_t> beg(extra + 1, 0);
    s.eta_pos = pos.data();
    s.eta_piv = piv.data();
    s.eta_beg = beg.data();
    s.eta_ind = ind.data();
    s.eta_val = vals.data();
    std::vector<char> replaced(m, 0);
    for (int32_t t = 0; t < extra; ++t) {
      const int32_t j = m + t;
      std::vector<long double> rhs(m, 0.0L);
      for (size_t q = 0; q < a.cols[j].rows.size(); ++q) rhs[a.cols[j].rows[q]] = a.cols[j].vals[q];
      const std::vector<long double> x = dense_solve(b, rhs);
      int32_t best = -1;
      for (int32_t k = 0; k < m; ++k) {
        if (!replaced[k] && (best < 0 || fabsl(x[k]) > fabsl(x[best]))) best = k;
      }
      ASSERT_GT(fabsl(x[best]), 1e-3L);
      pos[t] = best;
      piv[t] = static_cast<double>(x[best]);
      int64_t at = beg[t];
      for (int32_t k = 0; k < m; ++k) {
        if (k == best || x[k] == 0.0L) continue;
        ind[at] = k;
        vals[at++] = static_cast<double>(x[k]);
      }
      beg[t + 1] = at;
      replaced[best] = 1;
      set_column(best, j);
    }
    std::vector<double> r(m, 0.0), packed(m), yval(m);
    std::vector<int32_t> rl(m), yind(m);
    auto* f = reinterpret_cast<vrnfactor*>(lp->factor);
    for (int32_t p = 0; p < m; ++p) {
      vrnsvec y{0, yind.data(), yval.data()};
      cand_select::basis_inverse_row(s, f, extra, p, r.data(), rl.data(), packed.data(), &y);
      for (int32_t i = 0; i < m; ++i) EXPECT_EQ(r[i], 0.0) << "work vector left zeroed";
      std::vector<long double> dense(m, 0.0L);
      for (int32_t t = 0; t < y.length; ++t) dense[y.indices[t]] = y.values[t];
      for (int32_t k = 0; k < m; ++k) {
        long double dot = 0.0L;
        for (int32_t i = 0; i < m; ++i) dot += dense[i] * b[i][k];
        EXPECT_NEAR(static_cast<double>(dot), k == p ? 1.0 : 0.0, 1e-10)
            << "seed " << seed << " row " << p << " column " << k;
      }
    }
  }
}

}  // namespace
