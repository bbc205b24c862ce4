// The factor update and the pivot check: updated factors solve like the
// dense reference of the new header after 1, 10 and 60 column replacements;
// the refactorisation interval and the average-work rule; the pivot check's
// limits and what it leaves of the spikes; the trivial update; the row-wise
// U running out of room; failed allocations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factor/factor_impl.h"
#include "factor_test_env.h"
#include "factor_update_env.h"
#include "runtime/mem.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_records.h"

namespace {

using namespace varno;
using ftest::UpdateFix;

template <class C>
FactorRec<C>* rec_of(vrnlp* lp) {
  return reinterpret_cast<FactorRec<C>*>(lp->factor);
}
FactorRec<FactorCopyB>* rec_b(vrnlp* lp) { return rec_of<FactorCopyB>(lp); }

struct UpdateCase {
  const char* name;
  const char* model;  // netlib model, or nullptr for a random basis
  int32_t m;
  double nucleus;
  uint32_t seed;
  int copy;  // A 0, B 1, C 2, D 3
};

class UpdateAgainstReference : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateAgainstReference, SolvesAfter1And10And60Replacements) {
  const UpdateCase& c = GetParam();
  std::unique_ptr<UpdateFix> fx;
  if (c.model != nullptr) {
    fx = std::make_unique<UpdateFix>(c.model, c.copy, c.seed);
    // Bring structural columns in, then factor that basis afresh.
    for (int k = 0; k < 80; ++k) ASSERT_EQ(fx->pivot(), 0) << k;
    ASSERT_EQ(fx->refactor(), 0);
  } else {
    fx = std::make_unique<UpdateFix>(
        ftest::with_extra_columns(ftest::random_basis(c.m, c.seed, c.nucleus), c.m, c.seed + 1),
        c.copy, c.seed);
  }
  const int before = ftest::refactor_log().calls;
  int done = 0;
  for (int checkpoint : {1, 10, 60}) {
    for (; done < checkpoint; ++done) ASSERT_EQ(fx->pivot(), 0) << "update " << done;
    EXPECT_EQ(ftest::refactor_log().calls, before) << "no refactorisation on the way";
    EXPECT_EQ(factor_head(fx->lp->factor)->narrow, c.copy & 1);
    EXPECT_EQ(factor_head(fx->lp->factor)->extended, c.copy >> 1);
    EXPECT_EQ(spx_factor_updates(fx->lp), checkpoint);
    fx->expect_solves(1e-10, c.name);
  }
}

const UpdateCase kUpdateCases[] = {
    {"Random150Nucleus20B", nullptr, 150, 0.2, 31, 1},
    {"Random250Nucleus40A", nullptr, 250, 0.4, 32, 0},
    {"Random120TriangularB", nullptr, 120, 0.0, 33, 1},
    {"NetlibSc205B", "sc205", 0, 0.0, 34, 1},
    {"NetlibBandmA", "bandm", 0, 0.0, 35, 0},
    {"Random150Nucleus20D", nullptr, 150, 0.2, 31, 3},
    {"Random250Nucleus40C", nullptr, 250, 0.4, 32, 2},
    {"NetlibSc205D", "sc205", 0, 0.0, 34, 3},
    {"NetlibBandmC", "bandm", 0, 0.0, 35, 2},
};

INSTANTIATE_TEST_SUITE_P(Factor, UpdateAgainstReference, ::testing::ValuesIn(kUpdateCases),
                         [](const auto& info) { return std::string(info.param.name); });

ftest::Matrix small_random(uint32_t seed) {
  return ftest::with_extra_columns(ftest::random_basis(60, seed, 0.2), 60, seed + 7);
}

// VRN_PARAM_REINV k > 0: at most k - 1 updates follow a factorisation.
TEST(UpdateInterval, ReinvMapsToTheUpdateLimit) {
  for (int reinv : {1, 5}) {
    UpdateFix fx(small_random(40), 1, 40);
    fx.e.set_int(1031, reinv);
    ASSERT_EQ(factor_select_create(fx.e.env, fx.lp), 0);  // the new interval
    ASSERT_EQ(fx.refactor(), 0);
    EXPECT_EQ(rec_b(fx.lp)->eta.max_updates, reinv - 1);
    for (int k = 1; k <= 2 * reinv; ++k) {
      ASSERT_EQ(fx.pivot(), 0);
      // The k-th update refactorises when k is a multiple of reinv.
      EXPECT_EQ(ftest::refactor_log().calls, k / reinv) << "reinv " << reinv << " update " << k;
      EXPECT_EQ(rec_b(fx.lp)->updates, k % reinv);
      fx.expect_solves(1e-10, "interval");
    }
  }
}

