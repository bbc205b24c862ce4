// The drivers' start hand-offs: when sifting, symmetry aggregation and
// crossover from a primal-dual start apply (a table of the edge cases), the
// parameters the sifting hand-off sets and gives back, and solves that go on
// with the driver's own method while an optimiser's slot is empty.
#include <gtest/gtest.h>

#include <vector>

#include "opt/optbody.h"
#include "params/callback.h"
#include "params/params.h"
#include "problem/lp.h"
#include "simplex/spx_handoff.h"
#include "spx_test_env.h"

namespace {

// 100 rows 'L' (rhs 50) and `cols` columns in [0, 1] with cost -1, column
// j in row j % 100; the first column also in the two rows after its own
// when wide_column is set. Optimum: every row holds 50 of its columns.
VRNLP wide_problem(SpxEnv& e, int cols, bool wide_column) {
  constexpr int kRows = 100;
  int status = 0;
  VRNLP lp = VRNcreateprob(e.handle, &status, "wide");
  std::vector<int> beg, cnt, ind;
  std::vector<double> val, obj(cols, -1.0), lb(cols, 0.0), ub(cols, 1.0), rhs(kRows, 50.0);
  const std::string sense(kRows, 'L');
  for (int j = 0; j < cols; ++j) {
    beg.push_back(static_cast<int>(ind.size()));
    const int entries = j == 0 && wide_column ? 3 : 1;
    for (int k = 0; k < entries; ++k) {
      ind.push_back((j + k) % kRows);
      val.push_back(1.0);
    }
    cnt.push_back(entries);
  }
  EXPECT_EQ(
      VRNcopylp(e.handle, lp, cols, kRows, 1, obj.data(), rhs.data(), sense.data(), beg.data(),
                cnt.data(), ind.data(), val.data(), lb.data(), ub.data(), nullptr),
      0);
  EXPECT_EQ(lp_flush_pending(e.env, lp), 0);
  return lp;
}

int quiet_callback(CVRNENVptr, void*, int, void*) { return 0; }

TEST(StartHandoffs, SiftingDecisionTable) {
  struct Case {
    const char* name;
    int cols;
    bool wide_column;
    int setting;  // 0 plain, 1 objective limit, 2 SIFTSIM off, 3 LP callback, 4 start in force,
                  // 5 start present but ADVIND 0
    bool primal, dual;
  };
  const Case cases[] = {
      {"6160 columns, one of three entries", 6160, true, 0, true, true},
      {"6159 columns", 6159, true, 0, false, false},
      {"6160 columns of at most two entries", 6160, false, 0, true, false},
      {"objective limit", 6160, true, 1, false, false},
      {"SIFTSIM off", 6160, true, 2, false, false},
      {"LP callback", 6160, true, 3, false, false},
      {"start in force", 6160, true, 4, false, false},
      {"start not in force", 6160, true, 5, true, true},
  };
  for (const Case& c : cases) {
    SpxEnv e;
    VRNLP lp = wide_problem(e, c.cols, c.wide_column);
    vrnparams* p = e.env->params;
    if (c.setting == 1) p->objulim = 1e10;
    if (c.setting == 2) p->siftsim = 0;
    if (c.setting == 3) ASSERT_EQ(VRNsetlpcallbackfunc(e.handle, quiet_callback, nullptr), 0);
    if (c.setting >= 4) {
      const std::vector<double> x(c.cols, 0.0);
      ASSERT_EQ(VRNcopystart(e.handle, lp, nullptr, nullptr, x.data(), nullptr, nullptr, nullptr),
                0);
      p->advind = c.setting == 4 ? 1 : 0;
    }
    EXPECT_EQ(spx_sifting_applies(e.env, lp, 1), c.primal) << c.name;
    EXPECT_EQ(spx_sifting_applies(e.env, lp, 2), c.dual) << c.name;
    VRNfreeprob(e.handle, &lp);
  }
}

TEST(StartHandoffs, SiftingAlgorithmBySide) {
  SpxEnv e;
  VRNLP lp = wide_problem(e, 10, false);
  for (int32_t structure : {-1, 0, 1, 2, 3, 4}) {
    lp->data->structure = structure;
    EXPECT_EQ(spx_sifting_algorithm(lp, 1), 1) << structure;
    EXPECT_EQ(spx_sifting_algorithm(lp, 2), structure >= 1 && structure <= 3 ? 1 : 2) << structure;
  }
  VRNfreeprob(e.handle, &lp);
}

TEST(StartHandoffs, SymmetryAndCrossoverDecisions) {
  SpxEnv e;
  VRNLP lp = wide_problem(e, 4, false);
  vrnparams* p = e.env->params;
  p->advind = 1;
  EXPECT_TRUE(spx_symmetry_applies(e.env, lp));
  EXPECT_FALSE(spx_crossover_applies(e.env, lp));
  const double x[4] = {0.5, 0.5, 0.5, 0.5};
  const double dj[4] = {-1, -1, -1, -1};
  const double pi[100] = {};
  ASSERT_EQ(VRNcopystart(e.handle, lp, nullptr, nullptr, x, nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(spx_symmetry_applies(e.env, lp));   // a start in force
  EXPECT_FALSE(spx_crossover_applies(e.env, lp));  // no dual start
  ASSERT_EQ(VRNcopystart(e.handle, lp, nullptr, nullptr, x, nullptr, dj, pi), 0);
  EXPECT_TRUE(spx_crossover_applies(e.env, lp));
  p->advind = 0;
  EXPECT_TRUE(spx_symmetry_applies(e.env, lp));
  EXPECT_FALSE(spx_crossover_applies(e.env, lp));
  p->advind = 1;
  lp->status = 1;
  EXPECT_FALSE(spx_symmetry_applies(e.env, lp));
  VRNfreeprob(e.handle, &lp);
}

// What the sifting slot saw of the three parameters.
struct SiftSeen {
  int calls = 0;
  int32_t simdisplay = -1, siftdisplay = -1, siftalg = -1;
};
SiftSeen& sift_seen() {
  static SiftSeen seen;
  return seen;
}

int recording_sifting(vrnenv* env, vrnlp*, void*) {
  SiftSeen& s = sift_seen();
  ++s.calls;
  s.simdisplay = env->params->simdisplay;
  s.siftdisplay = env->params->siftdisplay;
  s.siftalg = env->params->siftalg;
  return 0;
}

struct SymmetrySeen {
  std::vector<int> modes;
  int crossovers = 0;
};
SymmetrySeen& symmetry_seen() {
  static SymmetrySeen seen;
  return seen;
}

using Solve = int (*)(CVRNENVptr, VRNLP);

TEST(StartHandoffs, SiftingSlotGetsItsParametersAndTheSolveGoesOn) {
  struct Case {
    Solve solve;
    int side;
    bool filled;
  };
  const Case cases[] = {
      {VRNprimopt, 1, false}, {VRNdualopt, 2, false}, {VRNprimopt, 1, true}, {VRNdualopt, 2, true}};
  for (const Case& c : cases) {
    SpxEnv e;
    VRNLP lp = wide_problem(e, 6160, true);
    lp->data->structure = 5;
    vrnoptbodies bodies = kOptBodiesBuiltin;
    if (c.filled) bodies.sifting = recording_sifting;
    const vrnoptbodies* saved = optbody_install(&bodies);
    sift_seen() = SiftSeen{};
    vrnparams* p = e.env->params;
    p->simdisplay = 0;
    p->siftdisplay = 2;
    p->siftalg = 4;
    EXPECT_EQ(c.solve(e.handle, lp), 0) << c.side;
    optbody_install(saved);
    EXPECT_EQ(sift_seen().calls, c.filled ? 1 : 0) << c.side;
    if (c.filled) {
      EXPECT_EQ(sift_seen().simdisplay, 0);
      EXPECT_EQ(sift_seen().siftdisplay, 0);  // SIMDISPLAY's value
      EXPECT_EQ(sift_seen().siftalg, c.side == 1 ? 1 : 2);
    }
    EXPECT_EQ(p->simdisplay, 0);
    EXPECT_EQ(p->siftdisplay, 2);
    EXPECT_EQ(p->siftalg, 4);
    EXPECT_EQ(VRNgetstat(e.handle, lp), 1) << c.side;
    double z = 0.0;
    ASSERT_EQ(VRNgetobjval(e.handle, lp, &z), 0);
    EXPECT_NEAR(z, -5000.0, 1e-9) << c.side;
    VRNfreeprob(e.handle, &lp);
  }
}

TEST(StartHandoffs, SymmetryAndCrossoverSlotsAreCalledWhenFilled) {
  vrnspxhandoffs slots = {};
  slots.symmetry = [](vrnenv*, vrnlp*, int mode, vrntimer*) {
    symmetry_seen().modes.push_back(mode);
    return 0;
  };
  auto crossover = [](vrnenv*, vrnlp*, vrntimer*, int* finished) {
    ++symmetry_seen().crossovers;
    *finished = 0;
    return 0;
  };
  slots.xover_primal = crossover;
  slots.xover_dual = crossover;
  for (Solve solve : {static_cast<Solve>(VRNprimopt), static_cast<Solve>(VRNdualopt)}) {
    for (bool filled : {false, true}) {
      SpxEnv e;
      VRNLP lp = wide_problem(e, 4, false);
      e.env->params->simdisplay = 0;
      symmetry_seen() = SymmetrySeen{};
      const vrnspxhandoffs* saved = spx_handoffs_install(filled ? &slots : nullptr);
      EXPECT_EQ(solve(e.handle, lp), 0);
      EXPECT_EQ(symmetry_seen().modes.size(), filled ? 1u : 0u);
      if (filled) EXPECT_EQ(symmetry_seen().modes[0], solve == VRNprimopt ? 1 : 2);
      // A primal-dual start without a basis: crossover's turn.
      const double x[4] = {0.5, 0.5, 0.5, 0.5};
      const double dj[4] = {-1, -1, -1, -1};
      const double pi[100] = {};
      ASSERT_EQ(VRNcopystart(e.handle, lp, nullptr, nullptr, x, nullptr, dj, pi), 0);
      EXPECT_EQ(solve(e.handle, lp), 0);
      spx_handoffs_install(saved);
      EXPECT_EQ(symmetry_seen().crossovers, filled ? 1 : 0);
      EXPECT_EQ(VRNgetstat(e.handle, lp), 1);
      double z = 0.0;
      ASSERT_EQ(VRNgetobjval(e.handle, lp, &z), 0);
      EXPECT_NEAR(z, -4.0, 1e-9);
      VRNfreeprob(e.handle, &lp);
    }
  }
}

}  // namespace
