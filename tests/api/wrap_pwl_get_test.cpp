// Queries of piecewise-linear constraints on problems that hold none: the
// count is 0, every index is out of range, no name is found and there are no
// names, in every family; the pointer and problem checks come first.
#include <gtest/gtest.h>

#include "problem_test_env.h"

namespace {

struct PwlEnv {
  ProblemEnv e;
  VRNLP lp = nullptr;
  PwlEnv() {
    lp = VRNcreateprob(e.env, nullptr, "pwl");
    EXPECT_EQ(SmallModel{}.load(e.env, lp), 0);
  }
  ~PwlEnv() { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }
};

TEST(WrapPwlGet, ProblemWithoutConstraintsAnswersNoneInEveryFamily) {
  PwlEnv p;
  EXPECT_EQ(VRNgetnumpwl(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNSgetnumpwl(p.e.env, p.lp), 0);
  EXPECT_EQ(VRNLgetnumpwl(p.e.env, p.lp), 0);
  EXPECT_EQ(p.e.take_errors(), "");

  int nbreaks = -1, surplus = -1;
  double x[2] = {7, 7}, y[2] = {7, 7};
  EXPECT_EQ(VRNgetpwl(p.e.env, p.lp, 0, nullptr, nullptr, nullptr, nullptr, &nbreaks, x, y, 2,
                      &surplus),
            1200);
  EXPECT_EQ(nbreaks, 0);
  EXPECT_EQ(surplus, 2);
  EXPECT_EQ(x[0], 7.0) << "nothing written";
  EXPECT_NE(p.e.take_errors(), "");
  EXPECT_EQ(VRNLgetpwl(p.e.env, p.lp, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, 0, nullptr),
            1004);
  p.e.take_errors();

  int index = 5;
  ASSERT_EQ(VRNchgprobtype(p.e.env, p.lp, 1), 0);
  EXPECT_EQ(VRNgetpwlindex(p.e.env, p.lp, "piece", &index), 1210);
  EXPECT_EQ(VRNSgetpwlindex(p.e.env, p.lp, "piece", &index), 1210);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(p.e.take_errors(), "") << "a name not found is not reported";

  char buf[8] = "keep";
  long long lsurplus = 9;
  EXPECT_EQ(VRNLgetpwlname(p.e.env, p.lp, buf, 8, &lsurplus, 0), 1219);
  EXPECT_EQ(lsurplus, 0);
  int isurplus = 9;
  EXPECT_EQ(VRNgetpwlname(p.e.env, p.lp, nullptr, 0, &isurplus, 0), 1219);
  EXPECT_STREQ(buf, "keep");
}

TEST(WrapPwlGet, ProblemChecksComeFirst) {
  PwlEnv p;
  int index = 0;
  EXPECT_EQ(VRNgetpwlindex(p.e.env, p.lp, "piece", &index), 3003) << "an LP has no such names";
  EXPECT_EQ(VRNgetnumpwl(nullptr, p.lp), 0);
  VRNLP none = nullptr;
  EXPECT_EQ(VRNgetnumpwl(p.e.env, none), 0);
  int surplus = 0;
  EXPECT_EQ(VRNgetpwl(p.e.env, none, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, 0, &surplus),
            1009);
  EXPECT_EQ(VRNSgetpwlname(p.e.env, none, nullptr, 0, nullptr, 0), 1009);
  ASSERT_EQ(VRNchgprobtype(p.e.env, p.lp, 1), 0);
  EXPECT_EQ(VRNgetpwlindex(p.e.env, p.lp, nullptr, &index), 1004);
}

}  // namespace
