// Basis-inverse queries on netlib models, scaled and unscaled, after a
// sequence of interface pivots from the slack basis (each structural column
// offered once, its leaving partner chosen by the ratio test, the factor
// updated in between) and on the optimal basis VRNlpopt leaves: the header,
// basic values, columns and rows of B^-1, B^-1 a_j and both solves against
// the dense oracle of the unscaled model.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "../solution/solution_test_env.h"
#include "dense_oracle.h"
#include "simplex/binv.h"
#include "spx_test_env.h"

namespace {

constexpr int kNone = 2100000000;

struct NetlibCase {
  const char* model;
  int scaind;
};

std::vector<int> equality_rows(const vrnlp* lp) {
  std::vector<int> rows;
  for (int i = 0; i < lp->data->rows; ++i) {
    if (lp->data->sense[i] == 'E') rows.push_back(i);
  }
  return rows;
}

// The slack basis (artificials in the equality rows), every structural
// column at a finite bound or free.
void slack_basis(SpxEnv& e, VRNLP lp) {
  vrnlpdata* d = lp->data;
  for (int i : equality_rows(lp)) ASSERT_GE(spx_add_artificial(lp, i), 0);
  std::vector<int> head(d->rows), stat(d->nvars, 0);
  for (int i = 0; i < d->rows; ++i) head[i] = lp_row_logical_column(lp, i, default_tick_counter());
  for (int j = 0; j < d->icols; ++j) {
    if (d->lb[j] <= -1e20) stat[j] = d->ub[j] >= 1e20 ? 3 : 2;
  }
  for (int v : head) stat[v] = 1;
  give_basis(e, lp, VRN_SOL_PRIMAL, head, stat);
  lp->status = 0;
}

// The oracle's working column of an interface index.
int oracle_column(const oracle::Working& w, int j) {
  if (j >= 0) return j;
  for (size_t c = w.n_struct; c < w.col.size(); ++c) {
    if (w.row_of[c] == -j - 1) return static_cast<int>(c);
  }
  return -1;
}

void expect_close(const std::vector<double>& got, const oracle::Vec& want,
                  const std::string& what) {
  long double scale = 1.0L;
  for (long double v : want) scale = fmaxl(scale, fabsl(v));
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k], static_cast<double>(want[k]), 1e-9 * static_cast<double>(scale))
        << what << "[" << k << "]";
  }
}

void expect_queries_match_the_oracle(SpxEnv& e, VRNLP lp, const char* model);

class NetlibBasisInverse : public ::testing::TestWithParam<NetlibCase> {};

TEST_P(NetlibBasisInverse, AfterInterfacePivots) {
  const NetlibCase& c = GetParam();
  SpxEnv e;
  VRNENV env = e.handle;
  VRNLP lp = read_netlib(e, c.model);
  ASSERT_EQ(VRNsetintparam(env, VRN_PARAM_SCAIND, c.scaind), 0);
  scale_as_set(e, lp, c.scaind);
  slack_basis(e, lp);
  const int m = lp->data->rows;
  const int n = lp->data->cols;
  int pivots = 0;
  for (int j = 0; j < n; ++j) {
    const int rc = VRNpivot(env, lp, j, kNone, 0);
    ASSERT_TRUE(rc == 0 || rc == 1267) << j << ": " << rc;
    pivots += rc == 0 ? 1 : 0;
  }
  SpxEnv::take(e.errors);
  std::vector<int> head(m);
  ASSERT_EQ(VRNgetbhead(env, lp, head.data(), nullptr), 0);
  int structural = 0;
  for (int v : head) structural += v >= 0 ? 1 : 0;
  EXPECT_GT(structural, m / 3) << pivots << " pivots";
  expect_queries_match_the_oracle(e, lp, c.model);
  EXPECT_EQ(VRNfreeprob(env, &lp), 0);
}

// The optimal basis VRNlpopt leaves answers the same queries.
TEST_P(NetlibBasisInverse, AfterTheOptimiser) {
  const NetlibCase& c = GetParam();
  SpxEnv e;
  VRNLP lp = read_netlib(e, c.model);
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_SCAIND, c.scaind), 0);
  ASSERT_EQ(VRNlpopt(e.handle, lp), 0);
  ASSERT_EQ(VRNgetstat(e.handle, lp), 1);
  expect_queries_match_the_oracle(e, lp, c.model);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

// The header, basic values, rows and columns of B^-1, B^-1 a_j and both
// solves against the oracle of the unscaled model with the same artificials.
void expect_queries_match_the_oracle(SpxEnv& e, VRNLP lp, const char* model) {
  VRNENV env = e.handle;
  const int m = lp->data->rows;
  const int n = lp->data->cols;
  std::vector<int> head(m);
  std::vector<double> xb(m);
  ASSERT_EQ(VRNgetbhead(env, lp, head.data(), xb.data()), 0);
  VRNLP ref = read_netlib(e, model);
  const oracle::Working w = oracle::working_of(ref, equality_rows(ref));
  std::vector<int> oh(m);
  for (int k = 0; k < m; ++k) oh[k] = oracle_column(w, head[k]);
  oracle::Vec value(w.col.size(), 0.0L);
  const int32_t* stat = lp->sol->stat;
  for (int j = 0; j < w.nr; ++j) {
    if (stat[j] == 0) value[j] = w.lower[j];
    if (stat[j] == 2) value[j] = w.upper[j];
  }
  const oracle::BasisValues b = oracle::basis_values(w, oh, value, oracle::Vec(w.col.size()));
  ASSERT_FALSE(b.singular);
  expect_close(xb, b.xb, "basic values");

  std::vector<double> out(m);
  for (int i = 0; i < m; i += 3) {
    oracle::Vec col(m), row(m);
    for (int k = 0; k < m; ++k) {
      col[k] = b.binv[k][i];
      row[k] = b.binv[i][k];
    }
    ASSERT_EQ(VRNbinvcol(env, lp, i, out.data()), 0);
    expect_close(out, col, "binvcol " + std::to_string(i));
    ASSERT_EQ(VRNbinvrow(env, lp, i, out.data()), 0);
    expect_close(out, row, "binvrow " + std::to_string(i));
  }
  for (int j = 0; j < n; j += 4) {
    ASSERT_EQ(VRNbinvacol(env, lp, j, out.data()), 0);
    expect_close(out, oracle::solve(b.binv, w.col[j]), "binvacol " + std::to_string(j));
  }
  std::vector<double> rhs(w.rhs.begin(), w.rhs.end());
  std::vector<double> y = rhs;
  ASSERT_EQ(VRNftran(env, lp, rhs.data()), 0);
  expect_close(rhs, oracle::solve(b.binv, w.rhs), "ftran");
  ASSERT_EQ(VRNbtran(env, lp, y.data()), 0);
  expect_close(y, oracle::solve_transposed(b.binv, w.rhs), "btran");
  EXPECT_EQ(VRNfreeprob(env, &ref), 0);
}

const NetlibCase kCases[] = {{"afiro", -1}, {"afiro", 0}, {"sc50a", -1}, {"sc50a", 0}};

INSTANTIATE_TEST_SUITE_P(Models, NetlibBasisInverse, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           return std::string(info.param.model) +
                                  (info.param.scaind == 0 ? "_scaled" : "_unscaled");
                         });

}  // namespace
