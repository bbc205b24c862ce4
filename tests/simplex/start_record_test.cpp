// The start record saved from a basic or barrier solution, the stores of
// the current solution into it, start values installed as a solution, and
// superbasic values added to the solution record.
#include <gtest/gtest.h>

#include "spx_test_env.h"

namespace {

// Rows: 0 'R' (range column 6), 1 'E' (artificial 9 once added), 2 'G'
// (slack 7), 3 'L' (slack 8). Columns 0..5; column 4 is fixed at 2.
Model start_model() {
  Model m;
  m.obj = {1, 2, 3, 4, 5, 6};
  m.rhs = {4, 3, 1, 10};
  m.sense = "REGL";
  m.rng = {2, 0, 0, 0};
  m.cols = {{1, 1, 0, 0}, {0, 1, 1, 0}, {1, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}, {0, 1, 0, 2}};
  m.lb = {0, 0, 0, 0, 2, 0};
  m.ub = {5, 5, 5, 5, 2, 1e30};
  return m;
}

struct StartFixture {
  SpxEnv e;
  VRNLP lp = nullptr;
  int art = -1;
  StartFixture() {
    lp = start_model().load(e);
    EXPECT_EQ(lp->data->icols, 7);
    EXPECT_EQ(lp->data->slack_end, 9);
    art = spx_add_artificial(lp, 1);
    EXPECT_EQ(art, 9);
  }
  ~StartFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  // Header 5, slack of row 3, the artificial, then the given variable at
  // position 3; column 1 and the range column at the statuses given.
  void basis(int last, int range_status) {
    std::vector<int> stat = {0, 2, 0, 0, 0, 1, range_status, 0, 1, 1};
    stat[last] = 1;
    give_basis(e, lp, VRN_SOL_PRIMAL, {5, 8, 9, last}, stat);
    const double xb[] = {1.5, 2.5, 0.0, 0.75};
    for (int i = 0; i < 4; ++i) lp->sol->xb[i] = xb[i];
  }
};

struct RowStatusCase {
  int last;
  int range_status;
  int row0;
};

TEST(StartRecord, RangedAndEqualityRowsTakeTheirLogicalsStatus) {
  const RowStatusCase cases[] = {{6, 1, 1}, {0, 2, 2}, {0, 0, 0}};
  for (const RowStatusCase& c : cases) {
    StartFixture f;
    f.basis(c.last, c.range_status);
    ASSERT_EQ(spx_save_basis_as_start(f.e.env, f.lp, nullptr, 0), 0);
    const vrnstart* st = f.lp->start;
    EXPECT_EQ(st->rstat[0], c.row0) << c.last;
    EXPECT_EQ(st->rstat[1], 1) << "basic artificial";
    EXPECT_EQ(st->rstat[2], 0);
    EXPECT_EQ(st->rstat[3], 1);
    EXPECT_EQ(st->cstat[1], 2);
    EXPECT_EQ(st->cstat[5], 1);
    EXPECT_EQ(st->cprim, nullptr);
    EXPECT_EQ(st->cdual, nullptr);
    EXPECT_EQ(st->ndnorm, 0);
  }
}

TEST(StartRecord, ParameterWithValuesSavesThePrimalValues) {
  for (int p1085 : {0, 2}) {
    StartFixture f;
    f.basis(6, 1);
    f.e.env->params->p1085 = p1085;
    ASSERT_EQ(spx_save_solution_as_start(f.e.env, f.lp, nullptr), 0);
    const vrnstart* st = f.lp->start;
    if (p1085 != 2) {
      EXPECT_EQ(st->cprim, nullptr);
      continue;
    }
    ASSERT_NE(st->cprim, nullptr);
    const double cols[] = {0, 5, 0, 0, 2, 1.5};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(st->cprim[j], cols[j]) << j;
    const double rows[] = {0.75, 0.0, 0.0, 2.5};  // range column, artificial, slacks
    for (int i = 0; i < 4; ++i) EXPECT_EQ(st->rprim[i], rows[i]) << i;
  }
}

TEST(StartRecord, SuperbasicValuesComeAlongWithoutTheParameter) {
  StartFixture f;
  f.basis(6, 1);
  ASSERT_EQ(mapvec_set(f.e.env, &f.lp->sol->psb, 0, 3.25), 0);
  ASSERT_EQ(mapvec_set(f.e.env, &f.lp->sol->psb, 7, 0.5), 0);  // slack of row 2
  ASSERT_EQ(spx_save_basis_as_start(f.e.env, f.lp, nullptr, 0), 0);
  ASSERT_NE(f.lp->start->cprim, nullptr);
  EXPECT_EQ(f.lp->start->cprim[0], 3.25);
  EXPECT_EQ(f.lp->start->rprim[2], 0.5);
}

TEST(StartRecord, DualNormIdentifiersNameColumnsAndRows) {
  StartFixture f;
  f.basis(6, 1);
  const double norms[] = {1.5, 2.5, 3.5, 4.5};
  ASSERT_EQ(spx_save_basis_as_start(f.e.env, f.lp, norms, 0), 0);
  const vrnstart* st = f.lp->start;
  ASSERT_EQ(st->ndnorm, 4);
  const int ids[] = {5, -4, -2, -1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(st->dnorm_head[i], ids[i]) << i;
    EXPECT_EQ(st->dnorm[i], norms[i]) << i;
  }
  ASSERT_EQ(spx_save_unit_dual_norms_in_start(f.e.env, f.lp), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(st->dnorm[i], 1.0);
}

TEST(StartRecord, PrimalNormsFromThePrimalStatesWeights) {
  StartFixture f;
  f.basis(6, 1);
  vrnprimalstate* ps = give_primal_state(f.e, f.lp);
  price_weights_free(f.e.env, &ps->weights);
  ASSERT_EQ(spx_save_basis_as_start(f.e.env, f.lp, nullptr, 0), 0);
  EXPECT_EQ(f.lp->start->npnorm, 0) << "no weights held: unit norms, no count";
  EXPECT_EQ(f.lp->start->cpnorm[3], 1.0);
  ps->weights.weights = test_array<double>(f.e, 9);
  ps->weights.count = 9;
  for (int j = 0; j < 9; ++j) ps->weights.weights[j] = 10 + j;
  ASSERT_EQ(spx_save_basis_as_start(f.e.env, f.lp, nullptr, 0), 0);
  const vrnstart* st = f.lp->start;
  EXPECT_EQ(st->npnorm, 6);
  EXPECT_EQ(st->cpnorm[3], 13.0);
  const double rows[] = {16, 1, 17, 18};  // range column 6, none, slacks 7 and 8
  for (int i = 0; i < 4; ++i) EXPECT_EQ(st->rpnorm[i], rows[i]) << i;
}

TEST(StartRecord, StoresOfTheCurrentSolution) {
  StartFixture f;
  f.basis(6, 1);
  f.lp->sol->dj[0] = 0.5;
  f.lp->sol->dj[1] = 0.25;  // at upper: stored negated
  for (int i = 0; i < 4; ++i) f.lp->sol->pi[i] = i + 1.0;
  ASSERT_EQ(mapvec_set(f.e.env, &f.lp->sol->dsb, 0, 7.0), 0);  // column 5
  ASSERT_EQ(mapvec_set(f.e.env, &f.lp->sol->dsb, 1, 2.0), 0);  // slack of 'L' row 3
  ASSERT_EQ(spx_save_basis_as_start(f.e.env, f.lp, nullptr, 1), 0);
  vrnstart* st = f.lp->start;
  st->cdual = test_array<double>(f.e, f.lp->data->col_cap);
  st->rdual = test_array<double>(f.e, f.lp->data->row_cap);
  spx_store_duals_in_start(f.lp, default_tick_counter());
  EXPECT_EQ(st->cdual[0], 0.5);
  EXPECT_EQ(st->cdual[1], -0.25);
  EXPECT_EQ(st->cdual[5], 7.0);
  EXPECT_EQ(st->rdual[3], -2.0);
  EXPECT_EQ(st->rdual[0], 1.0);
  for (int j = 0; j < 6; ++j) st->cprim[j] = -1;
  spx_store_primal_in_start(f.lp, default_tick_counter());
  EXPECT_EQ(st->cprim[1], 5.0);
  EXPECT_EQ(st->cprim[5], 1.5);
  EXPECT_EQ(st->rprim[0], 0.75);
}

TEST(StartRecord, BarrierValuesAndTheirInstallation) {
  StartFixture f;
  ASSERT_EQ(lp_sol_alloc(f.e.env, f.lp, VRN_SOL_INTERIOR), 0);
  vrnspxsoln* s = f.lp->sol;
  const double x[] = {1, 2, 3, 4, 2.0000001, 6, 1.5};
  for (int j = 0; j < 7; ++j) s->x[j] = x[j];
  for (int i = 0; i < 4; ++i) {
    s->slack[i] = 10 + i;
    s->pi[i] = 20 + i;
  }
  for (int j = 0; j < 6; ++j) s->dj[j] = 30 + j;
  s->valid = 1;
  f.lp->status = 1;
  ASSERT_EQ(spx_save_solution_as_start(f.e.env, f.lp, nullptr), 0);
  const vrnstart* st = f.lp->start;
  EXPECT_EQ(st->cstat, nullptr);
  EXPECT_EQ(st->rprim[0], 1.5) << "the ranged row takes its range column's value";
  EXPECT_EQ(st->rprim[2], 12.0);
  EXPECT_EQ(st->cdual[3], 33.0);
  ASSERT_EQ(spx_install_start_values(f.e.env, f.lp), 0);
  s = f.lp->sol;
  EXPECT_EQ(s->kind, VRN_SOL_INTERIOR);
  EXPECT_EQ(s->x[4], 2.0) << "a fixed column snaps to its bound";
  EXPECT_EQ(s->x[6], 1.5);
  EXPECT_EQ(s->pi[1], 21.0);
  double obj = 0;
  const double xs[] = {1, 2, 3, 4, 2, 6};
  for (int j = 0; j < 6; ++j) obj += (j + 1) * xs[j];
  EXPECT_EQ(s->objective, obj);
  EXPECT_EQ(s->valid, 1);
}

TEST(StartRecord, InstallingWithoutACompleteStartDoesNothing) {
  StartFixture f;
  f.basis(6, 1);
  ASSERT_EQ(spx_save_basis_as_start(f.e.env, f.lp, nullptr, 1), 0);
  ASSERT_EQ(spx_install_start_values(f.e.env, f.lp), 0);
  EXPECT_EQ(f.lp->sol->kind, VRN_SOL_PRIMAL);
}

// Every allocation failing in turn: 1001 leaves no start record, a failing
// optional part (values, norms) is simply absent.
TEST(StartRecord, OutOfMemoryLeavesNoHalfBasis) {
  const double norms[] = {1, 2, 3, 4};
  for (int k = 1;; ++k) {
    StartFixture f;
    f.basis(6, 1);
    give_primal_state(f.e, f.lp);
    f.e.alloc.arm(k, false);
    const int rc = spx_save_basis_as_start(f.e.env, f.lp, norms, 1);
    const int64_t injected = f.e.alloc.injected;
    f.e.alloc.disarm();
    if (rc == 1001) {
      EXPECT_EQ(f.lp->start, nullptr) << k;
    } else {
      ASSERT_EQ(rc, 0) << k;
      const vrnstart* st = f.lp->start;
      EXPECT_NE(st->cstat, nullptr);
      EXPECT_EQ(st->cprim == nullptr, st->rprim == nullptr) << k;
      EXPECT_EQ(st->ndnorm == 0, st->dnorm == nullptr) << k;
      EXPECT_EQ(st->cpnorm == nullptr, st->rpnorm == nullptr) << k;
    }
    if (injected == 0) {
      EXPECT_EQ(f.lp->start->ndnorm, 4);
      break;
    }
  }
}

TEST(Superbasics, OutOfMemoryKeepsTheEntriesBefore) {
  for (int k = 1;; ++k) {
    StartFixture f;
    f.basis(6, 1);
    const int32_t idx[] = {0, 1, -3};
    const double val[] = {1.0, 2.0, 0.5};
    f.e.alloc.arm(k, false);
    const int rc = spx_add_superbasics(f.e.env, f.lp, 3, idx, val);
    const int64_t injected = f.e.alloc.injected;
    f.e.alloc.disarm();
    if (injected == 0) {
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(f.lp->sol->psb.length, 3);
      break;
    }
    EXPECT_EQ(rc, 1001) << k;
    EXPECT_LT(f.lp->sol->psb.length, 3) << k;
  }
}

TEST(Superbasics, AddingTwiceKeepsOneEntry) {
  StartFixture f;
  f.basis(6, 1);
  const int32_t idx[] = {1, 2100000000, 1, 6};
  const double val[] = {3.0, 9.0, 4.0, 1.0};
  ASSERT_EQ(spx_add_superbasics(f.e.env, f.lp, 4, idx, val), 0);
  const vrnmapvec* psb = &f.lp->sol->psb;
  EXPECT_EQ(psb->length, 1) << "a non-structural index is skipped";
  EXPECT_EQ(psb->values[mapvec_find(psb, 1)], 4.0);
  EXPECT_EQ(f.lp->sol->stat[1], 3);
  EXPECT_EQ(f.lp->status, 0);
}

// Column 1 sits at its upper bound, so the row-wise copy holds it negated;
// as a superbasic it is held with the matrix's signs, however often added.
TEST(Superbasics, AColumnAtItsUpperBoundGetsItsSignsBackOnce) {
  StartFixture f;
  ASSERT_EQ(lp_work_init(f.e.env, f.lp, f.lp->data->slack_end, 0.01), 0);
  f.basis(6, 1);
  ASSERT_EQ(rowmat_build(f.e.env, f.lp), 0);
  auto entries_of_1 = [&] {
    std::vector<double> v;
    const vrnrowmat* rm = f.lp->rowmat;
    for (int i = 0; i < rm->rows; ++i) {
      for (int64_t k = rm->start[i]; k < rm->end[i]; ++k) {
        if (rm->index[k] == 1) v.push_back(rm->value[k]);
      }
    }
    return v;
  };
  EXPECT_EQ(entries_of_1(), (std::vector<double>{-1, -1}));
  const int32_t idx[] = {1};
  const double val[] = {2.5};
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(spx_add_superbasics(f.e.env, f.lp, 1, idx, val), 0);
    EXPECT_EQ(entries_of_1(), (std::vector<double>{1, 1})) << round;
    EXPECT_EQ(f.lp->sol->stat[1], 3);
  }
}

TEST(Superbasics, RowsListTheirLogicalOrANewArtificial) {
  StartFixture f;
  f.lp->data->nvars = f.lp->data->slack_end;  // the 'E' row has no logical column yet
  give_basis(f.e, f.lp, VRN_SOL_PRIMAL, {5, 8, 0, 6}, {1, 0, 0, 0, 0, 1, 1, 0, 1});
  const int32_t idx[] = {-3, -2, -1};
  const double val[] = {0.5, 0.25, 0.125};
  ASSERT_EQ(spx_add_superbasics(f.e.env, f.lp, 3, idx, val), 0);
  EXPECT_EQ(f.lp->data->nvars, 10);
  const vrnmapvec* psb = &f.lp->sol->psb;
  EXPECT_EQ(psb->values[mapvec_find(psb, 7)], 0.5);
  EXPECT_EQ(psb->values[mapvec_find(psb, 9)], 0.25);
  EXPECT_EQ(psb->values[mapvec_find(psb, 6)], 0.125);
  EXPECT_EQ(f.lp->sol->stat[9], 3);
  double cols[6] = {}, rows[4] = {};
  mapvec_scatter_to_solution(psb, f.lp, cols, rows, default_tick_counter());
  EXPECT_EQ(rows[2], 0.5);
  EXPECT_EQ(rows[1], 0.25);
  EXPECT_EQ(rows[0], 0.125);
}

}  // namespace
