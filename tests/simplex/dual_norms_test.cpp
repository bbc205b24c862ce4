// Dual pricing weights against the dense oracle: the initial norms of
// every kind on random bases (||rho_k||^2, full norms with the pivot row),
// the closed forms of the slack basis without any solve, stored norms of a
// start, unit weights, messages, a terminate request; the weight updates
// along a sequence of pivots (exact kinds within 1e-8 of fresh norms, the
// approximate rule, the resets, full norms never below 1); the switch of
// kind 6 and kind 0's choice of update.
#include <gtest/gtest.h>

#include <math.h>

#include "factor/factor.h"
#include "params/term.h"
#include "problem/lp_solget.h"
#include "random_lp.h"
#include "simplex/dual_price.h"
#include "simplex/rowmat.h"

namespace {

struct FixtureDualNorms {
  SpxEnv e;
  RandomLp gen;
  VRNLP lp = nullptr;
  FixtureDualNorms(uint32_t seed, int m, int n, int kind, bool slack_basis = false) : gen(seed) {
    // Random headers over E rows are often singular; the slack basis puts
    // artificials on them.
    lp = gen.make(m, n, 0.4, slack_basis ? "LGE" : "LGLGR").load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    lp->work->repair_limit = 10;
    std::vector<int> head;
    if (slack_basis) {
      for (int i = 0; i < m; ++i) head.push_back(spx_row_column_or_artificial(lp, i, lp_ticks(e.env)));
    } else {
      head = gen.basis(lp);
    }
    EXPECT_EQ(static_cast<int>(head.size()), m);
    std::vector<int> stat = RandomLp::statuses_of(lp, head);
    stat.resize(lp->data->nvars, 0);
    for (int j : head) stat[j] = 1;
    give_basis(e, lp, VRN_SOL_DUAL, head, stat);
    give_dual_state(e, lp);
    lp->dual->pricing = kind;
    EXPECT_EQ(rowmat_build(e.env, lp), 0);
    EXPECT_EQ(dual_price_setup(e.env, lp), 0);
    if (!slack_basis) refactor();
  }
  ~FixtureDualNorms() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  void refactor() {
    vrnspxwork* w = lp->work;
    ASSERT_EQ(factor_lu(e.env, lp, &w->markowitz, 0, nullptr, w->tiny), 0);
  }
  vrndualsteep* rec() { return lp->dual->steep; }
  detclock* ticks() { return lp_ticks(e.env); }

  // Fresh weights of the current basis by the dense oracle.
  std::vector<long double> oracle_weights(bool full) const {
    const vrnlpdata* d = lp->data;
    std::vector<int> art_rows;
    for (int j = d->slack_end; j < d->nvars; ++j) art_rows.push_back(d->slack_row[j - d->icols]);
    const oracle::Working w = oracle::working_of(lp, art_rows);
    const std::vector<int> head(lp->sol->head, lp->sol->head + w.m);
    const std::vector<oracle::Vec> binv = oracle::inverse(w, head);
    EXPECT_FALSE(binv.empty());
    std::vector<long double> out(w.m, 0.0L);
    for (int k = 0; k < w.m; ++k) {
      long double s = 0.0L;
      for (long double v : binv[k]) s += v * v;
      if (full) {
        s += 1.0L;
        for (int j = 0; j < d->slack_end; ++j) {
          if (lp->sol->stat[j] == 1) continue;
          long double a = 0.0L;
          for (int i = 0; i < w.m; ++i) a += binv[k][i] * w.col[j][i];
          s += a * a;
        }
      }
      out[k] = s;
    }
    return out;
  }
  void expect_oracle(bool full, double rel, const char* what) {
    const std::vector<long double> want = oracle_weights(full);
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_NEAR(rec()->weights[k], want[k], rel * want[k]) << what << " position " << k;
    }
  }

