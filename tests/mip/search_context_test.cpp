// The search context: creation with its defaults and cut settings, the
// shared slots (borrow, release, setters, mutex failures), freeing of partly
// built contexts, attach/carry-over/merge/detach with the trivial objective
// bound, and the MIP workspace with its partial releases.
#include <gtest/gtest.h>

#include <vector>

#include "mip/mipstart.h"
#include "mip/search/search.h"
#include "mip_test_env.h"
#include "problem/lp_parts.h"
#include "runtime/ticks.h"
#include "solution/solution.h"

namespace {

// A MIP problem through the interface, with a workspace attached.
vrnlp* ws_problem(MipEnv& e, const std::vector<double>& obj, const char* ctype = nullptr,
                  int sense = 1) {
  vrnlp* lp = e.problem(obj, ctype, sense);
  EXPECT_EQ(mip_workspace_reset(e.env, lp), 0);
  return lp;
}

void set_bounds(MipEnv& e, vrnlp* lp, int j, double lb, double ub) {
  const int ind[2] = {j, j};
  const char lu[2] = {'L', 'U'};
  const double bd[2] = {lb, ub};
  ASSERT_EQ(VRNchgbds(e.handle, lp, 2, ind, lu, bd), 0);
}

// ---- Creation ----

TEST(SearchContext, CreationDefaults) {
  MipEnv e;
  vrnlp* lp = e.problem({1, 2}, "BI");
  int status = -1;
  vrnsearchcontext* c = search_context_create(e.env, lp, &status);
  ASSERT_EQ(status, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->node_pair[0], 0);
  EXPECT_EQ(c->node_pair[1], -1);
  EXPECT_EQ(c->restart_mark, -1);
  EXPECT_EQ(c->weight_a, 0.5);
  EXPECT_EQ(c->weight_b, 0.5);
  EXPECT_EQ(c->root_bound_a, -1e75);
  EXPECT_EQ(c->root_bound_b, -1e75);
  EXPECT_EQ(c->root_bound_c, -1e75);
  EXPECT_EQ(c->queue_bound, 1e75);
  EXPECT_EQ(c->pending_bound, 1e75);
  EXPECT_EQ(c->node_seq_base, 1);
  for (int64_t v :
       {int64_t{c->binary_count}, int64_t{c->general_int_count}, int64_t{c->row_class_stat_a},
        int64_t{c->row_class_stat_b}, int64_t{c->row_class_stat_c}, int64_t{c->ncols},
        int64_t{c->nrows}, c->nnz, c->nnz_slack}) {
    EXPECT_EQ(v, -1);
  }
  EXPECT_EQ(c->objective_constant, -1e75);
  EXPECT_EQ(c->progress.bound_a, -1e75);
  EXPECT_EQ(c->progress.bound_floor, -1e75);
  EXPECT_EQ(c->progress.pass, 0);
  EXPECT_EQ(c->full_col_count, 2);
  EXPECT_EQ(c->no_qextra, 1);
  EXPECT_EQ(c->heur_random.dive_threshold, 0.5);
  EXPECT_EQ(c->heur_random.seed, e.env->random_seed);
  ASSERT_NE(c->heur_stats, nullptr);
  for (const vrnsharedslot& s : c->slots) {
    EXPECT_EQ(s.lock, &s.mutex);
    EXPECT_EQ(s.value, nullptr);
  }
  // Owners not yet built stay NULL.
  EXPECT_EQ(c->tree, nullptr);
  EXPECT_EQ(c->kappa_stats, nullptr);
  EXPECT_EQ(c->node_log, nullptr);
  EXPECT_EQ(c->solution_pool, nullptr);
  search_context_free(e.env, &c);
  EXPECT_EQ(c, nullptr);
  search_context_free(e.env, &c);
  search_context_free(e.env, nullptr);
}

TEST(SearchContext, StartTicksReadTheEnvironmentsOwnCounter) {
  MipEnv e;
  vrnlp* lp = e.problem({1});
  vrntickctx* tc = e.env->tickctx;
  ASSERT_NE(tc, nullptr);
  ASSERT_NE(tc->owned, nullptr);
  tc->owned->count = 12345;
  vrnsearchcontext* c = search_context_create(e.env, lp, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->start_ticks, 12345u);
  search_context_free(e.env, &c);
  // An environment without a counter of its own starts at 0.
  detclock* owned = tc->owned;
  tc->owned = nullptr;
  c = search_context_create(e.env, lp, nullptr);
  tc->owned = owned;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->start_ticks, 0u);
  search_context_free(e.env, &c);
}

struct CutCase {
  const char* what;
  std::vector<std::pair<int, int>> params;
  int32_t vrnsearchcontext::*field;
  int32_t want;
};

