// Preparation of an LP's presolve record: the settings snapshot, the pool
// sizes, the working copy (ranged rows, tiny entries, names, protected
// columns), the refusals of roads not built yet, the self-check start, and
// an allocation sweep in which every failure is reported, the partial record
// is freed by its owner and the caller's problem stays as it was.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "model/gc_store.h"
#include "presolve_test_util.h"
#include "problem/lp.h"

namespace {

struct PrepEnv : PresolveEnv {
  vrnlp* lp = nullptr;
  PrepEnv() {
    int status = -1;
    lp = lp_create(env, &status, "p");
    EXPECT_EQ(status, 0);
  }
  ~PrepEnv() {
    if (lp != nullptr) lp_free(env, &lp);
  }
  void read(const char* model) {
    const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + model;
    ASSERT_EQ(VRNreadcopyprob(handle, lp, path.c_str(), nullptr), 0);
  }
  // min x0 + 2 x1 + 3 x2, rows: x0 + x1 <= 4 ('L'), x1 + x2 >= 1 ('G'),
  // x0 + x2 in [1, 3] (ranged when range is given), x in [0, 10].
  void small(bool range) {
    const double obj[3] = {1, 2, 3}, rhs[3] = {4, 1, 1}, lb[3] = {0, 0, 0}, ub[3] = {10, 10, 10};
    const char sense[3] = {'L', 'G', range ? 'R' : 'E'};
    // Column 0 lists its rows out of order: the copy sorts them.
    const int beg[3] = {0, 2, 4}, cnt[3] = {2, 2, 2}, ind[6] = {2, 0, 0, 1, 1, 2};
    const double val[6] = {1, 1, 1, 1, 1, 1}, rng[3] = {0, 0, 2};
    ASSERT_EQ(VRNcopylp(handle, lp, 3, 3, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub,
                        range ? rng : nullptr),
              0);
  }
};

TEST(PresolvePrepare, AfiroSnapshotForTheDualSimplex) {
  PrepEnv t;
  t.read("afiro.mps.gz");
  ASSERT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 0);
  const vrnpresolveinfo* p = t.lp->presolve;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->caller_method, 2);
  EXPECT_EQ(p->round_limit, 2100000000);
  EXPECT_EQ(p->int_tol, 0.0);
  EXPECT_EQ(p->qc_duals_off, 1);
  EXPECT_EQ(p->calcqcpduals, 0);
  EXPECT_EQ(p->dual_choice, 0);
  EXPECT_EQ(p->keep_mark, 0) << "REDUCE 3 by default";
  EXPECT_EQ(p->crush, 0);
  EXPECT_EQ(p->orig_lb, t.lp->data->lb);
  EXPECT_EQ(p->orig_ub, t.lp->data->ub);
  EXPECT_EQ(p->n_rows, 27);
  EXPECT_EQ(p->n_cols, 32);
  EXPECT_EQ(p->nnz, 83);
  // Pool sizes with hidden 1045 = 0.1: int(0.1 * 59 + 1), long(0.1 * 83 + 8).
  EXPECT_EQ(p->pool->recs_per_block, 6);
  EXPECT_EQ(p->pool->val_block_len, 16);
  EXPECT_EQ(p->pool->idx_block_len, 16);
  EXPECT_TRUE(presolve_info_matches(t.env, t.lp, 2));
  presolve_row_activity_bounds(t.lp->presolve, default_tick_counter());
  EXPECT_EQ(check_presolve_record(p, t.lp->data->objoffset), "");
  // The copy holds the problem's matrix: each column's entries as stored.
  const vrnlpdata* d = t.lp->data;
  for (int32_t j = 0; j < d->cols; ++j) {
    ASSERT_EQ(p->col_cnt[j], d->matcnt[j]) << j;
    for (int32_t k = 0; k < d->matcnt[j]; ++k) {
      EXPECT_EQ(p->col_ind[p->col_beg[j] + k], d->matind[d->matbeg[j] + k]);
      EXPECT_EQ(p->col_val[p->col_beg[j] + k], d->matval[d->matbeg[j] + k]);
    }
  }
}

