// Pricing sparsity weights: the set-up states, the dual weights around the
// 20 % density limit, the primal weights by column length, the state table
// of the callers' requests, and the copy kept around strong branching.
#include <gtest/gtest.h>

#include "runtime/ticks.h"
#include "spx_test_env.h"

namespace {

// Ten rows, each column i holding rows i and i+1 (column 9: row 9 only),
// column 3 also row 0; all rows 'L'.
Model chain_model() {
  Model m;
  const int n = 10;
  m.rhs.assign(n, 1.0);
  m.sense.assign(n, 'L');
  for (int j = 0; j < n; ++j) {
    std::vector<double> c(n, 0.0);
    c[j] = 1.0;
    if (j + 1 < n) c[j + 1] = 2.0;
    if (j == 3) c[0] = 1.0;
    m.cols.push_back(c);
    m.obj.push_back(1.0);
    m.lb.push_back(0.0);
    m.ub.push_back(1.0);
  }
  return m;
}

struct WeightsFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  vrnpriceweights rec{};
  WeightsFixture() {
    lp = chain_model().load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    EXPECT_EQ(lp_check_bound_contradictions(e.env, lp, lp->work->flags), 0);
    std::vector<int> head(10), stat(20, 0);
    for (int i = 0; i < 10; ++i) {
      head[i] = i;
      stat[i] = 1;
    }
    give_basis(e, lp, VRN_SOL_DUAL, head, stat);
  }
  ~WeightsFixture() {
    price_weights_free(e.env, &rec);
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
};

TEST(PriceWeights, SetUpStates) {
  WeightsFixture f;
  ASSERT_EQ(price_weights_init(f.e.env, f.lp, &f.rec, 10, 1), 0);
  EXPECT_EQ(f.rec.state, 3);  // 10 x 10 is a small model
  EXPECT_EQ(f.rec.base, -1.0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(f.rec.weights[i], 1.0);
  price_weights_free(f.e.env, &f.rec);
  f.e.env->params->p1054 = 0;
  ASSERT_EQ(price_weights_init(f.e.env, f.lp, &f.rec, 10, 0), 0);
  EXPECT_EQ(f.rec.state, 4);
  price_weights_mark_stale(&f.rec);  // trouble does not move a switched-off record
  EXPECT_EQ(f.rec.state, 4);
  EXPECT_EQ(f.rec.reach, nullptr);
}

// Reach above 100 in exactly 2 of 10 positions (20 %) still gives weights;
// a third dense position turns them off.
TEST(PriceWeights, DualWeightsAroundTheDensityLimit) {
  WeightsFixture f;
  ASSERT_EQ(price_weights_init(f.e.env, f.lp, &f.rec, 10, 1), 0);
  f.rec.state = 0;
  for (int i = 0; i < 10; ++i) f.rec.reach[i] = i < 2 ? 150.0 : 3.0;
  price_dual_weights_from_reach(&f.rec, f.lp, default_tick_counter());
  EXPECT_EQ(f.rec.state, 1);
  // base: half of (20 entries + 10 slacks - 10 one-entry columns) / 10 columns.
  EXPECT_EQ(f.rec.base, 0.5 * (30 - 10) / 10.0);
  EXPECT_EQ(f.rec.cap, 2.0);
  EXPECT_EQ(f.rec.reach[0], 2.0);  // capped at 0.2 m
  EXPECT_EQ(f.rec.weights[3], (3 + 1.0) / (2.0 + 100.0));
  EXPECT_EQ(f.rec.weights[9], (1 + 1.0) / (2.0 + 100.0));
  f.rec.state = 0;
  for (int i = 0; i < 10; ++i) f.rec.reach[i] = i < 3 ? 150.0 : 3.0;
  price_dual_weights_from_reach(&f.rec, f.lp, default_tick_counter());
  EXPECT_EQ(f.rec.state, 3);
  // Numerical trouble: computed whatever the density.
  price_weights_mark_stale(&f.rec);
  EXPECT_EQ(f.rec.state, 5);
  for (int i = 0; i < 10; ++i) f.rec.reach[i] = 150.0;
  price_dual_weights_from_reach(&f.rec, f.lp, default_tick_counter());
  EXPECT_EQ(f.rec.state, 6);
}

TEST(PriceWeights, PrimalWeightsByColumnLength) {
  WeightsFixture f;
  ASSERT_EQ(price_weights_init(f.e.env, f.lp, &f.rec, 20, 0), 0);
  f.rec.state = 0;
  price_primal_weights_from_sizes(&f.rec, f.lp, 110, 100, default_tick_counter());
  EXPECT_EQ(f.rec.state, 2);
  EXPECT_EQ(f.rec.weights[3], 1.0 / (3 + 1.0));
  EXPECT_EQ(f.rec.weights[15], 1.0 / (1.0 + 1.0));  // a slack
  price_primal_weights_from_sizes(&f.rec, f.lp, 111, 100, default_tick_counter());
  EXPECT_EQ(f.rec.state, 3);
  EXPECT_EQ(f.rec.weights[3], 1.0);
}

struct StateCase {
  int from;
  int want;
  int to;
  bool ones;  // weights reset to 1.0
};

TEST(PriceWeights, StateRequests) {
  const StateCase cases[] = {
      {2, 2, 2, false}, {1, 2, 0, true}, {3, 2, 0, false}, {1, 4, 4, true}, {0, 3, 3, false},
      {1, 5, 6, false}, {2, 7, 7, false}, {3, 5, 5, false}, {7, 7, 7, false}, {4, 6, 5, false},
      {1, 9, 1, false},
  };
  for (const StateCase& c : cases) {
    double w[2] = {0.25, 0.5};
    vrnpriceweights rec{};
    rec.weights = w;
    rec.count = 2;
    rec.state = c.from;
    price_weights_set_state(&rec, c.want, default_tick_counter());
    EXPECT_EQ(rec.state, c.to) << c.from << " -> " << c.want;
    EXPECT_EQ(w[0], c.ones ? 1.0 : 0.25) << c.from << " -> " << c.want;
  }
}

TEST(PriceWeights, SuspendAndRestore) {
  SpxEnv e;
  double w[3] = {0.1, 0.2, 0.3};
  vrnpriceweights rec{};
  rec.weights = w;
  rec.count = 3;
  rec.state = 1;
  vrnpriceweightsave saved{};
  e.alloc.arm(1, false);
  EXPECT_EQ(price_weights_suspend(e.env, &rec, &saved), 1001);
  e.alloc.disarm();
  EXPECT_EQ(rec.state, 1);  // unchanged
  EXPECT_EQ(w[0], 0.1);
  ASSERT_EQ(price_weights_suspend(e.env, &rec, &saved), 0);
  EXPECT_EQ(rec.state, 4);
  EXPECT_EQ(w[2], 1.0);
  price_weights_restore(e.env, &rec, &saved);
  EXPECT_EQ(rec.state, 1);
  EXPECT_EQ(w[2], 0.3);
  EXPECT_EQ(saved.weights, nullptr);
  ASSERT_EQ(price_weights_suspend(e.env, &rec, &saved), 0);
  price_weights_restore(e.env, nullptr, &saved);  // only the copy goes
  EXPECT_EQ(saved.weights, nullptr);
}

}  // namespace