TEST(SearchContext, CutSettingEdgeCases) {
  using C = vrnsearchcontext;
  const std::vector<std::pair<int, int>> all_zero = {{VRN_PARAM_MIPEMPHASIS, 3},
                                                     {VRN_PARAM_COVERS, 0},
                                                     {VRN_PARAM_CLIQUES, 0},
                                                     {VRN_PARAM_IMPLBD, 0},
                                                     {VRN_PARAM_FLOWCOVERS, 0},
                                                     {VRN_PARAM_MIRCUTS, 0},
                                                     {VRN_PARAM_FLOWPATHS, 0},
                                                     {VRN_PARAM_GUBCOVERS, 0},
                                                     {VRN_PARAM_ZEROHALFCUTS, 0},
                                                     {VRN_PARAM_MCFCUTS, 0},
                                                     {VRN_PARAM_LANDPCUTS, 0},
                                                     {VRN_PARAM_FRACCUTS, 0},
                                                     {VRN_PARAM_BQPCUTS, 0},
                                                     {VRN_PARAM_RLTCUTS, 0},
                                                     {VRN_PARAM_LOCALIMPLBD, 0},
                                                     {VRN_PARAM_DISJCUTS, 0},
                                                     {2075, 0},
                                                     {2080, 0},
                                                     {2081, 0},
                                                     {2211, 0},
                                                     {2214, 0},
                                                     {2135, 0}};
  const std::vector<CutCase> cases = {
      {"emphasis: cliques", all_zero, &C::cut_level_cliques, 2},
      {"emphasis: covers", all_zero, &C::cut_level_covers, 2},
      {"emphasis: implied", all_zero, &C::cut_level_implied, 2},
      {"emphasis: flow covers", all_zero, &C::cut_level_flowcovers, 2},
      {"emphasis: 2075", all_zero, &C::cut_level_2075, 2},
      {"emphasis: mir", all_zero, &C::cut_level_mir, 2},
      {"emphasis: 2211", all_zero, &C::cut_level_2211, 2},
      {"emphasis: flow paths", all_zero, &C::cut_level_flowpaths, 2},
      {"emphasis: gub", all_zero, &C::cut_level_gub, 2},
      {"emphasis: 2080", all_zero, &C::cut_level_2080, 2},
      {"emphasis: 2081", all_zero, &C::cut_level_2081, 2},
      {"emphasis: zero-half", all_zero, &C::cut_level_zerohalf, 2},
      {"emphasis: mcf", all_zero, &C::cut_level_mcf, 2},
      {"emphasis: lift-and-project", all_zero, &C::cut_level_liftproj, 2},
      {"emphasis: gomory", all_zero, &C::cut_level_gomory, 2},
      {"emphasis: 2214 off first", all_zero, &C::cut_level_2214, -1},
      {"emphasis: bqp untouched", all_zero, &C::cut_level_bqp, 0},
      {"emphasis: rlt untouched", all_zero, &C::cut_level_rlt, 0},
      {"emphasis: local implied untouched", all_zero, &C::cut_level_local_implied, 0},
      {"emphasis: disjunctive untouched", all_zero, &C::cut_level_disjunctive, 0},
      {"emphasis: mir-cover mode", all_zero, &C::mir_cover_mode, 1},
      {"mir -1 covers 1", {{VRN_PARAM_MIRCUTS, -1}, {VRN_PARAM_COVERS, 1}}, &C::mir_cover_mode, -1},
      {"mir -1 covers -1",
       {{VRN_PARAM_MIRCUTS, -1}, {VRN_PARAM_COVERS, -1}},
       &C::mir_cover_mode,
       -1},
      {"mir -1 covers 0", {{VRN_PARAM_MIRCUTS, -1}, {VRN_PARAM_COVERS, 0}}, &C::mir_cover_mode, 0},
      {"mir -1 covers 2", {{VRN_PARAM_MIRCUTS, -1}, {VRN_PARAM_COVERS, 2}}, &C::mir_cover_mode, 0},
      {"probe 0 emphasis 3",
       {{VRN_PARAM_PROBE, 0}, {VRN_PARAM_MIPEMPHASIS, 3}},
       &C::probe_level,
       3},
      {"probe -1 emphasis 3",
       {{VRN_PARAM_PROBE, -1}, {VRN_PARAM_MIPEMPHASIS, 3}},
       &C::probe_level,
       -1},
      {"2214 at 1, 2135 at 0", {{2214, 1}, {2135, 0}}, &C::cut_level_2214, -1},
      {"2214 at 1, 2135 at 2", {{2214, 1}, {2135, 2}}, &C::cut_level_2214, 1},
      {"2214 at 2, 2135 at 0", {{2214, 2}, {2135, 0}}, &C::cut_level_2214, 2},
  };
  for (const CutCase& k : cases) {
    MipEnv e;
    vrnlp* lp = e.problem({1});
    for (auto [id, v] : k.params) e.num(id, v);
    vrnsearchcontext* c = search_context_create(e.env, lp, nullptr);
    ASSERT_NE(c, nullptr) << k.what;
    EXPECT_EQ(c->*k.field, k.want) << k.what;
    search_context_free(e.env, &c);
  }
  // The local implied-bound factor by level.
  for (auto [level, factor] : {std::pair{3, 0.01}, {2, 0.05}, {1, 1.0}, {0, 1.0}}) {
    MipEnv e;
    e.num(VRN_PARAM_LOCALIMPLBD, level);
    vrnsearchcontext* c = search_context_create(e.env, e.problem({1}), nullptr);
    EXPECT_EQ(c->local_implied_factor, factor) << level;
    search_context_free(e.env, &c);
  }
}

