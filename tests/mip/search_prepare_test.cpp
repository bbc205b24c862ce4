// Per-solve preparation of the search context and the row view: single-entry
// row tightening, cut budgets, global bounds and type copies, the row view
// against a transpose of the column-wise matrix, row classes, slack types,
// row marks and the view's borrow-or-copy clone.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <vector>

#include "mip/search/search.h"
#include "mip_test_env.h"
#include "problem/lp_scale.h"
#include "runtime/ticks.h"

namespace {

struct Row {
  std::vector<std::pair<int, double>> entries;
  char sense;
  double rhs;
};

// A problem with the given columns (bounds [lb, ub]) and rows, a workspace
// and an attached context.
struct Model {
  MipEnv& e;
  vrnlp* lp;
  vrnsearchcontext* ctx = nullptr;
  Model(MipEnv& env, const std::vector<double>& obj, const char* ctype,
        const std::vector<Row>& rows, double lb = 0, double ub = 10, int sense = 1)
      : e(env) {
    lp = e.problem(obj, ctype, sense);
    for (int j = 0; j < static_cast<int>(obj.size()); ++j) {
      const int ind[2] = {j, j};
      const char lu[2] = {'L', 'U'};
      const double bd[2] = {lb, ub};
      EXPECT_EQ(VRNchgbds(e.handle, lp, 2, ind, lu, bd), 0);
    }
    for (const Row& r : rows) add_row(r);
    EXPECT_EQ(mip_workspace_reset(e.env, lp), 0);
    EXPECT_EQ(search_context_attach(e.env, lp, 0, 0, nullptr), 0);
    ctx = lp->mip->search_context;
  }
  void add_row(const Row& r) {
    std::vector<int> ind;
    std::vector<double> val;
    for (auto [j, a] : r.entries) {
      ind.push_back(j);
      val.push_back(a);
    }
    const int beg = 0;
    EXPECT_EQ(VRNaddrows(e.handle, lp, 0, 1, static_cast<int>(ind.size()), &r.rhs, &r.sense, &beg,
                         ind.data(), val.data(), nullptr, nullptr),
              0);
  }
  // A model change detaches the search context (the invalidation frees it):
  // a fresh one after every change.
  void reattach() {
    EXPECT_EQ(lp_flush_pending(e.env, lp), 0);
    EXPECT_EQ(search_context_attach(e.env, lp, 0, 0, nullptr), 0);
    ctx = lp->mip->search_context;
  }
  template <class T>
  const T* slot(vrnslotid id) const {
    return static_cast<const T*>(search_slot_value(ctx, id));
  }
};

// ---- Single-entry rows ----

struct SingletonCase {
  const char* what;
  double a;
  char sense;
  double rhs;
  const char* ctype;
  double lb, ub;  // expected global bounds of the column
};

TEST(SearchPrepare, SingletonRowTable) {
  const std::vector<SingletonCase> cases = {
      {"2x <= 7, integer", 2, 'L', 7, "I", 0, 3},
      {"2x <= 7, continuous", 2, 'L', 7, "C", 0, 3.5},
      {"-x >= -4.0000001, integer", -1, 'G', -4.0000001, "I", 0, 4},
      {"x = 2.5, continuous", 1, 'E', 2.5, "C", 2.5, 2.5},
      {"1e-11 x <= 1 changes nothing", 1e-11, 'L', 1, "C", 0, 10},
      {"x >= 2.3, integer", 1, 'G', 2.3, "I", 3, 10},
      {"-2x <= -3, continuous", -2, 'L', -3, "C", 1.5, 10},
      {"x <= 20 does not loosen", 1, 'L', 20, "C", 0, 10},
  };
  for (const SingletonCase& k : cases) {
    MipEnv e;
    Model m(e, {1}, k.ctype, {{{{0, k.a}}, k.sense, k.rhs}});
    ASSERT_EQ(search_context_prepare(e.env, m.lp, m.ctx), 0) << k.what;
    EXPECT_EQ(m.ctx->global_lb[0], k.lb) << k.what;
    EXPECT_EQ(m.ctx->global_ub[0], k.ub) << k.what;
  }
}

TEST(SearchPrepare, RangedSingletonRowUsesBothEnds) {
  // rhs 2 and range 3: the row's activity lies in [2, 5].
  for (auto [a, lb, ub] : {std::tuple{1.0, 2.0, 5.0}, {-1.0, -5.0, -2.0}}) {
    MipEnv e;
    Model m(e, {1}, "C", {{{{0, a}}, 'R', 2}}, -10, 10);
    const int row = 0;
    const double range = 3;
    ASSERT_EQ(VRNchgrngval(e.handle, m.lp, 1, &row, &range), 0);
    ASSERT_EQ(lp_flush_pending(e.env, m.lp), 0);
    ASSERT_EQ(m.lp->data->sense[0], 'R');
    m.reattach();
    ASSERT_EQ(row_view_build(e.env, m.lp, m.ctx), 0);
    m.ctx->global_lb = static_cast<double*>(mem_malloc(e.env->allocator, 2 * sizeof(double)));
    m.ctx->global_ub = static_cast<double*>(mem_malloc(e.env->allocator, 2 * sizeof(double)));
    m.ctx->global_lb[0] = -10;
    m.ctx->global_ub[0] = 10;
    singleton_row_bounds(m.lp, m.ctx, nullptr);
    EXPECT_EQ(m.ctx->global_lb[0], lb) << a;
    EXPECT_EQ(m.ctx->global_ub[0], ub) << a;
  }
}

#ifndef NDEBUG
TEST(SearchPrepareDeathTest, RangedRowsDoNotReachTheSearch) {
  EXPECT_DEATH(
      {
        MipEnv e;
        Model m(e, {1}, "I", {{{{0, 1}}, 'R', 2}});
        search_context_prepare(e.env, m.lp, m.ctx);
      },
      "ranged row");
}
#endif

// ---- Cut budgets ----

struct BudgetCase {
  int32_t R, C;
  int64_t Z;
  double f;
  int aggressive;  // internal parameter 2135
  double g;        // internal parameter 2131
  int32_t limit, limit_min;
  int64_t nz1, nz2, nz3;
};

TEST(SearchPrepare, CutBudgetTable) {
  const std::vector<BudgetCase> cases = {
      {1000, 5000, 10, -1, 0, -1, 4000, 5000, 1000080, 5000100, 100020},
      {1000, 5000, 10, 2, 0, 0.5, 2000, 2000, 0, 0, 0},
      {1000, 5000, 10, -1, 2, 3, 6000, 6000, 30, 30, 0},
      {1000, 500, 10, -1, 0, 1, 4000, 4000, 0, 0, 0},
      {600000000, 1, 0, -1, 0, -1, 2100000000, 2100000000, 1000000, 5000000, 100000},
      {10, 1, int64_t{1} << 62, 3e8, 0, -1, 2100000000, 2100000000, 9223372036800000000,
       9223372036800000000, 9223372036800000000},
  };
  for (const BudgetCase& k : cases) {
    MipEnv e;
    vrnsearchcontext* c = search_context_create(e.env, e.problem({1}), nullptr);
    ASSERT_NE(c, nullptr);
    e.dbl(VRN_PARAM_CUTSFACTOR, k.f);
    e.num(2135, k.aggressive);
    e.dbl(2131, k.g);
    c->nrows = k.R;
    c->ncols = k.C;
    c->nnz = k.Z;
    cut_budgets_compute(e.env, nullptr, c);
    EXPECT_EQ(c->cut_limit, k.limit) << k.R << " " << k.f;
    EXPECT_EQ(c->cut_limit_min, k.limit_min) << k.R << " " << k.f;
    EXPECT_EQ(c->cut_nz_limit, k.nz1) << k.Z << " " << k.g;
    EXPECT_EQ(c->cut_nz_limit2, k.nz2) << k.Z << " " << k.g;
    EXPECT_EQ(c->cut_nz_limit3, k.nz3) << k.Z << " " << k.g;
    search_context_free(e.env, &c);
  }
}

// ---- Bounds and type copies ----

TEST(SearchPrepare, BoundsRoundedAndKeptOnASecondPreparation) {
  MipEnv e;
  Model m(e, {1, 1, 1}, "IBC", {{{{0, 1}, {1, 1}, {2, 1}}, 'L', 100}});
  const int ind[4] = {0, 0, 2, 2};
  const char lu[4] = {'L', 'U', 'L', 'U'};
  const double bd[4] = {0.3, 4.7, -0.5, 7.25};
  ASSERT_EQ(VRNchgbds(e.handle, m.lp, 4, ind, lu, bd), 0);
  m.reattach();
  ASSERT_EQ(search_context_prepare(e.env, m.lp, m.ctx), 0);
  const double* lb = m.ctx->global_lb;
  const double* ub = m.ctx->global_ub;
  EXPECT_EQ(lb[0], 1);
  EXPECT_EQ(ub[0], 4);
  EXPECT_EQ(lb[1], 0);
  EXPECT_EQ(ub[1], 1);
  EXPECT_EQ(lb[2], -0.5);
  EXPECT_EQ(ub[2], 7.25);
  EXPECT_EQ(lb[3], 0);  // the row's slack
  EXPECT_EQ(ub[3], 1e75);
  EXPECT_EQ(std::string(m.slot<char>(col_types_slot), 3), "IBC");
  EXPECT_EQ(std::string(m.slot<char>(var_types_slot), 4), "IBCC");
  const char* col_types = m.slot<char>(col_types_slot);
  ub = m.ctx->global_ub;
  ASSERT_EQ(search_context_prepare(e.env, m.lp, m.ctx), 0);
  EXPECT_EQ(m.ctx->global_ub, ub);
  EXPECT_EQ(m.slot<char>(col_types_slot), col_types);
  // After the search data is freed a preparation builds it again.
  search_context_free_data(e.env, m.ctx);
  EXPECT_EQ(m.ctx->global_ub, nullptr);
  ASSERT_EQ(search_context_prepare(e.env, m.lp, m.ctx), 0);
  EXPECT_NE(m.ctx->global_ub, nullptr);
  EXPECT_NE(m.slot<char>(col_types_slot), nullptr);
}

TEST(SearchPrepare, ScaledBoundsInUserUnits) {
  MipEnv e;
  Model m(e, {1, 1}, "CC", {{{{0, 4096}, {1, 1.0 / 1024}}, 'L', 100}}, 0, 10);
  const int ind[4] = {0, 0, 1, 1};
  const char lu[4] = {'L', 'U', 'L', 'U'};
  const double bd[4] = {-3, 5, 2, 9};
  ASSERT_EQ(VRNchgbds(e.handle, m.lp, 4, ind, lu, bd), 0);
  ASSERT_EQ(lp_flush_pending(e.env, m.lp), 0);
  lp_scale(e.env, m.lp, 1);
  ASSERT_TRUE(lp_is_scaled(m.lp));
  ASSERT_NE(m.lp->data->colscale_act[0], 1.0);
  m.reattach();
  ASSERT_EQ(search_context_prepare(e.env, m.lp, m.ctx), 0);
  EXPECT_DOUBLE_EQ(m.ctx->global_lb[0], -3);
  EXPECT_DOUBLE_EQ(m.ctx->global_ub[0], 5);
  EXPECT_DOUBLE_EQ(m.ctx->global_lb[1], 2);
  EXPECT_DOUBLE_EQ(m.ctx->global_ub[1], 9);
}

TEST(SearchPrepare, WhatPreparationLeavesEmpty) {
  // Each row flips when the owner of the object lands.
  MipEnv e;
  Model m(e, {1, 1}, "IB", {{{{0, 1}, {1, 1}}, 'L', 3}});
  ASSERT_EQ(search_context_prepare(e.env, m.lp, m.ctx), 0);
  const vrnsearchcontext* c = m.ctx;
  const std::vector<std::pair<const char*, const void*>> absent = {
      {"reduced-cost fixing record", c->redcost_fixing},
      {"branch pool set", c->branch_pools},
      {"cut pool set", c->cut_pools},
      {"user cut pool", c->user_cut_pool},
      {"second user cut pool", c->user_cut_pool2},
      {"lazy pool", c->lazy_pool},
      {"conflict pool", c->conflict_pool},
      {"propagation record a", c->probe_record_a},
      {"propagation record b", c->probe_record_b},
      {"affine store", c->affine_store},
      {"granularity record", search_slot_value(c, granularity_slot)},
      {"tree", c->tree},
      {"pseudo-costs", c->pseudo_costs},
      {"clique table", c->clique_table},
      {"node log", c->node_log},
      {"solution pool", c->solution_pool},
      {"kappa statistics", c->kappa_stats},
  };
  for (auto [what, p] : absent) EXPECT_EQ(p, nullptr) << what;
  EXPECT_NE(c->global_lb, nullptr);
  EXPECT_NE(search_slot_value(c, row_beg_slot), nullptr);
  EXPECT_EQ(c->cut_limit, 4);
}

TEST(SearchPrepare, AllocationSweep) {
  MipEnv e;
  Model m(e, {1, 2, 3}, "BIC",
          {{{{0, 1}, {1, 2}}, 'L', 3}, {{{2, 1}}, 'G', 1}, {{{0, 1}, {2, -1}}, 'E', 0}});
  const int beg = 0, members[2] = {0, 1};
  const double wt[2] = {1, 2};
  const char type = '1';
  ASSERT_EQ(VRNaddsos(e.handle, m.lp, 1, 2, &type, &beg, members, wt, nullptr), 0);
  m.reattach();
  const int64_t base = e.alloc.live;
  for (int64_t k = 1;; ++k) {
    e.alloc.arm(k, false);
    const int rc = search_context_prepare(e.env, m.lp, m.ctx);
    const bool hit = e.alloc.injected > 0;
    e.alloc.disarm();
    if (!hit) {
      ASSERT_EQ(rc, 0);
      break;
    }
    EXPECT_EQ(rc, 1001) << k;
    // Whatever was made stays in the context; freeing its data is complete.
    search_context_free_data(e.env, m.ctx);
    EXPECT_EQ(e.alloc.live, base) << k;
  }
}

// ---- Row view ----

bool group_of(const char* ctype, int j, int n, int* g) {
  if (j >= n) return false;
  *g = ctype[j] == 'B' ? 0 : ctype[j] == 'I' ? 1 : 2;
  return true;
}

TEST(RowView, MatchesATransposeOfTheColumnwiseMatrix) {
  MipEnv e;
  const char* ctype = "CBIBICB";
  const int n = 7;
  const std::vector<Row> rows = {
      {{{0, 1.5}, {1, -2}, {2, 3}, {3, 5}, {4, -1}, {5, 0.25}, {6, 2}}, 'L', 10},
      {{{1, 1}, {3, 1}, {6, 1}}, 'G', 1},
      {{{2, -4}, {4, 4}, {0, 1}}, 'E', 0},
      {{{5, 7}, {0, -3}, {4, 2}, {6, -2}}, 'G', -5},
  };
  Model m(e, {1, 0, -2, 3, 0, -1, 4}, ctype, rows, 0, 10, -1);
  const int sbeg[2] = {0, 3};
  const int sind[5] = {1, 3, 6, 2, 3};
  const double swt[5] = {1, 2, 3, 1, 2};
  const char stype[2] = {'1', '2'};
  ASSERT_EQ(VRNaddsos(e.handle, m.lp, 2, 5, stype, sbeg, sind, swt, nullptr), 0);
  m.reattach();
  ASSERT_EQ(row_view_build(e.env, m.lp, m.ctx), 0);
  const auto* beg = m.slot<int64_t>(row_beg_slot);
  const auto* end = m.slot<int64_t>(row_end_slot);
  const auto* full = m.slot<int64_t>(row_array3_slot);
  const auto* ind = m.slot<int32_t>(row_ind_slot);
  const auto* val = m.slot<double>(row_val_slot);
  const auto* norm = m.slot<double>(row_array6_slot);
  // The oracle: the column-wise data read back column by column.
  const vrnlpdata* d = m.lp->data;
  std::vector<std::map<int, double>> oracle(rows.size());
  int64_t nnz = 0;
  for (int j = 0; j < n; ++j) {
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      oracle[d->matind[p]][j] = d->matval[p];
      ++nnz;
    }
  }
  int64_t slacks = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::map<int, double> got;
    double sq = 0;
    int last_group = 0;
    double last_mag = 1e300;
    for (int64_t p = beg[i]; p < end[i]; ++p) {
      got[ind[p]] = val[p];
      sq += val[p] * val[p];
      int g = 0;
      ASSERT_TRUE(group_of(ctype, ind[p], n, &g));
      ASSERT_GE(g, last_group) << "row " << i;
      if (g != last_group) last_mag = 1e300;
      EXPECT_LE(fabs(val[p]), last_mag) << "row " << i;
      last_group = g;
      last_mag = fabs(val[p]);
    }
    EXPECT_EQ(got, oracle[i]) << "row " << i;
    EXPECT_DOUBLE_EQ(norm[i], sqrt(sq));
    if (rows[i].sense == 'E') {
      EXPECT_EQ(full[i], end[i]);
    } else {
      ++slacks;
      ASSERT_EQ(full[i], end[i] + 1);
      EXPECT_EQ(ind[end[i]], n + static_cast<int>(i));
      EXPECT_EQ(val[end[i]], rows[i].sense == 'L' ? 1.0 : -1.0);
    }
    if (i + 1 < rows.size()) EXPECT_EQ(beg[i + 1], full[i]);
  }
  EXPECT_EQ(m.ctx->nnz, nnz);
  EXPECT_EQ(m.ctx->nnz_slack, nnz + slacks);
  EXPECT_EQ(m.ctx->ncols, n);
  EXPECT_EQ(m.ctx->nrows, 4);
  // Objective times the sense (maximising): negated, ordered like a row.
  const auto* oind = m.slot<int32_t>(row_array7_slot);
  const auto* oval = m.slot<double>(row_array8_slot);
  ASSERT_EQ(m.ctx->objective_flag, 5);
  const std::vector<std::pair<int, double>> want_obj = {{6, -4}, {3, -3}, {2, 2}, {0, -1}, {5, 1}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(oind[k], want_obj[k].first) << k;
    EXPECT_EQ(oval[k], want_obj[k].second) << k;
  }
  // SOS memberships per column, in set order.
  const auto* sos_beg = m.slot<int64_t>(row_array9_slot);
  const auto* sos_set = m.slot<int32_t>(row_array10_slot);
  ASSERT_NE(sos_beg, nullptr);
  const std::vector<std::vector<int>> member = {{}, {0}, {1}, {0, 1}, {}, {}, {0}};
  for (int j = 0; j < n; ++j) {
    std::vector<int> sets(sos_set + sos_beg[j], sos_set + sos_beg[j + 1]);
    EXPECT_EQ(sets, member[j]) << j;
  }
}

