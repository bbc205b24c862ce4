// Dynamic rows against the dense oracle of the whole problem: after every
// hide and restore the basic values (visible positions from the factor,
// hidden logicals from their rows) equal B^-1 (b - N x_N) of the full
// model, and a factor marked valid solves the reduced problem. The start
// rule, the binding-group floor, the restore order and the phase
// fall-back as tables.
#include <gtest/gtest.h>

#include <math.h>

#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp_solget.h"
#include "random_lp.h"
#include "simplex/dual_price.h"
#include "simplex/dynrows.h"
#include "simplex/hidden_rows.h"
#include "simplex/rowmat.h"
#include "simplex/spx_phase.h"

namespace {

// The working matrix of a model given in the test's own terms ('L' and 'G'
// rows only): the oracle of the full problem, whatever the problem data
// shows while rows are hidden.
oracle::Working full_working(const Model& md) {
  oracle::Working w;
  w.m = static_cast<int>(md.rhs.size());
  w.n_struct = static_cast<int>(md.cols.size());
  w.rhs.assign(md.rhs.begin(), md.rhs.end());
  for (size_t j = 0; j < md.cols.size(); ++j) {
    w.col.emplace_back(md.cols[j].begin(), md.cols[j].end());
    w.row_of.push_back(-1);
    w.cost.push_back(md.obj[j]);
    w.lower.push_back(md.lb[j]);
    w.upper.push_back(md.ub[j]);
  }
  w.nr = static_cast<int>(w.col.size());
  for (int i = 0; i < w.m; ++i) {
    oracle::Vec c(w.m, 0.0L);
    c[i] = md.sense[i] == 'L' ? 1.0L : -1.0L;
    w.col.push_back(c);
    w.row_of.push_back(i);
    w.cost.push_back(0.0L);
    w.lower.push_back(0.0L);
    w.upper.push_back(1e20L);
  }
  w.ns = static_cast<int>(w.col.size());
  return w;
}

struct FixtureDynrows {
  SpxEnv e;
  RandomLp gen;
  VRNLP lp = nullptr;
  // m rows, n columns; the slack basis with `structurals` columns swapped in.
  FixtureDynrows(uint32_t seed, int m, int n, int structurals) : gen(seed) {
    lp = gen.make(m, n, 8.0 / m, "LG").load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    lp->work->repair_limit = 10;
    const int icols = lp->data->icols;
    std::vector<int> head(m);
    for (int i = 0; i < m; ++i) head[i] = icols + i;
    const oracle::Working w = full_working(gen.model);
    for (int j = 0, placed = 0; j < n && placed < structurals; ++j) {
      for (int i = 0; i < m; ++i) {
        if (head[i] < icols || gen.model.cols[j][i] == 0.0) continue;
        std::vector<int> trial = head;
        trial[i] = j;
        if (oracle::inverse(w, trial).empty()) continue;
        head = trial;
        ++placed;
        break;
      }
    }
    give_basis(e, lp, VRN_SOL_DUAL, head, RandomLp::statuses_of(lp, head));
    give_dual_state(e, lp);
    lp->dual->pricing = 2;
    EXPECT_EQ(spx_dual_recompute(e.env, lp), 0);
    lp->dual->phase = 2;  // the values below are phase 2's
    solve_xb();
    EXPECT_EQ(dual_price_setup(e.env, lp), 0);
  }
  ~FixtureDynrows() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  detclock* ticks() { return lp_ticks(e.env); }
  vrndynrows* rec() { return dynrows_of(lp); }

  void solve_xb() {
    spx_compute_xb_rhs(lp, lp->work->vec, ticks());
    factor_ftran(lp->factor, lp->sol->xb, lp->work->vec, ticks());
  }

  // Basic values of the full problem for the current header and statuses.
  oracle::Vec oracle_xb() const {
    const oracle::Working w = full_working(gen.model);
    oracle::Vec value(w.col.size(), 0.0L), cost(w.col.size(), 0.0L);
    for (size_t j = 0; j < w.col.size(); ++j) {
      const int st = lp->sol->stat[j];
      value[j] = st == 0 ? w.lower[j] : st == 2 ? w.upper[j] : 0.0L;
    }
    const oracle::BasisValues o = oracle::basis_values(
        w, std::vector<int>(lp->sol->head, lp->sol->head + w.m), value, cost);
    EXPECT_FALSE(o.singular);
    return o.xb;
  }

