// Shared by the scaling, copy and utility tests: an environment over a
// counting allocator (tests/api/problem_test_env.h), a small model whose
// coefficients span nine orders of magnitude, and a snapshot of everything a
// problem stores so that tests can demand bit-for-bit equality.
#pragma once

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "../api/problem_test_env.h"
#include "problem/lp.h"
#include "runtime/mem.h"

// 3 rows ('L', 'G', 'E'), 4 columns; a zero right-hand side, an infinite
// bound, a zero objective entry.
struct WideModel {
  int cols = 4, rows = 3, objsen = 1;
  double obj[4] = {1.0, 0.0, 3e3, 1e-2};
  double rhs[3] = {1e3, 0.5, 0.0};
  char sense[3] = {'L', 'G', 'E'};
  int beg[4] = {0, 2, 4, 6};
  int cnt[4] = {2, 2, 2, 1};
  int ind[7] = {0, 1, 1, 2, 0, 2, 2};
  double val[7] = {1e4, 2e-3, 3e2, 5e-4, 7e-2, 1.5e5, 0.3};
  double lb[4] = {0.0, -1e20, -5.0, 1.0};
  double ub[4] = {1e20, 10.0, 5.0, 2.0};

  int load(VRNENV env, VRNLP lp) const {
    return VRNcopylp(env, lp, cols, rows, objsen, obj, rhs, sense, beg, cnt, ind, val, lb, ub,
                     nullptr);
  }
};

// Every stored value of the linear part, column by column (gaps left out).
struct ModelSnapshot {
  std::vector<double> obj, rhs, lb, ub, val;
  std::vector<int> cnt, ind;
  std::string sense;
  int rows = 0, cols = 0, icols = 0, type = 0;

  static ModelSnapshot of(const vrnlp* lp) {
    const vrnlpdata* d = lp->data;
    ModelSnapshot s;
    s.rows = d->rows;
    s.cols = d->cols;
    s.icols = d->icols;
    s.type = lp->type;
    s.obj.assign(d->obj, d->obj + d->icols);
    s.lb.assign(d->lb, d->lb + d->icols);
    s.ub.assign(d->ub, d->ub + d->icols);
    s.rhs.assign(d->rhs, d->rhs + d->rows);
    s.sense.assign(d->sense, d->sense + d->rows);
    for (int j = 0; j < d->icols; ++j) {
      s.cnt.push_back(d->matcnt[j]);
      for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
        s.ind.push_back(d->matind[p]);
        s.val.push_back(d->matval[p]);
      }
    }
    return s;
  }
};

// Bit-for-bit: -0.0 differs from 0.0 and every NaN payload counts.
inline bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

inline void expect_same_model(const ModelSnapshot& a, const ModelSnapshot& b) {
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(a.cols, b.cols);
  EXPECT_EQ(a.icols, b.icols);
  EXPECT_EQ(a.type, b.type);
  EXPECT_TRUE(same_bits(a.obj, b.obj)) << "objective";
  EXPECT_TRUE(same_bits(a.rhs, b.rhs)) << "right-hand sides";
  EXPECT_TRUE(same_bits(a.lb, b.lb)) << "lower bounds";
  EXPECT_TRUE(same_bits(a.ub, b.ub)) << "upper bounds";
  EXPECT_TRUE(same_bits(a.val, b.val)) << "coefficients";
  EXPECT_EQ(a.cnt, b.cnt);
  EXPECT_EQ(a.ind, b.ind);
  EXPECT_EQ(a.sense, b.sense);
}

// The working environment behind a handle.
inline vrnenv* internal_env(VRNENV env) { return env->internal; }

// Gives lp a start with primal and dual values (1.5^k, signs alternating).
inline void give_start(vrnenv* env, vrnlp* lp) {
  ASSERT_EQ(lp_start_alloc(env, lp), 0);
  vrnstart* s = lp->start;
  const vrnlpdata* d = lp->data;
  double** arrays[4] = {&s->cprim, &s->rprim, &s->cdual, &s->rdual};
  const int32_t sizes[4] = {d->col_cap, d->row_cap, d->col_cap, d->row_cap};
  double v = 0.75;
  for (int k = 0; k < 4; ++k) {
    *arrays[k] = static_cast<double*>(mem_malloc(env->allocator, sizeof(double) * sizes[k]));
    ASSERT_NE(*arrays[k], nullptr);
    for (int32_t i = 0; i < sizes[k]; ++i) (*arrays[k])[i] = (v *= -1.5);
  }
}

inline std::vector<double> start_values(const vrnlp* lp) {
  const vrnstart* s = lp->start;
  const vrnlpdata* d = lp->data;
  std::vector<double> out;
  out.insert(out.end(), s->cprim, s->cprim + d->icols);
  out.insert(out.end(), s->rprim, s->rprim + d->rows);
  out.insert(out.end(), s->cdual, s->cdual + d->icols);
  out.insert(out.end(), s->rdual, s->rdual + d->rows);
  return out;
}
