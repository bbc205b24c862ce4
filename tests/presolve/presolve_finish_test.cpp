// The pieces under the driver: the dual formation's table of bound columns
// and row senses, the empty-row pass's edge cases, and the change-tracking
// round close and its limit; then the formed dual with names through the
// interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presolve/presolve_driver.h"
#include "presolve/presolve_reduce.h"
#include "presolve_test_util.h"

namespace {

constexpr double kFinishInf = 1e20;

// One 'G' row x0 + ... + x4 >= 1 over the five bound shapes of the table.
TEST(PresolveFinish, DualFormationBoundColumnsAndSenses) {
  for (double s : {1.0, -1.0}) {
    PresolveEnv t;
    SyntheticRecord r(t.env, 1, 5, {1, 1, 1, 1, 1}, {0, -kFinishInf, -5, 0, 2}, {kFinishInf, kFinishInf, 0, 0, 7},
                      {1, 2, 3, 4, 5}, {1}, "G");
    vrnpresolveinfo* p = r.info;
    p->obj_sense = s;
    p->dual_choice = 1;
    ASSERT_EQ(presolve_row_dual_bounds(t.env, p), 0);
    int32_t nc = 5, nr = 1;
    double sense = s;
    ASSERT_EQ(presolve_form_dual(t.env, p, &nc, &nr, &sense), 0);
    EXPECT_EQ(sense, -s);
    ASSERT_EQ(nc, 5);  // the row's dual and z2, w3, z4, w4
    ASSERT_EQ(nr, 5);
    const char lt = s > 0 ? 'L' : 'G', gt = s > 0 ? 'G' : 'L';
    EXPECT_EQ(std::string(p->sense, 5), std::string({lt, 'E', gt, lt, 'E'}));
    for (int j = 0; j < 5; ++j) EXPECT_EQ(p->rhs[j], j + 1.0);
    // Column 0: the primal row, objective its right-hand side.
    EXPECT_EQ(p->col_len0[0], 5);
    EXPECT_EQ(p->obj[0], 1.0);
    EXPECT_EQ(p->lb[0], s > 0 ? 0.0 : -kFinishInf);
    EXPECT_EQ(p->ub[0], s > 0 ? kFinishInf : 0.0);
    struct BoundCol {
      int row;
      double coef, cost;
    };
    const BoundCol want[4] = {{2, s, -5 * s}, {3, -s, 0.0}, {4, s, 2 * s}, {4, -s, -7 * s}};
    for (int k = 0; k < 4; ++k) {
      const int col = 1 + k;
      ASSERT_EQ(p->col_len0[col], 1) << k;
      EXPECT_EQ(p->col_ind[p->col_beg[col]], want[k].row) << k;
      EXPECT_EQ(p->col_val[p->col_beg[col]], want[k].coef) << k;
      EXPECT_EQ(p->obj[col], want[k].cost) << k;
      EXPECT_EQ(p->lb[col], 0.0);
      EXPECT_EQ(p->ub[col], kFinishInf);
    }
    EXPECT_EQ(p->col_beg[5], 9);
  }
}

struct EmptyRowCase {
  const char* name;
  std::vector<double> dense;  // one row over two columns
  char sense;
  double rhs;
  int expected;
  bool removed;
};

TEST(PresolveFinish, EmptyAndFreeRows) {
  const EmptyRowCase cases[] = {
      {"empty E within the tolerance", {0, 0}, 'E', 1e-7, 0, true},
      {"empty E beyond the tolerance", {0, 0}, 'E', 1e-5, 1117, true},
      {"empty L with a negative right-hand side", {0, 0}, 'L', -1e-3, 1117, true},
      {"free L row", {2, 1}, 'L', 1e21, 0, true},
      {"G row that no point meets", {2, 1}, 'G', 1e21, 1101, false},
      {"ordinary row", {2, 1}, 'L', 4, 0, false},
  };
  for (const EmptyRowCase& c : cases) {
    PresolveEnv t;
    // A second, untouched row keeps the columns alive.
    std::vector<double> dense = c.dense;
    dense.push_back(1), dense.push_back(1);
    SyntheticRecord r(t.env, 2, 2, dense, {0, 0}, {4, 4}, {1, 1}, {c.rhs, 1},
                      std::string(1, c.sense) + "G");
    EXPECT_EQ(presolve_empty_rows(t.env, r.info), c.expected) << c.name;
    EXPECT_EQ(r.info->row_cnt[0] < 0, c.removed) << c.name;
    EXPECT_EQ(r.info->row_cnt[1], 2) << c.name;
    if (c.removed && c.dense[0] != 0) {
      EXPECT_EQ(r.info->col_cnt[0], 1) << c.name;
      EXPECT_EQ(r.info->col_cnt[1], 1) << c.name;
    }
    if (c.expected == 0) EXPECT_EQ(check_presolve_record(r.info), "") << c.name;
  }
}

TEST(PresolveFinish, TrackingRoundKeepsChangedLiveLinesAndStopsAtItsLimit) {
  PresolveEnv t;
  SyntheticRecord r(t.env, 2, 3, {1, 1, 0, 0, 1, 1}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1},
                    "LL");
  vrnpresolveinfo* p = r.info;
  ASSERT_EQ(presolve_track_start(t.env, p), 0);
  EXPECT_EQ(p->track_mode, 1);
  EXPECT_EQ(p->col_round_len, 3);
  // Row 0 changes (columns 0 and 1 with it); column 1 is removed before the
  // round closes.
  presolve_queue_neighbours(p, 0, 0, 0, default_tick_counter());
  p->col_cnt[1] = -1;
  ASSERT_EQ(presolve_track_next_round(t.env, p), 0);
  ASSERT_EQ(p->col_round_start, 1);
  EXPECT_EQ(p->col_round[0], 0);
  ASSERT_EQ(p->row_round_start, 1);
  EXPECT_EQ(p->row_round[0], 0);
  EXPECT_EQ(p->col_round_mark[2], 0);
  p->col_cnt[1] = 1;  // restore for the record check below
  p->round_limit = p->rounds_done + 1;
  EXPECT_EQ(presolve_track_next_round(t.env, p), -1);
  EXPECT_EQ(p->track_mode, 0);
  EXPECT_EQ(p->col_round, nullptr);
  EXPECT_EQ(p->row_cum_mark, nullptr);
  // Without tracking the round close does nothing.
  EXPECT_EQ(presolve_track_merge_round(t.env, p), 0);
}

