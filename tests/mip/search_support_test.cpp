// Shared routines of the search: status combination, the node-log header,
// the polish-after test, running statistics, the SOS degradation record and
// the column classes of the MIP workspace.
#include <gtest/gtest.h>

#include <string>

#include "mip/search/search.h"
#include "mip_test_env.h"
#include "runtime/chan.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

TEST(SearchSupport, StatusCombineTable) {
  struct Case {
    int a, b, want;
  };
  const Case cases[] = {
      {201, 0, 201},      {0, 104, 104},      {201, 104, 104},     {104, 201, 104},
      {1001, 9034, 9034}, {9034, 9012, 9012}, {9012, 1001, 9012},  {9034, 1001, 9034},
      {101, 1001, 1001},  {1001, 101, 1001},  {-1001, 101, -1001}, {101, -1217, -1217},
      {201, 1001, 1001},  {101, 102, 101},
  };
  for (const Case& k : cases) EXPECT_EQ(status_combine(k.a, k.b), k.want) << k.a << "+" << k.b;
  EXPECT_EQ(status_node_memory(1001), 9012);
  EXPECT_EQ(status_node_memory(1217), 1217);
  vrnlpoutcome o{};
  lpoutcome_clear(&o);
  EXPECT_EQ(lpoutcome_is_set(&o), 0);
  EXPECT_EQ(lpoutcome_set(&o, -1258, 4), -1258);
  EXPECT_EQ(lpoutcome_code(&o), 1258);
  EXPECT_EQ(lpoutcome_detail(&o), 4);
  EXPECT_EQ(lpoutcome_is_error(&o), 1);
  vrnlpoutcome p{};
  EXPECT_EQ(lpoutcome_copy(&p, &o), 1258);
  EXPECT_EQ(p.detail, 4);
}

void keep_text(void* handle, const char* text) { *static_cast<std::string*>(handle) += text; }

TEST(SearchSupport, NodeLogHeaderTexts) {
  struct Case {
    int display, search;
    const char* results;
    const char* log;
  };
  const std::string cols =
      "   Node  Left     Objective  IInf  Best Integer    Best Bound    ItCnt     Gap";
  const std::string head = "\n        Nodes                                         Cuts/\n" + cols;
  const std::string extra = "         Variable B NodeID Parent  Depth";
  const std::vector<std::tuple<int, int, std::string, std::string>> cases = {
      {1, 1, "\nNode log . . .\n", ""}, {0, 2, "\nNode log . . .\n", ""}, {2, 2, head + "\n\n", ""},
      {2, 1, head + "\n\n", extra},     {3, 1, head + "\n\n", extra},
  };
  for (const auto& [display, search, results, log] : cases) {
    MipEnv e;
    e.num(VRN_PARAM_MIPDISPLAY, display);
    e.num(VRN_PARAM_MIPSEARCH, search);
    std::string got_results, got_log;
    ASSERT_EQ(chan_add_func_dest(e.env, e.env->chan_results, &got_results, keep_text), 0);
    ASSERT_EQ(chan_add_func_dest(e.env, e.env->chan_log, &got_log, keep_text), 0);
    nodelog_header(e.env);
    EXPECT_EQ(got_results, results) << display << " " << search;
    EXPECT_EQ(got_log, log) << display << " " << search;
    ASSERT_EQ(chan_del_func_dest(e.env, e.env->chan_results, &got_results, keep_text), 0);
    ASSERT_EQ(chan_del_func_dest(e.env, e.env->chan_log, &got_log, keep_text), 0);
  }
}

TEST(SearchSupport, PolishAfterSettings) {
  {
    MipEnv e;
    EXPECT_EQ(polish_after_any_set(e.env), 0);
  }
  for (int which = 0; which < 6; ++which) {
    MipEnv e;
    switch (which) {
      case 0:
        e.dbl(VRN_PARAM_POLISHAFTEREPAGAP, 1);
        break;
      case 1:
        e.dbl(VRN_PARAM_POLISHAFTEREPGAP, 0.1);
        break;
      case 2:
        ASSERT_EQ(param_set_long(e.env, VRN_PARAM_POLISHAFTERNODE, 3000000000), 0);
        break;
      case 3:
        ASSERT_EQ(param_set_long(e.env, VRN_PARAM_POLISHAFTERINTSOL, 5), 0);
        break;
      case 4:
        e.dbl(VRN_PARAM_POLISHAFTERTIME, 100);
        break;
      case 5:
        e.dbl(VRN_PARAM_POLISHAFTERDETTIME, 1000);
        break;
    }
    EXPECT_EQ(polish_after_any_set(e.env), 1) << which;
  }
}

