// Crossover's leaf kernels on tiny hand-made inputs with exact outcomes: the
// Harris candidate and choice passes, the box update of passed variables
// (against the columns summed by hand), the phase-1 state of one basic
// variable, and the singleton rows of a basis.
#include <gtest/gtest.h>
#include <math.h>

#include <set>
#include <vector>

#include "runtime/ticks.h"
#include "simplex/xover.h"
#include "spx_test_env.h"

namespace {

// ---- Harris pass 1 ----

struct CandCase {
  const char* name;
  std::vector<int32_t> listed;  // empty: the vector has no list (walked densely)
  std::vector<double> v, x;
  std::vector<int32_t> fa, fb;
  char direction;
  double tol;
  std::vector<int32_t> list;  // candidates in order (before any reset)
  std::vector<double> ratios;
  int32_t count;
  double bound;
  double largest;
  std::vector<double> v_after;
};

const CandCase kCand[] = {
    {"tiny_entry_zeroed",
     {0, 1},
     {5e-14, 2.0},
     {1.0, 4.0},
     {1, 1},
     {0, 0},
     'I',
     0.5,
     {1},
     {2.0},
     1,
     2.25,
     2.0,
     {0.0, 2.0}},
    {"pivots_below_relative_floor",
     {0, 1},
     {1e-11, 5.0},
     {1.0, 1.0},
     {1, 0},
     {0, 0},
     'I',
     0.5,
     {0},
     {1.0 / 1e-11},
     0,
     1e75,
     1e-11,
     {1e-11, 5.0}},
    {"harris_bound",
     {0, 1},
     {1.0, 4.0},
     {1.0, 8.0},
     {1, 1},
     {0, 0},
     'I',
     0.5,
     {0, 1},
     {1.0, 2.0},
     2,
     1.5,
     4.0,
     {1.0, 4.0}},
    {"decrease_uses_opposite_flags",
     {0, 1},
     {-2.0, 3.0},
     {4.0, 6.0},
     {1, 0},
     {0, 1},
     'D',
     0.3,
     {0, 1},
     {2.0, -2.0},
     2,
     -2.0 + 0.3 / 3.0,
     3.0,
     {-2.0, 3.0}},
    {"wrong_sign_for_flag", {0}, {-2.0}, {4.0}, {1}, {0}, 'I', 0.5, {}, {}, 0, 1e75, 0.0, {-2.0}},
    {"unknown_direction", {0}, {2.0}, {4.0}, {1}, {1}, 'X', 0.5, {}, {}, 0, 1e75, 0.0, {2.0}},
    {"tiny_candidate_out_of_bound",
     {0, 1},
     {1e-11, 2.0},
     {0.0, 2.0},
     {1, 1},
     {0, 0},
     'I',
     0.0,
     {0, 1},
     {0.0, 1.0},
     2,
     1.0,
     2.0,
     {1e-11, 2.0}},
    {"unlisted_entries_ignored",
     {1},
     {3.0, -1.0},
     {3.0, 5.0},
     {1, 1},
     {1, 1},
     'I',
     0.0,
     {1},
     {-5.0},
     1,
     -5.0,
     1.0,
     {3.0, -1.0}},
    {"dense_walk_without_list",
     {},
     {3.0, -1.0},
     {3.0, 5.0},
     {1, 0},
     {0, 1},
     'I',
     0.0,
     {0, 1},
     {1.0, -5.0},
     2,
     -5.0,
     3.0,
     {3.0, -1.0}},
};

class XoverCandidates : public ::testing::TestWithParam<CandCase> {};

TEST_P(XoverCandidates, CountBoundAndList) {
  const CandCase& c = GetParam();
  std::vector<double> values = c.v;
  std::vector<int32_t> indices = c.listed;
  indices.resize(values.size());
  vrnidxvec v{static_cast<int32_t>(values.size()),
              c.listed.empty() ? -1 : static_cast<int32_t>(c.listed.size()), indices.data(),
              values.data()};
  const size_t n = values.size();
  std::vector<int32_t> list(n, -7);
  std::vector<double> ratios(n, -7.0), pivots(n, -7.0);
  int32_t count = -7;
  double bound = -7.0;
  detclock clock{0, 0};
  const double largest =
      xover_ratio_candidates(&v, c.x.data(), c.fa.data(), c.fb.data(), c.direction, &count, c.tol,
                             &bound, list.data(), ratios.data(), pivots.data(), &clock);
  EXPECT_EQ(count, c.count);
  EXPECT_EQ(bound, c.bound);
  EXPECT_EQ(largest, c.largest);
  EXPECT_EQ(values, c.v_after);
  for (size_t k = 0; k < c.list.size(); ++k) {
    EXPECT_EQ(list[k], c.list[k]) << k;
    EXPECT_EQ(ratios[k], c.ratios[k]) << k;
    EXPECT_EQ(pivots[k], fabs(c.v[c.list[k]])) << k;
  }
  const uint64_t walked = c.listed.empty() ? c.v.size() : c.listed.size();
  EXPECT_EQ(clock.count, 4 * walked + 3 * c.list.size());
}

INSTANTIATE_TEST_SUITE_P(Table, XoverCandidates, ::testing::ValuesIn(kCand),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Harris pass 2 and the shared problem ----

struct Tiny {
  SpxEnv e;
  VRNLP lp = nullptr;
  // Rows: 'L' (slack 3, +1), 'G' (slack 4, -1), 'E' (artificial 5 when added).
  Tiny() {
    Model m;
    m.obj = {1, 2, 3};
    m.rhs = {4, 1, 2};
    m.sense = "LGE";
    m.cols = {{1, 2, 0}, {0, 3, 1}, {4, 0, 5}};
    m.lb = {0, 0, 0};
    m.ub = {10, 10, 10};
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
  }
  ~Tiny() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
};

struct ChooseCase {
  const char* name;
  std::vector<double> ratios, pivots;
  double bound;
  int32_t list_before;  // entries already in the out list
  std::vector<int32_t> appended;
  double ratio, pivot;
  int32_t choice;
};

const ChooseCase kChoose[] = {
    {"second_beyond_bound", {1.0, 2.0}, {1.0, 4.0}, 1.5, 0, {0}, 1.0, 1.0, 10},
    {"largest_pivot_wins", {1.0, 2.0}, {1.0, 4.0}, 3.0, 0, {0, 1}, 2.0, 4.0, 11},
    {"first_on_ties", {1.0, 1.0}, {4.0, 4.0}, 2.0, 0, {0, 1}, 1.0, 4.0, 10},
    {"none_qualifies", {1.0, 2.0}, {1.0, 4.0}, 0.5, 0, {}, 1.0, 0.0, 10},
    {"appends_after_caller_entries",
     {3.0, 1.0, 2.0},
     {2.0, 1.0, 3.0},
     2.5,
     2,
     {1, 2},
     2.0,
     3.0,
     12},
};

class XoverChoose : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(XoverChoose, ChoiceAndList) {
  const ChooseCase& c = GetParam();
  Tiny t;
  const std::vector<int32_t> ids = {10, 11, 12};
  std::vector<int32_t> out(5, -9);
  int32_t len = c.list_before;
  double ratio = -7.0, pivot = -7.0;
  detclock clock{0, 0};
  const int32_t n = static_cast<int32_t>(c.ratios.size());
  const double got = xover_ratio_choose(t.lp, n, c.ratios.data(), c.pivots.data(), ids.data(),
                                        out.data(), c.bound, &ratio, &pivot, &len, &clock);
  EXPECT_EQ(got, c.pivot);
  EXPECT_EQ(pivot, c.pivot);
  EXPECT_EQ(ratio, c.ratio);
  EXPECT_EQ(t.lp->work->xover_choice, c.choice);
  ASSERT_EQ(len, c.list_before + static_cast<int32_t>(c.appended.size()));
  for (size_t k = 0; k < c.appended.size(); ++k) EXPECT_EQ(out[c.list_before + k], c.appended[k]);
  EXPECT_EQ(clock.count, 2u * n);
}

INSTANTIATE_TEST_SUITE_P(Table, XoverChoose, ::testing::ValuesIn(kChoose),
                         [](const auto& info) { return std::string(info.param.name); });

struct PosCase {
  const char* name;
  std::vector<double> ratios, pivots;
  double bound;
  std::vector<int32_t> list;
  double ratio, pivot;
  int32_t pos, var;
};

const PosCase kPos[] = {
    {"largest_pivot_position", {1.0, 2.0, 0.5}, {1.0, 4.0, 4.0}, 3.0, {0, 1, 2}, 2.0, 4.0, 0, 7},
    {"bound_cuts_the_larger", {1.0, 2.0}, {1.0, 4.0}, 1.5, {0}, 1.0, 1.0, 2, 9},
    {"none_qualifies", {1.0, 2.0}, {1.0, 4.0}, 0.5, {}, 0.0, 0.0, -1, -1},
};

class XoverChoosePositions : public ::testing::TestWithParam<PosCase> {};

TEST_P(XoverChoosePositions, PositionAndVariable) {
  const PosCase& c = GetParam();
  Tiny t;
  const std::vector<int32_t> ids = {2, 0, 1};  // positions
  const std::vector<int32_t> pos_to_var = {7, 8, 9};
  std::vector<int32_t> out(3, -9);
  int32_t len = 5;  // restarts
  double ratio = -7.0;
  detclock clock{0, 0};
  const int32_t n = static_cast<int32_t>(c.ratios.size());
  const double got =
      xover_ratio_choose_positions(t.lp, n, &ratio, pos_to_var.data(), ids.data(), c.ratios.data(),
                                   c.bound, c.pivots.data(), out.data(), &len, &clock);
  EXPECT_EQ(got, c.pivot);
  EXPECT_EQ(ratio, c.ratio);
  EXPECT_EQ(t.lp->work->xover_pos, c.pos);
  EXPECT_EQ(t.lp->work->xover_var, c.var);
  EXPECT_EQ(std::vector<int32_t>(out.begin(), out.begin() + len), c.list);
  EXPECT_EQ(clock.count, 2u * n);
}

INSTANTIATE_TEST_SUITE_P(Table, XoverChoosePositions, ::testing::ValuesIn(kPos),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- passed variables ----

struct PassCaseXoverKernels {
  const char* name;
  int32_t choice, pos, var;
  double step;
  int32_t count, n;
  std::vector<int32_t> ids;  // last ratio test's candidates
  std::vector<double> ratios;
  std::vector<int32_t> qualifying;
  std::vector<int32_t> flips;
  std::set<int32_t> reboxed;
};

const PassCaseXoverKernels kPass[] = {
    {"no_choice_takes_candidates_within_step",
     -1,
     0,
     1,
     1.0,
     0,
     2,
     {0, 2},
     {0.5, 2.0},
     {},
     {},
     {0, 1}},
    {"chosen_identifier_alone", 2, 0, -1, 1.0, 1, 0, {}, {}, {}, {}, {2}},
    {"negative_step_takes_flips", 2, 0, 1, -1.0, 0, 0, {}, {}, {}, {0, 3}, {0, 1, 2, 3}},
    {"qualifying_list_from_two", 0, 0, -1, 1.0, 2, 2, {1, 2}, {0.1, 0.2}, {1, 0}, {}, {0, 1, 2}},
    {"no_position_only_variable", 0, -1, 2, 1.0, 2, 2, {1, 3}, {0.1, 0.2}, {0, 1}, {}, {2}},
    {"variable_beyond_slacks_passed_by", -1, -1, 7, 1.0, 0, 0, {}, {}, {}, {}, {}},
};

class XoverPassed : public ::testing::TestWithParam<PassCaseXoverKernels> {};

TEST_P(XoverPassed, ReboxesExactlyThePassedVariables) {
  const PassCaseXoverKernels& c = GetParam();
  Tiny t;
  vrnlp* lp = t.lp;
  const int32_t ns = lp->data->slack_end;  // 5: columns 0..2, slacks 3 and 4
  ASSERT_EQ(ns, 5);
  give_basis(t.e, lp, VRN_SOL_DUAL, {0, 1, 2}, {1, 1, 1, 0, 0});
  vrndualstate* ds = give_dual_state(t.e, lp);
  // Every variable is put nonbasic below its dual tolerance: a re-box moves
  // it to the far end of its box (value +1).
  for (int32_t j = 0; j < ns; ++j) {
    lp->sol->stat[j] = 0;
    lp->sol->dj[j] = -1.0;
    ds->values[j] = 0.0;
  }
  vrnspxwork* w = lp->work;
  w->xover_choice = c.choice;
  w->xover_pos = c.pos;
  w->xover_var = c.var;
  for (size_t g = 0; g < c.ids.size(); ++g) {
    w->cand_i[0][g] = c.ids[g];
    w->cand_d[0][g] = c.ratios[g];
  }
  for (size_t k = 0; k < c.qualifying.size(); ++k) w->cand_i2[k] = c.qualifying[k];
  ds->flips.length = static_cast<int32_t>(c.flips.size());
  for (size_t k = 0; k < c.flips.size(); ++k) ds->flips.indices[k] = c.flips[k];
  const std::vector<double> rhs0 = {1.5, -2.0, 0.25};
  for (int32_t i = 0; i < 3; ++i) w->vec[i] = rhs0[i];

  xover_update_passed(lp, c.count, c.n, lp_ticks(t.e.env), c.step, 1e-6);

  // The columns of the working matrix written out by hand.
  const double col[5][3] = {{1, 2, 0}, {0, 3, 1}, {4, 0, 5}, {1, 0, 0}, {0, -1, 0}};
  std::vector<double> expect = rhs0;
  for (int32_t j : c.reboxed)
    for (int32_t i = 0; i < 3; ++i) expect[i] -= col[j][i];
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(w->vec[i], expect[i]) << "row " << i;
  for (int32_t j = 0; j < ns; ++j)
    EXPECT_EQ(ds->values[j], c.reboxed.count(j) ? 1.0 : 0.0) << "variable " << j;
}

INSTANTIATE_TEST_SUITE_P(Table, XoverPassed, ::testing::ValuesIn(kPass),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- phase-1 state of a basic variable ----

struct BoxCaseXoverKernels {
  const char* name;
  int32_t var;  // 0..2 structural, 3 slack, 5 artificial
  double x, lower, upper;
  double cost, lb, ub;
};

const BoxCaseXoverKernels kBox[] = {
    {"below_lower", 0, 0.0, 1.0, 5.0, -1.0, -1e20, 1.0},
    {"above_upper", 0, 6.0, 1.0, 5.0, 1.0, 5.0, 1e20},
    {"inside", 0, 3.0, 1.0, 5.0, 0.0, 1.0, 5.0},
    {"free_column", 1, -1e30, -1e20, 1e20, 0.0, -1e20, 1e20},
    {"above_upper_without_lower", 2, 7.0, -1e20, 5.0, 1.0, 5.0, 1e20},
    {"slack_negative", 3, -3.0, 0.0, 0.0, -1.0, -1e20, 0.0},
    {"slack_nonnegative", 3, 2.0, 0.0, 0.0, 0.0, 0.0, 1e20},
    {"slack_zero", 3, 0.0, 0.0, 0.0, 0.0, 0.0, 1e20},
    {"artificial_zero", 5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"artificial_positive", 5, 0.5, 0.0, 0.0, 1.0, 0.0, 1e20},
    {"artificial_negative", 5, -0.5, 0.0, 0.0, -1.0, -1e20, 0.0},
};

class XoverBasicState : public ::testing::TestWithParam<BoxCaseXoverKernels> {};

TEST_P(XoverBasicState, CostAndBounds) {
  const BoxCaseXoverKernels& c = GetParam();
  Tiny t;
  vrnlp* lp = t.lp;
  ASSERT_EQ(spx_add_artificial(lp, 2), 5);
  give_basis(t.e, lp, VRN_SOL_PRIMAL, {c.var, 1, 2}, {0, 1, 1, 0, 0, 0});
  lp->sol->xb[0] = c.x;
  lp->sol->p1cost[0] = 9.0;
  std::vector<double> lower(6, -3.0), upper(6, 3.0);
  lower[c.var] = c.lower;
  upper[c.var] = c.upper;
  spx_set_basic_phase1_state(lp, 0, lower.data(), upper.data());
  EXPECT_EQ(lp->sol->p1cost[0], c.cost);
  EXPECT_EQ(lp->sol->lbb[0], c.lb);
  EXPECT_EQ(lp->sol->ubb[0], c.ub);
}

INSTANTIATE_TEST_SUITE_P(Table, XoverBasicState, ::testing::ValuesIn(kBox),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- singleton rows ----

struct SingletonCase {
  const char* name;
  std::vector<int> head;
  std::vector<int32_t> row_of_pos;
  std::vector<double> coefficient;  // per row
  std::vector<int32_t> count;
};

// Columns: 0 in rows 0, 1; 1 in rows 1, 2; 2 in rows 0, 2; slack 3 in row
// 0 (+1), slack 4 in row 1 (-1).
const SingletonCase kSingleton[] = {
    {"first_unshared_entry_of_a_column", {0, 1, 3}, {-1, 2, -1}, {0, 0, 1}, {2, 2, 1}},
    {"shared_logical_gets_none", {3, 4, 1}, {0, -1, 2}, {1, 0, 1}, {1, 2, 1}},
    {"every_row_shared_gets_none", {2, 4, 1}, {0, -1, -1}, {4, 0, 0}, {1, 2, 2}},
};

class XoverSingletonRows : public ::testing::TestWithParam<SingletonCase> {};

TEST_P(XoverSingletonRows, RowOfEachPosition) {
  const SingletonCase& c = GetParam();
  SpxEnv e;
  Model m;
  m.obj = {1, 1, 1};
  m.rhs = {1, 1, 1};
  m.sense = "LGE";
  m.cols = {{2, 3, 0}, {0, 3, 1}, {4, 0, 5}};
  m.lb = {0, 0, 0};
  m.ub = {1, 1, 1};
  VRNLP lp = m.load(e);
  ASSERT_NE(lp, nullptr);
  give_basis(e, lp, VRN_SOL_PRIMAL, c.head, {});
  std::vector<int32_t> row(3, -9), count(3, -9);
  std::vector<double> coef(3, -9.0);
  detclock clock{0, 0};
  spx_basis_singleton_rows(lp, row.data(), coef.data(), count.data(), &clock);
  EXPECT_EQ(row, c.row_of_pos);
  EXPECT_EQ(coef, c.coefficient);
  EXPECT_EQ(count, c.count);
  EXPECT_GT(clock.count, 0u);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, XoverSingletonRows, ::testing::ValuesIn(kSingleton),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
