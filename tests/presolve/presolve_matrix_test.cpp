// Matrix maintenance: the filtered transpose, compaction (removed lines and
// tiny values out, both copies sorted, idempotent), exact growth of the
// nonzero arrays, appended rows and columns with their generated names, and
// the scratch cache.
#include <gtest/gtest.h>
#include <string.h>

#include "presolve_test_util.h"

namespace {

TEST(PresolveMatrix, TransposeCopiesEverythingOrDropsTinyEntries) {
  // Two input lines over three output lines; one value is 1e-14.
  const int64_t beg[2] = {0, 3}, end[2] = {3, 5};
  const int32_t ind[5] = {2, 0, 1, 0, 2};
  const double val[5] = {1, 2, 1e-14, 4, 5};
  int64_t ob[4], oe[3];
  int32_t oi[5];
  double ov[5];
  const int32_t all[3] = {2, 1, 2};
  mat_transpose_filtered(3, 2, all, beg, end, ind, -1, val, ob, oe, oi, ov, default_tick_counter());
  EXPECT_EQ(ob[3], 5);
  EXPECT_EQ(oe[1] - ob[1], 1);
  EXPECT_EQ(ov[ob[1]], 1e-14) << "a negative tolerance keeps every entry";
  EXPECT_EQ(oi[ob[0]], 0);
  EXPECT_EQ(oi[ob[0] + 1], 1) << "entries in increasing input-line order";
  const int32_t counted[3] = {2, 0, 2};  // the counts leave the tiny entry out
  mat_transpose_filtered(3, 2, counted, beg, end, ind, 1e-13, val, ob, oe, oi, ov,
                         default_tick_counter());
  EXPECT_EQ(ob[3], 4);
  EXPECT_EQ(oe[1], ob[1]);
  EXPECT_EQ(ov[ob[2]], 1.0);
  EXPECT_EQ(ov[ob[2] + 1], 5.0);
}

TEST(PresolveMatrix, CompactionDropsRemovedLinesAndIsIdempotent) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 3, 3,
                    {1, 2, 3,  //
                     4, 0, 6,  //
                     7, 8, 9},
                    {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, "LLL");
  vrnpresolveinfo* p = s.info;
  ASSERT_EQ(presolve_fix_column_at_value(t.env, p, 1, 1), 0);
  ASSERT_EQ(presolve_fix_column_at_bound(t.env, p, 1, 1), 0);
  p->row_cnt[2] = -1;  // a row removed by a pass: its columns lose the entry
  --p->col_cnt[0];
  --p->col_cnt[2];
  p->row_val[p->row_beg[0] + 2] = p->col_val[p->col_beg[2]] = 1e-14;  // a tiny value
  ASSERT_EQ(presolve_compact_rows(t.env, p), 0);
  EXPECT_EQ(check_presolve_record(p, 1.0), "");
  EXPECT_EQ(p->col_cnt[1], -1);
  EXPECT_EQ(p->col_end[1] - p->col_beg[1], 0);
  EXPECT_EQ(p->row_cnt[0], 1);
  EXPECT_EQ(p->row_cnt[1], 2);
  EXPECT_EQ(p->col_cnt[0], 2);
  EXPECT_EQ(p->col_cnt[2], 1);
  EXPECT_EQ(p->row_end[2], p->row_beg[2]);
  // Compacting again changes nothing.
  std::vector<int64_t> cb(p->col_beg, p->col_beg + 4), rb(p->row_beg, p->row_beg + 4);
  std::vector<int32_t> ci(p->col_ind, p->col_ind + 3), ri(p->row_ind, p->row_ind + 3);
  std::vector<double> rv(p->row_val, p->row_val + 3);
  const vrnrowact a1 = p->row_act[1];
  ASSERT_EQ(presolve_compact_rows(t.env, p), 0);
  EXPECT_EQ(std::vector<int64_t>(p->col_beg, p->col_beg + 4), cb);
  EXPECT_EQ(std::vector<int64_t>(p->row_beg, p->row_beg + 4), rb);
  EXPECT_EQ(std::vector<int32_t>(p->col_ind, p->col_ind + 3), ci);
  EXPECT_EQ(std::vector<int32_t>(p->row_ind, p->row_ind + 3), ri);
  EXPECT_EQ(std::vector<double>(p->row_val, p->row_val + 3), rv);
  EXPECT_EQ(p->row_act[1].max_act, a1.max_act);
  EXPECT_EQ(check_presolve_record(p, 1.0), "");
}