  // One dual-style pivot at position r with the entering variable of the
  // largest |alpha_rq| (a tie to the lowest index), weights updated first;
  // tau paired with the entering solve, or solved in the update.
  void pivot(int32_t r, bool paired = false) {
    const vrnlpdata* d = lp->data;
    vrndualstate* ds = lp->dual;
    vrnspxsoln* s = lp->sol;
    factor_btran_unit(lp->factor, &ds->rho, r, ticks());
    idxvec_clear(&ds->pivot_row, ticks());
    spx_compute_pivot_row(&ds->pivot_row, &ds->rho, lp->rowmat, s->stat, nullptr, ticks());
    int32_t q = -1;
    for (int32_t j = 0; j < d->slack_end; ++j) {
      if (s->stat[j] == 1) continue;
      if (q < 0 || fabs(ds->pivot_row.values[j]) > fabs(ds->pivot_row.values[q])) q = j;
    }
    ASSERT_GE(q, 0);
    ASSERT_GT(fabs(ds->pivot_row.values[q]), 1e-3);
    if (paired) {
      dual_price_ftran_entering(rec(), &ds->col2, lp, q, &ds->rho, &ds->pivot_row, ticks());
      EXPECT_EQ(rec()->tau_clean, rec()->approx);
    } else {
      vrnworkcol col;
      lp_get_work_column(lp, q, &col);
      vrnsvec in{col.count, const_cast<int32_t*>(col.rows), const_cast<double*>(col.values)};
      idxvec_clear(&ds->col2, ticks());
      factor_ftran_sparse(lp->factor, &ds->col2, &in, ticks());
    }
    dual_price_update_weights(rec(), q, &ds->col2, r, &ds->rho, &ds->pivot_row, lp, ticks());
    const int32_t leaving = s->head[r];
    s->stat[q] = 1;
    s->stat[leaving] = leaving < d->slack_end ? RandomLp::status_at_bound(d, leaving) : 0;
    s->head[r] = q;
    rowmat_invalidate(e.env, lp);
    ASSERT_EQ(rowmat_build(e.env, lp), 0);
    refactor();
  }
};

