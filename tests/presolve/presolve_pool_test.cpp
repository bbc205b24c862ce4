// The postsolve record pool: block sizes, the placement of arrays in blocks,
// list order in both modes, and the column-removal push (entries from live
// rows only, fate codes from the value chosen, the slot sized by what it
// counts). Records pushed here are also compared with the golden record file.
#include <gtest/gtest.h>

#include "golden_records.h"
#include "presolve_test_util.h"

namespace {

// 3 rows, 4 columns; column 0 has entries in every row.
SyntheticRecord small_record(vrnenv* env) {
  return SyntheticRecord(env, 3, 4,
                         {2, 1, 0, 0,   //
                          -1, 0, 3, 0,  //
                          4, 0, 0, 1},
                         {0, 0, 0, -1e20}, {10, 1e20, 5, 1e20}, {1, 2, 3, 4}, {4, 5, 6}, "LEG");
}

TEST(PresolvePool, BlocksFollowTheStandardLengthAndOversizeRequestsGetTheirOwn) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 1, 1, {1}, {0}, {1}, {0}, {1}, "L");
  vrnpresolveinfo* p = s.info;
  ASSERT_EQ(presolve_pool_init(t.env, p, 100, 80, 0.1), 0);  // the second init replaces sizes
  // Sizes as preparation sets them: int(0.1 * 100 + 1), long(0.1 * 80 + 8).
  EXPECT_EQ(p->pool->recs_per_block, 11);
  EXPECT_EQ(p->pool->val_block_len, 16);
  double* first = p->pool->val_block;
  vrnpsrecord* r = presolve_new_record(t.env, p, 10);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->val, first);
  // 10 + 6 would fill the block exactly: a new block of the standard length.
  r = presolve_new_record(t.env, p, 6);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->val, first);
  EXPECT_EQ(p->pool->vals_used, 6);
  // Above the block length: a block of exactly that size, filled at once...
  r = presolve_new_record(t.env, p, 40);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(p->pool->val_block, r->val);
  EXPECT_EQ(p->pool->vals_used, 40);
  // ...so the next small request opens a fresh standard block.
  double* big = r->val;
  r = presolve_new_record(t.env, p, 1);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->val, big);
  EXPECT_EQ(p->pool->vals_used, 1);
  // Count 0 attaches no arrays.
  r = presolve_new_record(t.env, p, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->idx, nullptr);
  EXPECT_EQ(r->val, nullptr);
  // The twelfth slot opens a second record block.
  vrnpsrecord* block = p->pool->rec_block;
  for (int k = 5; k < 12; ++k) ASSERT_NE(presolve_new_record(t.env, p, 0), nullptr);
  EXPECT_NE(p->pool->rec_block, block);
  EXPECT_EQ(p->pool->recs_used, 1);
}

TEST(PresolvePool, EveryAllocationFailureLeavesNothingLinkedAndNoLeak) {
  for (int k = 1;; ++k) {
    PresolveEnv t;
    SyntheticRecord s(t.env, 1, 1, {1}, {0}, {1}, {0}, {1}, "L");
    vrnpresolveinfo* p = s.info;
    p->pool->recs_used = p->pool->recs_per_block;  // every push needs new blocks
    t.alloc.arm(k, false);
    vrnpsrecord* r = nullptr;
    const int rc = presolve_push_reduction(t.env, p, 50, &r, 4, 0, 1, 2, 3, 50);
    t.alloc.disarm();
    if (rc == 0) {
      EXPECT_EQ(p->red_records, r);
      EXPECT_EQ(t.alloc.injected, 0);
      break;
    }
    EXPECT_EQ(rc, 1001) << "k=" << k;
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(p->red_records, nullptr) << "k=" << k;
  }
}

TEST(PresolvePool, MipModeKeepsCompactColumnRecordsInOrderAndNoReductions) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 1, 4, {1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {1}, "L");
  vrnpresolveinfo* p = s.info;
  p->is_mip = 1;
  const int32_t ind[4] = {0, 1, 2, 3};
  const double coef[4] = {1, -1, 2, -2};
  ASSERT_EQ(presolve_push_substitution(t.env, p, 0, 4, ind, coef, 0.5, nullptr), 0);
  ASSERT_EQ(presolve_fix_column_at_value(t.env, p, 1, 0.25), 0);
  ASSERT_EQ(presolve_push_substitution(t.env, p, 2, 4, ind, coef, 1.5, nullptr), 0);
  ASSERT_EQ(presolve_fix_column_at_value(t.env, p, 3, 0.75), 0);
  vrnpsrecord* r = nullptr;
  EXPECT_EQ(presolve_push_reduction(t.env, p, 2, &r, 4, 0, 0, 0, 0, 2), 0);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(p->red_records, nullptr) << "no reduction record in MIP mode";
  const int32_t cols[4] = {3, 2, 1, 0}, counts[4] = {-1, 4, -1, 4};
  int n = 0;
  for (vrnpsrecord* c = p->col_records; c != nullptr; c = c->next, ++n) {
    ASSERT_LT(n, 4);
    EXPECT_EQ(c->col, cols[n]);
    EXPECT_EQ(c->count, counts[n]);
    if (c->count == 4) EXPECT_EQ(c->val[2], 2.0);
  }
  EXPECT_EQ(n, 4);
}