struct SnapCase {
  const char* name;
  int method;
  int predual;
  int reduce;
  bool ranged;
  int m1071;
  int dual_choice;
  int keep_mark;
  int pass_mask;
};

class PresolvePrepareSnapshot : public ::testing::TestWithParam<SnapCase> {};

TEST_P(PresolvePrepareSnapshot, DualChoiceKeepMarkAndPassMask) {
  const SnapCase& c = GetParam();
  PrepEnv t;
  t.small(c.ranged);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_PREDUAL, c.predual), 0);
  ASSERT_EQ(VRNsetintparam(t.handle, VRN_PARAM_REDUCE, c.reduce), 0);
  ASSERT_EQ(param_set_int(t.env, 1071, c.m1071), 0);
  ASSERT_EQ(presolve_prepare(t.env, t.lp, nullptr, c.method, 0, 0), 0);
  const vrnpresolveinfo* p = t.lp->presolve;
  EXPECT_EQ(p->dual_choice, c.dual_choice);
  EXPECT_EQ(p->keep_mark, c.keep_mark);
  EXPECT_EQ(p->pass_mask, c.pass_mask);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresolvePrepareSnapshot,
    ::testing::Values(SnapCase{"dual_predual_0", 2, 0, 3, false, -1, 0, 0, 0},
                      SnapCase{"mip_method_predual_0", -1, 0, 3, false, 0, -1, 0, 1},
                      SnapCase{"predual_1_no_keep", 2, 1, 1, false, 5, 1, 0, 5},
                      SnapCase{"reduce_1_kept", 2, 0, 1, false, 0, 0, 1, 1},
                      SnapCase{"reduce_2_kept", 1, 0, 2, false, 0, 0, 1, 1},
                      SnapCase{"reduce_2_ranged_row_not_kept", 1, 0, 2, true, 0, 0, 0, 1},
                      SnapCase{"reduce_3_not_kept", 4, 0, 3, false, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PresolvePrepare, RangedRowBecomesAnEqualityWithItsNamedRangeColumn) {
  PrepEnv t;
  t.small(true);
  char* cn[3] = {const_cast<char*>("a"), const_cast<char*>("b"), const_cast<char*>("c")};
  const int idx[3] = {0, 1, 2};
  ASSERT_EQ(VRNchgcolname(t.handle, t.lp, 3, const_cast<int*>(idx), cn), 0);
  ASSERT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 0);
  const vrnpresolveinfo* p = t.lp->presolve;
  EXPECT_EQ(p->n_cols_struct, 3);
  ASSERT_EQ(p->n_cols, 4);
  EXPECT_EQ(p->n_rows_ranged, 1);
  EXPECT_EQ(p->sense[2], 'E');
  EXPECT_STREQ(p->col_name[0], "a");
  EXPECT_STREQ(p->col_name[3], "Rg2");
  ASSERT_EQ(p->col_cnt[3], 1);
  EXPECT_EQ(p->col_ind[p->col_beg[3]], 2);
  presolve_row_activity_bounds(t.lp->presolve, default_tick_counter());
  EXPECT_EQ(check_presolve_record(p, 0.0), "");
  // Over the problem's own data (range column included) the same records.
  double mx[3], mn[3];
  int32_t nmx[3], nmn[3];
  presolve_lp_row_activity(t.lp, t.lp->data->lb, t.lp->data->ub, mx, mn, nmx, nmn,
                           default_tick_counter());
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(mx[i], p->row_act[i].max_act) << i;
    EXPECT_EQ(mn[i], p->row_act[i].min_act) << i;
    EXPECT_EQ(nmx[i], p->row_act[i].n_inf_max) << i;
    EXPECT_EQ(nmn[i], p->row_act[i].n_inf_min) << i;
  }
}

