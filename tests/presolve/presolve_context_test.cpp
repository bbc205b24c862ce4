// Context operations on columns: the edge cases of fixing, checking and
// tightening, the change-tracking queue, and a seeded property run that
// fixes, tightens, checks and compacts small records with the record checker
// after every step. The run's size grows with VARNO_PRESOLVE_PROPERTY_ROUNDS
// for runs by hand.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <random>

#include "golden_records.h"
#include "presolve_test_util.h"

namespace {

// Two rows, column 0 in both; column 1 in row 0 only; column 2 empty.
SyntheticRecord two_rows(vrnenv* env, double lb0, double ub0) {
  return SyntheticRecord(env, 2, 3,
                         {2, 1, 0,  //
                          -1, 0, 0},
                         {lb0, 0, -1e20}, {ub0, 4, 1e20}, {3, 1, 0}, {4, 5}, "LG");
}

TEST(PresolveContext, FixingAtAnInfiniteBoundChangesNothing) {
  PresolveEnv t;
  SyntheticRecord s = two_rows(t.env, -1e20, 5);
  vrnpresolveinfo* p = s.info;
  const vrnrowact before0 = p->row_act[0];
  EXPECT_EQ(presolve_fix_column_at_bound(t.env, p, 0, 0), 1101);
  EXPECT_EQ(t.results, "Column 'x1' set to infinite lower bound.\n");
  EXPECT_EQ(p->col_cnt[0], 2);
  EXPECT_EQ(p->row_cnt[0], 2);
  EXPECT_EQ(p->rhs[0], 4.0);
  EXPECT_EQ(p->obj[0], 3.0);
  EXPECT_EQ(p->obj_offset, 0.0);
  EXPECT_EQ(p->cols_removed, 0);
  EXPECT_EQ(p->row_act[0].n_inf_min, before0.n_inf_min);
  EXPECT_EQ(p->row_act[0].min_act, before0.min_act);
  EXPECT_EQ(check_presolve_record(p, 0.0), "");
}

TEST(PresolveContext, MessagesNeedTheSwitchAndAnOriginalColumnOfTheCallersProblem) {
  PresolveEnv t;
  SyntheticRecord s = two_rows(t.env, -1e20, 5);
  s.info->copy_kind = 1;
  EXPECT_EQ(presolve_fix_column_at_bound(t.env, s.info, 0, 0), 1101);
  s.info->copy_kind = 0;
  ASSERT_EQ(param_set_int(t.env, 1043, 0), 0);
  EXPECT_EQ(presolve_fix_column_at_bound(t.env, s.info, 0, 0), 1101);
  EXPECT_EQ(t.results, "") << "the status is returned, the line not printed";
}

TEST(PresolveContext, FixingMovesRightHandSidesActivitiesAndTheOffset) {
  PresolveEnv t;
  SyntheticRecord s = two_rows(t.env, 1, 5);
  vrnpresolveinfo* p = s.info;
  // As a pass fixes: the record first, then the removal.
  ASSERT_EQ(presolve_fix_column_at_value(t.env, p, 0, 5), 0);
  ASSERT_EQ(presolve_fix_column_at_bound(t.env, p, 0, 1), 0);
  EXPECT_EQ(p->rhs[0], 4.0 - 2 * 5);
  EXPECT_EQ(p->rhs[1], 5.0 + 5);
  EXPECT_EQ(p->row_cnt[0], 1);
  EXPECT_EQ(p->row_cnt[1], 0);
  EXPECT_EQ(p->cols_removed, 1);
  EXPECT_EQ(check_presolve_record(p, 15.0), "");
  // An empty column changes no row and still pays its cost.
  p->obj[2] = 2;
  p->lb[2] = 3;
  ASSERT_EQ(presolve_fix_column_at_value(t.env, p, 2, 3), 0);
  ASSERT_EQ(p->col_map[2], -3);
  ASSERT_EQ(presolve_fix_column_at_bound(t.env, p, 2, 0), 0);
  EXPECT_EQ(p->cols_removed, 2);
  EXPECT_EQ(check_presolve_record(p, 21.0), "");
}

// A MIP column's bounds become the fixed value before its rows let go of
// it; the rows counted it at its old bounds, and that is what must leave
// them, or an infinite bound stays counted for ever.
TEST(PresolveContext, FixingAMipColumnTakesOutWhatTheRowsCounted) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 1, 2, {2, 1}, {1, 0}, {1e20, 3}, {1, 0}, {5}, "L");
  vrnpresolveinfo* p = s.info;
  p->is_mip = 1;
  ASSERT_EQ(p->row_act[0].n_inf_max, 1);
  ASSERT_EQ(presolve_fix_column_at_value(t.env, p, 0, 1), 0);
  ASSERT_EQ(presolve_fix_column_at_bound(t.env, p, 0, 0), 0);
  EXPECT_EQ(p->lb[0], 1.0);
  EXPECT_EQ(p->ub[0], 1.0);
  EXPECT_EQ(p->row_act[0].n_inf_max, 0);
  EXPECT_EQ(check_presolve_record(p, 1.0), "");
}

