// Problem-assembly buffer: creation per kind, growth and its limit, hand-over
// and the merge of repeated columns.
#include "formats/assembly.h"
#include "formats_test_env.h"
#include "problem/names.h"
#include "runtime/mem.h"

namespace {

TEST(Assembly, CreateClampsCapacitiesAndKindsHaveTheirArrays) {
  FormatsEnv fe;
  for (int cap : {0, -5}) {
    int st = -1;
    vrnreadbuf* b = readbuf_create(fe.env, cap, cap, 'c', varno::kReadbufRows, &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(b->rowcap, 1);
    EXPECT_EQ(b->nzcap, 1);
    EXPECT_EQ(b->begin[0], 0);
    EXPECT_EQ(b->begin[1], 0);
    EXPECT_NE(b->weights, nullptr);
    readbuf_free(fe.env, &b);
    EXPECT_EQ(b, nullptr);
  }
  int st = -1;
  vrnreadbuf* sos = readbuf_create(fe.env, 10, 10, 's', varno::kReadbufSos, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(sos->senses, nullptr);
  EXPECT_EQ(sos->rhs, nullptr);
  char* senses = reinterpret_cast<char*>(0x1);
  double* rhs = reinterpret_cast<double*>(0x1);
  char* types = nullptr;
  readbuf_take_arrays(fe.env, &sos, nullptr, nullptr, nullptr, nullptr, nullptr, &senses, &rhs,
                      nullptr, nullptr, nullptr, &types, nullptr, nullptr, nullptr);
  EXPECT_EQ(sos, nullptr);
  EXPECT_EQ(senses, reinterpret_cast<char*>(0x1));
  EXPECT_EQ(rhs, reinterpret_cast<double*>(0x1));
  ASSERT_NE(types, nullptr);
  mem_free_null(fe.env->allocator, &types);
}

TEST(Assembly, GrowthFollowsTheRuleAndStopsAtTheLimit) {
  FormatsEnv fe;
  int st = -1;
  vrnreadbuf* b = readbuf_create(fe.env, 100, 1000, 'i', varno::kReadbufIndicators, &st);
  ASSERT_EQ(st, 0);
  readbuf_grow_rows(fe.env, b, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(b->rowcap, 220);
  for (int r = 100; r < 220; ++r) EXPECT_EQ(b->second[r], 0.0);
  int32_t* idx = nullptr;
  double* val = nullptr;
  readbuf_grow_nonzeros(fe.env, b, &idx, &val, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(b->nzcap, 1300);
  EXPECT_EQ(idx, b->indices);
  const int32_t saved = b->rowcap;
  b->rowcap = 2147483647;
  readbuf_grow_rows(fe.env, b, &st);
  EXPECT_EQ(st, VRNERR_LIMITS_TOO_BIG);
  EXPECT_EQ(b->rowcap, 2147483647);
  b->rowcap = saved;
  readbuf_free(fe.env, &b);
}

TEST(Assembly, RowsAppendAndRepeatedColumnsMerge) {
  FormatsEnv fe;
  int st = -1;
  vrnreadbuf* b = readbuf_create(fe.env, 1, 1, 'c', varno::kReadbufRows, &st);
  ASSERT_EQ(st, 0);
  const int32_t i0[] = {3, 5, 3};
  const double v0[] = {1.0, 2.0, -1.0};
  const int32_t i1[] = {1, 2};
  const double v1[] = {4.0, 5.0};
  ASSERT_EQ(readbuf_add_row(fe.env, b, "r0", 3, i0, v0, 'L', 1.0), 0);
  ASSERT_EQ(readbuf_add_row(fe.env, b, nullptr, 2, i1, v1, 'G', 2.0), 0);
  EXPECT_EQ(b->rows, 2);
  EXPECT_STREQ(names_get(b->names, 1), "c1");  // numbered after the names in use
  ASSERT_EQ(readbuf_merge_duplicates(fe.env, b, 6), 0);
  EXPECT_EQ(b->nnz, 4);
  EXPECT_EQ(b->begin[1], 2);
  EXPECT_EQ(b->begin[2], 4);
  EXPECT_EQ(b->indices[0], 3);
  EXPECT_EQ(b->values[0], 0.0);
  EXPECT_EQ(b->indices[1], 5);
  EXPECT_EQ(b->indices[2], 1);
  EXPECT_EQ(b->values[3], 5.0);
  int64_t* begin = nullptr;
  vrnnames* names = nullptr;
  int32_t rows = 0;
  readbuf_take_arrays(fe.env, &b, &rows, nullptr, &begin, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr, &names, nullptr, nullptr);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(begin[2], 4);
  mem_free_null(fe.env->allocator, &begin);
  names_free(fe.env, &names);
}

TEST(Assembly, EveryAllocationFailureAtCreationLeavesNothing) {
  FormatsEnv fe;
  for (int k = 1;; ++k) {
    fe.alloc.arm(k, false);
    int st = -1;
    vrnreadbuf* b = readbuf_create(fe.env, 10, 10, 'i', varno::kReadbufIndicators, &st);
    const int64_t injected = fe.alloc.injected;
    fe.alloc.disarm();
    if (b == nullptr) EXPECT_EQ(st, VRNERR_NO_MEMORY) << k;
    readbuf_free(fe.env, &b);
    if (injected == 0) break;
  }
}

}  // namespace
