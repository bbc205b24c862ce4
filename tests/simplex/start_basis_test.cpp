// Starting bases: nonbasic statuses from bounds, the slack basis with its
// logical and artificial columns, the preference order and the triangular
// selection of the crashes, the completion, the choice among the sources,
// parameter 1120 around the installation, and the basis-header position map.
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "factor/factor.h"
#include "simplex/crash.h"
#include "simplex/spx_basis.h"
#include "spx_test_env.h"

namespace {

constexpr double kStartBasisInf = 1e20;

struct ProblemStartBasis {
  SpxEnv e;
  VRNLP lp = nullptr;
  explicit ProblemStartBasis(const Model& m, int kind = VRN_SOL_PIVOT) {
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    EXPECT_EQ(lp_sol_alloc(e.env, lp, kind), 0);
  }
  ~ProblemStartBasis() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  void install(int advind) {
    spx_install_start_basis(e.env, lp, lp->sol->stat, lp->sol->head, advind);
  }
  std::vector<int> head() const {
    return std::vector<int>(lp->sol->head, lp->sol->head + lp->data->rows);
  }
};

// One column per bound pair, each in one 'L' row of its own.
Model bounds_model(const std::vector<std::pair<double, double>>& bounds) {
  Model m;
  const size_t n = bounds.size();
  m.obj.assign(n, 0.0);
  m.rhs.assign(n, 1.0);
  m.sense.assign(n, 'L');
  m.cols.assign(n, std::vector<double>(n, 0.0));
  for (size_t j = 0; j < n; ++j) {
    m.cols[j][j] = 1.0;
    m.lb.push_back(bounds[j].first);
    m.ub.push_back(bounds[j].second);
  }
  return m;
}

struct BoundCase {
  const char* name;
  double lower, upper;
  int status;
};

const BoundCase kBoundCases[] = {
    {"ZeroToFiveAtLower", 0, 5, 0},
    {"MinusFiveToZeroAtUpper", -5, 0, 2},
    {"SymmetricAtUpper", -3, 3, 2},
    {"TwoToFiveAtLower", 2, 5, 0},
    {"NegativeBoxAtUpper", -5, -2, 2},
    {"OnlyUpperAtUpper", -kStartBasisInf, 4, 2},
    {"OnlyLowerAtLower", -4, kStartBasisInf, 0},
    {"FreeIsFree", -kStartBasisInf, kStartBasisInf, 3},
    {"SmallerUpperMagnitude", -5, 3, 2},
    {"SmallerLowerMagnitude", -3, 5, 0},
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class SlackBasisBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(SlackBasisBounds, NonbasicStatusFollowsTheBounds) {
  const BoundCase& c = GetParam();
  ProblemStartBasis p(bounds_model({{c.lower, c.upper}}));
  p.install(1);
  EXPECT_EQ(p.lp->sol->stat[0], c.status);
  EXPECT_EQ(p.lp->sol->stat[1], 1);
  EXPECT_EQ(p.head(), std::vector<int>({1}));
  int32_t st[1] = {-1};
  crash_bound_status(p.lp->data, 0, st);
  EXPECT_EQ(st[0], c.status);
}

INSTANTIATE_TEST_SUITE_P(Table, SlackBasisBounds, ::testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows of sense L, R, G, E over two columns.
Model lrge_model() {
  Model m;
  m.obj = {1.0, -1.0};
  m.rhs = {4.0, 1.0, 2.0, 3.0};
  m.sense = "LRGE";
  m.rng = {0.0, 2.0, 0.0, 0.0};
  m.cols = {{1.0, 1.0, 1.0, 1.0}, {1.0, -1.0, 2.0, 1.0}};
  m.lb = {0.0, 0.0};
  m.ub = {10.0, kStartBasisInf};
  return m;
}

TEST(SlackBasis, LogicalsInRowOrderAndAnArtificialForTheEqualityRow) {
  ProblemStartBasis p(lrge_model());
  const vrnlpdata* d = p.lp->data;
  ASSERT_EQ(d->cols, 2);
  ASSERT_EQ(d->icols, 3);
  ASSERT_EQ(d->slack_end, 5);
  p.install(1);
  EXPECT_EQ(p.head(), std::vector<int>({2, 3, 4, 5}));
  EXPECT_EQ(d->nvars, 6);
  EXPECT_EQ(d->slack_row[5 - d->icols], 3);
  for (int j = 2; j < 6; ++j) EXPECT_EQ(p.lp->sol->stat[j], 1) << j;
  EXPECT_EQ(p.lp->sol->stat[0], 0);
  EXPECT_EQ(p.lp->sol->stat[1], 0);
  EXPECT_FALSE(lp_has_factor(p.lp));
}

TEST(SlackBasis, EqualityRowsGetArtificialsNumberedAfterTheSlacksAgain) {
  Model m;
  m.obj = {1.0, 1.0};
  m.rhs = {1.0, 2.0, 3.0};
  m.sense = "EEE";
  m.cols = {{1.0, 2.0, 0.0}, {0.0, 1.0, 1.0}};
  m.lb = {0.0, 0.0};
  m.ub = {kStartBasisInf, kStartBasisInf};
  ProblemStartBasis p(m);
  // Artificials of an earlier run are dropped before the new ones.
  spx_add_artificial(p.lp, 1);
  spx_add_artificial(p.lp, 0);
  p.install(1);
  EXPECT_EQ(p.head(), std::vector<int>({2, 3, 4}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.lp->data->slack_row[i], i);
  EXPECT_EQ(p.lp->data->nvars, 5);
}

TEST(SlackBasis, NoRowsGivesAnEmptyHeader) {
  Model m;
  m.obj = {1.0, 2.0};
  m.cols = {{}, {}};
  m.lb = {-1.0, -kStartBasisInf};
  m.ub = {2.0, 3.0};
  ProblemStartBasis p(m);
  p.install(0);
  EXPECT_EQ(p.lp->sol->stat[0], 0);
  EXPECT_EQ(p.lp->sol->stat[1], 2);
}

TEST(StartInstall, AdvancedStartOffDiscardsAPreviousBasis) {
  ProblemStartBasis p(lrge_model());
  p.install(1);
  const std::vector<int> slack = p.head();
  // A basis with column 0 in place of row 0's slack, kept from a solve.
  give_basis(p.e, p.lp, VRN_SOL_PRIMAL, {0, 2, 3, 5}, {1, 0, 1, 1, 0, 1});
  ASSERT_EQ(spx_build_bhead_posmap(p.e.env, p.lp), 0);
  p.install(1);
  EXPECT_EQ(p.head(), std::vector<int>({0, 2, 3, 5}));
  EXPECT_EQ(p.lp->sol->valid, 0);
  EXPECT_EQ(p.lp->sol->posmap, nullptr);
  p.lp->sol->valid = 1;
  p.install(0);
  EXPECT_NE(p.head(), std::vector<int>({0, 2, 3, 5}));
  EXPECT_EQ(p.lp->sol->valid, 0);
}

TEST(StartInstall, InternalParameter1120IsRestoredOnEveryPath) {
  for (int kind : {VRN_SOL_PRIMAL, VRN_SOL_DUAL, VRN_SOL_PIVOT}) {
    for (int advind : {0, 1}) {
      ProblemStartBasis p(lrge_model(), kind);
      p.e.env->params->p1120 = 1;
      p.install(advind);
      EXPECT_EQ(p.e.env->params->p1120, 1) << kind << " " << advind;
      give_basis(p.e, p.lp, kind, {2, 3, 4, 5}, {0, 0, 1, 1, 1, 1});
      p.install(advind);
      EXPECT_EQ(p.e.env->params->p1120, 1) << kind << " " << advind;
    }
  }
}

// ---- preference order ----

TEST(CrashOrder, SegmentsThenKeys) {
  // 0 boxed [0,4] key -4; 1 free; 2 [-2, inf) key -2 (away from zero);
  // 3 (-inf, 3] key -3 (away); 4 [1, inf) key 1; 5 (-inf, -1] key 1;
  // 6 boxed [0, 1] key -1; 7 slack.
  ProblemStartBasis p(bounds_model({{0, 4},
                                    {-kStartBasisInf, kStartBasisInf},
                                    {-2, kStartBasisInf},
                                    {-kStartBasisInf, 3},
                                    {1, kStartBasisInf},
                                    {-kStartBasisInf, -1},
                                    {0, 1}}));
  const vrnlpdata* d = p.lp->data;
  std::vector<int32_t> list(d->slack_end);
  std::vector<double> keys(d->slack_end);
  CrashOrder how;
  const int32_t count = crash_order_candidates(p.e.env, p.lp, how, list.data(), keys.data(),
                                               lp_ticks(p.e.env));
  ASSERT_EQ(count, d->slack_end);
  std::vector<int32_t> want = {1, 3, 2};
  // Segment 3: keys 0 (the seven slacks) before 1 (columns 4 and 5).
  std::vector<int32_t> third(list.begin() + 3, list.begin() + 12);
  for (int k = 0; k < 7; ++k) EXPECT_GE(third[k], 7) << k;
  EXPECT_EQ(std::vector<int32_t>(list.begin(), list.begin() + 3), want);
  EXPECT_TRUE((third[7] == 4 && third[8] == 5) || (third[7] == 5 && third[8] == 4));
  EXPECT_EQ(list[12], 0);
  EXPECT_EQ(list[13], 6);
  // Only the nonbasic variables when a status array is given.
  std::vector<int32_t> st(d->slack_end, 0);
  st[1] = st[7] = 1;
  how.skip = st.data();
  EXPECT_EQ(crash_order_candidates(p.e.env, p.lp, how, list.data(), keys.data(),
                                   lp_ticks(p.e.env)),
            d->slack_end - 2);
  EXPECT_EQ(list[0], 3);
}

TEST(CrashOrder, ObjectiveTermReordersOnlyNearTies) {
  // Boxed columns with keys -4, -4.01 and -5; objective 10, -10, 0.
  Model m = bounds_model({{0, 4}, {0, 4.01}, {0, 5}});
  m.obj = {10.0, -10.0, 0.0};
  for (int craind : {0, 1, -1}) {
    ProblemStartBasis p(m);
    p.e.env->params->craind = craind;
    const vrnlpdata* d = p.lp->data;
    std::vector<int32_t> list(d->slack_end);
    std::vector<double> keys(d->slack_end);
    CrashOrder how;
    how.objective = true;
    crash_order_candidates(p.e.env, p.lp, how, list.data(), keys.data(), lp_ticks(p.e.env));
    const std::vector<int32_t> boxed(list.end() - 3, list.end());
    // 0.01 moves column 0 by +0.01 (CRAIND 1, minimise) past column 1,
    // which moves by -0.01; the order of column 2 never changes.
    EXPECT_EQ(boxed[0], 2) << craind;
    if (craind == 0) {
      EXPECT_EQ(boxed[1], 1);
      EXPECT_DOUBLE_EQ(keys[0], -4.0);
    } else if (craind == 1) {
      EXPECT_EQ(boxed[1], 1);
      EXPECT_DOUBLE_EQ(keys[0], -3.99);
      EXPECT_DOUBLE_EQ(keys[1], -4.02);
    } else {
      EXPECT_EQ(boxed[1], 0);
      EXPECT_DOUBLE_EQ(keys[0], -4.01);
      EXPECT_DOUBLE_EQ(keys[1], -4.0);
    }
  }
}

TEST(CrashOrder, DenseColumnsGoLastWithKeyZero) {
  // Free columns: 0 with three entries, 1..3 with one. 32 * 6 / 4 = 48, so
  // a limit of 2 is given directly.
  Model m;
  m.obj.assign(4, 0.0);
  m.rhs.assign(3, 0.0);
  m.sense = "EEE";
  m.cols = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  m.lb.assign(4, -kStartBasisInf);
  m.ub.assign(4, kStartBasisInf);
  ProblemStartBasis p(m);
  std::vector<int32_t> list(4);
  std::vector<double> keys(4);
  CrashOrder how;
  how.dense_limit = 2;
  crash_order_candidates(p.e.env, p.lp, how, list.data(), keys.data(), lp_ticks(p.e.env));
  EXPECT_EQ(list[3], 0);
  EXPECT_EQ(keys[0], 0.0);
  // The dual crash's keys start from the entry count.
  how.count_base = true;
  crash_order_candidates(p.e.env, p.lp, how, list.data(), keys.data(), lp_ticks(p.e.env));
  EXPECT_EQ(list[3], 0);
  EXPECT_EQ(keys[0], 3.0);
  EXPECT_EQ(keys[1], 1.0);
}

// ---- triangular selection ----

// Three equality rows and columns given densely; every column free.
struct Selection {
  ProblemStartBasis p;
  std::vector<crash_row> rows;
  std::vector<int32_t> head;
  int32_t placed = 0;
  explicit Selection(const std::vector<std::vector<double>>& cols, const char* sense = "EEE")
      : p(model(cols, sense)), rows(p.lp->data->rows, crash_row{0.0, 0, 0}),
        head(p.lp->data->rows, -1) {
    for (int32_t j = 0; j < p.lp->data->slack_end; ++j) p.lp->sol->stat[j] = 0;
  }
  static Model model(const std::vector<std::vector<double>>& cols, const char* sense) {
    Model m;
    m.obj.assign(cols.size(), 0.0);
    m.sense = sense;
    m.rhs.assign(m.sense.size(), 0.0);
    m.cols = cols;
    m.lb.assign(cols.size(), -kStartBasisInf);
    m.ub.assign(cols.size(), kStartBasisInf);
    return m;
  }
  void pass(const std::vector<int32_t>& list, const int32_t* exclude = nullptr) {
    crash_triangular_pass(p.lp, p.lp->sol->stat, head.data(), &placed, list.data(),
                          static_cast<int32_t>(list.size()), rows.data(), exclude,
                          lp_ticks(p.e.env));
  }
};

TEST(TriangularPass, FirstTryTakesTheEntryNearOneInAnUntouchedRow) {
  Selection s({{1.0, 0.5, 0.0}});
  s.pass({0});
  EXPECT_EQ(s.placed, 1);
  EXPECT_EQ(s.head[0], 0);
  EXPECT_EQ(s.rows[0].taken, 1);
  EXPECT_DOUBLE_EQ(s.rows[0].threshold, 0.01);
  EXPECT_EQ(s.rows[1].taken, 0);
  EXPECT_EQ(s.rows[1].count, 1);
  EXPECT_EQ(s.p.lp->sol->stat[0], 1);
}

TEST(TriangularPass, SecondTryJudgesAColumnWithoutAnEntryNearOne) {
  // Largest entry 0.9: the second try takes it.
  Selection s({{0.9, 0.5, 0.0}});
  s.pass({0});
  ASSERT_EQ(s.placed, 1);
  EXPECT_EQ(s.rows[0].taken, 1);
  EXPECT_DOUBLE_EQ(s.rows[0].threshold, 0.009);
}

TEST(TriangularPass, SecondTryRejectsAnEntryAboveAChosenPivotsThreshold) {
  // Column 0 pivots in row 0 (threshold 0.01); column 1 has 0.02 there.
  Selection s({{1.0, 0.0, 0.0}, {0.02, 0.5, 0.0}, {0.005, 0.5, 0.0}});
  s.pass({0, 1, 2});
  ASSERT_EQ(s.placed, 2);
  EXPECT_EQ(s.head[1], 2);
  EXPECT_EQ(s.rows[1].taken, 1);
  EXPECT_EQ(s.p.lp->sol->stat[1], 0);
}

TEST(TriangularPass, SlackRowThresholdOfTheSecondAttemptRejectsSmallEntries) {
  // Row 0 has a slack basic with threshold 0.01 (second attempt) or 1e75.
  for (double threshold : {1e75, 0.01}) {
    Selection s({{0.02, 0.5, 0.0}}, "LEE");
    s.rows[0] = {threshold, 1, 1};
    s.p.lp->sol->stat[1] = 1;
    s.pass({0});
    EXPECT_EQ(s.placed, threshold > 1.0 ? 1 : 0) << threshold;
  }
}

TEST(TriangularPass, SkipsBasicTakenOutAndExcludedCandidatesAndStopsAtM) {
  Selection s({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}});
  s.p.lp->work->flags[1] = 2;
  std::vector<int32_t> exclude(4, 0);
  exclude[2] = 1;
  s.pass({0, 1, 2, 3}, exclude.data());
  EXPECT_EQ(s.placed, 2);
  EXPECT_EQ(s.head[0], 0);
  EXPECT_EQ(s.head[1], 3);
}

TEST(CrashCompletion, ARangedRowTakesItsRangeColumnNotAnArtificial) {
  Model m = lrge_model();
  ProblemStartBasis p(m);
  const vrnlpdata* d = p.lp->data;
  std::vector<crash_row> rows(4, crash_row{0.0, 0, 0});
  std::vector<int32_t> head(4, -1);
  for (int j = 0; j < d->slack_end; ++j) p.lp->sol->stat[j] = 0;
  // Slacks of rows 0 and 2 placed; rows 1 (ranged) and 3 (equality) open.
  int32_t placed = 0;
  for (int j = d->icols; j < d->slack_end; ++j) {
    head[placed++] = j;
    p.lp->sol->stat[j] = 1;
    rows[d->slack_row[j - d->icols]] = {1e75, 1, 1};
  }
  spx_add_artificial(p.lp, 0);
  placed = crash_complete(p.lp, p.lp->sol->stat, head.data(), placed, rows.data(), true,
                          lp_ticks(p.e.env));
  EXPECT_EQ(placed, 4);
  EXPECT_EQ(head[2], 2);
  EXPECT_EQ(head[3], d->slack_end);
  EXPECT_EQ(d->slack_row[d->slack_end - d->icols], 3);
  EXPECT_EQ(d->nvars, d->slack_end + 1);
}

TEST(CrashCompletion, ArtificialsAlreadyInTheHeaderKeepTheirNumbers) {
  // Two equality rows: the advanced start placed an artificial for row 0;
  // the completion adds one for row 1 behind it. Dropping first (as the
  // crashes do) would hand row 1 the number of the one in the header.
  Model m;
  m.obj = {1.0};
  m.rhs = {1.0, 1.0};
  m.sense = "EE";
  m.cols = {{1.0, 1.0}};
  m.lb = {0.0};
  m.ub = {kStartBasisInf};
  ProblemStartBasis p(m);
  const vrnlpdata* d = p.lp->data;
  int32_t* st = p.lp->sol->stat;
  const int32_t a0 = spx_add_artificial(p.lp, 0);
  st[a0] = 1;
  std::vector<int32_t> head = {a0, -1};
  std::vector<crash_row> rows = {{1e75, 1, 1}, {0.0, 0, 0}};
  EXPECT_EQ(crash_complete(p.lp, st, head.data(), 1, rows.data(), false, lp_ticks(p.e.env)), 2);
  EXPECT_EQ(head[0], a0);
  EXPECT_EQ(head[1], a0 + 1);
  EXPECT_EQ(d->nvars, a0 + 2);
  EXPECT_EQ(d->slack_row[a0 - d->icols], 0);
  EXPECT_EQ(d->slack_row[a0 + 1 - d->icols], 1);
}

// ---- position map ----

TEST(PositionMap, BuildSetAndFree) {
  ProblemStartBasis p(lrge_model());
  p.install(1);
  const vrnlpdata* d = p.lp->data;
  ASSERT_EQ(spx_build_bhead_posmap(p.e.env, p.lp), 0);
  int32_t* first = p.lp->sol->posmap;
  for (int v = 0; v < d->nvars; ++v) {
    int want = -1;
    for (int i = 0; i < d->rows; ++i) want = p.lp->sol->head[i] == v ? i : want;
    EXPECT_EQ(first[v], want) << v;
  }
  ASSERT_EQ(spx_build_bhead_posmap(p.e.env, p.lp), 0);
  EXPECT_EQ(p.lp->sol->posmap, first);
  std::vector<int32_t> source(d->nvars, 7);
  ASSERT_EQ(spx_set_bhead_posmap(p.e.env, p.lp, source.data()), 0);
  EXPECT_EQ(p.lp->sol->posmap[d->nvars - 1], 7);
  spx_free_bhead_posmap(p.e.env, p.lp);
  EXPECT_EQ(p.lp->sol->posmap, nullptr);
}

TEST(PositionMap, NoRowsMapsEverythingToMinusOne) {
  Model m;
  m.obj = {1.0};
  m.cols = {{}};
  m.lb = {0.0};
  m.ub = {1.0};
  ProblemStartBasis p(m);
  ASSERT_EQ(spx_build_bhead_posmap(p.e.env, p.lp), 0);
  EXPECT_EQ(p.lp->sol->posmap[0], -1);
}

}  // namespace
