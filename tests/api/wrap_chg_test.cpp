// The change functions through the interface in their three families: the
// wrapper's checks, the edge cases of each function and the index checks
// that run whatever the data-check parameter.
#include <gtest/gtest.h>

#include <cmath>

#include "problem_test_env.h"

namespace {

struct ChgEnv : ProblemEnv {
  VRNLP lp = nullptr;
  std::string warnings;
  ChgEnv() {
    int status = -1;
    lp = VRNcreateprob(env, &status, "chg");
    EXPECT_EQ(SmallModel{}.load(env, lp), 0);
    VRNCHNL results, warning, error, log;
    EXPECT_EQ(VRNgetchannels(env, &results, &warning, &error, &log), 0);
    EXPECT_EQ(VRNdisconnectchannel(env, warning), 0);
    EXPECT_EQ(VRNaddfuncdest(env, warning, &warnings, problem_test_capture), 0);
  }
  ~ChgEnv() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }
  double coef(int i, int j) {
    double v = -99;
    EXPECT_EQ(VRNgetcoef(env, lp, i, j, &v), 0);
    return v;
  }
};

TEST(WrapChg, CoefficientEdges) {
  ChgEnv t;
  EXPECT_EQ(VRNchgcoef(t.env, t.lp, -1, -1, 2.5), 0);
  double off = 0;
  EXPECT_EQ(VRNgetobjoffset(t.env, t.lp, &off), 0);
  EXPECT_EQ(off, 2.5);
  EXPECT_EQ(VRNchgcoef(t.env, t.lp, -1, -2, 1.0), 1211);
  EXPECT_EQ(VRNSchgcoef(t.env, t.lp, -2, 0, 1.0), 1200);
  EXPECT_EQ(VRNgetnumnz(t.env, t.lp), 4);
  EXPECT_EQ(VRNLchgcoef(t.env, t.lp, 0, 1, 0.0), 0);
  EXPECT_EQ(VRNgetnumnz(t.env, t.lp), 3) << "a zero removes the coefficient";
  EXPECT_EQ(VRNchgcoef(t.env, t.lp, 0, -1, 9.0), 0);
  EXPECT_EQ(t.coef(0, -1), 9.0);
  ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_DATACHECK, 1), 0);
  t.take_errors();
  EXPECT_EQ(VRNchgcoef(t.env, t.lp, 0, 0, NAN), 1225) << "the wrapper's own value check";
  EXPECT_NE(t.take_errors().find("1225"), std::string::npos);
}

TEST(WrapChg, CoefficientListChecksAlwaysAndChangesNothingOnFailure) {
  ChgEnv t;
  const int same_r[2] = {0, 0}, same_c[2] = {0, 0};
  const double v2[2] = {5, 6};
  EXPECT_EQ(VRNchgcoeflist(t.env, t.lp, 2, same_r, same_c, v2), 1222);
  EXPECT_EQ(t.coef(0, 0), 1.0);
  const int r3[3] = {0, 3, 1}, c3[3] = {0, 0, 0};
  const double v3[3] = {5, 6, 7};
  for (int check : {0, 1}) {
    ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_DATACHECK, check), 0);
    t.take_errors();
    EXPECT_EQ(VRNLchgcoeflist(t.env, t.lp, 3, r3, c3, v3), 1203);
    EXPECT_NE(t.take_errors().find("Row index 3 out of range"), std::string::npos);
  }
  const int dup_r[3] = {0, 2, 0}, dup_c[3] = {0, 0, 0};
  EXPECT_EQ(VRNSchgcoeflist(t.env, t.lp, 3, dup_r, dup_c, v3), 1222);
  const int ok_r[3] = {0, 2, 0}, ok_c[3] = {0, 0, 1};
  const double ok_v[3] = {5, 0, 8};
  EXPECT_EQ(VRNchgcoeflist(t.env, t.lp, 3, ok_r, ok_c, ok_v), 0);
  EXPECT_EQ(t.coef(0, 0), 5.0);
  EXPECT_EQ(t.coef(2, 0), 0.0);
  EXPECT_EQ(t.coef(0, 1), 8.0);
  EXPECT_EQ(VRNLchgcoeflist(t.env, t.lp, -1, ok_r, ok_c, ok_v), 1003);
}

