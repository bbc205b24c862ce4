// The crash procedures end to end: the primal crash puts structural
// columns into equality rows and leaves a factored, well-conditioned basis;
// the dual crash finds unit rows, gives their columns duals and reduced
// costs and asks for flips; the advanced basis installs a start's statuses
// (exactly m basics, m + 1 basics cut in index order), prints its failure
// message once, and with primal start values keeps rejected columns
// superbasic at their values; the final check's pivot-ratio and condition
// limits; an allocation failure moves the installation to the next source.
#include <gtest/gtest.h>

#include <math.h>

#include "factor/factor.h"
#include "random_lp.h"
#include "simplex/crash.h"

namespace {

constexpr double kCrashInf = 1e20;

struct Problem {
  SpxEnv e;
  VRNLP lp = nullptr;
  explicit Problem(const Model& m, int kind) {
    lp = m.load(e);
    EXPECT_EQ(lp_work_init(e.env, lp, lp->data->slack_end, 0.01), 0);
    lp->work->flags_in_use = 1;
    lp->work->repair_limit = 10;
    EXPECT_EQ(lp_sol_alloc(e.env, lp, kind), 0);
    e.env->params->p1120 = -1;
  }
  ~Problem() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  int32_t* stat() { return lp->sol->stat; }
  int32_t* head() { return lp->sol->head; }
  std::vector<int> header() const {
    return std::vector<int>(lp->sol->head, lp->sol->head + lp->data->rows);
  }
  // Every status 1 exactly on the header, which the oracle can invert.
  void expect_valid_basis() const {
    const vrnlpdata* d = lp->data;
    std::vector<int> arts;
    for (int32_t j = d->slack_end; j < d->nvars; ++j) arts.push_back(d->slack_row[j - d->icols]);
    const oracle::Working w = oracle::working_of(lp, arts);
    const std::vector<int> h = header();
    EXPECT_FALSE(oracle::inverse(w, h).empty());
    std::vector<int> basic(d->nvars, 0);
    for (int j : h) {
      ASSERT_GE(j, 0);
      ASSERT_LT(j, d->nvars);
      ++basic[j];
    }
    for (int32_t j = 0; j < d->nvars; ++j) {
      EXPECT_EQ(basic[j] == 1, lp->sol->stat[j] == 1) << j;
      EXPECT_LE(basic[j], 1) << j;
    }
  }
};

Model equality_model() {
  // Three equality rows, one 'L' row; columns with entries near 1.
  Model m;
  m.obj = {1, 2, -1, 0};
  m.rhs = {2, 3, 1, 8};
  m.sense = "EEEL";
  m.cols = {{1, 0, 0, 1}, {0.5, 1, 0, 1}, {0, 0.3, 1, 1}, {0, 0, 0.2, 1}};
  m.lb = {0, 0, -kCrashInf, 0};
  m.ub = {4, kCrashInf, kCrashInf, 1};
  return m;
}

TEST(PrimalCrash, StructuralsCoverTheEqualityRowsAndTheFactorIsKept) {
  Problem p(equality_model(), VRN_SOL_PRIMAL);
  ASSERT_EQ(spx_crash_primal(p.e.env, p.lp, p.stat(), p.head()), 0);
  p.expect_valid_basis();
  EXPECT_TRUE(lp_has_factor(p.lp));
  EXPECT_EQ(p.lp->data->nvars, p.lp->data->slack_end);
  // The free column leads the order and takes its row first.
  EXPECT_EQ(p.stat()[2], 1);
}

TEST(PrimalCrash, RowsOfSlacksOnlyKeepTheSlackBasis) {
  RandomLp gen(4);
  Problem p(gen.make(5, 7, 0.5, "LG"), VRN_SOL_PRIMAL);
  ASSERT_EQ(spx_crash_primal(p.e.env, p.lp, p.stat(), p.head()), 0);
  for (int i = 0; i < 5; ++i) EXPECT_GE(p.head()[i], p.lp->data->icols);
  p.expect_valid_basis();
}

TEST(PrimalCrash, RandomProblemsGiveNonsingularBases) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomLp gen(seed);
    Problem p(gen.make(6, 9, 0.5, seed % 2 ? "LGER" : "E"), VRN_SOL_PRIMAL);
    const int rc = spx_crash_primal(p.e.env, p.lp, p.stat(), p.head());
    ASSERT_TRUE(rc == 0 || rc == 9001) << seed;
    if (rc == 0) p.expect_valid_basis();
    if (rc != 0) EXPECT_FALSE(lp_has_factor(p.lp)) << seed;
  }
}

// ---- dual crash ----

