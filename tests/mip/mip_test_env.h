// An environment over a counting allocator for the incumbent-store tests,
// with small problems built through the interface; closing it must leave no
// block behind.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../runtime/test_allocator.h"
#include "mip/incumbent/incumbent.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "varno.h"

struct MipEnv {
  TestAllocator alloc;
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;
  std::vector<VRNLP> probs;
  MipEnv() {
    int status = -1;
    handle = VRNEopenVARNOallocator(alloc.get(), &status);
    EXPECT_EQ(status, 0);
    env = handle->internal;
  }
  ~MipEnv() {
    for (VRNLP& lp : probs) EXPECT_EQ(VRNfreeprob(handle, &lp), 0);
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
    EXPECT_EQ(alloc.live, 0) << "blocks leaked";
  }
  // A problem with the given objective and column types (all bounds [0, 10])
  // and no rows.
  vrnlp* problem(const std::vector<double>& obj, const char* ctype = nullptr, int sense = 1) {
    int status = -1;
    VRNLP lp = VRNcreateprob(handle, &status, "p");
    EXPECT_EQ(status, 0);
    std::vector<double> lb(obj.size(), 0.0), ub(obj.size(), 10.0);
    EXPECT_EQ(VRNnewcols(handle, lp, static_cast<int>(obj.size()), obj.data(), lb.data(), ub.data(),
                         ctype, nullptr),
              0);
    EXPECT_EQ(VRNchgobjsen(handle, lp, sense), 0);
    probs.push_back(lp);
    return lp;
  }
  void dbl(int id, double v) { ASSERT_EQ(param_set_dbl(env, id, v), 0) << id; }
  void num(int id, int v) { ASSERT_EQ(param_set_int(env, id, v), 0) << id; }
};

// A candidate with values (n columns, all `value`) and the given objective,
// stamped as found at node `node`.
inline vrnmipsol* mip_candidate(MipEnv& e, int32_t n, double objective, double value = 1.0,
                                int64_t node = 0) {
  std::vector<double> x(n, value);
  vrnmipsol* s = nullptr;
  EXPECT_EQ(
      mipsol_create_plain(e.env, nullptr, 0, 0, 0, n, objective, x.data(), n, x.data(), 7, &s), 0);
  mipsol_set_origin(s, 0, node, node, 0, 0);
  return s;
}