TEST(WrapChg, RowChanges) {
  ChgEnv t;
  const int row = 1;
  const double rhs = 8;
  EXPECT_EQ(VRNchgrhs(t.env, t.lp, 0, nullptr, &rhs), 1004) << "NULL refused also for 0";
  EXPECT_EQ(VRNchgobj(t.env, t.lp, 0, nullptr, nullptr), 0);
  EXPECT_EQ(VRNSchgrhs(t.env, t.lp, 1, &row, &rhs), 0);
  double got[3];
  ASSERT_EQ(VRNgetrhs(t.env, t.lp, got, 0, 2), 0);
  EXPECT_EQ(got[1], 8.0);
  const int bad = 3;
  for (int check : {0, 1}) {
    ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_DATACHECK, check), 0);
    EXPECT_EQ(VRNchgrhs(t.env, t.lp, 1, &bad, &rhs), 1203);
    EXPECT_EQ(VRNchgrngval(t.env, t.lp, 1, &bad, &rhs), 1203);
  }
  const char to_r = 'R';
  EXPECT_EQ(VRNLchgsense(t.env, t.lp, 1, &row, &to_r), 0);
  const double rng = -2;
  EXPECT_EQ(VRNchgrngval(t.env, t.lp, 1, &row, &rng), 0);
  ASSERT_EQ(VRNgetrngval(t.env, t.lp, got, 0, 2), 0);
  EXPECT_EQ(got[1], -2.0);
  EXPECT_EQ(got[2], 2.0);
  char sense[3];
  ASSERT_EQ(VRNgetsense(t.env, t.lp, sense, 0, 2), 0);
  EXPECT_EQ(sense[1], 'R');
  const char bad_sense = 'X';
  EXPECT_EQ(VRNchgsense(t.env, t.lp, 1, &row, &bad_sense), 1215);
}

TEST(WrapChg, Bounds) {
  ChgEnv t;
  EXPECT_EQ(VRNchgbds(t.env, t.lp, 0, nullptr, nullptr, nullptr), 0);
  const int col = 1;
  const char b = 'B';
  EXPECT_EQ(VRNchgbds(t.env, t.lp, 1, &col, &b, nullptr), 1004);
  const double big = 1e25;
  EXPECT_EQ(VRNSchgbds(t.env, t.lp, 1, &col, &b, &big), 0);
  EXPECT_EQ(t.warnings, "Warning:  Infinity lower bound ignored.\n");
  double lb = -1, ub = -1;
  ASSERT_EQ(VRNgetlb(t.env, t.lp, &lb, 1, 1), 0);
  ASSERT_EQ(VRNgetub(t.env, t.lp, &ub, 1, 1), 0);
  EXPECT_EQ(lb, 0.0);
  EXPECT_EQ(ub, 1e20);
  const char u = 'U';
  const double minus_inf = -1e30;
  t.warnings.clear();
  EXPECT_EQ(VRNLchgbds(t.env, t.lp, 1, &col, &u, &minus_inf), 0);
  EXPECT_EQ(t.warnings, "Warning:  -Infinity upper bound ignored.\n");
  const int bad = 2;
  for (int check : {0, 1}) {
    ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_DATACHECK, check), 0);
    t.take_errors();
    EXPECT_EQ(VRNchgbds(t.env, t.lp, 1, &bad, &u, &big), 1201);
    EXPECT_NE(t.take_errors().find("Column index 2 out of range"), std::string::npos);
  }
  const char x = 'X';
  EXPECT_EQ(VRNchgbds(t.env, t.lp, 1, &col, &x, &big), 1229);
  ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_DATACHECK, 0), 0);
  EXPECT_EQ(VRNchgbds(t.env, t.lp, 1, &col, &x, &big), 0) << "unchecked letter changes nothing";
}

