// The pivoting interface on a small LP, with scaling off and on:
//   max x + 2y   s.t.  x + y + z <= 4,  x + 3y <= 7,  0 <= x <= 3,
//                      y >= 0,  0 <= z <= 5;
// optimum x = 2.5, y = 1.5 (both rows tight). From the slack basis two
// pivots whose leaving variables the ratio test picks reach it; the ratio
// queries, feasibility checks and refusals are checked on the way.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "../solution/solution_test_env.h"
#include "opt/optbody.h"
#include "simplex/binv.h"
#include "spx_test_env.h"

namespace {

constexpr int kPivotApiNone = 2100000000;

Model pivot_model() {
  Model m;
  m.objsen = -1;
  m.obj = {1.0, 2.0, 0.0};
  m.rhs = {4.0, 7.0};
  m.sense = "LL";
  m.cols = {{1.0, 1.0}, {1.0, 3.0}, {1.0, 0.0}};
  m.lb = {0.0, 0.0, 0.0};
  m.ub = {3.0, 1e30, 5.0};
  return m;
}

struct PivotFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  explicit PivotFixture(int scaind) {
    lp = pivot_model().load(e);
    scale_as_set(e, lp, scaind);
    // The slack basis, from a primal run that did not finish.
    install_basis(e, lp, VRN_SOL_PRIMAL, {3, 4}, {0, 0, 0, 1, 1}, {}, {});
    lp->status = 0;
  }
  ~PivotFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  std::vector<int> head() {
    std::vector<int> h(2);
    EXPECT_EQ(VRNgetbhead(e.handle, lp, h.data(), nullptr), 0);
    return h;
  }
  std::vector<double> basic_values() {
    std::vector<double> x(2);
    EXPECT_EQ(VRNgetbhead(e.handle, lp, nullptr, x.data()), 0);
    return x;
  }
};

class Pivoting : public ::testing::TestWithParam<int> {};