TEST(SearchSupport, RunningStatistics) {
  MipEnv e;
  vrnsearchcontext* c = search_context_create(e.env, e.problem({1}), nullptr);
  vrnsearchcontext* d = search_context_create(e.env, e.problem({1}), nullptr);
  EXPECT_EQ(running_stats_average_a(c, 3, 0), 1e75);
  EXPECT_EQ(running_stats_average_a(c, 3, 1), 0);
  EXPECT_EQ(running_stats_average_b(c, 3), 1e75);
  running_stats_add(c, 3, 10, 4);
  running_stats_add(c, 3, 10, 4);
  EXPECT_EQ(c->counters.stat_count[3], 2);
  EXPECT_EQ(c->counters.stat_sum_a[3], 20);
  EXPECT_EQ(c->counters.stat_sum_b[3], 8);
  EXPECT_EQ(running_stats_average_a(c, 3, 0), 10);
  EXPECT_EQ(running_stats_average_b(c, 3), 4);
  // Sums a are unsigned: a huge value is larger than a small one.
  c->counters.stat_count[5] = 5;
  d->counters.stat_count[5] = 7;
  d->counters.stat_sum_a[5] = -1;
  running_stats_merge(c, d);
  EXPECT_EQ(c->counters.stat_count[5], 7);
  EXPECT_EQ(c->counters.stat_sum_a[5], -1);
  running_stats_merge(d, c);
  EXPECT_EQ(d->counters.stat_count[5], 7);
  EXPECT_EQ(d->counters.stat_count[3], 2);
  vrnmipprogress p;
  progress_init(&p);
  progress_parallel_add(&p, 4, 1, 2, 3);
  EXPECT_EQ(p.work_int, 4);
  EXPECT_EQ(p.work_value_b, 1);
  EXPECT_EQ(p.work_value_a, 3);
  progress_parallel_add(&p, 8, 1, 2, 3);
  EXPECT_EQ(p.work_int, 4);
  EXPECT_EQ(p.work_value_b, 2);
  EXPECT_EQ(p.work_value_a, 8);
  search_context_free(e.env, &c);
  search_context_free(e.env, &d);
}

TEST(SosDegradation, RaiseAndMerge) {
  MipEnv e;
  vrnlp* plain = e.problem({1, 1});
  int status = -1;
  EXPECT_EQ(sos_degradation_create(e.env, plain, &status), nullptr);
  EXPECT_EQ(status, 0);
  vrnlp* lp = e.problem({1, 1, 1});
  const int beg[2] = {0, 2};
  const int ind[4] = {0, 1, 1, 2};
  const double wt[4] = {1, 2, 1, 2};
  const char types[2] = {'1', '1'};
  ASSERT_EQ(VRNaddsos(e.handle, lp, 2, 4, types, beg, ind, wt, nullptr), 0);
  ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
  vrnsosdegradation* main = sos_degradation_create(e.env, lp, &status);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(sos_degradation_count(main), 2);
  EXPECT_EQ(sos_degradation_up(main, 1), -1e20);
  vrnsosdegradation* worker = sos_degradation_copy(e.env, main, &status);
  ASSERT_NE(worker, nullptr);
  sos_degradation_raise_up(e.env, worker, 0, 5);
  sos_degradation_raise_up(e.env, worker, 0, 3);  // lower: unchanged, still counted
  EXPECT_EQ(sos_degradation_up(worker, 0), 5);
  EXPECT_EQ(worker->updates, 2);
  sos_degradation_raise_down(e.env, main, 1, 7);
  detclock clock{0, 0};
  sos_degradation_sync(main, worker, &clock);
  EXPECT_EQ(clock.count, 8u);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(sos_degradation_up(main, s), sos_degradation_up(worker, s));
    EXPECT_EQ(sos_degradation_down(main, s), sos_degradation_down(worker, s));
  }
  EXPECT_EQ(sos_degradation_up(main, 0), 5);
  EXPECT_EQ(sos_degradation_down(worker, 1), 7);
  const int64_t updates = main->updates;
  sos_degradation_sync(main, worker, &clock);  // nothing new: nothing moves
  EXPECT_EQ(main->updates, updates);
  EXPECT_EQ(clock.count, 8u);
  sos_degradation_free(e.env, &worker);
  sos_degradation_free(e.env, &main);
  sos_degradation_free(e.env, &main);
  e.alloc.arm(1, false);
  EXPECT_EQ(sos_degradation_create(e.env, lp, &status), nullptr);
  e.alloc.disarm();
  EXPECT_EQ(status, 1001);
}

struct ColumnCase {
  const char* what;
  const char* ctype;
  std::vector<std::pair<double, double>> bounds;
  std::vector<int> classes;
  int value_bits, value_bound, integer_words;
};