TEST(PresolveMatrix, CompactionSortsBothCopies) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 3, 2, {1, 2, 3, 4, 5, 6}, {0, 0}, {1, 1}, {0, 0}, {1, 1, 1}, "LLL");
  vrnpresolveinfo* p = s.info;
  // Column 0's rows stored backwards, row 1's columns too.
  std::swap(p->col_ind[0], p->col_ind[2]);
  std::swap(p->col_val[0], p->col_val[2]);
  std::swap(p->row_ind[2], p->row_ind[3]);
  std::swap(p->row_val[2], p->row_val[3]);
  ASSERT_EQ(presolve_compact_rows(t.env, p), 0);
  for (int32_t j = 0; j < 2; ++j)
    for (int64_t k = p->col_beg[j] + 1; k < p->col_end[j]; ++k)
      EXPECT_LT(p->col_ind[k - 1], p->col_ind[k]) << "column " << j;
  for (int32_t i = 0; i < 3; ++i)
    for (int64_t k = p->row_beg[i] + 1; k < p->row_end[i]; ++k)
      EXPECT_LT(p->row_ind[k - 1], p->row_ind[k]) << "row " << i;
  EXPECT_EQ(check_presolve_record(p, 0.0), "");
}

TEST(PresolveMatrix, CompactionFailureLeavesTheRecordUntouched) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 2, 2, {1, 2, 3, 4}, {0, 0}, {1, 1}, {0, 0}, {1, 1}, "LL");
  s.info->row_cnt[0] = -1;
  t.alloc.arm(1, false);
  EXPECT_EQ(presolve_compact_rows(t.env, s.info), 1001);
  t.alloc.disarm();
  EXPECT_EQ(s.info->row_end[0] - s.info->row_beg[0], 2);
  EXPECT_EQ(s.info->col_cnt[0], 2);
}

TEST(PresolveMatrix, WorkArraysGrowExactlyToTheNeed) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 2, 2, {1, 2, 3, 4}, {0, 0}, {1, 1}, {0, 0}, {1, 1}, "LL");
  ASSERT_EQ(presolve_grow_work_arrays(t.env, s.info, 0), 0);
  EXPECT_EQ(s.info->nnz_cap, 4);
  ASSERT_EQ(presolve_grow_work_arrays(t.env, s.info, 3), 0);
  EXPECT_EQ(s.info->nnz_cap, 7);
  s.info->col_ind[6] = 1;  // the new room is usable
  s.info->row_val[6] = 1;
}

// Names "a", "b", ... in storage of exactly the bytes they need.
void give_names(SyntheticRecord& s, bool rows) {
  vrnpresolveinfo* p = s.info;
  const int32_t n = rows ? p->n_rows : p->n_cols, cap = rows ? p->row_cap : p->col_cap;
  char** names = s.arr<char*>(cap);
  char* buf = s.arr<char>(2 * n);
  for (int32_t k = 0; k < n; ++k) {
    buf[2 * k] = static_cast<char>('a' + k);
    names[k] = buf + 2 * k;
  }
  (rows ? p->row_name : p->col_name) = names;
  (rows ? p->row_name_buf : p->col_name_buf) = buf;
  (rows ? p->row_name_size : p->col_name_size) = 2 * n;
}