TEST(PresolveContext, FixingOnAnOriginalBoundNeedsNoRecord) {
  struct Row {
    double x;
    int32_t copy_kind;
    int32_t fate;
    bool record;
  };
  const Row rows[] = {{1 + 5e-11, 0, -1, false},
                      {5 - 5e-11, 0, -2, false},
                      {3, 0, -3, true},
                      {5 - 5e-11, 1, -3, true}};
  for (const Row& r : rows) {
    PresolveEnv t;
    SyntheticRecord s = two_rows(t.env, 1, 5);
    vrnpresolveinfo* p = s.info;
    p->copy_kind = r.copy_kind;
    ASSERT_EQ(presolve_fix_column_at_value(t.env, p, 0, r.x), 0);
    EXPECT_EQ(p->col_map[0], r.fate) << r.x;
    EXPECT_EQ(p->col_records != nullptr, r.record) << r.x;
    if (r.fate == -1) EXPECT_EQ(p->lb[0], 1.0) << "snapped to the original bound";
    if (r.fate == -2) EXPECT_EQ(p->ub[0], 5.0);
    if (r.record) {
      EXPECT_EQ(p->col_records->count, -1);
      EXPECT_EQ(p->col_records->value, r.x);
    }
  }
}

struct NarrowCase {
  const char* name;
  double range;
  double entry;
  bool integer;
  bool fixed;
};