TEST_P(Pivoting, RatioChosenPivotsReachTheOptimum) {
  PivotFixture f(GetParam());
  VRNENV env = f.e.handle;
  int flag = -1;
  ASSERT_EQ(VRNchecksoln(env, f.lp, &flag), 0);
  EXPECT_EQ(flag, 0);
  int infeas = -1;
  ASSERT_EQ(VRNcheckpfeas(env, f.lp, &infeas), 0);
  EXPECT_EQ(infeas, kPivotApiNone);
  ASSERT_EQ(VRNcheckdfeas(env, f.lp, &infeas), 0);
  EXPECT_EQ(infeas, 1);  // y has the most negative reduced cost (-2)

  // y enters; the row x + 3y <= 7 blocks first (7/3 < 4).
  ASSERT_EQ(VRNpivot(env, f.lp, 1, kPivotApiNone, 0), 0);
  EXPECT_EQ(f.head(), (std::vector<int>{-1, 1}));
  // x enters; the slack of row 0 leaves at x = 2.5 (before x's bound 3).
  ASSERT_EQ(VRNpivot(env, f.lp, 0, kPivotApiNone, 0), 0);
  EXPECT_EQ(f.head(), (std::vector<int>{0, 1}));
  const std::vector<double> x = f.basic_values();
  EXPECT_NEAR(x[0], 2.5, 1e-12);
  EXPECT_NEAR(x[1], 1.5, 1e-12);
  EXPECT_EQ(f.lp->sol->kind, VRN_SOL_ADVPIVOT);
  EXPECT_EQ(VRNgetstat(env, f.lp), 13);
  ASSERT_EQ(VRNchecksoln(env, f.lp, &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(VRNgetstat(env, f.lp), 1);
  double obj = 0;
  ASSERT_EQ(VRNgetobjval(env, f.lp, &obj), 0);
  EXPECT_NEAR(obj, 5.5, 1e-12);
  // The same solution as the primal simplex reaches on its own.
  VRNLP ref = pivot_model().load(f.e);
  scale_as_set(f.e, ref, GetParam());
  ASSERT_EQ(VRNprimopt(env, ref), 0);
  ASSERT_EQ(VRNgetstat(env, ref), 1);
  std::vector<double> xp(3), xo(3), pp(2), po(2), dp(3), dopt(3);
  ASSERT_EQ(VRNgetx(env, f.lp, xp.data(), 0, 2), 0);
  ASSERT_EQ(VRNgetx(env, ref, xo.data(), 0, 2), 0);
  ASSERT_EQ(VRNgetpi(env, f.lp, pp.data(), 0, 1), 0);
  ASSERT_EQ(VRNgetpi(env, ref, po.data(), 0, 1), 0);
  ASSERT_EQ(VRNgetdj(env, f.lp, dp.data(), 0, 2), 0);
  ASSERT_EQ(VRNgetdj(env, ref, dopt.data(), 0, 2), 0);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(xp[j], xo[j], 1e-12) << j;
    EXPECT_NEAR(dp[j], dopt[j], 1e-12) << j;
  }
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(pp[i], po[i], 1e-12) << i;
  EXPECT_EQ(VRNfreeprob(env, &ref), 0);

  // Dual ratios at the optimum: B^-1 row of x over the slacks is
  // (1.5, -0.5), both slacks' reduced costs 0.5. Leaving at its lower bound
  // (up: its reduced cost grows from 0) the step d_j + t a_j stops at the
  // negative entry, row 1's slack at 1; at its upper bound row 0's at 1/3.
  std::vector<int> list = {0, 1, 2, kPivotApiNone};
  const std::vector<int> given = list;
  std::vector<double> down(4, -9), up(4, -9);
  std::vector<int> de(4, -9), ue(4, -9), ds(4, -9), us(4, -9);
  ASSERT_EQ(VRNdratio(env, f.lp, list.data(), 4, down.data(), up.data(), de.data(), ue.data(),
                      ds.data(), us.data()),
            0);
  EXPECT_EQ(list, given);
  EXPECT_EQ(ds[0], 0);
  EXPECT_EQ(us[0], 0);
  EXPECT_EQ(ue[0], -2);
  EXPECT_NEAR(up[0], 1.0, 1e-12);
  EXPECT_EQ(de[0], -1);
  EXPECT_NEAR(down[0], 1.0 / 3.0, 1e-12);
  for (int k : {2, 3}) {  // z is nonbasic; NONE
    EXPECT_EQ(ds[k], 1267) << k;
    EXPECT_EQ(us[k], 1267) << k;
    EXPECT_EQ(de[k], kPivotApiNone) << k;
    EXPECT_EQ(ue[k], kPivotApiNone) << k;
  }
  std::vector<double> mdown(2), mup(2);
  const std::vector<int> cols = {0, 1};
  ASSERT_EQ(VRNmdleave(env, f.lp, cols.data(), 2, mdown.data(), mup.data()), 0);
  EXPECT_NEAR(mup[0], up[0], 1e-12);
  EXPECT_NEAR(mdown[0], down[0], 1e-12);
  const std::vector<int> with_nonbasic = {0, 1, 2};
  std::vector<double> d3(3, -9), u3(3, -9);
  EXPECT_EQ(VRNmdleave(env, f.lp, with_nonbasic.data(), 3, d3.data(), u3.data()), 1251);
  EXPECT_NEAR(u3[1], mup[1], 1e-12);
  EXPECT_EQ(u3[2], -9);
  EXPECT_EQ(VRNmdleave(env, f.lp, nullptr, 2, mdown.data(), mup.data()), 1004);
  EXPECT_EQ(VRNmdleave(env, f.lp, cols.data(), -1, mdown.data(), mup.data()), 1003);
  EXPECT_EQ(VRNmdleave(env, f.lp, cols.data(), 0, mdown.data(), mup.data()), 0);
  EXPECT_EQ(SpxEnv::take(f.e.warnings), "Variable list empty.\n");
  const std::vector<int> row = {-1};
  EXPECT_EQ(VRNmdleave(env, f.lp, row.data(), 1, d3.data(), u3.data()), 1201);
  SpxEnv::take(f.e.errors);

  // Row 0's slack back in: along B^-1 e_0 = (1.5, -0.5) x reaches 0 first
  // (step 5/3) and leaves at its lower bound; y = 7/3.
  const std::vector<int> rows_in = {0};
  SpxEnv::take(f.e.results);
  ASSERT_EQ(VRNpivotin(env, f.lp, rows_in.data(), 1), 0);
  const std::string said = SpxEnv::take(f.e.results);
  EXPECT_NE(said.find("\n1 row pivoted in.\n"), std::string::npos) << said;
  EXPECT_EQ(f.head(), (std::vector<int>{-1, 1}));
  const std::vector<double> after = f.basic_values();
  EXPECT_NEAR(after[0], 5.0 / 3.0, 1e-12) << after[0] << " " << after[1];
  EXPECT_NEAR(after[1], 7.0 / 3.0, 1e-12);
  EXPECT_EQ(VRNgetstat(env, f.lp), 6);
  EXPECT_EQ(f.lp->sol->kind, VRN_SOL_PASSED);
  EXPECT_EQ(f.lp->sol->primal_feasible, 1);
  // Its slack is basic now: nothing to do.
  ASSERT_EQ(VRNpivotin(env, f.lp, rows_in.data(), 1), 0);
  EXPECT_EQ(SpxEnv::take(f.e.warnings), "All indicated row variables are basic.\n");
}

TEST_P(Pivoting, PrimalRatiosFromTheSlackBasis) {
  PivotFixture f(GetParam());
  VRNENV env = f.e.handle;
  std::vector<int> list = {0, 1, -1, 3, -3};
  std::vector<double> none(5);
  // The queries need a factor: none yet.
  EXPECT_EQ(VRNpratio(env, f.lp, list.data(), 5, none.data(), nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr),
            1258);
  int flag = 0;
  ASSERT_EQ(VRNcheckpfeas(env, f.lp, &flag), 0);
  const std::vector<int> given = list;
  std::vector<double> down(5, -9), up(5, -9);
  std::vector<int> dl(5, -9), ul(5, -9), dls(5, -9), uls(5, -9), ds(5, -9), us(5, -9);
  ASSERT_EQ(VRNpratio(env, f.lp, list.data(), 5, down.data(), up.data(), dl.data(), ul.data(),
                      dls.data(), uls.data(), ds.data(), us.data()),
            0);
  EXPECT_EQ(list, given);  // the caller's list stays as passed
  // x up: its own bound 3 comes before 4 and 7.
  EXPECT_EQ(us[0], 0);
  EXPECT_NEAR(up[0], 3.0, 1e-12);
  EXPECT_EQ(ul[0], 0);
  EXPECT_EQ(uls[0], 2);
  // y up: row 1's slack blocks at 7/3 and leaves at its lower bound.
  EXPECT_EQ(us[1], 0);
  EXPECT_NEAR(up[1], 7.0 / 3.0, 1e-12);
  EXPECT_EQ(ul[1], -2);
  EXPECT_EQ(uls[1], 0);
  // Down from the lower bound: no room.
  EXPECT_EQ(ds[1], 0);
  EXPECT_EQ(down[1], 0.0);
  for (int k : {2, 3, 4}) {  // basic slack, column 3 and row -3 outside the model
    EXPECT_EQ(ds[k], 1267) << k;
    EXPECT_EQ(us[k], 1267) << k;
    EXPECT_EQ(dl[k], kPivotApiNone) << k;
    EXPECT_EQ(ul[k], kPivotApiNone) << k;
  }
  // Only status arrays: nothing computed, nothing written.
  std::vector<int> s1(5, -9), s2(5, -9);
  ASSERT_EQ(VRNpratio(env, f.lp, list.data(), 5, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, s1.data(), s2.data()),
            0);
  EXPECT_EQ(s1, std::vector<int>(5, -9));
  EXPECT_EQ(s2, std::vector<int>(5, -9));
}

TEST_P(Pivoting, BoundMovesAndRefusals) {
  PivotFixture f(GetParam());
  VRNENV env = f.e.handle;
  // x to its upper bound 3: the slacks drop by 3.
  ASSERT_EQ(VRNpivot(env, f.lp, 0, 0, 2), 0);
  std::vector<double> xb = f.basic_values();
  EXPECT_NEAR(xb[0], 1.0, 1e-12);
  EXPECT_NEAR(xb[1], 4.0, 1e-12);
  // Again to its current status: nothing changes.
  ASSERT_EQ(VRNpivot(env, f.lp, 0, 0, 2), 0);
  EXPECT_NEAR(f.basic_values()[0], 1.0, 1e-12);
  struct Refused {
    int enter, leave, status;
  };
  for (const Refused& r : {Refused{kPivotApiNone, kPivotApiNone, 0},  // no variable at all
                           Refused{-3, kPivotApiNone, 0},             // row outside
                           Refused{3, kPivotApiNone, 0},              // column outside
                           Refused{-1, kPivotApiNone, 0},             // entering basic
                           Refused{1, 1, 2},                          // y has no upper bound
                           Refused{1, 1, 1},                          // basic as a bound move
                           Refused{1, 1, 3},                          // superbasic as a bound move
                           Refused{2, -2, 0},                         // z's entry in row 1 is zero
                           Refused{1, 0, 0}}) {                       // x is not basic
    EXPECT_EQ(VRNpivot(env, f.lp, r.enter, r.leave, r.status), 1267)
        << r.enter << " " << r.leave << " " << r.status;
  }
  EXPECT_EQ(f.head(), (std::vector<int>{-1, -2}));
  EXPECT_NEAR(f.basic_values()[0], 1.0, 1e-12);
  // Phase 2 on the current basis keeps it.
  ASSERT_EQ(VRNsetphase2(env, f.lp), 0);
  EXPECT_EQ(f.head(), (std::vector<int>{-1, -2}));
  EXPECT_EQ(VRNgetstat(env, f.lp), 13);
  SpxEnv::take(f.e.errors);
}

INSTANTIATE_TEST_SUITE_P(Scaling, Pivoting, ::testing::Values(-1, 0),
                         [](const auto& info) { return info.param == 0 ? "scaled" : "unscaled"; });

// Integer, quadratic-objective and quadratic-constraint problems are
// refused before anything changes.
TEST(PivotingRefusals, ProblemKindsBeforeAnyChange) {
  struct Kind {
    const char* name;
    int code;
    int (*make)(VRNENV, VRNLP);
  };
  const Kind kinds[] = {
      {"mip", 1017,
       [](VRNENV env, VRNLP lp) {
         const char types[] = {'I', 'C', 'C'};
         return VRNcopyctype(env, lp, types);
       }},
      {"qp", 1018,
       [](VRNENV env, VRNLP lp) {
         const double q[] = {1.0, 0.0, 0.0};
         return VRNcopyqpsep(env, lp, q);
       }},
      {"qcp", 1031,
       [](VRNENV env, VRNLP lp) {
         const int ind[] = {0};
         const double val[] = {1.0};
         return VRNaddqconstr(env, lp, 0, 1, 4.0, 'L', nullptr, nullptr, ind, ind, val, "q");
       }},
  };
  for (const Kind& k : kinds) {
    PivotFixture f(-1);
    VRNENV env = f.e.handle;
    ASSERT_EQ(k.make(env, f.lp), 0) << k.name;
    int out = 0;
    std::vector<int> list = {0};
    std::vector<double> r(1);
    EXPECT_EQ(VRNpivot(env, f.lp, 1, kPivotApiNone, 0), k.code) << k.name;
    EXPECT_EQ(VRNsetphase2(env, f.lp), k.code) << k.name;
    EXPECT_EQ(VRNchecksoln(env, f.lp, &out), k.code) << k.name;
    EXPECT_EQ(VRNmdleave(env, f.lp, list.data(), 1, r.data(), r.data()), k.code) << k.name;
    EXPECT_EQ(VRNpratio(env, f.lp, list.data(), 1, r.data(), nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
              k.code)
        << k.name;
    EXPECT_EQ(VRNpivotin(env, f.lp, list.data(), 1), k.code) << k.name;
    SpxEnv::take(f.e.errors);
  }
}

// The automatic LP method's basis test is the primal feasibility check.
TEST(PivotingMethodChoice, BasisTestIsThePrimalCheck) {
  struct Case {
    std::vector<int> head, stat;
    int32_t expect;
  };
  // The slack basis is feasible; with y basic in row 0 (y = 4) row 1's
  // slack is 7 - 12 = -5.
  for (const Case& c :
       {Case{{3, 4}, {0, 0, 0, 1, 1}, kPivotApiNone}, Case{{1, 4}, {0, 1, 0, 0, 1}, -2}}) {
    SpxEnv e;
    VRNLP lp = pivot_model().load(e);
    install_basis(e, lp, VRN_SOL_PRIMAL, c.head, c.stat, {}, {});
    lp->status = 0;
    const auto test = optbody_table()->basis_test;
    ASSERT_NE(test, nullptr);
    int32_t index = -7;
    EXPECT_EQ(test(e.env, lp, &index), 0);
    EXPECT_EQ(index, c.expect);
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
}

// x + y <= 4 with x fixed at 2 and basic: VRNpivotout takes it out by a
// dual pivot; the solution ends non-optimal with method 9.
TEST(PivotOut, FixedBasicColumnLeaves) {
  SpxEnv e;
  Model m;
  m.objsen = -1;
  m.obj = {0.0, 1.0};
  m.rhs = {4.0};
  m.sense = "L";
  m.cols = {{1.0}, {1.0}};
  m.lb = {2.0, 0.0};
  m.ub = {2.0, 10.0};
  VRNLP lp = m.load(e);
  install_basis(e, lp, VRN_SOL_PRIMAL, {0}, {1, 0, 0}, {}, {});
  lp->status = 0;
  ASSERT_EQ(spx_save_basis_as_start(e.env, lp, nullptr, 0), 0);
  const std::vector<int> cols = {0};
  ASSERT_EQ(VRNpivotout(e.handle, lp, cols.data(), 1), 0);
  const std::string said = SpxEnv::take(e.results);
  EXPECT_NE(said.find("One variable pivoted out.\n"), std::string::npos) << said;
  EXPECT_NE(lp->sol->stat[0], 1);
  EXPECT_NE(lp->sol->head[0], 0);
  EXPECT_EQ(lp->status, 6);
  EXPECT_EQ(lp->sol->kind, VRN_SOL_PIVOT);
  // Nothing left to do; a superbasic variable makes the core refuse.
  SpxEnv::take(e.warnings);
  EXPECT_EQ(VRNpivotout(e.handle, lp, cols.data(), 1), 0);
  EXPECT_EQ(SpxEnv::take(e.warnings), "All indicated variables are nonbasic.\n");
  ASSERT_EQ(mapvec_set(e.env, &lp->sol->psb, 1, 0.5), 0);
  EXPECT_EQ(pivot_columns_out_core(e.env, lp, cols.data(), 1), 1255);
  // A column that is not fixed never goes.
  const std::vector<int> free_col = {1};
  EXPECT_EQ(VRNpivotout(e.handle, lp, free_col.data(), 1), 1221);
  SpxEnv::take(e.errors);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(PivotingRefusals, NoStartingBasisYet) {
  SpxEnv e;
  VRNLP lp = pivot_model().load(e);
  int out = 0;
  // Without a basic solution a starting basis must be installed first.
  EXPECT_EQ(VRNchecksoln(e.handle, lp, &out), 1811);
  EXPECT_EQ(VRNpivot(e.handle, lp, 0, kPivotApiNone, 0), 1811);
  SpxEnv::take(e.errors);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