TEST(PresolvePrepare, TinyEntriesAreDroppedAndCountedUnlessBit21) {
  for (int bit21 = 0; bit21 <= 1; ++bit21) {
    PrepEnv t;
    t.small(false);
    ASSERT_EQ(VRNchgcoef(t.handle, t.lp, 0, 2, 1e-14), 0);
    if (bit21) ASSERT_EQ(param_set_long(t.env, 1145, int64_t{1} << 21), 0);
    ASSERT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 0);
    const vrnpresolveinfo* p = t.lp->presolve;
    EXPECT_EQ(p->coefs_modified, bit21 ? 0 : 1);
    EXPECT_EQ(p->col_cnt[2], 2) << "the tiny entry is not copied";
    EXPECT_EQ(p->row_cnt[0], 2);
    for (int32_t i = 0; i < 3; ++i)
      for (int64_t k = p->row_beg[i] + 1; k < p->row_end[i]; ++k)
        EXPECT_LT(p->row_ind[k - 1], p->row_ind[k]);
    for (int32_t j = 0; j < 3; ++j)
      for (int64_t k = p->col_beg[j] + 1; k < p->col_end[j]; ++k)
        EXPECT_LT(p->col_ind[k - 1], p->col_ind[k]) << "column " << j;
  }
}

// Protected-column indices stored unchecked (data checking off) must not
// make preparation write outside its flag array.
TEST(PresolvePrepare, ProtectedColumnsOutsideTheProblemAreIgnored) {
  PrepEnv t;
  t.small(false);
  // As the store keeps them with data checking off: unchecked.
  auto* pc = static_cast<vrnprotected*>(mem_calloc(t.env->allocator, 1, sizeof(vrnprotected)));
  ASSERT_NE(pc, nullptr);
  pc->ind = static_cast<int32_t*>(mem_calloc(t.env->allocator, 3, sizeof(int32_t)));
  ASSERT_NE(pc->ind, nullptr);
  pc->ind[0] = 1;
  pc->ind[1] = 7;
  pc->ind[2] = -2;
  pc->count = 3;
  t.lp->protected_cols = pc;
  ASSERT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 0);
  const vrnpresolveinfo* p = t.lp->presolve;
  ASSERT_NE(p->col_flags, nullptr);
  EXPECT_EQ(p->col_flags[0], 0u);
  EXPECT_EQ(p->col_flags[1], 1u);
  EXPECT_EQ(p->col_flags[2], 0u);
}

TEST(PresolvePrepare, RoadsNotBuiltAreRefusedAndTheCallersConstraintsKept) {
  {
    PrepEnv t;
    t.small(false);
    const double bx[2] = {0, 1}, by[2] = {0, 2};
    ASSERT_EQ(VRNaddpwl(t.handle, t.lp, 0, 1, 0, 0, 2, bx, by, "pwl"), 0);
    EXPECT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 1811);
    EXPECT_EQ(t.lp->presolve, nullptr);
    EXPECT_EQ(gc_num_of_kind(t.lp, kGcPwl), 1) << "the caller's constraint stays";
  }
  {
    PrepEnv t;
    t.small(false);
    const int c[1] = {0};
    const char type[1] = {'I'};
    ASSERT_EQ(VRNchgctype(t.handle, t.lp, 1, c, type), 0);
    EXPECT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 1811);
  }
  {
    PrepEnv t;
    t.small(false);
    const int qb[3] = {0, 1, 1}, qc[3] = {1, 0, 0}, qi[1] = {0};
    const double qv[1] = {2};
    ASSERT_EQ(VRNcopyquad(t.handle, t.lp, qb, qc, qi, qv), 0);
    EXPECT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 1811);
  }
}

TEST(PresolvePrepare, TheInitialPropagationIsOffForNow) {
  PrepEnv t;
  t.small(false);
  ASSERT_EQ(param_set_int(t.env, 1060, 1), 0);
  ASSERT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 0);
  const vrnpresolveinfo* p = t.lp->presolve;
  EXPECT_EQ(p->prop_at_start, 1);
  EXPECT_EQ(p->ub[0], 10.0) << "bounds as given";
  EXPECT_EQ(p->rows_removed, 0);
  EXPECT_EQ(p->nnz, 6);
}

TEST(PresolvePrepare, SelfCheckKeepsOnlyAStartThatHolds) {
  struct Row {
    double x2;  // row 2: x0 + x2 = 1 with x0 = 0
    bool kept;
  };
  for (const Row& r : {Row{1.0, true}, Row{1.0 + 2e-6, false}}) {
    PrepEnv t;
    t.small(false);
    ASSERT_EQ(param_set_int(t.env, 1085, 2), 0);
    const double x[3] = {0, 0, r.x2}, s[3] = {4, 0, 0};
    ASSERT_EQ(VRNcopystart(t.handle, t.lp, nullptr, nullptr, x, s, nullptr, nullptr), 0);
    EXPECT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 0) << r.x2;
    EXPECT_EQ(t.lp->presolve->ref_x != nullptr, r.kept) << r.x2;
    EXPECT_EQ(t.results, "") << "dropped silently";
  }
}