TEST(WrapChg, Objective) {
  ChgEnv t;
  const int col = 0;
  const double c = 7;
  EXPECT_EQ(VRNchgobj(t.env, t.lp, 1, &col, &c), 0);
  double got = 0;
  ASSERT_EQ(VRNgetobj(t.env, t.lp, &got, 0, 0), 0);
  EXPECT_EQ(got, 7.0);
  ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_DATACHECK, 0), 0);
  EXPECT_EQ(VRNchgobjsen(t.env, t.lp, -5), 0);
  EXPECT_EQ(VRNgetobjsen(t.env, t.lp), -1);
  EXPECT_EQ(VRNSchgobjsen(t.env, t.lp, 0), 0);
  EXPECT_EQ(VRNgetobjsen(t.env, t.lp), 1);
  ASSERT_EQ(VRNsetintparam(t.env, VRN_PARAM_DATACHECK, 1), 0);
  EXPECT_EQ(VRNLchgobjsen(t.env, t.lp, -5), 1003);
  EXPECT_EQ(VRNchgobjoffset(t.env, t.lp, INFINITY), 1233);
  EXPECT_EQ(VRNchgobjoffset(t.env, t.lp, 3.0), 0);
  double off = 0;
  EXPECT_EQ(VRNLgetobjoffset(t.env, t.lp, &off), 0);
  EXPECT_EQ(off, 3.0);
  EXPECT_EQ(VRNgetobjoffset(t.env, t.lp, nullptr), 1004);
  EXPECT_EQ(VRNchgobjoffset(t.env, nullptr, 3.0), 1009);
}

}  // namespace

namespace {

TEST(WrapChg, NewPositionsArePlaced) {
  ChgEnv t;
  EXPECT_EQ(VRNchgcoef(t.env, t.lp, 2, 1, 5.0), 0);
  EXPECT_EQ(t.coef(2, 1), 5.0);
  EXPECT_EQ(VRNchgcoef(t.env, t.lp, 2, 1, 0.0), 0);
  EXPECT_EQ(t.coef(2, 1), 0.0);
  const int r[3] = {2, 0, 1}, c[3] = {1, 0, 0};
  const double v[3] = {6, 9, 0};
  EXPECT_EQ(VRNchgcoeflist(t.env, t.lp, 3, r, c, v), 0);
  EXPECT_EQ(t.coef(2, 1), 6.0);
  EXPECT_EQ(t.coef(0, 0), 9.0);
  EXPECT_EQ(VRNgetnumnz(t.env, t.lp), 5);
}

}  // namespace

namespace {

TEST(WrapChg, PendingColumnsChangeInTheCache) {
  ChgEnv t;
  ASSERT_EQ(VRNEcacheNewCols(t.env, t.lp, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(VRNgetnumcols(t.env, t.lp), 3);
  const int both[2] = {0, 2};
  const double obj[2] = {4, 6};
  EXPECT_EQ(VRNchgobj(t.env, t.lp, 2, both, obj), 0);
  const char u[2] = {'U', 'U'};
  const double ub[2] = {7, 8};
  EXPECT_EQ(VRNchgbds(t.env, t.lp, 2, both, u, ub), 0);
  EXPECT_EQ(VRNchgcoef(t.env, t.lp, 1, 2, 5.0), 0);
  ASSERT_EQ(VRNgetnumcols(t.env, t.lp), 3);
  double got[3];
  ASSERT_EQ(VRNgetobj(t.env, t.lp, got, 0, 2), 0);
  EXPECT_EQ(got[0], 4.0);
  EXPECT_EQ(got[2], 6.0);
  ASSERT_EQ(VRNgetub(t.env, t.lp, got, 0, 2), 0);
  EXPECT_EQ(got[0], 7.0);
  EXPECT_EQ(got[2], 8.0);
  EXPECT_EQ(t.coef(1, 2), 5.0);
}

}  // namespace
