// The LP-method choice and the size of a concurrent race, as tables over the
// facts they look at, and the choice on a real problem with a stored basis.
#include <gtest/gtest.h>

#include "lp/lp_method.h"
#include "opt_test_env.h"

namespace {

LpMethodFacts plain_lp(int64_t rows, int64_t cols) {
  LpMethodFacts f{};
  f.lpmethod = 0;
  f.allow_concurrent = 1;
  f.threads = 2;
  f.rows = rows;
  f.cols = cols;
  f.cols_with_ranges = cols;
  f.basis_test = -1;
  f.objective_on_free_column = 1;
  return f;
}

TEST(LpMethod, DecisionTable) {
  struct Row {
    const char* what;
    LpMethodFacts facts;
    int method;
  };
  std::vector<Row> rows;
  auto add = [&](const char* what, LpMethodFacts f, int m) { rows.push_back({what, f, m}); };
  LpMethodFacts f = plain_lp(10, 10);
  f.lpmethod = 3;
  add("network is kept", f, 3);
  f.lpmethod = 6;
  add("explicit concurrent", f, 6);
  f.allow_concurrent = 0;
  add("concurrent not allowed falls to the automatic choice", f, 2);
  add("2999 x 2999, two threads", plain_lp(2999, 2999), 2);
  add("3000 rows, two threads", plain_lp(3000, 2999), 6);
  f = plain_lp(10, 2999);
  f.cols_with_ranges = 3000;
  add("range columns count in the size test", f, 6);
  f = plain_lp(1000, 10);
  f.mip_link = 1;
  add("a MIP relaxation races from 1000", f, 6);
  add("a plain LP of 1000 does not", plain_lp(1000, 10), 2);
  f = plain_lp(5000, 5000);
  f.threads = 1;
  add("one thread never races", f, 2);
  f.threads = 4;
  f.memory_emphasis = 1;
  add("memory emphasis never races", f, 2);
  f = plain_lp(10, 10);
  f.basis_test = 1;
  add("a primal feasible basis", f, 1);
  f.basis_test = 2;
  add("an infeasible basis", f, 2);
  f.basis_test = 0;
  add("a failed check", f, 2);
  f = plain_lp(200000, 200000);
  f.threads = 1;
  f.mip_link = 1;
  f.objective_on_free_column = 0;
  add("large relaxation without objective on moving columns", f, 1);
  f.objective_on_free_column = 1;
  add("large relaxation with an objective", f, 2);
  f.rows = 199999;
  f.objective_on_free_column = 0;
  add("199999 rows", f, 2);
  f = plain_lp(200000, 200000);
  f.threads = 1;
  f.objective_on_free_column = 0;
  add("no MIP link: no large-relaxation test", f, 2);
  for (const Row& r : rows) EXPECT_EQ(lp_method_decide(r.facts), r.method) << r.what;
}

TEST(LpMethod, ConcurrentThreadDemand) {
  struct Row {
    int free_threads;
    bool problem, quadratic;
    int64_t rows, cols;
    int32_t barrier;
    int threads, tasks;
  };
  const Row rows[] = {
      {4, true, false, 100, 100, 0, 5, 2},     {5, true, false, 100, 100, 0, 6, 3},
      {9, true, false, 1600, 100, 0, 10, 4},   {9, true, false, 100, 100, 0, 10, 3},
      {9, true, true, 1600, 100, 0, 10, 3},    {9, false, false, 0, 0, 0, 10, 3},
      {9, true, false, 15, 1, 0, 10, 3},       {20, true, false, 1600, 100, 2, 5, 4},
      {0, true, false, 10, 10, 0, 1, 1},
  };
  for (const Row& r : rows) {
    int tasks = -1;
    EXPECT_EQ(conc_thread_demand_from(r.free_threads, r.problem, r.quadratic, r.rows, r.cols,
                                      r.barrier, &tasks),
              r.threads)
        << r.free_threads << " " << r.rows << "x" << r.cols;
    EXPECT_EQ(tasks, r.tasks) << r.free_threads << " " << r.rows << "x" << r.cols;
  }
}

TEST(LpMethod, StoredBasisIsTestedByTheBodyTable) {
  OptEnv t;
  int method = -1;
  ASSERT_EQ(spx_choose_lp_method(t.env, t.lp, 0, &method), 0);
  EXPECT_EQ(method, 2) << "no basis: dual";
  const int ncols = VRNgetnumcols(t.env, t.lp);
  const int nrows = VRNgetnumrows(t.env, t.lp);
  std::vector<int> cstat(ncols, 0), rstat(nrows, 1);
  ASSERT_EQ(VRNcopybase(t.env, t.lp, cstat.data(), rstat.data()), 0);
  static int32_t answer = 0;
  vrnoptbodies table = *recording_bodies();
  table.basis_test = [](vrnenv*, vrnlp*, int32_t* index) {
    *index = answer;
    return 0;
  };
  optbody_install(&table);
  answer = 2100000000;
  EXPECT_EQ(spx_choose_lp_method(t.env, t.lp, 0, &method), 0);
  EXPECT_EQ(method, 1) << "feasible basis: primal";
  answer = 0;
  EXPECT_EQ(spx_choose_lp_method(t.env, t.lp, 0, &method), 0);
  EXPECT_EQ(method, 2);
  t.set_int(VRN_PARAM_ADVIND, 0);
  answer = 2100000000;
  EXPECT_EQ(spx_choose_lp_method(t.env, t.lp, 0, &method), 0);
  EXPECT_EQ(method, 2) << "no advanced start: the basis is not looked at";
  optbody_install(recording_bodies());
}

TEST(LpMethod, ConcurrencyOnlyWhenTheLibraryHasItOrItIsAskedFor) {
  OptEnv t;
  optbody_install(nullptr);
  vrnoptbodies builtin = *optbody_table();
  builtin.concurrent = nullptr;
  optbody_install(&builtin);
  EXPECT_EQ(opt_concurrency_allowed(t.env), 0) << "automatic: no race without the optimiser";
  t.set_int(VRN_PARAM_LPMETHOD, 6);
  EXPECT_EQ(opt_concurrency_allowed(t.env), 1) << "asked by name: its slot answers";
  t.set_int(VRN_PARAM_LPMETHOD, 0);
  optbody_install(recording_bodies());
  EXPECT_EQ(opt_concurrency_allowed(t.env), 1);
}

}  // namespace
