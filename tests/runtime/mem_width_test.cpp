#include <gtest/gtest.h>

#include "runtime/env.h"
#include "runtime/mem.h"
#include "test_allocator.h"

namespace {

struct WidthTest : ::testing::Test {
  TestAllocator ta;
  vrnenv env{};
  void SetUp() override { env.allocator = ta.get(); }
  void TearDown() override { EXPECT_EQ(ta.live, 0); }
};

TEST_F(WidthTest, WidenSignExtendsAndZeroCountGivesABlock) {
  const int src[] = {-1, 0, 2147483647, -2147483647 - 1};
  int64_t* w = nullptr;
  ASSERT_EQ(api_widen_int_array(&env, &w, src, 4), 0);
  EXPECT_EQ(w[0], -1);
  EXPECT_EQ(w[2], 2147483647);
  EXPECT_EQ(w[3], -2147483648ll);
  api_free_widened_array(&env, &w);
  EXPECT_EQ(w, nullptr);
  ASSERT_EQ(api_widen_int_array(&env, &w, nullptr, 0), 0);
  EXPECT_NE(w, nullptr);
  api_free_widened_array(&env, &w);
}

TEST_F(WidthTest, WidenFailuresReturnOutOfMemoryAndClearTheOutput) {
  const int src[] = {1, 2};
  int64_t* w = reinterpret_cast<int64_t*>(&env);
  ta.arm(1, false);
  EXPECT_EQ(api_widen_int_array(&env, &w, src, 2), 1001);
  EXPECT_EQ(w, nullptr);
  ta.disarm();
  w = reinterpret_cast<int64_t*>(&env);
  EXPECT_EQ(api_widen_int_array(&env, &w, src, -1), 1001);
  EXPECT_EQ(w, nullptr);
  ta.arm(1, false);
  EXPECT_EQ(api_widen_int_array_cap(&env, &w, src, 4, 2, 1), 1001);
  EXPECT_EQ(w, nullptr);
}

TEST_F(WidthTest, WidenWithCapacity) {
  const int src[] = {-5, 6};
  int64_t* w = nullptr;
  EXPECT_EQ(api_widen_int_array_cap(&env, &w, src, -1, 2, 1), 0);
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(ta.requests, 0);
  ASSERT_EQ(api_widen_int_array_cap(&env, &w, src, 5, 2, 1), 0);
  EXPECT_EQ(w[0], -5);
  EXPECT_EQ(w[1], 6);
  const int more[] = {9};
  ASSERT_EQ(api_widen_int_array_cap(&env, &w, more, 5, 1, 0), 0);
  EXPECT_EQ(w[0], 9);
  EXPECT_EQ(w[1], 6);
  api_free_widened_array(&env, &w);
}

TEST_F(WidthTest, NarrowSaturatesReportsAndStillFrees) {
  const int src[] = {0, 0, 0};
  int64_t* w = nullptr;
  ASSERT_EQ(api_widen_int_array(&env, &w, src, 3), 0);
  w[0] = 1;
  w[1] = 3000000000ll;
  w[2] = -3000000000ll;
  int dst[3];
  EXPECT_EQ(api_narrow_array_free(&env, &w, dst, 3), 1810);
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(dst[0], 1);
  EXPECT_EQ(dst[1], 2147483647);
  EXPECT_EQ(dst[2], -2147483647 - 1);
  ASSERT_EQ(api_widen_int_array(&env, &w, src, 3), 0);
  EXPECT_EQ(api_narrow_array_free(&env, &w, dst, 3), 0);
  EXPECT_EQ(dst[1], 0);
}

TEST(MemNarrow, CheckedSaturation) {
  struct Case {
    int64_t in;
    int out;
    int status;
  };
  constexpr Case kCases[] = {{7, 7, 0},
                             {2147483647, 2147483647, 0},
                             {2147483648ll, 2147483647, 1810},
                             {-2147483648ll, -2147483647 - 1, 0},
                             {-2147483649ll, -2147483647 - 1, 1810},
                             {INT64_MIN, -2147483647 - 1, 1810}};
  for (const Case& c : kCases) {
    int out = 0;
    EXPECT_EQ(api_narrow_checked(c.in, &out), c.status) << c.in;
    EXPECT_EQ(out, c.out) << c.in;
  }
}

}  // namespace
