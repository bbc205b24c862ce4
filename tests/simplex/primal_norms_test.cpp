// Primal steepest-edge norms against the dense oracle (1 + ||B^-1 a_j||^2)
// on random bases, column-wise and row-wise, with their messages only under
// VRN_PARAM_SIMDISPLAY; the slack-basis formula, the cap, the reference
// framework, stored norms; and the pricing weights computed after a
// refactorisation from the factor's counts.
#include <gtest/gtest.h>

#include <math.h>

#include "factor/factor.h"
#include "random_lp.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

struct FixturePrimalNorms {
  SpxEnv e;
  RandomLp gen;
  VRNLP lp = nullptr;
  explicit FixturePrimalNorms(uint32_t seed, int m, int n, bool slack_basis = false) : gen(seed) {
    lp = gen.make(m, n, 0.5, "LGLG").load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    std::vector<int> head;
    if (slack_basis) {
      for (int j = lp->data->icols; j < lp->data->slack_end; ++j) head.push_back(j);
    } else {
      head = gen.basis(lp);
    }
    give_basis(e, lp, VRN_SOL_PRIMAL, head, RandomLp::statuses_of(lp, head));
    EXPECT_EQ(spx_init_primal_state(e.env, lp), 0);
    EXPECT_EQ(spx_refactor_primal(e.env, lp), 0);
  }
  ~FixturePrimalNorms() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }

  const double* norms(int rule, int reuse = 0) {
    lp->primal->pricing = rule;
    EXPECT_EQ(price_primal_se_create(e.env, lp), 0);
    int aborted = 0;
    price_primal_norms_init(e.env, lp, &aborted, reuse);
    EXPECT_EQ(aborted, 0);
    return lp->primal->steep->norms;
  }

  void expect_oracle(const double* w) const {
    const oracle::Working wk = oracle::working_of(lp);
    const std::vector<int> head(lp->sol->head, lp->sol->head + wk.m);
    const std::vector<oracle::Vec> binv = oracle::inverse(wk, head);
    ASSERT_FALSE(binv.empty());
    for (int j = 0; j < lp->data->slack_end; ++j) {
      if (lp->sol->stat[j] == 1 || lp->work->flags[j] == 2) {
        EXPECT_EQ(w[j], 1.0);
        continue;
      }
      const long double want = fminl(oracle::steepest_edge_weight(wk, binv, j), 1e8L);
      EXPECT_NEAR(w[j], want, 1e-12 * want) << j;
    }
  }
};

struct ShapeCase {
  const char* name;
  int m, n;
  int display;
  const char* message;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class NormsOnRandomBases : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(NormsOnRandomBases, EqualTheOracle) {
  const ShapeCase& c = GetParam();
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    FixturePrimalNorms f(seed, c.m, c.n);
    if (seed % 4 == 0) f.lp->work->flags[1] = 2;  // a column taken out keeps 1.0
    ASSERT_EQ(param_set_int(f.e.env, VRN_PARAM_SIMDISPLAY, c.display), 0);
    SpxEnv::take(f.e.results);
    const double* w = f.norms(2);
    f.expect_oracle(w);
    bool slacks_only = true;
    for (int i = 0; i < c.m; ++i) slacks_only &= f.lp->sol->head[i] >= f.lp->data->icols;
    EXPECT_EQ(SpxEnv::take(f.e.results), slacks_only ? "" : c.message) << seed;
  }
}

