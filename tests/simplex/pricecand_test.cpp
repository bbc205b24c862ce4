// Pricing candidate lists: the mode switch at exactly the averages that
// bound it, the choice equal to a brute-force scan (smallest key, lowest id
// on ties) through random update sequences that move the list between full
// scan and heap, and the reset after a choice that finds nothing.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "simplex/simplex.h"

namespace {

struct List {
  std::vector<char> block;
  std::vector<double> weights;
  vrnpriceweights owner{};
  vrnpricecand cand{};
  explicit List(int n, bool with_owner = true) : block(price_cand_bytes(n) + 16), weights(n, 1.0) {
    owner.weights = weights.data();
    owner.count = n;
    void* aligned = block.data() + (16 - reinterpret_cast<uintptr_t>(block.data()) % 16) % 16;
    price_cand_init(&cand, aligned, n, with_owner ? &owner : nullptr);
  }
};

TEST(PriceCand, BlockLayout) {
  EXPECT_EQ(price_cand_bytes(5), 48 + 32 + 32);
  List l(5);
  EXPECT_EQ(reinterpret_cast<char*>(l.cand.list) - reinterpret_cast<char*>(l.cand.pos), 32);
  EXPECT_EQ(reinterpret_cast<char*>(l.cand.keys) - reinterpret_cast<char*>(l.cand.pos), 64);
  EXPECT_EQ(l.cand.mode, 1);
  EXPECT_EQ(l.cand.rebuild, 1);
  EXPECT_EQ(price_cand_count(&l.cand), 5);
}

// n = 1000 and 20 choices counted: entering needs an average below 100,
// staying in heap mode one below 200; the average includes n while the
// heap is empty.
TEST(PriceCand, ModeSwitchesAtTheAverages) {
  List l(1000);
  std::vector<double> value(1000, 1.0);
  value[7] = -1.0;
  const int32_t changed[5] = {1, 2, 3, 4, 5};
  auto update_at = [&](double total_before, int64_t calls) {
    l.cand.calls = calls;
    l.cand.total = total_before;
    price_cand_update(nullptr, &l.cand, value.data(), 5, changed);
    return l.cand.mode;
  };
  EXPECT_EQ(update_at(975.0, 20), 0);  // (980 + 1000) / 20 = 99: 1000 > 990
  price_cand_clear(&l.cand);
  EXPECT_EQ(update_at(995.0, 20), 1);  // (1000 + 1000) / 20 = 100: 1000 is not above 1000
  // In heap mode with a built heap: n stays out of the average.
  price_cand_clear(&l.cand);
  EXPECT_EQ(update_at(975.0, 20), 0);
  EXPECT_EQ(price_cand_select(nullptr, &l.cand, value.data()), 7);
  ASSERT_EQ(l.cand.heap.count, 1);
  EXPECT_EQ(price_cand_count(&l.cand), 1);
  EXPECT_EQ(update_at(3975.0, 20), 0);  // 3980 / 20 = 199 < 200: stays
  EXPECT_EQ(update_at(3995.0, 20), 1);  // 200: back to full scan, heap emptied
  EXPECT_EQ(l.cand.heap.count, 0);
  // Fewer than 10 choices: the mode never changes.
  price_cand_clear(&l.cand);
  EXPECT_EQ(update_at(0.0, 9), 1);
  // From 100 choices on, choices and total are halved first.
  price_cand_clear(&l.cand);
  update_at(1000.0, 100);
  EXPECT_EQ(l.cand.calls, 50);
  EXPECT_EQ(l.cand.total, 502.5);
}

TEST(PriceCand, NothingFoundResetsTheStatistics) {
  List l(10);
  std::vector<double> value(10, 0.0);
  l.cand.calls = 40;
  l.cand.total = 12.0;
  l.cand.mode = 0;
  EXPECT_EQ(price_cand_select(nullptr, &l.cand, value.data()), -1);
  EXPECT_EQ(l.cand.calls, 0);
  EXPECT_EQ(l.cand.total, 0.0);
  EXPECT_EQ(l.cand.mode, 1);
  EXPECT_EQ(l.cand.rebuild, 1);
}

enum class Criterion { kWeighted, kRatio, kBounded };

struct Reference {
  Criterion c;
  const std::vector<double>& value;
  const std::vector<double>& divisor;
  const std::vector<double>& weight;
  const std::vector<int32_t>& eligible;
  const std::vector<double>& lower;
  const std::vector<double>& upper;
  double tol;
  int32_t choose() const {
    int32_t best = -1;
    double best_key = 0.0;
    for (int32_t i = 0; i < static_cast<int32_t>(value.size()); ++i) {
      double key;
      bool ok;
      if (c == Criterion::kBounded) {
        key = value[i];
        ok = key < -tol && eligible[i] != 0 && upper[i] < 1e20 && lower[i] > -1e20;
      } else {
        key = (c == Criterion::kRatio ? value[i] / divisor[i] : value[i]) * weight[i];
        ok = key < 0.0;
      }
      if (ok && (best < 0 || key < best_key)) {
        best = i;
        best_key = key;
      }
    }
    return best;
  }
};

class RandomUpdates : public ::testing::TestWithParam<Criterion> {};

TEST_P(RandomUpdates, HeapAndScanChooseAsTheBruteForceScan) {
  const Criterion c = GetParam();
  const int n = 400;
  std::mt19937 rng(11);
  List l(n, c != Criterion::kBounded);
  std::vector<double> value(n), divisor(n), lower(n), upper(n);
  std::vector<int32_t> eligible(n);
  const double levels[] = {-4.0, -2.0, -1.0, 0.0, 1.0, 3.0};
  for (int i = 0; i < n; ++i) {
    value[i] = levels[rng() % 6];
    divisor[i] = (rng() % 2) ? 1.0 : 2.0;
    l.weights[i] = (rng() % 2) ? 1.0 : 0.5;
    eligible[i] = rng() % 4 != 0;
    lower[i] = rng() % 5 == 0 ? -1e20 : 0.0;
    upper[i] = rng() % 5 == 0 ? 1e20 : 1.0;
  }
  const Reference ref{c, value, divisor, l.weights, eligible, lower, upper, 0.5};
  bool saw_heap = false, saw_scan = false;
  for (int step = 0; step < 3000; ++step) {
    // Mostly few changes (heap mode), now and then many (full scan).
    const int count = (step / 400) % 2 == 0 ? 1 + static_cast<int>(rng() % 3) : 150;
    std::vector<int32_t> changed;
    for (int k = 0; k < count; ++k) {
      const int32_t i = static_cast<int32_t>(rng() % n);
      value[i] = levels[rng() % 6];
      changed.push_back(i);
    }
    int32_t got;
    if (c == Criterion::kBounded) {
      price_cand_update_bounded(nullptr, &l.cand, value.data(), count, changed.data(),
                                eligible.data(), 0.5, lower.data(), upper.data());
      got = price_cand_select_bounded(nullptr, &l.cand, value.data(), eligible.data(),
                                      lower.data(), upper.data(), 0.5);
    } else if (c == Criterion::kRatio) {
      price_cand_update_ratio(nullptr, &l.cand, value.data(), divisor.data(), count,
                              changed.data());
      got = price_cand_select_ratio(nullptr, &l.cand, value.data(), divisor.data());
    } else {
      price_cand_update(nullptr, &l.cand, value.data(), count, changed.data());
      got = price_cand_select(nullptr, &l.cand, value.data());
    }
    ASSERT_EQ(got, ref.choose()) << "step " << step << " mode " << l.cand.mode;
    (l.cand.mode == 0 ? saw_heap : saw_scan) = true;
  }
  EXPECT_TRUE(saw_heap);
  EXPECT_TRUE(saw_scan);
}

INSTANTIATE_TEST_SUITE_P(Criteria, RandomUpdates,
                         ::testing::Values(Criterion::kWeighted, Criterion::kRatio,
                                           Criterion::kBounded));

// The bounded criterion never returns an infinite or ineligible item.
TEST(PriceCand, BoundedCriterionNeedsBothBoundsAndEligibility) {
  List l(4, false);
  const double value[4] = {-9.0, -8.0, -7.0, -0.1};
  const int32_t eligible[4] = {1, 0, 1, 1};
  const double lower[4] = {-1e20, 0.0, 0.0, 0.0};
  const double upper[4] = {1.0, 1.0, 1.0, 1.0};
  EXPECT_EQ(price_cand_select_bounded(nullptr, &l.cand, value, eligible, lower, upper, 0.5), 2);
}

}  // namespace