TEST(SearchContext, RefreshTakesStrategyThresholdAndWeight) {
  MipEnv e;
  e.num(VRN_PARAM_MIPSEARCH, 2);
  ASSERT_EQ(param_set_long(e.env, 2116, 777), 0);
  vrnsearchcontext* c = search_context_create(e.env, e.problem({1}), nullptr);
  EXPECT_EQ(c->progress.search_strategy, 0);
  cut_settings_refresh(e.env, c);
  EXPECT_EQ(c->progress.search_strategy, 2);
  EXPECT_EQ(c->progress.node_threshold, 777);
  EXPECT_EQ(c->progress.weight_0_3, 0.3);
  search_context_free(e.env, &c);
}

// ---- Slot mutex failures and allocation failures ----

int g_inits_left = 0;
int g_inits_ok = 0;
int g_destroys = 0;
int counting_init(pthread_mutex_t* m) {
  if (g_inits_left-- <= 0) return 1;
  ++g_inits_ok;
  return pthread_mutex_init(m, nullptr);
}
int counting_destroy(pthread_mutex_t* m) {
  ++g_destroys;
  return pthread_mutex_destroy(m);
}

TEST(SearchContext, SlotMutexFailureDestroysOnlyTheInitialisedOnes) {
  MipEnv e;
  vrnlp* lp = e.problem({1});
  for (int k : {0, 1, 17, 38}) {
    g_inits_left = k;
    g_inits_ok = 0;
    g_destroys = 0;
    slot_mutex_init_fn = counting_init;
    slot_mutex_destroy_fn = counting_destroy;
    int status = -1;
    vrnsearchcontext* c = search_context_create(e.env, lp, &status);
    slot_mutex_init_fn = [](pthread_mutex_t* m) { return pthread_mutex_init(m, nullptr); };
    slot_mutex_destroy_fn = pthread_mutex_destroy;
    EXPECT_EQ(c, nullptr) << k;
    EXPECT_EQ(status, 1234) << k;
    EXPECT_EQ(g_inits_ok, k);
    EXPECT_EQ(g_destroys, k);
  }
  // Workspace creation fails the same way and frees its record.
  g_inits_left = 0;
  slot_mutex_init_fn = counting_init;
  vrnmipworkspace* ws = nullptr;
  EXPECT_EQ(mip_workspace_create(e.env, &ws, 1), 1234);
  slot_mutex_init_fn = [](pthread_mutex_t* m) { return pthread_mutex_init(m, nullptr); };
  EXPECT_EQ(ws, nullptr);
}

TEST(SearchContext, AllocationSweepsLeaveNothingBehind) {
  MipEnv e;
  vrnlp* lp = ws_problem(e, {1, -1}, "IC");
  // Buffered model changes are applied (and their blocks freed) first.
  ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
  const int64_t base = e.alloc.live;
  // Creation alone.
  for (int64_t k = 1;; ++k) {
    e.alloc.arm(k, false);
    int status = -1;
    vrnsearchcontext* c = search_context_create(e.env, lp, &status);
    const bool hit = e.alloc.injected > 0;
    e.alloc.disarm();
    if (!hit) {
      ASSERT_NE(c, nullptr);
      search_context_free(e.env, &c);
      break;
    }
    EXPECT_EQ(c, nullptr) << k;
    EXPECT_EQ(status, 1001) << k;
    EXPECT_EQ(e.alloc.live, base) << k;
  }
  // Attach: a failure at any allocation leaves no context and no block.
  for (int64_t k = 1;; ++k) {
    e.alloc.arm(k, false);
    const int rc = search_context_attach(e.env, lp, 0, 0, nullptr);
    const bool hit = e.alloc.injected > 0;
    e.alloc.disarm();
    if (!hit) {
      EXPECT_EQ(rc, 0);
      break;
    }
    EXPECT_EQ(rc, 1001) << k;
    EXPECT_EQ(lp->mip->search_context, nullptr) << k;
    EXPECT_EQ(e.alloc.live, base) << k;
  }
  search_context_detach(e.env, lp);
  EXPECT_EQ(e.alloc.live, base);
  // Column data.
  for (int64_t k = 1;; ++k) {
    e.alloc.arm(k, false);
    const int rc = mip_column_data_create(e.env, lp);
    const bool hit = e.alloc.injected > 0;
    e.alloc.disarm();
    if (!hit) {
      EXPECT_EQ(rc, 0);
      break;
    }
    EXPECT_EQ(rc, 1001) << k;
    EXPECT_EQ(lp->mip->column_data, nullptr) << k;
    EXPECT_EQ(e.alloc.live, base) << k;
  }
}

