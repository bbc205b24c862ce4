// Random reordering and disturbance of a model: a seed gives one order, the
// generator's state is left as found, every column keeps its data under its
// new position, and small values are not disturbed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lp_test_env.h"
#include "params/params.h"
#include "problem/lp_perm.h"
#include "problem/names.h"
#include "runtime/random.h"

namespace {

// Column j: objective j, one entry per row i with value 100 j + i, named.
vrnlp* make(LpEnv& e, int n, int m) {
  vrnlp* lp = lp_create(e.env, nullptr, "p");
  std::vector<double> obj(n), lb(n, 0.0), ub(n, 1.0), rhs(m), val;
  std::vector<int64_t> beg(n);
  std::vector<int32_t> cnt(n, m), ind;
  std::vector<char> sense(m, 'L');
  std::vector<std::string> cn(n);
  std::vector<const char*> cp(n);
  for (int j = 0; j < n; ++j) {
    obj[j] = j;
    beg[j] = int64_t{j} * m;
    cn[j] = "c" + std::to_string(j);
    cp[j] = cn[j].c_str();
    for (int i = 0; i < m; ++i) ind.push_back(i), val.push_back(100 * j + i);
  }
  for (int i = 0; i < m; ++i) rhs[i] = i;
  EXPECT_EQ(lp_copylp(e.env, lp, n, m, 1, obj.data(), rhs.data(), sense.data(), beg.data(),
                      cnt.data(), ind.data(), val.data(), lb.data(), ub.data(), nullptr,
                      cp.data(), nullptr),
            0);
  return lp;
}

std::string order(const vrnlp* lp) {
  std::string s;
  for (int j = 0; j < lp->data->cols; ++j) s += std::to_string(int(lp->data->obj[j])) + " ";
  for (int i = 0; i < lp->data->rows; ++i) s += std::to_string(int(lp->data->rhs[i])) + " ";
  return s;
}

TEST(LpPerm, SeedRepeatsAndColumnsKeepTheirData) {
  LpEnv e;
  ASSERT_EQ(param_set_int(e.env, 1088, 7), 0);
  vrnlp* a = make(e, 8, 5);
  vrnlp* b = make(e, 8, 5);
  ASSERT_EQ(mip_ctype_create(e.env, a), 0);
  a->data->ctype[3] = 'I';
  const uint64_t state = env_rand_get_state(e.env, nullptr);
  ASSERT_EQ(lp_permute_random(e.env, a), 0);
  EXPECT_EQ(env_rand_get_state(e.env, nullptr), state);
  ASSERT_EQ(lp_permute_random(e.env, b), 0);
  EXPECT_EQ(order(a), order(b));
  vrnlp* plain = make(e, 8, 5);
  EXPECT_NE(order(a), order(plain)) << "some order changed";
  lp_free(e.env, &plain);
  const vrnlpdata* d = a->data;
  std::set<int> rows;
  for (int j = 0; j < d->cols; ++j) {
    const int old = int(d->obj[j]);
    EXPECT_EQ(std::string(names_get(d->colnames, j)), "c" + std::to_string(old));
    EXPECT_EQ(d->ctype[j], old == 3 ? 'I' : 'C');
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
      // The entry of old row r sits in the row that now holds rhs r.
      EXPECT_EQ(d->matval[p], 100.0 * old + d->rhs[d->matind[p]]);
    }
  }
  EXPECT_EQ(d->noncont, 1);
  lp_free(e.env, &a);
  lp_free(e.env, &b);
}

// A failed permutation leaves the model in its old order.
TEST(LpPerm, EveryAllocationFailureLeavesTheOldOrder) {
  LpEnv e;
  ASSERT_EQ(param_set_int(e.env, 1088, 11), 0);
  for (int k = 1;; ++k) {
    vrnlp* lp = make(e, 6, 4);
    const std::string before = order(lp);
    e.alloc.arm(k, false);
    const int rc = lp_permute_random(e.env, lp);
    e.alloc.disarm();
    const bool injected = e.alloc.injected > 0;
    if (rc != 0) {
      EXPECT_EQ(rc, 1001) << "k=" << k;
      EXPECT_EQ(order(lp), before) << "k=" << k;
    }
    lp_free(e.env, &lp);
    if (!injected) break;
  }
}

TEST(LpPerm, PerturbationSkipsTinyValuesAndStaysInItsBand) {
  LpEnv e;
  ASSERT_EQ(param_set_int(e.env, 1108, 3), 0);
  vrnlp* lp = make(e, 2, 2);
  lp->data->matval[0] = 5e-14;
  lp->data->matval[1] = 1.0;
  const uint64_t state = env_rand_get_state(e.env, nullptr);
  lp_perturb_random(e.env, lp);
  EXPECT_EQ(env_rand_get_state(e.env, nullptr), state);
  EXPECT_EQ(lp->data->matval[0], 5e-14);
  EXPECT_GE(lp->data->matval[1], 1.0);
  EXPECT_LT(lp->data->matval[1], 1.0 + 2e-15);
  lp_free(e.env, &lp);
}

}  // namespace