  // Visible positions from xb (refreshed through the factor first when it
  // says it is valid, else after a refactorisation), hidden logicals from
  // their rows; all against the full oracle.
  void expect_values(const char* what) {
    if (!lp_has_factor(lp)) ASSERT_EQ(spx_refactor_dual(e.env, lp), 0);
    solve_xb();
    std::vector<double> rows(lp->data->rows, -777.0);
    hidden_rows_logical_values(e.env, lp, rows.data());
    const oracle::Vec want = oracle_xb();
    const vrnlpdata* d = lp->data;
    for (int p = 0; p < d->rows; ++p) {
      const int j = lp->sol->head[p];
      const int row = j >= d->icols ? d->slack_row[j - d->icols] : -1;
      const double got = row >= 0 && lp_row_is_hidden(lp, row) ? rows[row] : lp->sol->xb[p];
      EXPECT_NEAR(got, want[p], 1e-9 * (1.0 + fabsl(want[p]))) << what << " position " << p;
      if (row >= 0) EXPECT_NEAR(rows[row], want[p], 1e-9 * (1.0 + fabsl(want[p]))) << what;
    }
  }
};

TEST(DynamicRows, HideAndRestoreKeepTheBasicValuesOfTheWholeProblem) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    FixtureDynrows f(seed, 300, 40, 12);
    ASSERT_EQ(dynrows_start(f.e.env, f.lp), 0);
    vrndynrows* r = f.rec();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->mode, kDynrowsActive);
    EXPECT_EQ(r->target, 128);
    EXPECT_EQ(r->visible, 300);
    EXPECT_EQ(f.lp->dual->pricing, 5) << "automatic dual pricing";
    f.expect_values("start");

    int32_t slack_rows = 0;
    for (int p = 0; p < 300; ++p) {
      const vrnspxsoln* s = f.lp->sol;
      const double gap = fmin(s->xb[p] - s->lbb[p], s->ubb[p] - s->xb[p]);
      if (s->head[p] >= f.lp->data->icols && gap >= f.lp->dual->tol_feas) ++slack_rows;
    }
    ASSERT_EQ(dynrows_hide_candidates(f.e.env, f.lp, nullptr), 0);
    // The non-binding rows go, down to the target when there are enough.
    EXPECT_EQ(r->hidden, slack_rows < 172 ? slack_rows : 172);
    EXPECT_EQ(r->visible + r->hidden, 300);
    EXPECT_FALSE(lp_has_factor(f.lp)) << "hiding leaves the factor to be rebuilt";
    f.expect_values("hidden");

    // Right-hand sides of hidden rows move so that some are violated; the
    // pricing's restore brings them back.
    vrnhiddenrows* h = f.lp->data->hidden;
    int moved = 0;
    for (int k = 0; k < h->count && moved < 9; k += 7, ++moved) {
      const int row = h->rows[k];
      const double shift = f.gen.model.sense[row] == 'L' ? -1e3 : 1e3;
      h->saved_rhs[row] += shift;
      f.gen.model.rhs[row] += shift;
    }
    f.expect_values("moved");
    int restored = 0;
    const int quota = std::max(r->quota, r->target - r->visible);
    ASSERT_EQ(dynrows_after_pricing(f.e.env, f.lp, &restored, 1), 0);
    EXPECT_EQ(restored, std::min(9, quota));
    EXPECT_EQ(r->visible + r->hidden, 300);
    f.expect_values("restored");

    ASSERT_EQ(dynrows_end(f.e.env, f.lp), 0);
    EXPECT_EQ(r->mode, kDynrowsIdle);
    EXPECT_FALSE(lp_has_hidden_rows(f.lp));
    EXPECT_EQ(f.lp->data->hidden->nesting, 0);
    // Every column holds its model entries again.
    const vrnlpdata* d = f.lp->data;
    for (int j = 0; j < d->cols; ++j) {
      std::vector<double> col(d->rows, 0.0);
      for (int64_t e = d->matbeg[j]; e < d->matbeg[j] + d->matcnt[j]; ++e) col[d->matind[e]] = d->matval[e];
      EXPECT_EQ(col, f.gen.model.cols[j]) << j;
    }
    f.expect_values("ended");
  }
}

