// A check shared by the candidate-list tests: the factor of a chosen basis
// solves B x = b as a dense long-double reference does.
#pragma once

#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <random>
#include <vector>

#include "factor/factor.h"
#include "factor/factor_internal.h"
#include "factor_test_env.h"
#include "problem/lp.h"

namespace ftest {

// The factor solves with the basis of the header: B x = b against the dense
// reference for a few right-hand sides; returns the largest residual of
// the factor's solution scaled by max(1, |b|, |B||x|).
inline double solve_residual(vrnenv* env, const vrnlp* lp, const std::vector<int32_t>& head,
                             uint32_t seed = 7) {
  const int32_t m = lp->data->rows;
  ftest::DenseRef ref(lp, head);
  double worst = 0.0;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> val(-1.0, 1.0);
  for (int rep = 0; rep < 3; ++rep) {
    std::vector<double> b(m), x(m);
    for (double& v : b) v = val(gen);
    factor_ftran(lp->factor, x.data(), b.data(), varno::factor_clock(env));
    std::vector<long double> r(b.begin(), b.end()), mag(m, 1.0L);
    for (int32_t c = 0; c < m; ++c) {
      varno::WorkColumn col{};
      varno::factor_work_column(lp->data, head[c], &col);
      for (int32_t t = 0; t < col.cnt; ++t) {
        r[col.ind[t]] -= static_cast<long double>(col.val[t]) * x[c];
        mag[col.ind[t]] += fabsl(static_cast<long double>(col.val[t]) * x[c]);
      }
    }
    for (int32_t i = 0; i < m; ++i) {
      worst = std::max(worst, static_cast<double>(fabsl(r[i]) / mag[i]));
    }
    // The reference's own solution agrees with the factor's.
    const std::vector<long double> xr = ref.solve(std::vector<long double>(b.begin(), b.end()));
    for (int32_t c = 0; c < m; ++c) {
      EXPECT_NEAR(x[c], static_cast<double>(xr[c]), 1e-8 * (1.0 + fabs(x[c])));
    }
  }
  return worst;
}

}  // namespace ftest