TEST(RowView, ThirdGroupAlsoByDecreasingMagnitude) {
  int32_t ind[6] = {0, 1, 2, 3, 4, 5};
  double val[6] = {1, -5, 3, 2, -2, 9};
  const char* ctype = "CCBCIC";
  detclock clock{0, 0};
  row_sort_by_type(6, ind, val, ctype, &clock);
  const int32_t want_ind[6] = {2, 4, 5, 1, 3, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(ind[k], want_ind[k]) << k;
  EXPECT_EQ(clock.count, 6u * 4 + 2 * 7);
}

TEST(RowView, CloneBorrowsOrCopies) {
  MipEnv e;
  Model m(e, {1, 1}, "BI", {{{{0, 1}, {1, 2}}, 'L', 3}});
  ASSERT_EQ(row_view_build(e.env, m.lp, m.ctx), 0);
  vrnsearchcontext* w = search_context_create(e.env, m.lp, nullptr);
  ASSERT_EQ(row_view_clone(e.env, w, m.ctx, 0), 0);
  EXPECT_EQ(search_slot_value(w, row_ind_slot), search_slot_value(m.ctx, row_ind_slot));
  EXPECT_EQ(m.ctx->slots[row_ind_slot].borrowers, 1);
  EXPECT_EQ(w->nnz_slack, 3);
  // No SOS sets: no SOS arrays to take.
  EXPECT_EQ(search_slot_value(w, row_array9_slot), nullptr);
  ASSERT_EQ(row_view_clone(e.env, w, m.ctx, 1), 0);
  EXPECT_EQ(m.ctx->slots[row_ind_slot].borrowers, 0);
  const auto* mine = static_cast<const int32_t*>(search_slot_value(w, row_ind_slot));
  const auto* main_ind = m.slot<int32_t>(row_ind_slot);
  ASSERT_NE(mine, main_ind);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(mine[k], main_ind[k]);
  EXPECT_EQ(w->slots[row_ind_slot].source, nullptr);
  search_context_free(e.env, &w);
}

// ---- Row classes, counts, slack types, marks ----

struct ClassCase {
  const char* what;
  const char* ctype;
  Row row;
  int want;
};

TEST(RowClasses, Table) {
  const std::vector<ClassCase> cases = {
      {"x1 + x2 + x3 >= 1", "BBBB", {{{0, 1}, {1, 1}, {2, 1}}, 'G', 1}, 0},
      {"x1 + x2 = 1", "BBBB", {{{0, 1}, {1, 1}}, 'E', 1}, 1},
      {"x1 + x2 <= 1", "BBBB", {{{0, 1}, {1, 1}}, 'L', 1}, 2},
      {"x1 - x2 <= 0", "BBBB", {{{0, 1}, {1, -1}}, 'L', 0}, 5},
      {"x1 - x2 >= 0", "BBBB", {{{0, 1}, {1, -1}}, 'G', 0}, 3},
      {"x1 + x2 + x3 <= 2", "BBBB", {{{0, 1}, {1, 1}, {2, 1}}, 'L', 2}, 6},
      {"x1 + x2 + x3 >= 2", "BBBB", {{{0, 1}, {1, 1}, {2, 1}}, 'G', 2}, 8},
      {"x1 + x2 + x3 + x4 <= 2", "BBBB", {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 'L', 2}, 9},
      {"x1 + x2 + x3 + x4 = 2", "BBBB", {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 'E', 2}, 10},
      {"2x1 + 3x2 <= 4", "BBBB", {{{0, 2}, {1, 3}}, 'L', 4}, 11},
      {"2x1 + 3x2 = 3", "BBBB", {{{0, 2}, {1, 3}}, 'E', 3}, 12},
      {"x1 - 10y <= 0, x1 continuous", "CBBB", {{{0, 1}, {1, -10}}, 'L', 0}, 13},
      {"x1 - 10y = 0, x1 continuous", "CBBB", {{{0, 1}, {1, -10}}, 'E', 0}, 14},
      {"two continuous", "CCBB", {{{0, 1}, {1, 1}}, 'L', 4}, 15},
  };
  for (const ClassCase& k : cases) {
    MipEnv e;
    Model m(e, {0, 0, 0, 0}, k.ctype, {k.row}, 0, 1);
    ASSERT_EQ(row_classes_compute(e.env, m.lp, m.ctx), 0) << k.what;
    EXPECT_EQ(m.slot<int32_t>(row_classes_slot)[0], k.want) << k.what;
    const int32_t* counts = m.slot<int32_t>(row_class_counts_slot);
    EXPECT_EQ(counts[k.want], 1) << k.what;
    EXPECT_EQ(m.ctx->row_class_stat_a, k.row.sense == 'E' ? 1 : 0);
    EXPECT_EQ(m.ctx->row_class_stat_b, k.want <= 10 ? 1 : 0);
    EXPECT_EQ(m.ctx->row_class_stat_c, k.want >= 13 ? 1 : 0);
  }
  MipEnv e;
  Model m(e, {0}, "B", {{{{0, 1}}, 'L', 1}});
  ASSERT_EQ(row_classes_compute(e.env, m.lp, m.ctx), 0);
  row_classes_clear(e.env, m.ctx);
  EXPECT_EQ(m.slot<int32_t>(row_classes_slot), nullptr);
  EXPECT_EQ(m.slot<int32_t>(row_class_counts_slot), nullptr);
}

TEST(RowClasses, CountsSlackTypesAndMarks) {
  MipEnv e;
  Model m(e, {0, 0, 0, 0}, "IIBB",
          {{{{0, 2}, {1, 2}}, 'L', 3},      // integral slack, integer columns
           {{{2, 1}, {3, 1}}, 'L', 1},      // binary packing: slack binary
           {{{0, 1}, {1, 1}}, 'G', 2.5},    // fractional right-hand side
           {{{0, 1}, {2, 1}}, 'E', 1},      // equality: no slack
           {{{0, 0.5}, {1, 1}}, 'L', 4}});  // fractional coefficient
  ASSERT_EQ(search_context_prepare(e.env, m.lp, m.ctx), 0);
  mip_count_int_bin(e.env, m.lp, m.ctx);
  EXPECT_EQ(m.ctx->binary_count, 2);
  EXPECT_EQ(m.ctx->general_int_count, 2);
  slack_types_compute(m.lp, m.ctx, nullptr);
  const char* types = m.slot<char>(var_types_slot);
  const double* ub = m.ctx->global_ub;
  EXPECT_EQ(types[4], 'I');
  EXPECT_EQ(ub[4], floor(3 + 1e-6));
  EXPECT_EQ(types[5], 'B');
  EXPECT_EQ(ub[5], 1);
  EXPECT_EQ(types[6], 'C');
  EXPECT_EQ(ub[6], 20 - 2.5);
  EXPECT_EQ(types[7], 'C');
  EXPECT_EQ(ub[7], 0);
  EXPECT_EQ(types[8], 'C');
  EXPECT_EQ(ub[8], 4);
  ASSERT_EQ(row_marks_init(e.env, m.lp, m.ctx), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m.ctx->row_marks[i], 2880);
}

}  // namespace

