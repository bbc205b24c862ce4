// The recent-incumbent list, the posted-solution queue, worker clones and
// their merge into the main store.
#include <gtest/gtest.h>

#include <cmath>

#include "mip/incumbent/incumbent_internal.h"
#include "mip_test_env.h"

namespace {

struct Main {
  MipEnv& e;
  vrnincumbent* s = nullptr;
  vrnlp* lp = nullptr;
  explicit Main(MipEnv& env) : e(env) {
    lp = e.problem({1, 1}, "II");
    EXPECT_EQ(incumbent_create(&s, e.env, lp), 0);
  }
  ~Main() { incumbent_free(e.env, &s); }
  void insert(double v, int source) {
    vrnmipsol* c = mip_candidate(e, 2, v);
    c->source = source;
    incumbent_insert_recent(e.env, s, c, lp_ticks(e.env));
    mipsol_free(e.env, &c);
  }
  void update(vrnincumbent* st, double v) {
    vrnmipsol* c = mip_candidate(e, 2, v, v);
    EXPECT_EQ(incumbent_update(st, e.env, lp, nullptr, c, 0, 0, nullptr), 0);
    mipsol_free(e.env, &c);
  }
  std::vector<std::pair<double, int>> list(vrnincumbent* st) const {
    std::vector<std::pair<double, int>> out;
    for (int32_t i = 0; i < st->record->recent_count; ++i) {
      out.emplace_back(st->record->recent[i].sol.objective, st->record->recent[i].sol.source);
    }
    return out;
  }
};

using Entries = std::vector<std::pair<double, int>>;

struct RecentCase {
  const char* name;
  int capacity;
  std::vector<std::pair<double, int>> before;  // inserted in this order
  std::pair<double, int> insert;
  Entries expected;
};

const RecentCase kRecentCases[] = {
    {"EqualGoesBehindAndWorstDrops",
     3,
     {{10, 1}, {12, 2}, {15, 3}},
     {12, 9},
     {{10, 1}, {12, 2}, {12, 9}}},
    {"WorseThanFullListChangesNothing",
     3,
     {{10, 1}, {12, 2}, {15, 3}},
     {16, 9},
     {{10, 1}, {12, 2}, {15, 3}}},
    {"BestGoesFront", 2, {{10, 1}, {12, 2}}, {5, 9}, {{5, 9}, {10, 1}}},
    {"NotFullJustGrows", 4, {{10, 1}}, {11, 9}, {{10, 1}, {11, 9}}},
};

class RecentInsert : public ::testing::TestWithParam<RecentCase> {};

TEST_P(RecentInsert, KeepsAscendingOrderOfArrival) {
  const RecentCase& c = GetParam();
  MipEnv e;
  Main m(e);
  ASSERT_EQ(incumbent_set_recent_capacity(e.env, m.s, c.capacity), 0);
  for (auto [v, src] : c.before) m.insert(v, src);
  const int32_t changes = m.s->record->recent_changes;
  m.insert(c.insert.first, c.insert.second);
  EXPECT_EQ(m.list(m.s), c.expected);
  EXPECT_EQ(m.s->record->recent_changes,
            changes + (m.list(m.s) == Entries(c.before.begin(), c.before.end()) ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(Table, RecentInsert, ::testing::ValuesIn(kRecentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecentList, PushIntoCapacityOneReplacesItsEntry) {
  MipEnv e;
  Main m(e);
  ASSERT_EQ(incumbent_set_recent_capacity(e.env, m.s, 1), 0);
  m.update(m.s, 20);
  EXPECT_EQ(incumbent_num_recent(m.s), 0);
  m.update(m.s, 15);
  ASSERT_EQ(incumbent_num_recent(m.s), 1);
  EXPECT_EQ(m.s->record->recent[0].sol.objective, 20);
  m.update(m.s, 10);
  ASSERT_EQ(incumbent_num_recent(m.s), 1);
  EXPECT_EQ(m.s->record->recent[0].sol.objective, 15);
  EXPECT_EQ(m.s->record->recent[0].sol.x[0], 15);
  EXPECT_EQ(incumbent_x_at(m.s, 0), 10);
  // A recent entry keeps values only.
  EXPECT_EQ(m.s->record->recent[0].sol.ncstat, 0);
}

TEST(RecentList, CapacityNeverBelowEntriesInUse) {
  MipEnv e;
  Main m(e);
  ASSERT_EQ(incumbent_set_recent_capacity(e.env, m.s, 5), 0);
  for (int k = 0; k < 5; ++k) m.insert(10 + k, k);
  ASSERT_EQ(incumbent_set_recent_capacity(e.env, m.s, 2), 0);
  EXPECT_EQ(incumbent_recent_capacity(m.s), 5);
  EXPECT_EQ(incumbent_num_recent(m.s), 5);
  incumbent_clear_recent(m.s);
  ASSERT_EQ(incumbent_set_recent_capacity(e.env, m.s, 2), 0);
  EXPECT_EQ(incumbent_recent_capacity(m.s), 2);
}

TEST(WorkerClone, OfAnEmptyStoreHasNoIncumbentAndMainCutoffs) {
  MipEnv e;
  e.dbl(VRN_PARAM_CUTUP, 50);
  Main m(e);
  vrnincumbent* w = nullptr;
  ASSERT_EQ(incumbent_clone(e.env, &w, m.s), 0);
  EXPECT_EQ(incumbent_objective(w), 1e75);
  EXPECT_EQ(incumbent_exists(w), 0);
  EXPECT_EQ(incumbent_cutoff(w), incumbent_cutoff(m.s));
  EXPECT_EQ(incumbent_param_cutoff(w), 50.0000000051);
  EXPECT_EQ(w->search, nullptr);
  EXPECT_EQ(w->fix_problem, nullptr);
  incumbent_free(e.env, &w);
}

TEST(WorkerMerge, TiedEntriesPlaceMainFirst) {
  MipEnv e;
  Main m(e);
  ASSERT_EQ(incumbent_set_recent_capacity(e.env, m.s, 4), 0);
  m.insert(10, 1);
  m.insert(12, 2);
  vrnincumbent* w = nullptr;
  ASSERT_EQ(incumbent_clone(e.env, &w, m.s), 0);
  EXPECT_EQ(m.list(w), (Entries{{10, 1}, {12, 2}}));
  EXPECT_EQ(w->record->recent[0].inherited, 1);
  vrnmipsol* a = mip_candidate(e, 2, 10);
  a->source = 8;
  incumbent_insert_recent(e.env, w, a, lp_ticks(e.env));
  vrnmipsol* b = mip_candidate(e, 2, 12);
  b->source = 9;
  incumbent_insert_recent(e.env, w, b, lp_ticks(e.env));
  mipsol_free(e.env, &a);
  mipsol_free(e.env, &b);
  ASSERT_EQ(incumbent_merge(e.env, w, m.s), 0);
  EXPECT_EQ(m.list(m.s), (Entries{{10, 1}, {10, 8}, {12, 2}, {12, 9}}));
  // The worker now mirrors the main list, marked inherited.
  EXPECT_EQ(m.list(w), m.list(m.s));
  EXPECT_EQ(w->record->recent[1].inherited, 1);
  EXPECT_EQ(w->record->recent_changes, 0);
  EXPECT_EQ(w->record->recent_changes_seen, m.s->record->recent_changes);
  incumbent_free(e.env, &w);
}

TEST(WorkerMerge, BetterWorkerExchangesAndCountsAgree) {
  MipEnv e;
  Main m(e);
  m.update(m.s, 30);
  m.update(m.s, 20);
  vrnincumbent* w = nullptr;
  ASSERT_EQ(incumbent_clone(e.env, &w, m.s), 0);
  EXPECT_EQ(incumbent_objective(w), 20);
  EXPECT_EQ(incumbent_x_at(w, 1), 20);
  m.update(w, 15);
  m.update(w, 12);
  m.update(w, 11);
  m.update(m.s, 19);
  EXPECT_EQ(incumbent_num_updates(m.s), 3);
  EXPECT_EQ(incumbent_num_updates(w), 5);
  const double wcut = incumbent_cutoff(w);
  ASSERT_EQ(incumbent_merge(e.env, w, m.s), 0);
  EXPECT_EQ(incumbent_num_updates(m.s), 5);
  EXPECT_EQ(incumbent_num_updates(w), 5);
  EXPECT_EQ(incumbent_objective(m.s), 11);
  EXPECT_EQ(incumbent_x_at(m.s, 0), 11);
  EXPECT_EQ(incumbent_cutoff(m.s), wcut);
  EXPECT_EQ(incumbent_objective(w), 11);
  EXPECT_EQ(incumbent_x_at(w, 0), 11);
  EXPECT_EQ(incumbent_cutoff(w), wcut);
  incumbent_free(e.env, &w);
}

TEST(WorkerMerge, SelfMergeChangesNothing) {
  MipEnv e;
  Main m(e);
  ASSERT_EQ(incumbent_set_recent_capacity(e.env, m.s, 2), 0);
  m.update(m.s, 30);
  m.update(m.s, 20);
  const auto before = m.list(m.s);
  const int32_t changes = m.s->record->recent_changes;
  ASSERT_EQ(incumbent_merge(e.env, m.s, m.s), 0);
  EXPECT_EQ(m.list(m.s), before);
  EXPECT_EQ(m.s->record->recent_changes, changes);
  EXPECT_EQ(incumbent_num_updates(m.s), 2);
  EXPECT_EQ(incumbent_objective(m.s), 20);
}

vrngcbsolution* posted_node(MipEnv& e, vrnlp* lp, double v) {
  const size_t head = (sizeof(vrngcbsolution) + 15) & ~size_t{15};
  auto* block =
      static_cast<unsigned char*>(mem_malloc(e.env->allocator, head + 2 * sizeof(double)));
  auto* sol = reinterpret_cast<vrngcbsolution*>(block);
  *sol = vrngcbsolution{};
  sol->values = reinterpret_cast<double*>(block + head);
  sol->values[0] = v;
  sol->values[1] = NAN;
  sol->objective = v;
  sol->problem = lp;
  return sol;
}

TEST(PostedQueue, MoveCopyPopMergeAndClone) {
  MipEnv e;
  Main m(e);
  EXPECT_EQ(incumbent_pop_posted(m.s), nullptr);
  EXPECT_EQ(m.s->posted.count, 0);
  EXPECT_EQ(incumbent_posted_empty(m.s), 1);
  vrngcbsolution* a = posted_node(e, m.lp, 1);
  vrngcbsolution* b = posted_node(e, m.lp, 2);
  ASSERT_EQ(incumbent_post_solution(e.env, m.s, a, 1), 0);
  ASSERT_EQ(incumbent_post_solution(e.env, m.s, b, 0), 0);  // a copy: b stays the caller's
  mem_free(e.env->allocator, b);
  vrnincumbent* w = nullptr;
  ASSERT_EQ(incumbent_clone(e.env, &w, m.s), 0);
  EXPECT_EQ(w->posted.count, 2);
  incumbent_merge_list(e.env, m.s, w);
  EXPECT_EQ(w->posted.count, 0);
  EXPECT_EQ(incumbent_posted_empty(w), 1);
  const double order[] = {1, 2, 1, 2};
  for (double v : order) {
    vrngcbsolution* p = incumbent_pop_posted(m.s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objective, v);
    EXPECT_EQ(p->values[0], v);
    EXPECT_TRUE(std::isnan(p->values[1]));
    mem_free(e.env->allocator, p);
  }
  EXPECT_EQ(incumbent_pop_posted(m.s), nullptr);
  EXPECT_EQ(m.s->posted.count, 0);
  incumbent_free(e.env, &w);
}

}  // namespace

namespace {

TEST(IncumbentBasis, DeletedRangesCloseTheirGaps) {
  MipEnv e;
  Main m(e);
  vrnmipsol* c = mip_candidate(e, 2, 5);
  const int32_t cs[5] = {10, 11, 12, 13, 14};
  const int32_t rs[3] = {20, 21, 22};
  mipsol_set_basis(e.env, c, 5, cs, 3, rs, nullptr);
  ASSERT_EQ(incumbent_update(m.s, e.env, m.lp, nullptr, c, 0, 0, nullptr), 0);
  mipsol_free(e.env, &c);
  // Rows 1..1 go; columns 3..99 are cut at the last status; a negative end
  // leaves a range alone.
  ASSERT_EQ(incumbent_delete_basis_range(e.env, m.s, 1, 1, 3, 99), 0);
  const vrnmipsol* inc = &m.s->record->incumbent;
  ASSERT_EQ(inc->nrstat, 2);
  EXPECT_EQ(inc->rstat[0], 20);
  EXPECT_EQ(inc->rstat[1], 22);
  ASSERT_EQ(inc->ncstat, 3);
  EXPECT_EQ(inc->cstat[2], 12);
  ASSERT_EQ(incumbent_delete_basis_range(e.env, m.s, 0, -1, 0, 0), 0);
  EXPECT_EQ(inc->nrstat, 2);
  EXPECT_EQ(inc->ncstat, 2);
  EXPECT_EQ(inc->cstat[0], 11);
}

}  // namespace
