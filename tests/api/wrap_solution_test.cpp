// Solution queries through the exported functions on a problem that was never
// optimised: what each function answers and prints, range messages naming the
// caller, the counters in the three families, and the conversions that need
// only the model (slacks, reduced costs, row and column infeasibilities).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/api_frame.h"
#include "runtime/env.h"
#include "problem/lp.h"
#include "problem/lp_scale.h"
#include "problem/lp_solget.h"
#include "problem_test_env.h"

namespace {

class WrapSolution : public ::testing::Test {
 protected:
  void SetUp() override {
    lp = VRNcreateprob(e.env, nullptr, "small");
    ASSERT_EQ(m.load(e.env, lp), 0);
  }
  void TearDown() override { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
  ProblemEnv e;
  SmallModel m;
  VRNLP lp = nullptr;
};

std::string error_line(int code) {
  char buffer[VRN_ERRORSTRING_SIZE];
  const char* text = VRNgeterrorstring(nullptr, code, buffer);
  return text != nullptr ? std::string(text) : std::string();
}

struct UnsolvedCase {
  const char* name;
  std::function<int(VRNENV, VRNLP)> call;
  int status;   // returned
  int printed;  // the one error line expected, 0 for none
};

double d1[8], d2[8], d3[8], d4[8];
int i1[8], i2[8];

const UnsolvedCase kUnsolved[] = {
    {"solution", [](VRNENV e, VRNLP p) { return VRNsolution(e, p, i1, d1, d2, d3, d4, d1); },
     1217, 1217},
    {"getobjval", [](VRNENV e, VRNLP p) { return VRNgetobjval(e, p, d1); }, 1217, 1217},
    {"getx", [](VRNENV e, VRNLP p) { return VRNgetx(e, p, d1, 0, 1); }, 1217, 1217},
    {"getpi", [](VRNENV e, VRNLP p) { return VRNSgetpi(e, p, d1, 0, 2); }, 1217, 1217},
    {"getslack", [](VRNENV e, VRNLP p) { return VRNLgetslack(e, p, d1, 0, 2); }, 1217, 1217},
    {"getdj", [](VRNENV e, VRNLP p) { return VRNgetdj(e, p, d1, 0, 1); }, 1217, 1217},
    {"getax", [](VRNENV e, VRNLP p) { return VRNgetax(e, p, d1, 0, 2); }, 1217, 1217},
    {"getrowinfeas current",
     [](VRNENV e, VRNLP p) { return VRNgetrowinfeas(e, p, nullptr, d1, 0, 2); }, 1217, 1217},
    {"getdblquality", [](VRNENV e, VRNLP p) { return VRNgetdblquality(e, p, d1, 60); }, 1217,
     1217},
    {"getintquality", [](VRNENV e, VRNLP p) { return VRNgetintquality(e, p, i1, 1); }, 1217,
     1217},
    {"pool quality -1",
     [](VRNENV e, VRNLP p) { return VRNgetsolnpooldblquality(e, p, -1, d1, 1); }, 1217, 1217},
    {"pool quality not a MIP",
     [](VRNENV e, VRNLP p) { return VRNgetsolnpoolintquality(e, p, 0, i1, 1); }, 3003, 3003},
    {"boundsa", [](VRNENV e, VRNLP p) { return VRNboundsa(e, p, 0, 1, d1, d2, d3, d4); }, 1217,
     1217},
    {"boundsa half pair",
     [](VRNENV e, VRNLP p) { return VRNboundsa(e, p, 0, 1, d1, nullptr, nullptr, nullptr); },
     1004, 1004},
    {"objsa", [](VRNENV e, VRNLP p) { return VRNobjsa(e, p, 0, 1, d1, d2); }, 1217, 1217},
    {"rhssa", [](VRNENV e, VRNLP p) { return VRNrhssa(e, p, 1, 0, d1, d2); }, 1217, 1217},
    {"getray", [](VRNENV e, VRNLP p) { return VRNgetray(e, p, d1); }, 1217, 1217},
    {"dualfarkas", [](VRNENV e, VRNLP p) { return VRNdualfarkas(e, p, d1, d2); }, 1265, 1265},
    {"getgrad header", [](VRNENV e, VRNLP p) { return VRNgetgrad(e, p, 0, i1, nullptr); }, 1217,
     1217},
    {"getgrad values", [](VRNENV e, VRNLP p) { return VRNgetgrad(e, p, 0, nullptr, d1); }, 1258,
     1258},
    {"getbase", [](VRNENV e, VRNLP p) { return VRNgetbase(e, p, i1, i2); }, 1262, 1262},
    {"getbasednorms", [](VRNENV e, VRNLP p) { return VRNgetbasednorms(e, p, i1, i2, d1); }, 1262,
     1262},
    {"getdnorms", [](VRNENV e, VRNLP p) { return VRNgetdnorms(e, p, d1, i1, i2); }, 1264, 1264},
    {"getpnorms", [](VRNENV e, VRNLP p) { return VRNgetpnorms(e, p, d1, d2, i1); }, 1264, 1264},
    {"getbhead", [](VRNENV e, VRNLP p) { return VRNgetbhead(e, p, i1, d1); }, 1217, 1217},
    {"binvrow", [](VRNENV e, VRNLP p) { return VRNbinvrow(e, p, 0, d1); }, 1258, 1258},
    {"binvacol slack", [](VRNENV e, VRNLP p) { return VRNbinvacol(e, p, -1, d1); }, 1258, 1258},
    {"getijdiv", [](VRNENV e, VRNLP p) { return VRNgetijdiv(e, p, i1, i2); }, 1217, 1217},
    {"dratio", [](VRNENV e, VRNLP p) { return VRNdratio(e, p, i1, 1, d1, d2, i1, i2, i1, i2); },
     1258, 1258},
    {"getweight bad indicator",
     [](VRNENV e, VRNLP p) {
       const int beg[2] = {0, 1};
       const int ind[1] = {0};
       const double val[1] = {1.0};
       return VRNgetweight(e, p, 1, beg, ind, val, d1, 7);
     },
     1257, 1257},
    {"getweight negative count",
     [](VRNENV e, VRNLP p) { return VRNgetweight(e, p, -1, nullptr, nullptr, nullptr, d1, 2); },
     1003, 1003},
    {"djfrompi NULL", [](VRNENV e, VRNLP p) { return VRNdjfrompi(e, p, nullptr, d1); }, 1004,
     1004},
    {"qpdjfrompi on an LP", [](VRNENV e, VRNLP p) { return VRNqpdjfrompi(e, p, d1, d2, d3); },
     5004, 5004},
};

TEST_F(WrapSolution, UnsolvedProblemAnswersItsRealStatusOnce) {
  for (const UnsolvedCase& c : kUnsolved) {
    EXPECT_EQ(c.call(e.env, lp), c.status) << c.name;
    EXPECT_EQ(e.take_errors(), c.printed != 0 ? error_line(c.printed) : "") << c.name;
  }
}

TEST_F(WrapSolution, SolutionInfoAndStatusOfAnUnsolvedProblem) {
  int method = 7, type = 7, pfeas = 7, dfeas = 7;
  EXPECT_EQ(VRNsolninfo(e.env, lp, &method, &type, &pfeas, &dfeas), 0);
  EXPECT_EQ(method, -1);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(pfeas, 0);
  EXPECT_EQ(dfeas, 0);
  EXPECT_EQ(VRNsolninfo(e.env, lp, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VRNgetstat(e.env, lp), 0);
  EXPECT_EQ(VRNLgetstat(e.env, lp), 0);
  double x[2] = {-5.0, -5.0};
  EXPECT_EQ(VRNsolution(e.env, lp, nullptr, nullptr, x, nullptr, nullptr, nullptr), 1217);
  EXPECT_EQ(x[0], -5.0);
  EXPECT_EQ(e.take_errors(), error_line(1217));
  EXPECT_EQ(VRNgetstat(nullptr, lp), 0);
  EXPECT_EQ(e.take_errors(), "");
}

using IntCounter = int (*)(CVRNENVptr, CVRNLPptr);
using LongCounter = long long (*)(CVRNENVptr, CVRNLPptr);
struct CounterCase {
  const char* name;
  IntCounter i;
  LongCounter s, l;
};
const CounterCase kCounters[] = {
    {"itcnt", VRNgetitcnt, VRNSgetitcnt, VRNLgetitcnt},
    {"phase1cnt", VRNgetphase1cnt, VRNSgetphase1cnt, VRNLgetphase1cnt},
    {"baritcnt", VRNgetbaritcnt, VRNSgetbaritcnt, VRNLgetbaritcnt},
    {"siftitcnt", VRNgetsiftitcnt, VRNSgetsiftitcnt, VRNLgetsiftitcnt},
    {"siftphase1cnt", VRNgetsiftphase1cnt, VRNSgetsiftphase1cnt, VRNLgetsiftphase1cnt},
    {"crossppushcnt", VRNgetcrossppushcnt, VRNSgetcrossppushcnt, VRNLgetcrossppushcnt},
    {"crosspexchcnt", VRNgetcrosspexchcnt, VRNSgetcrosspexchcnt, VRNLgetcrosspexchcnt},
    {"crossdpushcnt", VRNgetcrossdpushcnt, VRNSgetcrossdpushcnt, VRNLgetcrossdpushcnt},
    {"crossdexchcnt", VRNgetcrossdexchcnt, VRNSgetcrossdexchcnt, VRNLgetcrossdexchcnt},
};

TEST_F(WrapSolution, CountersWithoutSolutionPrint1217AndReturnZero) {
  for (const CounterCase& c : kCounters) {
    EXPECT_EQ(c.i(e.env, lp), 0) << c.name;
    EXPECT_EQ(c.s(e.env, lp), 0) << c.name;
    EXPECT_EQ(c.l(e.env, lp), 0) << c.name;
    const std::string line = error_line(1217);
    EXPECT_EQ(e.take_errors(), line + line + line) << c.name;
    EXPECT_EQ(c.i(nullptr, lp), 0) << c.name;
  }
  EXPECT_EQ(VRNgetpsbcnt(e.env, lp), 0);
  EXPECT_EQ(VRNSgetdsbcnt(e.env, lp), 0);
  EXPECT_EQ(e.take_errors(), error_line(1255) + error_line(1255));
}

// A basic solution record carrying counts beyond the int range: the int
// family saturates after 1810, the others return the count.
TEST_F(WrapSolution, CountersOfASolutionRecordInEveryFamily) {
  vrnenv* env = api_working_env(e.env);
  ASSERT_EQ(lp_sol_alloc(env, lp, VRN_SOL_DUAL), 0);
  lp_sol_mark_valid(lp);
  lp->status = 1;
  lp->sol->counters[VRN_SOLCNT_SIMPLEX] = 3000000000LL;
  lp->sol->counters[VRN_SOLCNT_SIFT] = 12;
  lp->sol->cross[VRN_CROSS_DUAL_EXCH] = -3000000000LL;
  EXPECT_EQ(VRNgetitcnt(e.env, lp), 2147483647);
  EXPECT_EQ(e.take_errors(), error_line(1810));
  EXPECT_EQ(VRNSgetitcnt(e.env, lp), 3000000000LL);
  EXPECT_EQ(VRNLgetitcnt(e.env, lp), 3000000000LL);
  EXPECT_EQ(VRNgetsiftitcnt(e.env, lp), 12);
  EXPECT_EQ(VRNgetcrossdexchcnt(e.env, lp), -2147483647 - 1);
  EXPECT_EQ(VRNLgetcrossdexchcnt(e.env, lp), -3000000000LL);
  EXPECT_EQ(e.take_errors(), error_line(1810));
}

// Messages 1205 and 1206 name the caller's function; cores that check a
// range themselves name the int-family function in every family.
TEST_F(WrapSolution, RangeMessagesNameTheCaller) {
  double out[8];
  const std::string low = "VARNO Error  1205: VRNSgetslack: 'begin' value -1 is less than 0.\n";
  EXPECT_EQ(VRNSgetslack(e.env, lp, out, -1, 0), 1200);
  EXPECT_EQ(e.take_errors(), low + error_line(1200));
  EXPECT_EQ(VRNLgetax(e.env, lp, out, 0, 3), 1200);
  EXPECT_EQ(e.take_errors(), "VARNO Error  1206: VRNLgetax: 'end' value 3 is greater than 2.\n" +
                                 error_line(1200));
  EXPECT_EQ(VRNSgetslack(e.env, lp, out, -1, 3), 1200);
  EXPECT_EQ(e.take_errors(),
            low + "VARNO Error  1206: VRNSgetslack: 'end' value 3 is greater than 2.\n" +
                error_line(1200));
  EXPECT_EQ(VRNSgetx(e.env, lp, out, 0, 2), 1200);
  EXPECT_EQ(e.take_errors(), "VARNO Error  1206: VRNgetx: 'end' value 2 is greater than 1.\n" +
                                 error_line(1200));
  EXPECT_EQ(VRNLbinvrow(e.env, lp, 3, out), 1200);
  EXPECT_EQ(e.take_errors(), "VARNO Error  1206: VRNLbinvrow: 'end' value 3 is greater than 2.\n" +
                                 error_line(1200));
  EXPECT_EQ(VRNgetcolinfeas(e.env, lp, nullptr, out, 1, 0), 0);
  EXPECT_EQ(e.take_errors(), "");
}

// x = (1, 2): Ax = (7, -2, 2) against rhs (4, 5, 6) with senses L, G and a
// range of 2 on row 2.
TEST_F(WrapSolution, ConversionsFromTheModel) {
  const double x[2] = {1.0, 2.0};
  double slack[3];
  ASSERT_EQ(VRNslackfromx(e.env, lp, x, slack), 0);
  EXPECT_EQ(slack[0], -3.0);
  EXPECT_EQ(slack[1], 7.0);
  EXPECT_EQ(slack[2], -4.0);  // a ranged row reports Ax - rhs, as VRNgetslack does
  double infeas[3] = {9, 9, 9};
  ASSERT_EQ(VRNgetrowinfeas(e.env, lp, x, infeas, 0, 2), 0);
  EXPECT_EQ(infeas[0], 3.0);   // above the 'L' row's rhs
  EXPECT_EQ(infeas[1], -7.0);  // below the 'G' row's rhs
  EXPECT_EQ(infeas[2], -4.0);  // Ax - rhs = -4, below the range [0, 2]
  const double x2[2] = {1.0, 6.0};
  ASSERT_EQ(VRNLgetcolinfeas(e.env, lp, x2, infeas, 0, 1), 0);
  EXPECT_EQ(infeas[0], 0.0);
  EXPECT_EQ(infeas[1], 1.0);
  const double pi[3] = {1.0, 1.0, 1.0};
  double dj[2];
  ASSERT_EQ(VRNdjfrompi(e.env, lp, pi, dj), 0);
  EXPECT_EQ(dj[0], -2.0);
  EXPECT_EQ(dj[1], 0.0);
  EXPECT_EQ(e.take_errors(), "");
}

// The conversions and the start answer in the user's terms whatever scaling
// the problem holds: scale factors are powers of two, so the results scaled
// equal those unscaled exactly, and a start stored while scaled reads back as
// given once the problem is unscaled.
struct UserTermResults {
  std::vector<double> slack = std::vector<double>(2), dj = std::vector<double>(2),
                      rowinf = std::vector<double>(2), colinf = std::vector<double>(2);
};

UserTermResults user_terms(VRNENV env, VRNLP lp, const double* x, const double* pi) {
  UserTermResults r;
  EXPECT_EQ(VRNslackfromx(env, lp, x, r.slack.data()), 0);
  EXPECT_EQ(VRNdjfrompi(env, lp, pi, r.dj.data()), 0);
  EXPECT_EQ(VRNgetrowinfeas(env, lp, x, r.rowinf.data(), 0, 1), 0);
  EXPECT_EQ(VRNgetcolinfeas(env, lp, x, r.colinf.data(), 0, 1), 0);
  return r;
}

TEST(WrapSolutionScaled, ScaledProblemAnswersInUserTerms) {
  ProblemEnv e;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "wide");
  const double obj[2] = {8, 0.25}, rhs[2] = {1000, 2}, lb[2] = {0, -3}, ub[2] = {0.5, 1e30};
  const double val[4] = {1000, 0.001, 4, 0.5};
  const char sense[2] = {'L', 'G'};
  const int beg[2] = {0, 2}, cnt[2] = {2, 2}, ind[4] = {0, 1, 0, 1};
  ASSERT_EQ(VRNcopylp(e.env, lp, 2, 2, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub, nullptr),
            0);
  const double x[2] = {1.0, -7.0}, pi[2] = {0.125, 3.0};
  const UserTermResults plain = user_terms(e.env, lp, x, pi);
  lp_scale(api_working_env(e.env), lp, 1);
  ASSERT_TRUE(lp_is_scaled(lp));
  const UserTermResults scaled = user_terms(e.env, lp, x, pi);
  EXPECT_EQ(scaled.slack, plain.slack);
  EXPECT_EQ(scaled.dj, plain.dj);
  EXPECT_EQ(scaled.rowinf, plain.rowinf);
  EXPECT_EQ(scaled.colinf, plain.colinf);
  EXPECT_EQ(plain.colinf, (std::vector<double>{0.5, -4.0}));

  ASSERT_EQ(VRNcopystart(e.env, lp, nullptr, nullptr, x, nullptr, nullptr, pi), 0);
  ASSERT_EQ(VRNunscaleprob(e.env, lp), 0);
  ASSERT_FALSE(lp_is_scaled(lp));
  ASSERT_NE(lp->start, nullptr);
  EXPECT_EQ(std::vector<double>(lp->start->cprim, lp->start->cprim + 2),
            std::vector<double>(x, x + 2));
  EXPECT_EQ(std::vector<double>(lp->start->rprim, lp->start->rprim + 2), plain.slack);
  EXPECT_EQ(std::vector<double>(lp->start->rdual, lp->start->rdual + 2),
            std::vector<double>(pi, pi + 2));
  EXPECT_EQ(std::vector<double>(lp->start->cdual, lp->start->cdual + 2), plain.dj);
  EXPECT_EQ(e.take_errors(), "");
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

// Only slackfromx may be called from an informational callback.
TEST_F(WrapSolution, SlacksFromInsideAnInformationalCallback) {
  e.env->context_level = 1;
  const double x[2] = {1.0, 2.0};
  double slack[3];
  EXPECT_EQ(VRNslackfromx(e.env, lp, x, slack), 0);
  EXPECT_EQ(slack[1], 7.0);
  EXPECT_EQ(VRNgetx(e.env, lp, slack, 0, 1), 1804);
  EXPECT_EQ(VRNgetrowinfeas(e.env, lp, x, slack, 0, 2), 1804);
  e.env->context_level = 0;
  EXPECT_EQ(e.take_errors(), error_line(1804) + error_line(1804));
}

TEST_F(WrapSolution, EmptyWeightListWarnsAndSucceeds) {
  std::string warnings;
  VRNCHNL results, warning, error, log;
  ASSERT_EQ(VRNgetchannels(e.env, &results, &warning, &error, &log), 0);
  ASSERT_EQ(VRNaddfuncdest(e.env, warning, &warnings, problem_test_capture), 0);
  double weight[1] = {-1.0};
  EXPECT_EQ(VRNLgetweight(e.env, lp, 0, nullptr, nullptr, nullptr, weight, 2), 0);
  EXPECT_EQ(VRNgetweight(e.env, lp, 0, nullptr, nullptr, nullptr, weight, 9), 0);
  EXPECT_EQ(warnings, "Warning:  No weights computed.\nWarning:  No weights computed.\n");
  EXPECT_EQ(weight[0], -1.0);
  EXPECT_EQ(VRNdelfuncdest(e.env, warning, &warnings, problem_test_capture), 0);
  EXPECT_EQ(e.take_errors(), "");
}

TEST(WrapSolutionRanges, RangedRowViolationOnBothSides) {
  ProblemEnv e;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "ranged");
  // One column x in row 0: 'R' with rhs 1 and range -2, so x must lie in [-1, 1].
  const double obj[1] = {0}, rhs[1] = {1}, lb[1] = {-10}, ub[1] = {10}, val[1] = {1};
  const double rng[1] = {-2};
  const char sense[1] = {'R'};
  const int beg[1] = {0}, cnt[1] = {1}, ind[1] = {0};
  ASSERT_EQ(VRNcopylp(e.env, lp, 1, 1, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub, rng), 0);
  const struct {
    double x, violation;
  } cases[] = {{0.0, 0.0}, {1.0, 0.0}, {-1.0, 0.0}, {3.0, 2.0}, {-4.0, -3.0}};
  for (const auto& c : cases) {
    double out = 99;
    ASSERT_EQ(VRNgetrowinfeas(e.env, lp, &c.x, &out, 0, 0), 0);
    EXPECT_EQ(out, c.violation) << c.x;
  }
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

}  // namespace

namespace {

// A MIP before any search: no incumbent, no duals, no pool; the kappa
// statistics count no bases yet; the simplex-only functions refuse it.
TEST(WrapSolutionMip, MipWithoutSearch) {
  ProblemEnv e;
  SmallModel m;
  VRNLP lp = VRNcreateprob(e.env, nullptr, "mip");
  ASSERT_EQ(m.load(e.env, lp), 0);
  ASSERT_EQ(VRNchgprobtype(e.env, lp, 1), 0);
  double v[3] = {7, 7, 7};
  int iv[3];
  const struct {
    const char* name;
    int status;
    int got;
  } cases[] = {
      {"getpi", 1017, VRNgetpi(e.env, lp, v, 0, 2)},
      {"getpi bad range", 1200, VRNgetpi(e.env, lp, v, 0, 3)},
      {"solution with duals", 1017,
       VRNsolution(e.env, lp, nullptr, nullptr, nullptr, v, nullptr, nullptr)},
      {"solution", 1217, VRNsolution(e.env, lp, iv, v, nullptr, nullptr, nullptr, nullptr)},
      {"getx", 1217, VRNgetx(e.env, lp, v, 0, 1)},
      {"quality", 1217, VRNgetdblquality(e.env, lp, v, 1)},
      {"pool quality", 3024, VRNgetsolnpooldblquality(e.env, lp, 0, v, 1)},
      {"dratio", 1017, VRNdratio(e.env, lp, iv, 1, v, v, iv, iv, iv, iv)},
      {"pivotin", 1017, VRNpivotin(e.env, lp, iv, 0)},
      {"checkpfeas", 1017, VRNcheckpfeas(e.env, lp, iv)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.status) << c.name;
  e.take_errors();
  // No search has sampled a basis yet.
  double kappa = -1;
  EXPECT_EQ(VRNgetdblquality(e.env, lp, &kappa, 54), 1269);
  EXPECT_EQ(e.take_errors(), error_line(1269));
  EXPECT_EQ(VRNgetintquality(e.env, lp, iv, 54), 1003);  // no int measure of that key
  int method = 5, type = 5;
  EXPECT_EQ(VRNsolninfo(e.env, lp, &method, &type, nullptr, nullptr), 0);
  EXPECT_EQ(method, -1);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(e.take_errors(), error_line(1003));
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

}  // namespace