class PresolveNarrowColumn : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(PresolveNarrowColumn, FixedOnlyWhenItsRangeCannotMatter) {
  const NarrowCase& c = GetParam();
  PresolveEnv t;
  SyntheticRecord s(t.env, 1, 2, {c.entry, 1}, {1, 0}, {1 + c.range, 1}, {2, 0}, {3}, "L");
  vrnpresolveinfo* p = s.info;
  if (c.integer) {
    p->is_mip = 1;
    p->ctype = s.arr<char>(2);
    p->ctype[0] = 'I';
    p->ctype[1] = 'C';
  }
  ASSERT_EQ(presolve_check_column(t.env, p, 1, 0, 1, 1 + c.range, 2), 0);
  EXPECT_EQ(p->col_cnt[0] == -1, c.fixed);
  if (c.fixed && !c.integer) {
    ASSERT_NE(p->red_records, nullptr);
    EXPECT_EQ(p->red_records->kind, 3);
    EXPECT_EQ(p->red_records->count, 1);
    EXPECT_EQ(check_presolve_record(p, 2.0), "");
  }
  if (c.fixed && c.integer) EXPECT_EQ(p->col_map[0], -1) << "fixed at its original lower bound";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresolveNarrowColumn,
    ::testing::Values(NarrowCase{"continuous_5e14_entry_1e3_fixed", 5e-14, 1e3, false, true},
                      NarrowCase{"continuous_5e14_entry_1e4_kept", 5e-14, 1e4, false, false},
                      NarrowCase{"integer_5e14_entry_1e4_fixed", 5e-14, 1e4, true, true},
                      NarrowCase{"integer_5e11_entry_1_fixed", 5e-11, 1, true, true},
                      NarrowCase{"continuous_5e11_entry_1_kept", 5e-11, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PresolveContext, CrossedBoundsAreInfeasible) {
  PresolveEnv t;
  SyntheticRecord s = two_rows(t.env, 1, 5);
  EXPECT_EQ(presolve_check_column(t.env, s.info, 2, 0, 5, 4, 3), 1117);
  EXPECT_EQ(t.results, "Bound infeasibility column 'x1'.\n");
}

struct EmptyCase {
  const char* name;
  double lb, ub, cost;
  int32_t reduce;
  int status;
  int kind;  // record kind, 0 none
  const char* message;
};

class PresolveEmptyColumn : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(PresolveEmptyColumn, GoesWhereItsCostSendsIt) {
  const EmptyCase& c = GetParam();
  PresolveEnv t;
  SyntheticRecord s(t.env, 1, 2, {0, 1}, {c.lb, 0}, {c.ub, 1}, {c.cost, 0}, {1}, "L");
  vrnpresolveinfo* p = s.info;
  p->reduce = c.reduce;
  EXPECT_EQ(presolve_check_column(t.env, p, 0, 0, c.lb, c.ub, c.cost), c.status);
  EXPECT_EQ(t.results, c.message);
  if (c.kind == 0) {
    EXPECT_EQ(p->red_records, nullptr);
    EXPECT_EQ(p->col_cnt[0], 0);
    return;
  }
  ASSERT_NE(p->red_records, nullptr);
  EXPECT_EQ(p->red_records->kind, c.kind);
  EXPECT_EQ(p->red_records->count, 0);
  EXPECT_EQ(p->col_cnt[0], -1);
  const double g = c.kind == 12 ? 0.0 : c.kind == 4 ? c.lb : c.ub;
  EXPECT_EQ(check_presolve_record(p, c.cost * g), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresolveEmptyColumn,
    ::testing::Values(EmptyCase{"free_cost_0_kind_12", -1e20, 1e20, 0, 3, 0, 12, ""},
                      EmptyCase{"free_cost_1e14_kind_12", -1e20, 1e20, 1e-14, 3, 0, 12, ""},
                      EmptyCase{"no_upper_cost_minus_1_dual_infeasible", 0, 1e20, -1, 3, 1101, 0,
                                "Dual infeasible due to empty column 'x1'.\n"},
                      EmptyCase{"no_upper_cost_minus_1_primal_only", 0, 1e20, -1, 1, 0, 0, ""},
                      EmptyCase{"boxed_cost_positive_lower", 1, 4, 2, 3, 0, 4, ""},
                      EmptyCase{"boxed_cost_negative_upper", 1, 4, -2, 3, 0, 5, ""},
                      EmptyCase{"no_lower_cost_negative_upper", -1e20, 4, -2, 3, 0, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The removal records the column check pushes, newest first, as the
// postsolve replay will read them.
TEST(PresolveContext, ColumnCheckRecordsMatchTheGoldenFile) {
  PresolveEnv t;
  // Columns 0-2 empty; column 3 narrow with entries in rows 0 and 1.
  SyntheticRecord s(t.env, 2, 4, {0, 0, 0, 2, 0, 0, 0, -1}, {1, -1e20, 0, 2},
                    {4, 1e20, 1e20, 2 + 1e-14}, {2, 0, 0.5, 7}, {3, 4}, "LG");
  vrnpresolveinfo* p = s.info;
  for (int32_t j = 0; j < 4; ++j)
    ASSERT_EQ(presolve_check_column(t.env, p, p->col_cnt[j], j, p->lb[j], p->ub[j], p->obj[j]), 0)
        << j;
  EXPECT_EQ(golden_format(p->red_records), golden_read("column_check.txt"));
  EXPECT_EQ(check_presolve_record(p, 2 * 1 + 0.5 * 0 + 7 * 2), "");
}

TEST(PresolveContext, TighteningFromInfinityMovesTheCountAndTheFinitePart) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 1, 2, {3, -2}, {0, 0}, {1e20, 1e20}, {0, 0}, {1}, "L");
  vrnpresolveinfo* p = s.info;
  ASSERT_EQ(p->row_act[0].n_inf_max, 1);
  ASSERT_EQ(p->row_act[0].n_inf_min, 1);
  const double max0 = p->row_act[0].max_act, min0 = p->row_act[0].min_act;
  presolve_tighten_column_bound(p, 0, 'U', default_tick_counter(), 5);
  EXPECT_EQ(p->row_act[0].n_inf_max, 0);
  EXPECT_EQ(p->row_act[0].max_act, max0 + 15);
  presolve_tighten_column_bound(p, 1, 'U', default_tick_counter(), 5);
  EXPECT_EQ(p->row_act[0].n_inf_min, 0);
  EXPECT_EQ(p->row_act[0].min_act, min0 - 10);
  EXPECT_EQ(p->bounds_tightened, 2);
  EXPECT_EQ(check_presolve_record(p, 0.0), "");
}

TEST(PresolveContext, QueueListsALineOnceInEitherMode) {
  for (int mode = 1; mode <= 2; ++mode) {
    PresolveEnv t;
    SyntheticRecord s = two_rows(t.env, 1, 5);
    vrnpresolveinfo* p = s.info;
    s.start_tracking(mode);
    // As after a round: the lists emptied, the marks cleared.
    char* rm = mode == 1 ? p->row_round_mark : p->row_cum_mark;
    char* cm = mode == 1 ? p->col_round_mark : p->col_cum_mark;
    for (int32_t i = 0; i < 2; ++i) rm[i] = 0;
    for (int32_t j = 0; j < 3; ++j) cm[j] = 0;
    (mode == 1 ? p->row_round_len : p->row_cum_len) = 0;
    (mode == 1 ? p->col_round_len : p->col_cum_len) = 0;
    presolve_tighten_column_bound(p, 0, 'U', default_tick_counter(), 4);
    presolve_tighten_column_bound(p, 0, 'L', default_tick_counter(), 2);
    presolve_queue_neighbours(p, 0, 0, 0, default_tick_counter());
    EXPECT_EQ(mode == 1 ? p->row_round_len : p->row_cum_len, 2) << "mode " << mode;
    EXPECT_EQ(mode == 1 ? p->col_round_len : p->col_cum_len, 2) << "mode " << mode;
    const int32_t* rl = mode == 1 ? p->row_round : p->row_cum;
    EXPECT_EQ(rl[0], 0);
    EXPECT_EQ(rl[1], 1);
    EXPECT_EQ(rm[0], mode == 1 ? 2 : 3);
    EXPECT_EQ(check_presolve_record(p, 0.0), "") << "mode " << mode;
  }
}

// A seeded run of random operations on 8x8 records; the checker runs after
// each. Values are small integers so that any loss in the activities is an
// error of the operations, not of the data.
TEST(PresolveContext, PropertyRunKeepsTheRecordConsistent) {
  std::mt19937 rng(20261218);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const char* more = getenv("VARNO_PRESOLVE_PROPERTY_ROUNDS");
  const int rounds = more != nullptr ? atoi(more) : 40;
  for (int round = 0; round < rounds; ++round) {
    PresolveEnv t;
    const int32_t m = 8, n = 8;
    std::vector<double> dense(m * n), lb(n), ub(n), obj(n), rhs(m);
    for (double& v : dense) v = pick(0, 1) ? pick(-3, 3) : 0;
    for (int32_t j = 0; j < n; ++j) {
      lb[j] = pick(0, 3) == 0 ? -1e20 : pick(-5, 0);
      ub[j] = pick(0, 3) == 0 ? 1e20 : pick(1, 5);
      obj[j] = pick(-2, 2);
    }
    for (double& b : rhs) b = pick(-4, 4);
    SyntheticRecord s(t.env, m, n, dense, lb, ub, obj, rhs, "LLEEGGLE", 0, 0, 0);
    vrnpresolveinfo* p = s.info;
    if (round % 2 == 1) s.start_tracking(1 + round % 4 / 2);
    double offset = 0;
    for (int step = 0; step < 24; ++step) {
      const int32_t j = pick(0, n - 1);
      if (p->col_cnt[j] < 0) continue;
      const int op = pick(0, 4);
      std::string what;
      if (op == 0) {
        const int which = p->lb[j] > -1e20 ? 0 : 1;
        const double g = which == 0 ? p->lb[j] : p->ub[j];
        const double c = p->obj[j];
        if (fabs(g) >= 1e20) {
          ASSERT_EQ(presolve_fix_column_at_bound(t.env, p, j, which), 1101);
        } else {
          ASSERT_EQ(presolve_fix_column_at_value(t.env, p, j, g), 0);
          ASSERT_EQ(presolve_fix_column_at_bound(t.env, p, j, which), 0);
          offset += c * g;
        }
        what = "fix";
      } else if (op == 1) {
        if (p->ub[j] < 1e20 && p->ub[j] - 1 >= p->lb[j]) {
          presolve_tighten_column_bound(p, j, 'U', default_tick_counter(), p->ub[j] - 1);
        } else if (p->ub[j] >= 1e20) {
          presolve_tighten_column_bound(p, j, 'U', default_tick_counter(),
                                        p->lb[j] > -1e20 ? p->lb[j] + 2 : 3);
        }
        what = "tighten upper";
      } else if (op == 2) {
        if (p->lb[j] <= -1e20) {
          presolve_tighten_column_bound(p, j, 'L', default_tick_counter(),
                                        p->ub[j] < 1e20 ? p->ub[j] - 2 : -3);
        } else if (p->lb[j] + 1 <= p->ub[j]) {
          presolve_tighten_column_bound(p, j, 'L', default_tick_counter(), p->lb[j] + 1);
        }
        what = "tighten lower";
      } else if (op == 4) {
        ASSERT_EQ(presolve_compact_rows(t.env, p), 0);
        what = "compact";
      } else {
        const double c = p->obj[j];
        vrnpsrecord* head = p->red_records;
        const int rc = presolve_check_column(t.env, p, p->col_cnt[j], j, p->lb[j], p->ub[j], c);
        ASSERT_TRUE(rc == 0 || rc == 1101) << rc;
        if (p->red_records != head) {
          const vrnpsrecord* r = p->red_records;
          offset += c * (r->kind == 12 ? 0.0 : r->kind == 5 ? r->val_c : r->val_b);
        }
        what = "check";
      }
      ASSERT_EQ(check_presolve_record(p, offset), "")
          << "round " << round << " step " << step << " " << what << " column " << j;
    }
  }
}

}  // namespace