TEST(DualCrash, UnitRowsGiveDualsAndTheFlipRequest) {
  // Row 0: x0 + x1 = 2 (a unit row); row 1: x1 + x2 + x3 = 3 (a unit row
  // sharing x1 with the shorter row 0, skipped); row 2: x3 + 2 x4 = 1 (no
  // unit row). x0 is boxed with cost -3: it starts at its upper bound.
  Model m;
  m.obj = {-3, 1, 1, 2, 1};
  m.rhs = {2, 3, 1};
  m.sense = "EEE";
  m.cols = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 2}};
  m.lb = {0, 0, 0, 0, 0};
  m.ub = {5, 5, 5, 5, 5};
  Problem p(m, VRN_SOL_DUAL);
  const int rc = spx_crash_dual(p.e.env, p.lp, p.stat(), p.head());
  EXPECT_EQ(p.lp->work->flip_request, 1);
  const double* dj = p.lp->sol->dj;
  // Row 0 took y = -3 through x0, which is basic there.
  EXPECT_DOUBLE_EQ(dj[0], 0.0);
  EXPECT_DOUBLE_EQ(dj[1], 4.0);
  // Row 1 was skipped: its other columns keep their costs.
  EXPECT_DOUBLE_EQ(dj[2], 1.0);
  EXPECT_DOUBLE_EQ(dj[3], 2.0);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(p.stat()[0], 1);
  p.expect_valid_basis();
}

TEST(DualCrash, NoEqualityRowsMeansNoUnitRows) {
  RandomLp gen(9);
  Problem p(gen.make(4, 6, 0.5, "LG"), VRN_SOL_DUAL);
  ASSERT_EQ(spx_crash_dual(p.e.env, p.lp, p.stat(), p.head()), 0);
  for (int32_t j = 0; j < p.lp->data->cols; ++j) {
    EXPECT_DOUBLE_EQ(p.lp->sol->dj[j], p.lp->data->objsen * p.lp->data->obj[j]);
  }
  p.expect_valid_basis();
}

// Unit rows are equality rows whose entries are all 1 (within 1e-10). One
// row x0 + a x1 (sense as given), x0 boxed with cost -3: a unit row takes
// y = -3 through x0, whose reduced cost becomes 0; any other row leaves
// the costs as they are.
struct UnitRowCase {
  const char* name;
  char sense;
  double a;
  bool unit;
};

class DualCrashUnitRows : public ::testing::TestWithParam<UnitRowCase> {};

TEST_P(DualCrashUnitRows, OnlyEqualityRowsOfOnesCount) {
  const UnitRowCase& c = GetParam();
  Model m;
  m.obj = {-3, 1};
  m.rhs = {2};
  m.sense = std::string(1, c.sense);
  m.cols = {{1}, {c.a}};
  m.lb = {0, 0};
  m.ub = {5, 5};
  Problem p(m, VRN_SOL_DUAL);
  const int rc = spx_crash_dual(p.e.env, p.lp, p.stat(), p.head());
  EXPECT_EQ(p.lp->sol->dj[0], c.unit ? 0.0 : -3.0);
  EXPECT_EQ(p.lp->sol->dj[1], c.unit ? 4.0 : 1.0);
  if (rc == 0) p.expect_valid_basis();
}

const UnitRowCase kUnitRows[] = {
    {"ones", 'E', 1.0, true},          {"within_tolerance", 'E', 1.0 + 1e-11, true},
    {"beyond_tolerance", 'E', 1.0 + 1e-9, false}, {"a_two", 'E', 2.0, false},
    {"minus_one", 'E', -1.0, false},   {"less_equal", 'L', 1.0, false},
    {"greater_equal", 'G', 1.0, false},
};

