// The presolve record on its problem: freeing respects the keep mark, the
// forced free and destroying the problem always free it, the contents go with
// every pool block, and a kept record matches only the settings it was made
// under.
#include <gtest/gtest.h>

#include "opt/opt.h"
#include "presolve_test_util.h"
#include "problem/lp.h"
#include "record_builder.h"

namespace {

struct ProblemEnv : PresolveEnv {
  vrnlp* lp = nullptr;
  ProblemEnv() {
    int status = -1;
    lp = lp_create(env, &status, "p");
    EXPECT_EQ(status, 0);
  }
  ~ProblemEnv() {
    if (lp != nullptr) lp_free(env, &lp);
  }
};

TEST(PresolveRecord, KeepMarkTwoSurvivesThePlainFreeButNotTheForcedOne) {
  ProblemEnv t;
  presolve_free(t.env, t.lp);  // nothing to free: silent
  EXPECT_EQ(t.lp->presolve, nullptr);
  int status = -1;
  PresolveRecordParts parts;
  parts.reduced = lp_create(t.env, &status, "reduced");
  parts.keep_mark = 2;
  parts.col_map = {0, -1};
  vrnpresolveinfo* info = attach_presolve_record(t.env, t.lp, parts);
  ASSERT_NE(info, nullptr);
  presolve_free(t.env, t.lp);
  EXPECT_EQ(t.lp->presolve, info) << "a record carrying a model change stays";
  EXPECT_EQ(info->presolved_lp, parts.reduced);
  presolve_free_forced(t.env, t.lp);
  EXPECT_EQ(t.lp->presolve, nullptr);
}

TEST(PresolveRecord, DestroyingTheProblemFreesAKeptRecordWithItsPool) {
  ProblemEnv t;
  PresolveRecordParts parts;
  parts.keep_mark = 2;
  vrnpresolveinfo* info = attach_presolve_record(t.env, t.lp, parts);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(presolve_pool_init(t.env, info, 10, 10, 0.1), 0);
  for (int k = 0; k < 30; ++k) ASSERT_NE(presolve_new_record(t.env, info, 20), nullptr);
  lp_free(t.env, &t.lp);  // the environment's destructor checks for leaks
}

TEST(PresolveRecord, FreeingContentsClearsEveryPointer) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 2, 2, {1, 2, 3, 4}, {0, 0}, {1, 1}, {1, 1}, {1, 1}, "LE");
  ASSERT_NE(presolve_new_record(t.env, s.info, 3), nullptr);
  presolve_free_contents(t.env, s.info);
  EXPECT_EQ(s.info->col_beg, nullptr);
  EXPECT_EQ(s.info->row_act, nullptr);
  EXPECT_EQ(s.info->pool, nullptr);
  EXPECT_EQ(s.info->blocks, nullptr);
  EXPECT_EQ(s.info->red_records, nullptr);
  EXPECT_EQ(s.info->orig_lb, nullptr);
}

// Each setting the comparison reads, changed away from the recorded value.
struct MatchCase {
  const char* name;
  int id;
  int type;  // 0 int, 1 long, 2 double
  double value;
};

class PresolveInfoMatches : public ::testing::TestWithParam<MatchCase> {};

void record_current_settings(vrnenv* env, vrnpresolveinfo* p) {
  param_get_int(env, VRN_PARAM_PREIND, &p->preind);
  param_get_int(env, VRN_PARAM_PREPASS, &p->prepass);
  param_get_int(env, VRN_PARAM_AGGIND, &p->aggind);
  param_get_int(env, VRN_PARAM_DEPIND, &p->depind);
  param_get_long(env, VRN_PARAM_AGGFILL, &p->aggfill);
  param_get_int(env, VRN_PARAM_REDUCE, &p->reduce);
  param_get_int(env, VRN_PARAM_PRELINEAR, &p->prelinear);
  param_get_int(env, 1165, &p->setting_1165);
  param_get_int(env, 1166, &p->setting_1166);
  param_get_dbl(env, 3031, &p->setting_3031);
  param_get_int(env, 1126, &p->setting_1126);
  param_get_int(env, VRN_PARAM_QTOLININD, &p->qtolinind);
  param_get_int(env, VRN_PARAM_PREDUAL, &p->predual);
  param_get_int(env, VRN_PARAM_OPTIMALITYTARGET, &p->optimality_target);
  param_get_int(env, 1125, &p->setting_1125);
}