// ---- Slots ----

struct SlotPair {
  MipEnv e;
  vrnsearchcontext* owner = nullptr;
  vrnsearchcontext* worker = nullptr;
  SlotPair() {
    vrnlp* lp = e.problem({1});
    owner = search_context_create(e.env, lp, nullptr);
    worker = search_context_create(e.env, lp, nullptr);
  }
  ~SlotPair() {
    search_context_free(e.env, &worker);
    search_context_free(e.env, &owner);
  }
  int32_t* array(int32_t n) {
    return static_cast<int32_t*>(mem_calloc(e.env->allocator, n, sizeof(int32_t)));
  }
};

TEST(SearchSlots, ReleasingABorrowKeepsTheOwnersObject) {
  SlotPair p;
  int32_t* classes = p.array(4);
  classes[2] = 9;
  search_slot_replace_array(p.e.env, p.owner, row_classes_slot, classes, 4 * sizeof(int32_t));
  vrnsharedslot* own = &p.owner->slots[row_classes_slot];
  vrnsharedslot* bor = &p.worker->slots[row_classes_slot];
  ASSERT_EQ(slot_borrow(p.e.env, bor, own), 0);
  EXPECT_EQ(own->borrowers, 1);
  EXPECT_EQ(bor->source, own);
  EXPECT_EQ(bor->value, classes);
  // The setter on a borrowing slot gives the borrow back.
  int32_t* mine = p.array(4);
  search_slot_replace_array(p.e.env, p.worker, row_classes_slot, mine, 4 * sizeof(int32_t));
  EXPECT_EQ(own->borrowers, 0);
  EXPECT_EQ(own->value, classes);
  EXPECT_EQ(classes[2], 9);
  EXPECT_EQ(bor->source, nullptr);
  EXPECT_EQ(bor->value, mine);
  // Borrow again, release directly.
  ASSERT_EQ(slot_borrow(p.e.env, bor, own), 0);
  EXPECT_EQ(own->borrowers, 1);
  EXPECT_EQ(slot_release(p.e.env, bor), 0);
  EXPECT_EQ(own->borrowers, 0);
  EXPECT_EQ(bor->value, nullptr);
  EXPECT_EQ(own->value, classes);
  // Releasing an empty slot does nothing.
  EXPECT_EQ(slot_release(p.e.env, bor), 0);
  // A borrowing context freed first leaves the owner's counts as before.
  ASSERT_EQ(slot_borrow(p.e.env, bor, own), 0);
  search_context_free(p.e.env, &p.worker);
  EXPECT_EQ(own->borrowers, 0);
  EXPECT_EQ(own->value, classes);
}

int g_released = 0;
void counting_release(vrnenv* env, void* v) {
  ++g_released;
  mem_free(env->allocator, v);
}

