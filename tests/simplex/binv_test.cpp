// The basis-inverse interface (VRNbinvcol, VRNbinvrow, VRNbinvacol,
// VRNbinvarow, VRNftran, VRNbtran, VRNgetbhead, VRNgetijrow) on a factored
// basis of the getter model (range row, 'G' slack and artificial basic),
// with scaling off and on: every result is in the user's units, so it is
// checked against the dense oracle of the unscaled model. Then the refusals.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "../solution/solution_test_env.h"
#include "dense_oracle.h"
#include "factor/factor.h"
#include "spx_test_env.h"

namespace {

constexpr int kRows = 4;
constexpr int kCols = 4;

// The user's working matrix (unscaled) with the getter basis' artificial.
struct UserBasis {
  oracle::Working w;
  std::vector<oracle::Vec> binv;
  oracle::Vec xb;
};

UserBasis user_basis(SpxEnv& e) {
  VRNLP ref = getter_model(1).load(e, "reference");
  UserBasis u;
  u.w = oracle::working_of(ref, {2});
  oracle::Vec value(8, 0.0L), cost(8, 0.0L);
  value[2] = 5.0L;
  value[3] = kSuperbasic;
  value[4] = u.w.lower[4];
  const oracle::BasisValues b = oracle::basis_values(u.w, kHead, value, cost);
  EXPECT_FALSE(b.singular);
  u.binv = b.binv;
  u.xb = b.xb;
  EXPECT_EQ(VRNfreeprob(e.handle, &ref), 0);
  return u;
}

void expect_vec(const std::vector<double>& got, const oracle::Vec& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) {
    const double w = static_cast<double>(want[k]);
    EXPECT_NEAR(got[k], w, 1e-11 * fmax(1.0, fabs(w))) << what << "[" << k << "]";
  }
}

// Column j of the user's matrix; j < 0 is the unit column of row -j-1.
oracle::Vec user_column(const UserBasis& u, int j) {
  if (j >= 0) return u.w.col[j];
  oracle::Vec e(kRows, 0.0L);
  e[-j - 1] = 1.0L;
  return e;
}

struct Fixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  UserBasis u;
  explicit Fixture(int scaind) {
    u = user_basis(e);
    lp = getter_model(1).load(e);
    scale_as_set(e, lp, scaind);
    store_basis(e, lp, 2, false);
  }
  void factor() {
    double thr = 0.01;
    ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  }
  ~Fixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
};

class BasisInverse : public ::testing::TestWithParam<int> {};

TEST_P(BasisInverse, EveryQueryMatchesTheUnscaledOracle) {
  Fixture f(GetParam());
  ASSERT_EQ(lp_is_scaled(f.lp), GetParam() == 0);
  f.factor();
  VRNENV env = f.e.handle;
  const UserBasis& u = f.u;
  std::vector<double> out(kRows);

  std::vector<int> head(kRows);
  ASSERT_EQ(VRNgetbhead(env, f.lp, head.data(), out.data()), 0);
  EXPECT_EQ(head, (std::vector<int>{0, 1, -2, -3}));
  expect_vec(out, u.xb, "bhead x");

  for (int i = 0; i < kRows; ++i) {
    oracle::Vec col(kRows), row(kRows);
    for (int k = 0; k < kRows; ++k) {
      col[k] = u.binv[k][i];
      row[k] = u.binv[i][k];
    }
    ASSERT_EQ(VRNbinvcol(env, f.lp, i, out.data()), 0);
    expect_vec(out, col, "binvcol " + std::to_string(i));
    ASSERT_EQ(VRNbinvrow(env, f.lp, i, out.data()), 0);
    expect_vec(out, row, "binvrow " + std::to_string(i));
  }
  for (int j = -kRows; j < kCols; ++j) {
    ASSERT_EQ(VRNbinvacol(env, f.lp, j, out.data()), 0);
    expect_vec(out, oracle::solve(u.binv, user_column(u, j)), "binvacol " + std::to_string(j));
  }
  // The slack of row 0 is column 0 of the inverse, bit for bit.
  std::vector<double> slack0(kRows), col0(kRows);
  ASSERT_EQ(VRNbinvacol(env, f.lp, -1, slack0.data()), 0);
  ASSERT_EQ(VRNbinvcol(env, f.lp, 0, col0.data()), 0);
  EXPECT_EQ(slack0, col0);

  std::vector<double> z(kCols);
  for (int k = 0; k < kRows; ++k) {
    ASSERT_EQ(VRNbinvarow(env, f.lp, k, z.data()), 0);
    oracle::Vec want(kCols);
    for (int c = 0; c < kCols; ++c) {
      for (int i = 0; i < kRows; ++i) want[c] += u.binv[k][i] * u.w.col[c][i];
    }
    expect_vec(z, want, "binvarow " + std::to_string(k));
    for (int p = 0; p < kRows; ++p) {
      const int v = kHead[p];
      if (v < kCols) EXPECT_EQ(z[v], p == k ? 1.0 : 0.0) << "basic column " << v << " row " << k;
    }
  }

  const std::vector<double> b = {3.0, -1.0, 0.5, 7.0};
  std::vector<double> x = b;
  ASSERT_EQ(VRNftran(env, f.lp, x.data()), 0);
  expect_vec(x, oracle::solve(u.binv, oracle::Vec(b.begin(), b.end())), "ftran");
  // B (ftran b) = b, with B the user's basis matrix.
  for (int i = 0; i < kRows; ++i) {
    long double back = 0.0L;
    for (int k = 0; k < kRows; ++k) back += u.w.col[kHead[k]][i] * x[k];
    EXPECT_NEAR(static_cast<double>(back), b[i], 1e-12) << "B y row " << i;
  }
  std::vector<double> y = b;
  ASSERT_EQ(VRNbtran(env, f.lp, y.data()), 0);
  expect_vec(y, oracle::solve_transposed(u.binv, oracle::Vec(b.begin(), b.end())), "btran");

  int pos = -7;
  EXPECT_EQ(VRNgetijrow(env, f.lp, -1, 1, &pos), 0);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(VRNgetijrow(env, f.lp, 2, -1, &pos), 0);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(VRNgetijrow(env, f.lp, 3, -1, &pos), 1251);  // range column nonbasic
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(VRNgetijrow(env, f.lp, -1, -1, &pos), 1251);
  SpxEnv::take(f.e.errors);
}