struct KindCase {
  const char* name;
  int kind;
  bool full;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class InitialNorms : public ::testing::TestWithParam<KindCase> {};

TEST_P(InitialNorms, EqualTheOracleOnRandomBases) {
  const KindCase& c = GetParam();
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    FixtureDualNorms f(seed, 7, 9, c.kind);
    int status = -1;
    dual_norms_init(f.e.env, f.lp, &status, 0);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(f.rec()->valid, 1);
    f.expect_oracle(c.full, 1e-12, c.name);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, InitialNorms,
                         ::testing::Values(KindCase{"SteepAuto", 0, false},
                                           KindCase{"SteepExact", 2, false},
                                           KindCase{"Full", 3, true},
                                           KindCase{"SteepApprox", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InitialNorms, SlackBasisNeedsNoSolve) {
  // No factor exists: any solve would fail loudly.
  for (int kind : {0, 2, 3, 5}) {
    FixtureDualNorms f(3, 6, 8, kind, true);
    ASSERT_EQ(f.lp->factor, nullptr);
    int status = -1;
    dual_norms_init(f.e.env, f.lp, &status, 0);
    ASSERT_EQ(status, 0);
    const std::vector<long double> full = f.oracle_weights(true);
    for (int k = 0; k < 6; ++k) {
      if (kind == 3) {
        EXPECT_NEAR(f.rec()->weights[k], full[k], 1e-12 * full[k]) << k;
      } else {
        EXPECT_EQ(f.rec()->weights[k], 1.0) << kind;
      }
    }
  }
}

TEST(InitialNorms, UnitWeightsForKindFourAndAfterAnAdvancedStart) {
  for (int kind : {4, 0, 5}) {
    FixtureDualNorms f(5, 6, 8, kind);
    f.lp->dual->norm_reinit = kind != 4 ? 1 : 0;
    dual_norms_init(f.e.env, f.lp, nullptr, 0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.rec()->weights[k], 1.0);
  }
}

TEST(InitialNorms, MessagesFollowDisplayAndCleanup) {
  struct Case {
    int display, cleanup;
    const char* text;
  } cases[] = {{1, 0, "Initializing dual steep norms . . .\n"}, {0, 0, ""}, {1, 1, ""}};
  for (const Case& c : cases) {
    FixtureDualNorms f(2, 6, 8, 2);
    ASSERT_EQ(param_set_int(f.e.env, VRN_PARAM_SIMDISPLAY, c.display), 0);
    f.lp->dual->cleanup = c.cleanup;
    SpxEnv::take(f.e.results);
    dual_norms_init(f.e.env, f.lp, nullptr, 0);
    EXPECT_EQ(SpxEnv::take(f.e.results), c.text);
  }
  FixtureDualNorms f(2, 6, 8, 3);
  SpxEnv::take(f.e.results);
  dual_norms_init(f.e.env, f.lp, nullptr, 0);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Initializing dual full norms . . .\n");
}

TEST(InitialNorms, StoredNormsOfAStartComputeOnlyTheMissingOnes) {
  FixtureDualNorms f(4, 6, 8, 2);
  vrnlp* lp = f.lp;
  const vrnlpdata* d = lp->data;
  ASSERT_EQ(lp_start_alloc(f.e.env, lp), 0);
  vrnstart* st = lp->start;
  st->dnorm = test_array<double>(f.e, 6);
  st->dnorm_head = test_array<int32_t>(f.e, 6);
  st->ndnorm = 6;
  for (int k = 0; k < 6; ++k) {
    const int32_t j = lp->sol->head[k];
    vrnworkcol col;
    lp_get_work_column(lp, j, &col);
    st->dnorm_head[k] = j < d->cols ? j : ~col.rows[0];
    st->dnorm[k] = k < 2 ? 0.0 : 7.0 + k;  // two missing
  }
  SpxEnv::take(f.e.results);
  dual_norms_init(f.e.env, lp, nullptr, 1);
  EXPECT_EQ(SpxEnv::take(f.e.results),
            "Reinitializing dual norms . . .\nComputed 2 new norms.\n");
  const std::vector<long double> want = f.oracle_weights(false);
  for (int k = 0; k < 6; ++k) {
    if (k < 2) {
      EXPECT_NEAR(f.rec()->weights[k], want[k], 1e-12 * want[k]);
    } else {
      EXPECT_EQ(f.rec()->weights[k], 7.0 + k);
    }
  }
}

TEST(InitialNorms, ATerminateRequestLeavesTheWeightsInvalid) {
  FixtureDualNorms f(6, 6, 8, 2);
  volatile int flag = 1;
  ASSERT_EQ(env_set_asyncterminate(f.e.env, &flag), 0);
  int status = 0;
  dual_norms_init(f.e.env, f.lp, &status, 0);
  EXPECT_NE(status, 0);
  EXPECT_EQ(f.rec()->valid, 0);
  ASSERT_EQ(env_set_asyncterminate(f.e.env, nullptr), 0);
}

class WeightUpdates : public ::testing::TestWithParam<KindCase> {};

TEST_P(WeightUpdates, ExactKindsStayWithFreshNormsAlongPivots) {
  const KindCase& c = GetParam();
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    FixtureDualNorms f(seed, 8, 12, c.kind == 4 ? 2 : c.kind);
    dual_norms_init(f.e.env, f.lp, nullptr, 0);
    f.rec()->kind = c.kind;
    for (int step = 0; step < 12; ++step) {
      f.pivot(static_cast<int32_t>((seed * 5 + step * 3) % 8), step % 2 == 1);
      f.expect_oracle(false, 1e-8, c.name);
      EXPECT_EQ(f.rec()->tau_clean, 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WeightUpdates,
                         ::testing::Values(KindCase{"SteepAuto", 0, false},
                                           KindCase{"SteepExact", 2, false},
                                           KindCase{"SteepUnit", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeightUpdates, ApproximateRuleTakesTheMaximum) {
  FixtureDualNorms f(9, 8, 12, 5);
  dual_norms_init(f.e.env, f.lp, nullptr, 0);
  const std::vector<double> before(f.rec()->weights, f.rec()->weights + 8);
  vrndualstate* ds = f.lp->dual;
  f.pivot(3);
  const double beta = svec_sumsq(&ds->rho, f.ticks());
  const double ar = ds->col2.values[3];
  const double g = beta / (ar * ar);
  for (int i = 0; i < 8; ++i) {
    const double a = ds->col2.values[i];
    const double want = i == 3 ? fmax(g, 1e-4) : fmax(before[i], g * a * a);
    EXPECT_DOUBLE_EQ(f.rec()->weights[i], want) << i;
  }
}

TEST(WeightUpdates, ALeavingWeightFarAboveItsNormResetsAllToOne) {
  for (int approx : {0, 1}) {
    FixtureDualNorms f(10, 8, 12, approx ? 5 : 2);
    dual_norms_init(f.e.env, f.lp, nullptr, 0);
    const double norm = f.oracle_weights(false)[2];
    // Just below and just above the limit (1000 x, 10 x under the max-rule).
    const double limit = approx ? 10.0 : 1000.0;
    f.rec()->weights[2] = 0.99 * limit * norm;
    f.pivot(2);
    EXPECT_NE(f.rec()->weights[0] + f.rec()->weights[1], 2.0);
    f.rec()->weights[2] = 1.01 * limit * f.oracle_weights(false)[2];
    f.pivot(2);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.rec()->weights[i], 1.0) << approx;
  }
}

TEST(WeightUpdates, FullNormsFollowFreshOnesAndNeverDropBelowOne) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    FixtureDualNorms f(seed, 8, 12, 3);
    dual_norms_init(f.e.env, f.lp, nullptr, 0);
    for (int step = 0; step < 10; ++step) {
      f.pivot(static_cast<int32_t>((seed + step * 5) % 8), step % 2 == 0);
      for (int i = 0; i < 8; ++i) EXPECT_GE(f.rec()->weights[i], 1.0);
      EXPECT_EQ(f.rec()->tau_clean, 1);
      f.expect_oracle(true, 1e-8, "full norms");
    }
  }
}

TEST(WeightUpdates, FullNormPivotBelow1e10IsTakenAs1e10) {
  FixtureDualNorms f(11, 8, 12, 3);
  dual_norms_init(f.e.env, f.lp, nullptr, 0);
  vrndualstate* ds = f.lp->dual;
  vrnidxvec* row = &ds->pivot_row;
  factor_btran_unit(f.lp->factor, &ds->rho, 0, f.ticks());
  idxvec_clear(row, f.ticks());
  spx_compute_pivot_row(row, &ds->rho, f.lp->rowmat, f.lp->sol->stat, nullptr, f.ticks());
  int32_t q = 0;
  while (f.lp->sol->stat[q] == 1) ++q;
  row->values[q] = 0.0;  // h = -1 / 1e-10
  ASSERT_LT(f.lp->sol->head[0], f.lp->data->slack_end);
  const double want =
      1e20 * (idxvec_sumsq(row, f.ticks()) + svec_sumsq(&ds->rho, f.ticks()) + 1.0);
  idxvec_clear(&ds->col2, f.ticks());
  ds->col2.values[0] = 1.0;
  ds->col2.indices[ds->col2.count++] = 0;
  dual_price_update_weights(f.rec(), q, &ds->col2, 0, &ds->rho, row, f.lp, f.ticks());
  EXPECT_DOUBLE_EQ(f.rec()->weights[0], want);
}

TEST(WeightUpdates, SamplingNeedsKindZeroAndLargeSlimProblems) {
  FixtureDualNorms f(1, 6, 8, 0);
  EXPECT_EQ(dual_price_sample_due(f.lp), 0);  // 6 rows
  f.lp->data->rows = 5000;  // only the counts are read
  f.lp->data->structure = 0;
  f.lp->sol->counters[VRN_SOLCNT_SIMPLEX] = 46;
  EXPECT_EQ(dual_price_sample_due(f.lp), 1);
  f.lp->sol->counters[VRN_SOLCNT_SIMPLEX] = 47;
  EXPECT_EQ(dual_price_sample_due(f.lp), 0);
  f.rec()->approx = 1;
  f.lp->sol->counters[VRN_SOLCNT_SIMPLEX] = 202;
  EXPECT_EQ(dual_price_sample_due(f.lp), 1);
  f.lp->data->structure = 6;
  EXPECT_EQ(dual_price_sample_due(f.lp), 0);
  f.lp->data->structure = 0;
  f.rec()->kind = 2;
  EXPECT_EQ(dual_price_sample_due(f.lp), 0);
  f.lp->data->rows = 6;
}

TEST(KindSwitch, KindSixMovesToUnitSteepestEdgeOrStaysPlainWithoutMemory) {
  for (bool fail : {false, true}) {
    FixtureDualNorms f(2, 6, 8, 6);
    vrndualstate* ds = f.lp->dual;
    ASSERT_NE(ds->rowprice, nullptr);
    f.lp->sol->counters[VRN_SOLCNT_SIMPLEX] = 100;
    SpxEnv::take(f.e.results);
    if (fail) f.e.alloc.arm(1, true);
    dual_switch_to_steepest(f.e.env, f.lp);
    f.e.alloc.disarm();
    if (fail) {
      EXPECT_EQ(ds->pricing, 1);
      EXPECT_NE(ds->rowprice, nullptr);
      EXPECT_EQ(ds->steep, nullptr);
      EXPECT_EQ(ds->rejected_list, ds->rowprice->rejected);
      EXPECT_EQ(SpxEnv::take(f.e.warnings), "Not enough memory for steepest-edge.\n");
      EXPECT_EQ(SpxEnv::take(f.e.results), "");
    } else {
      EXPECT_EQ(ds->pricing, 4);
      EXPECT_EQ(ds->rowprice, nullptr);
      ASSERT_NE(ds->steep, nullptr);
      EXPECT_EQ(ds->steep->valid, 1);
      EXPECT_EQ(ds->rejected_list, ds->steep->rejected);
      for (int k = 0; k < 6; ++k) EXPECT_EQ(ds->steep->weights[k], 1.0);
      EXPECT_EQ(SpxEnv::take(f.e.results), "Switched to steepest-edge.\n");
    }
  }
}

TEST(KindSwitch, KindOutsideTheTableIsRefused) {
  FixtureDualNorms f(2, 6, 8, 2);
  f.lp->dual->pricing = 7;
  EXPECT_EQ(dual_price_setup(f.e.env, f.lp), 1257);
}

TEST(KindSwitch, KindZeroChoosesTheApproximateRuleWhenTauCostsTooMuch) {
  FixtureDualNorms f(2, 6, 8, 0);
  vrndualsteep* r = f.rec();
  auto feed = [r](double exact_cost) {
    r->n1 = r->n2 = r->n3 = 50;
    r->w1 = 50;
    r->w2 = static_cast<int64_t>(50 * exact_cost);
    r->w3 = 50;
    r->w4 = r->w5 = 0;
  };
  for (int k = 0; k < 2; ++k) {
    feed(4.0);  // ratio ~ (0.2 + 4) / 3 = 1.4 > 1.35
    dual_se_choose_update(f.e.env, f.lp);
    EXPECT_EQ(r->approx, 0) << "the ring is not full yet";
    EXPECT_EQ(r->n1, 0);
  }
  feed(4.0);
  dual_se_choose_update(f.e.env, f.lp);
  EXPECT_EQ(r->approx, 1);
  r->tau[1] = 5.0;
  r->tau_clean = 0;
  for (int k = 0; k < 3; ++k) {
    r->n1 = r->n2 = r->n3 = 15;
    r->w1 = 15;
    r->w2 = 0;
    r->w3 = 15;
    dual_se_choose_update(f.e.env, f.lp);
  }
  EXPECT_EQ(r->approx, 0);
  EXPECT_EQ(r->tau[1], 0.0);
}

}  // namespace