TEST(SearchSlots, SettersFreeWithTheirOwnReleaseAndCarryTheirCopy) {
  SlotPair p;
  g_released = 0;
  search_slot_replace(p.e.env, p.owner, zerohalf_slot, p.array(2), counting_release, nullptr, 0);
  // NULL into an owned slot frees and empties it.
  search_slot_replace(p.e.env, p.owner, zerohalf_slot, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(g_released, 1);
  EXPECT_EQ(search_slot_value(p.owner, zerohalf_slot), nullptr);
  // The slot's own release runs at freeing too.
  search_slot_replace(p.e.env, p.owner, bqp_data_slot, p.array(2), counting_release, nullptr, 0);
  search_context_free_data(p.e.env, p.owner);
  EXPECT_EQ(g_released, 2);
  // A plain array carries its copy.
  int32_t* a = p.array(3);
  a[1] = 5;
  search_slot_replace_array(p.e.env, p.owner, branch_data_slot, a, 3 * sizeof(int32_t));
  const vrnsharedslot& s = p.owner->slots[branch_data_slot];
  int status = -1;
  auto* copy = static_cast<int32_t*>(s.clone(p.e.env, s.value, s.bytes, &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(copy[1], 5);
  mem_free(p.e.env->allocator, copy);
}

TEST(SearchSlots, ColumnMatrixSetterReplacesAllThree) {
  SlotPair p;
  auto* beg = static_cast<int64_t*>(mem_calloc(p.e.env->allocator, 2, sizeof(int64_t)));
  auto* ind = p.array(1);
  auto* val = static_cast<double*>(mem_calloc(p.e.env->allocator, 1, sizeof(double)));
  search_slot_replace_colmat(p.e.env, p.owner, beg, 16, ind, 4, val, 8);
  EXPECT_EQ(search_slot_value(p.owner, root_colmat_beg_slot), beg);
  EXPECT_EQ(search_slot_value(p.owner, root_colmat_ind_slot), ind);
  EXPECT_EQ(search_slot_value(p.owner, root_colmat_val_slot), val);
  // The worker borrows all three, then sets its own: every borrow is given back.
  for (vrnslotid id : {root_colmat_beg_slot, root_colmat_ind_slot, root_colmat_val_slot}) {
    ASSERT_EQ(slot_borrow(p.e.env, &p.worker->slots[id], &p.owner->slots[id]), 0);
  }
  search_slot_replace_colmat(p.e.env, p.worker, nullptr, 0, nullptr, 0, nullptr, 0);
  for (vrnslotid id : {root_colmat_beg_slot, root_colmat_ind_slot, root_colmat_val_slot}) {
    EXPECT_EQ(p.owner->slots[id].borrowers, 0);
    EXPECT_NE(p.owner->slots[id].value, nullptr);
  }
}

#ifndef NDEBUG
TEST(SearchSlotsDeathTest, FreeingAnOwnerWithBorrowersAsserts) {
  EXPECT_DEATH(
      {
        SlotPair p;
        search_slot_replace_array(p.e.env, p.owner, row_classes_slot, p.array(1), 4);
        slot_borrow(p.e.env, &p.worker->slots[row_classes_slot], &p.owner->slots[row_classes_slot]);
        search_context_free(p.e.env, &p.owner);
      },
      "borrowed");
}
#endif

TEST(HeurStats, AddSubtractCopy) {
  MipEnv e;
  vrnheurstats* a = nullptr;
  vrnheurstats* b = nullptr;
  ASSERT_EQ(heurstats_create(e.env, &a), 0);
  ASSERT_EQ(heurstats_create(e.env, &b), 0);
  a->entries[3] = {1, 2, 30, 20};
  b->entries[3] = {4, 5, 60, 50};
  heur_stats_add(a, a);
  EXPECT_EQ(a->entries[3].ticks, 30);
  heur_stats_add(a, b);
  EXPECT_EQ(a->entries[3].successes, 5);
  EXPECT_EQ(a->entries[3].failed_ticks, 70);
  heur_stats_subtract(b, a);
  EXPECT_EQ(a->entries[3].failures, 2);
  heur_stats_copy(a, b);
  EXPECT_EQ(b->entries[3].ticks, 30);
  heur_stats_copy(a, nullptr);
  heur_stats_free(e.env, &a);
  heur_stats_free(e.env, &b);
  heur_stats_free(e.env, &b);
  EXPECT_EQ(b, nullptr);
  e.alloc.arm(1, false);
  EXPECT_EQ(heurstats_create(e.env, &a), 1001);
  e.alloc.disarm();
  EXPECT_EQ(a, nullptr);
}

// ---- Attach, trivial bound, carry-over, merge ----

TEST(SearchAttach, KeepOrReplace) {
  MipEnv e;
  vrnlp* lp = ws_problem(e, {1, 1}, "II");
  ASSERT_EQ(search_context_attach(e.env, lp, 0, 0, nullptr), 0);
  vrnsearchcontext* first = lp->mip->search_context;
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->best_bound, nullptr);
  EXPECT_NE(first->incumbent, nullptr);
  EXPECT_EQ(first->incumbent->search, first);
  EXPECT_EQ(first->pool_info_flags, -1);
  first->restart_mark = 42;  // marks the first context
  EXPECT_EQ(search_context_attach(e.env, lp, 0, 1, nullptr), 0);
  EXPECT_EQ(lp->mip->search_context->restart_mark, 42);
  EXPECT_EQ(search_context_attach(e.env, lp, 0, 0, nullptr), 0);
  EXPECT_EQ(lp->mip->search_context->restart_mark, -1);
  EXPECT_EQ(search_context_attach(e.env, lp, 1, 1, nullptr), 0);
  EXPECT_EQ(lp->mip->search_context->restart_mark, -1);
  // Trivial bound of x + y on [0, 10]^2 seeds the best bound.
  EXPECT_EQ(bestbound_get(lp->mip->search_context->best_bound), 0);
  search_context_detach(e.env, lp);
  EXPECT_EQ(lp->mip->search_context, nullptr);
  // Bad input: no workspace, invalid problem.
  vrnlp* bare = e.problem({1});
  EXPECT_EQ(search_context_attach(e.env, bare, 0, 0, nullptr), 1004);
  EXPECT_EQ(search_context_attach(e.env, nullptr, 0, 0, nullptr), 1004);
  search_context_detach(e.env, nullptr);
  search_context_detach(e.env, bare);
}

struct BoundCase {
  const char* what;
  std::vector<double> obj;
  const char* ctype;
  int sense;
  std::vector<std::pair<double, double>> bounds;
  double qdiag;  // 2x^2 style coefficient on column 0 (0: none)
  double want;
};

TEST(SearchAttach, TrivialBoundTable) {
  const std::vector<BoundCase> cases = {
      {"free column, positive cost", {1}, nullptr, 1, {{-1e20, 5}}, 0, -1e75},
      {"negative cost, infinite upper", {-1}, nullptr, 1, {{0, 1e20}}, 0, -1e75},
      {"'S' lb 2 adds nothing", {3}, "S", 1, {{2, 8}}, 0, 0},
      {"'S' lb -1 adds -c", {3}, "S", 1, {{-1, 8}}, 0, -3},
      {"'N' lb 2 adds nothing", {3}, "N", 1, {{2, 8}}, 0, 0},
      {"max x on [0, 5]", {1}, nullptr, -1, {{0, 5}}, 0, -5},
      {"mixed signs", {2, -1}, nullptr, 1, {{1, 4}, {0, 6}}, 0, 2 - 6},
      {"2x^2 on [1, 3]", {0}, nullptr, 1, {{1, 3}}, 2, 1},
      {"2x^2 on [-1, 3]", {0}, nullptr, 1, {{-1, 3}}, 2, 0},
      {"2x^2 on [-3, -2]", {0}, nullptr, 1, {{-3, -2}}, 2, 4},
      {"-2x^2 on [-1, 3]", {0}, nullptr, 1, {{-1, 3}}, -2, -9},
      {"-2x^2 unbounded", {0}, nullptr, 1, {{0, 1e20}}, -2, -1e75},
  };
  for (const BoundCase& k : cases) {
    MipEnv e;
    vrnlp* lp = e.problem(k.obj, k.ctype, k.sense);
    for (size_t j = 0; j < k.bounds.size(); ++j) {
      set_bounds(e, lp, static_cast<int>(j), k.bounds[j].first, k.bounds[j].second);
    }
    if (k.qdiag != 0) ASSERT_EQ(VRNchgqpcoef(e.handle, lp, 0, 0, k.qdiag), 0) << k.what;
    EXPECT_EQ(objective_trivial_bound(e.env, lp), k.want) << k.what;
  }
}

TEST(SearchAttach, OffDiagonalQuadraticBound) {
  MipEnv e;
  vrnlp* lp = e.problem({0, 0});
  set_bounds(e, lp, 0, 1, 2);
  set_bounds(e, lp, 1, -1, 3);
  // x0 x1 stored as two off-diagonal entries of 1: 0.5 (q01 + q10) min(x0 x1).
  ASSERT_EQ(VRNchgqpcoef(e.handle, lp, 0, 1, 1), 0);
  EXPECT_EQ(objective_trivial_bound(e.env, lp), -2);
  set_bounds(e, lp, 1, -1e20, 3);
  EXPECT_EQ(objective_trivial_bound(e.env, lp), -1e75);
}

TEST(SearchAttach, UnboundedObjectiveLeavesTheBestBoundAlone) {
  MipEnv e;
  vrnlp* lp = ws_problem(e, {1});
  set_bounds(e, lp, 0, -1e20, 5);
  ASSERT_EQ(search_context_attach(e.env, lp, 0, 0, nullptr), 0);
  EXPECT_EQ(bestbound_get(lp->mip->search_context->best_bound), -1e75);
}

int g_transfer_calls = 0;
int failing_transfer(vrnenv*, vrnlp*, vrnlp*, vrnsearchcontext*, vrnsearchcontext*) {
  ++g_transfer_calls;
  return 1001;
}

TEST(SearchAttach, CarryOverAddsCountsAndReturnsTheTransfersStatus) {
  MipEnv e;
  vrnlp* old_lp = ws_problem(e, {1}, "I");
  ASSERT_EQ(search_context_attach(e.env, old_lp, 0, 0, nullptr), 0);
  vrnsearchcontext* own = old_lp->mip->search_context;
  own->progress.nodes_before = 5;
  own->progress.iterations_before = 50;
  own->progress.bound_floor = 3;
  vrnsearchcontext* run = search_context_create(e.env, old_lp, nullptr);
  run->progress.nodes_before = 10;
  run->counters.nodes = 7;
  run->progress.iterations_before = 100;
  run->counters.iterations = 11;
  run->progress.int_before = 2;
  run->counters.run_int = 3;
  run->progress.summary_d = 99;
  run->progress.bound_floor = 1;
  run->best_bound = bestbound_create(e.env, nullptr);
  bestbound_set(run->best_bound, 4);
  // Without a new problem: counts into the old problem's own context.
  EXPECT_EQ(search_context_carry_over(e.env, old_lp, nullptr, run), 0);
  EXPECT_EQ(own->progress.nodes_before, 17);
  EXPECT_EQ(own->progress.iterations_before, 111);
  EXPECT_EQ(own->progress.int_before, 5);
  EXPECT_EQ(own->progress.summary_d, 99);
  EXPECT_EQ(own->progress.bound_floor, 3);
  EXPECT_EQ(bestbound_get(own->best_bound), 4);
  // With a new problem and an incumbent to move: the transfer's status.
  vrnlp* new_lp = ws_problem(e, {1}, "I");
  run->incumbent = nullptr;
  ASSERT_EQ(incumbent_create(&run->incumbent, e.env, old_lp), 0);
  ASSERT_EQ(incumbent_update_objective_only(e.env, 0, run->incumbent, 6), 0);
  ASSERT_EQ(incumbent_exists(run->incumbent), 1);
  EXPECT_EQ(search_context_carry_over(e.env, old_lp, new_lp, run), 1811);
  ASSERT_NE(new_lp->mip->search_context, nullptr);
  EXPECT_EQ(new_lp->mip->search_context->progress.nodes_before, 17);
  g_transfer_calls = 0;
  auto* const library_transfer = search_incumbent_transfer_fn;
  search_incumbent_transfer_fn = failing_transfer;
  const int rc = search_context_carry_over(e.env, old_lp, new_lp, run);
  search_incumbent_transfer_fn = library_transfer;
  EXPECT_EQ(rc, 1001);  // not 113: running out of memory is no user abort
  EXPECT_EQ(g_transfer_calls, 1);
  search_context_free(e.env, &run);
}

TEST(SearchAttach, MergeKeepsTheLargerBound) {
  MipEnv e;
  vrnlp* lp = ws_problem(e, {1}, "I");
  ASSERT_EQ(search_context_attach(e.env, lp, 0, 0, nullptr), 0);
  vrnsearchcontext* dest = lp->mip->search_context;
  vrnsearchcontext* src = search_context_create(e.env, lp, nullptr);
  src->best_bound = bestbound_create(e.env, nullptr);
  bestbound_set(src->best_bound, -3);
  bestbound_set(dest->best_bound, 2);
  src->counters.nodes = 9;
  src->node_pair[1] = 4;
  src->progress.pass = 2;
  src->root_bound_b = 1.5;
  search_context_merge_results(e.env, dest, src, 1);
  EXPECT_EQ(bestbound_get(dest->best_bound), 2);
  EXPECT_EQ(dest->counters.nodes, 9);
  EXPECT_EQ(dest->node_pair[1], 4);
  EXPECT_EQ(dest->progress.pass, 2);
  EXPECT_EQ(dest->root_bound_b, 1.5);
  bestbound_set(src->best_bound, 8);
  search_context_merge_results(e.env, dest, src, 0);
  EXPECT_EQ(bestbound_get(dest->best_bound), 8);
  search_context_free(e.env, &src);
}

// ---- Workspace ----

void add_start(MipEnv& e, vrnlp* lp) {
  const int beg = 0, ind = 0;
  const double val = 1;
  ASSERT_EQ(VRNaddmipstarts(e.handle, lp, 1, 1, &beg, &ind, &val, nullptr, nullptr), 0);
}

TEST(MipWorkspace, ResetAndBadInput) {
  MipEnv e;
  EXPECT_EQ(mip_workspace_reset(e.env, nullptr), 1004);
  EXPECT_EQ(mip_column_data_create(e.env, nullptr), 1004);
  vrnlp* lp = e.problem({1}, "I");
  EXPECT_EQ(mip_column_data_create(e.env, lp), 1004);
  ASSERT_EQ(mip_workspace_reset(e.env, lp), 0);
  ASSERT_NE(lp->mip, nullptr);
  EXPECT_EQ(lp->mip->thread_count, 1);
  EXPECT_EQ(lp->mip->symmetry.lock, &lp->mip->symmetry.mutex);
  ASSERT_EQ(order_create(e.env, &lp->mip->order), 0);
  // A reset starts from an empty workspace.
  ASSERT_EQ(mip_workspace_reset(e.env, lp), 0);
  EXPECT_EQ(lp->mip->order, nullptr);
  mip_workspace_free(e.env, lp);
  EXPECT_EQ(lp->mip, nullptr);
  mip_workspace_release(e.env, nullptr, 0);
}

TEST(MipWorkspace, KindSixtySevenKeepsOrderAndStarts) {
  MipEnv e;
  vrnlp* lp = ws_problem(e, {1, 1}, "II");
  add_start(e, lp);
  ASSERT_EQ(order_create(e.env, &lp->mip->order), 0);
  ASSERT_EQ(search_context_attach(e.env, lp, 0, 0, nullptr), 0);
  ASSERT_EQ(mip_column_data_create(e.env, lp), 0);
  lp->mip->thread_record = static_cast<vrnmipthread*>(mem_calloc(e.env->allocator, 1, 16));
  workspace_symmetry_set(e.env, lp->mip, mem_calloc(e.env->allocator, 1, 8), nullptr);
  lp_invalidate(e.env, lp, 67);
  ASSERT_NE(lp->mip, nullptr);
  EXPECT_NE(lp->mip->order, nullptr);
  EXPECT_EQ(VRNgetnummipstarts(e.handle, lp), 1);
  EXPECT_EQ(lp->mip->search_context, nullptr);
  EXPECT_EQ(lp->mip->thread_record, nullptr);
  EXPECT_EQ(lp->mip->column_data, nullptr);
  EXPECT_EQ(lp->mip->symmetry.value, nullptr);
  EXPECT_EQ(lp->mip->symmetry.lock, &lp->mip->symmetry.mutex);
  // Flag 1 keeps the order only.
  mip_workspace_release(e.env, lp, 1);
  EXPECT_NE(lp->mip->order, nullptr);
  EXPECT_EQ(VRNgetnummipstarts(e.handle, lp), 0);
  mip_workspace_release(e.env, lp, 2);
  EXPECT_EQ(lp->mip->order, nullptr);
}

TEST(MipWorkspace, AdvancedStartOffDropsTheStartsBeforeAMipSolve) {
  MipEnv e;
  vrnlp* lp = e.problem({1, 1}, "II");
  add_start(e, lp);
  ASSERT_EQ(VRNgetnummipstarts(e.handle, lp), 1);
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_ADVIND, 0), 0);
  VRNmipopt(e.handle, lp);  // the search itself is not built yet
  EXPECT_EQ(VRNgetnummipstarts(e.handle, lp), 0);
}