// Five rows, few columns: column-wise; three rows, nine columns (more than
// twice as many variables as rows): row-wise.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NormsOnRandomBases,
    ::testing::Values(ShapeCase{"columnwise", 5, 4, 1, "Initializing primal norms . . .\n"},
                      ShapeCase{"columnwise_quiet", 5, 4, 0, ""},
                      ShapeCase{"rowwise", 3, 9, 1, "Initializing primal norms rowwise . . .\n"},
                      ShapeCase{"rowwise_quiet", 3, 9, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimalNorms, SlackBasisNeedsNoSolveAndNoMessage) {
  FixturePrimalNorms f(3, 4, 6, true);
  f.lp->data->matval[0] = 1e5;  // a column whose norm passes the cap
  ASSERT_EQ(spx_refactor_primal(f.e.env, f.lp), 0);
  SpxEnv::take(f.e.results);
  const double* w = f.norms(2);
  EXPECT_EQ(w[0], 1e8);
  f.expect_oracle(w);
  for (int j = f.lp->data->icols; j < f.lp->data->slack_end; ++j) EXPECT_EQ(w[j], 1.0);
  EXPECT_EQ(f.e.results, "");
}

TEST(PrimalNorms, ReferenceFrameworkStartsFromUnitNorms) {
  FixturePrimalNorms f(5, 4, 6);
  const double* w = f.norms(3);
  const vrnsteepedge* se = f.lp->primal->steep;
  ASSERT_NE(se->ref_flags, nullptr);
  for (int j = 0; j < f.lp->data->slack_end; ++j) {
    const bool basic = f.lp->sol->stat[j] == 1;
    EXPECT_EQ(w[j], basic ? 0.0 : 1.0);
    EXPECT_EQ(se->ref_flags[j], basic ? 0 : 1);
  }
  for (int i = 0; i < f.lp->data->rows; ++i) EXPECT_EQ(se->ref_rows[i], 0);
}

TEST(PrimalNorms, StoredNormsAreTakenAndTheRestComputed) {
  FixturePrimalNorms f(7, 4, 6);
  ASSERT_EQ(param_set_int(f.e.env, VRN_PARAM_SIMDISPLAY, 1), 0);
  ASSERT_EQ(lp_start_alloc(f.e.env, f.lp), 0);
  vrnstart* st = f.lp->start;
  st->cpnorm = test_array<double>(f.e, 6, 3.5);
  st->rpnorm = test_array<double>(f.e, 4, 4.5);
  st->npnorm = 2;
  f.lp->work->flags[4] = 2;
  SpxEnv::take(f.e.results);
  const double* w = f.norms(2, 1);
  EXPECT_EQ(w[0], 3.5);
  EXPECT_EQ(w[1], 3.5);
  EXPECT_EQ(w[4], 1.0);
  for (int j = f.lp->data->icols; j < f.lp->data->slack_end; ++j) EXPECT_EQ(w[j], 4.5);
  EXPECT_EQ(SpxEnv::take(f.e.results),
            "Reinitializing primal norms . . .\nComputed 3 new norms.\n");
  // Columns 2, 3 and 5 were solved.
  const oracle::Working wk = oracle::working_of(f.lp);
  const std::vector<int> head(f.lp->sol->head, f.lp->sol->head + wk.m);
  const auto binv = oracle::inverse(wk, head);
  for (int j : {2, 3, 5}) {
    if (f.lp->sol->stat[j] == 1) continue;  // solved all the same: a basic column's weight is 2
    const long double want = oracle::steepest_edge_weight(wk, binv, j);
    EXPECT_NEAR(w[j], want, 1e-12 * want);
  }
}

TEST(PrimalNorms, EveryAllocationFailureOfTheRecordIsClean) {
  for (int k = 1;; ++k) {
    FixturePrimalNorms f(9, 4, 6);
    f.lp->primal->pricing = 3;
    f.e.alloc.arm(k, false);
    const int rc = price_primal_se_create(f.e.env, f.lp);
    const int64_t injected = f.e.alloc.injected;
    f.e.alloc.disarm();
    if (injected == 0) {
      EXPECT_EQ(rc, 0);
      break;
    }
    EXPECT_EQ(rc, 1001);
    EXPECT_EQ(f.lp->primal->steep, nullptr);
    EXPECT_EQ(f.lp->primal->list_buf, nullptr);
  }
}

// The weights after a refactorisation read the factor: reach estimates of
// at most m (1 for a slack basis, which no file entry reaches), and the
// primal weights when the factors are at most 10 % larger than the basis.
TEST(WeightsAfterRefactor, ReadTheFactorsCounts) {
  for (bool slack : {true, false}) {
    FixturePrimalNorms f(11, 6, 8, slack);
    vrnpriceweights dual_rec;
    ASSERT_EQ(price_weights_init(f.e.env, f.lp, &dual_rec, f.lp->data->rows, 1), 0);
    dual_rec.state = 0;  // a small model starts disabled: enabled by hand
    price_dual_weights_after_refactor(&dual_rec, f.lp, &detclock_dummy);
    const int32_t m = f.lp->data->rows;
    for (int i = 0; i < m; ++i) {
      EXPECT_GE(dual_rec.reach[i], 1.0);
      EXPECT_LE(dual_rec.reach[i], 0.2 * m);
      if (slack) EXPECT_EQ(dual_rec.reach[i], 1.0);
    }
    EXPECT_EQ(dual_rec.state, 1);
    price_weights_free(f.e.env, &dual_rec);
    vrnpriceweights& primal_rec = f.lp->primal->weights;
    primal_rec.state = 0;
    price_primal_weights_after_refactor(&primal_rec, f.lp, &detclock_dummy);
    const bool low_fill = static_cast<double>(factor_get_factor_nnz(f.lp->factor)) <=
                          1.1 * static_cast<double>(factor_get_basis_nnz(f.lp->factor));
    EXPECT_EQ(primal_rec.state, low_fill ? 2 : 3);
    // Switched off by the parameter: nothing moves.
    primal_rec.state = 4;
    price_primal_weights_after_refactor(&primal_rec, f.lp, &detclock_dummy);
    EXPECT_EQ(primal_rec.state, 4);
  }
}

}  // namespace