TEST(ColumnClasses, Table) {
  const std::vector<ColumnCase> cases = {
      {"pure binary", "BBB", {{0, 1}, {0, 1}, {0, 1}}, {1, 1, 1}, 1, 2, 0},
      {"[0, 3]", "I", {{0, 3}}, {2}, 2, 4, 2},
      {"[0, 4]", "I", {{0, 4}}, {3}, 3, 8, 2},
      {"[0, 1023]", "I", {{0, 1023}}, {10}, 10, 1024, 2},
      {"[0, 1024]", "I", {{0, 1024}}, {11}, 32, 2100000000, 0},
      {"one semi-continuous", "CS", {{0, 5}, {1, 5}}, {0, 11}, 32, 2100000000, 0},
      {"infinite integer", "I", {{0, 1e20}}, {11}, 32, 2100000000, 0},
      {"mixed", "CIBI", {{0, 5}, {-2, 2}, {0, 1}, {3, 10}}, {0, 3, 1, 3}, 3, 8, 2},
  };
  for (const ColumnCase& k : cases) {
    MipEnv e;
    std::vector<double> obj(k.bounds.size(), 1.0);
    vrnlp* lp = e.problem(obj, k.ctype);
    for (size_t j = 0; j < k.bounds.size(); ++j) {
      const int ind[2] = {static_cast<int>(j), static_cast<int>(j)};
      const char lu[2] = {'L', 'U'};
      const double bd[2] = {k.bounds[j].first, k.bounds[j].second};
      ASSERT_EQ(VRNchgbds(e.handle, lp, 2, ind, lu, bd), 0);
    }
    ASSERT_EQ(mip_workspace_reset(e.env, lp), 0);
    ASSERT_EQ(lp_flush_pending(e.env, lp), 0);
    ASSERT_EQ(mip_column_data_create(e.env, lp), 0);
    vrncolumndata* cd = lp->mip->column_data;
    ASSERT_EQ(mip_column_data_fill(e.env, lp, cd), 0) << k.what;
    for (size_t j = 0; j < k.classes.size(); ++j) {
      const int p = cd->class_position[j];
      const int cls = k.classes[j];
      EXPECT_GE(p, cd->class_start[cls]) << k.what << " column " << j;
      EXPECT_LT(p, cd->class_start[cls + 1]) << k.what << " column " << j;
      EXPECT_EQ(cd->class_order[p], static_cast<int>(j));
    }
    EXPECT_EQ(cd->class_start[12], static_cast<int>(k.bounds.size()));
    EXPECT_EQ(cd->value_bits, k.value_bits) << k.what;
    EXPECT_EQ(cd->value_bound, k.value_bound) << k.what;
    EXPECT_EQ(cd->integer_words, k.integer_words) << k.what;
    EXPECT_EQ(cd->layout_mode, 1);
  }
}

}  // namespace

namespace {

TEST(SearchView, EdgeCases) {
  MipEnv e;
  vrnlp* lp = e.problem({1, -1}, "IC", -1);
  ASSERT_EQ(mip_workspace_reset(e.env, lp), 0);
  ASSERT_EQ(search_context_attach(e.env, lp, 0, 0, nullptr), 0);
  vrnsearchcontext* c = lp->mip->search_context;
  ASSERT_EQ(search_context_prepare(e.env, lp, c), 0);
  auto* values = static_cast<double*>(mem_calloc(e.env->allocator, 1, sizeof(double)));
  search_slot_replace_array(e.env, c, root_row_values_slot, values, sizeof(double));
  int work = 0;
  void* none = nullptr;
  vrnsearchview v;
  search_view_init(&v, lp, c, nullptr, &work, nullptr, lp->data->sense, &none);
  EXPECT_EQ(v.ncols, 2);
  EXPECT_EQ(v.sos_count, 0);
  EXPECT_EQ(v.sos_beg, nullptr);
  EXPECT_EQ(v.ind_count, 0);
  EXPECT_EQ(v.q_count, 0);
  EXPECT_EQ(v.q_beg, nullptr);
  EXPECT_EQ(v.q_is_diagonal, 1);
  EXPECT_EQ(v.root_row_values, values);
  EXPECT_EQ(v.root_row_values2, values);
  EXPECT_EQ(v.extra, nullptr);
  EXPECT_EQ(v.work_a, &work);
  EXPECT_EQ(v.objective_sense, -1);
  EXPECT_EQ(v.lower_cutoff, -1e75);
  EXPECT_EQ(v.upper_cutoff, 1e75);
  EXPECT_EQ(v.incumbent, c->incumbent);
  EXPECT_EQ(v.col_types_copy, search_slot_value(c, col_types_slot));
  EXPECT_EQ(v.root_colmat_empty, 0);
  void* given = &work;
  search_view_init(&v, lp, c, nullptr, nullptr, nullptr, nullptr, &given);
  EXPECT_EQ(v.extra, &work);
}

}  // namespace