// min x1 + x2; r1: x1 + x2 >= 3; r2: x1 - x2 <= 1; x1 in [2, 7], x2 >= 0.
TEST(PresolveFinish, FormedDualCarriesNames) {
  PresolveEnv t;
  int status = -1;
  VRNLP lp = VRNcreateprob(t.handle, &status, "named");
  ASSERT_EQ(status, 0);
  const double obj[2] = {1, 1}, rhs[2] = {3, 1}, lb[2] = {2, 0}, ub[2] = {7, kFinishInf};
  const int beg[2] = {0, 2}, cnt[2] = {2, 2}, ind[4] = {0, 1, 0, 1};
  const double val[4] = {1, 1, 1, -1};
  const char* cn[2] = {"x1", "x2"};
  const char* rn[2] = {"r1", "r2"};
  ASSERT_EQ(VRNcopylpwnames(t.handle, lp, 2, 2, 1, obj, rhs, "GL", beg, cnt, ind, val, lb, ub,
                            nullptr, const_cast<char**>(cn), const_cast<char**>(rn)),
            0);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREDUAL, 1), 0);
  ASSERT_EQ(VRNpresolve(t.handle, lp, 1), 0);
  CVRNLPptr cred = nullptr;
  ASSERT_EQ(VRNgetredlp(t.handle, lp, &cred), 0);
  ASSERT_NE(cred, nullptr);
  VRNLP red = const_cast<VRNLP>(cred);
  ASSERT_EQ(VRNgetnumcols(t.handle, red), 4);
  ASSERT_EQ(VRNgetnumrows(t.handle, red), 2);
  const char* want_cols[4] = {"r1", "r2", "z0", "w0"};
  for (int j = 0; j < 4; ++j) {
    char buf[32], *name = nullptr;
    int surplus = 0;
    ASSERT_EQ(VRNgetcolname(t.handle, red, &name, buf, sizeof buf, &surplus, j, j), 0);
    EXPECT_STREQ(name, want_cols[j]);
  }
  for (int i = 0; i < 2; ++i) {
    char buf[32], *name = nullptr;
    int surplus = 0;
    ASSERT_EQ(VRNgetrowname(t.handle, red, &name, buf, sizeof buf, &surplus, i, i), 0);
    EXPECT_STREQ(name, cn[i]);
  }
  VRNLP copy = VRNcloneprob(t.handle, red, &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREIND, 0), 0);
  ASSERT_EQ(VRNlpopt(t.handle, copy), 0);
  double z = 0;
  ASSERT_EQ(VRNgetobjval(t.handle, copy, &z), 0);
  EXPECT_NEAR(z, 3.0, 1e-9);
  EXPECT_EQ(VRNfreeprob(t.handle, &copy), 0);
  EXPECT_EQ(VRNfreeprob(t.handle, &lp), 0);
}

}  // namespace
