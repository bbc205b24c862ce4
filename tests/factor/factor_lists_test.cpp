// Count lists and pivot-candidate sets: the edge cases of their contract,
// one row of a table each.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "factor_test_env.h"

namespace {

using namespace varno;

struct SetCase {
  const char* name;
  int kind;  // 'c' or 'r'
  std::function<void(vrncandset* s, std::vector<int32_t>& counts, detclock* clock)> run;
};

class CandSet : public ::testing::TestWithParam<SetCase> {};

// Six lines with counts 0, 1, 2, 2, 3, 1.
TEST_P(CandSet, EdgeCase) {
  ftest::FactorEnv e;
  vrncandset* s = nullptr;
  ASSERT_EQ(factor_cand_create(e.env, 6, 4, GetParam().kind, &s), 0);
  std::vector<int32_t> counts{0, 1, 2, 2, 3, 1};
  detclock clock{0, 0};
  factor_cand_build(s, 6, 4, counts.data(), nullptr, nullptr, &clock);
  GetParam().run(s, counts, &clock);
  factor_cand_free(e.env, &s);
  EXPECT_EQ(s, nullptr);
}

const SetCase kSetCases[] = {
    {"ParkedColumnReturnsOnlyAtCountOne", 'c',
     [](vrncandset* s, std::vector<int32_t>& counts, detclock*) {
       factor_cand_remove(s, 2, counts[2]);
       EXPECT_TRUE(factor_cand_is_removed(s, 2));
       factor_cand_insert(s, 2, 2);
       EXPECT_TRUE(factor_cand_is_removed(s, 2)) << "count 2: stays out";
       factor_cand_insert(s, 2, 1);
       EXPECT_TRUE(factor_cand_is_active(s, 2)) << "count 1: back";
     }},
    {"ParkedRowReturnsAtAnyCount", 'r',
     [](vrncandset* s, std::vector<int32_t>& counts, detclock*) {
       factor_cand_remove(s, 4, counts[4]);
       factor_cand_insert(s, 4, 3);
       EXPECT_TRUE(factor_cand_is_active(s, 4));
     }},
    {"FirstSkipsCountZeroAndEmptySetNeedsRewind", 'c',
     [](vrncandset* s, std::vector<int32_t>& counts, detclock* clock) {
       double w = -1.0;
       const int32_t first = factor_cand_first(s, &w, clock);
       EXPECT_EQ(counts[first], 1) << "line 0 of count 0 is never offered";
       EXPECT_DOUBLE_EQ(w, 1.0);
       for (int32_t i = 1; i < 6; ++i) factor_cand_remove(s, i, counts[i]);
       factor_cand_rewind(s);
       EXPECT_EQ(factor_cand_first(s, &w, clock), -1);
       EXPECT_EQ(w, 0.0);
       EXPECT_EQ(s->cursor, s->maxcount + 1);
       factor_cand_insert(s, 5, 1);  // parked, count 1: back
       EXPECT_EQ(factor_cand_first(s, &w, clock), -1) << "cursor beyond maxcount";
       factor_cand_rewind(s);
       EXPECT_EQ(factor_cand_first(s, &w, clock), 5);
     }},
    {"NextGivesTheSecondBestTwice", 'c',
     [](vrncandset* s, std::vector<int32_t>&, detclock* clock) {
       double w = 0.0;
       const int32_t first = factor_cand_first(s, &w, clock);
       const int32_t a = factor_cand_next(s, &w, clock);
       const int32_t b = factor_cand_next(s, &w, clock);
       EXPECT_NE(a, first);
       EXPECT_EQ(a, b);
       EXPECT_DOUBLE_EQ(w, 1.0) << "lines 1 and 5 both have count 1";
     }},
    {"NextFallsThroughToTheNextCount", 'c',
     [](vrncandset* s, std::vector<int32_t>& counts, detclock* clock) {
       factor_cand_remove(s, 1, counts[1]);
       double w = 0.0;
       EXPECT_EQ(factor_cand_first(s, &w, clock), 5);
       const int32_t n = factor_cand_next(s, &w, clock);
       EXPECT_EQ(counts[n], 2);
       EXPECT_DOUBLE_EQ(w, 0.5);
     }},
    {"RestoreWithEveryLineMaskedEmptiesParking", 'c',
     [](vrncandset* s, std::vector<int32_t>& counts, detclock* clock) {
       for (int32_t i : {1, 3, 4}) factor_cand_remove(s, i, counts[i]);
       const std::vector<int32_t> mask(6, 1);
       factor_cand_restore_removed(s, mask.data(), counts.data(), clock);
       EXPECT_EQ(s->heads[s->maxcount + 1], nullptr);
       for (int32_t i : {1, 3, 4}) EXPECT_TRUE(factor_cand_is_removed(s, i));
       double w = 0.0;
       factor_cand_rewind(s);
       EXPECT_EQ(factor_cand_first(s, &w, clock), 5);
       // A masked-out line given back while the parking list is empty stays out.
       factor_cand_insert(s, 1, 1);
       EXPECT_TRUE(factor_cand_is_removed(s, 1));
     }},
    {"RestoreBringsUnmaskedLinesBack", 'c',
     [](vrncandset* s, std::vector<int32_t>& counts, detclock* clock) {
       for (int32_t i : {1, 3}) factor_cand_remove(s, i, counts[i]);
       const std::vector<int32_t> mask{0, 0, 0, 1, 0, 0};
       factor_cand_restore_removed(s, mask.data(), counts.data(), clock);
       EXPECT_TRUE(factor_cand_is_active(s, 1));
       EXPECT_TRUE(factor_cand_is_removed(s, 3));
     }},
    {"MoveTakesALineBetweenCounts", 'c',
     [](vrncandset* s, std::vector<int32_t>& counts, detclock* clock) {
       factor_cand_move(s, 4, counts[4], 1);
       counts[4] = 1;
       double w = 0.0;
       EXPECT_EQ(factor_cand_first(s, &w, clock), 4) << "linked at the head";
     }},
};

INSTANTIATE_TEST_SUITE_P(Factor, CandSet, ::testing::ValuesIn(kSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountLists, RemoveRangeLeavesAParkedLineAndReinsertFollowsTheKind) {
  std::vector<vrncountnode> nodes(4);
  std::vector<vrncountnode*> heads(4 + 2);
  const CountLists l{heads.data(), nodes.data(), 4};
  std::vector<int32_t> counts{2, 2, 3, 1};
  detclock clock{0, 0};
  factor_countlist_build(l, 4, counts.data(), nullptr, &clock);
  EXPECT_EQ(countlist_first(l, 2), 1) << "linked last comes first";
  factor_countlist_park(l, 1, counts[1]);
  const int32_t list[] = {1};
  factor_countlist_remove_range(l, 0, 1, counts.data(), list, &clock);
  EXPECT_EQ(heads[5], &nodes[1]) << "the parked line stays parked";
  counts[1] = 2;
  factor_countlist_reinsert_range(l, 0, 1, counts.data(), list, 'c', &clock);
  EXPECT_TRUE(countlist_parked(l, 1)) << "a column comes back only at count 1";
  factor_countlist_reinsert_range(l, 0, 1, counts.data(), list, 'r', &clock);
  EXPECT_FALSE(countlist_parked(l, 1)) << "a row comes back at any count";
  EXPECT_EQ(heads[5], nullptr);
  EXPECT_EQ(countlist_first(l, 2), 1);
  factor_countlist_insert_range(l, 0, 0, counts.data(), list, &clock);
  EXPECT_GT(clock.count, 0u);
}

}  // namespace
