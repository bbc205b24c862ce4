// Numbering of default names: where new numbers start, when the cache is
// trusted, how much room they take, and bulk making for stores and writers.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "names_test_env.h"
#include "problem/defnames.h"
#include "problem/names.h"

namespace {

struct StartCase {
  const char* name;
  int letter;
  std::vector<const char*> existing;
  int64_t cache;  // in
  int64_t fresh;  // new names
  int status;
  int64_t start;  // expected start
  int64_t bytes;  // expected bytes per name, or -1 for "not checked"
};

const StartCase kStartCases[] = {
    {"ScanSkipsNamesOfOtherForms", 'x', {"x1", "x7", "x03", "y9", "x12a"}, -1, 3, 0, 7, 4},
    {"LongerNumberWins", 'x', {"x99", "x100"}, -1, 1, 0, 100, 5},
    {"LeadingZerosAreStripped", 'x', {"x00000000000000001234"}, -1, 1, 0, 1234, -1},
    {"FourteenDigitsCannotBeNumbered", 'x', {"x12345678901234"}, -1, 1, 1209, 0, -1},
    {"ObjPrefixNeedsAllThreeLetters", 'o', {"obj3", "o5"}, -1, 2, 0, 3, 5},
    {"PrefixAloneCountsAsZero", 'c', {"c", "c000"}, -1, 1, 0, 0, 3},
    {"TrustedCacheSkipsTheScan", 'x', {"x500"}, 41, 1, 0, 41, 4},
    {"CacheNearTheTopStillTrusted", 'x', {"x5"}, 999999990, 20, 0, 999999990, 12},
    {"CacheAboveTheTrustedRangeRescans", 'x', {"x5"}, 1000000000, 1, 0, 5, 3},
    {"NoExistingNamesStartAtZero", 'x', {}, -1, 2, 0, 0, 3},
};

class DefaultStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(DefaultStart, Numbers) {
  const StartCase& c = GetParam();
  int64_t cache = c.cache;
  int64_t bytes = 0;
  const int64_t n = static_cast<int64_t>(c.existing.size());
  ASSERT_EQ(names_default_start64(n, n + c.fresh, c.letter, c.existing.data(), &cache, &bytes,
                                  nullptr),
            c.status);
  if (c.status != 0) {
    EXPECT_EQ(cache, c.cache) << "a failed scan leaves the cache alone";
    return;
  }
  EXPECT_EQ(cache, c.start);
  if (c.bytes >= 0) {
    EXPECT_EQ(bytes, c.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultStart, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A store naming an entry passes over numbers too long to count; the plain
// start above still refuses them.
struct PastLongCase {
  const char* name;
  std::vector<const char*> existing;
  int64_t fresh;
  int status;
  int64_t start;
};

const PastLongCase kPastLongCases[] = {
    {"OnlyALongNumber", {"x12345678901234567"}, 2, 0, 0},
    {"ShortNumbersStillCount", {"x12345678901234", "x9", "x00000000000000000000000012"}, 1, 0, 12},
    {"NewNumbersWouldReachFourteenDigits", {"x99999999999999", "x9999999999998"}, 2, 1209, 0},
};

class DefaultPastLong : public ::testing::TestWithParam<PastLongCase> {};

TEST_P(DefaultPastLong, Numbers) {
  const PastLongCase& c = GetParam();
  const int64_t n = static_cast<int64_t>(c.existing.size());
  int64_t start = -7, bytes = 0;
  ASSERT_EQ(names_default_start_past_long(n, n + c.fresh, 'x', c.existing.data(), &start, &bytes,
                                          nullptr),
            c.status);
  if (c.status == 0) EXPECT_EQ(start, c.start);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultPastLong, ::testing::ValuesIn(kPastLongCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultMake, StoreNamesAnEntryBesideANumberTooLongToCount) {
  NamesEnv e;
  int status = -1;
  vrnnames* s = names_create(e.env, 4, 64, 's', 1, &status);
  ASSERT_EQ(status, 0);
  const char* first[] = {"s12345678901234567", "s4"};
  ASSERT_EQ(names_add(e.env, s, 2, first), 0);
  const char* unnamed[] = {nullptr};
  ASSERT_EQ(names_add(e.env, s, 1, unnamed), 0);
  EXPECT_STREQ(names_get(s, 2), "s5");
  ASSERT_EQ(names_add(e.env, s, 2, nullptr), 0);
  EXPECT_STREQ(names_get(s, 3), "s6");
  EXPECT_STREQ(names_get(s, 4), "s7");
  EXPECT_EQ(names_find(s, "s7"), 4);
  names_free(e.env, &s);
}

TEST(DefaultMake, NewNamesContinueAfterTheHighestNumber) {
  NamesEnv e;
  const char* existing[] = {"x1", "x7", "x03", "y9", "x12a"};
  char** names = nullptr;
  char* buffer = nullptr;
  int64_t size = 0;
  int32_t cache = -1;
  ASSERT_EQ(names_default_make(e.env, 5, 8, &names, 4, &buffer, &size, 'x', existing, &cache), 0);
  EXPECT_STREQ(names[0], "x8");
  EXPECT_STREQ(names[1], "x9");
  EXPECT_STREQ(names[2], "x10");
  EXPECT_EQ(names[3], nullptr);
  EXPECT_EQ(size, 16);  // 3 x 4 bytes rounded up to 8
  EXPECT_EQ(cache, 10);
  const char* objs[] = {"obj3", "o5"};
  cache = -1;
  ASSERT_EQ(names_default_make(e.env, 2, 4, &names, 0, &buffer, nullptr, 'o', objs, &cache), 0);
  EXPECT_STREQ(names[0], "obj4");
  EXPECT_STREQ(names[1], "obj5");
  mem_free_null(e.env->allocator, &names);
  mem_free_null(e.env->allocator, &buffer);
}

TEST(DefaultMake, AStartBeyondTheCacheIsNotTrustedLater) {
  NamesEnv e;
  const char* existing[] = {"x3000000000"};
  char** names = nullptr;
  char* buffer = nullptr;
  int32_t cache = -1;
  ASSERT_EQ(names_default_make(e.env, 1, 2, &names, 0, &buffer, nullptr, 'x', existing, &cache), 0);
  EXPECT_STREQ(names[0], "x3000000001");
  EXPECT_EQ(cache, -1);
  mem_free_null(e.env->allocator, &names);
  mem_free_null(e.env->allocator, &buffer);
}

TEST(DefaultMake, FailedAllocationFreesBoth) {
  NamesEnv e;
  for (int k = 1; k <= 2; ++k) {
    char** names = nullptr;
    char* buffer = nullptr;
    int32_t cache = 4;
    e.client.arm(k, false);
    EXPECT_EQ(names_default_make(e.env, 0, 3, &names, 0, &buffer, nullptr, 'c', nullptr, &cache),
              1001);
    e.client.disarm();
    EXPECT_EQ(names, nullptr);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(cache, 4);
  }
}

TEST(DefaultForWrite, RowsGetNumberedFromOne) {
  NamesEnv e;
  char number[24];
  char** names = nullptr;
  char* buffer = nullptr;
  int64_t longest = 0;
  int made = 0;
  ASSERT_EQ(names_default_for_write(e.env, nullptr, 12, 'c', "row", number, &names, &buffer,
                                    &longest, &made),
            0);
  EXPECT_EQ(made, 1);
  EXPECT_STREQ(names[0], "c1");
  EXPECT_STREQ(names[11], "c12");
  EXPECT_GE(longest, 3);
  mem_free_null(e.env->allocator, &names);
  mem_free_null(e.env->allocator, &buffer);
  char* given[] = {const_cast<char*>("alpha"), const_cast<char*>("be")};
  ASSERT_EQ(names_default_for_write(e.env, given, 2, 'x', "column", number, &names, &buffer,
                                    &longest, &made),
            0);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(names, given);
  EXPECT_EQ(longest, 5);
}

}  // namespace