TEST(DynamicRows, StartRule) {
  struct Case {
    int rows, cols, setting, advind;
    bool stored_basis, runs;
  } cases[] = {
      {255, 20, -1, 1, false, false}, {256, 127, -1, 1, false, true},
      {256, 128, -1, 1, false, false}, {256, 20, -1, 1, true, false},
      {256, 20, -1, 0, true, true},   {256, 20, 0, 1, false, false},
      {40, 30, 1, 1, false, true},
  };
  for (const Case& c : cases) {
    FixtureDynrows f(3, c.rows, c.cols, 0);
    ASSERT_EQ(param_set_int(f.e.env, VRN_PARAM_DYNAMICROWS, c.setting), 0);
    ASSERT_EQ(param_set_int(f.e.env, VRN_PARAM_ADVIND, c.advind), 0);
    if (c.stored_basis) {
      ASSERT_EQ(lp_start_alloc(f.e.env, f.lp), 0);
      f.lp->start->cstat = test_array<int32_t>(f.e, c.cols);
      f.lp->start->rstat = test_array<int32_t>(f.e, c.rows, 1);
    }
    ASSERT_EQ(dynrows_start(f.e.env, f.lp), 0);
    EXPECT_EQ(dynrows_mode(f.lp), c.runs ? kDynrowsActive : 0) << c.rows << " " << c.cols;
    if (c.runs) dynrows_end(f.e.env, f.lp);
  }
}

TEST(DynamicRows, BindingRowsKeepTheMinimumGroupVisible) {
  FixtureDynrows f(5, 300, 20, 0);
  ASSERT_EQ(dynrows_start(f.e.env, f.lp), 0);
  vrndynrows* r = f.rec();
  // Every logical binding: only the binding group could go, down to the
  // ceiling, but no fewer than the minimum group stays.
  vrnspxsoln* s = f.lp->sol;
  for (int p = 0; p < 300; ++p) s->xb[p] = s->lbb[p];
  r->ceiling = 290;
  r->min_group = 295;
  ASSERT_EQ(dynrows_hide_candidates(f.e.env, f.lp, nullptr), 0);
  EXPECT_EQ(r->hidden, 5);
  EXPECT_EQ(r->last_violated, 295);
  // Visible count at the target: nothing is hidden.
  r->target = r->visible;
  ASSERT_EQ(dynrows_hide_candidates(f.e.env, f.lp, nullptr), 0);
  EXPECT_EQ(r->hidden, 5);
  dynrows_end(f.e.env, f.lp);
}

TEST(DynamicRows, RowsWithoutVisibleEntriesComeBackLastAndAPhaseFallBackRestoresAll) {
  FixtureDynrows f(7, 300, 40, 0);
  ASSERT_EQ(dynrows_start(f.e.env, f.lp), 0);
  vrndynrows* r = f.rec();
  ASSERT_EQ(dynrows_hide_candidates(f.e.env, f.lp, nullptr), 0);
  ASSERT_EQ(spx_refactor_dual(f.e.env, f.lp), 0);
  f.solve_xb();
  std::vector<double> values(300, 0.0);
  hidden_rows_logical_values(f.e.env, f.lp, values.data());
  const int32_t* hidden = lp_get_hidden_rows(f.lp, nullptr);
  const int a = hidden[0], b = hidden[1];
  values[a] = values[b] = -5.0;  // both violated as far
  r->length[a] = 0;
  for (int i = 0; i < 300; ++i) r->score[i] = 0.0;
  int32_t restored = 0, found = 0;
  ASSERT_EQ(dynrows_restore_violated(f.e.env, f.lp, values.data(), 1, &restored, &found), 0);
  EXPECT_EQ(found, 2);
  EXPECT_EQ(restored, 1);
  EXPECT_FALSE(lp_row_is_hidden(f.lp, b));
  EXPECT_TRUE(lp_row_is_hidden(f.lp, a));

  f.lp->dual->phase = 2;
  ASSERT_EQ(dynrows_phase_change(f.e.env, f.lp), 0);
  EXPECT_EQ(r->phase_seen, 2);
  f.lp->dual->phase = 1;
  ASSERT_EQ(dynrows_phase_change(f.e.env, f.lp), 0);
  EXPECT_EQ(r->mode, kDynrowsFinished);
  EXPECT_EQ(r->hidden, 0);
  EXPECT_FALSE(lp_has_hidden_rows(f.lp));
  dynrows_end(f.e.env, f.lp);
}

