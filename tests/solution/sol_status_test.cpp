// Statuses from presolve and MIP outcomes: the unbounded-direction scan in
// both senses, the QP shortcut under an optimality target, the MIP status
// pairs with and without an incumbent, and codes that pass through.
#include <gtest/gtest.h>

#include "../simplex/spx_test_env.h"
#include "solution/solution.h"

namespace {

// Column 0 has cost c on [lo, up]; column 1 cost 0 on [0, 1].
VRNLP one_column(SpxEnv& e, int objsen, double c, double lo, double up) {
  Model m;
  m.objsen = objsen;
  m.obj = {c, 0};
  m.rhs = {1};
  m.sense = "L";
  m.cols = {{1}, {1}};
  m.lb = {lo, 0};
  m.ub = {up, 1};
  return m.load(e);
}

struct PresolveCase {
  const char* name;
  int objsen;
  double c, lo, up;
  int code;
  int rc;
  int status;
};

const PresolveCase kPresolveCases[] = {
    {"MinWithAFreeImprovingDirectionIsUnboundedOrInfeasible", 1, 1, -1e30, 0, 1101, 0, 4},
    {"MinWithoutOneIsInfeasible", 1, 1, 0, 1e30, 1101, 0, 3},
    {"MaxLooksTheOtherWay", -1, 1, 0, 1e30, 1101, 0, 4},
    {"MaxWithABoundedUpwardIsInfeasible", -1, 1, -1e30, 0, 1101, 0, 3},
    {"Aborted", 1, 1, 0, 1, 1106, 0, 13},
    {"Infeasible", 1, 1, 0, 1, 1117, 0, 3},
    {"Unbounded", 1, 1, 0, 1, 1118, 0, 2},
    {"TimeLimit", 1, 1, 0, 1, 1123, 0, 11},
    {"DeterministicTimeLimit", 1, 1, 0, 1, 1124, 0, 25},
    {"OtherCodesPassThrough", 1, 1, 0, 1, 1001, 1001, 7},
};

void PrintTo(const PresolveCase& c, std::ostream* os) { *os << c.name; }

class PresolveStatus : public ::testing::TestWithParam<PresolveCase> {};

TEST_P(PresolveStatus, StatusSet) {
  const PresolveCase& c = GetParam();
  SpxEnv e;
  VRNLP lp = one_column(e, c.objsen, c.c, c.lo, c.up);
  lp->status = 7;
  EXPECT_EQ(sol_status_from_presolve_error(e.env, lp, c.code), c.rc);
  EXPECT_EQ(lp->status, c.status);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PresolveStatus, ::testing::ValuesIn(kPresolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PresolveStatus, AQpUnderAnOptimalityTargetSkipsTheScan) {
  SpxEnv e;
  VRNLP lp = one_column(e, 1, 1, 0, 1e30);
  e.env->params->optimalitytarget = 2;
  EXPECT_EQ(sol_status_from_presolve_error(e.env, lp, 1101), 0);
  EXPECT_EQ(lp->status, 3) << "an LP still scans";
  lp->type = VRN_PROB_QP;
  EXPECT_EQ(sol_status_from_presolve_error(e.env, lp, 1101), 0);
  EXPECT_EQ(lp->status, 4);
  e.env->params->p1125 = 1;
  EXPECT_EQ(sol_status_from_presolve_error(e.env, lp, 1101), 0);
  EXPECT_EQ(lp->status, 3);
  lp->type = VRN_PROB_LP;
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

TEST(PresolveStatus, DualReductionsByTheReduceParameter) {
  SpxEnv e;
  const bool expect[] = {false, false, true, true};
  for (int r = 0; r < 4; ++r) {
    e.env->params->reduce = r;
    EXPECT_EQ(presolve_dual_reductions_on(e.env), expect[r]) << r;
  }
}

struct MipCase {
  int code;
  bool unbounded;
  int with, without;
};

TEST(MipStatus, PairsWithAndWithoutAnIncumbent) {
  const MipCase cases[] = {
      {106, false, 105, 106},    {108, false, 107, 108},  {1123, false, 107, 108},
      {110, false, 109, 110},    {112, false, 111, 112},  {114, false, 113, 114},
      {1106, false, 113, 114},   {117, false, 116, 117},  {132, false, 131, 132},
      {1124, false, 131, 132},   {204, false, 203, 204},  {1101, true, 118, 119},
      {1101, false, 101, 103},   {1117, false, 101, 103}, {1118, false, 118, 118},
      {1001, false, 1001, 1001}, {102, false, 102, 102}};
  for (const MipCase& c : cases) {
    EXPECT_EQ(mip_status_for(c.code, true, c.unbounded), c.with) << c.code;
    EXPECT_EQ(mip_status_for(c.code, false, c.unbounded), c.without) << c.code;
  }
}

TEST(MipStatus, StoredOnTheProblemOrPassedThrough) {
  SpxEnv e;
  VRNLP lp = one_column(e, 1, 1, -1e30, 0);
  lp->status = 7;
  EXPECT_EQ(mip_status_from_code(lp, 1001, default_tick_counter()), 1001);
  EXPECT_EQ(lp->status, 7);
  EXPECT_EQ(mip_status_from_code(lp, 0, default_tick_counter()), 0);
  EXPECT_EQ(lp->status, 7);
  EXPECT_EQ(mip_status_from_code(lp, 1101, default_tick_counter()), 0);
  EXPECT_EQ(lp->status, 119);
  EXPECT_EQ(mip_status_from_code(lp, 106, default_tick_counter()), 0);
  EXPECT_EQ(lp->status, 106);
  EXPECT_EQ(mip_status_from_code(nullptr, 106, default_tick_counter()), 106);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

}  // namespace
