// The basis change against the dense oracle: random small LPs from a slack
// basis, driven by the ratio tests on both sides, with x_B, the reduced
// costs (and on the primal side the duals) compared after every pivot and
// flip with a fresh recomputation for the new header; and the edge cases of
// the basis change.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "dense_oracle.h"
#include "factor/factor.h"
#include "problem/lp_solget.h"
#include "simplex/ratio_ws.h"
#include "simplex/spx_basis.h"
#include "simplex/spx_dispatch.h"
#include "simplex/spx_phase.h"
#include "spx_test_env.h"

namespace {

// ---- random LPs against the oracle ----

struct RandomLp {
  Model model;
  std::vector<int> eq_rows;  // rows that get an artificial
};

RandomLp random_lp(std::mt19937& gen) {
  std::uniform_int_distribution<int> urows(3, 12);
  const int m = urows(gen);
  const int n = m + static_cast<int>(gen() % (m + 1));
  std::uniform_real_distribution<double> uv(-3.0, 3.0), ub(0.5, 4.0);
  RandomLp r;
  Model& md = r.model;
  md.objsen = gen() % 2 ? 1 : -1;
  md.rng.assign(m, 0.0);
  const char senses[] = "LGER";
  for (int i = 0; i < m; ++i) {
    md.sense += senses[gen() % 4];
    md.rhs.push_back(uv(gen));
    if (md.sense[i] == 'R') md.rng[i] = ub(gen);
    if (md.sense[i] == 'E') r.eq_rows.push_back(i);
  }
  for (int j = 0; j < n; ++j) {
    std::vector<double> col(m, 0.0);
    for (int i = 0; i < m; ++i) {
      if (gen() % 5 < 2) col[i] = uv(gen);
    }
    col[gen() % m] = 1.0 + ub(gen);
    md.cols.push_back(col);
    md.obj.push_back(uv(gen));
    const int kind = gen() % 6;
    const double lo = -ub(gen);
    if (kind <= 2) {  // boxed
      md.lb.push_back(lo);
      md.ub.push_back(lo + ub(gen));
    } else if (kind == 3) {  // free
      md.lb.push_back(-1e30);
      md.ub.push_back(1e30);
    } else if (kind == 4) {  // fixed
      md.lb.push_back(lo);
      md.ub.push_back(lo);
    } else {  // lower only
      md.lb.push_back(lo);
      md.ub.push_back(1e30);
    }
  }
  return r;
}

// A refactorising stand-in for the factor update: exact for the new header
// and reported as an update, so that the basis change updates its values.
int refactor_update(vrnenv* env, vrnlp* lp, int32_t, int32_t, int32_t, double) {
  double thr = 0.01;
  const int rc = factor_lu(env, lp, &thr, 0, nullptr, 1e-11);
  return rc == 9002 ? 0 : rc;
}
int32_t one_update(const vrnfactor*) { return 1; }
int32_t no_update(const vrnfactor*) { return 0; }

// The primal engine's recomputation after a refactorisation: pi from the
// basic costs, then every reduced cost.
void recompute_primal_dj(vrnlp* lp, double* dj, double*, detclock* ticks) {
  ASSERT_EQ(spx_btran(lp, lp->sol->pi, lp->sol->cb, ticks), 0);
  lp->primal->refresh_mark = 2100000000;  // the slacks too
  spx_primal_compute_dj(lp, dj, 0, ticks);
  for (int i = 0; i < lp->data->rows; ++i) dj[lp->sol->head[i]] = 1e37;
}

using RowEntriesSpxChange = std::vector<std::vector<std::pair<int, double>>>;

// What the row-wise copy must hold: per row, the entries of the nonbasic
// variables below the slack end (at the upper bound negated), sorted.
RowEntriesSpxChange expected_rows(const vrnlp* lp) {
  const vrnlpdata* d = lp->data;
  RowEntriesSpxChange rows(d->rows);
  for (int j = 0; j < d->slack_end; ++j) {
    const int st = lp->sol->stat[j];
    if (st == 1) continue;
    vrnworkcol col;
    lp_get_work_column(lp, j, &col);
    for (int e = 0; e < col.count; ++e) {
      rows[col.rows[e]].push_back({j, st == 2 ? -col.values[e] : col.values[e]});
    }
  }
  for (auto& r : rows) std::sort(r.begin(), r.end());
  return rows;
}

RowEntriesSpxChange copy_rows_spx_change(const vrnrowmat* rm) {
  RowEntriesSpxChange rows(rm->rows);
  for (int i = 0; i < rm->rows; ++i) {
    for (int64_t k = rm->start[i]; k < rm->end[i]; ++k)
      rows[i].push_back({rm->index[k], rm->value[k]});
    std::sort(rows[i].begin(), rows[i].end());
  }
  return rows;
}

struct ChangeHarness {
  SpxEnv e;
  VRNLP lp = nullptr;
  RandomLp r;
  oracle::Working w;
  vrnsvec rho{};
  vrnidxvec row{};
  vrnratiotest* ws = nullptr;
  bool dual;
  vrnspxfactorops table{};
  const vrnspxfactorops* before = nullptr;
  vrnpricingtables pricing{};
  const vrnpricingtables* pricing_before = nullptr;

