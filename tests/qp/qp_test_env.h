// A problem of a few continuous columns in a quiet environment, with
// readers of the quadratic objective as (row, column, value) triplets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../api/problem_test_env.h"
#include "varno.h"

using QEntry = std::tuple<int, int, double>;  // row, column, value

struct QpProblem : ProblemEnv {
  VRNLP lp = nullptr;
  explicit QpProblem(int cols) {
    lp = VRNcreateprob(env, nullptr, "qp");
    EXPECT_EQ(VRNnewcols(env, lp, cols, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  }
  ~QpProblem() { EXPECT_EQ(VRNfreeprob(env, &lp), 0); }

  int cols() { return VRNgetnumcols(env, lp); }
  int type() { return VRNgetprobtype(env, lp); }

  // Q column by column, rows as stored.
  std::vector<QEntry> q() {
    std::vector<QEntry> out;
    const int n = cols();
    if (n == 0) return out;
    int nz = 0, surplus = 0;
    std::vector<int> beg(n);
    const int rc = VRNgetquad(env, lp, &nz, beg.data(), nullptr, nullptr, 0, &surplus, 0, n - 1);
    EXPECT_EQ(rc, surplus < 0 ? 1207 : 0);
    std::vector<int> ind(-surplus + 1);
    std::vector<double> val(-surplus + 1);
    EXPECT_EQ(
        VRNgetquad(env, lp, &nz, beg.data(), ind.data(), val.data(), -surplus, &surplus, 0, n - 1),
        0);
    for (int j = 0; j < n; ++j) {
      const int end = j + 1 < n ? beg[j + 1] : nz;
      for (int p = beg[j]; p < end; ++p) out.emplace_back(ind[p], j, val[p]);
    }
    return out;
  }
  // Installs Q from triplets listed column by column.
  int copy(const std::vector<QEntry>& entries) {
    const int n = cols();
    std::vector<int> beg(n, 0), cnt(n, 0), ind;
    std::vector<double> val;
    for (const auto& [i, j, v] : entries) ++cnt[j];
    for (int j = 1; j < n; ++j) beg[j] = beg[j - 1] + cnt[j - 1];
    ind.resize(entries.size() + 1);
    val.resize(entries.size() + 1);
    std::vector<int> fill(beg);
    for (const auto& [i, j, v] : entries) {
      ind[fill[j]] = i;
      val[fill[j]++] = v;
    }
    return VRNcopyquad(env, lp, beg.data(), cnt.data(), ind.data(), val.data());
  }
};