TEST(MipWorkspace, BorrowedSymmetryIsGivenBack) {
  MipEnv e;
  vrnlp* main_lp = ws_problem(e, {1});
  vrnlp* worker_lp = ws_problem(e, {1});
  void* sym = mem_calloc(e.env->allocator, 1, 8);
  workspace_symmetry_set(e.env, main_lp->mip, sym, nullptr);
  ASSERT_EQ(slot_borrow(e.env, &worker_lp->mip->symmetry, &main_lp->mip->symmetry), 0);
  EXPECT_EQ(main_lp->mip->symmetry.borrowers, 1);
  mip_workspace_free(e.env, worker_lp);
  EXPECT_EQ(main_lp->mip->symmetry.borrowers, 0);
  EXPECT_EQ(main_lp->mip->symmetry.value, sym);
  workspace_symmetry_clear(e.env, nullptr);
}

TEST(MipWorkspace, FreeProblemStructuresLeavesAContinuousModel) {
  MipEnv e;
  vrnlp* lp = ws_problem(e, {1, 1}, "IB");
  add_start(e, lp);
  mip_free_problem_structures(e.env, lp);
  EXPECT_EQ(lp->data->ctype, nullptr);
  EXPECT_EQ(lp->data->noncont, 0);
  EXPECT_EQ(lp->data->sos, nullptr);
  EXPECT_EQ(lp->data->usercuts, nullptr);
  EXPECT_EQ(lp->data->lazycons, nullptr);
  EXPECT_EQ(lp->data->gcs, nullptr);
  EXPECT_EQ(*mipstart_set_of(lp), nullptr);
}

TEST(MipWorkspace, IncumbentOfTheAttachedSearch) {
  MipEnv e;
  vrnlp* lp = ws_problem(e, {1}, "I");
  EXPECT_FALSE(lp_has_incumbent(lp));
  ASSERT_EQ(search_context_attach(e.env, lp, 0, 0, nullptr), 0);
  EXPECT_FALSE(lp_has_incumbent(lp));
  ASSERT_EQ(incumbent_update_objective_only(e.env, 0, lp->mip->search_context->incumbent, 3), 0);
  EXPECT_TRUE(lp_has_incumbent(lp));
}

}  // namespace