// The weight of the average-work test, by the number of its calls.
int weight_calls = 0;
int weight_jump_at = 0;
double jumping_weight(const vrnlp*) {
  ++weight_calls;
  return weight_calls < weight_jump_at ? 1e6 : 4e6;
}

// Automatic interval: the update refactorises when the average work per
// update rises, and only after more than 60 updates.
TEST(UpdateInterval, AverageWorkRuleDecidesAfterSixtyUpdates) {
  for (int jump : {30, 71}) {
    weight_calls = 0;
    weight_jump_at = jump;
    UpdateFix fx(small_random(41), 1, 41, jumping_weight);
    EXPECT_EQ(rec_b(fx.lp)->eta.default_interval, 1);
    for (int k = 1; k <= 75; ++k) {
      ASSERT_EQ(fx.pivot(), 0) << k;
      const int expect = (jump > 61 && k >= jump) ? 1 : 0;
      ASSERT_EQ(ftest::refactor_log().calls, expect) << "jump " << jump << " update " << k;
    }
    fx.expect_solves(1e-10, "average work");
  }
}

// A slack basis of 4 'L' rows; column 0 has the entries (row 0, big) and
// (row 1, 1.0); column 1 is (row 2, 1.0), (row 3, 0.5).
struct SlackFix {
  ftest::FactorEnv e;
  ftest::RefactorSlots slots;
  vrnlp* lp = nullptr;
  explicit SlackFix(double big, int copy = 1) {
    e.set_int(1133, (copy & 1) != 0 ? 0 : 1);
    e.set_int(1093, copy >> 1);
    ftest::Matrix a;
    a.m = 4;
    a.cols = {{{0, 1}, {big, 1.0}}, {{2, 3}, {1.0, 0.5}}};
    lp = e.problem(a);
    EXPECT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
    EXPECT_EQ(lp_work_init(e.env, lp, 4, 0.01), 0);
    for (int32_t v = 0; v < lp->data->nvars; ++v) lp->sol->stat[v] = 0;
    for (int32_t r = 0; r < 4; ++r) {
      lp->sol->head[r] = ftest::slack_of(lp, r);
      lp->sol->stat[ftest::slack_of(lp, r)] = 1;
    }
    double thr = 0.01;
    EXPECT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  }
  FactorRec<FactorCopyB>* f() { return rec_b(lp); }
};

struct CheckCase {
  const char* name;
  double big;    // column 0's entry in row 0
  int32_t pos;   // leaving position (the slack of that row)
  double alpha;
  int expect;
  int copy = 1;  // B, or D with the extended copies' limits
};

// What the check leaves in the record, read in the record's own layout.
struct CheckOutcome {
  int32_t refactor_requested, row_spike, col_spike;
};
template <class C>
CheckOutcome outcome_of(vrnlp* lp) {
  const FactorRec<C>* f = rec_of<C>(lp);
  return {f->eta.refactor_requested, f->row_spike.length, f->col_spike.length};
}

class PivotCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PivotCheck, Limits) {
  const CheckCase& c = GetParam();
  SlackFix s(c.big, c.copy);
  ASSERT_EQ(factor_head(s.lp->factor)->extended, c.copy >> 1);
  int status = 0;
  factor_check_pivot_at(s.lp, c.pos, 0, 0, &status, factor_clock(s.e.env), c.alpha);
  EXPECT_EQ(status, c.expect);
  const CheckOutcome o =
      c.copy == 3 ? outcome_of<FactorCopyD>(s.lp) : outcome_of<FactorCopyB>(s.lp);
  EXPECT_EQ(o.refactor_requested, c.expect != 0 ? 1 : 0);
  // Spikes the call computed are dropped after a rejection, kept otherwise.
  EXPECT_EQ(o.row_spike, c.expect != 0 ? 0 : 1);
  EXPECT_EQ(o.col_spike, c.expect != 0 ? 0 : 2);
  EXPECT_EQ(ftest::debug_check(s.lp), "");
}