INSTANTIATE_TEST_SUITE_P(Scaling, BasisInverse, ::testing::Values(-1, 0),
                         [](const auto& info) { return info.param == 0 ? "scaled" : "unscaled"; });

using Query = int (*)(VRNENV, VRNLP, double*);

struct Refusal {
  const char* name;
  Query call;
};

const Refusal kSolves[] = {
    {"binvcol", [](VRNENV e, VRNLP lp, double* x) { return VRNbinvcol(e, lp, 1, x); }},
    {"binvrow", [](VRNENV e, VRNLP lp, double* x) { return VRNbinvrow(e, lp, 1, x); }},
    {"binvacol", [](VRNENV e, VRNLP lp, double* x) { return VRNbinvacol(e, lp, 2, x); }},
    {"binvacol_slack", [](VRNENV e, VRNLP lp, double* x) { return VRNbinvacol(e, lp, -2, x); }},
    {"binvarow", [](VRNENV e, VRNLP lp, double* x) { return VRNbinvarow(e, lp, 1, x); }},
    {"ftran", [](VRNENV e, VRNLP lp, double* x) { return VRNftran(e, lp, x); }},
    {"btran", [](VRNENV e, VRNLP lp, double* x) { return VRNbtran(e, lp, x); }},
};

TEST(BasisInverseRefusals, NoFactorNullOutputAndIndices) {
  Fixture f(-1);
  VRNENV env = f.e.handle;
  std::vector<double> out(kRows, 9.0);
  for (const Refusal& r : kSolves) {
    EXPECT_EQ(r.call(env, f.lp, out.data()), 1258) << r.name;
  }
  f.factor();
  for (const Refusal& r : kSolves) {
    EXPECT_EQ(r.call(env, f.lp, nullptr), 1004) << r.name;
    EXPECT_EQ(r.call(env, f.lp, out.data()), 0) << r.name;
  }
  EXPECT_EQ(VRNbinvacol(env, f.lp, -kRows - 1, out.data()), 1200);
  EXPECT_EQ(VRNbinvacol(env, f.lp, kCols, out.data()), 1200);
  EXPECT_EQ(VRNbinvcol(env, f.lp, kRows, out.data()), 1200);
  EXPECT_EQ(VRNbinvrow(env, f.lp, -1, out.data()), 1200);
  EXPECT_EQ(VRNbinvarow(env, f.lp, kRows, out.data()), 1200);
  int pos = 0;
  EXPECT_EQ(VRNgetijrow(env, f.lp, 0, 0, &pos), 1200);
  SpxEnv::take(f.e.errors);
}

TEST(BasisInverseRefusals, NoBasicSolution) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  std::vector<int> head(kRows);
  EXPECT_EQ(VRNgetbhead(e.handle, lp, head.data(), nullptr), 1217);
  std::vector<double> out(kRows);
  EXPECT_EQ(VRNbinvcol(e.handle, lp, 0, out.data()), 1258);
  int pos = 0;
  EXPECT_EQ(VRNgetijrow(e.handle, lp, 0, -1, &pos), 1217);
  SpxEnv::take(e.errors);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace

namespace {

// The variable along which a dual-simplex infeasible solution diverges.
TEST(DivergingVariable, RowOrColumnOfTheDecidingVariable) {
  SpxEnv e;
  VRNLP lp = getter_model(1).load(e);
  store_basis(e, lp, VRN_SOL_DUAL, false);
  int i = 0, j = 0;
  EXPECT_EQ(VRNgetijdiv(e.handle, lp, &i, &j), 1265);  // optimal, not infeasible
  lp->status = 3;
  struct Case {
    int deciding, row, col, status;
  };
  for (const Case& c : {Case{0, -1, 0, 0}, Case{6, 1, -1, 0}, Case{4, 3, -1, 0}, Case{7, 2, -1, 0},
                        Case{-1, -1, -1, 1217}}) {
    lp->sol->deciding_var = c.deciding;
    EXPECT_EQ(VRNgetijdiv(e.handle, lp, &i, &j), c.status) << c.deciding;
    EXPECT_EQ(i, c.row) << c.deciding;
    EXPECT_EQ(j, c.col) << c.deciding;
  }
  EXPECT_EQ(VRNgetijdiv(e.handle, lp, &i, nullptr), 1004);
  SpxEnv::take(e.errors);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