INSTANTIATE_TEST_SUITE_P(Table, DualCrashUnitRows, ::testing::ValuesIn(kUnitRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- advanced basis from a start ----

struct StartCase {
  int kind;
  Problem p;
  explicit StartCase(int k = VRN_SOL_DUAL) : kind(k), p(equality_model(), k) {}
  // The start's statuses; the solution record is set up again after it.
  int copy(const std::vector<int>& cstat, const std::vector<int>& rstat) {
    const int rc = VRNcopybase(p.e.handle, p.lp, cstat.data(), rstat.data());
    EXPECT_EQ(lp_sol_alloc(p.e.env, p.lp, kind), 0);
    return rc;
  }
  int run() { return spx_crash_from_start(p.e.env, p.lp, p.stat(), p.head()); }
};

TEST(AdvancedBasis, ExactlyMBasicsAreInstalledAndTheThresholdWrittenBack) {
  StartCase s;
  // Columns 0, 1, 2 basic, the 'L' row's slack basic.
  ASSERT_EQ(s.copy({1, 1, 1, 0}, {0, 0, 0, 1}), 0);
  s.p.lp->work->markowitz = 0.05;
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(s.p.header(), std::vector<int>({0, 1, 2, 4}));
  EXPECT_TRUE(lp_has_factor(s.p.lp));
  EXPECT_EQ(s.p.e.warnings, "");
  s.p.expect_valid_basis();
}

TEST(AdvancedBasis, OneBasicTooManyKeepsTheFirstMInIndexOrder) {
  StartCase s;
  ASSERT_EQ(s.copy({1, 1, 1, 1}, {0, 0, 0, 1}), 0);
  s.p.lp->work->markowitz = 0.01;
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(s.p.header(), std::vector<int>({0, 1, 2, 3}));
  EXPECT_EQ(s.p.stat()[4], 0);
  // The mismatch factors with a raised threshold but keeps the record's.
  EXPECT_EQ(s.p.lp->work->markowitz, 0.01);
}

TEST(AdvancedBasis, AStatusOnAnInfiniteBoundTakesTheBoundRule) {
  StartCase s;
  // Column 1 at its (infinite) upper bound: back to its lower bound. The
  // 'L' row's slack makes up the m basics.
  ASSERT_EQ(s.copy({1, 2, 1, 1}, {0, 0, 0, 1}), 0);
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(s.p.stat()[1], 0);
}

TEST(AdvancedBasis, FailurePrintsItsMessageOnce) {
  StartCase s;
  // Too few basics: the completion needs the column-list factorisation.
  ASSERT_EQ(s.copy({1, 0, 0, 0}, {1, 0, 0, 0}), 0);
  const int rc = s.run();
  if (rc != 0) {
    EXPECT_EQ(s.p.e.warnings, "Advanced basis not built.\n");
  } else {
    s.p.expect_valid_basis();
    EXPECT_EQ(s.p.e.warnings, "");
  }
}

TEST(AdvancedBasis, RecordedSuperbasicsFollowTheStartValues) {
  StartCase s(VRN_SOL_PRIMAL);
  const std::vector<int> cstat = {3, 0, 3, 3};
  const std::vector<int> rstat = {0, 0, 0, 0};
  const std::vector<double> cprim = {2.5, 0.0, 1e-9, 2e17};
  const std::vector<double> rprim = {0.0, 0.0, 0.0, 0.0};
  ASSERT_EQ(VRNcopystart(s.p.e.handle, s.p.lp, cstat.data(), rstat.data(), cprim.data(),
                         rprim.data(), nullptr, nullptr),
            0);
  ASSERT_EQ(lp_sol_alloc(s.p.e.env, s.p.lp, VRN_SOL_PRIMAL), 0);
  vrnlp* lp = s.p.lp;
  int32_t* st = lp->sol->stat;
  st[0] = st[2] = st[3] = 3;
  st[1] = 0;
  ASSERT_EQ(crash_record_superbasics(s.p.e.env, lp), 0);
  // Boxed column 0 at 2.5 is recorded; free column 2 at 1e-9 is not (it
  // stays at 0); column 3 at 2e17 with lower bound 0 goes to status 0.
  EXPECT_EQ(lp->sol->psb.length, 1);
  const int32_t slot = mapvec_find(&lp->sol->psb, 0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(lp->sol->psb.values[slot], 2.5);
  EXPECT_EQ(mapvec_find(&lp->sol->psb, 2), -1);
  EXPECT_EQ(st[3], 0);
}

TEST(AdvancedBasis, ARejectedColumnInsideItsBoundsBecomesSuperbasicAtItsValue) {
  // Columns 0 and 1 are equal: a start with both basic is singular, and the
  // factorisation puts a slack in place of one of them.
  Model m;
  m.obj = {-1, -1};
  m.rhs = {4, 8};
  m.sense = "LL";
  m.cols = {{1, 2}, {1, 2}};
  m.lb = {0, 0};
  m.ub = {5, 5};
  Problem p(m, VRN_SOL_PRIMAL);
  const std::vector<int> cstat = {1, 1}, rstat = {0, 0};
  const std::vector<double> cprim = {1.5, 2.5}, rprim = {0, 0};
  ASSERT_EQ(VRNcopystart(p.e.handle, p.lp, cstat.data(), rstat.data(), cprim.data(), rprim.data(),
                         nullptr, nullptr),
            0);
  ASSERT_EQ(lp_sol_alloc(p.e.env, p.lp, VRN_SOL_PRIMAL), 0);
  ASSERT_EQ(spx_crash_from_start(p.e.env, p.lp, p.stat(), p.head()), 0);
  EXPECT_EQ(p.e.warnings, "");
  int rejected = -1;
  for (int j : {0, 1}) {
    if (p.stat()[j] != 1) rejected = j;
  }
  ASSERT_GE(rejected, 0);
  EXPECT_EQ(p.stat()[rejected], 3);
  const int32_t slot = mapvec_find(&p.lp->sol->psb, rejected);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(p.lp->sol->psb.values[slot], cprim[rejected]);
  p.expect_valid_basis();
}

// The warnings less the factor's own note when it compresses its files to
// get by with less memory.
std::string crash_warnings(const std::string& all) {
  const std::string note = "Compressing row and column files.\n";
  std::string out = all;
  for (size_t at; (at = out.find(note)) != std::string::npos;) out.erase(at, note.size());
  return out;
}

// A start with too few basics and an equality row marked basic: the
// advanced start places an artificial for that row, and whatever source
// installs the basis in the end, every artificial column is in the header
// once and stands for a row of its own.
TEST(StartInstall, TooFewBasicsWithABasicEqualityRowLeaveNoStaleArtificials) {
  for (int kind : {VRN_SOL_PRIMAL, VRN_SOL_DUAL}) {
    StartCase s(kind);
    ASSERT_EQ(s.copy({1, 0, 0, 0}, {1, 0, 0, 0}), 0);
    spx_install_start_basis(s.p.e.env, s.p.lp, s.p.stat(), s.p.head(), 1);
    s.p.expect_valid_basis();
    const vrnlpdata* d = s.p.lp->data;
    std::vector<int> rows_with_artificial(d->rows, 0);
    for (int32_t j = d->slack_end; j < d->nvars; ++j) {
      const int32_t row = d->slack_row[j - d->icols];
      ASSERT_GE(row, 0);
      ASSERT_LT(row, d->rows);
      EXPECT_EQ(++rows_with_artificial[row], 1) << "row " << row;
      EXPECT_EQ(s.p.stat()[j], 1) << j;
    }
    const std::string said = crash_warnings(s.p.e.warnings);
    EXPECT_TRUE(said == "" || said == "Advanced basis not built.\n") << said;
  }
}

// Every single allocation failure inside the installation: the crash (or
// the advanced start) gives up and the next source, at worst the slack
// basis, is installed; only a failed advanced start says so, once.
TEST(StartInstall, AnAllocationFailureMovesToTheNextSource) {
  for (int advind : {0, 1}) {
    for (int64_t k = 1;; ++k) {
      SCOPED_TRACE(k);
      StartCase s(VRN_SOL_PRIMAL);
      if (advind != 0) ASSERT_EQ(s.copy({1, 1, 1, 0}, {0, 0, 0, 1}), 0);
      s.p.e.alloc.arm(k, false);
      spx_install_start_basis(s.p.e.env, s.p.lp, s.p.stat(), s.p.head(), advind);
      const int64_t injected = s.p.e.alloc.injected;
      s.p.e.alloc.disarm();
      s.p.expect_valid_basis();
      const std::string said = crash_warnings(s.p.e.warnings);
      if (advind == 0 || said != "") {
        EXPECT_EQ(said, advind == 0 ? "" : "Advanced basis not built.\n");
      }
      if (injected == 0) break;
      ASSERT_LT(k, 200);
    }
  }
}

// The final check of the crashes on small bases: a clean one passes; one
// whose factor cannot be made (singular) or whose pivots spread beyond
// 1000 fails with 1; one that factors but is too ill-conditioned fails
// with 2. A failed check leaves the factor invalid.
struct FinalCheckCase {
  const char* name;
  std::vector<std::vector<double>> cols;  // the two basic columns
  int expected;
};

class CrashFinalCheck : public ::testing::TestWithParam<FinalCheckCase> {};

TEST_P(CrashFinalCheck, RatioAndConditionLimits) {
  const FinalCheckCase& c = GetParam();
  Model m;
  m.obj = {1, 1};
  m.rhs = {1, 1};
  m.sense = "LL";
  m.cols = c.cols;
  m.lb = {0, 0};
  m.ub = {kCrashInf, kCrashInf};
  Problem p(m, VRN_SOL_PRIMAL);
  p.lp->work->tiny = 1e-13;
  give_basis(p.e, p.lp, VRN_SOL_PRIMAL, {0, 1}, {1, 1, 0, 0});
  EXPECT_EQ(crash_final_check(p.e.env, p.lp), c.expected);
  EXPECT_EQ(lp_has_factor(p.lp), c.expected == 0);
}

const FinalCheckCase kFinalChecks[] = {
    {"clean", {{2, 1}, {1, 3}}, 0},
    {"pivots_within_1000", {{1, 0}, {0, 1e-3}}, 0},
    {"pivots_beyond_1000", {{1, 0}, {0, 1e-4}}, 1},
    {"singular", {{1, 2}, {2, 4}}, 1},
    {"ill_conditioned", {{1, 0}, {1e6, 1}}, 2},
    {"conditioned_enough", {{1, 0}, {1e4, 1}}, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, CrashFinalCheck, ::testing::ValuesIn(kFinalChecks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
