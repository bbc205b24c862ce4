// Candidates entering the incumbent store: acceptance, ties with
// objective-only incumbents, the early refusal above the parameter cutoff,
// the pool offer, the cutoff invariants under random sequences, the empty
// seam, and the pool offer under concurrent updates.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "mip/incumbent/incumbent_internal.h"
#include "mip/search/search.h"
#include "mip_test_env.h"
#include "runtime/env_child.h"

namespace {

// A pool double: records each offer and checks that the offered vector is the
// candidate's, every value equal to the objective it was offered with.
struct PoolDouble {
  std::atomic<int64_t> offers{0};
  std::atomic<int64_t> torn{0};
  int status = 0;
};

int pool_double_add(vrnenv*, vrnsolnpool* pool, vrnlp*, const double* x, int32_t n, double v) {
  auto* p = reinterpret_cast<PoolDouble*>(pool);
  p->offers.fetch_add(1);
  for (int32_t j = 0; j < n; ++j) {
    if (x[j] != v) {
      p->torn.fetch_add(1);
      break;
    }
  }
  return p->status;
}

vrnincumbentseam pool_seam() {
  vrnincumbentseam s = *incumbent_default_seam();
  s.solnpool_add = pool_double_add;
  return s;
}

struct Store {
  MipEnv& e;
  vrnincumbent* s = nullptr;
  vrnlp* lp = nullptr;
  explicit Store(MipEnv& env, int n = 3) : e(env) {
    std::vector<double> obj(n, 1.0);
    std::string types(n, 'I');
    lp = e.problem(obj, types.c_str());
    EXPECT_EQ(incumbent_create(&s, e.env, lp), 0);
  }
  ~Store() { incumbent_free(e.env, &s); }
  int update(vrnmipsol* c, vrnsolnpool* pool = nullptr, int force = 0, int always = 0,
             int* installed = nullptr) {
    return incumbent_update(s, e.env, lp, pool, c, force, always, installed);
  }
};

TEST(IncumbentUpdate, BetterCandidateIsMovedInAndLeftEmpty) {
  MipEnv e;
  Store st(e);
  vrnmipsol* c = mip_candidate(e, 3, 10, 2.0, 4);
  int installed = -1;
  EXPECT_EQ(st.update(c, nullptr, 0, 0, &installed), 0);
  EXPECT_EQ(installed, 1);
  EXPECT_EQ(incumbent_num_updates(st.s), 1);
  EXPECT_EQ(incumbent_objective(st.s), 10);
  EXPECT_EQ(incumbent_exists(st.s), 1);
  EXPECT_EQ(incumbent_x_at(st.s, 2), 2.0);
  EXPECT_EQ(incumbent_found_at_node(st.s), 4);
  EXPECT_EQ(incumbent_cutoff(st.s), 9.999999999);
  EXPECT_EQ(c->objective, 1e75);
  EXPECT_EQ(c->x, nullptr);
  EXPECT_EQ(c->x_original, nullptr);
  EXPECT_EQ(c->n, -1);
  EXPECT_EQ(c->n_original, -1);
  EXPECT_EQ(c->source, -1);
  mipsol_free(e.env, &c);
}

TEST(IncumbentUpdate, EqualObjectiveIsNotInstalledButOffered) {
  MipEnv e;
  Store st(e);
  PoolDouble pool;
  vrnincumbentseam seam = pool_seam();
  incumbent_set_seam(st.s, &seam);
  auto* pl = reinterpret_cast<vrnsolnpool*>(&pool);
  vrnmipsol* a = mip_candidate(e, 3, 10, 10.0);
  vrnmipsol* b = mip_candidate(e, 3, 10, 10.0);
  int installed = -1;
  EXPECT_EQ(st.update(a, pl, 0, 0, &installed), 0);
  EXPECT_EQ(installed, 1);
  // With a pool the candidate is copied in and keeps its own values.
  EXPECT_NE(a->x, nullptr);
  EXPECT_EQ(a->objective, 10);
  pool.status = -1;  // the pool calls it a duplicate
  EXPECT_EQ(st.update(b, pl, 0, 0, &installed), -1);
  EXPECT_EQ(installed, 0);
  EXPECT_EQ(pool.offers.load(), 2);
  EXPECT_EQ(incumbent_num_updates(st.s), 1);
  mipsol_free(e.env, &a);
  mipsol_free(e.env, &b);
}

TEST(IncumbentUpdate, ValuesTieAnObjectiveOnlyIncumbent) {
  MipEnv e;
  Store st(e);
  ASSERT_EQ(incumbent_update_objective_only(e.env, 0, st.s, 10), 0);
  EXPECT_EQ(incumbent_objective(st.s), 10);
  EXPECT_EQ(incumbent_values_missing(st.s), 1);
  EXPECT_EQ(incumbent_has_values(st.s), 0);
  vrnmipsol* c = mip_candidate(e, 3, 10 + 1e-8, 1.0);
  int installed = -1;
  EXPECT_EQ(st.update(c, nullptr, 0, 0, &installed), 0);
  EXPECT_EQ(installed, 1);
  EXPECT_EQ(incumbent_objective(st.s), 10);
  EXPECT_EQ(incumbent_values_missing(st.s), 0);
  EXPECT_EQ(incumbent_has_values(st.s), 1);
  EXPECT_EQ(incumbent_num_updates(st.s), 2);
  mipsol_free(e.env, &c);
}

TEST(IncumbentUpdate, AboveParamCutoffRefusedWithoutTheLock) {
  MipEnv e;
  e.dbl(VRN_PARAM_CUTUP, 50);
  Store st(e);
  vrnmipsol* c = mip_candidate(e, 3, 60);
  // The test holds the write lock: an attempt to take it would fail.
  ASSERT_EQ(thr_rwlock_write(e.env, &st.s->lock), 0);
  int installed = -1;
  EXPECT_EQ(st.update(c, nullptr, 0, 0, &installed), 0);
  thr_rwlock_unlock(&st.s->lock);
  EXPECT_EQ(installed, 0);
  EXPECT_EQ(st.s->early_rejects, 1);
  EXPECT_EQ(c->objective, 60);
  // force skips the refusal.
  EXPECT_EQ(st.update(c, nullptr, 1, 0, &installed), 0);
  EXPECT_EQ(installed, 1);
  EXPECT_EQ(incumbent_objective(st.s), 60);
  EXPECT_EQ(incumbent_cutoff(st.s), incumbent_param_cutoff(st.s));
  mipsol_free(e.env, &c);
}

TEST(IncumbentUpdate, ReplaceAlwaysInstallsAWorseOne) {
  MipEnv e;
  Store st(e);
  vrnmipsol* a = mip_candidate(e, 3, 10);
  vrnmipsol* b = mip_candidate(e, 3, 20);
  int installed = -1;
  EXPECT_EQ(st.update(a), 0);
  EXPECT_EQ(st.update(b, nullptr, 0, 0, &installed), 0);
  EXPECT_EQ(installed, 0);
  EXPECT_EQ(st.update(b, nullptr, 0, 1, &installed), 0);
  EXPECT_EQ(installed, 1);
  EXPECT_EQ(incumbent_objective(st.s), 20);
  EXPECT_EQ(incumbent_num_updates(st.s), 2);
  mipsol_free(e.env, &a);
  mipsol_free(e.env, &b);
}

TEST(IncumbentUpdate, EmptySeamEntriesAreTheAbsentPaths) {
  const vrnincumbentseam* seam = incumbent_default_seam();
  // The search context refreshes its estimates; the tree, fixing, norms and
  // pool entries are still absent.
  EXPECT_EQ(seam->search_note_incumbent, &search_note_incumbent);
  EXPECT_EQ(seam->tree_is_empty, nullptr);
  EXPECT_EQ(seam->tree_modes, nullptr);
  EXPECT_EQ(seam->tree_rebuild_queue, nullptr);
  EXPECT_EQ(seam->tree_prune_by_cutoff, nullptr);
  EXPECT_EQ(seam->tree_refresh_bound, nullptr);
  EXPECT_EQ(seam->redcost_fix, nullptr);
  EXPECT_EQ(seam->normrec_copy, nullptr);
  EXPECT_EQ(seam->normrec_free, nullptr);
  EXPECT_EQ(seam->normrec_delete_ranges, nullptr);
  EXPECT_EQ(seam->normrec_load, nullptr);
  EXPECT_EQ(seam->solnpool_add, nullptr);
  MipEnv e;
  Store st(e);
  int fake_search = 0;
  // The search's note records the objective; without an integer count and
  // scale from the root the estimate scales stay 0.
  vrnsearchcontext search{};
  incumbent_set_search(st.s, &search);
  incumbent_set_problem(st.s, st.lp, 0);
  vrnmipsol* c = mip_candidate(e, 3, 5);
  int installed = -1;
  int dummy_pool = 0;
  EXPECT_EQ(st.update(c, reinterpret_cast<vrnsolnpool*>(&dummy_pool), 0, 0, &installed), 0);
  EXPECT_EQ(installed, 1);
  EXPECT_EQ(search.est_objective, 5);
  EXPECT_EQ(search.est_scale_a, 0);
  incumbent_prune_tree(e.env, st.s);
  EXPECT_EQ(incumbent_apply_norms(e.env, st.s, st.lp), 0);
  EXPECT_EQ(st.s->record->incumbent.norms, nullptr);
  EXPECT_EQ(incumbent_norms_copy(e.env, &fake_search), nullptr);
  mipsol_free(e.env, &c);
}

TEST(IncumbentUpdate, CutoffInvariantsHoldOverRandomSequences) {
  MipEnv e;
  Store st(e);
  incumbent_set_objective_step(st.s, 1, 0);
  std::mt19937 rng(4711);
  std::uniform_int_distribution<int> op(0, 3);
  std::uniform_real_distribution<double> val(-50, 150);
  double last_param = incumbent_param_cutoff(st.s);
  double last_obj = incumbent_objective(st.s);
  for (int k = 0; k < 2000; ++k) {
    const double v = std::round(val(rng) * 4) / 4;
    switch (op(rng)) {
      case 0: {
        vrnmipsol* c = mip_candidate(e, 3, v);
        ASSERT_EQ(st.update(c), 0);
        mipsol_free(e.env, &c);
        break;
      }
      case 1:
        ASSERT_EQ(incumbent_tighten_cutoff(e.env, st.s, v), 0);
        break;
      case 2:
        ASSERT_EQ(incumbent_lower_param_cutoff(e.env, st.s, v + 100), 0);
        break;
      default:
        ASSERT_EQ(incumbent_update_objective_only(e.env, k & 1, st.s, v), 0);
        break;
    }
    const double pc = incumbent_param_cutoff(st.s);
    ASSERT_LE(incumbent_cutoff(st.s), pc) << "step " << k;
    ASSERT_LE(pc, last_param) << "step " << k;
    ASSERT_LE(incumbent_objective(st.s), last_obj) << "step " << k;
    last_param = pc;
    last_obj = incumbent_objective(st.s);
  }
}

// Four threads offer candidates to one store with a pool: every offered
// vector must be the candidate's own, intact, whatever the other threads
// install meanwhile (run under ThreadSanitizer as well).
TEST(IncumbentUpdate, ConcurrentOffersSeeIntactVectors) {
  MipEnv e;
  constexpr int kCols = 16;
  Store st(e, kCols);
  PoolDouble pool;
  vrnincumbentseam seam = pool_seam();
  incumbent_set_seam(st.s, &seam);
  ASSERT_EQ(incumbent_set_recent_capacity(e.env, st.s, 3), 0);
  const int per_thread = getenv("VARNO_HEAVY") != nullptr ? 100000 : 10000;
  // Each worker runs in its own child environment, as in a parallel search:
  // the tick counter of an environment has one writer.
  vrnchildren* workers = nullptr;
  ASSERT_EQ(env_create_children(e.env, 4, &workers), 0);
  std::vector<std::thread> team;
  for (int t = 0; t < 4; ++t) {
    team.emplace_back([&, t] {
      vrnenv* wenv = workers->items[t];
      std::mt19937 rng(100 + t);
      std::uniform_int_distribution<int> d(0, 1 << 20);
      for (int k = 0; k < per_thread; ++k) {
        // Mostly improving objectives so that installs keep happening.
        const double v = 1e7 - k * 8 - d(rng) % 16;
        std::vector<double> x(kCols, v);
        vrnmipsol* c = nullptr;
        ASSERT_EQ(
            mipsol_create_plain(wenv, nullptr, 0, 0, 0, kCols, v, x.data(), kCols, x.data(), 7, &c),
            0);
        mipsol_set_origin(c, 0, k, k, 0, 0);
        int installed = 0;
        EXPECT_EQ(incumbent_update(st.s, wenv, st.lp, reinterpret_cast<vrnsolnpool*>(&pool), c, 0,
                                   0, &installed),
                  0);
        mipsol_free(wenv, &c);
      }
    });
  }
  for (auto& th : team) th.join();
  env_free_children(e.env, &workers);
  EXPECT_EQ(pool.offers.load(), 4 * per_thread);
  EXPECT_EQ(pool.torn.load(), 0);
  std::vector<double> x(kCols);
  ASSERT_EQ(incumbent_get_x(e.env, st.s, x.data()), 0);
  for (double xj : x) EXPECT_EQ(xj, incumbent_objective(st.s));
  EXPECT_LE(incumbent_cutoff(st.s), incumbent_param_cutoff(st.s));
}

}  // namespace
