// VRNEgetasyncmipprogress as a client calls it: the progress of a problem
// that runs no MIP search, and the refusals of missing arguments.
#include <gtest/gtest.h>

#include "problem_test_env.h"
#include "varno.h"

namespace {

// A record whose every field holds a mark, so that the test sees what the
// call wrote and what it left alone.
VRNASYNCMIPPROGRESS marked(double* x) {
  VRNASYNCMIPPROGRESS p;
  p.nodes = 11;
  p.restarts = 12;
  p.seconds = 13.0;
  p.nodesleft = 14;
  p.incumbent = 15.0;
  p.bestbound = 16.0;
  p.reserved = 17;
  p.nvalues = 18;
  p.x = x;
  return p;
}

TEST(AsyncMipProgress, ProblemWithoutSearchReportsNothingStarted) {
  ProblemEnv e;
  int status = -1;
  VRNLP lp = VRNcreateprob(e.env, &status, "p");
  ASSERT_EQ(status, 0);
  ASSERT_EQ(SmallModel().load(e.env, lp), 0);
  double x[4] = {-1, -1, -1, -1};
  VRNLP none = nullptr;
  for (VRNLP* lp_p : {&lp, &none}) {
    VRNASYNCMIPPROGRESS p = marked(x);
    EXPECT_EQ(VRNEgetasyncmipprogress(e.env, lp_p, 4, &p, 1e75), 0);
    EXPECT_EQ(p.nodes, 0);
    EXPECT_EQ(p.restarts, 0);
    EXPECT_EQ(p.seconds, 0.0);
    EXPECT_EQ(p.nodesleft, 0);
    EXPECT_EQ(p.incumbent, 1e75);
    EXPECT_EQ(p.bestbound, -1e75);
    EXPECT_EQ(p.nvalues, 0);  // nothing was written, whatever length was offered
    EXPECT_EQ(p.reserved, 17);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(x[0], -1.0);
  }
  EXPECT_EQ(e.take_errors(), "");
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

TEST(AsyncMipProgress, MissingArgumentsAreRefused) {
  ProblemEnv e;
  VRNLP lp = nullptr;
  VRNASYNCMIPPROGRESS p = marked(nullptr);
  EXPECT_EQ(VRNEgetasyncmipprogress(nullptr, &lp, 0, &p, 0.0), 1002);
  EXPECT_EQ(VRNEgetasyncmipprogress(e.env, nullptr, 0, &p, 0.0), 1004);
  EXPECT_EQ(VRNEgetasyncmipprogress(e.env, &lp, 0, nullptr, 0.0), 1004);
  EXPECT_EQ(p.nodes, 11);  // refused calls write nothing
  char forged[sizeof(void*) * 8] = {};
  EXPECT_EQ(VRNEgetasyncmipprogress(reinterpret_cast<VRNENV>(forged), &lp, 0, &p, 0.0), 1002);
  EXPECT_EQ(p.nodes, 11);
}

}  // namespace
