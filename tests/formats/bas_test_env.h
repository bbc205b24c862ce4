// A small named problem for the basis file tests: columns x, y, z (bounds
// [0, 10], [-5, inf), (-inf, 4]) and rows r1 'L', r2 'G', r3 'E'; loading a
// basis from text and writing one onto a memory device, both through the
// exported interface.
#pragma once

#include <string>
#include <vector>

#include "formats_test_env.h"
#include "problem/lp.h"

struct BasProblem {
  FormatsEnv fe;
  VRNLP lp = nullptr;

  explicit BasProblem(bool named = true) {
    int status = -1;
    lp = VRNcreateprob(fe.handle, &status, "basmodel");
    EXPECT_EQ(status, 0);
    const double rhs[3] = {4, 1, 2};
    const char sense[3] = {'L', 'G', 'E'};
    const char* rn[3] = {"r1", "r2", "r3"};
    const char* cn[3] = {"x", "y", "z"};
    const double obj[3] = {1, 2, 3}, lb[3] = {0, -5, -1e20}, ub[3] = {10, 1e20, 4};
    EXPECT_EQ(VRNnewrows(fe.handle, lp, 3, rhs, sense, nullptr,
                         named ? const_cast<char**>(rn) : nullptr),
              0);
    EXPECT_EQ(VRNnewcols(fe.handle, lp, 3, obj, lb, ub, nullptr,
                         named ? const_cast<char**>(cn) : nullptr),
              0);
  }
  ~BasProblem() { EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0); }

  // The model data with pending additions brought in.
  const vrnlpdata* data() {
    EXPECT_EQ(lp_flush_pending(fe.env, lp), 0);
    return lp->data;
  }

  int load(const std::string& text) {
    return VRNEreadcopybase(fe.handle, lp, "in.bas", text.data(),
                            static_cast<VRNLONG>(text.size()));
  }
  std::vector<int> cstat() {
    std::vector<int> c(3, -1), r(3, -1);
    EXPECT_EQ(VRNgetbase(fe.handle, lp, c.data(), r.data()), 0);
    return c;
  }
  std::vector<int> rstat() {
    std::vector<int> c(3, -1), r(3, -1);
    EXPECT_EQ(VRNgetbase(fe.handle, lp, c.data(), r.data()), 0);
    return r;
  }
  void base(const std::vector<int>& c, const std::vector<int>& r) {
    EXPECT_EQ(VRNcopybase(fe.handle, lp, c.data(), r.data()), 0);
  }
  // What a write that must succeed produced.
  std::string written(const char* name) {
    int status = -1;
    std::string text = write(name, &status);
    EXPECT_EQ(status, 0) << fe.errors;
    return text;
  }
  // Writes onto a growing memory device; *status receives the result.
  std::string write(const char* name, int* status) {
    VRNIODEV* dev = nullptr;
    EXPECT_EQ(VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev), 0);
    *status = VRNEmbasewritedev(fe.handle, lp, name, dev);
    const char* data = static_cast<const char*>(VRNEiodeviceMemoryData(dev));
    std::string text = data != nullptr ? std::string(data, VRNEiodeviceMemoryLength(dev)) : "";
    VRNEiodeviceClose(&dev);
    return text;
  }
};