const CheckCase kChecks[] = {
    {"PivotAtTheToleranceIsRejected", 1.0, 1, 1e-13, 9003},
    {"PivotJustAboveTheToleranceFailsTheRowSpikeLimit", 1.0, 1, 2e-13, 9003},
    {"PivotBelow1e8ThroughTheRowSpike", 1.0, 1, 9.9e-9, 9003},
    {"PivotAbove1e8ThroughTheRowSpikePasses", 1.0, 1, 1.5e-8, 0},
    {"ColumnSpikeOfExactly1e8Passes", 1e8, 1, 1.0, 0},
    {"ColumnSpikeAbove1e8IsRejected", 1.0000000000000002e8, 1, 1.0, 9003},
    {"NegativePivot", 1.0, 1, -0.5, 0},
    // The extended copies allow a row spike of 5e8 and a column spike of 1e10.
    {"ExtendedPivotAbove5e8ThroughTheRowSpikePasses", 1.0, 1, 2.5e-9, 0, 3},
    {"ExtendedPivotBelow5e8ThroughTheRowSpike", 1.0, 1, 1.9e-9, 9003, 3},
    {"ExtendedColumnSpikeOfExactly1e10Passes", 1e10, 1, 1.0, 0, 3},
    {"ExtendedColumnSpikeAbove1e10IsRejected", 1.0000000000000002e10, 1, 1.0, 9003, 3},
    {"ExtendedPivotAtTheToleranceIsRejected", 1.0, 1, 1e-13, 9003, 3},
};