TEST_P(PresolveInfoMatches, AChangedSettingBreaksTheMatch) {
  const MatchCase& c = GetParam();
  ProblemEnv t;
  vrnpresolveinfo* p = attach_presolve_record(t.env, t.lp, {});
  ASSERT_NE(p, nullptr);
  record_current_settings(t.env, p);
  p->caller_method = 2;
  EXPECT_TRUE(presolve_info_matches(t.env, t.lp, 2));
  EXPECT_TRUE(presolve_info_matches(t.env, t.lp, 2100000000));
  EXPECT_FALSE(presolve_info_matches(t.env, t.lp, 1)) << "made for another method";
  if (c.type == 0) ASSERT_EQ(param_set_int(t.env, c.id, static_cast<int32_t>(c.value)), 0);
  if (c.type == 1) ASSERT_EQ(param_set_long(t.env, c.id, static_cast<int64_t>(c.value)), 0);
  if (c.type == 2) ASSERT_EQ(param_set_dbl(t.env, c.id, c.value), 0);
  EXPECT_FALSE(presolve_info_matches(t.env, t.lp, 2100000000)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresolveInfoMatches,
    ::testing::Values(
        MatchCase{"preind", VRN_PARAM_PREIND, 0, 0}, MatchCase{"prepass", VRN_PARAM_PREPASS, 0, 3},
        MatchCase{"aggind", VRN_PARAM_AGGIND, 0, 0}, MatchCase{"depind", VRN_PARAM_DEPIND, 0, 2},
        MatchCase{"aggfill", VRN_PARAM_AGGFILL, 1, 99}, MatchCase{"reduce", VRN_PARAM_REDUCE, 0, 1},
        MatchCase{"prelinear", VRN_PARAM_PRELINEAR, 0, 0}, MatchCase{"s1165", 1165, 0, 0},
        MatchCase{"s1166", 1166, 0, 0}, MatchCase{"s3031", 3031, 2, 0.5},
        MatchCase{"s1126", 1126, 0, 2}, MatchCase{"qtolinind", VRN_PARAM_QTOLININD, 0, 1},
        MatchCase{"predual", VRN_PARAM_PREDUAL, 0, 1},
        MatchCase{"optimalitytarget", VRN_PARAM_OPTIMALITYTARGET, 0, 2},
        MatchCase{"s1125", 1125, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PresolveRecord, NoRecordNoMatch) {
  ProblemEnv t;
  EXPECT_FALSE(presolve_info_matches(t.env, t.lp, 2100000000));
  EXPECT_FALSE(presolve_info_matches(t.env, nullptr, 2100000000));
}

}  // namespace

namespace {

void presolve_record_test_task(void*) {}

TEST(PresolveRecord, ParallelBatchHandsOutAtMostOneTaskPerThread) {
  PresolveEnv t;
  vrnpstaskslot slots[2] = {};
  detclock c0{}, c1{};
  detclock* clocks[2] = {&c0, &c1};
  vrnlimit tasks[2] = {};
  vrnpspar par{};
  par.n_threads = 2;
  par.busy = 1;
  par.slots = slots;
  par.clocks = clocks;
  par.tasks = tasks;
  int args[5] = {};
  EXPECT_EQ(presolve_par_begin(t.env, &par, presolve_record_test_task, args, sizeof(int), 5), 2);
  EXPECT_EQ(par.n_tasks, 2);
  EXPECT_EQ(par.busy, 2);
  EXPECT_EQ(slots[1].arg, static_cast<void*>(&args[1]));
  EXPECT_EQ(slots[0].routine, &presolve_record_test_task);
  EXPECT_EQ(tasks[1].deadline, t.env->limit_top->deadline);
  presolve_par_end(t.env, &par);
  EXPECT_EQ(par.n_tasks, 0);
  EXPECT_EQ(par.busy, 1) << "back to what it was";
}

}  // namespace
