// The constructor: arrays taken over, range columns of 'R' rows, column ends,
// clamped bounds and the slack list; failures leave nothing allocated.
#include <gtest/gtest.h>
#include <string.h>

#include "lp_test_env.h"

namespace {

// Two columns, three rows 'R', 'E', 'G' (or as given), range values as given.
vrnlp* make(LpEnv& e, int* status, const char* senses, bool with_ranges, double range0,
            int32_t col_cap = 4, int64_t nz_cap = 8, int fail_at = 0) {
  // Arrays hold 8 entries whatever capacities the constructor is told.
  const size_t n = 8;
  char* name = e.array<char>({'m', 0}, 2);
  double* obj = e.array<double>({1, 2}, n);
  double* rhs = e.array<double>({1, 2, 3}, n);
  char* sense = e.array<char>({senses[0], senses[1], senses[2]}, n);
  int64_t* beg = e.array<int64_t>({0, 2}, n);
  int32_t* cnt = e.array<int32_t>({2, 1}, n);
  int32_t* ind = e.array<int32_t>({0, 1, 2}, n);
  double* val = e.array<double>({1, 1, 1}, n);
  double* lb = e.array<double>({-1e30, 0}, n);
  double* ub = e.array<double>({1e30, 4}, n);
  double* rng = with_ranges ? e.array<double>({range0, 0, 0}, n) : nullptr;
  if (fail_at > 0) e.alloc.arm(fail_at, false);
  vrnlp* lp = lp_create_from_arrays(e.env, status, &name, 2, 3, 1, &obj, &rhs, &sense, &beg,
                                    &cnt, &ind, &val, &lb, &ub, &rng, nullptr, nullptr, col_cap,
                                    3, nz_cap, nullptr);
  EXPECT_EQ(obj, nullptr) << "arrays are taken over";
  EXPECT_EQ(rng, nullptr);
  return lp;
}

struct RangeCase {
  const char* senses;
  bool ranges;
  double range0;
  int32_t icols;       // internal columns
  double lb2, ub2;     // bounds of the range column
  int32_t slack_end;
};
constexpr RangeCase kRangeCases[] = {
    {"REG", true, 0.0, 3, 0.0, 0.0, 4},
    {"REG", true, -5.0, 3, -5.0, 0.0, 4},
    {"REG", true, 7.0, 3, 0.0, 7.0, 4},
    {"REG", false, 7.0, 2, 0.0, 0.0, 3},
    {"EEE", true, 7.0, 2, 0.0, 0.0, 2},
    {"LGL", false, 0.0, 2, 0.0, 0.0, 5},
};

TEST(LpCreate, RangeColumnsSlacksAndClampedBounds) {
  for (const RangeCase& c : kRangeCases) {
    LpEnv e;
    int status = -1;
    vrnlp* lp = make(e, &status, c.senses, c.ranges, c.range0);
    ASSERT_EQ(status, 0);
    const vrnlpdata* d = lp->data;
    EXPECT_EQ(d->icols, c.icols) << c.senses;
    EXPECT_EQ(d->slack_end, c.slack_end) << c.senses;
    EXPECT_EQ(d->nvars, c.slack_end);
    EXPECT_EQ(d->lb[0], -1e20);
    EXPECT_EQ(d->ub[0], 1e20);
    EXPECT_EQ(d->matend[1], 3);
    if (c.icols == 3) {
      EXPECT_EQ(d->matbeg[2], 3);
      EXPECT_EQ(d->matind[3], 0);
      EXPECT_EQ(d->matval[3], -1.0);
      EXPECT_EQ(d->lb[2], c.lb2);
      EXPECT_EQ(d->ub[2], c.ub2);
      EXPECT_EQ(d->matend[2], 4);
    }
    EXPECT_EQ(d->structure, -1);
    EXPECT_EQ(d->scale_mode, -1);
    EXPECT_EQ(lp->cb_in_force, &lp->generic_cb);
    lp_free(e.env, &lp);
    EXPECT_EQ(lp, nullptr);
  }
}

TEST(LpCreate, NoRoomForARangeColumnFreesEverything) {
  LpEnv e;
  int status = -1;
  EXPECT_EQ(make(e, &status, "REG", true, 1.0, 2, 8), nullptr);
  EXPECT_EQ(status, 9023);
  EXPECT_EQ(make(e, &status, "REG", true, 1.0, 0, 8), nullptr);
  EXPECT_EQ(status, 9021);
}

TEST(LpCreate, EmptyProblemAndMissingName) {
  LpEnv e;
  int status = -1;
  vrnlp* lp = lp_create(e.env, &status, nullptr);
  ASSERT_NE(lp, nullptr);
  EXPECT_STREQ(lp->data->name, "");
  EXPECT_EQ(lp->data->rows, 0);
  EXPECT_EQ(lp->data->objsen, 1);
  EXPECT_EQ(lp->type, 0);
  EXPECT_EQ(lp->status, 0);
  lp_free(e.env, &lp);
  lp_free(e.env, &lp);
  double* obj = e.array<double>({1}, 1);
  EXPECT_EQ(lp_create_from_arrays(e.env, &status, nullptr, 0, 0, 1, &obj, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, 1, 1, 1, nullptr),
            nullptr);
  EXPECT_EQ(status, 1004);
  EXPECT_EQ(obj, nullptr);
}

TEST(LpCreate, EveryAllocationFailureLeavesNothing) {
  for (int k = 1;; ++k) {
    LpEnv e;
    int status = -1;
    vrnlp* lp = make(e, &status, "REG", true, 2.0, 4, 8, k);
    const int64_t injected = e.alloc.injected;
    e.alloc.disarm();
    if (injected == 0) {
      ASSERT_NE(lp, nullptr);
      lp_free(e.env, &lp);
      break;
    }
    EXPECT_EQ(lp, nullptr) << "k=" << k;
    EXPECT_EQ(status, 1001) << "k=" << k;
  }
}

}  // namespace
