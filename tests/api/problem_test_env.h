// An environment over a counting allocator whose error channel goes only to
// a capture, and the small model the problem tests load: 3 rows, 2 columns,
// one coefficient given as zero, bounds beyond the infinity, a ranged row.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "problem/lp.h"
#include "varno.h"

inline void problem_test_capture(void* handle, const char* text) {
  *static_cast<std::string*>(handle) += text;
}

struct ProblemEnv {
  TestAllocator alloc;
  VRNENV env = nullptr;
  std::string errors;
  ProblemEnv() {
    int status = -1;
    env = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    VRNCHNL results, warning, error, log;
    EXPECT_EQ(VRNgetchannels(env, &results, &warning, &error, &log), 0);
    EXPECT_EQ(VRNdisconnectchannel(env, error), 0);
    EXPECT_EQ(VRNaddfuncdest(env, error, &errors, problem_test_capture), 0);
  }
  ~ProblemEnv() {
    EXPECT_EQ(VRNcloseVARNO(&env), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  std::string take_errors() {
    std::string s;
    s.swap(errors);
    return s;
  }
};

// Column 0 holds rows 0, 1, 2 with values 1, 0, 2 (the zero is dropped);
// column 1 starts at 3 and holds rows 0, 1 with values 3, -1.
struct SmallModel {
  int cols = 2, rows = 3, objsen = 1;
  double obj[2] = {1.0, 2.0};
  double rhs[3] = {4.0, 5.0, 6.0};
  char sense[3] = {'L', 'G', 'R'};
  int beg[2] = {0, 3};
  int cnt[2] = {3, 2};
  int ind[5] = {0, 1, 2, 0, 1};
  double val[5] = {1.0, 0.0, 2.0, 3.0, -1.0};
  double lb[2] = {-1e30, 0.0};
  double ub[2] = {1e25, 5.0};
  double rng[3] = {0.0, 0.0, 2.0};

  int load(VRNENV env, VRNLP lp) const {
    return VRNcopylp(env, lp, cols, rows, objsen, obj, rhs, sense, beg, cnt, ind, val, lb, ub, rng);
  }
};

// The small model in a problem of its own, with the warning channel captured
// as well.
struct ModelEnv : ProblemEnv {
  VRNLP lp = nullptr;
  std::string warnings;
  ModelEnv() {
    int status = -1;
    lp = VRNcreateprob(env, &status, "opt");
    EXPECT_EQ(SmallModel{}.load(env, lp), 0);
    VRNCHNL results, warning, error, log;
    EXPECT_EQ(VRNgetchannels(env, &results, &warning, &error, &log), 0);
    EXPECT_EQ(VRNdisconnectchannel(env, warning), 0);
    EXPECT_EQ(VRNaddfuncdest(env, warning, &warnings, problem_test_capture), 0);
  }
  ~ModelEnv() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }
};

// A problem posing as a fixed copy of source (the type of a fixed MILP, the
// link to its source) for the life of the guard; it is freed as an ordinary
// problem.
struct FixedCopy {
  VRNENV env;
  VRNLP lp = nullptr;
  FixedCopy(VRNENV e, VRNLP source) : env(e) {
    lp = VRNcreateprob(env, nullptr, "fixed");
    EXPECT_NE(lp, nullptr);
    lp->type = VRN_PROB_FIXEDMILP;
    lp->source = source;
  }
  ~FixedCopy() {
    lp->type = VRN_PROB_LP;
    lp->source = nullptr;
    EXPECT_EQ(VRNfreeprob(env, &lp), 0);
  }
};