namespace {

TEST(RowClasses, RangedRowSlackIsContinuous) {
  // Integral data that would give an integer slack to an inequality.
  MipEnv e;
  Model m(e, {0, 0}, "II", {{{{0, 2}, {1, 2}}, 'R', 2}});
  const int row = 0;
  const double range = 4;
  ASSERT_EQ(VRNchgrngval(e.handle, m.lp, 1, &row, &range), 0);
  m.reattach();
  ASSERT_EQ(row_view_build(e.env, m.lp, m.ctx), 0);
  auto* types = static_cast<char*>(mem_malloc(e.env->allocator, 3));
  memcpy(types, "IIC", 3);
  search_slot_replace_array(e.env, m.ctx, var_types_slot, types, 3);
  m.ctx->global_lb = static_cast<double*>(mem_calloc(e.env->allocator, 3, sizeof(double)));
  m.ctx->global_ub = static_cast<double*>(mem_malloc(e.env->allocator, 3 * sizeof(double)));
  m.ctx->global_ub[0] = m.ctx->global_ub[1] = 10;
  m.ctx->global_ub[2] = 1e75;
  slack_types_compute(m.lp, m.ctx, nullptr);
  EXPECT_EQ(types[2], 'C');
  EXPECT_EQ(m.ctx->global_ub[2], 4);
}

}  // namespace