INSTANTIATE_TEST_SUITE_P(Factor, PivotCheck, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PivotCheckSpikes, KeptSpikesStayAndDiscardDropsTheNewOnes) {
  SlackFix s(1.0);
  detclock* clock = factor_clock(s.e.env);
  // A kept column spike survives a rejection; the row spike it computed goes.
  int32_t ind[2] = {0, 1};
  double val[2] = {1.0, 1.0};
  vrnsvec in{2, ind, val};
  int32_t oi[4];
  double ov[4] = {0, 0, 0, 0};
  vrnidxvec out{4, -1, oi, ov};
  factor_ftran_spike(s.lp->factor, &out, &in, clock);
  ASSERT_EQ(s.f()->col_spike.length, 2);
  int status = 0;
  factor_check_pivot_at(s.lp, 1, 0, 0, &status, clock, 1e-9);
  EXPECT_EQ(status, 9003);
  EXPECT_EQ(s.f()->col_spike.length, 2);
  EXPECT_EQ(s.f()->row_spike.length, 0);
  EXPECT_EQ(s.f()->row_spike_col, -1);
  // A status given by the caller marks the file unstable as a rejection does.
  SlackFix t(1.0);
  status = 7;
  factor_check_pivot_at(t.lp, 1, 0, 0, &status, clock, 1.0);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(t.f()->eta.refactor_requested, 1);
  EXPECT_EQ(t.f()->row_spike.length, 0);
  // discard drops what the call computed although the check passes.
  SlackFix u(1.0);
  status = 0;
  factor_check_pivot_at(u.lp, 1, 0, 1, &status, clock, 1.0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(u.f()->eta.refactor_requested, 0);
  EXPECT_EQ(u.f()->row_spike.length, 0);
  EXPECT_EQ(u.f()->col_spike.length, 0);
  // Bad input.
  status = 0;
  factor_check_pivot_at(u.lp, 4, 0, 0, &status, clock, 1.0);
  EXPECT_EQ(status, 1003);
  factor_invalidate(u.lp);
  status = 0;
  factor_check_pivot_at(u.lp, 1, 0, 0, &status, clock, 1.0);
  EXPECT_EQ(status, 1258);
  EXPECT_EQ(factor_update_at(u.e.env, u.lp, 1, 0, -1, 1.0), 1258);
}

// An infinite weight: the average work per update never rises after the
// first update, so only the other rules refactorise.
double infinite_weight(const vrnlp*) { return HUGE_VAL; }

// After a failed check at most 100 updates follow the factorisation.
TEST(PivotCheckSpikes, TheHundredAndFirstUpdateAfterAFailedCheckRefactorises) {
  UpdateFix fx(small_random(42), 1, 42, infinite_weight);
  int status = 9003;
  factor_check_pivot_at(fx.lp, 0, fx.lp->sol->head[0], 0, &status, fx.clock(), 1.0);
  ASSERT_EQ(rec_b(fx.lp)->eta.refactor_requested, 1);
  for (int k = 1; k <= 100; ++k) {
    ASSERT_EQ(fx.pivot(), 0);
    ASSERT_EQ(ftest::refactor_log().calls, 0) << k;
  }
  ASSERT_EQ(fx.pivot(), 0);
  EXPECT_EQ(ftest::refactor_log().calls, 1);
  EXPECT_EQ(rec_b(fx.lp)->eta.refactor_requested, 0) << "cleared by the factorisation";
  fx.expect_solves(1e-10, "after the refused update");
}

// A row spike of exactly {(h, alpha)}: no record, yet U and the steps change.
TEST(UpdateTrivial, IdentityRowSpikeAddsNoRecord) {
  SlackFix s(3.0);
  auto* f = s.f();
  const int32_t h = f->step_pos[f->col_step[1]];
  const int32_t step_before = f->col_step[1];
  ASSERT_NE(step_before, 3);
  // Column 0 enters at position 1 (the slack of row 1): alpha = 1.0 there.
  s.lp->sol->head[1] = 0;
  ASSERT_EQ(factor_update_at(s.e.env, s.lp, 1, 0, ftest::slack_of(s.lp, 1), 1.0), 0);
  EXPECT_EQ(f->eta.count, 0);
  EXPECT_EQ(f->eta.last_appended, 0);
  EXPECT_EQ(f->eta.last_length, 1);
  EXPECT_EQ(f->updates, 1);
  EXPECT_EQ(f->ucol_end[1] - f->ucol_beg[1], 1) << "the new U column holds row 0's entry";
  EXPECT_EQ(f->ucol_ind[f->ucol_beg[1]], f->row_pos[0]);
  EXPECT_EQ(f->col_step[1], 3) << "the leaving step moved to the last step";
  EXPECT_EQ(f->pos_step[h], 3);
  EXPECT_EQ(f->empty_u_steps, 3);
  const std::vector<int32_t> head(s.lp->sol->head, s.lp->sol->head + 4);
  EXPECT_EQ(ftest::debug_check(s.lp, &head), "") << "the product holds with no records";
  ftest::DenseRef ref(s.lp, head);
  std::vector<double> b = {1.0, 2.0, -1.0, 0.5}, x(4);
  factor_ftran(s.lp->factor, x.data(), b.data(), factor_clock(s.e.env));
  const std::vector<long double> xr = ref.solve({1.0L, 2.0L, -1.0L, 0.5L});
  for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(x[i], static_cast<double>(xr[i]), 1e-15);
}

TEST(UpdateTrivial, NoRowsUpdatesNothing) {
  ftest::FactorEnv e;
  ftest::Matrix a;
  a.m = 0;
  vrnlp* lp = e.problem(a);
  ASSERT_EQ(lp_sol_alloc(e.env, lp, 1), 0);
  double thr = 0.01;
  ASSERT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
  EXPECT_EQ(factor_update_at(e.env, lp, 0, 0, -1, 1.0), 0);
  int status = 0;
  factor_check_pivot_at(lp, 0, 0, 0, &status, factor_clock(e.env), 1.0);
  EXPECT_EQ(status, 1003);
}

// A row file with no spare room: the row-wise U overflows after a few
// updates. The first overflow moves L out and rebuilds in place; a later one
// replaces the file by one 10 % larger than the need; a failed replacement
// leaves the factor invalid and the update refactorises.
TEST(UpdateRowwiseRoom, OverflowMovesLThenGrowsThenFailsCleanly) {
  ftest::Matrix a = ftest::with_extra_columns(ftest::random_basis(120, 43, 0.3), 240, 44);
  UpdateFix fx(a, 1, 43, infinite_weight);
  vrnlpdata* d = fx.lp->data;
  // Room for the update file and the U columns up front: the row file is
  // then the only thing an update may allocate.
  d->runmax[0] = d->runmax[1] = 100000;
  d->lu_growth_row = d->lu_growth_col = 1.0;
  ASSERT_EQ(fx.refactor(), 0);
  auto* f = rec_b(fx.lp);
  ASSERT_GT(f->l_nnz, 0);
  const int32_t cap0 = f->rf_cap;
  int k = 0;
  while (f->lsep_ind == nullptr && k < 400) {
    ASSERT_EQ(fx.pivot(), 0);
    ++k;
  }
  ASSERT_NE(f->lsep_ind, nullptr) << "L moved out";
  EXPECT_EQ(f->rf_top, f->rf_cap - 1);
  EXPECT_EQ(f->rf_cap, cap0) << "rebuilt within the same file";
  EXPECT_GT(d->lu_growth_row, 1.0) << "the fill factor was raised";
  fx.expect_solves(1e-10, "after L moved out");
  // Go on until the file grows.
  while (f->rf_cap == cap0 && k < 2000) {
    const int32_t cap = f->rf_cap;
    const double fill = d->lu_growth_row;
    ASSERT_EQ(fx.pivot(), 0);
    ++k;
    if (f->rf_cap != cap) {
      // (new column + old capacity) * 1.1, and the fill factor raised by 1.1.
      EXPECT_GE(f->rf_cap, static_cast<int32_t>(cap * 1.1));
      EXPECT_EQ(d->lu_growth_row, fill * 1.1);
      EXPECT_NE(f->lsep_ind, nullptr);
    }
  }
  ASSERT_NE(f->rf_cap, cap0) << "the file grew";
  EXPECT_EQ(ftest::refactor_log().calls, 0);
  fx.expect_solves(1e-10, "after growth");
  // Every update now fails its first allocation, which only a growth makes.
  int injected = 0;
  for (int t = 0; t < 3000 && injected == 0; ++t) {
    fx.e.alloc.arm(1, false);
    const int rc = fx.pivot();
    injected = static_cast<int>(fx.e.alloc.injected);
    fx.e.alloc.disarm();
    ASSERT_EQ(rc, 0);
  }
  ASSERT_EQ(injected, 1);
  EXPECT_EQ(ftest::refactor_log().calls, 1) << "the update refactorised";
  EXPECT_EQ(ftest::refactor_log().valid_at_call, 0) << "from an invalid factor";
  EXPECT_TRUE(lp_has_factor(fx.lp));
  fx.expect_solves(1e-10, "after the failed growth");
}

// Allocation failure anywhere in an update (through its refactorisation):
// 1001 or success, nothing leaked (the environment's close checks).
template <class C>
void refuse_next_update(vrnlp* lp) {
  rec_of<C>(lp)->eta.refactor_requested = 1;
  rec_of<C>(lp)->updates = 100;
}

TEST(UpdateMemory, EveryFailedAllocationIsReportedAndClean) {
  for (int copy : {1, 3}) {  // B, and D with extended values
    int64_t k = 1;
    for (;; ++k) {
      UpdateFix fx(small_random(45), copy, 45);
      for (int t = 0; t < 5; ++t) ASSERT_EQ(fx.pivot(), 0);
      // A refused update: its refactorisation allocates.
      if (copy == 1) {
        refuse_next_update<FactorCopyB>(fx.lp);
      } else {
        refuse_next_update<FactorCopyD>(fx.lp);
      }
      fx.e.alloc.arm(k, true);
      const int rc = fx.pivot();
      fx.e.alloc.disarm();
      if (fx.e.alloc.injected == 0) {
        EXPECT_EQ(rc, 0);
        break;
      }
      ASSERT_TRUE(rc == 0 || rc == 1001) << "k=" << k << " rc=" << rc;
      EXPECT_EQ(lp_has_factor(fx.lp), rc == 0);
    }
    EXPECT_GT(k, 5) << "the refactorisation allocates";
  }
}

}  // namespace

