// Read accessors of the incumbent store, the best-bound record, row slacks
// of a given vector and the solution records' own operations.
#include <gtest/gtest.h>

#include <cmath>

#include "mip/incumbent/incumbent_internal.h"
#include "mip_test_env.h"

namespace {

struct Q {
  MipEnv& e;
  vrnincumbent* s = nullptr;
  vrnlp* lp = nullptr;
  Q(MipEnv& env, const char* types = "IIB") : e(env) {
    lp = e.problem(std::vector<double>(strlen(types), 1.0), types);
    EXPECT_EQ(incumbent_create(&s, e.env, lp), 0);
  }
  ~Q() { incumbent_free(e.env, &s); }
  void install(double v, std::vector<double> x = {}) {
    vrnmipsol* c = mip_candidate(e, 3, v);
    for (size_t j = 0; j < x.size(); ++j) c->x[j] = x[j];
    ASSERT_EQ(incumbent_update(s, e.env, lp, nullptr, c, 0, 0, nullptr), 0);
    mipsol_free(e.env, &c);
  }
};

TEST(IncumbentQuery, PoolCutoffWithoutGapsIsParamCutoff) {
  MipEnv e;
  e.dbl(VRN_PARAM_CUTUP, 500);
  Q q(e);
  EXPECT_EQ(incumbent_pool_cutoff(q.s), incumbent_param_cutoff(q.s));
  q.install(100);
  EXPECT_EQ(incumbent_pool_cutoff(q.s), incumbent_param_cutoff(q.s));
}

TEST(IncumbentQuery, PoolCutoffTakesTheSmallerGapRaised) {
  MipEnv e;
  e.dbl(VRN_PARAM_SOLNPOOLAGAP, 5);
  e.dbl(VRN_PARAM_SOLNPOOLGAP, 0.1);
  Q q(e);
  q.install(100);
  EXPECT_EQ(incumbent_pool_cutoff(q.s), 105.0000000105);
  ASSERT_EQ(incumbent_lower_param_cutoff(e.env, q.s, 102), 0);
  EXPECT_EQ(incumbent_pool_cutoff(q.s), incumbent_param_cutoff(q.s));
  EXPECT_LT(incumbent_param_cutoff(q.s), 102.001);
  incumbent_set_pool_cutoff_mode(q.s, 1);
  EXPECT_EQ(incumbent_heuristic_cutoff(q.s), incumbent_pool_cutoff(q.s));
}

TEST(IncumbentQuery, GapTestAtHundred) {
  MipEnv e;
  Q q(e);
  // Without values or recent entries the search goes on unless the gap closed.
  ASSERT_EQ(incumbent_update_objective_only(e.env, 0, q.s, 100), 0);
  EXPECT_EQ(incumbent_gap_open(e.env, q.s, 100 - 5e-7), 0);
  EXPECT_EQ(incumbent_gap_open(e.env, q.s, 99.98), 1);
  q.install(100);
  EXPECT_EQ(incumbent_gap_open(e.env, q.s, 99.995), 0);
  EXPECT_EQ(incumbent_gap_open(e.env, q.s, 99.98), 1);
  e.dbl(VRN_PARAM_POLISHAFTEREPAGAP, 0.5);
  EXPECT_EQ(incumbent_gap_open(e.env, q.s, 99.98), 0);
}

TEST(IncumbentQuery, GetReportsShortStatusArraysAndMissingValues) {
  MipEnv e;
  Q q(e);
  int32_t ncs = 5;
  double x[3];
  EXPECT_EQ(incumbent_get(e.env, q.s, nullptr, x, &ncs, nullptr, nullptr, nullptr), 3023);
  vrnmipsol* c = mip_candidate(e, 3, 7, 1.5);
  const int32_t cstat[5] = {1, 0, 2, 1, 0};
  const int32_t rstat[2] = {1, 1};
  mipsol_set_basis(e.env, c, 5, cstat, 2, rstat, nullptr);
  ASSERT_EQ(incumbent_update(q.s, e.env, q.lp, nullptr, c, 0, 0, nullptr), 0);
  mipsol_free(e.env, &c);
  double obj = 0;
  int32_t out_c[5] = {-9, -9, -9, -9, -9};
  int32_t out_r[2] = {-9, -9};
  ncs = 3;
  int32_t nrs = 2;
  EXPECT_EQ(incumbent_get(e.env, q.s, &obj, x, &ncs, out_c, &nrs, out_r), 1207);
  EXPECT_EQ(ncs, -2);
  EXPECT_EQ(nrs, 2);
  EXPECT_EQ(obj, 7);
  EXPECT_EQ(x[2], 1.5);
  EXPECT_EQ(out_c[0], 1);
  EXPECT_EQ(out_c[2], 2);
  EXPECT_EQ(out_c[3], -9);
  EXPECT_EQ(out_r[1], 1);
  ncs = 5;
  EXPECT_EQ(incumbent_get_unlocked(e.env, q.s, nullptr, nullptr, &ncs, out_c, nullptr, nullptr), 0);
  EXPECT_EQ(out_c[3], 1);
}

TEST(IncumbentQuery, MaxIntegralityViolation) {
  MipEnv e;
  Q q(e);
  EXPECT_EQ(incumbent_max_int_violation(e.env, q.s, "IIB", 1e-5), 0.0);
  q.install(3, {2.0000001, 3.4, 0.9999999});
  EXPECT_EQ(incumbent_max_int_violation(e.env, q.s, "IIB", 1e-5), 3.4 - 3.0);
  EXPECT_EQ(incumbent_max_int_violation(e.env, q.s, "ICB", 1e-5), 0.0);
}

TEST(IncumbentQuery, UnstampedIncumbentDoesNotExist) {
  MipEnv e;
  Q q(e);
  ASSERT_EQ(incumbent_set_objective_kind(e.env, q.s, 1, 42), 0);
  EXPECT_EQ(incumbent_objective(q.s), 42);
  EXPECT_EQ(incumbent_kind(q.s), 1);
  EXPECT_EQ(incumbent_exists(q.s), 0);
  EXPECT_EQ(incumbent_origin_node(q.s), -1);
}

TEST(IncumbentQuery, NullRecordsReadAsNone) {
  EXPECT_EQ(incumbent_objective(nullptr), 1e75);
  EXPECT_EQ(incumbent_exists(nullptr), 0);
  EXPECT_EQ(incumbent_cutoff(nullptr), 1e75);
  EXPECT_EQ(incumbent_pool_cutoff(nullptr), 1e75);
  EXPECT_EQ(incumbent_any_solution(nullptr), 0);
  EXPECT_EQ(bestbound_get(nullptr), -1e75);
  EXPECT_EQ(bestbound_local(nullptr), -1e75);
  EXPECT_EQ(mipsol_objective(nullptr), 1e75);
}

TEST(IncumbentQuery, CopiesOfValuesAndAnyValues) {
  MipEnv e;
  Q q(e);
  double x[3] = {0, 0, 0};
  EXPECT_EQ(incumbent_get_x(e.env, q.s, nullptr), 0);
  EXPECT_EQ(incumbent_get_x(e.env, q.s, x), 3023);
  EXPECT_EQ(incumbent_get_any_x(e.env, q.s, x), 3023);
  EXPECT_EQ(incumbent_get_x_original(e.env, q.s, x), 3023);
  EXPECT_EQ(incumbent_value_at(e.env, q.s, 1), 0.0);
  q.install(9, {1, 2, 3});
  EXPECT_EQ(incumbent_get_x_range(e.env, q.s, x, 1, 2), 0);
  EXPECT_EQ(x[0], 2);
  EXPECT_EQ(x[1], 3);
  EXPECT_EQ(incumbent_get_x_original(e.env, q.s, x), 0);
  EXPECT_EQ(incumbent_value_at(e.env, q.s, 2), 3);
  vrnmipsol* cur = nullptr;
  ASSERT_EQ(incumbent_copy_current(e.env, q.s, 0, &cur), 0);
  EXPECT_EQ(cur->objective, 9);
  EXPECT_EQ(cur->x[1], 2);
  EXPECT_EQ(cur->has_values, 1);
  mipsol_free(e.env, &cur);
}

// ---- Best bound ----

TEST(BestBound, EdgeCases) {
  MipEnv e;
  int status = -1;
  vrnbestbound* b = bestbound_create(e.env, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(bestbound_get(b), -1e75);
  bestbound_set(b, 12);
  ASSERT_EQ(bestbound_set_threads(e.env, b, 4), 0);
  ASSERT_EQ(b->nthreads, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b->per_thread[i], 12);
  EXPECT_EQ(bestbound_get(b), 12);
  bestbound_set_thread(b, 2, 7);
  bestbound_set_outside(b, 9);
  ASSERT_EQ(bestbound_set_threads(e.env, b, 1), 0);
  EXPECT_EQ(b->bound, 7);
  ASSERT_EQ(b->nthreads, 1);
  EXPECT_EQ(b->per_thread[0], 7);
  bestbound_free(e.env, &b);
  EXPECT_EQ(b, nullptr);
  b = bestbound_create(e.env, &status);
  bestbound_set(b, 1e75);
  EXPECT_EQ(bestbound_get(b), 1e75);
  bestbound_free(e.env, &b);
  bestbound_free(e.env, &b);
}

TEST(BestBound, SyncGivesTheWorkerTheOthersBound) {
  MipEnv e;
  int status = -1;
  vrnbestbound* main = bestbound_create(e.env, &status);
  bestbound_set(main, 15);
  ASSERT_EQ(bestbound_set_threads(e.env, main, 2), 0);
  bestbound_set_thread(main, 1, 10);
  vrnbestbound* w = bestbound_clone(e.env, main, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(w->outside, 10);
  bestbound_set(w, 20);
  bestbound_sync(main, w, 0);
  EXPECT_EQ(main->per_thread[0], 20);
  EXPECT_EQ(w->outside, 10);
  EXPECT_EQ(bestbound_get(w), 10);
  EXPECT_EQ(bestbound_local(w), 20);
  bestbound_sync(main, main, 0);
  EXPECT_EQ(main->per_thread[0], 20);
  bestbound_free(e.env, &w);
  bestbound_free(e.env, &main);
}

// ---- Row slacks ----

TEST(RowSlacks, NoRowsGiveAnEmptyArray) {
  MipEnv e;
  vrnlp* lp = e.problem({1, 2}, "IC");
  const double x[2] = {1, 2};
  double* s = nullptr;
  ASSERT_EQ(sol_row_slacks(e.env, lp, x, &s), 0);
  EXPECT_NE(s, nullptr);
  mem_free(e.env->allocator, s);
}

TEST(RowSlacks, BySenseAgainstDirectActivity) {
  MipEnv e;
  vrnlp* lp = e.problem({1, 1, 1}, "ICI");
  const double rhs[4] = {4, -2, 7, 1};
  const char sense[4] = {'E', 'G', 'L', 'R'};
  const int beg[4] = {0, 2, 4, 6};
  const int ind[8] = {0, 1, 1, 2, 0, 2, 0, 1};
  const double val[8] = {1, 2, -1, 3, 0.5, 0.25, 2, -4};
  ASSERT_EQ(VRNaddrows(e.handle, lp, 0, 4, 8, rhs, sense, beg, ind, val, nullptr, nullptr), 0);
  const int ridx = 3;
  const double rng = 5;
  ASSERT_EQ(VRNchgrngval(e.handle, lp, 1, &ridx, &rng), 0);
  double* s = nullptr;
  const double zero[3] = {0, 0, 0};
  ASSERT_EQ(sol_row_slacks(e.env, lp, zero, &s), 0);
  EXPECT_EQ(s[0], 4);
  EXPECT_EQ(s[1], -2);
  EXPECT_EQ(s[2], 7);
  EXPECT_EQ(s[3], -1);
  mem_free_null(e.env->allocator, &s);
  const double x[3] = {1.5, -2, 4};
  ASSERT_EQ(sol_row_slacks(e.env, lp, x, &s), 0);
  for (int i = 0; i < 4; ++i) {
    double act = 0;
    for (int k = beg[i]; k < (i + 1 < 4 ? beg[i + 1] : 8); ++k) act += val[k] * x[ind[k]];
    const double want = sense[i] == 'R' ? act - rhs[i] : rhs[i] - act;
    EXPECT_DOUBLE_EQ(s[i], want) << "row " << i;
  }
  mem_free_null(e.env->allocator, &s);
  // A negative row count is refused with no array.
  const int32_t rows = lp->data->rows;
  lp->data->rows = -1;
  s = reinterpret_cast<double*>(&e);
  EXPECT_EQ(sol_row_slacks(e.env, lp, x, &s), 1001);
  EXPECT_EQ(s, nullptr);
  lp->data->rows = rows;
}

// ---- Solution records ----

TEST(MipSol, BasisNeedsBothCountsAndArrays) {
  MipEnv e;
  vrnmipsol* c = mip_candidate(e, 2, 1);
  const int32_t cs[2] = {1, 0};
  const int32_t rs[1] = {1};
  mipsol_set_basis(e.env, c, 2, cs, 1, rs, nullptr);
  EXPECT_EQ(c->ncstat, 2);
  EXPECT_EQ(c->nrstat, 1);
  mipsol_set_basis(e.env, c, 2, cs, 0, rs, nullptr);
  EXPECT_EQ(c->ncstat, 0);
  EXPECT_EQ(c->nrstat, 0);
  EXPECT_EQ(c->cstat, nullptr);
  EXPECT_EQ(c->rstat, nullptr);
  mipsol_set_basis(e.env, c, 2, cs, 1, rs, nullptr);
  mipsol_set_basis(e.env, c, 2, nullptr, 1, rs, nullptr);
  EXPECT_EQ(c->ncstat, 0);
  EXPECT_EQ(c->rstat, nullptr);
  mipsol_free(e.env, &c);
  mipsol_free(e.env, &c);
}

TEST(MipSol, MapToProblem) {
  MipEnv e;
  vrnlp* ref = e.problem({1, 1}, "II");
  vrnlp* target = e.problem({2, 3}, "II");
  const double x[2] = {4, 5};
  const double xo[2] = {1, 2};
  vrnmipsol* s = nullptr;
  ASSERT_EQ(mipsol_create_plain(e.env, ref, 0, 1, 1, 2, 99, x, 2, xo, 3, &s), 0);
  EXPECT_EQ(mipsol_map_to_problem(e.env, s, ref, ref), 0);
  EXPECT_EQ(s->objective, 99);
  EXPECT_EQ(s->x[0], 4);
  EXPECT_EQ(s->values_missing, 1);
  EXPECT_EQ(s->presolved_only, 1);
  ASSERT_EQ(mipsol_map_to_problem(e.env, s, ref, target), 0);
  EXPECT_EQ(s->values_missing, 0);
  EXPECT_EQ(s->presolved_only, 0);
  EXPECT_EQ(s->x[1], 2);
  EXPECT_EQ(s->objective, 2 * 1 + 3 * 2);
  mipsol_free(e.env, &s);
}

TEST(MipSol, CreateCarriesTheOriginalSpaceVector) {
  MipEnv e;
  vrnlp* lp = e.problem({1, 1}, "II");
  vrnlp* top = e.problem({1, 1, 1}, "IIC");
  const double x[2] = {3, 4};
  const double xt[3] = {7, 8, 9};
  vrnmipsol* s = nullptr;
  ASSERT_EQ(mipsol_create(e.env, lp, 1, 0, 0, 2, 12, x, nullptr, nullptr, 5, &s), 0);
  EXPECT_EQ(s->has_values, 1);
  EXPECT_EQ(s->n_original, 2);
  EXPECT_EQ(s->x_original[1], 4);
  EXPECT_EQ(s->kind, 1);
  EXPECT_EQ(s->source, 5);
  // A vector already in the origin problem's space is taken as it is.
  ASSERT_EQ(mipsol_to_original(e.env, lp, x, 2, top, xt, &s->x_original, &s->n_original), 0);
  EXPECT_EQ(s->n_original, 3);
  EXPECT_EQ(s->x_original[2], 9);
  mipsol_free(e.env, &s);
  auto* const sent = reinterpret_cast<vrnmipsol*>(0x10);
  s = sent;
  EXPECT_EQ(mipsol_create(e.env, lp, 0, 0, 0, 2, 1, nullptr, nullptr, nullptr, 0, &s), 1003);
  EXPECT_EQ(s, sent);
}

TEST(MipSol, PlainWithoutValuesStillSizesX) {
  MipEnv e;
  vrnmipsol* s = nullptr;
  ASSERT_EQ(mipsol_create_plain(e.env, nullptr, 1, 1, 0, 4, 5, nullptr, -1, nullptr, 2, &s), 0);
  EXPECT_EQ(s->has_values, 0);
  EXPECT_NE(s->x, nullptr);
  EXPECT_EQ(s->n, 4);
  EXPECT_EQ(s->n_original, -1);
  EXPECT_EQ(s->values_missing, 1);
  vrnmipsol* c = nullptr;
  ASSERT_EQ(mipsol_clone(e.env, s, &c), 0);
  EXPECT_EQ(c->n, 4);
  EXPECT_EQ(c->x_original, nullptr);
  EXPECT_EQ(c->source, 2);
  mipsol_free(e.env, &c);
  mipsol_free(e.env, &s);
}

}  // namespace
