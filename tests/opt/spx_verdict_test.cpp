// The check an unbounded or infeasible simplex answer passes before it is
// reported (spx_verdict_holds): true answers of every method pass it, on
// scaled and unscaled solves; an answer whose ray or multipliers do not
// prove it on the user's model fails it. The answers are made wrong here by
// reversing the kept ray and by naming another basic variable as the one
// the Farkas proof reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opt_test_env.h"
#include "problem/lp.h"
#include "simplex/spx_driver.h"
#include "simplex/spx_records.h"

namespace {

struct VerdictEnv : OptEnv {
  explicit VerdictEnv(bool scaled) : OptEnv(false) {
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_PREIND, 0), 0);
    EXPECT_EQ(VRNsetintparam(env, VRN_PARAM_SCAIND, scaled ? 0 : -1), 0);
  }
  void read(const char* name) {
    const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/random/" + name + ".mps.gz";
    ASSERT_EQ(VRNreadcopyprob(env, lp, path.c_str(), nullptr), 0) << path;
  }
  // Rows x1 + x2 >= 5 and x1 + x2 <= 3 contradict; x1 - x2 <= 10 and
  // x1 + 2 x2 >= -8 are loose.
  void load_infeasible() {
    const double obj[2] = {1, 1}, rhs[4] = {5, 3, 10, -8}, lb[2] = {0, 0}, ub[2] = {1e20, 1e20};
    const int beg[2] = {0, 4}, cnt[2] = {4, 4}, ind[8] = {0, 1, 2, 3, 0, 1, 2, 3};
    const double val[8] = {1, 1, 1, 1, 1, 1, -1, 2};
    ASSERT_EQ(VRNcopylp(env, lp, 2, 4, 1, obj, rhs, "GLLG", beg, cnt, ind, val, lb, ub, nullptr),
              0);
  }
};

TEST(SpxVerdict, AnUnboundedAnswerHoldsAndAReversedRayFails) {
  for (bool scaled : {true, false}) {
    VerdictEnv t(scaled);
    t.read("y141");
    ASSERT_EQ(VRNdualopt(t.env, t.lp), 0);
    ASSERT_EQ(VRNgetstat(t.env, t.lp), 2);
    EXPECT_EQ(spx_verdict_holds(t.env, t.lp), 1) << "scaled " << scaled;
    ASSERT_NE(t.lp->dual, nullptr);
    ASSERT_EQ(t.lp->dual->ray_valid, 1);
    for (int32_t j = 0; j < t.lp->data->slack_end; ++j) t.lp->dual->ray[j] = -t.lp->dual->ray[j];
    EXPECT_EQ(spx_verdict_holds(t.env, t.lp), 0) << "scaled " << scaled;
    // The primal's answer holds as well.
    ASSERT_EQ(VRNprimopt(t.env, t.lp), 0);
    ASSERT_EQ(VRNgetstat(t.env, t.lp), 2);
    EXPECT_EQ(spx_verdict_holds(t.env, t.lp), 1) << "scaled " << scaled;
  }
}

TEST(SpxVerdict, AnInfeasibleAnswerHoldsAndAnotherRowOfTheInverseFails) {
  for (bool scaled : {true, false}) {
    VerdictEnv t(scaled);
    t.load_infeasible();
    ASSERT_EQ(VRNdualopt(t.env, t.lp), 0);
    ASSERT_EQ(VRNgetstat(t.env, t.lp), 3);
    EXPECT_EQ(spx_verdict_holds(t.env, t.lp), 1) << "scaled " << scaled;
    vrnspxsoln* s = t.lp->sol;
    const int32_t deciding = s->deciding_var;
    int failed = 0;
    for (int32_t k = 0; k < t.lp->data->rows; ++k) {
      if (s->head[k] == deciding || s->head[k] >= t.lp->data->slack_end) continue;
      s->deciding_var = s->head[k];
      failed += spx_verdict_holds(t.env, t.lp) == 0 ? 1 : 0;
    }
    s->deciding_var = deciding;
    EXPECT_GT(failed, 0) << "scaled " << scaled;
  }
}

}  // namespace