namespace {

// The built-in weight of the average-work test: 10 for the primal simplex
// pricing with its steepest-edge record alone, 12 for the dual simplex with
// its weighted record alone, else 20.
TEST(UpdateWeight, PrimalSteepestEdgeAloneWeighsTen) {
  ftest::FactorEnv e;
  ftest::Matrix a;
  a.m = 2;
  vrnlp* lp = e.problem(a);
  const vrnrefactorslots* slots = factor_refactor_slots();
  ASSERT_NE(slots->weight, nullptr);
  EXPECT_EQ(slots->weight(lp), 20.0) << "no state";
  lp->primal = static_cast<vrnprimalstate*>(mem_calloc(e.env->allocator, 1, sizeof(vrnprimalstate)));
  EXPECT_EQ(slots->weight(lp), 20.0) << "no steepest edge";
  int stand_in[2] = {0, 0};
  lp->primal->steep = reinterpret_cast<vrnsteepedge*>(&stand_in[0]);
  EXPECT_EQ(slots->weight(lp), 10.0);
  lp->primal->devex = reinterpret_cast<vrnprimaldevex*>(&stand_in[1]);
  EXPECT_EQ(slots->weight(lp), 20.0) << "another pricing record";
  lp->primal->steep = nullptr;
  lp->primal->devex = nullptr;
  vrnprimalstate* primal = lp->primal;
  lp->primal = nullptr;
  vrndualstate dual{};
  lp->dual = &dual;
  dual.steep = reinterpret_cast<vrndualsteep*>(&stand_in[0]);
  EXPECT_EQ(slots->weight(lp), 12.0) << "dual weighted record alone";
  dual.rowprice = reinterpret_cast<vrndualrowprice*>(&stand_in[1]);
  EXPECT_EQ(slots->weight(lp), 20.0) << "dual plain record too";
  lp->dual = nullptr;
  lp->primal = primal;
  EXPECT_NE(factor_refactor_slots()->primal, nullptr);
  EXPECT_NE(factor_refactor_slots()->dual, nullptr);
}

}  // namespace