TEST(PresolveMatrix, AppendedLinesGetGeneratedNames) {
  PresolveEnv t;
  std::vector<double> dense(20, 0.0);
  for (int k = 0; k < 20; k += 3) dense[k] = 1;
  SyntheticRecord s(t.env, 4, 5, dense, std::vector<double>(5, 0), std::vector<double>(5, 1),
                    std::vector<double>(5, 0), std::vector<double>(4, 1), "LLLL");
  vrnpresolveinfo* p = s.info;
  give_names(s, false);
  give_names(s, true);
  ASSERT_EQ(presolve_add_column(t.env, p, 2, 'C', 3, -1, 2), 0);
  EXPECT_EQ(p->n_cols, 7);
  EXPECT_EQ(p->cols_added, 2);
  EXPECT_GE(p->col_cap, 7);
  EXPECT_STREQ(p->col_name[5], "x6");
  EXPECT_STREQ(p->col_name[6], "x7");
  EXPECT_STREQ(p->col_name[4], "e") << "names already stored survive the move";
  EXPECT_EQ(p->col_cnt[6], 0);
  EXPECT_EQ(p->obj[6], 3.0);
  EXPECT_EQ(p->col_beg[7], p->col_end[4]);
  ASSERT_EQ(presolve_add_rows(t.env, p, 3, 'G', 2.5), 0);
  EXPECT_EQ(p->n_rows, 7);
  EXPECT_EQ(p->row_cap, 7);
  EXPECT_EQ(p->rows_added, 3);
  EXPECT_STREQ(p->row_name[4], "c5");
  EXPECT_STREQ(p->row_name[6], "c7");
  EXPECT_STREQ(p->row_name[0], "a");
  EXPECT_EQ(p->sense[5], 'G');
  EXPECT_EQ(p->row_cnt[5], 0);
  EXPECT_EQ(check_presolve_record(p, 0.0), "");
}

TEST(PresolveMatrix, GrowingColumnsOfABendersRecordIsRefused) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 1, 1, {1}, {0}, {1}, {0}, {1}, "L");
  s.info->benders_part = s.arr<int32_t>(1);
  EXPECT_EQ(presolve_add_column(t.env, s.info, 1, 'C', 0, 0, 1), 2004);
  s.info->n_cols = 2147483647 - 1;  // only the count is read before the refusal
  mem_free_null(t.env->allocator, &s.info->benders_part);
  EXPECT_EQ(presolve_grow_columns(t.env, s.info, 2), 1012);
  s.info->n_cols = 1;
}

TEST(PresolveMatrix, ScratchIsLentOnceAndComesBack) {
  PresolveEnv t;
  SyntheticRecord s(t.env, 3, 5, std::vector<double>(15, 1.0), std::vector<double>(5, 0),
                    std::vector<double>(5, 1), std::vector<double>(5, 0), std::vector<double>(3, 1),
                    "LLL");
  vrnpresolveinfo* p = s.info;
  int32_t* a = nullptr;
  ASSERT_EQ(presolve_borrow_scratch(t.env, p, &a), 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(p->scratch, nullptr);
  EXPECT_EQ(p->scratch_len, ~5);
  a[4] = 7;
  int32_t* keep = a;
  presolve_return_scratch(t.env, p, &a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(p->scratch, keep);
  EXPECT_EQ(p->scratch_len, 5);
  ASSERT_EQ(presolve_borrow_scratch(t.env, p, &a), 0);
  EXPECT_EQ(a, keep) << "the cached array is lent again";
#ifdef NDEBUG
  // A nested borrow gets a private array; returning it leaves the cache alone.
  int32_t* b = nullptr;
  ASSERT_EQ(presolve_borrow_scratch(t.env, p, &b), 0);
  EXPECT_NE(b, keep);
  presolve_return_scratch(t.env, p, &b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(p->scratch_len, ~5);
#endif
  presolve_return_scratch(t.env, p, &a);
  EXPECT_EQ(p->scratch, keep);
  EXPECT_EQ(p->scratch_len, 5);
}

}  // namespace