TEST(HiddenSet, OutsideAPeriodOnlyBookkeepingAndAStoredStartSeesBasicLogicals) {
  FixtureDynrows f(2, 12, 6, 0);
  ASSERT_EQ(lp_start_alloc(f.e.env, f.lp), 0);
  f.lp->start->cstat = test_array<int32_t>(f.e, 6);
  f.lp->start->rstat = test_array<int32_t>(f.e, 12, 0);
  const int32_t rows[] = {5, 2, 5};
  ASSERT_EQ(lp_hide_rows(f.e.env, f.lp, 3, rows), 0);
  int32_t count = 0;
  const int32_t* list = lp_get_hidden_rows(f.lp, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(list[0], 5);
  EXPECT_EQ(list[1], 2);
  EXPECT_EQ(f.lp->start->rstat[2], 1);
  EXPECT_EQ(f.lp->start->rstat[5], 1);
  EXPECT_EQ(f.lp->dual, nullptr) << "derived data invalidated";
  // Hiding rows already hidden invalidates nothing.
  ASSERT_EQ(spx_init_dual_state(f.e.env, f.lp), 0);
  ASSERT_EQ(lp_hide_rows(f.e.env, f.lp, 2, rows), 0);
  EXPECT_NE(f.lp->dual, nullptr);
  ASSERT_EQ(lp_unhide_rows(f.e.env, f.lp, 1, rows, nullptr), 0);
  EXPECT_FALSE(lp_row_is_hidden(f.lp, 5));
  EXPECT_TRUE(lp_row_is_hidden(f.lp, 2));
  EXPECT_EQ(f.lp->dual, nullptr);
}

TEST(HiddenSet, HidingFoldsTheLogicalsCostIntoTheWorkingCosts) {
  for (double cost : {0.0, 2.0}) {
    FixtureDynrows f(4, 40, 10, 0);
    ASSERT_EQ(lp_hide_rows_begin(f.e.env, f.lp), 0);
    vrnlp* lp = f.lp;
    const vrnlpdata* d = lp->data;
    vrndualstate* ds = lp->dual;
    const int32_t p = 7, slack = lp->sol->head[p], row = d->slack_row[slack - d->icols];
    ds->cost[slack] = cost;
    lp->sol->cb[p] = d->objsen * cost;
    const std::vector<double> before(ds->cost, ds->cost + d->icols);
    ASSERT_EQ(lp_hide_rows_at_positions(f.e.env, lp, 1, &p), 0);
    EXPECT_TRUE(lp_row_is_hidden(lp, row));
    EXPECT_FALSE(lp_has_factor(lp));
    EXPECT_EQ(lp->sol->cb[p], 0.0);
    EXPECT_EQ(ds->cost[slack], 0.0);
    const double u = cost * d->slack_sign[slack - d->icols];
    for (int j = 0; j < d->icols; ++j) {
      EXPECT_DOUBLE_EQ(ds->cost[j], before[j] - u * f.gen.model.cols[j][row]) << cost;
    }
    lp_hide_rows_end(f.e.env, lp);
  }
}

TEST(HiddenSet, RestoringTheLastHiddenRowGivesBackTheOwnColumnsAndRefactors) {
  FixtureDynrows f(6, 40, 10, 0);
  vrnlp* lp = f.lp;
  ASSERT_EQ(lp_hide_rows_begin(f.e.env, lp), 0);
  const int32_t positions[] = {3, 11};
  ASSERT_EQ(lp_hide_rows_at_positions(f.e.env, lp, 2, positions), 0);
  ASSERT_EQ(spx_refactor_dual(f.e.env, lp), 0);
  f.solve_xb();
  std::vector<double> values(40, 0.0);
  hidden_rows_logical_values(f.e.env, lp, values.data());
  ASSERT_EQ(lp_unhide_rows_at_positions(f.e.env, lp, 1, positions, values.data()), 0);
  f.expect_values("one back");
  ASSERT_EQ(lp_unhide_rows_at_positions(f.e.env, lp, 1, positions + 1, values.data()), 0);
  EXPECT_TRUE(lp_has_factor(lp)) << "refactorised on the dual side";
  const vrnlpdata* d = lp->data;
  const int32_t* own = hidden_rows_own_counts(lp);
  for (int j = 0; j < d->icols; ++j) EXPECT_EQ(d->matcnt[j], own[j]);
  f.expect_values("all back");
  lp_hide_rows_end(f.e.env, lp);
}

}  // namespace