  // How the factor follows a pivot: the factor's own update, a stand-in
  // that refactorises and reports an update (the values are then updated),
  // or one that refactorises and says so (the values are then recomputed).
  enum Update { kReal, kRefactorAsUpdate, kRefactor };
  Update mode;

  ChangeHarness(int seed, bool dual_side, Update how = kRefactorAsUpdate)
      : dual(dual_side), mode(how) {
    std::mt19937 gen(seed);
    r = random_lp(gen);
    lp = r.model.load(e);
    vrnlpdata* d = lp->data;
    EXPECT_EQ(lp_work_init(e.env, lp, d->slack_end, 0.01), 0);
    std::vector<int> art;
    for (int i : r.eq_rows) art.push_back(spx_add_artificial(lp, i));
    w = oracle::working_of(lp, r.eq_rows);
    const int m = d->rows;
    std::vector<int> head(m), stat(d->nvars, 0);
    for (int i = 0; i < m; ++i) head[i] = lp_row_logical_column(lp, i, default_tick_counter());
    int free_cols = 0;
    for (int j = 0; j < d->cols; ++j) {
      if (d->lb[j] <= -1e20 && d->ub[j] >= 1e20) {
        stat[j] = 3;
        ++free_cols;
      }
    }
    for (int i = 0; i < m; ++i) stat[head[i]] = 1;
    give_basis(e, lp, dual ? VRN_SOL_DUAL : VRN_SOL_PRIMAL, head, stat);
    lp->status = 0;  // iterating: no status yet
    lp->work->free_cols = free_cols;
    EXPECT_EQ(spx_build_bhead_posmap(e.env, lp), 0);
    double thr = 0.01;
    EXPECT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
    vrndualstate* ds = give_dual_state(e, lp);
    vrnprimalstate* ps = give_primal_state(e, lp);
    ps->pricing = 1;
    perturb_rec_set_shifting(&ds->perturb, 0);
    perturb_rec_set_shifting(&ps->perturb, 0);
    const int nv = d->nvars;
    EXPECT_EQ(svec_alloc(e.env, &rho, m), 0);
    EXPECT_EQ(idxvec_alloc(e.env, &row, nv), 0);
    int st = 0;
    ws = ratio_ws_create(e.env, nv, &st);
    EXPECT_EQ(dual ? ratio_ws_init_dual(e.env, ws, lp) : ratio_ws_init_primal(e.env, ws, lp), 0);
    ws->forced = 1;
    // The copy in force solves as built, and updates by refactorising.
    const int copy = spx_factor_copy(lp->factor);
    table = {factor_ftran,
             factor_ftran_sparse,
             factor_ftran_spike,
             factor_btran,
             factor_btran_sparse,
             factor_btran_unit,
             refactor_update,
             mode == kRefactor ? no_update : one_update,
             nullptr};
    before = spx_factor_ops_install(copy, mode == kReal ? nullptr : &table);
    // A primal engine that keeps reduced costs (its updates are the basis
    // change's own).
    pricing.primal[VRN_PRICE_DEVEX].exists = [](const vrnlp*) { return 1; };
    pricing.primal[VRN_PRICE_DEVEX].compute_dj = recompute_primal_dj;
    pricing_before = spx_pricing_install(&pricing);
    refresh_from_oracle();
    spx_dual_reset_ratio_keys(lp, default_tick_counter());
    EXPECT_EQ(rowmat_build(e.env, lp), 0);
  }
  ~ChangeHarness() {
    spx_factor_ops_install(spx_factor_copy(lp->factor), before);
    spx_pricing_install(pricing_before);
    ratio_ws_free(e.env, &ws);
    svec_free(e.env, &rho);
    idxvec_free(e.env, &row);
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
  std::vector<int> header() const {
    return std::vector<int>(lp->sol->head, lp->sol->head + lp->data->rows);
  }
  oracle::Vec nonbasic_values() const {
    const vrnspxsoln* s = lp->sol;
    oracle::Vec v(w.col.size(), 0.0L);
    for (size_t j = 0; j < v.size(); ++j) {
      if (s->stat[j] == 0) v[j] = w.lower[j];
      if (s->stat[j] == 2) v[j] = w.upper[j];
    }
    return v;
  }
  oracle::Vec costs() const {
    oracle::Vec c = w.cost;
    for (auto& x : c) x *= lp->data->objsen;
    return c;
  }
  oracle::BasisValues truth() const {
    return oracle::basis_values(w, header(), nonbasic_values(), costs());
  }
  // The start: values, duals and reduced costs of the slack basis; the
  // per-position bounds and costs.
  void refresh_from_oracle() {
    const oracle::BasisValues t = truth();
    ASSERT_FALSE(t.singular);
    vrnspxsoln* s = lp->sol;
    for (int i = 0; i < lp->data->rows; ++i) {
      const int j = s->head[i];
      s->xb[i] = static_cast<double>(t.xb[i]);
      s->pi[i] = static_cast<double>(t.pi[i]);
      s->lbb[i] = static_cast<double>(w.lower[j]);
      s->ubb[i] = static_cast<double>(w.upper[j]);
      s->cb[i] = static_cast<double>(costs()[j]);
    }
    for (size_t j = 0; j < w.col.size(); ++j) {
      const double dj = static_cast<double>(t.d[j]);
      s->dj[j] = s->stat[j] == 1 ? 1e37 : s->stat[j] == 2 ? -dj : dj;
    }
  }
  // rho = e_r B^-1 and the normalised pivot row alpha_j = -+rho a_j over
  // the nonbasic variables (the row-wise copy's sign).
  void pivot_row_of(int r) {
    ASSERT_EQ(spx_btran_unit(lp, &rho, r, default_tick_counter()), 0);
    idxvec_clear(&row, default_tick_counter());
    oracle::Vec dense(w.m, 0.0L);
    for (int k = 0; k < rho.length; ++k) dense[rho.indices[k]] = rho.values[k];
    const vrnspxsoln* s = lp->sol;
    // Artificials that left the basis are never priced again: the row-wise
    // copy and the reduced costs leave them out.
    for (int j = 0; j < lp->data->slack_end; ++j) {
      if (s->stat[j] == 1) continue;
      long double a = 0;
      for (int i = 0; i < w.m; ++i) a += dense[i] * w.col[j][i];
      if (fabsl(a) < 1e-12L) continue;
      idxvec_push(&row, static_cast<int>(j), static_cast<double>(s->stat[j] == 2 ? a : -a));
    }
  }
  void expect_matches_oracle(const char* what) {
    // Values updated through the factor's own update file drift a little
    // further from a fresh solve than those of an exact refactorisation.
    const long double tol = mode == kReal ? 1e-7L : 1e-9L;
    const oracle::BasisValues t = truth();
    ASSERT_FALSE(t.singular) << what;
    const vrnspxsoln* s = lp->sol;
    const vrnlpdata* d = lp->data;
    for (int i = 0; i < d->rows; ++i) {
      EXPECT_NEAR(s->xb[i], static_cast<double>(t.xb[i]), tol * (1 + fabsl(t.xb[i])))
          << what << " x_B at " << i;
      EXPECT_EQ(s->posmap[s->head[i]], i) << what;
      EXPECT_EQ(s->stat[s->head[i]], 1) << what;
    }
    int basic = 0;
    for (size_t j = 0; j < w.col.size(); ++j) {
      if (s->stat[j] == 1) {
        ++basic;
        continue;
      }
      EXPECT_EQ(s->posmap[j], -1) << what;
      if (static_cast<int>(j) >= d->slack_end) continue;
      const long double dj = s->stat[j] == 2 ? -t.d[j] : t.d[j];
      EXPECT_NEAR(s->dj[j], static_cast<double>(dj), tol * (1 + fabsl(dj)))
          << what << " d of " << j;
    }
    EXPECT_EQ(basic, d->rows) << what;
    EXPECT_EQ(copy_rows_spx_change(lp->rowmat), expected_rows(lp)) << what << ": the row-wise copy";
    if (!dual) {
      for (int i = 0; i < d->rows; ++i) {
        EXPECT_NEAR(s->pi[i], static_cast<double>(t.pi[i]), tol * (1 + fabsl(t.pi[i])))
            << what << " pi at " << i;
      }
    }
  }

  // One dual iteration: a leaving row (the most infeasible, else any with
  // a pivot row), the long-step ratio test, the basis change. False when no
  // row gives a pivot.
  bool dual_iteration(int* flips_done) {
    vrnspxsoln* s = lp->sol;
    const int m = lp->data->rows;
    for (int attempt = 0; attempt < m; ++attempt) {
      int r = -1;
      double worst = 1e-9;
      for (int i = 0; i < m; ++i) {
        const double v = fmax(s->lbb[i] - s->xb[i], s->xb[i] - s->ubb[i]);
        if (v > worst) {
          worst = v;
          r = i;
        }
      }
      if (r < 0 || attempt > 0) r = (attempt * 7 + static_cast<int>(s->counters[3])) % m;
      const bool below = s->xb[r] < s->lbb[r];
      const int dir = below || s->ubb[r] >= 1e20 ? 'I' : 'D';
      // The test's own pivot row against the one the ratio test forms from
      // rho and the row-wise copy.
      pivot_row_of(r);
      std::vector<double> mine(row.dimension, 0.0);
      for (int k = 0; k < row.count; ++k) mine[row.indices[k]] = row.values[row.indices[k]];
      idxvec_clear(&row, default_tick_counter());
      const double slope = fmax(fabs(s->xb[r] - (dir == 'I' ? s->lbb[r] : s->ubb[r])), 1e-3);
      const int st = dual_ratio_test(e.env, ws, lp, dir, &rho, &row, 1e75, slope, nullptr);
      for (int j = 0; j < row.dimension; ++j) {
        EXPECT_NEAR(row.values[j], mine[j], 1e-9 * (1 + fabs(mine[j]))) << "pivot row at " << j;
      }
      if (st != 0 || ws->result_index < 0) continue;
      vrnsvec* flips = &lp->dual->flips;
      flips->length = ratio_ws_copy_flips(ws, flips->indices);
      *flips_done += flips->length;
      double obj = ws->obj_change;
      const int leave_status = dir == 'I' ? (s->lbb[r] > -1e20 ? 0 : 3) : 2;
      EXPECT_EQ(spx_change_basis(e.env, lp, r, leave_status, ws->result_index, flips, &obj, nullptr,
                                 &rho, &row),
                0);
      return true;
    }
    return false;
  }

  // One primal iteration: an entering variable with a nonzero reduced cost
  // (most negative first), its column, the primal ratio test, the change.
  bool primal_iteration(int* flips_done) {
    vrnspxsoln* s = lp->sol;
    vrnlpdata* d = lp->data;
    for (int attempt = 0; attempt < 8; ++attempt) {
      int q = -1;
      double best = 1e-9;
      for (int j = 0; j < d->slack_end; ++j) {
        if (s->stat[j] == 1) continue;
        const double key = s->stat[j] == 3 ? -fabs(s->dj[j]) : s->dj[j];
        if (-key > best && (attempt == 0 || (j + attempt) % 3 == 0)) {
          best = -key;
          q = j;
        }
      }
      if (q < 0) return false;
      const double dq = s->stat[q] == 2 ? -s->dj[q] : s->dj[q];
      const int dir = s->stat[q] == 2 || (s->stat[q] == 3 && dq > 0) ? 'D' : 'I';
      vrnidxvec* col = &lp->work->enter_col;
      if (col->values == nullptr) EXPECT_EQ(idxvec_alloc(e.env, col, d->rows), 0);
      vrnworkcol wc;
      lp_get_work_column(lp, q, &wc);
      vrnsvec in{wc.count, const_cast<int32_t*>(wc.rows), const_cast<double*>(wc.values)};
      EXPECT_EQ(spx_ftran_spike(lp, col, &in, default_tick_counter()), 0);
      const double range =
          q < d->icols && d->lb[q] > -1e20 && d->ub[q] < 1e20 ? d->ub[q] - d->lb[q] : 1e75;
      const double slope = dir == 'I' ? dq : -dq;
      const int st = primal_ratio_test(e.env, ws, lp, dir, col, q, slope, range);
      if (st != 0) continue;
      const int r = ws->result_index;
      double obj = ws->obj_change;
      if (r < 0) {
        ++*flips_done;
        EXPECT_EQ(spx_change_basis(e.env, lp, -1, ws->leave_status, q, nullptr, &obj, col, nullptr,
                                   nullptr),
                  0);
        return true;
      }
      pivot_row_of(r);
      EXPECT_EQ(spx_change_basis(e.env, lp, r, ws->leave_status, q, nullptr, &obj, col, &rho, &row),
                0);
      return true;
    }
    return false;
  }
};

// Modes by seed: the refactorising stand-in that reports an update (the
// values are updated), the one that reports a refactorisation (recomputed),
// and the factor's own Forrest-Tomlin update, which refactorises through the
// simplex when it refuses.
class BasisChangeOracle : public ::testing::TestWithParam<std::tuple<ChangeHarness::Update, int>> {
};

TEST_P(BasisChangeOracle, ValuesAndReducedCostsFollowEveryPivotAndFlip) {
  const auto [mode, seed] = GetParam();
  ChangeHarness h(seed, seed % 2 == 0, mode);
  h.expect_matches_oracle("start");
  int flips = 0, steps = 0;
  for (int it = 0; it < 12; ++it) {
    const bool moved = h.dual ? h.dual_iteration(&flips) : h.primal_iteration(&flips);
    if (!moved) break;
    ++steps;
    h.expect_matches_oracle(h.dual ? "after a dual pivot" : "after a primal step");
    if (HasFailure()) break;
  }
  EXPECT_GT(steps, 0);
  EXPECT_EQ(h.lp->sol->counters[VRN_SOLCNT_SIMPLEX], steps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BasisChangeOracle,
                         ::testing::Combine(::testing::Values(ChangeHarness::kRefactorAsUpdate,
                                                              ChangeHarness::kRefactor,
                                                              ChangeHarness::kReal),
                                            ::testing::Range(1, 31)));

// One 'L' row, x0 on [0, 1] and x1 on [0, 2] at their lower bounds, the
// slack basic at value v; the factor's update is a double that changes
// nothing and reports an update.
struct SmallChange {
  SpxEnv e;
  VRNLP lp = nullptr;
  vrnspxfactorops table{};
  const vrnspxfactorops* before = nullptr;
  vrnidxvec col{};
  explicit SmallChange(int kind, double v) {
    Model m;
    m.obj = {1, 1};
    m.rhs = {4};
    m.sense = "L";
    m.cols = {{1}, {2}};
    m.lb = {0, 0};
    m.ub = {1, 2};
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    give_basis(e, lp, kind, {2}, {0, 0, 1});
    EXPECT_EQ(spx_build_bhead_posmap(e.env, lp), 0);
    double thr = 0.01;
    EXPECT_EQ(factor_lu(e.env, lp, &thr, 0, nullptr, 1e-11), 0);
    vrnspxsoln* s = lp->sol;
    s->xb[0] = v;
    s->lbb[0] = 0;
    s->ubb[0] = 1e20;
    s->dj[0] = 1e-9;
    s->dj[1] = 1;
    give_dual_state(e, lp);
    give_primal_state(e, lp);
    table = {factor_ftran,
             factor_ftran_sparse,
             factor_ftran_spike,
             factor_btran,
             factor_btran_sparse,
             factor_btran_unit,
             [](vrnenv*, vrnlp*, int32_t, int32_t, int32_t, double) { return 0; },
             [](const vrnfactor*) { return int32_t{1}; },
             nullptr};
    before = spx_factor_ops_install(spx_factor_copy(lp->factor), &table);
    EXPECT_EQ(idxvec_alloc(e.env, &col, 1), 0);
  }
  ~SmallChange() {
    spx_factor_ops_install(spx_factor_copy(lp->factor), before);
    idxvec_free(e.env, &col);
    EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
  }
};

TEST(BasisChange, AZeroPivotIsUsedAs1e13) {
  SmallChange c(VRN_SOL_PRIMAL, 2.0);
  idxvec_push(&c.col, 0, 0.0);
  double obj = 0;
  ASSERT_EQ(spx_change_basis(c.e.env, c.lp, 0, 0, 0, nullptr, &obj, &c.col, nullptr, nullptr), 0);
  EXPECT_EQ(c.col.values[0], 1e-13);
  EXPECT_EQ(c.lp->sol->head[0], 0);
  EXPECT_EQ(c.lp->sol->xb[0], 0.0 - (0.0 - 2.0) / 1e-13) << "finite: x_q - theta_p";
  EXPECT_EQ(c.lp->sol->stat[2], 0);
}

TEST(BasisChange, DegeneratePivotsAreCounted) {
  for (int kind : {VRN_SOL_PRIMAL, VRN_SOL_DUAL}) {
    for (double v : {0.0, 2.0}) {
      SmallChange c(kind, v);
      if (kind == VRN_SOL_DUAL) c.lp->sol->dj[0] = v == 0.0 ? 1e-9 : 0.5;
      idxvec_push(&c.col, 0, 1.0);
      double obj = 0;
      ASSERT_EQ(spx_change_basis(c.e.env, c.lp, 0, 0, 0, nullptr, &obj, &c.col, nullptr, nullptr),
                0);
      EXPECT_EQ(c.lp->sol->counters[VRN_SOLCNT_SIMPLEX], 1);
      EXPECT_EQ(c.lp->sol->counters[VRN_SOLCNT_DEGENERATE], v == 0.0 ? 1 : 0) << kind << " " << v;
    }
  }
}

TEST(BasisChange, AnObjectiveChangeOfTheWrongSignIsRecomputed) {
  for (double change : {5.0, -1.0}) {
    SmallChange c(VRN_SOL_DUAL, 2.0);
    c.lp->sol->objective = 10.0;
    idxvec_push(&c.col, 0, 1.0);
    double obj = change;
    ASSERT_EQ(spx_change_basis(c.e.env, c.lp, 0, 0, 0, nullptr, &obj, &c.col, nullptr, nullptr), 0);
    const double got = c.lp->sol->objective;
    if (change > 0) {
      EXPECT_EQ(got, 15.0);
    } else {
      const double fresh = spx_dual_infeas_sum(c.lp, 1, c.lp->dual->phase, default_tick_counter());
      EXPECT_TRUE(got == fresh || (isnan(got) && isnan(fresh)));
    }
  }
}

TEST(BasisChange, ABoundFlipMovesTheBasicValues) {
  SmallChange c(VRN_SOL_PRIMAL, 2.0);
  idxvec_push(&c.col, 0, 2.0);  // B^-1 a_1 with the slack basis
  double obj = 0;
  ASSERT_EQ(spx_change_basis(c.e.env, c.lp, -1, 2, 1, nullptr, &obj, &c.col, nullptr, nullptr), 0);
  EXPECT_EQ(c.lp->sol->stat[1], 2);
  EXPECT_EQ(c.lp->sol->xb[0], 2.0 - 2.0 * 2.0) << "x1 moved from 0 to 2";
  EXPECT_EQ(c.lp->sol->head[0], 2);
}

}  // namespace