struct RemovalCase {
  const char* name;
  int32_t col;
  int choice;
  int32_t fate_before;
  int32_t n_cols_orig;
  int32_t fate_after;
};

class PresolveColumnRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(PresolveColumnRemoval, FateCodeAndLiveEntries) {
  const RemovalCase& c = GetParam();
  PresolveEnv t;
  SyntheticRecord s = small_record(t.env);
  vrnpresolveinfo* p = s.info;
  p->n_cols_orig = c.n_cols_orig;
  p->col_map[c.col] = c.fate_before;
  p->row_cnt[1] = -1;  // a removed row: its entry is left out
  const double l = p->lb[c.col] + (c.choice == 0 ? 5e-11 : 0.0);
  const double u = c.choice == 1 ? 10 - 5e-11 : p->ub[c.col];
  ASSERT_EQ(presolve_push_column_removal(t.env, p, c.col, 4, 2, p->row_cnt, 1.0, l,
                                         c.choice == 3 ? 7.0 : u, p->col_beg, p->col_end,
                                         p->col_ind, p->col_val, c.choice == 3 ? 1 : c.choice),
            0);
  EXPECT_EQ(p->col_map[c.col], c.fate_after);
  vrnpsrecord* r = p->red_records;
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 4);
  EXPECT_EQ(r->index, c.col);
  ASSERT_EQ(r->count, 2);
  EXPECT_EQ(r->idx[0], 0);
  EXPECT_EQ(r->val[0], 2.0);
  EXPECT_EQ(r->idx[1], 2);
  EXPECT_EQ(r->val[1], 4.0);
}

// choice 3 stands for "upper side at a value on no original bound".
INSTANTIATE_TEST_SUITE_P(Cases, PresolveColumnRemoval,
                         ::testing::Values(RemovalCase{"lower_within_1e10", 0, 0, 0, 4, -6},
                                           RemovalCase{"upper_within_1e10", 0, 1, 0, 4, -7},
                                           RemovalCase{"value_on_no_bound", 0, 3, 0, 4, -3},
                                           RemovalCase{"not_an_original_column", 0, 0, 0, 0, -3},
                                           RemovalCase{"group_code_kept", 0, 0, -5, 4, -5},
                                           RemovalCase{"negative_choice_leaves_code", 0, -1, 0, 4,
                                                       0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pass that miscounts the live rows must not make the push write past the
// slot: the slot is sized by the entries the push counts itself.
TEST(PresolvePool, ColumnRemovalSizesTheSlotByTheLiveEntries) {
#ifdef NDEBUG
  PresolveEnv t;
  SyntheticRecord s = small_record(t.env);
  vrnpresolveinfo* p = s.info;
  ASSERT_EQ(presolve_push_column_removal(t.env, p, 0, 3, 1, p->row_cnt, 1.0, 0, 10, p->col_beg,
                                         p->col_end, p->col_ind, p->col_val, 0),
            0);
  ASSERT_NE(p->red_records, nullptr);
  EXPECT_EQ(p->red_records->count, 3);
  // The next record's arrays start behind all three entries.
  vrnpsrecord* next = nullptr;
  ASSERT_EQ(presolve_push_reduction(t.env, p, 1, &next, 6, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(next->val, p->red_records->next->val + 3);
#else
  GTEST_SKIP() << "debug builds assert on the miscount";
#endif
}

TEST(PresolvePool, PushedRecordsMatchTheGoldenFile) {
  PresolveEnv t;
  SyntheticRecord s = small_record(t.env);
  vrnpresolveinfo* p = s.info;
  ASSERT_EQ(presolve_push_column_removal(t.env, p, 2, 3, 1, p->row_cnt, 3.0, 0, 5, p->col_beg,
                                         p->col_end, p->col_ind, p->col_val, 0),
            0);
  ASSERT_EQ(presolve_push_q_fix(t.env, p, 1, 2.5, -1.0), 0);
  vrnpsrecord* r = nullptr;
  ASSERT_EQ(presolve_push_reduction(t.env, p, 1, &r, 6, 1, 5, 0.5, 1e75, 1), 0);
  r->idx[0] = 0;
  r->val[0] = 2;
  EXPECT_EQ(golden_format(p->red_records), golden_read("pool_pushes.txt"));
}

}  // namespace