TEST(PresolvePrepare, SelfCheckSolveKeepsOnlyAnOptimalSolution) {
  for (int infeasible = 0; infeasible <= 1; ++infeasible) {
    PrepEnv t;
    t.small(false);
    // Row 0 as x0 + x1 <= -1 with x >= 0 has no solution.
    if (infeasible)
      ASSERT_EQ(VRNchgrhs(t.handle, t.lp, 1, std::vector<int>{0}.data(),
                          std::vector<double>{-1.0}.data()),
                0);
    ASSERT_EQ(param_set_int(t.env, 1085, 3), 0);
    EXPECT_EQ(presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0), 0);
    const vrnpresolveinfo* p = t.lp->presolve;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ref_x != nullptr, infeasible == 0);
    if (p->ref_x != nullptr) {
      // Kept, so it holds every row; and it is an optimum: objective 3.
      EXPECT_NEAR(p->ref_x[0] + 2 * p->ref_x[1] + 3 * p->ref_x[2], 3.0, 1e-9);
    }
    EXPECT_EQ(t.lp->status, 0) << "the caller's problem is not solved";
  }
}

// Everything of the caller's problem that preparation reads.
std::string fingerprint(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  std::string f;
  auto add = [&](const void* p, size_t bytes) { f.append(static_cast<const char*>(p), bytes); };
  add(&d->rows, sizeof d->rows);
  add(&d->cols, sizeof d->cols);
  add(d->obj, sizeof(double) * d->cols);
  add(d->rhs, sizeof(double) * d->rows);
  add(d->sense, static_cast<size_t>(d->rows));
  add(d->lb, sizeof(double) * d->icols);
  add(d->ub, sizeof(double) * d->icols);
  for (int32_t j = 0; j < d->cols; ++j) {
    add(d->matind + d->matbeg[j], sizeof(int32_t) * d->matcnt[j]);
    add(d->matval + d->matbeg[j], sizeof(double) * d->matcnt[j]);
  }
  return f;
}

TEST(PresolvePrepare, EveryAllocationFailureIsReportedAndFreedByTheOwner) {
  for (int persistent = 0; persistent <= 1; ++persistent) {
    for (int k = 1;; ++k) {
      PrepEnv t;
      t.small(true);  // a range column, names and a start reach every allocation
      char* cn[3] = {const_cast<char*>("a"), const_cast<char*>("b"), const_cast<char*>("c")};
      const int idx[3] = {0, 1, 2};
      ASSERT_EQ(VRNchgcolname(t.handle, t.lp, 3, const_cast<int*>(idx), cn), 0);
      ASSERT_EQ(VRNchgrowname(t.handle, t.lp, 3, const_cast<int*>(idx), cn), 0);
      const double x[3] = {0, 0, 1}, sl[3] = {4, 0, 0};
      ASSERT_EQ(VRNcopystart(t.handle, t.lp, nullptr, nullptr, x, sl, nullptr, nullptr), 0);
      ASSERT_EQ(param_set_int(t.env, 1085, 2), 0);
      ASSERT_EQ(lp_flush_pending(t.env, t.lp), 0);
      const std::string before = fingerprint(t.lp);
      t.alloc.arm(k, persistent != 0);
      const int rc = presolve_prepare(t.env, t.lp, nullptr, 2, 0, 0);
      t.alloc.disarm();
      EXPECT_EQ(fingerprint(t.lp), before) << "k=" << k;
      if (t.alloc.injected == 0) {
        ASSERT_EQ(rc, 0);
        break;
      }
      ASSERT_EQ(rc, 1001) << "k=" << k;
      presolve_free(t.env, t.lp);
      EXPECT_EQ(t.lp->presolve, nullptr);
      // The environment's destructor checks that nothing leaked.
    }
  }
}

}  // namespace
